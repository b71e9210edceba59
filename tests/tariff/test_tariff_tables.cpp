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
}

}  // namespace
