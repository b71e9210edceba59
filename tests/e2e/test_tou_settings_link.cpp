// The time-of-use settings page on a real network connection to the meter simulator: a Varnik B
// shows the meter's seasons and segments, sends a changed segment with "Update Device" and shows
// what the meter then holds; a Tesmo C from "3.01" restores its defaults through the general
// block of the new map.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The time-of-use blocks of one map: counts, billing on the 15th at 08:30, season 1 from 03-15
// on schedule 2, schedule 1 starting 07:30 on tariff 2; the rest zero.
QString TOUBlocks(int DaylightSaving, int General, int Seasons, int Schedules)
{
    const int Run = 14 * 42 + 90;   // the schedules and both holiday blocks
    return QStringLiteral("hr 0x%1 = 0*24\n").arg(DaylightSaving, 4, 16, QLatin1Char('0'))
        + QStringLiteral("hr 0x%1 = 4 3 8 2 65 2 10 1 0 1 15 8 30 0 0\n").arg(General, 4, 16, QLatin1Char('0'))
        + QStringLiteral("hr 0x%1 = 3 15 2 0*33\n").arg(Seasons, 4, 16, QLatin1Char('0'))
        + QStringLiteral("hr 0x%1 = 7 30 2 0*%2\n").arg(Schedules, 4, 16, QLatin1Char('0')).arg(Run - 3);
}

// "CG 3HW103.15230415": a Varnik B at firmware 3.15, unit 5.
const QString VarnikBImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4347 0x2033 0x4857 0x3130 0x332E 0x3135 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 0 0 0\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x0FFD = 0*3\n"
    "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
    "hr 0x1038 = 0*8\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x7184 = 0*7\n") + VarnikRealTimePageBlocks + TOUBlocks(0x7700, 0x7800, 0x7820, 0x7844);

class TOUPageOnLink : public TesmoLinkTest
{
protected:
    explicit TOUPageOnLink(const QString &Image) : TesmoLinkTest(Image) {}

    template <class T = QLineEdit>
    static T *Control(TFormDeviceLogic *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    static QString Text(TFormDeviceLogic *Form, const char *Name)
    {
        const QLineEdit *Edit = Control(Form, Name);
        return Edit ? Edit->text() : QString();
    }
    static void ShowSettings(TFormDeviceLogic *Form, const char *Path)
    {
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }
    // Waits for a request of the head since Mark; its index, -1 after the deadline.
    qsizetype WaitForRequest(int Mark, const QString &Head)
    {
        qsizetype Found = -1;
        WaitFor([&] {
            const QStringList Sent = Requests(Mark);
            for (qsizetype I = 0; I < Sent.size() && Found < 0; ++I)
                if (Sent.at(I).startsWith(Head))
                    Found = I;
            return Found >= 0;
        });
        return Found;
    }
};

class VarnikTOUOnLink : public TOUPageOnLink
{
protected:
    VarnikTOUOnLink() : TOUPageOnLink(VarnikBImage) {}
};

class TesmoTOUOnLink : public TOUPageOnLink
{
protected:
    TesmoTOUOnLink()
        : TOUPageOnLink(TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\nhr 0x2180 = 0*98\n")
                        + TOUBlocks(0x1100, 0x1120, 0x1140, 0x1164))
    {
    }
};

}  // namespace

TEST_F(VarnikTOUOnLink, ThePageShowsTheMetersTablesAndSendsAChangedSegment)
{
    TFormVarnikForm *Form = AddVarnik(10, 5, QStringLiteral("Tariffs"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == "3.15" && Form->View && Form->View->CurrentPage; }));
    ShowSettings(Form, "Power Meter > TOU");
    ASSERT_TRUE(WaitFor([&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQBT_TOUSettings")
            && Text(Form, "EditTimeZone1") == "03-15 02" && Text(Form, "EditDayTime1_1") == "07:30 02"
            && Text(Form, "EditOfficialHoliday30") == "00-00 00";
    }));
    EXPECT_EQ(Text(Form, "EditYearTimeZoneNum"), "4");
    EXPECT_EQ(Text(Form, "EditBalanceTime"), "15 08:30:00");
    EXPECT_EQ(Text(Form, "EditFaultStatusWord"), "0000");

    const int Mark = int(Sim.requests().size());
    Control(Form, "EditDayTime1_2")->setText(QStringLiteral("8:0 3"));
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonSetTOUSetting")->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    EXPECT_GE(WaitForRequest(Mark, QStringLiteral("05 10 78 44 00 2A 54 00 07 00 1E 00 02 00 08 00 00 00 03")), 0)
        << Requests(Mark).join(QLatin1Char('|')).toStdString();
    // The read-back reloads the page with the meter's text.
    ASSERT_TRUE(WaitFor([&] { return Text(Form, "EditDayTime1_2") == "08:00 03"; }));
    EXPECT_EQ(Form->Settings.Str(u"DayTime1_2"), "08:00 03");
}

TEST_F(TesmoTOUOnLink, RestoreWritesTheGeneralBlockOfTheNewMapWithTheFlag)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == "3.01" && Form->View && Form->View->CurrentPage; }));
    ShowSettings(Form, "TOU");
    ASSERT_TRUE(WaitFor([&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQC_TOUSettings")
            && Text(Form, "EditTimeZone1") == "03-15 02";
    }));
    const int Mark = int(Sim.requests().size());
    Control<QCheckBox>(Form, "CheckResetInitialization")->setChecked(true);
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonResetInitiallization")->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    const qsizetype Write = WaitForRequest(Mark, QStringLiteral("05 10 11 20 00 0E 1C"));
    ASSERT_GE(Write, 0) << Requests(Mark).join(QLatin1Char('|')).toStdString();
    const QStringList Bytes = Requests(Mark).at(Write).split(QLatin1Char(' '));
    ASSERT_EQ(Bytes.size(), 7 + 28);
    EXPECT_EQ(Bytes.mid(7 + 16, 2), (QStringList{"00", "01"}));   // word 8: restore
    EXPECT_EQ(Bytes.mid(7, 2), (QStringList{"00", "04"}));        // what the page showed
    // The read-backs follow the write, the last holidays last.
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_TRUE(Requests(Mark).mid(Write + 1).contains(QStringLiteral("05 03 13 DD 00 2D")));
}
