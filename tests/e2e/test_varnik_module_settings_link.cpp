// The I/O module and alarm settings pages of Varnik windows on real connections to the meter
// simulator: the module-type command of a "Varnik" on a serial line goes out as the meter's own
// function 0xB0 and the meter's read-back chooses the lists again, and the alarm page writes its
// block over the network and shows what the meter reads back.
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A meter at unit 5 with firmware 3.01 of the model whose identification words are given, its
// modules IO11 and IO31 fitted (presence bits 0 and 4), of types "A0" and "C1", and alarm
// rule 1 watching the frequency above 55 Hz for 100 ms.
QString MeterImage(const char *IdentWords)
{
    return QStringLiteral("unit 5\nhr 0xF000 = ") + QLatin1String(IdentWords)
        + QStringLiteral("\n"
                         "hr 0xF112 = 0 0 0\n"
                         "hr 0xF1F0 = 0 0\n"
                         "hr 0x0FFD = 0*3\n"
                         "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
                         "hr 0x1038 = 0\n"
                         "hr 0x102E = 0 0 0 0 0 0 0 0 0x0011 0\n"
                         "hr 0x1046 = 1 0 1 0 0 0 0 0 0 1 5500 10 0 0*75\n"
                         "hr 0x109E = 0*40\n"
                         "hr 0x10D0 = 0*36\n"
                         "hr 0xF200 = 0x4130 0 0x4331\n")
        + VarnikRealTimePageBlocks;
}

// "CA 1HW103.01230415" (Varnik) and "CB 2HW103.01230415" (Varnik A).
const char *const VarnikIdent = "0x4341 0x2031 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135";
const char *const VarnikAIdent = "0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135";

class VarnikModuleSettingsOnLink : public VarnikLinkTest
{
protected:
    VarnikModuleSettingsOnLink(const char *Ident, TVarnikLinkKind Kind)
        : VarnikLinkTest(MeterImage(Ident), Kind)
    {
    }

    // The window of the device type, identified, on the settings page of the path.
    TFormVarnikForm *OnSettingsPage(int DevTypeIndex, const char *Path, const char *PageClass)
    {
        TFormVarnikForm *Form = AddVarnik(DevTypeIndex, 5, QStringLiteral("Feeder"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        if (!WaitFor([&] { return Form->FirmwareText == QLatin1String("3.01") && Form->View
                                  && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base"); }))
            return nullptr;
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
        return WaitFor([&] { return PageIsOfClass(Form->View->CurrentPage, PageClass); }) ? Form : nullptr;
    }

    template <class T = QWidget>
    static T *Control(TFormVarnikForm *Form, const QString &Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(Name) : nullptr;
    }
    static QString ComboText(TFormVarnikForm *Form, const char *Name)
    {
        const auto *Combo = Control<QComboBox>(Form, QLatin1String(Name));
        return Combo ? Combo->currentText() : QString();
    }
};

class VarnikModuleTypeOnSerialLink : public VarnikModuleSettingsOnLink
{
protected:
    VarnikModuleTypeOnSerialLink() : VarnikModuleSettingsOnLink(VarnikIdent, TVarnikLinkKind::Rtu) {}
};

class VarnikAlarmSettingsOnLink : public VarnikModuleSettingsOnLink
{
protected:
    VarnikAlarmSettingsOnLink() : VarnikModuleSettingsOnLink(VarnikAIdent, TVarnikLinkKind::Tcp) {}
};

}  // namespace

TEST_F(VarnikModuleTypeOnSerialLink, TheModuleTypesGoAsFunctionB0AndTheReadBackChoosesTheLists)
{
    TFormVarnikForm *Form = OnSettingsPage(8, "Power Meter > I/O Modules *1", "TFrameQB_IOModules1Settings");
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return ComboText(Form, "ComboIOM1_Type") == "Pluvex-IO11" && ComboText(Form, "ComboIOM3_Type") == "Pluvex-IO31"
            && Control<QWidget>(Form, "ComboIOM1_Type")->isEnabled()
            && Control<QWidget>(Form, "ComboIOM3_Type")->isEnabled();
    }));
    EXPECT_EQ(Control<QLabel>(Form, "LabelIOM3_AIFlag")->text(), "1");

    Control<QComboBox>(Form, "ComboIOM1_Type")->setCurrentIndex(1);
    Control<QComboBox>(Form, "ComboIOM3_Type")->setCurrentIndex(1);
    const int Mark = int(Sim.requests().size());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>(Form, "ButtonModuleType")->click();
    EXPECT_EQ(Prompts.pending(), 0);
    // The meter's answer sets the lists again: to what was written.
    Control<QComboBox>(Form, "ComboIOM1_Type")->setCurrentIndex(-1);
    Control<QComboBox>(Form, "ComboIOM3_Type")->setCurrentIndex(-1);
    ASSERT_TRUE(WaitFor([&] {
        return ComboText(Form, "ComboIOM1_Type") == "Pluvex-IO12" && ComboText(Form, "ComboIOM3_Type") == "Pluvex-IO32";
    })) << Requests(Mark).join('\n').toStdString();
    const QStringList Sent = Requests(Mark);
    const qsizetype First = Sent.indexOf(QStringLiteral("05 B0 F2 00 00 01 02 44 30"));
    ASSERT_GE(First, 0) << Sent.join('\n').toStdString();
    EXPECT_EQ(Sent.value(First + 1), "05 B0 F2 02 00 01 02 46 31");
    EXPECT_TRUE(Sent.mid(First + 2).contains(QStringLiteral("05 03 F2 00 00 03")));
}

TEST_F(VarnikAlarmSettingsOnLink, UpdateDeviceWritesTheAlarmBlockAndThePageShowsTheReadBack)
{
    TFormVarnikForm *Form = OnSettingsPage(9, "Power Meter > Alarm", "TFrameQB_AlarmSettings");
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        const auto *Setpoint = Control<QLineEdit>(Form, QStringLiteral("EditAlarmTarget1"));
        return Setpoint && Setpoint->text() == "55.00";
    })) << Control<QLineEdit>(Form, QStringLiteral("EditAlarmTarget1"))->text().toStdString();
    EXPECT_EQ(ComboText(Form, "ComboAlarmVar1"), "Frequency (Hz)");
    EXPECT_EQ(ComboText(Form, "ComboAlarmCondition1"), "  >");
    EXPECT_EQ(Control<QLineEdit>(Form, QStringLiteral("EditAlarmDelay1"))->text(), "100");

    Control<QLineEdit>(Form, QStringLiteral("EditAlarmTarget1"))->setText(QStringLiteral("52.5"));
    Control<QComboBox>(Form, QStringLiteral("ComboAlarmCondition1"))->setCurrentIndex(2);
    const int Mark = int(Sim.requests().size());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("0000")).reply(PromptYes);
    Control<QPushButton>(Form, QStringLiteral("ButtonSetAlarmSettings"))->click();
    EXPECT_EQ(Prompts.pending(), 0);
    ASSERT_TRUE(WaitForCommandsDone({Form})) << Requests(Mark).join('\n').toStdString();
    // Rule 1 (0x104E..): item 0, condition "<" (3 to the meter), 52.5 Hz.
    const QStringList Sent = Requests(Mark);
    qsizetype Write = -1;
    for (qsizetype I = 0; I < Sent.size() && Write < 0; ++I)
        if (Sent.at(I).startsWith(QLatin1String("05 10 10 4E 00 50 A0")))
            Write = I;
    ASSERT_GE(Write, 0) << Sent.join('\n').toStdString();
    EXPECT_EQ(Sent.at(Write).split(' ').mid(7, 6), (QStringList{"00", "00", "00", "03", "14", "82"}));

    // The read-back followed the write, and what the page shows now is what it brought.
    EXPECT_GT(Sent.lastIndexOf(QStringLiteral("05 03 10 46 00 58")), Write) << Sent.join('\n').toStdString();
    EXPECT_EQ(Control<QLineEdit>(Form, QStringLiteral("EditAlarmTarget1"))->text(), "52.50");
    EXPECT_EQ(Form->Settings.Str(u"AlarmRule1TargetValue"), "52.50");
    EXPECT_EQ(ComboText(Form, "ComboAlarmCondition1"), "  <");
}
