// What the user is told of a command whose meter stops answering, over Modbus TCP and RTU to the
// meter simulator: the Alarm page's Update Device (the rules block, then the switch words) cut
// after its first write is told as sent in part, naming both blocks; a command pressed for a
// silent meter in a run nobody may be watching is told as that run tells everything (kept,
// waiting for nobody).
#include "ScriptedPrompt.h"
#include "VarnikLinkFixture.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "platform/PromptLog.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/main/ProgramStart.h"
#include "shell/device/frmDeviceUI.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

std::string CommandEndLinkName(const ::testing::TestParamInfo<TVarnikLinkKind> &Info)
{
    return Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu";
}

// A Varnik A 3.01 whose alarm rules and switch words the Alarm page reads and writes back.
class CommandEndOnLink : public VarnikLinkTest, public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    CommandEndOnLink()
        : VarnikLinkTest(VarnikA301Image
                             + QStringLiteral("unit 5\nhr 0x1046 = 0*88\n"
                                              "hr 0x104E = 1 0 2601 0 0 85 0 7 0 0\n"),
                         GetParam())
    {
    }

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        Link.ModbusTcp->QueryTimeout = Link.ModbusRtu->QueryTimeout = 500;
        Link.ModbusTcp->QueryInterval = Link.ModbusRtu->QueryInterval = 20;
    }

    // The polled, identified meter on its Alarm page, the page loaded and nothing queued.
    QPushButton *OnAlarmPage(TFormVarnikForm *Form)
    {
        auto Shown = [&]() -> QPushButton * {
            QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
            return Page ? Page->findChild<QPushButton *>(QStringLiteral("ButtonSetAlarmSettings"))
                        : nullptr;
        };
        const bool Loaded = WaitFor([&] {
            TFormDeviceUI *View = Form->View;
            if (View && !Shown()) {
                View->PageControlIndex->setCurrentWidget(View->TabSheetDataView);
                View->PageControlIndex->setCurrentWidget(View->TabSheetParaSet);
                View->TreeViewSettings->setCurrentItem(TFormDeviceUI::FindNodeByPath(
                    View->TreeViewSettings, QStringLiteral("Power Meter > Alarm")));
            }
            return Shown() && Form->Settings.Int(u"AlarmRule2Items") == 85
                && Form->CommandQueue.isEmpty() && Form->PriorityQueue.isEmpty();
        });
        return Loaded ? Shown() : nullptr;
    }

    // The device's part of its caption, as its messages name it.
    static QString DeviceName(const TFormVarnikForm *Form)
    {
        return Form->windowTitle().section(QLatin1Char(')'), 0, 0) + QLatin1Char(')');
    }

    QStringList WritesSince(int Mark) const
    {
        return Requests(Mark).filter(QRegularExpression(QStringLiteral("^05 10 ")));
    }
};

}  // namespace

// The meter answers the rules block and falls silent: one message, in part, naming what reached
// it (the rules) and what did not (the switch words); the meter received one write.
TEST_P(CommandEndOnLink, AnUpdateCutAfterItsFirstWriteIsToldInPart)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    QPushButton *Update = OnAlarmPage(Form);
    ASSERT_TRUE(Update);
    Form->PasswordGiven = true;
    Sim.setFault(QStringLiteral("silent after-writes 1 unit 5"));
    const int Mark = int(Sim.requests().size());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Prompts.setDefault(PromptOK);
    Update->click();
    ASSERT_TRUE(WaitFor([&] { return Prompts.texts().size() == 2; }, 60000))
        << Prompts.texts().join(QLatin1Char('|')).toStdString();
    const QString Told = Prompts.texts().at(1);
    EXPECT_TRUE(Told.startsWith(DeviceName(Form)
                                + QStringLiteral(": the meter stopped answering; the command "
                                                 "(Update Device) was sent in part. Reached the "
                                                 "meter: registers 0x104E-")))
        << Told.toStdString();
    EXPECT_TRUE(Told.contains(QStringLiteral(". Not sent: registers 0x1046-")))
        << Told.toStdString();
    EXPECT_TRUE(Told.endsWith(QStringLiteral("Please check the meter's settings and send again.")));
    EXPECT_EQ(Prompts.asked().at(1).modeless, false);
    // What the meter received: the rules block (answered), then the switch words tried four times
    // (never answered, never carried out); nothing else.
    const QStringList Writes = WritesSince(Mark);
    ASSERT_EQ(Writes.size(), 1 + TLinkScheduler::MaxRetries + 1)
        << Writes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Writes.first().startsWith(QStringLiteral("05 10 10 4E")));
    for (int I = 1; I < Writes.size(); ++I)
        EXPECT_TRUE(Writes.at(I).startsWith(QStringLiteral("05 10 10 46"))) << I;
    EXPECT_TRUE(Form->GivenUp());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Sim.clearFault();
}

// In a run started with a parameter (nobody may be watching) a command pressed by hand for a
// meter that does not answer is told as the run tells everything: its box is shown without
// waiting for anybody, and the run's "Messages.txt" in the program folder holds it on disk.
TEST_P(CommandEndOnLink, AHandCommandInAnUnattendedRunIsToldAndKept)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    QPushButton *Update = OnAlarmPage(Form);
    ASSERT_TRUE(Update);
    // As the program keeps the messages of a run started with "/L".
    const QString Kept = TProgramStart::MessagesFileName();
    ASSERT_FALSE(Kept.isEmpty());
    QFile::remove(Kept);
    TPromptLog Messages(&TProgramStart::MessagesFileName);
    Prompt::setUnattended([&Messages](const PromptRequest &Request) { Messages.Keep(Request); });
    const auto Attended = qScopeGuard([] { Prompt::setUnattended({}); });
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Prompts.setDefault(PromptOK);
    Sim.setFault(QStringLiteral("silent unit 5"));
    const int Mark = int(Sim.requests().size());
    Form->PasswordGiven = true;
    Update->click();
    const QString Told = DeviceName(Form)
        + QStringLiteral(": the meter does not answer; nothing was sent. "
                         "Please check the meter and send again.");
    QStringList Lines;
    ASSERT_TRUE(WaitFor([&] {
        QFile File(Kept);
        if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        Lines = QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return Lines.size() >= 2;
    }, 60000));
    ASSERT_EQ(Lines.size(), 2) << Lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Lines.at(0).startsWith(QStringLiteral("---- "))) << Lines.at(0).toStdString();
    EXPECT_TRUE(Lines.at(1).endsWith(QStringLiteral(" Prompt: ") + Told)) << Lines.at(1).toStdString();
    // The box beside the program waits for nobody: the only box that waited was the question
    // the user answered before the command went out.
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_FALSE(Prompts.asked().at(0).modeless);
    EXPECT_EQ(Prompts.asked().at(1).text, Told);
    EXPECT_TRUE(Prompts.asked().at(1).modeless);
    EXPECT_TRUE(Form->GivenUp());
    // At most the first write's four tries (none when the meter was given up before the press),
    // none answered; nothing after it.
    const QStringList Writes = WritesSince(Mark);
    EXPECT_LE(Writes.size(), TLinkScheduler::MaxRetries + 1);
    EXPECT_EQ(Writes.filter(QRegularExpression(QStringLiteral("^05 10 10 4E "))), Writes);
    Sim.clearFault();
}

INSTANTIATE_TEST_SUITE_P(Links, CommandEndOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         CommandEndLinkName);
