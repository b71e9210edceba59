// The display rows of the Tesmo energy-by-tariff pages: every label they write is a label of
// the page they serve and every value label of the page is written, each cell of a block lands
// in the label the page's naming rules give it, the texts of literal blocks, and the blocks
// that change nothing.
#include "TesmoTariffFixture.h"

#include "series/tesmo/TesmoDisplay.h"

#include <set>

using namespace TesmoTariffTest;
using namespace TesmoTariffNames;

namespace {

// One block of a table: its start and length, and the value label of each of its cells in the
// order the meter sends them, as the page's naming rules spell them. Energy cells are pairs;
// demand cells are four registers, each cell with a date and a time label.
struct TBlockCells
{
    quint16 Start;
    int Count;
    QStringList Cells;
    bool Demand = false;
};

// A page and every block its rows decode; its date and time labels named by the endings given.
struct TTablePage
{
    const char *Name;
    const char *Firmware;
    int PageIndex;
    const char *PageClass;
    QVector<TBlockCells> Blocks;
    const char *DateEnding = nullptr;   // nullptr: energy tables only
    const char *TimeEnding = nullptr;
};

void PrintTo(const TTablePage &Page, std::ostream *Out)
{
    *Out << Page.Name;
}

// Below "3.01" pair 5t + q holds tariff t of quantity q, the label's entry 5q + t.
TBlockCells TariffMajorEnergyBlock(quint16 Start, const char *Suffix)
{
    const QStringList Labels = TariffMajorEnergyLabels(Suffix);
    TBlockCells Block{Start, 50, {}};
    for (int Pair = 0; Pair < 25; ++Pair)
        Block.Cells << Labels.at(5 * (Pair % 5) + Pair / 5);
    return Block;
}

// From "3.01" the blocks of a table follow each other by energy kind, 40 pairs each, in the
// labels' own order.
QVector<TBlockCells> QuantityMajorEnergyBlocks(quint16 First, int Group)
{
    const QStringList Labels = QuantityMajorValueLabels(Group);
    QVector<TBlockCells> Blocks;
    for (int Kind = 0; Kind < 3; ++Kind)
        Blocks << TBlockCells{quint16(First + 0x50 * Kind), 80, Labels.mid(40 * Kind, 40)};
    return Blocks;
}

// Below "3.01" cell 6t + q holds tariff t of quantity q, the label's entry 5q + t.
TBlockCells TariffMajorDemandBlock()
{
    const QStringList Labels = TariffMajorDemandLabels();
    TBlockCells Block{0x0500, 120, {}, true};
    for (int Cell = 0; Cell < 30; ++Cell)
        Block.Cells << Labels.at(5 * (Cell % 6) + Cell / 6);
    return Block;
}

// From "3.01" cell 5q + t, the first five rows in 0x3B00 and the last five in 0x3B64.
QVector<TBlockCells> TouDemandBlocks()
{
    QVector<TBlockCells> Blocks;
    const QStringList Stems = DemandStems();
    for (int B = 0; B < 2; ++B) {
        TBlockCells Block{quint16(0x3B00 + 0x64 * B), 100, {}, true};
        for (int Row = 5 * B; Row < 5 * B + 5; ++Row)
            Block.Cells += DemandCellLabels(Stems.at(Row));
        Blocks << Block;
    }
    return Blocks;
}

std::vector<TTablePage> TablePages()
{
    return {
        {"CurrentMonthBelow301", "2.00", lpCurrentMonthTOU, "TFrameQC_SumTimeEnergy",
         {TariffMajorEnergyBlock(0x0200, ""), TariffMajorDemandBlock()}, "Date", "Time"},
        {"PriorMonthBelow301", "2.00", lpPriorMonthTOU, "TFrameQC_UltimoTimeEnergy",
         {TariffMajorEnergyBlock(0x0232, "_last")}},
        {"CurrentMonthFrom301", "3.01", lpCurrentMonthTOU, "TFrameQF3_SumTimeEnergy",
         QuantityMajorEnergyBlocks(0x3500, 0) + QuantityMajorEnergyBlocks(0x3800, 1)},
        {"PriorMonthFrom301", "3.01", lpPriorMonthTOU, "TFrameQF3_UltimoTimeEnergy",
         QuantityMajorEnergyBlocks(0x35F0, 0) + QuantityMajorEnergyBlocks(0x38F0, 1)},
        {"MaximumDemandFrom301", "3.01", lpMaximumDemand, "TFrameQF3_TouDemand", TouDemandBlocks(), "d", "t"},
    };
}

// Energy: every pair a distinct count, 100 x block + cell + 1 tenths. Demand: every cell the
// value 7 and the moment 2015-03-28 14:<cell>:<block>, stamp first or value first.
QVector<quint16> NumberedWords(const TTablePage &Case, int B, bool StampFirst)
{
    const TBlockCells &Block = Case.Blocks.at(B);
    QVector<quint16> W(Block.Count, 0);
    for (int Cell = 0; Cell < Block.Cells.size(); ++Cell) {
        if (!Block.Demand) {
            W[2 * Cell + 1] = quint16(100 * B + Cell + 1);
            continue;
        }
        const int Stamp = 4 * Cell + (StampFirst ? 0 : 1);
        W[Stamp] = 0x0F03;
        W[Stamp + 1] = 0x1C0E;
        W[Stamp + 2] = quint16(Cell << 8 | B);
        W[StampFirst ? 4 * Cell + 3 : 4 * Cell] = 7;
    }
    return W;
}

QString UnitOfLabel(const QString &Label)
{
    if (Label.contains(QLatin1String("Ep_")))
        return QStringLiteral(" kWh");
    return Label.contains(QLatin1String("Eq_")) ? QStringLiteral(" kvarh") : QStringLiteral(" kVAh");
}

class TesmoTariffRows : public TesmoTariffPages, public ::testing::WithParamInterface<TTablePage>
{
};

}  // namespace

// Both directions: the rows write exactly the value (and date and time) labels that the page's
// rules name, each of them a label of the page; and a block's cell k shows in the label the
// rules give cell k.
TEST_P(TesmoTariffRows, EveryCellLandsInTheLabelThePageNamesIt)
{
    const TTablePage &Case = GetParam();
    OpenTariff(Case.Firmware);
    ASSERT_TRUE(Show(Case.PageIndex));
    ASSERT_TRUE(PageIsOfClass(Page(), Case.PageClass));
    const bool StampFirst = QLatin1String(Case.Firmware) == QLatin1String("3.01");

    std::set<QString> Named;
    std::multiset<QString> Written;
    for (int B = 0; B < Case.Blocks.size(); ++B) {
        const TBlockCells &Block = Case.Blocks.at(B);
        for (const QString &Cell : Block.Cells) {
            Named.insert(Cell);
            if (Block.Demand) {
                Named.insert(Cell + QLatin1String(Case.DateEnding));
                Named.insert(Cell + QLatin1String(Case.TimeEnding));
            }
        }
        const QVector<quint16> W = NumberedWords(Case, B, StampFirst);
        TTesmoDisplay Display;
        DecodeTesmoBlock(*Form, PageClassesOf(Page()), Block.Start, W, Display);
        for (const TPageText &Text : Display.Page.Texts)
            Written.insert(Text.Control);

        View()->ShowRegisters(Block.Start, W);
        for (int Cell = 0; Cell < Block.Cells.size(); ++Cell) {
            const QString &Name = Block.Cells.at(Cell);
            SCOPED_TRACE(testing::Message() << std::hex << "0x" << Block.Start << std::dec << " cell "
                                            << Cell << " " << Name.toStdString());
            ASSERT_NE(Label(Name), nullptr);
            if (!Block.Demand) {
                const QString Count = QString::number((100 * B + Cell + 1) / 10.0, 'f', 1);
                EXPECT_EQ(Label(Name)->text(), Count + UnitOfLabel(Name));
                continue;
            }
            EXPECT_FALSE(Label(Name)->text().isEmpty());
            const QLabel *Date = Label(Name + QLatin1String(Case.DateEnding));
            const QLabel *Time = Label(Name + QLatin1String(Case.TimeEnding));
            ASSERT_TRUE(Date && Time);
            EXPECT_EQ(Date->text(), "2015-03-28");
            EXPECT_EQ(Time->text(), QStringLiteral("14:%1:0%2").arg(Cell, 2, 10, QLatin1Char('0')).arg(B));
        }
    }
    EXPECT_EQ(std::set<QString>(Written.begin(), Written.end()), Named);
    EXPECT_EQ(Written.size(), Named.size()) << "a label written twice";
    for (const QString &Name : Named)
        EXPECT_NE(Label(Name), nullptr) << Name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(TariffPages, TesmoTariffRows, ::testing::ValuesIn(TablePages()),
                         [](const testing::TestParamInfo<TTablePage> &Info) { return std::string(Info.param.Name); });

namespace {

// A block of Count registers, zero but for the words given from At on.
struct TWordsAt
{
    int At;
    QVector<quint16> Words;
};

QVector<quint16> BlockOf(int Count, const QVector<TWordsAt> &Set = {})
{
    QVector<quint16> W(Count, 0);
    for (const TWordsAt &Part : Set)
        for (int I = 0; I < Part.Words.size(); ++I)
            W[Part.At + I] = Part.Words.at(I);
    return W;
}

// The moment 2015-03-28 14:30:05 as the meter packs it.
const QVector<quint16> Stamp = {0x0F03, 0x1C0E, 0x1E05};

class TesmoTariffDecoding : public ::testing::Test
{
protected:
    void SetUp() override { Form = TesmoTest::NewForm(lmC, nullptr, nullptr); }

    TTesmoDisplay Decode(const char *Firmware, int ReadingType, const char *PageClass, quint16 Start,
                         const QVector<quint16> &W)
    {
        Form->FirmwareText = QLatin1String(Firmware);
        Form->DeviceEnergyReadingType = ReadingType;
        TTesmoDisplay Display;
        DecodeTesmoBlock(*Form, {QLatin1String(PageClass)}, Start, W, Display);
        return Display;
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

}  // namespace

TEST_F(TesmoTariffDecoding, LiteralBlocksShowTheirTexts)
{
    Form->PTRatio = 2;      // powers scale by both ratios, the currents A, B, C by CT and I 4 by
    Form->CTRatio = 50;     // its own
    Form->I4Ratio = 10;
    const QVector<quint16> StampThen7 = Stamp + QVector<quint16>{7};
    const QVector<quint16> MinusTwoThenStamp = QVector<quint16>{0xFFFE} + Stamp;
    struct TCase
    {
        const char *Firmware;
        int ReadingType;
        const char *PageClass;
        quint16 Start;
        QVector<quint16> Words;
        const char *Label;
        const char *Text;
    };
    const char *const SumTime = "TFrameQC_SumTimeEnergy";
    const char *const SumTime3 = "TFrameQF3_SumTimeEnergy";
    const char *const UltimoTime3 = "TFrameQF3_UltimoTimeEnergy";
    const char *const Demand3 = "TFrameQF3_TouDemand";
    const TCase Cases[] = {
        // Below "3.01": unsigned tenths, even where the meter reads secondary energy.
        {"2.00", 0, SumTime, 0x0200, BlockOf(50, {{0, {0x0001, 0x0000}}}), "LabelEp_pos_sharp", "6553.6 kWh"},
        {"2.00", 1, SumTime, 0x0200, BlockOf(50, {{48, {0xFFFF, 0xFFFF}}}), "LabelEs_total", "429496729.5 kVAh"},
        {"2.00", 0, SumTime, 0x0200, BlockOf(50, {{26, {0, 123}}}), "Eq_C_trough", "12.3 kvarh"},
        {"2.00", 0, "TFrameQC_UltimoTimeEnergy", 0x0232, BlockOf(50, {{16, {0, 5}}}), "Eq_C_peak_last", "0.5 kvarh"},
        // Value first: reactive power of Peak is cell 7, current A of Total cell 27.
        {"2.00", 0, SumTime, 0x0500, BlockOf(120, {{28, MinusTwoThenStamp}}), "labelVarPeak", "-0.200 kvar"},
        {"2.00", 0, SumTime, 0x0500, BlockOf(120, {{28, MinusTwoThenStamp}}), "labelVarPeakDate", "2015-03-28"},
        {"2.00", 0, SumTime, 0x0500, BlockOf(120, {{28, MinusTwoThenStamp}}), "labelVarPeakTime", "14:30:05"},
        {"2.00", 0, SumTime, 0x0500, BlockOf(120, {{108, {1500}}}), "labelIATotal", "75.00 A"},
        // From "3.01": signed, secondary thousandths when the reading type is 1.
        {"3.01", 1, SumTime3, 0x3500, BlockOf(80, {{0, {0xFFFF, 0xFFFF}}}), "LabelEp_imp_t1", "-0.001 kWh"},
        {"3.01", 0, SumTime3, 0x3500, BlockOf(80, {{0, {0xFFFF, 0xFFFF}}}), "LabelEp_imp_t1", "-0.1 kWh"},
        {"3.01", 0, SumTime3, 0x3850, BlockOf(80, {{14, {0, 42}}}), "LabelEq_exp2_t3", "4.2 kvarh"},
        {"3.01", 1, UltimoTime3, 0x3990, BlockOf(80, {{78, {0, 12345}}}), "LabelEs_q42_total", "12.345 kVAh"},
        {"3.01", 0, UltimoTime3, 0x3640, BlockOf(80, {{38, {0, 9}}}), "LabelEq_net_total", "0.9 kvarh"},
        // Stamp first: Watt (imp) of t1 is cell 0 of 0x3B00, I 4 of Total cell 24 of 0x3B64.
        {"3.01", 0, Demand3, 0x3B00, BlockOf(100, {{0, StampThen7}}), "labelWatt_imp_t1", "0.700 kW"},
        {"3.01", 0, Demand3, 0x3B00, BlockOf(100, {{0, StampThen7}}), "labelWatt_imp_t1d", "2015-03-28"},
        {"3.01", 0, Demand3, 0x3B00, BlockOf(100, {{0, StampThen7}}), "labelWatt_imp_t1t", "14:30:05"},
        {"3.01", 0, Demand3, 0x3B64, BlockOf(100, {{96, {0, 0, 0, 1500}}}), "labelI4_total", "15.00 A"},
        {"3.01", 0, Demand3, 0x3B64, BlockOf(100, {{12, {0, 0, 0, 1500}}}), "labelVA_exp_t4", "150.0 kVA"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << C.Start << " " << C.Label);
        const TTesmoDisplay Display = Decode(C.Firmware, C.ReadingType, C.PageClass, C.Start, C.Words);
        EXPECT_EQ(Display.Page.TextOf(QLatin1String(C.Label)), QLatin1String(C.Text));
    }
}

// A block of another length, or for a page of another class, writes nothing.
TEST_F(TesmoTariffDecoding, OtherLengthsAndOtherPagesChangeNothing)
{
    struct TCase
    {
        const char *Firmware;
        const char *PageClass;
        quint16 Start;
        int Count;
    };
    const TCase Cases[] = {
        {"3.01", "TFrameQF3_TouDemand", 0x3B64, 99},
        {"3.01", "TFrameQF3_TouDemand", 0x3B00, 101},
        {"3.01", "TFrameQF3_SumTimeEnergy", 0x3B64, 100},
        {"3.01", "TFrameQF3_SumTimeEnergy", 0x35F0, 80},   // the prior month's block
        {"3.01", "TFrameQF3_UltimoTimeEnergy", 0x3800, 80},
        {"3.01", "TFrameQF3_SumTimeEnergy", 0x3500, 79},
        {"2.00", "TFrameQC_UltimoTimeEnergy", 0x0200, 50},
        {"2.00", "TFrameQC_UltimoTimeEnergy", 0x0500, 120},
        {"2.00", "TFrameQC_SumTimeEnergy", 0x0232, 50},
        {"2.00", "TFrameQC_SumTimeEnergy", 0x0500, 119},
        {"2.00", "TFrameQC_SumTimeEnergy", 0x0200, 52},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << C.Start << std::dec << " x" << C.Count
                                        << " on " << C.PageClass);
        EXPECT_TRUE(Decode(C.Firmware, 0, C.PageClass, C.Start, BlockOf(C.Count, {{0, {1, 2, 3, 4}}})).Page.IsEmpty());
    }
}
