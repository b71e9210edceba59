/*
 * Checks the table of quantities a data log can record, and the helpers that turn a category and
 * index into a register address, an address into a name, and an address into the number of
 * registers taken. The first test walks the whole table and holds the helpers against each other,
 * while the next two pin fixed addresses where ranges begin, end or jump. The last two cover what
 * the settings page builds on this: the quantity list, which depends on the firmware, and the text
 * form of a register list.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

using F = TFormVarnikForm;

TEST(VarnikDataLogCatalog, QuantitiesPerCategoryWithTheirRegisterCounts)
{
    // Quantities per category, and registers each quantity takes.
    const int Counts[VarnikDataLogCategoryCount] = {33, 6,  24, 29, 62, 62, 62, 62,
                                                    62, 62, 12, 9,  28, 8,  8};
    const int Registers[VarnikDataLogCategoryCount] = {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2};
    // The counts above add up to the 529 expected here: 92 in the first four categories, 372 in
    // the six harmonic ones and 65 in the last five.
    const QVector<TVarnikDataLogQuantity> &All = VarnikDataLogCatalog();
    EXPECT_EQ(All.size(), 529);
    int Seen[VarnikDataLogCategoryCount] = {};
    QSet<int> Addresses;
    for (const TVarnikDataLogQuantity &Q : All) {
        SCOPED_TRACE(Q.Name.toStdString());
        // Counts up within the category, so the indexes must run 0, 1, 2 without a gap in the
        // order of the table.
        EXPECT_EQ(Q.Index, Seen[Q.Category]++);
        EXPECT_EQ(Q.Address, F::DataLogQuantityRegister(Q.Category, Q.Index));
        EXPECT_EQ(F::DataLogRegisterCount(Q.Address), Registers[Q.Category]);
        EXPECT_EQ(F::DataLogQuantityName(Q.Address), Q.Name);
        // No quantity starts inside another one.
        for (int R = 0; R < Registers[Q.Category]; ++R)
            EXPECT_FALSE(Addresses.contains(Q.Address + R));
        // Enters both registers of a pair. After Frequency at 0x4000, a quantity placed at 0x4001
        // would fail the check above.
        for (int R = 0; R < Registers[Q.Category]; ++R)
            Addresses.insert(Q.Address + R);
    }
    for (int C = 0; C < VarnikDataLogCategoryCount; ++C)
        EXPECT_EQ(Seen[C], Counts[C]) << VarnikDataLogCategoryName(C).toStdString();
}

TEST(VarnikDataLogCatalog, NamesAndRegistersAtTheEdges)
{
    // The rows sit on both sides of the jumps in the address ranges. The harmonics of one phase
    // run from 0x4062 to 0x407F for the 2nd to the 31st, and the 32nd goes on at 0x4500.
    struct Case
    {
        int Category, Index;
        quint16 Address;
        const char *Name;
    };
    const Case Cases[] = {
        {dlcRealTimeMetering, 0, 0x4000, "Frequency"},
        {dlcRealTimeMetering, 32, 0x4040, "Load Type"},
        {dlcDemand, 2, 0x4046, "Dmd VA Total"},
        {dlcDemand, 3, 0x4600, "Dmd I A"},
        {dlcEnergy, 8, 0x4058, "Es"},
        {dlcEnergy, 9, 0x4620, "Ep_imp_a"},
        {dlcEnergy, 23, 0x463C, "Es_c"},
        {dlcTHD, 7, 0x4061, "THD I Average"},
        {dlcTHD, 8, 0x4080, "Odd THD V A"},
        {dlcTHD, 10, 0x4082, "Crest Factor V A"},
        {dlcTHD, 22, 0x40E8, "K Factor I A"},
        {dlcTHD, 28, 0x412A, "K Factor I C"},
        {dlcHarmonicVoltsA, 0, 0x4062, "Harmonic V A 2nd"},
        {dlcHarmonicVoltsA, 1, 0x4063, "Harmonic V A 3rd"},
        {dlcHarmonicVoltsA, 9, 0x406B, "Harmonic V A 11st"},
        {dlcHarmonicVoltsA, 10, 0x406C, "Harmonic V A 12nd"},
        {dlcHarmonicVoltsA, 11, 0x406D, "Harmonic V A 13rd"},
        {dlcHarmonicVoltsA, 29, 0x407F, "Harmonic V A 31st"},
        {dlcHarmonicVoltsA, 30, 0x4500, "Harmonic V A 32nd"},
        {dlcHarmonicCurrentB, 0, 0x40E9, "Harmonic I B 2nd"},
        {dlcHarmonicCurrentC, 30, 0x45A0, "Harmonic I C 32nd"},
        {dlcHarmonicCurrentC, 61, 0x45BF, "Harmonic I C 63rd"},
        {dlcSequenceComponent, 11, 0x429F, "Zero Sequence Ia_I"},
        {dlcPhaseAngles, 8, 0x42A8, "Ph Angle I C (V AB)"},
        {dlcDICounter, 27, 0x437F, "DI 324"},
        {dlcAnalogRawValue, 7, 0x4388, "AI 322 Raw Value"},
        {dlcAnalogValue, 7, 0x4397, "AI 322 Value"},
    };
    // Checks both directions: category and index to address, then that address back to the name.
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(F::DataLogQuantityRegister(C.Category, C.Index), C.Address);
        EXPECT_EQ(F::DataLogQuantityName(C.Address), C.Name);
    }
    // Out of the table.
    EXPECT_EQ(F::DataLogQuantityRegister(dlcTHD, 29), 0);
    EXPECT_EQ(F::DataLogQuantityRegister(-1, 0), 0);
    // The categories are numbered 0 to 14, so 15 is the first one past the end.
    EXPECT_EQ(F::DataLogQuantityRegister(15, 0), 0);
    // The address is worked out as 0x4000 + 2 * 40 although the category has 33 quantities, so a
    // caller has to keep the index in range.
    EXPECT_EQ(F::DataLogQuantityRegister(dlcRealTimeMetering, 40), 0x4050);   // not bounded
    // Second registers of pairs and unknown addresses have no name.
    for (quint16 A : {0x4001, 0x4605, 0x463D, 0x434A, 0x4398, 0x0000, 0x4059, 0x4600 + 6})
        EXPECT_EQ(F::DataLogQuantityName(A), "") << std::hex << A;
    EXPECT_EQ(VarnikDataLogRegisterEntry(0x4000), "4000: Frequency");
    EXPECT_EQ(VarnikDataLogRegisterEntry(0x405A), "405A: THD Volts AN/AB");
}

TEST(VarnikDataLogCatalog, RegisterCountRuleAtItsBounds)
{
    struct Case
    {
        quint16 Address;
        int Count;
    };
    // Two registers are counted from 0x4000 to 0x4059, 0x4600 to 0x463D, 0x4349 to 0x4380 and
    // 0x4389 to 0x4398, and one for the other addresses tried. The rule goes by range alone:
    // 0x4059 counts as 2 although no quantity starts there.
    const Case Cases[] = {{0x3FFF, 1}, {0x4000, 2}, {0x4059, 2}, {0x405A, 1}, {0x45FF, 1},
                          {0x4600, 2}, {0x463D, 2}, {0x463E, 1}, {0x4348, 1}, {0x4349, 2},
                          {0x4380, 2}, {0x4381, 1}, {0x4388, 1}, {0x4389, 2}, {0x4398, 2},
                          {0x4399, 1}};
    for (const Case &C : Cases)
        EXPECT_EQ(F::DataLogRegisterCount(C.Address), C.Count) << std::hex << C.Address;
}

TEST(VarnikDataLogCatalog, QuantityListFollowsTheCategoryAndTheFirmware)
{
    std::unique_ptr<F> Form(F::New(DefaultContext(), imA));
    QComboBox Combo;
    for (int C = 0; C < VarnikDataLogCategoryCount; ++C)
        Combo.addItem(VarnikDataLogCategoryName(C));
    QListWidget List;
    struct Case
    {
        const char *Firmware;
        int Names;
    };
    // The energy category shows all 24 quantities for firmware 3.15 to 3.19 and from 3.30 on, and
    // only the first nine otherwise. The rows take both ends of the gap at 3.20 to 3.29.
    const Case Cases[] = {{"", 9}, {"3.10", 9}, {"3.15", 24}, {"3.19", 24}, {"3.20", 9},
                          {"3.29", 9}, {"3.30", 24}, {"3.31", 24}};
    Combo.setCurrentIndex(dlcEnergy);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        Form->FirmwareText = QLatin1String(C.Firmware);
        Form->FillDataLogQuantityList(&Combo, &List);
        ASSERT_EQ(List.count(), C.Names);
        // Item 8 is the last of the short list, so both lengths have to begin with the same nine
        // names.
        EXPECT_EQ(List.item(8)->text(), "Es");
    }
    Combo.setCurrentIndex(dlcHarmonicCurrentA);
    Form->FillDataLogQuantityList(&Combo, &List);
    // The list is replaced, not extended: the 24 energy names of the last round are gone.
    ASSERT_EQ(List.count(), 62);
    EXPECT_EQ(List.item(61)->text(), "Harmonic I A 63rd");
    // With no category chosen the list must end up empty rather than keep the harmonics.
    Combo.setCurrentIndex(-1);
    Form->FillDataLogQuantityList(&Combo, &List);
    EXPECT_EQ(List.count(), 0);
}

TEST(VarnikDataLogCatalog, RegisterListsJoinAndSplitAtSemicolons)
{
    // The last item gets its semicolon too, which the split below relies on.
    EXPECT_EQ(F::JoinWithSemicolons({"A", "B"}), "A;B;");
    EXPECT_EQ(F::JoinWithSemicolons({}), "");
    struct Case
    {
        const char *Text;
        QStringList Items;
    };
    // An item counts only once a semicolon closes it, so "a;b" loses the b, while "a;;b;" keeps
    // the empty item in the middle.
    const Case Cases[] = {{"a;b", {"a"}},        {"a;;b;", {"a", "", "b"}}, {"", {}},
                          {"no semicolon", {}}, {";", {""}},
                          {"4000: Frequency;405A: THD Volts AN/AB;",
                           {"4000: Frequency", "405A: THD Volts AN/AB"}}};
    // Starts with a stale entry and is reused by all the cases, so a split that only appended
    // would fail.
    QStringList Items = {"old"};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        F::SplitAtSemicolons(QLatin1String(C.Text), Items);
        EXPECT_EQ(Items, C.Items);
    }
}
