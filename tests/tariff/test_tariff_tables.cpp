// The layout data of the energy-by-tariff pages: tariff names, the cell offsets of an energy
// table, the label names of a demand table, and the clear requests.
#include "tariff/Tariff.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"

#include <gtest/gtest.h>

namespace {

TEST(TariffTables, EnergyCellsAreTariffMajorPairs)
{
    struct Case
    {
        TTariff Tariff;
        int Quantity;
        int Offset;
        const char *Label;
    };
    const Case Cases[] = {
        {tfSharp, 0, 0, "LabelEp_pos_sharp_Inc"},   {tfSharp, 4, 8, "LabelEs_sharp_Inc"},
        {tfPeak, 1, 12, "LabelEp_neg_peak_Inc"},    {tfValley, 4, 28, "LabelEs_trough_Inc"},
        {tfNormal, 2, 34, "Eq_L_even_Inc"},         {tfTotal, 3, 46, "Eq_C_total_Inc"},
        {tfTotal, 4, 48, "LabelEs_total_Inc"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Label);
        EXPECT_EQ(TTariffEnergyTable::RegisterOffset(C.Tariff, C.Quantity), C.Offset);
        EXPECT_EQ(TTariffEnergyTable::LabelName(C.Quantity, C.Tariff, "_Inc"), QLatin1String(C.Label));
        TTariff Tariff = tfSharp;
        int Quantity = -1;
        ASSERT_TRUE(TTariffEnergyTable::CellOfOffset(C.Offset, Tariff, Quantity));
        EXPECT_EQ(Tariff, C.Tariff);
        EXPECT_EQ(Quantity, C.Quantity);
    }
    TTariff Tariff = tfSharp;
    int Quantity = 0;
    for (const int Offset : {-2, 1, 50, 52})
        EXPECT_FALSE(TTariffEnergyTable::CellOfOffset(Offset, Tariff, Quantity)) << Offset;
    // Only apparent energy is read unsigned whatever the meter's energy format.
    const auto Rows = TTariffEnergyTable::Quantities();
    ASSERT_EQ(Rows.size(), 5u);
    for (int Q = 0; Q < 5; ++Q)
        EXPECT_EQ(Rows[Q].AlwaysUnsigned, Q == 4) << Q;
}

TEST(TariffTables, DemandLabelsPutDateOrTimeAfterTheTariff)
{
    const TTariffDemandRow Rows[] = {
        {"VAR (imp)", {"labelVar", "labelVar", "labelVAR", "labelVAR", "labelVAR"}, "_L"},
        {"I A ", {"labelIa", "labelIa", "labelIa", "labelIa", "labelIA"}, ""},
    };
    const TTariffDemandTable Table{Rows};
    EXPECT_EQ(Table.LabelName(0, tfSharp), "labelVarSharp_L");
    EXPECT_EQ(Table.LabelName(0, tfValley, TTariffDemandPart::Time), "labelVARValleyTime_L");
    EXPECT_EQ(Table.LabelName(1, tfTotal, TTariffDemandPart::Date), "labelIATotalDate");
    EXPECT_EQ(Table.LabelName(1, tfNormal), "labelIaNormal");
    EXPECT_TRUE(Table.LabelName(2, tfSharp).isEmpty());
    EXPECT_TRUE(Table.LabelName(-1, tfSharp).isEmpty());
}

// Pages that number their columns end a cell's names in "_t1" .. "_total", then "d" or "t", and
// name their row captions and column headers too.
TEST(TariffTables, DemandLabelsByColumnEndInTheColumnThenDateOrTime)
{
    const TTariffDemandRow Rows[] = {
        {"Watt (imp)", {"labelWatt_imp", "labelWatt_imp", "labelWatt_imp", "labelWatt_imp", "labelWatt_imp"}, "",
         "Label_Watt_imp"},
        {"I 4", {"labelI4", "labelI4", "labelI4", "labelI4", "labelI4"}, ""},
    };
    const TTariffDemandTable Table{Rows, TTariffDemandNaming::ByColumn};
    struct Case
    {
        int Row;
        TTariff Tariff;
        TTariffDemandPart Part;
        const char *Name;
    };
    const Case Cases[] = {
        {0, tfSharp, TTariffDemandPart::Value, "labelWatt_imp_t1"},
        {0, tfSharp, TTariffDemandPart::Date, "labelWatt_imp_t1d"},
        {0, tfNormal, TTariffDemandPart::Time, "labelWatt_imp_t4t"},
        {1, tfTotal, TTariffDemandPart::Value, "labelI4_total"},
        {1, tfTotal, TTariffDemandPart::Date, "labelI4_totald"},
        {1, tfTotal, TTariffDemandPart::Time, "labelI4_totalt"},
        {2, tfSharp, TTariffDemandPart::Value, ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Table.LabelName(C.Row, C.Tariff, C.Part), QLatin1String(C.Name));
    }
    EXPECT_EQ(Table.CaptionLabelName(0), "Label_Watt_imp");
    EXPECT_TRUE(Table.CaptionLabelName(1).isEmpty());
    EXPECT_TRUE(Table.CaptionLabelName(2).isEmpty());
    const char *const Headers[] = {"LabelT1", "LabelT2", "LabelT3", "LabelT4", "LabelTtotal"};
    for (int T = tfSharp; T <= tfTotal; ++T)
        EXPECT_EQ(Table.ColumnLabelName(TTariff(T)), QLatin1String(Headers[T]));
    // Pages that spell the tariff name neither.
    const TTariffDemandTable ByCaption{Rows};
    EXPECT_TRUE(ByCaption.ColumnLabelName(tfSharp).isEmpty());
    EXPECT_EQ(ByCaption.LabelName(0, tfPeak, TTariffDemandPart::Date), "labelWatt_impPeakDate");
}

TEST(TariffTables, EachTariffClearsItsOwnDemand)
{
    const char *const Questions[] = {
        "Are you sure you want to reset the sharp demand?", "Are you sure you want to reset the peak demand?",
        "Are you sure you want to reset the valley demand?", "Are you sure you want to reset the normal demand?",
        "Are you sure you want to reset the total demand?"};
    const char *const Captions[] = {"Sharp", "Peak", "Valley", "Normal", "Total"};
    const char *const Words[] = {"sharp", "peak", "trough", "even", "total"};
    for (int T = tfSharp; T <= tfTotal; ++T) {
        EXPECT_EQ(TariffClearQuestion(TTariff(T)), QLatin1String(Questions[T]));
        EXPECT_EQ(TariffCaption(TTariff(T)), QLatin1String(Captions[T]));
        EXPECT_STREQ(TariffLabelWord(TTariff(T)), Words[T]);
    }
    EXPECT_EQ(TariffClearRequests(0x103E, QStringLiteral("01,03,75,00,00,60")),
              (QStringList{"01,10,10,3E,00,01,02,00,0A", "01,03,75,00,00,60"}));
    // Without a read-back the clear is the write alone.
    EXPECT_EQ(TariffClearRequests(0x101F), QStringList{"01,10,10,1F,00,01,02,00,0A"});
}

}  // namespace
