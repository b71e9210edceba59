// A first start of the program as a new user goes through it, in a process of its own so that a
// test can kill it: the program's main window in the folder given, the start-up dialogs answered
// (a network connection "LAN1" to the port given, a Varnik A "Feeder" at address 5), Data Log
// Settings confirmed (Real-Time and Energy every 3 s into text files) and Start Data Logging.
// Every box is answered with Yes or OK. Prints "logging" once logging runs, and runs until it is
// killed (or ends after five minutes).
#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "logging/frmMonitorPara.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int VarnikA = 9;

class TYesResponder : public PromptResponder
{
public:
    PromptReply respond(const PromptRequest &Request) override
    {
        PromptReply Reply;
        Reply.button = (Request.buttons & PromptYes) ? PromptYes : PromptOK;
        return Reply;
    }
};

// The New Connection dialog as the user fills it.
class TTypedCommPara : public TFormCommPara
{
public:
    using TFormCommPara::TFormCommPara;
    QString TcpPort;

    int ShowModal() override
    {
        setResult(QDialog::Rejected);
        FormShow();
        RadioNet->click();
        EditHost->setText(QStringLiteral("127.0.0.1"));
        EditTcpPort->setText(TcpPort);
        EditConnName->setText(QStringLiteral("LAN1"));
        ButtonOkClick();
        return result();
    }
};

class TFirstStartWindow : public TFormZorletta
{
public:
    using TFormZorletta::TFormZorletta;
    static QString TcpPort;

protected:
    TFormCommPara *NewCommPara(const TMemIniFile &Ini) override
    {
        auto *Para = new TTypedCommPara(Context, Ini, this);
        Para->TcpPort = TcpPort;
        return Para;
    }
};

QString TFirstStartWindow::TcpPort;

// The user takes longer than the connection test that New Connection started.
int AddFeeder(TFormDevice &Dialog)
{
    QElapsedTimer Waited;
    Waited.start();
    while (!Dialog.Connections.first()->IsOpen() && Waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Dialog.show();
    Dialog.ComboDevice->setCurrentIndex(VarnikA);
    Dialog.EditDevAddr->setText(QStringLiteral("5"));
    Dialog.EditMemo->setText(QStringLiteral("Feeder"));
    Dialog.ButtonOkClick();
    return Dialog.result();
}

// Logging on for the one device: Real-Time and Energy every 3 s, text files, default name and
// folder.
int ConfirmDataLogSettings(QDialog &Dialog)
{
    auto &Para = dynamic_cast<TFormMonitorPara &>(Dialog);
    Para.show();
    Para.ListViewMeters->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Para.ListViewMeters->setCurrentItem(Para.ListViewMeters->topLevelItem(0));
    Para.CheckBase->setChecked(true);
    Para.CheckRTEnergy->setChecked(true);
    Para.ComboIUnit->setCurrentIndex(1);
    Para.EditRecordInterval->setText(QStringLiteral("3"));
    Para.ButtonOkClick();
    return Para.result();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    if (argc < 3)
        return 2;
    AppPath = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    TFirstStartWindow::TcpPort = QString::fromLocal8Bit(argv[2]);
    RegisterVarnikFamily();
    TYesResponder Yes;
    Prompt::setResponder(&Yes);

    TProgramContext Context;
    std::unique_ptr<TFormZorletta> Main(
        TFormZorletta::Create<TFirstStartWindow>(Context, nullptr, {}));
    Main->ExecDeviceDialog = &AddFeeder;
    // The connection was tested when it was made; Connect needs no test of its own.
    Main->ExecTestConnect = [](TFormTestConnect &) { return int(QDialog::Accepted); };
    Main->ExecDialog = &ConfirmDataLogSettings;
    Main->show();

    // The start-up dialogs end with Connect; once the connection polls, logging is set up and
    // started.
    QTimer Step;
    Step.setInterval(100);
    QObject::connect(&Step, &QTimer::timeout, [&] {
        if (Context.Connections.isEmpty() || !Context.Connections.first()->IsPolling())
            return;
        Step.stop();
        Main->SetMonitorParaExecute();
        Main->OperateStartMonitorExecute();
        std::printf(Context.LoggingActive ? "logging\n" : "not logging\n");
        std::fflush(stdout);
    });
    Step.start();
    QTimer::singleShot(5 * 60 * 1000, &App, &QCoreApplication::quit);
    return App.exec();
}
