// The record blocks of the Tesmo display decoder: max and min of both register maps, the SOE,
// alarm and power-quality event records and the newest record numbers, from literal blocks.
#include "TesmoTestSupport.h"

#include <gtest/gtest.h>

#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoDisplayDecoders.h"

#include <QLocale>

using namespace TesmoTest;

namespace {

// The decoder takes the page's class name together with the block, and the same registers can give
// cells on one page and nothing on another, so these strings are part of the input under test.
const char *const MaxMin = "TFrameQC_MaxMin";
const char *const SOE = "TFrameQC_SOE";
const char *const Alarm = "TFrameQF3_Alarm";
const char *const PQEvent = "TFrameQF3_PQEvent";

// Exercises the decoder without showing a page: a test sets firmware and ratios on the form,
// decodes a literal block and reads the cells out of the returned display.
class TesmoRecordDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the default locale so that literal texts such as "1.011 A" do not depend on the
        // machine's language settings.
        QLocale::setDefault(QLocale::c());
        Form = NewForm(lmC, nullptr, nullptr);
        // Tests of the older maps overwrite this before they decode.
        Form->FirmwareText = QStringLiteral("3.01");
    }

    TTesmoDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Block) const
    {
        // Each call starts from an empty display, so whatever it holds came from this one block,
        // and an empty page means the block was not taken.
        TTesmoDisplay Display;
        DecodeTesmoBlock(*Form, {QLatin1String(PageClass)}, Start, Block, Display);
        return Display;
    }

    // The text a display gives a cell; a null text when it gives none.
    static QString Cell(const TTesmoDisplay &D, const char *List, int Row, int Column)
    {
        // The null text tells a missing cell from a blank one only through isNull(); QString's ==
        // treats null and empty as equal.
        const TPageListCell *Cell = D.Page.CellFor(QLatin1String(List), Row, Column);
        return Cell ? Cell->Text : QString();
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

}  // namespace

// The oldest maps: no stamps, and the demand registers in their own order.
TEST_F(TesmoRecordDisplay, MaxMinWithoutStampsPlacesTheDemandRegisters)
{
    Form->FirmwareText = QStringLiteral("2.00");
    Form->PTRatio = 1.0;
    Form->CTRatio = 1.0;
    QVector<quint16> W(25);
    // Each register holds 1000 plus its index, so an expected value names its source: 1014 can
    // only have come from register 14.
    for (int K = 0; K < 25; ++K)
        W[K] = quint16(1000 + K);
    const TTesmoDisplay D = Decode(MaxMin, 0x0460, W);
    struct Case
    {
        int Row, Column;
        QString Text;
    };
    // Rows and registers part ways among the demands: row 11 reads register 14, while rows 12 to
    // 14 read registers 11 to 13. The minima start at register 16, so row 8 reads register 24.
    const Case Cases[] = {
        {0, 1, Form->FormatVoltage(1000)},      {0, 2, "  --"},
        {8, 1, Form->FormatCurrent(1008)},      {9, 1, Form->FormatActivePower(1009)},
        {10, 1, Form->FormatReactivePower(1010)}, {11, 1, Form->FormatApparentPower(1014)},
        {12, 1, Form->FormatCurrent(1011)},     {13, 1, Form->FormatCurrent(1012)},
        {14, 1, Form->FormatCurrent(1013)},     {14, 2, "  --"},
        {0, 3, Form->FormatVoltage(1016)},      {0, 4, "  --"},
        {8, 3, Form->FormatCurrent(1024)},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Row << "," << C.Column);
        EXPECT_EQ(Cell(D, "ListViewMaxMin", C.Row, C.Column), C.Text);
    }
    // A literal beside the formatter calls pins the scale itself: 1011 at a ratio of 1 is 1.011 A.
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 12, 1), "1.011 A");
    // Register 15 is no cell; the demands get no minimum.
    for (int Row = 9; Row <= 14; ++Row) {
        EXPECT_TRUE(Cell(D, "ListViewMaxMin", Row, 3).isNull()) << Row;
        EXPECT_TRUE(Cell(D, "ListViewMaxMin", Row, 4).isNull()) << Row;
    }
    // 15 maxima and 9 minima make 24 values, each with a stamp cell beside it.
    EXPECT_EQ(D.Page.Cells.size(), 2 * 24);
}

// From 0x1000 each cell is its value and a stamp; a stamp of zeros is no date and no time.
TEST_F(TesmoRecordDisplay, MaxMinValueFirstCarriesTheStamps)
{
    Form->FirmwareText = QStringLiteral("2.50");
    // 24 cells of four registers each: cells 0 to 14 are the maxima and 15 to 23 the minima of
    // rows 0 to 8.
    QVector<quint16> W(96);
    W[14 * 4] = 700;                              // cell 14: apparent power demand
    W[14 * 4 + 1] = 0x1A03;                       // 2026-03
    W[14 * 4 + 2] = 0x0405;                       // day 4, 05 h
    W[14 * 4 + 3] = 0x0607;                       // 06:07
    W[15 * 4] = 2300;                             // cell 15: minimum of Volts AN
    const TTesmoDisplay D = Decode(MaxMin, 0x1000, W);
    // Cell 14 lands in row 11, the same reordering of the demands as in the map without stamps.
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 11, 1), Form->FormatApparentPower(700));
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 11, 2), "2026-03-04 05:06:07");
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 0, 3), Form->FormatVoltage(2300));
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 0, 4), "0001-01-01 00:00:00");
    EXPECT_TRUE(Cell(D, "ListViewMaxMin", 11, 3).isNull());
    // The General block of the new map at the same start is no max and min.
    EXPECT_TRUE(Decode(MaxMin, 0x1000, QVector<quint16>(45)).Page.IsEmpty());
}

// From "3.01": stamp first, the formatter by the row's quantity.
TEST_F(TesmoRecordDisplay, MaximaAndMinimaOfTheNewMap)
{
    // Three different ratios, so a row scaled by the wrong one shows a wrong text.
    Form->PTRatio = 2.0;
    Form->CTRatio = 10.0;
    Form->I4Ratio = 5.0;
    QVector<quint16> Maxima(124);
    // Fills one four-register cell. The stamp packs two fields into each register, high byte
    // first: 0x1A0C is year 26 and month 12, 0x1F17 is day 31 and hour 23.
    auto Put = [](QVector<quint16> &W, int Cell, quint16 Value) {
        W[Cell * 4] = 0x1A0C;   // 2026-12
        W[Cell * 4 + 1] = 0x1F17;   // 31st, 23 h
        W[Cell * 4 + 2] = 0x3B3B;   // 59:59
        W[Cell * 4 + 3] = Value;
    };
    Put(Maxima, 9, 1000);
    // 0xFC18 is -1000 as a signed 16-bit number, which row 13 must show as -1.000; read unsigned
    // it would be 64536.
    Put(Maxima, 13, 0xFC18);
    Put(Maxima, 14, 5000);
    Put(Maxima, 23, 1234);
    Put(Maxima, 30, 2000);
    const TTesmoDisplay D = Decode(MaxMin, 0x3000, Maxima);
    struct Case
    {
        int Row;
        QString Text;
    };
    const Case Cases[] = {
        {9, Form->FormatCurrentI4(1000)}, {13, "-1.000"}, {14, "50.00 Hz"},
        {23, "12.34 %"}, {30, Form->FormatCurrentI4(2000)}, {0, Form->FormatVoltage(0)},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(Cell(D, "ListViewMaxMin", C.Row, 1), C.Text) << C.Row;
    // 2000 is 2.000 A before scaling, and the I4 ratio of 5 makes it 10.00 A; the CT ratio would
    // have given 20.
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 30, 1), "10.00 A");
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 30, 2), "2026-12-31 23:59:59");
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 0, 2), "0001-01-01 00:00:00");
    EXPECT_EQ(D.Page.Cells.size(), 2 * 31);

    // The minima follow directly on the 124 registers of the maxima (0x3000 + 0x7C). They cover 24
    // rows only, so the seven demand rows from 24 on get no minimum.
    QVector<quint16> Minima(96);
    Put(Minima, 23, 99);
    const TTesmoDisplay M = Decode(MaxMin, 0x307C, Minima);
    EXPECT_EQ(Cell(M, "ListViewMaxMin", 23, 3), "0.99 %");
    EXPECT_EQ(Cell(M, "ListViewMaxMin", 23, 4), "2026-12-31 23:59:59");
    EXPECT_EQ(M.Page.Cells.size(), 2 * 24);
    EXPECT_TRUE(Cell(M, "ListViewMaxMin", 24, 3).isNull());

    // One register short of 31 full cells: the whole block is refused rather than decoded in part.
    EXPECT_TRUE(Decode(MaxMin, 0x3000, QVector<quint16>(123)).Page.IsEmpty());
}

TEST_F(TesmoRecordDisplay, SOERecordsShowTheInputStates)
{
    // Ten records of five registers (three of stamp, one of milliseconds, one of input states) and
    // one register more.
    QVector<quint16> First(51);
    First[0] = 0x1A01;
    First[1] = 0x0203;
    First[2] = 0x0405;
    First[3] = 678;
    First[4] = 0x0005;
    // Record 9 gets 0x000A, the complement of record 0's 0x0005 in the low four bits, so its
    // states are the same list read backwards.
    First[9 * 5 + 4] = 0x000A;
    const TTesmoDisplay D = Decode(SOE, 0x3200, First);
    EXPECT_EQ(Cell(D, "ListViewSOE", 0, 1), "2026-01-02 03:04:05");
    EXPECT_EQ(Cell(D, "ListViewSOE", 0, 2), "678");
    const QStringList States = {"ON", "OFF", "ON", "OFF"};
    for (int Input = 0; Input < 4; ++Input) {
        EXPECT_EQ(Cell(D, "ListViewSOE", 0, 3 + Input), States.at(Input)) << Input;
        EXPECT_EQ(Cell(D, "ListViewSOE", 9, 3 + Input), States.at(3 - Input)) << Input;
    }
    // Six cells a record: stamp, milliseconds and four inputs. Column 0, the row number, is not
    // the decoder's to write.
    EXPECT_EQ(D.Page.Cells.size(), 10 * 6);
    // The register after the ten records changes nothing.
    QVector<quint16> Tail = First;
    Tail[50] = 0xFFFF;
    EXPECT_EQ(Decode(SOE, 0x3200, Tail).Page.Cells.size(), D.Page.Cells.size());
    for (const TPageListCell &C : Decode(SOE, 0x3200, Tail).Page.Cells)
        EXPECT_EQ(Cell(D, "ListViewSOE", C.Row, C.Column), C.Text);

    // The second block fills rows 11 to 20, in both maps.
    for (quint16 Start : {quint16(0x0332), quint16(0x3232)}) {
        QVector<quint16> Second(50);
        Second[4] = 0x0001;
        const TTesmoDisplay S = Decode(SOE, Start, Second);
        EXPECT_EQ(Cell(S, "ListViewSOE", 10, 3), "ON") << Start;
        EXPECT_EQ(Cell(S, "ListViewSOE", 19, 6), "OFF") << Start;
        // The last row of the first block stays untouched, so the two blocks can arrive in either
        // order.
        EXPECT_TRUE(Cell(S, "ListViewSOE", 9, 3).isNull()) << Start;
    }
}

TEST_F(TesmoRecordDisplay, AlarmRecordsStatusLimitChannelAndValue)
{
    Form->PTRatio = 1.0;
    struct Case
    {
        quint16 Status, Channel, Value;
        const char *StatusText, *Limit, *ChannelName;
        QString ValueText;
    };
    // The low byte of the status is the state and the high byte the limit counted from zero:
    // 0x0201 is Out at limit 3. 0x0080 shows that any non-zero low byte means Out, not just bit 0.
    // Channels 0 and 60 have no name, and their value stays blank too.
    const Case Cases[] = {
        {0x0201, 2, 2301, "Out", "3", "Volts AN", "230.1 V"},
        {0x0000, 1, 5000, "In", "1", "Frequency", "50.00 Hz"},
        {0x0100, 51, 1205, "In", "2", "Reverse Phase Sequence", Form->FormatAngle(1205)},
        {0x0080, 0, 100, "Out", "1", "", ""},
        {0x0001, 60, 100, "Out", "1", "", ""},
        {0x0301, 41, 1000, "Out", "4", "Dmd I 4", Form->FormatCurrentI4(1000)},
    };
    // Sixteen records of seven registers: three of stamp, then milliseconds, status, channel and
    // value.
    QVector<quint16> W(112);
    for (int K = 0; K < int(std::size(Cases)); ++K) {
        W[K * 7 + 3] = quint16(K);
        W[K * 7 + 4] = Cases[K].Status;
        W[K * 7 + 5] = Cases[K].Channel;
        W[K * 7 + 6] = Cases[K].Value;
    }
    const TTesmoDisplay D = Decode(Alarm, 0x3300, W);
    for (int K = 0; K < int(std::size(Cases)); ++K) {
        const Case &C = Cases[K];
        SCOPED_TRACE(testing::Message() << "status " << std::hex << C.Status << " channel " << std::dec
                                        << C.Channel);
        EXPECT_EQ(Cell(D, "ListViewAlarm", K, 2), QString::number(K));
        EXPECT_EQ(Cell(D, "ListViewAlarm", K, 3), QLatin1String(C.ChannelName));
        EXPECT_EQ(Cell(D, "ListViewAlarm", K, 4), C.ValueText);
        EXPECT_EQ(Cell(D, "ListViewAlarm", K, 5), QLatin1String(C.StatusText));
        EXPECT_EQ(Cell(D, "ListViewAlarm", K, 6), QLatin1String(C.Limit));
    }
    // All sixteen records give their six cells, including the ten left at zero.
    EXPECT_EQ(D.Page.Cells.size(), 16 * 6);
    EXPECT_EQ(Cell(D, "ListViewAlarm", 15, 1), "0001-01-01 00:00:00");
    // A block one register short, or on the power-quality page, changes nothing.
    EXPECT_TRUE(Decode(Alarm, 0x3300, QVector<quint16>(111)).Page.IsEmpty());
    EXPECT_TRUE(Decode(PQEvent, 0x3300, W).Page.IsEmpty());
    // 0x22C3 carries the alarm log's newest record number, so it must not reach the label of the
    // power-quality page.
    EXPECT_TRUE(Decode(PQEvent, 0x22C3, {7}).Page.IsEmpty());
}

TEST_F(TesmoRecordDisplay, PQEventReasonsFromTheirBits)
{
    // Bits 0 to 2 are sag, 3 to 5 over-current and 6 to 8 voltage fail, each for phases A, B, C;
    // bits 9 and 10 are the phase sequence of V and I. 0x0442 sets bits 1, 6 and 10: sag B, fail
    // A, sequence I.
    const std::pair<quint16, const char *> Reasons[] = {
        {0x0205, "Voltage Sag (A/C); Phase Seq. Error (V)"},
        {0x0038, "Over-Current (A/B/C)"},
        {0x01C0, "Voltage Fail (A/B/C)"},
        {0x0442, "Voltage Sag (B); Voltage Fail (A); Phase Seq. Error (I)"},
        {0x0000, ""},
        {0xF800, ""},   // bits 11 to 15 are not reasons
    };
    QVector<quint16> W(80);
    for (int K = 0; K < int(std::size(Reasons)); ++K)
        W[K * 5 + 4] = Reasons[K].first;
    const TTesmoDisplay D = Decode(PQEvent, 0x3400, W);
    for (int K = 0; K < int(std::size(Reasons)); ++K)
        EXPECT_EQ(Cell(D, "ListViewPQEvent", K, 3), QLatin1String(Reasons[K].second)) << Reasons[K].first;
    // A missing cell would also compare equal to the empty reasons above; the count proves that
    // those cells were written.
    EXPECT_EQ(D.Page.Cells.size(), 16 * 3);
    EXPECT_TRUE(Decode(Alarm, 0x3400, W).Page.IsEmpty());
}

TEST_F(TesmoRecordDisplay, NewestRecordNumbersFillTheirLabels)
{
    // The form stays at "3.01" for both SOE addresses, so here the start address, not the
    // firmware, leads to the label.
    const std::tuple<const char *, quint16, const char *> Pointers[] = {
        {SOE, 0x0385, "LabelSOEPointer"},
        {SOE, 0x32C5, "LabelSOEPointer"},
        {Alarm, 0x22C3, "LabelAlarmPointer"},
        {PQEvent, 0x22C4, "LabelPQEventPointer"},
    };
    for (const auto &[Page, Start, Label] : Pointers) {
        // The largest 16-bit value shows that the number is read unsigned; signed it would be -1.
        const TTesmoDisplay D = Decode(Page, Start, {65535});
        EXPECT_EQ(D.Page.Texts.size(), 1) << Label;
        EXPECT_EQ(D.Page.TextOf(QLatin1String(Label)), "65535") << Label;
    }
}
