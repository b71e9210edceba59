// The record blocks of the Varnik view: maxima and minima, SOE and alarm records written into
// the designed rows of their lists, and only the cells whose text changes.
#include "VarnikTestSupport.h"

#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikDisplay.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Fixture that decodes register words straight into a TVarnikDisplay with a form that has no link.
// Most checks read the decoded cells; a test that needs a real list applies the page display to a
// widget itself.
class VarnikRecords : public ::testing::Test
{
protected:
    // The page class is part of the input, because a block is decoded just for the page that shows
    // it; the form supplies the firmware and the conversions.
    TVarnikDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Words) const
    {
        return DecodeVarnikBlock(*Form, {QLatin1String(PageClass)}, Start, Words);
    }
    static QString Cell(const TVarnikDisplay &D, const char *List, int Row, int Column)
    {
        const TPageListCell *C = D.Page.CellFor(QLatin1String(List), Row, Column);
        return C ? C->Text : QStringLiteral("<none>");
    }

    // GoogleTest builds a new fixture for each test, so a form changed or replaced in one test
    // does not reach the next.
    std::unique_ptr<TFormVarnikForm> Form = NewForm(imA, QStringLiteral("3.01"), nullptr);
};

// Records of 7 words: record k has value 100 + k and the stamp 2026-03-(k+1) 10:20:30.
QVector<quint16> MaxMinBlock(int Records)
{
    // K + 1 serves as the day, so each record has its own stamp. The largest block here has 13
    // records, which keeps the day valid.
    QVector<quint16> W;
    for (int K = 0; K < Records; ++K)
        W << quint16(100 + K) << 2026 << 3 << quint16(K + 1) << 10 << 20 << 30;
    return W;
}

// The text expected for record K of MaxMinBlock, with the day padded to two digits: K = 4 gives
// "2026-03-05 10:20:30".
QString Stamp(int K)
{
    return QStringLiteral("2026-03-%1 10:20:30").arg(K + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Each block fills its rows and its two columns, each row through its own converter.
TEST_F(VarnikRecords, MaximaAndMinimaGoToTheirRowsAndColumns)
{
    using C = TVarnikValueConversion;
    using TConverter = QString (C::*)(int) const;
    // Indexed by the row of the list and not by the record within a block: record 0 of the block
    // at 4191 belongs to row 13 and so uses FormatFrequency.
    const TConverter Converters[25] = {
        &C::FormatVoltage, &C::FormatVoltage, &C::FormatVoltage, &C::FormatVoltage,
        &C::FormatVoltage, &C::FormatVoltage, &C::FormatCurrent, &C::FormatCurrent,
        &C::FormatCurrent, &C::FormatActivePower, &C::FormatReactivePower,
        &C::FormatApparentPower, &C::FormatPowerFactor, &C::FormatFrequency,
        &C::FormatActivePower, &C::FormatReactivePower, &C::FormatApparentPower,
        &C::FormatUnbalance, &C::FormatUnbalance, &C::FormatPercent, &C::FormatPercent,
        &C::FormatPercent, &C::FormatPercent, &C::FormatPercent, &C::FormatPercent};
    // Set before any decoding. The expected texts come from the same form's converters, so both
    // sides work with the same ratios.
    Form->PTRatio = 100;
    Form->CTRatio = 40;
    struct Case
    {
        quint16 Start;
        int Records, FirstRow, Column;
    };
    // The four blocks follow each other in the registers: 13 records of 7 words are 91 = 0x5B, so
    // 4136 leads to 4191, and 12 records are 84 = 0x54, which leads to 41E5 and then 4240. The
    // first two fill columns 1 and 2, the last two columns 3 and 4.
    const Case Cases[] = {{0x4136, 13, 0, 1}, {0x4191, 12, 13, 1}, {0x41E5, 13, 0, 3}, {0x4240, 12, 13, 3}};
    for (const Case &K : Cases) {
        SCOPED_TRACE(K.Start);
        const TVarnikDisplay D = Decode("TFrameQB_MaxMin", K.Start, MaxMinBlock(K.Records));
        // A value and a stamp per record, 26 cells for 13 records. With the count fixed, an extra
        // cell cannot slip past the checks by row below.
        ASSERT_EQ(D.Page.Cells.size(), 2 * K.Records);
        for (const TPageListCell &Cell : D.Page.Cells) {
            EXPECT_EQ(Cell.List, "ListViewMaxMin");
            EXPECT_GE(Cell.Row, K.FirstRow);
            EXPECT_LT(Cell.Row, K.FirstRow + K.Records);
            EXPECT_TRUE(Cell.Column == K.Column || Cell.Column == K.Column + 1) << Cell.Column;
        }
        for (int R = 0; R < K.Records; ++R) {
            const int Row = K.FirstRow + R;
            SCOPED_TRACE(Row);
            // The converter is called on the form through a member pointer, with the raw value 100
            // + R that MaxMinBlock put into the record.
            EXPECT_EQ(Cell(D, "ListViewMaxMin", Row, K.Column), (Form.get()->*Converters[Row])(100 + R));
            EXPECT_EQ(Cell(D, "ListViewMaxMin", Row, K.Column + 1), Stamp(R));
        }
    }
    // Another page, or another length: nothing.
    EXPECT_TRUE(Decode("TFrameQB_SOE", 0x4136, MaxMinBlock(13)).Page.IsEmpty());
    // Twelve records are 84 words, but the block at 4136 takes 91. A short answer is dropped whole
    // instead of filling the first rows.
    EXPECT_TRUE(Decode("TFrameQB_MaxMin", 0x4136, MaxMinBlock(12)).Page.IsEmpty());
}

TEST_F(VarnikRecords, DemandMaximaKeepNoMinimum)
{
    // Three records of seven words for rows 25 to 27, the current demands. There is no block of
    // minima for them, so this one also writes the dashes into columns 3 and 4.
    const TVarnikDisplay D = Decode("TFrameQB_MaxMin", 0x4606, MaxMinBlock(3));
    for (int K = 0; K < 3; ++K) {
        SCOPED_TRACE(K);
        EXPECT_EQ(Cell(D, "ListViewMaxMin", 25 + K, 1), Form->FormatCurrent(100 + K));
        EXPECT_EQ(Cell(D, "ListViewMaxMin", 25 + K, 2), Stamp(K));
        EXPECT_EQ(Cell(D, "ListViewMaxMin", 25 + K, 3), "  --");
        EXPECT_EQ(Cell(D, "ListViewMaxMin", 25 + K, 4), "  --");
    }
    EXPECT_EQ(Cell(D, "ListViewMaxMin", 25, 0), "<none>");   // the caption stays
}

// A list polled over and over is written only where a text changes.
TEST_F(VarnikRecords, ARepeatedAnswerWritesNothing)
{
    QWidget Page;
    auto *List = new QTreeWidget(&Page);
    // ApplyPageDisplay gets just the page widget, so the list has to carry the object name that
    // the decoded cells refer to.
    List->setObjectName(QStringLiteral("ListViewMaxMin"));
    List->setColumnCount(5);
    for (int R = 0; R < 28; ++R)
        new QTreeWidgetItem(List, {QStringLiteral("row %1").arg(R)});
    int Writes = 0;
    // Connected after the rows are built, so that Writes counts the changes made by
    // ApplyPageDisplay and not the setup.
    QObject::connect(List, &QTreeWidget::itemChanged, [&] { ++Writes; });

    QVector<quint16> Maxima = MaxMinBlock(13);
    ApplyPageDisplay(&Page, Decode("TFrameQB_MaxMin", 0x4136, Maxima).Page);
    // Thirteen records with a value and a stamp each change 26 cells on the first pass, as those
    // cells were empty.
    EXPECT_EQ(Writes, 26);
    Writes = 0;
    ApplyPageDisplay(&Page, Decode("TFrameQB_MaxMin", 0x4136, Maxima).Page);
    EXPECT_EQ(Writes, 0);
    // Record 4 starts at word 28, and its seventh word, index 34, holds the seconds. Its value
    // word is unchanged, so one single cell gets a new text.
    Maxima[7 * 4 + 6] = 31;   // the second of record 4
    ApplyPageDisplay(&Page, Decode("TFrameQB_MaxMin", 0x4136, Maxima).Page);
    EXPECT_EQ(Writes, 1);
    EXPECT_EQ(List->topLevelItem(4)->text(2), "2026-03-05 10:20:31");
    EXPECT_EQ(List->topLevelItem(4)->text(0), "row 4");
    EXPECT_EQ(List->topLevelItem(4)->text(3), "");   // the minima are another block's
    EXPECT_EQ(List->topLevelItemCount(), 28);
}

TEST_F(VarnikRecords, SOERecordsAndTheModule)
{
    // Ten records of eight words fill 80 words; word 80 is the module number that follows them in
    // the upper block.
    QVector<quint16> W = Block(81);
    // The last word is a bit mask with DI 1 in bit 0: 0x25 is binary 100101, so bits 0, 2 and 5
    // are set.
    const quint16 First[] = {2026, 7, 8, 9, 10, 11, 123, 0x25};   // DI 1, 3, 6 on
    std::copy(std::begin(First), std::end(First), W.begin());
    // Month 13 makes the second record's date invalid, which must lead to a fixed fallback date
    // and not to a rejected block.
    const quint16 BadMonth[] = {2026, 13, 8, 9, 10, 11, 5, 0};
    std::copy(std::begin(BadMonth), std::end(BadMonth), W.begin() + 8);
    const QStringList Row0 = {"2026-07-08 09:10:11", "123", "ON", "OFF", "ON", "OFF", "OFF", "ON"};

    // The lower block fills rows 0 to 9 from 80 words. The upper one starts 0x50 = 80 registers
    // later, fills rows 10 to 19 and needs the module word as its 81st.
    const TVarnikDisplay Low = Decode("TFrameQB_SOE", 0x4399, W.mid(0, 80));
    const TVarnikDisplay High = Decode("TFrameQB_SOE", 0x43E9, W);
    for (int C = 0; C < Row0.size(); ++C) {
        EXPECT_EQ(Cell(Low, "ListViewSOE", 0, C + 1), Row0.at(C)) << C;
        EXPECT_EQ(Cell(High, "ListViewSOE", 10, C + 1), Row0.at(C)) << C;
    }
    EXPECT_TRUE(Cell(Low, "ListViewSOE", 1, 1).startsWith("0001-01-01")) << Cell(Low, "ListViewSOE", 1, 1).toStdString();
    EXPECT_EQ(Cell(Low, "ListViewSOE", 9, 2), "0");
    EXPECT_EQ(Cell(Low, "ListViewSOE", 10, 1), "<none>");
    EXPECT_EQ(Low.Page.TextOf("LabelSOEModule"), QString());   // only 43E9 names it

    const std::pair<quint16, const char *> Modules[] = {
        {1, "Pluvex-IO11"}, {3, "Pluvex-IO31"}, {4, "Pluvex-IO12"}, {6, "Pluvex-IO32"}, {0, "??"}, {7, "??"}};
    for (const auto &[Module, Name] : Modules) {
        W[80] = Module;
        EXPECT_EQ(Decode("TFrameQB_SOE", 0x43E9, W).Page.TextOf("LabelSOEModule"), Name) << Module;
    }
}

// Status, limit, channel name by firmware, value, stamp and milliseconds of each record.
TEST_F(VarnikRecords, AlarmRecords)
{
    struct Case
    {
        const char *Firmware;
        quint16 Flags;   // register 0
        quint16 Item;
        const char *Status, *Limit, *Channel;
    };
    // The high byte of the flags is the limit number and the low byte holds the status bits: bit 0
    // is Out, bit 1 adds "AND". So 0x0203 is limit 2 with "AND Out", and 0x1100 is limit 17 with
    // "In". An item that the firmware lacks, or one beyond the 80 known, leaves the channel name
    // empty while the other cells are still filled.
    const Case Cases[] = {
        {"3.01", 0x0203, 9, "AND Out", "2", "I A"},
        {"3.01", 0x0001, 0, "Out", "0", "Frequency"},
        {"3.01", 0x1100, 1, "In", "17", "Volts AN"},
        {"3.01", 0x0002, 60, "AND In", "0", "DI 213"},
        {"2.50", 0x0000, 60, "In", "0", ""},
        {"2.50", 0x0000, 51, "In", "0", ""},
        {"3.01", 0x0000, 51, "In", "0", "Reverse Phase Sequence"},
        {"1.30", 0x0000, 48, "In", "0", ""},
        {"1.40", 0x0000, 48, "In", "0", "Dmd I A"},
        {"3.01", 0x0000, 79, "In", "0", "DI 324"},
        {"3.01", 0x0000, 80, "In", "0", ""},
        {"3.01", 0x0000, 0xFFFF, "In", "0", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " item " + std::to_string(C.Item));
        // The form is replaced, since its firmware decides the channel names; the expected value
        // below is formatted by this same form.
        Form = NewForm(imA, QLatin1String(C.Firmware), nullptr);
        QVector<quint16> W = Block(81);
        // Ten words per record: flags, item, value, six stamp words and the milliseconds. Offset
        // 10 makes it the second record, with zeros before and after it.
        const quint16 Record[] = {C.Flags, C.Item, 2300, 2026, 12, 31, 23, 59, 58, 999};
        std::copy(std::begin(Record), std::end(Record), W.begin() + 10);   // record 1
        // Each block holds eight records, so the second record lands in row 1 for 42A9 and in row
        // 8 + 1 = 9 for 42F9. The first block is read with 81 words, the second with 80, and the
        // decoder expects these lengths.
        for (const quint16 Start : {quint16(0x42A9), quint16(0x42F9)}) {
            const TVarnikDisplay D = Decode("TFrameQB_Alarm", Start, Start == 0x42A9 ? W : W.mid(0, 80));
            const int Row = Start == 0x42A9 ? 1 : 9;
            const QStringList Expected = {"2026-12-31 23:59:58", "999", C.Channel,
                                          Form->FormatAlarmItemValue(C.Item, 2300), C.Status, C.Limit};
            for (int Column = 0; Column < Expected.size(); ++Column)
                EXPECT_EQ(Cell(D, "ListViewAlarm", Row, Column + 1), Expected.at(Column)) << Column;
            // Eight records with six cells each: the zero records are written too, and the 81st
            // word of the first block adds no cell.
            EXPECT_EQ(D.Page.Cells.size(), 8 * 6);
        }
    }
}

// One table names the items and gates them for every page that lists them.
TEST(VarnikAlarmItemTable, NamesAndGates)
{
    // An ASSERT, because the loop below indexes the table without a bounds check.
    ASSERT_EQ(VarnikAlarmItems().size(), 80u);
    // Mostly the ends of the runs of names. Within a run the last digit counts up: 58 is "DI 211",
    // so item 60 is "DI 213", as the alarm records above expect.
    const std::pair<int, const char *> Names[] = {
        {0, "Frequency"}, {32, "Load Type"}, {47, "VA Demand"}, {50, "Dmd I C"},
        {52, "DI 111"}, {57, "DI 116"}, {58, "DI 211"}, {62, "DI 311"}, {66, "DI 121"},
        {72, "DI 221"}, {76, "DI 321"}, {79, "DI 324"}};
    for (const auto &[Item, Name] : Names)
        EXPECT_STREQ(VarnikAlarmItems()[size_t(Item)].Name, Name) << Item;
    // Items up to 47 need no particular firmware, 48 to 50 need "1.40", and 51 onwards need more
    // than "3.00". An unknown firmware and an index outside the table both count as not available.
    EXPECT_TRUE(VarnikAlarmItemAvailable(47, QStringLiteral("1.00")));
    EXPECT_FALSE(VarnikAlarmItemAvailable(50, QStringLiteral("1.39")));
    EXPECT_TRUE(VarnikAlarmItemAvailable(50, QStringLiteral("1.40")));
    EXPECT_FALSE(VarnikAlarmItemAvailable(51, QStringLiteral("3.00")));
    EXPECT_FALSE(VarnikAlarmItemAvailable(52, QString()));
    EXPECT_FALSE(VarnikAlarmItemAvailable(-1, QStringLiteral("3.01")));
    EXPECT_EQ(VarnikAlarmItemName(80, QStringLiteral("3.01")), QString());
}
