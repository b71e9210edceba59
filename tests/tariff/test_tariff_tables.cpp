// The layout data of the energy-by-tariff pages: tariff names, the cell offsets of an energy
// table, the label names of a demand table, and the clear requests.
#include "tariff/Tariff.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"
#include "tariff/TariffQuantityMajorTable.h"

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
    // The offset is 2 x (5 x tariff + quantity), with tariffs counted from tfSharp = 0. Valley and
    // quantity 4 give 2 x (10 + 4) = 28. Label names spell valley as "trough" and normal as
    // "even".
    const Case Cases[] = {
        {tfSharp, 0, 0, "LabelEp_pos_sharp_Inc"},   {tfSharp, 4, 8, "LabelEs_sharp_Inc"},
        {tfPeak, 1, 12, "LabelEp_neg_peak_Inc"},    {tfValley, 4, 28, "LabelEs_trough_Inc"},
        {tfNormal, 2, 34, "Eq_L_even_Inc"},         {tfTotal, 3, 46, "Eq_C_total_Inc"},
        {tfTotal, 4, 48, "LabelEs_total_Inc"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Label);
        EXPECT_EQ(TTariffEnergyTable::RegisterOffset(C.Tariff, C.Quantity), C.Offset);
        // Mind the argument order: LabelName takes the quantity first, RegisterOffset the tariff.
        EXPECT_EQ(TTariffEnergyTable::LabelName(C.Quantity, C.Tariff, "_Inc"), QLatin1String(C.Label));
        TTariff Tariff = tfSharp;
        int Quantity = -1;
        // The way back from offset to cell. Quantity starts at -1, which is no valid row, so the
        // check below proves that the call filled it.
        ASSERT_TRUE(TTariffEnergyTable::CellOfOffset(C.Offset, Tariff, Quantity));
        EXPECT_EQ(Tariff, C.Tariff);
        EXPECT_EQ(Quantity, C.Quantity);
    }
    TTariff Tariff = tfSharp;
    int Quantity = 0;
    // -2 lies before the table, 1 is the second register of a pair, and 50 is the first offset
    // past 25 cells of two registers.
    for (const int Offset : {-2, 1, 50, 52})
        EXPECT_FALSE(TTariffEnergyTable::CellOfOffset(Offset, Tariff, Quantity)) << Offset;
    // Only apparent energy is read unsigned whatever the meter's energy format.
    const auto Rows = TTariffEnergyTable::Quantities();
    // Fatal on purpose: the loop below indexes five rows.
    ASSERT_EQ(Rows.size(), 5u);
    for (int Q = 0; Q < 5; ++Q)
        EXPECT_EQ(Rows[Q].AlwaysUnsigned, Q == 4) << Q;
}

TEST(TariffTables, DemandLabelsPutDateOrTimeAfterTheTariff)
{
    // A row has a caption, one label stem per tariff and a suffix. The stems are listed separately
    // because their case can differ within a row, as in labelVar and labelVAR.
    const TTariffDemandRow Rows[] = {
        {"VAR (imp)", {"labelVar", "labelVar", "labelVAR", "labelVAR", "labelVAR"}, "_L"},
        {"I A ", {"labelIa", "labelIa", "labelIa", "labelIa", "labelIA"}, ""},
    };
    const TTariffDemandTable Table{Rows};
    EXPECT_EQ(Table.LabelName(0, tfSharp), "labelVarSharp_L");
    // The name is built as stem, tariff, part, suffix: labelVAR + Valley + Time + _L. Demand
    // labels say "Valley" where energy labels say "trough".
    EXPECT_EQ(Table.LabelName(0, tfValley, TTariffDemandPart::Time), "labelVARValleyTime_L");
    EXPECT_EQ(Table.LabelName(1, tfTotal, TTariffDemandPart::Date), "labelIATotalDate");
    EXPECT_EQ(Table.LabelName(1, tfNormal), "labelIaNormal");
    // A row number outside the table, on either side, gives an empty name.
    EXPECT_TRUE(Table.LabelName(2, tfSharp).isEmpty());
    EXPECT_TRUE(Table.LabelName(-1, tfSharp).isEmpty());
}

// Pages that number their columns end a cell's names in "_t1" .. "_total", then "d" or "t", and
// name their row captions and column headers too.
TEST(TariffTables, DemandLabelsByColumnEndInTheColumnThenDateOrTime)
{
    // The optional fourth field names the label of the row caption; the second row leaves it out.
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
    // The tariff becomes its column number counted from 1, so normal is t4 and its time label ends
    // in "t4t". Total keeps its word, and its date label ends in "totald".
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
    // An existing row without a caption label and a row past the end give the same empty name, so
    // a caller cannot tell them apart.
    EXPECT_TRUE(Table.CaptionLabelName(1).isEmpty());
    EXPECT_TRUE(Table.CaptionLabelName(2).isEmpty());
    const char *const Headers[] = {"LabelT1", "LabelT2", "LabelT3", "LabelT4", "LabelTtotal"};
    // Relies on the tariffs running from 0 to 4 without gaps, in the order of the header names.
    for (int T = tfSharp; T <= tfTotal; ++T)
        EXPECT_EQ(Table.ColumnLabelName(TTariff(T)), QLatin1String(Headers[T]));
    // Pages that spell the tariff name neither.
    const TTariffDemandTable ByCaption{Rows};
    EXPECT_TRUE(ByCaption.ColumnLabelName(tfSharp).isEmpty());
    // The same rows under the default naming put the tariff name and the part after the stem.
    EXPECT_EQ(ByCaption.LabelName(0, tfPeak, TTariffDemandPart::Date), "labelWatt_impPeakDate");
}

TEST(TariffTables, EachTariffClearsItsOwnDemand)
{
    const char *const Questions[] = {
        "Are you sure you want to reset the sharp demand?", "Are you sure you want to reset the peak demand?",
        "Are you sure you want to reset the valley demand?", "Are you sure you want to reset the normal demand?",
        "Are you sure you want to reset the total demand?"};
    const char *const Captions[] = {"Sharp", "Peak", "Valley", "Normal", "Total"};
    // These words go into label names and differ from the captions shown to the user: "trough" for
    // Valley, "even" for Normal.
    const char *const Words[] = {"sharp", "peak", "trough", "even", "total"};
    for (int T = tfSharp; T <= tfTotal; ++T) {
        EXPECT_EQ(TariffClearQuestion(TTariff(T)), QLatin1String(Questions[T]));
        EXPECT_EQ(TariffCaption(TTariff(T)), QLatin1String(Captions[T]));
        EXPECT_STREQ(TariffLabelWord(TTariff(T)), Words[T]);
    }
    // The write is given as hex bytes without a CRC: unit 01, function 10, register 10 3E, one
    // register, two data bytes, value 00 0A. The read-back request follows unchanged as the second
    // entry.
    EXPECT_EQ(TariffClearRequests(0x103E, QStringLiteral("01,03,75,00,00,60")),
              (QStringList{"01,10,10,3E,00,01,02,00,0A", "01,03,75,00,00,60"}));
    // Without a read-back the clear is the write alone.
    EXPECT_EQ(TariffClearRequests(0x101F), QStringList{"01,10,10,1F,00,01,02,00,0A"});
}

// Quantity-major tables: cell k = 5 x row + tariff, its pair 2k registers into the table; the
// second group's names carry a "2" after the quantity.
TEST(TariffTables, QuantityMajorCellsFollowTheirRows)
{
    using Table = TTariffQuantityMajorTable;
    struct Case
    {
        int Row;
        TTariff Tariff;
        int Cell;
        quint16 Register;   // in the table at 0x3800
        const char *Caption;
        const char *Unit;
        const char *Accumulated;
        const char *Incremental;
    };
    // Row 7 with total is cell 5 x 7 + 4 = 39, and its register is 0x3800 + 78 = 0x384E. The last
    // cell, 119, starts at 0x38EE. In names such as LabelEp_q42_total the quantity is Ep_q4 and
    // the 2 marks the second group.
    const Case Cases[] = {
        {0, tfSharp, 0, 0x3800, "Ep_imp", " kWh", "LabelEp_imp_t1", "LabelEp_imp2_t1"},
        {3, tfValley, 17, 0x3822, "Ep_net", " kWh", "LabelEp_net_t3", "LabelEp_net2_t3"},
        {7, tfTotal, 39, 0x384E, "Ep_q4", " kWh", "LabelEp_q4_total", "LabelEp_q42_total"},
        {9, tfSharp, 45, 0x385A, "Eq_exp", " kvarh", "LabelEq_exp_t1", "LabelEq_exp2_t1"},
        {12, tfPeak, 61, 0x387A, "Eq_q1", " kvarh", "LabelEq_q1_t2", "LabelEq_q12_t2"},
        {16, tfNormal, 83, 0x38A6, "Es_imp", " kVAh", "LabelEs_imp_t4", "LabelEs_imp2_t4"},
        {23, tfTotal, 119, 0x38EE, "Es_q4", " kVAh", "LabelEs_q4_total", "LabelEs_q42_total"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Accumulated);
        EXPECT_EQ(Table::CellIndex(C.Row, C.Tariff), C.Cell);
        // The inverse of CellIndex: cell 39 divided by 5 gives row 7, and the remainder 4 is
        // total.
        EXPECT_EQ(Table::RowOfCell(C.Cell), C.Row);
        EXPECT_EQ(Table::TariffOfCell(C.Cell), C.Tariff);
        EXPECT_EQ(Table::CellRegister(0x3800, C.Cell), C.Register);
        EXPECT_EQ(Table::RowCaption(C.Row), QLatin1String(C.Caption));
        EXPECT_STREQ(Table::Unit(C.Row), C.Unit);
        // The last argument picks the group: 0 for the accumulated values, 1 for the incremental
        // ones.
        EXPECT_EQ(Table::ValueLabelName(C.Row, C.Tariff, 0), QLatin1String(C.Accumulated));
        EXPECT_EQ(Table::ValueLabelName(C.Row, C.Tariff, 1), QLatin1String(C.Incremental));
        EXPECT_EQ(Table::RowCaptionName(C.Row, 0), QStringLiteral("Label_") + QLatin1String(C.Caption));
        EXPECT_EQ(Table::RowCaptionName(C.Row, 1), QStringLiteral("Label_") + QLatin1String(C.Caption) + QStringLiteral("2"));
    }
    EXPECT_EQ(Table::ColumnCaptionName(tfSharp, 0), "LabelT1");
    EXPECT_EQ(Table::ColumnCaptionName(tfTotal, 0), "LabelTtotal");
    // Column 4 of the second group, not a column 42: the group's "2" is appended after the column
    // number.
    EXPECT_EQ(Table::ColumnCaptionName(tfNormal, 1), "LabelT42");
    EXPECT_EQ(Table::ColumnCaptionName(tfTotal, 1), "LabelTtotal2");
    // The rows run from 0 to 23. Outside them Unit() still returns an empty string and not a null
    // pointer, which EXPECT_STREQ tells apart.
    for (const int Row : {-1, 24}) {
        EXPECT_TRUE(Table::RowCaption(Row).isEmpty()) << Row;
        EXPECT_TRUE(Table::ValueLabelName(Row, tfSharp, 0).isEmpty()) << Row;
        EXPECT_STREQ(Table::Unit(Row), "") << Row;
    }
}

}  // namespace

// A series may name and shape its tariff-major table itself: four quantities without a Total
// column put a tariff eight registers after the one before.
TEST(TariffTables, AShapeOfFourTariffsAndQuantitiesTakesEightRegistersATariff)
{
    const TTariffQuantity Rows[] = {
        {"Ep_imp B", "EpB_pos", true}, {"Ep_exp B", "EpB_neg", true},
        {"Eq_imp B", "EqB_L", true},   {"Eq_exp B", "EqB_C", true},
    };
    // Five tariff words are given, but the count of 4 decides: total has no cell in this shape,
    // and its label name comes back empty.
    const TTariffEnergyShape Shape{Rows, 4, {"spike", "peak", "valley", "usual", "total"}, "LabelST_"};
    EXPECT_EQ(Shape.CellCount(), 16);
    // With four quantities the offset is 2 x (4 x tariff + quantity): 2 x (4 + 3) = 14 for peak,
    // and 2 x (12 + 3) = 30 for normal, the last cell.
    EXPECT_EQ(Shape.RegisterOffset(tfPeak, 3), 14);
    EXPECT_EQ(Shape.RegisterOffset(tfNormal, 3), 30);
    // The name joins the prefix, the quantity's stem, an underscore and the tariff's word.
    EXPECT_EQ(Shape.LabelName(3, tfPeak), "LabelST_EqB_C_peak");
    EXPECT_TRUE(Shape.LabelName(0, tfTotal).isEmpty());
    EXPECT_TRUE(Shape.LabelName(4, tfSharp).isEmpty());
    TTariff Tariff = tfSharp;
    int Quantity = -1;
    ASSERT_TRUE(Shape.CellOfOffset(30, Tariff, Quantity));
    EXPECT_EQ(Tariff, tfNormal);
    EXPECT_EQ(Quantity, 3);
    // 32 is the first offset past 16 cells of two registers, and 3 falls on the second register of
    // a pair.
    EXPECT_FALSE(Shape.CellOfOffset(32, Tariff, Quantity));
    EXPECT_FALSE(Shape.CellOfOffset(3, Tariff, Quantity));
    // The standard shape is the table the Varnik and Tesmo pages name.
    const TTariffEnergyShape &Standard = TTariffEnergyTable::Shape();
    // Five tariffs by five quantities. The checks below tie the static functions of
    // TTariffEnergyTable to this shape, so the two must stay in step.
    EXPECT_EQ(Standard.CellCount(), 25);
    EXPECT_EQ(Standard.RegisterOffset(tfTotal, 4), TTariffEnergyTable::RegisterOffset(tfTotal, 4));
    EXPECT_EQ(Standard.LabelName(2, tfValley, "_Inc"), "Eq_L_trough_Inc");
}
