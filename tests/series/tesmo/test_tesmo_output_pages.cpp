// The Digital I/O settings pages of the Tesmo view: three classes by firmware and model, their
// lists whose item indexes are the meter's codes (the alarm items below "3.01", the channels
// from "3.01"), captions and hints by firmware, "Update Device" through the Digital I/O writer
// (which refuses a list left without a choice), and the reload when the page's block arrives.
#include "TesmoViewFixture.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/RadioGroup.h"
#include "series/tesmo/TesmoAlarmChannels.h"
#include "series/tesmo/TesmoOutputPage.h"
#include "series/tesmo/TesmoPage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TesmoTest;

namespace {

class TesmoOutputPages : public TesmoViewTest
{
protected:
    void OpenOutputs(int Model, const char *Firmware, bool Polling = true)
    {
        OpenWindow(Model, false, Polling, &NewView<TFormTesmo>,
                   [&](TFormTesmoForm &F) { F.FirmwareText = QLatin1String(Firmware); });
        ASSERT_TRUE(Show(lpDigitalIOSettings));
    }
    TTesmoOutputPage *Outputs() const { return qobject_cast<TTesmoOutputPage *>(Page()); }
    QComboBox *Combo(const char *Name) const { return Control<QComboBox>(Name); }
    QLineEdit *Edit(const char *Name) const { return Control<QLineEdit>(Name); }
    TRadioGroup *Radio(const char *Name) const { return Control<TRadioGroup>(Name); }
    QString LabelText(const char *Name) const
    {
        const auto *Label = Control<QLabel>(Name);
        return Label ? Label->text() : QStringLiteral("<none>");
    }
    bool HasLabel(const QString &Text) const
    {
        for (const QLabel *Label : Page()->findChildren<QLabel *>())
            if (Label->text() == Text)
                return true;
        return false;
    }

    // An image every writer takes: outputs, limits on item or channel 1, the module port, inputs.
    void FillImage()
    {
        TTesmoSettings &S = Form->Settings;
        for (const char *Key : {"DO1Type", "DO2Type", "DO1AlarmOperator", "AlarmBacklight", "Parity2",
                                "DI2Type", "DI4Type"})
            S.SetInt(QString::fromLatin1(Key), 0);
        for (const char *Key : {"DO1Output", "DO2Output", "DO1AlarmItems", "DO2AlarmItems",
                                "DO2AlarmOperator", "DI1Type", "DI3Type"})
            S.SetInt(QString::fromLatin1(Key), 1);
        const std::pair<const char16_t *, const char *> Texts[] = {
            {u"DOPulseWidth", "100"},     {u"DOPulseConst", "1000"}, {u"DO1AlarmSetpoint", "50"},
            {u"DO2AlarmSetpoint", "60"},  {u"DOAlarmDelay", "600"},  {u"Baudrate2", "9600"},
            {u"DIPulseConst", "10"},      {u"Address", "5"}};
        for (const auto &[Key, Text] : Texts)
            S.SetStr(QStringView(Key), QLatin1String(Text));
    }
};

QStringList Items(const QComboBox *Combo)
{
    QStringList Out;
    for (int I = 0; Combo && I < Combo->count(); ++I)
        Out << Combo->itemText(I);
    return Out;
}

QStringList Items(const TRadioGroup *Group)
{
    QStringList Out;
    for (int I = 0; Group && I < Group->Count(); ++I)
        Out << Group->Button(I)->text();
    return Out;
}

}  // namespace

// The lists the pages offer for an alarm limit: the codes are the positions.
TEST(TesmoAlarmLists, ChannelsFrom301AndItemsBelow)
{
    const QStringList Channels = TesmoAlarmChannelCaptions();
    const QStringList Expected301 = {
        "None", "Frequency (Hz)", "Volts AN (V)", "Volts BN (V)", "Volts CN (V)", "Volts LN Average (V)",
        "Volts AB (V)", "Volts BC (V)", "Volts CA (V)", "Volts LL Average (V)", "I A (A)", "I B (A)",
        "I C (A)", "I N (A)", "I 4 (A)", "I Total (A)", "I Average (A)", "Watt A (kW)", "Watt B (kW)",
        "Watt C (kW)", "Watt Total (kW)", "VAR A (kvar)", "VAR B (kvar)", "VAR C (kvar)",
        "VAR Total (kvar)", "VA A (kVA)", "VA B (kVA)", "VA C (kVA)", "VA Total (kVA)", "Pwr Factor A",
        "Pwr Factor B", "Pwr Factor C", "Pwr Factor Total", "Unbalance V (%)", "Unbalance I (%)",
        "Dmd Watt Total (kW)", "Dmd VAR Total (kvar)", "Dmd VA Total (kVA)", "Dmd I A (A)",
        "Dmd I B (A)", "Dmd I C (A)", "Dmd I 4 (A)", "THD Volts AN/AB (%)", "THD Volts BN/CA (%)",
        "THD Volts CN/BC (%)", "THD Volts Average (%)", "THD I A (%)", "THD I B (%)", "THD I C (%)",
        "THD I 4 (%)", "THD I Average (%)", "Reverse Phase Sequence"};
    EXPECT_EQ(Channels.size(), 52);
    EXPECT_EQ(Channels, Expected301);

    const QStringList ExpectedOld = {
        "Frequency (Hz)", "Volts AN (V)", "Volts BN (V)", "Volts CN (V)", "Volts AB (V)", "Volts BC (V)",
        "Volts CA (V)", "I A (A)", "I B (A)", "I C (A)", "I N (A)", "Watt A (kW)", "Watt B (kW)",
        "Watt C (kW)", "Watt Total (kW)", "VAR A (kvar)", "VAR B (kvar)", "VAR C (kvar)",
        "VAR Total (kvar)", "VA Total (kVA)", "Pwr Factor A", "Pwr Factor B", "Pwr Factor C",
        "Pwr Factor Total", "Unbalance V (%)", "Unbalance I (%)", "Dmd Watt Total (kW)",
        "Dmd VAR Total (kvar)", "Dmd I A (A)", "Dmd I B (A)", "Dmd I C (A)", "VA A (kVA)", "VA B (kVA)",
        "VA C (kVA)", "Dmd VA Total (kVA)"};
    EXPECT_EQ(TesmoAlarmItemCaptions(), ExpectedOld);
}

// Each class by firmware and model: its lists, captions and hints, and the groups it has.
TEST_F(TesmoOutputPages, EachClassShowsTheListsAndCaptionsOfItsFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Class;
        QStringList Types;
        const char *Operator;   // the "less than" item
        const char *Limit1;     // the first limit's row label
        QStringList Rates;      // empty: no module port
        const char *ConstBefore, *ConstAfter, *ConstHint;
        bool Parity, Inputs;
    };
    const QStringList Two = {"Energy Pulse", "Alarm"};
    const QStringList Four = {"Energy Pulse Output", "Alarm 1 Output", "Alarm 2 Output", "Alarm 1 or 2 Output"};
    const QStringList Six = {"1200", "2400", "4800", "9600", "19200", "38400"};
    const QStringList Seven = Six + QStringList{"57600"};
    const Case Cases[] = {
        {lmA, "2.00", "TFrameQF_OutputSettings", Two, "  <", "DO1", Six, "1 Pulse =", "* 0.1kWh/kvarh",
         "Range: 1~6000", false, false},
        {lmD, "1.50", "TFrameQF_OutputSettings", Two, "  <", "DO1", Six, "1 Pulse =", "* 0.1kWh/kvarh",
         "Range: 1~6000", false, false},
        {lmC, "2.00", "TFrameQC_OutputSettings", Two, " <", "DO1", Six, "1 Pulse =", "* 0.1kWh/kvarh",
         "Range: 1~6000", true, true},
        {lmB, "2.50", "TFrameQC_OutputSettings", Two, " <", "DO1", Seven, "1 kWh/kvarh =", "Pulse",
         "Range: 1~60000", true, true},
        {lmC, "3.01", "TFrameQF3_OutputSettings", Four, " <", "Limit 1", {}, "1 kWh/kvarh =", "Pulse",
         "Range: 1~60000", false, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Class << " " << C.Model << " " << C.Firmware);
        OpenOutputs(C.Model, C.Firmware);
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        EXPECT_EQ(Items(Radio("RadioGroupDO1Type")), C.Types);
        EXPECT_EQ(Items(Radio("RadioGroupDO2Type")), C.Types);
        EXPECT_EQ(Items(Combo("ComboDO2Output")), (QStringList{"None", "Ep_imp", "Ep_exp", "Eq_imp", "Eq_exp"}));
        EXPECT_EQ(Items(Combo("ComboDO1AlarmOperator")),
                  (QStringList{QLatin1String(C.Operator), QString(C.Operator).replace('<', '>')}));
        EXPECT_EQ(Items(Combo("ComboDO2AlarmVar")),
                  C.Firmware[0] == '3' ? TesmoAlarmChannelCaptions() : TesmoAlarmItemCaptions());
        EXPECT_EQ(Combo("ComboDO1AlarmVar")->toolTip(), "Channel name and unit");
        EXPECT_TRUE(HasLabel(QLatin1String(C.Limit1)));
        for (const char *Heading : {"Alarm Channel", "Setting", "Setpoint", "Delay (ms)"})
            EXPECT_TRUE(HasLabel(QLatin1String(Heading))) << Heading;
        EXPECT_EQ(Edit("EditDOAlarmDelay")->toolTip(), "Range: 0~76500 (should be 300 multiples)");
        EXPECT_EQ(Edit("EditDO2AlarmSetpoint")->toolTip(), "Please input Setpoint value for the Alarm Channel!");
        EXPECT_EQ(Edit("EditDOPulseWidth")->toolTip(), "Range: 20~1000");
        EXPECT_EQ(LabelText("Label407"), C.ConstBefore);
        EXPECT_EQ(LabelText("Label575"), C.ConstAfter);
        EXPECT_EQ(Edit("EditDOPulseConst")->toolTip(), C.ConstHint);

        EXPECT_EQ(Items(Combo("ComboDevBaud")), C.Rates);
        if (!C.Rates.isEmpty()) {
            EXPECT_TRUE(Edit("EditDevAddr")->isReadOnly());
            EXPECT_EQ(Edit("EditDevAddr")->palette().color(QPalette::Base),
                      QApplication::palette(Edit("EditDevAddr")).color(QPalette::Button));
        } else {
            EXPECT_EQ(Control("EditDevAddr"), nullptr);
        }
        EXPECT_EQ(Items(Radio("RadioGroupParity")),
                  (C.Parity ? QStringList{"Even", "Odd", "None 2", "None 1"} : QStringList{}));
        EXPECT_EQ(Items(Radio("RadioGroupAlarmBacklight")), (C.Inputs ? QStringList{"On", "Off"} : QStringList{}));
        EXPECT_EQ(Items(Radio("RadioGroupDI4Type")), (C.Inputs ? QStringList{"State", "Counter"} : QStringList{}));
        EXPECT_EQ(Control("EditDIPulseConst") != nullptr, C.Inputs);
        if (C.Inputs) {
            EXPECT_EQ(Edit("EditDIPulseConst")->toolTip(), "Range: 1~65535");
        }

        // "Update Device" only while the connection polls.
        EXPECT_TRUE(Control("ButtonSetOutputSettings")->isEnabled());
        SetPolling(false);
        EXPECT_FALSE(Control("ButtonSetOutputSettings")->isEnabled());
        TearDown();
    }
}

// A code is an item index: the same code names another quantity below and from "3.01", a code
// beyond the list shows no choice and is stored as -1, and what the page shows goes back as it
// stands (the operators are indexes whatever their blanks).
TEST_F(TesmoOutputPages, EachClassLoadsAndStoresTheMetersCodes)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Channel1;   // the caption of code 1
        int Beyond;             // the first code the list lacks
        bool Port;              // the module port (address and baud rate)
    };
    const Case Cases[] = {
        {lmB, "2.00", "Volts AN (V)", 35, true},
        {lmC, "2.00", "Volts AN (V)", 35, true},
        {lmA, "2.50", "Volts AN (V)", 35, true},
        {lmC, "3.01", "Frequency (Hz)", 52, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware);
        OpenOutputs(C.Model, C.Firmware);
        TTesmoSettings &S = Form->Settings;
        FillImage();
        S.SetInt(u"DO1AlarmItems", 1);
        S.SetInt(u"DO2AlarmItems", C.Beyond);
        S.SetInt(u"DO1Output", 9);   // no such output
        S.SetInt(u"DO2AlarmOperator", 1);
        S.SetStr(u"Baudrate2", QStringLiteral("57600"));
        S.SetStr(u"Address", QStringLiteral("17"));
        S.SetStr(u"DO1AlarmSetpoint", QStringLiteral("230.5"));
        Outputs()->LoadSettings();
        EXPECT_EQ(Combo("ComboDO1AlarmVar")->currentText(), C.Channel1);
        EXPECT_EQ(Combo("ComboDO2AlarmVar")->currentIndex(), -1);
        EXPECT_EQ(Combo("ComboDO1Output")->currentIndex(), -1);
        EXPECT_EQ(Combo("ComboDO2AlarmOperator")->currentIndex(), 1);
        EXPECT_EQ(Edit("EditDO1AlarmSetpoint")->text(), "230.5");
        EXPECT_TRUE(Radio("RadioGroupDO2Type")->Button(0)->isChecked());
        if (C.Port) {
            EXPECT_EQ(Edit("EditDevAddr")->text(), "17");
            EXPECT_EQ(Combo("ComboDevBaud")->currentText(), Items(Combo("ComboDevBaud")).contains("57600") ? "57600" : "");
        }

        Outputs()->StoreSettings();
        EXPECT_EQ(S.Int(u"DO1AlarmItems"), 1);
        EXPECT_EQ(S.Int(u"DO2AlarmItems"), C.Beyond);   // the meter's own code
        EXPECT_EQ(S.Int(u"DO1Output"), 9);
        EXPECT_EQ(S.Int(u"DO2AlarmOperator"), 1);
        EXPECT_EQ(S.Str(u"Address"), "17");

        // What the user changes goes to the fields, read from the widgets as they stand.
        Combo("ComboDO2AlarmVar")->setCurrentIndex(0);   // "None" from "3.01", else the frequency
        Combo("ComboDO1AlarmOperator")->setCurrentIndex(1);
        Edit("EditDOAlarmDelay")->setText(QStringLiteral("900"));
        Radio("RadioGroupDO1Type")->Button(1)->click();
        if (C.Port)
            Combo("ComboDevBaud")->setCurrentIndex(2);
        if (Radio("RadioGroupDI2Type"))
            Radio("RadioGroupDI2Type")->Button(1)->click();
        Outputs()->StoreSettings();
        EXPECT_EQ(S.Int(u"DO2AlarmItems"), 0);
        EXPECT_EQ(S.Int(u"DO1AlarmOperator"), 1);
        EXPECT_EQ(S.Str(u"DOAlarmDelay"), "900");
        EXPECT_EQ(S.Int(u"DO1Type"), 1);
        EXPECT_EQ(S.Str(u"Baudrate2"), C.Port ? "4800" : "57600");   // from "3.01" the General page's
        EXPECT_EQ(S.Int(u"DI2Type"), Radio("RadioGroupDI2Type") ? 1 : 0);
        TearDown();
    }
}

// "Update Device": No stores and sends nothing; Yes stores what was typed (no focus change
// needed) and queues the Digital I/O writer of the firmware and model.
TEST_F(TesmoOutputPages, UpdateDeviceStoresThePageAndQueuesTheWriterOfTheFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Shapes;
    };
    const Case Cases[] = {
        {lmA, "2.00", "W03C0x13 W03CDx1 R03C0x14"},
        {lmC, "2.00", "W03C0x13 W03CDx3 W03D0x2 R03D0x2 R03C0x13 R03CDx3 R0100x20"},
        {lmB, "2.50", "W03C0x13 W03CDx3 W03D0x2 R03D0x2 R03C0x13 R03CDx3 R0100x20"},
        {lmA, "3.01", "W1900x2 W1903x6 W1909x8 R1900x17"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware);
        OpenOutputs(C.Model, C.Firmware);
        TTesmoSettings &S = Form->Settings;
        FillImage();
        Outputs()->LoadSettings();
        QWidget Other;
        Other.show();
        QApplication::setActiveWindow(&Other);
        Edit("EditDOPulseConst")->setFocus();
        Edit("EditDOPulseConst")->selectAll();
        QTest::keyClicks(Edit("EditDOPulseConst"), "300");
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>("ButtonSetOutputSettings")->click();
            EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
            EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
            EXPECT_EQ(S.Str(u"DOPulseConst"), "1000");
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>("ButtonSetOutputSettings")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(S.Str(u"DOPulseConst"), "300");
        EXPECT_EQ(RequestShapes(Form->CommandQueue).join(' '), QLatin1String(C.Shapes));
        TearDown();
    }
}

// A list left without a choice because the meter holds a code it has no item for writes that
// code back: the page is never refused for it. A list that was never read (-1) is refused, named
// by its caption, and nothing is queued.
TEST_F(TesmoOutputPages, AListWithoutAChoiceWritesTheMetersCode)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Key;
        int Stored;
        int Register;   // where the code goes; 0: refused
    };
    const Case Cases[] = {
        {lmA, "2.00", "DO1AlarmItems", 35, 0x03C7}, {lmC, "2.00", "DO2AlarmItems", 40, 0x03CA},
        {lmC, "3.01", "DO2AlarmItems", 52, 0x190D}, {lmC, "3.01", "DO1AlarmOperator", 2, 0x190B},
        {lmB, "2.50", "DO2Output", 5, 0x03C5},      {lmC, "3.01", "DO2Type", 4, 0x1904},
        {lmC, "3.01", "AlarmBacklight", 7, 0x1910}, {lmC, "2.00", "Parity2", -1, 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware << " " << C.Key);
        OpenOutputs(C.Model, C.Firmware);
        FillImage();
        Form->Settings.SetInt(QString::fromLatin1(C.Key), C.Stored);
        Outputs()->LoadSettings();
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        if (!C.Register)
            Prompts.reply(PromptOK);
        Control<QPushButton>("ButtonSetOutputSettings")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Form->Settings.Int(QString::fromLatin1(C.Key)), C.Stored);
        if (C.Register) {
            EXPECT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(WrittenWords(Form->CommandQueue).value(C.Register, -1), C.Stored);
        } else {
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
            EXPECT_EQ(Prompts.asked().at(1).text, "Parity: \"-1\" is out of range (0..65535).");
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        TearDown();
    }
}

// Each page shows what its blocks bring: the meter's answer updates the image and the view
// reloads the page on show.
TEST_F(TesmoOutputPages, EachPageReloadsWhenItsBlockArrives)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        quint16 Start;
        QVector<quint16> Block;
        const char *Control;
        const char *Shown;
    };
    const Case Cases[] = {
        // The outputs and the module's baud rate: pulse width 4 steps of 20 ms.
        {lmA, "2.00", 0x03C0, {1, 0, 1000, 4, 1, 0, 10, 3, 1, 2200, 4, 1, 150, 19200}, "EditDOPulseWidth", "80"},
        {lmC, "2.00", 0x03C0, {1, 0, 1000, 4, 1, 0, 2, 3, 1, 2200, 4, 1, 150}, "EditDOAlarmDelay", "600"},
        {lmC, "2.00", 0x03CD, {4800, 1, 1}, "ComboDevBaud", "4800"},
        {lmB, "2.50", 0x03D0, {0b0100, 25}, "EditDIPulseConst", "25"},
        {lmC, "3.01", 0x1900, {0, 100, 9, 2, 1, 500, 5, 0, 1, 3, 12, 0, 900, 13, 1, 40, 0}, "EditDOPulseConst", "500"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware << " " << C.Start);
        OpenOutputs(C.Model, C.Firmware);
        Form->HandleReadRegisters(C.Start, C.Block);
        QWidget *Shown = Control(C.Control);
        ASSERT_NE(Shown, nullptr);
        if (auto *Edit = qobject_cast<QLineEdit *>(Shown))
            EXPECT_EQ(Edit->text(), C.Shown);
        else
            EXPECT_EQ(qobject_cast<QComboBox *>(Shown)->currentText(), C.Shown);
        TearDown();
    }
    // A block of the other map's length is not this page's: the page keeps what it shows.
    OpenOutputs(lmC, "2.00");
    Edit("EditDOPulseWidth")->setText(QStringLiteral("typed"));
    Form->HandleReadRegisters(0x03C0, {1, 0, 1000, 4, 1, 0, 10, 3, 1, 2200, 4, 1, 150, 19200});
    EXPECT_EQ(Edit("EditDOPulseWidth")->text(), "typed");
}
