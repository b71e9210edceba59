// The display decoder's settings and tariff blocks on canned words: the TOU fault message, the
// energies and demands by tariff, the module types and the greying of inputs whose module is
// absent, and the enabling that an identification drives on the settings pages.
#include "VarnikTestSupport.h"

#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikDisplayDecoders.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

TVarnikDisplay Decode(const TFormVarnikForm &F, const char *PageClass, quint16 Start,
                      const QVector<quint16> &Words)
{
    return DecodeVarnikBlock(F, {QLatin1String(PageClass)}, Start, Words);
}

bool Greyed(const TVarnikDisplay &D, const char *Control)
{
    const TPageEnabled *E = D.Page.EnabledFor(QLatin1String(Control));
    return E && !E->Enabled && E->Greyed;
}

}  // namespace

// One message for the lowest fault bit, again with every answer; bit 7 is not a fault.
TEST(VarnikSettingsDisplay, TheTOUFaultStatusPostsOneMessage)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), nullptr);
    const std::pair<quint16, const char *> Cases[] = {
        {0x0280, "Time status of schedule table is error."}, {0x0000, nullptr}, {0x0080, nullptr},
        {0x0001, "Tariff Number is error."}};
    for (const auto &[Word, Text] : Cases) {
        SCOPED_TRACE(Word);
        QVector<quint16> Words = Block(15);
        Words[14] = Word;
        const TVarnikDisplay D = Decode(*F, "TFrameQBT_TOUSettings", 0x7800, Words);
        EXPECT_EQ(D.Actions, QVector<TVarnikViewAction>{TVarnikViewAction::ReloadSettingsPage});
        if (!Text) {
            EXPECT_TRUE(D.Messages.isEmpty());
            continue;
        }
        ASSERT_EQ(D.Messages.size(), 1);
        EXPECT_EQ(D.Messages.at(0).Caption, "Confirm");
        EXPECT_EQ(D.Messages.at(0).Text, QLatin1String(Text));
    }
    // Another page, or another length: nothing.
    QVector<quint16> Words = Block(15);
    Words[14] = 1;
    EXPECT_TRUE(Decode(*F, "TFrameQBT_TOUHolidaySettings", 0x7800, Words).Messages.isEmpty());
    EXPECT_TRUE(Decode(*F, "TFrameQBT_TOUSettings", 0x7800, Block(16)).Messages.isEmpty());
}

TEST(VarnikSettingsDisplay, TariffEnergyLabelsByPair)
{
    const std::tuple<int, const char *, const char *> Cases[] = {
        {0, "", "LabelEp_pos_sharp"},         {7, "", "Eq_L_peak"},
        {13, "_Inc", "Eq_C_trough_Inc"},      {19, "_last", "LabelEs_even_last"},
        {21, "_last_Inc", "LabelEp_neg_total_last_Inc"}, {24, "", "LabelEs_total"},
        {25, "", ""},                         {-1, "", ""},
    };
    for (const auto &[Pair, Ending, Label] : Cases)
        EXPECT_EQ(VarnikTariffEnergyLabel(Pair, Ending), QLatin1String(Label)) << Pair;
}

// The energy reading type chooses the converter: 1 the secondary one (thousandths), else tenths.
TEST(VarnikSettingsDisplay, TariffEnergiesFollowTheEnergyReadingType)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), nullptr);
    QVector<quint16> Words = Block(52);
    Words[1] = 12;        // pair 0: import active, sharp
    Words[15] = 30;       // pair 7: inductive reactive, peak
    Words[48] = 1;        // pair 24: apparent, total = 0x10000 + 5
    Words[49] = 5;
    struct Case
    {
        int Type;
        const char *Active, *Reactive, *Apparent;
    };
    const Case Cases[] = {{1, "0.012 kWh", "0.030 kvarh", "65.541 kVAh"},
                          {0, "1.2 kWh", "3.0 kvarh", "6554.1 kVAh"}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Type);
        F->EnergyReadingKind = C.Type;
        const TVarnikDisplay D = Decode(*F, "TFrameQBT_SumTimeEnergy", 0x7200, Words);
        EXPECT_EQ(D.Page.TextOf("LabelEp_pos_sharp"), C.Active);
        EXPECT_EQ(D.Page.TextOf("Eq_L_peak"), C.Reactive);
        EXPECT_EQ(D.Page.TextOf("LabelEs_total"), C.Apparent);
        EXPECT_EQ(D.Page.Texts.size(), 25);
    }
    F->EnergyReadingKind = 0;
    EXPECT_EQ(Decode(*F, "TFrameQBT_UltimoTimeEnergy", 0x7332, Words.mid(0, 50)).Page.TextOf(
                  "LabelEp_pos_sharp_last_Inc"),
              "1.2 kWh");
    EXPECT_EQ(Decode(*F, "TFrameQBT_SumTimeEnergy", 0x7300, Words.mid(0, 50)).Page.TextOf("Eq_L_peak_Inc"),
              "3.0 kvarh");
    // The prior month's blocks belong to their own page.
    EXPECT_TRUE(Decode(*F, "TFrameQBT_SumTimeEnergy", 0x7232, Words.mid(0, 50)).Page.IsEmpty());
}

// Eight records a tariff: value, date and time labels; the irregular names of peak, valley and
// total.
TEST(VarnikSettingsDisplay, TariffDemandsFillValueDateAndTime)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), nullptr);
    F->CTRatio = 1;
    F->PTRatio = 1;
    QVector<quint16> Sharp = Block(96);
    auto Record = [](QVector<quint16> &W, int Tariff, int R, quint16 Value) {
        const int At = Tariff * 32 + R * 4;
        W[At] = Value;
        W[At + 1] = quint16((24 << 8) | 3);     // 2024-03
        W[At + 2] = quint16((9 << 8) | 14);     // day 9, 14 h
        W[At + 3] = quint16((5 << 8) | 7);      // 05:07
    };
    Record(Sharp, 1, 4, 1500);   // peak apparent power
    Record(Sharp, 2, 2, 250);    // valley inductive reactive
    const TVarnikDisplay D = Decode(*F, "TFrameQBT_SumTimeEnergy", 0x7500, Sharp);
    EXPECT_EQ(D.Page.TextOf("labelVAPeak"), "1.500 kVA");
    EXPECT_EQ(D.Page.TextOf("labelVAPeakDate"), "2024-03-09");
    EXPECT_EQ(D.Page.TextOf("labelVAPeakTime"), "14:05:07");
    EXPECT_EQ(D.Page.TextOf("labelVARValley_L"), "0.250 kvar");
    EXPECT_EQ(D.Page.TextOf("labelVARValleyDate_L"), "2024-03-09");
    EXPECT_EQ(D.Page.TextOf("labelVARValleyTime_L"), "14:05:07");
    EXPECT_FALSE(D.Page.TextOf("labelWattSharpDate_imp").isNull());
    EXPECT_FALSE(D.Page.TextOf("labelVaSharpTime").isNull());
    EXPECT_FALSE(D.Page.TextOf("labelIbValleyDate").isNull());
    EXPECT_EQ(D.Page.Texts.size(), 3 * 8 * 3);

    QVector<quint16> Rest = Block(64);
    Record(Rest, 1, 5, 2500);   // total current A
    const TVarnikDisplay E = Decode(*F, "TFrameQBT_SumTimeEnergy", 0x7560, Rest);
    EXPECT_EQ(E.Page.TextOf("labelIATotal"), "2.500 A");
    EXPECT_EQ(E.Page.TextOf("labelIATotalDate"), "2024-03-09");
    EXPECT_EQ(E.Page.TextOf("labelIATotalTime"), "14:05:07");
    EXPECT_FALSE(E.Page.TextOf("labelVARTotalTime_C").isNull());
    EXPECT_FALSE(E.Page.TextOf("labelVANormal").isNull());
    EXPECT_EQ(E.Page.Texts.size(), 2 * 8 * 3);
}

TEST(VarnikSettingsDisplay, ModuleTypeCodesChooseTheTypeItems)
{
    auto F = NewForm(imA, QStringLiteral("3.01"), nullptr);
    struct Case
    {
        quint16 Slot1, Slot3;
        int Item1, Item3;
        const char *Flag;
    };
    const Case Cases[] = {
        {0x4130, 0x4331, 0, 0, "1"},    // "A0", "C1"
        {0x4430, 0x4630, 1, 1, "0"},    // "D0", "F0"
        {0x5830, 0x4330, -1, 0, "0"},   // "X0", "C0"
        {0x4131, 0x4631, -1, 1, "1"},   // "A1", "F1"
        {0x0000, 0x4730, -1, -1, "0"},  // nothing, "G0"
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Slot1);
        const TVarnikDisplay D =
            Decode(*F, "TFrameQB_IOModules1Settings", 0xF200, {C.Slot1, 0x4430, C.Slot3});
        ASSERT_NE(D.Page.ChoiceFor("ComboIOM1_Type"), nullptr);
        EXPECT_EQ(D.Page.ChoiceFor("ComboIOM1_Type")->Index, C.Item1);
        EXPECT_EQ(D.Page.ChoiceFor("ComboIOM3_Type")->Index, C.Item3);
        EXPECT_EQ(D.Page.TextOf("LabelIOM3_AIFlag"), C.Flag);
    }
    EXPECT_TRUE(Decode(*F, "TFrameQB_IOModules2Settings", 0xF200, {0x4130, 0, 0x4331}).Page.IsEmpty());
}

// An input shows "Counter" or "State"; it is greyed when it does not count or its module is
// absent, and left as it is when it counts on a present module.
TEST(VarnikSettingsDisplay, PulseInputsOfAbsentModulesAreGreyed)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), nullptr);
    F->ModulePresent = {true, true, false, true, true, true};   // IO21 absent
    QVector<quint16> Words = Block(40);
    Words[0] = 0x0001;    // IO11 input 1 counts
    Words[5] = 0x000F;    // IO21: all four count, but the module is absent
    Words[18] = 0x0020;   // IO12 input 6 counts
    const TVarnikDisplay D = Decode(*F, "TFrameQB_PulseInputSettings", 0x109E, Words);
    EXPECT_EQ(D.Page.TextOf("LabelDI111"), "Counter");
    EXPECT_EQ(D.Page.TextOf("LabelDI112"), "State");
    EXPECT_EQ(D.Page.TextOf("LabelDI211"), "Counter");
    EXPECT_EQ(D.Page.TextOf("LabelDI126"), "Counter");
    EXPECT_EQ(D.Page.EnabledFor("EditDI111"), nullptr);
    EXPECT_EQ(D.Page.EnabledFor("ComboBoxDI126_Unit"), nullptr);
    for (const char *Control : {"EditDI112", "EditDI112_Ratio", "ComboBoxDI112", "ComboBoxDI112_Unit",
                                "EditDI211", "EditDI214_Ratio", "ComboBoxDI213", "EditDI324"})
        EXPECT_TRUE(Greyed(D, Control)) << Control;
    // 28 inputs, 2 of them counting on a present module.
    EXPECT_EQ(D.Page.Texts.size(), 28);
    EXPECT_EQ(D.Page.Enabled.size(), 4 * 26);
}

TEST(VarnikSettingsDisplay, AnalogInputsOfAbsentModulesAreGreyed)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), nullptr);
    F->ModulePresent = {true, true, true, true, false, true};   // IO31 absent
    const TVarnikDisplay D = Decode(*F, "TFrameQB_AnalogInputSettings", 0x102E, Block(10));
    for (const char *Control : {"EditAI311", "EditAI311_Ratio", "EditAI311_Offset", "ComboBoxAI311",
                                "ComboBoxAI311_Unit", "EditAI312_Offset"})
        EXPECT_TRUE(Greyed(D, Control)) << Control;
    EXPECT_EQ(D.Page.EnabledFor("EditAI321"), nullptr);
    EXPECT_EQ(D.Page.Enabled.size(), 10);
    F->ModulePresent.fill(true);
    EXPECT_TRUE(Decode(*F, "TFrameQB_AnalogInputSettings", 0x102E, Block(10)).Page.Enabled.isEmpty());
}

// The identification enables the second baud rate by the logic's flag and the QBG parities
// from "2.10"; on the Net Module 2 page the write button by its flag and the short SMTP hint.
TEST(VarnikSettingsDisplay, IdentificationEnablesSettingsControls)
{
    const QVector<quint16> Ident(9, 0x3030);
    for (const char *Firmware : {"2.00", "2.10"}) {
        SCOPED_TRACE(Firmware);
        auto F = NewForm(imA, QLatin1String(Firmware), nullptr);
        const bool From210 = std::strcmp(Firmware, "2.10") == 0;
        F->Settings.SetBool(u"Baudrate2Enabled", From210);
        const TVarnikDisplay G = Decode(*F, "TFrameQBG_BaseSettings", 0xF000, Ident);
        EXPECT_EQ(G.Page.EnabledFor("RadioGroupParity1")->Enabled, From210);
        EXPECT_EQ(G.Page.EnabledFor("RadioGroupParity2")->Enabled, From210);
        EXPECT_EQ(G.Page.EnabledFor("ComboDevBaud2")->Enabled, From210);
        const TVarnikDisplay Q = Decode(*F, "TFrameQB_BaseSettings", 0xF000, Ident);
        EXPECT_EQ(Q.Page.EnabledFor("ComboDevBaud2")->Enabled, From210);
        EXPECT_EQ(Q.Page.EnabledFor("RadioGroupParity1"), nullptr);
    }
    const std::pair<const char *, bool> Hints[] = {
        {"3.14", true}, {"3.15", false}, {"3.19", false}, {"3.20", true}, {"3.30", true}, {"3.31", false}};
    for (const auto &[Firmware, Short] : Hints) {
        SCOPED_TRACE(Firmware);
        auto F = NewForm(imB, QLatin1String(Firmware), nullptr);
        F->Settings.SetBool(u"NetModule2WriteEnabled", Short);
        const TVarnikDisplay D = Decode(*F, "TFrameQB_NetModuleSettings2", 0xF000, Ident);
        EXPECT_EQ(D.Page.EnabledFor("ButtonSetNetModuleSettings")->Enabled, Short);
        const TPageHint *Hint = D.Page.HintFor("EditSMTPUserPassword");
        EXPECT_EQ(Hint != nullptr, Short);
        if (Hint) {
            EXPECT_EQ(Hint->Hint, "At most 12 chars (ASCII)");
        }
    }
}
