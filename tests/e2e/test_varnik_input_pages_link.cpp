// The pulse and analog input pages of a Varnik window on a network connection to the meter
// simulator: the meter's module and input-type blocks grey the inputs that cannot be named, and
// the names applied on the page title the columns of the logs started afterwards.
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"

#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"
#include "shell/device/frmDeviceUI.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// A Varnik A at firmware 3.01 at unit 5 without the modules IO21 and IO32 (module word 0x1B),
// every digital input counting but DI112, the pulse counters and analog inputs at 0.
const QString InputMeter = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 100 0\n"
    "hr 0x1000 = 0*32\n"
    "hr 0x102E = 0 0 0 0 0 0 0 0 0x1B 0\n"
    "hr 0x109E = 0x3D 0*4 0x0F 0*6 0x0F 0*5 0x3F 0*4 0x0F 0*6 0x0F 0*9\n"
    "hr 0x4349 = 0*56\n") + VarnikRealTimePageBlocks;

class VarnikInputPagesOnLink : public VarnikLinkTest
{
protected:
    VarnikInputPagesOnLink() : VarnikLinkTest(InputMeter) {}

    TFormVarnikForm *Identified()
    {
        TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Plant"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        const bool Ready = WaitFor([&] {
            return Form->FirmwareText == QLatin1String("3.01") && Form->View
                && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base");
        });
        return Ready ? Form : nullptr;
    }

    // The settings node's page, once Ready holds for it.
    static bool ShowSettings(TFormVarnikForm *Form, const char *Node, const std::function<bool()> &Ready)
    {
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Node)));
        return WaitFor(Ready);
    }

    template <class T = QWidget>
    static T *Control(TFormVarnikForm *Form, const QString &Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(Name) : nullptr;
    }
    static QString LabelText(TFormVarnikForm *Form, const QString &Name)
    {
        const auto *Label = Control<QLabel>(Form, Name);
        return Label ? Label->text() : QString();
    }

    // The first line of the one log file of the item in Folder.
    static QString Header(const QString &Folder, const char *Item)
    {
        const QStringList Found = QDir(Folder).entryList({QStringLiteral("*.%1.csv").arg(Item)}, QDir::Files);
        if (Found.size() != 1)
            return QString();
        QFile File(QDir(Folder).filePath(Found.first()));
        if (!File.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(File.readLine()).trimmed();
    }
    static int Lines(const QString &Folder, const char *Item)
    {
        const QStringList Found = QDir(Folder).entryList({QStringLiteral("*.%1.csv").arg(Item)}, QDir::Files);
        QFile File(Found.size() == 1 ? QDir(Folder).filePath(Found.first()) : QString());
        return File.open(QIODevice::ReadOnly) ? int(File.readAll().count('\n')) : 0;
    }
};

}  // namespace

TEST_F(VarnikInputPagesOnLink, TheMetersBlocksGreyInputsAndTheLogsTakeTheAppliedNames)
{
    TFormVarnikForm *Form = Identified();
    ASSERT_NE(Form, nullptr);

    // Analog inputs: the module block greys those of the absent IO32.
    ASSERT_TRUE(ShowSettings(Form, "Analog Input", [&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQB_AnalogInputSettings")
            && Control(Form, "EditAI321") && !Control(Form, "EditAI321")->isEnabled();
    }));
    for (const char *Name : {"EditAI321", "EditAI322_Offset", "ComboBoxAI322_Unit"})
        EXPECT_FALSE(Control(Form, QLatin1String(Name))->isEnabled()) << Name;
    for (const char *Name : {"EditAI311", "EditAI312_Offset", "ComboBoxAI312_Unit"})
        EXPECT_TRUE(Control(Form, QLatin1String(Name))->isEnabled()) << Name;
    for (const QString &Input : VarnikAnalogInputNames())
        Control<QLineEdit>(Form, QStringLiteral("Edit") + Input)->setText(Input + QStringLiteral(" temp"));
    Control<QPushButton>(Form, QStringLiteral("ButtonUpdate"))->click();

    // Pulse inputs: the input-type block labels every input and greys the state input DI112
    // and the inputs of the absent IO21 and IO32.
    ASSERT_TRUE(ShowSettings(Form, "Pulse Input", [&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQB_PulseInputSettings")
            && LabelText(Form, QStringLiteral("LabelDI111")) == QLatin1String("Counter");
    }));
    QStringList Expected;
    for (const QString &Input : VarnikPulseInputNames()) {
        SCOPED_TRACE(Input.toStdString());
        const bool Counts = Input != QLatin1String("DI112");
        const bool Fitted = !Input.startsWith(QLatin1String("DI21")) && !Input.startsWith(QLatin1String("DI32"));
        EXPECT_EQ(LabelText(Form, QStringLiteral("Label") + Input), Counts ? "Counter" : "State");
        for (const QString &Suffix : {QString(), QStringLiteral("_Ratio")})
            EXPECT_EQ(Control(Form, QStringLiteral("Edit") + Input + Suffix)->isEnabled(), Counts && Fitted);
        for (const QString &Suffix : {QString(), QStringLiteral("_Unit")})
            EXPECT_EQ(Control(Form, QStringLiteral("ComboBox") + Input + Suffix)->isEnabled(), Counts && Fitted);
        Control<QLineEdit>(Form, QStringLiteral("Edit") + Input)->setText(QStringLiteral(" %1, flow ").arg(Input));
        Expected << (Counts && Fitted ? Input + QStringLiteral(" flow") : QStringLiteral("Unused"));
    }
    Control<QPushButton>(Form, QStringLiteral("ButtonUpdate"))->click();
    EXPECT_EQ(Form->Settings.Str(u"DI211_Name"), "DI211 flow");   // kept, though not logged

    // A logging run started as Start Data Logging starts it.
    QTemporaryDir Logs;
    QDir().mkpath(AppPath + QStringLiteral("TMPL"));
    const QDir Built(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
    for (const QString &Name : Built.entryList({QStringLiteral("Mon_Varnik.*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(Built.filePath(Name), AppPath + QStringLiteral("TMPL/") + Name));
    Form->MonEnabled = true;
    Form->MonUnitIsSec = true;
    Form->MonIntervalMin = 1;
    Form->LogFileFormat = 1;
    Form->LogColumnName = 0;
    Form->LogFileName = QStringLiteral("Plant");
    Form->LogFilePath = Logs.path();
    Form->LogItemFlags.LogPulseInput = true;
    Form->LogItemFlags.LogAnalogInput = true;
    TDataLogging Logging(Form->Context);
    Logging.DeviceWindows = [&] { return QList<IDeviceWindow *>{Form}; };
    Logging.Connections = [&] { return QList<TFormPModbus *>{&Link}; };
    Logging.StartedWithParameters = true;
    Logging.AttachDevice(Form);
    Logging.OperateStartMonitorExecute();
    ASSERT_TRUE(Logging.LoggingActive);
    const bool Rows = WaitFor([&] { return Lines(Logs.path(), "PulseInput") >= 3; });
    Logging.StopLogging();
    ASSERT_TRUE(Rows);
    EXPECT_EQ(Header(Logs.path(), "PulseInput"), QStringLiteral("Time,") + Expected.join(QLatin1Char(',')));
    EXPECT_EQ(Header(Logs.path(), "AnalogInput"), "Time,AI311 temp,AI312 temp,Unused,Unused");
}
