// The Pyrel display decoder as pure tables: every dispatch row changes its page at its count
// only, and only on its page class; the values of the blocks whose texts are the system's own.
#include "DecimalLocaleTest.h"

#include "series/pyrel/PyrelDisplay.h"
#include "series/pyrel/PyrelValueConversion.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A decode counts as nothing only when the page, the actions, the optional results and the log
// block are all untouched. A result added to TPyrelDisplay has to be tested here too, or the
// checks of wrong counts and wrong pages would pass while that result is set.
bool PyrelNothing(const TPyrelDisplay &D)
{
    return D.Page.IsEmpty() && D.Actions.isEmpty() && !D.NodeStamp && !D.SequenceComponents
        && !D.PhaseAngles && !D.LineToLineWiring && D.LogBlock == TPyrelLogBlock::None;
}

// Decodes one block into a fresh display, so nothing carries over from an earlier call. An empty
// PageClass becomes an empty class list, not a list holding one empty name: that is the case of no
// page being open.
TPyrelDisplay PyrelDecode(quint16 Start, const QVector<quint16> &Words, const QString &PageClass,
                          double PT = 1.0, double CT = 1.0)
{
    TPyrelValueConversion Conversion;
    Conversion.PTRatio = PT;
    Conversion.CTRatio = CT;
    TPyrelDisplay Display;
    DecodePyrelBlock(Conversion, PageClass.isEmpty() ? QStringList() : QStringList{PageClass},
                     Start, Words, Display);
    return Display;
}

// PageClasses is a list separated by blanks, and its first name is enough to make the row apply. A
// row with a null list is not bound to a page, so an ordinary class name stands in for it.
QString PyrelFirstClass(const TPyrelDisplayRow &Row)
{
    return Row.PageClasses ? QString::fromLatin1(Row.PageClasses).section(QLatin1Char(' '), 0, 0)
                           : QStringLiteral("TFrameQH_Base");
}

QString PyrelCell(const TPyrelDisplay &D, const char *List, int Row, int Column)
{
    const TPageListCell *Cell = D.Page.CellFor(QLatin1String(List), Row, Column);
    return Cell ? Cell->Text : QStringLiteral("<none>");
}

class PyrelDisplayTest : public ::testing::Test
{
protected:
    // The expected texts are written with a decimal point, so the default locale is fixed to US
    // English. The locale found before is put back in TearDown, because the default belongs to the
    // whole process and later tests would inherit the change.
    void SetUp() override
    {
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

}  // namespace

TEST_F(PyrelDisplayTest, EveryRowChangesItsPageAtItsCountOnly)
{
    // Without this lower bound an empty or truncated table would let the loop below pass with
    // little or nothing checked.
    ASSERT_GE(PyrelDisplayRows().size(), 90u);
    for (const TPyrelDisplayRow &Row : PyrelDisplayRows()) {
        const QString Where = QString::number(Row.Start, 16);
        const QString Class = PyrelFirstClass(Row);
        EXPECT_FALSE(PyrelNothing(PyrelDecode(Row.Start, QVector<quint16>(Row.Count, 1), Class)))
            << Where.toStdString();
        // One word too many must leave the display untouched: a row is chosen by its exact count,
        // not by a minimum. A decoder that accepted longer blocks would fail here.
        EXPECT_TRUE(PyrelNothing(PyrelDecode(Row.Start, QVector<quint16>(Row.Count + 1, 1), Class)))
            << Where.toStdString();
        // One word too few is refused as well. For a row of a single word this passes an empty
        // vector, so the decoder has to compare the count before it reads any word.
        EXPECT_TRUE(PyrelNothing(PyrelDecode(Row.Start, QVector<quint16>(Row.Count - 1, 1), Class)))
            << Where.toStdString();
        // This class name belongs to no row's list. Rows bound to pages must therefore give
        // nothing here, while rows with a null list must still give their result.
        const TPyrelDisplay Elsewhere =
            PyrelDecode(Row.Start, QVector<quint16>(Row.Count, 1), QStringLiteral("TFrameQH_Other"));
        if (Row.PageClasses)
            EXPECT_TRUE(PyrelNothing(Elsewhere)) << Where.toStdString();
        else
            EXPECT_FALSE(PyrelNothing(Elsewhere)) << Where.toStdString();
    }
}

TEST_F(PyrelDisplayTest, TheLogChunksGoToTheirRetrievals)
{
    // The class list is empty in all of these calls, so log blocks are recognised by start and
    // count alone, with no page open. The starts 5761 and 10608 lie 4847 apart, which is no
    // multiple of 80, so a chunk need not sit on a grid of 80 words counted from the first.
    EXPECT_EQ(PyrelDecode(5761, QVector<quint16>(80, 0), QString()).LogBlock,
              TPyrelLogBlock::WaveformSamples);
    EXPECT_EQ(PyrelDecode(10608, QVector<quint16>(80, 0), QString()).LogBlock,
              TPyrelLogBlock::WaveformSamples);
    // The same start with 79 words is not taken as samples: the chunk has to be complete.
    EXPECT_EQ(PyrelDecode(5761, QVector<quint16>(79, 0), QString()).LogBlock, TPyrelLogBlock::None);
    // Trend records are accepted with different lengths, 3 words here and 120 below, so their
    // start address decides and not one fixed count.
    EXPECT_EQ(PyrelDecode(10611, QVector<quint16>(3, 0), QString()).LogBlock,
              TPyrelLogBlock::TrendRecords);
    EXPECT_EQ(PyrelDecode(12966, QVector<quint16>(120, 0), QString()).LogBlock,
              TPyrelLogBlock::TrendRecords);
    // 12967 is one register past a start that is still accepted, and it gives no log block. It is
    // 0x32A7, directly before the voltage eligibility settings at 0x32A8.
    EXPECT_EQ(PyrelDecode(12967, QVector<quint16>(3, 0), QString()).LogBlock, TPyrelLogBlock::None);
    EXPECT_EQ(PyrelDecode(0x107B, {5}, QString()).LogBlock, TPyrelLogBlock::TrendRing);
    // 0x2972 is 10610, one below the trend record start 10611 tested above. Six words from here
    // reach into that range, yet the block is told apart by where it starts.
    EXPECT_EQ(PyrelDecode(0x2972, QVector<quint16>(6, 1), QString()).LogBlock,
              TPyrelLogBlock::TrendNewest);
}

TEST_F(PyrelDisplayTest, TheDeviceTypeNamesModelAndCurrentInput)
{
    // Only the first four characters are shown as the code, and the letter after the B gives the
    // model. The current input is added where the code tells it, as 5A and 1A do here; "BC 7"
    // shows its model alone, and the letter X gives "Unknown" in place of both.
    EXPECT_EQ(PyrelDeviceTypeText(QStringLiteral("BA13101250          ")), "BA13 (Pyrel A 5A)");
    EXPECT_EQ(PyrelDeviceTypeText(QStringLiteral("BD 2")), "BD 2 (Pyrel D 1A)");
    EXPECT_EQ(PyrelDeviceTypeText(QStringLiteral("BC 7")), "BC 7 (Pyrel C)");
    EXPECT_EQ(PyrelDeviceTypeText(QStringLiteral("BX13101250")), "BX13 (Unknown)");
    // "BA13" "101" "250" and blanks, two characters a word.
    const QVector<quint16> Words = {0x4241, 0x3133, 0x3130, 0x3132, 0x3530,
                                    0x2020, 0x2020, 0x2020, 0x2020, 0x2020};
    // The high byte of a word is its first character, so 0x4241 is "BA". The word 0x3132 holds the
    // last digit of one version and the first digit of the next, so the text has to be joined
    // before it is cut: "101" becomes 1.01 and "250" becomes 2.50.
    const TPyrelDisplay D = PyrelDecode(0x0400, Words, QStringLiteral("TFrameQH_MeterInfo"));
    EXPECT_EQ(D.Page.TextOf("LabelDevName"), "BA13 (Pyrel A 5A)");
    EXPECT_EQ(D.Page.TextOf("LabelFirmVersion"), "1.01");
    EXPECT_EQ(D.Page.TextOf("LabelSoftVersion"), "2.50");
}

TEST_F(PyrelDisplayTest, RecordNumbersShowTheRingSizesAndTheRunTimeInHours)
{
    // A record number of 0 is shown as the size of its ring: 20, 5, 16 and 336. Word 4 is the time
    // zone flag, where 1 means an error. Words 5 and 6 form the run time, high word first, in
    // hundredths of an hour: 0x000186A0 is 100000, which reads 1000.00.
    const TPyrelDisplay D = PyrelDecode(0x1078, {0, 0, 0, 0, 1, 0x0001, 0x86A0},
                                        QStringLiteral("TFrameQH_SystemStatus"));
    EXPECT_EQ(D.Page.TextOf("LabelSOEPointer"), "20");
    EXPECT_EQ(D.Page.TextOf("LabelWavePointer"), "5");
    EXPECT_EQ(D.Page.TextOf("LabelAlarmPointer"), "16");
    EXPECT_EQ(D.Page.TextOf("LabelTimeRecPointer"), "336");
    EXPECT_EQ(D.Page.TextOf("LabelTimeZoneSettingsIsRight"), "Error");
    EXPECT_EQ(D.Page.TextFor("LabelTimeZoneSettingsIsRight")->Colour, QColor(Qt::red));
    EXPECT_EQ(D.Page.TextOf("LabelDevRunTime"), "1000.00 Hours");
    // Numbers other than 0 are shown as they are, 7 from word 0 and 300 from word 3, and a clear
    // flag reads "OK".
    const TPyrelDisplay Other = PyrelDecode(0x1078, {7, 1, 2, 300, 0, 0, 0},
                                            QStringLiteral("TFrameQH_SystemStatus"));
    EXPECT_EQ(Other.Page.TextOf("LabelSOEPointer"), "7");
    EXPECT_EQ(Other.Page.TextOf("LabelTimeRecPointer"), "300");
    EXPECT_EQ(Other.Page.TextOf("LabelTimeZoneSettingsIsRight"), "OK");
}

TEST_F(PyrelDisplayTest, AnAlarmRecordShowsItsStatusAndLimit)
{
    // Eighty words hold eight records of ten. The record is copied to offset 10, so it is the
    // second of its block.
    QVector<quint16> Words(80, 0);
    // Word 0 carries two things: the high byte 5 appears in column 6, and the low byte 3 gives
    // "AND Out". Word 1 is the quantity, with 0 for the frequency, and word 2 its value. Words 3
    // to 8 are the time and word 9 the milliseconds.
    const quint16 Record[10] = {0x0503, 0, 5000, 2025, 1, 31, 12, 30, 15, 250};
    std::copy(std::begin(Record), std::end(Record), Words.begin() + 10);
    // The block at 0x1590 has 81 words and the one at 0x1540 has 80, hence the extra word; without
    // it the count would not match and nothing would be decoded. 0x1590 is 0x1540 plus 80, so its
    // records begin at row 8 and the second one lands in row 9.
    const TPyrelDisplay D = PyrelDecode(0x1590, Words + QVector<quint16>{0}, QStringLiteral("TFrameQH_Alarm"));
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 9, 1), "2025-01-31 12:30:15");
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 9, 2), "250");
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 9, 3), "Frequency");
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 9, 5), "AND Out");
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 9, 6), "5");
    EXPECT_EQ(PyrelCell(D, "ListViewAlarm", 8, 5), "In");
    Words[1] = 247;   // a quantity outside the table
    const TPyrelDisplay Outside = PyrelDecode(0x1540, Words, QStringLiteral("TFrameQH_Alarm"));
    // For an unknown quantity both the name and the value are written as empty texts. The cells
    // still exist, so text left from an earlier record is replaced.
    EXPECT_EQ(PyrelCell(Outside, "ListViewAlarm", 0, 3), "");
    EXPECT_EQ(PyrelCell(Outside, "ListViewAlarm", 0, 4), "");
}

TEST_F(PyrelDisplayTest, AWaveformReasonHasItsPartsInOrder)
{
    // The first word uses two bits for an input: 01 is OFF to ON and 10 is ON to OFF. 0x0009 is
    // binary 1001, so input 1 has 01 and input 2 has 10. Bit 0 of the second word is alarm 1, and
    // a third word of 1 adds the manual trigger.
    EXPECT_EQ(PyrelWaveformReason(0x0009, 0x0001, 1),
              "Trigger by DI 1 from OFF to ON; Trigger by DI 2 from ON to OFF; Trigger by Alarm ID 1; "
              "Manual trigger");
    // Both bits set for an input names no change, so 0x00FF adds nothing for inputs 1 to 4. Bit 15
    // of the alarm word gives ID 16, which shows that the numbering starts at 1.
    EXPECT_EQ(PyrelWaveformReason(0x00FF, 0x8000, 0), "Trigger by Alarm ID 16");
    EXPECT_EQ(PyrelWaveformReason(0, 0, 2), "");
    // A header is the time in words 0 to 5, the milliseconds in word 6 and the three reason words
    // in 7 to 9. The two values of 99 play no part in the cells checked below.
    QVector<quint16> Header = {2025, 2, 3, 4, 5, 6, 789, 0x0009, 0x0001, 1, 99, 99};
    const TPyrelDisplay D = PyrelDecode(0x25A8, Header, QStringLiteral("TFrameQH_Wave"));
    EXPECT_EQ(PyrelCell(D, "ListViewWave", 4, 1), "2025-02-03 04:05:06");
    EXPECT_EQ(PyrelCell(D, "ListViewWave", 4, 2), "789");
    EXPECT_TRUE(PyrelCell(D, "ListViewWave", 4, 3).startsWith("Trigger by DI 1 from OFF to ON; "));
}

TEST_F(PyrelDisplayTest, TheSOERowsShowTheInputStates)
{
    // Ten records of eight words and one further word make up the 81. The block begins at row 10,
    // so the record copied to offset 8 is shown in row 11.
    QVector<quint16> Words(81, 0);
    const quint16 Record[8] = {0x0005, 2025, 1, 2, 3, 4, 5, 6};
    std::copy(std::begin(Record), std::end(Record), Words.begin() + 8);
    const TPyrelDisplay D = PyrelDecode(0x1630, Words, QStringLiteral("TFrameQH_SOE"));
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 11, 1), "2025-01-02 03:04:05");
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 11, 2), "6");
    // The state word 0x0005 has bits 0 and 2 set, so the first and third inputs are ON and the
    // second is OFF.
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 11, 3), "ON");
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 11, 4), "OFF");
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 11, 5), "ON");
    // A record of zeros shows the year, month and day as 1 and does not fail, so unused records at
    // the end of the ring still fill their rows.
    EXPECT_EQ(PyrelCell(D, "ListViewSOE", 19, 1), "0001-01-01 00:00:00");
}

TEST_F(PyrelDisplayTest, DemandRowsTakeTheirEntries)
{
    // The block holds entries of nine words: three values and a stamp of six. Offset 27 is the
    // fourth entry, and it is shown in row 1, so the rows do not follow the order of the entries.
    QVector<quint16> Words(108, 0);
    for (int I = 27; I < 36; ++I)
        Words[I] = quint16(I - 26);   // received W A: 1, 2, 3 and the stamp 4-5-6 7:8:9
    const TPyrelDisplay D = PyrelDecode(0x4124, Words, QStringLiteral("TFrameQH_Demand"), 1, 1000);
    // The word 1 at a current ratio of 1000 has to read like the word 1000 formatted by a
    // conversion with its default ratios.
    EXPECT_EQ(PyrelCell(D, "ListViewDemand", 1, 1), TPyrelValueConversion().FormatKwWord(1000));
    EXPECT_EQ(PyrelCell(D, "ListViewDemand", 1, 4), "0004-05-06 07:08:09");
    const TPyrelDisplay Totals = PyrelDecode(0x4190, QVector<quint16>(86, 0), QStringLiteral("TFrameQH_Demand"));
    // These five rows have a single value, in column 2. The other columns are filled with dashes
    // and not left out, so the cells exist.
    for (int Row = 17; Row <= 21; ++Row) {
        for (int Column : {1, 3, 4})
            EXPECT_EQ(PyrelCell(Totals, "ListViewDemand", Row, Column), "  --") << Row;
        EXPECT_NE(PyrelCell(Totals, "ListViewDemand", Row, 2), "  --") << Row;
    }
}

TEST_F(PyrelDisplayTest, MaxMinBlocksFillTheirRows)
{
    // An entry is seven words, a value and its stamp, so 91 words fill 13 rows and 84 words fill
    // 12. The addresses join up: 0x41E6 plus 91 is 0x4241.
    const TPyrelDisplay First = PyrelDecode(0x41E6, QVector<quint16>(91, 1), QStringLiteral("TFrameQH_MaxMin"));
    const TPyrelDisplay Second = PyrelDecode(0x4241, QVector<quint16>(84, 1), QStringLiteral("TFrameQH_MaxMin"));
    const TPyrelDisplay Minimum = PyrelDecode(0x42F0, QVector<quint16>(84, 1), QStringLiteral("TFrameQH_MaxMin"));
    const TPyrelDisplay Prior = PyrelDecode(0x434A, QVector<quint16>(91, 1), QStringLiteral("TFrameQH_LastMaxMin"));
    for (int Row = 0; Row < 25; ++Row) {
        // Comparing the presence of the cell with a condition checks both sides: rows 0 to 12 must
        // be filled, and the rows after them must be untouched, because the next block brings
        // them.
        EXPECT_EQ(First.Page.CellFor("ListViewMaxMin", Row, 1) != nullptr, Row <= 12) << Row;
        EXPECT_EQ(Second.Page.CellFor("ListViewMaxMin", Row, 2) != nullptr, Row >= 13) << Row;
        EXPECT_EQ(Minimum.Page.CellFor("ListViewMaxMin", Row, 3) != nullptr, Row >= 13) << Row;
        // The minima go to column 3 and leave column 1 alone, so the maxima shown by earlier
        // blocks survive.
        EXPECT_EQ(Minimum.Page.CellFor("ListViewMaxMin", Row, 1), nullptr) << Row;
        EXPECT_EQ(Prior.Page.CellFor("ListViewLastMaxMin", Row, 1) != nullptr, Row <= 12) << Row;
    }
    EXPECT_EQ(PyrelCell(First, "ListViewMaxMin", 0, 2), "0001-01-01 01:01:01");
}

TEST_F(PyrelDisplayTest, TheStampBlocksNameTheirNodes)
{
    const QVector<quint16> Stamp = {2025, 1, 31, 0, 0, 0};
    const std::tuple<quint16, const char *, const char *> Cases[] = {
        {0x11C4, "Frozen Energy", nullptr},
        {0x1300, "Prior Month TOU", "Energy"},
        {0x4344, "Prior", "Max and Min"},
        {0x33AC, "Frozen", "Voltage Eligibility Ratio"}};
    // The page open is not one these stamps belong to, since they label a node of the tree and not
    // a page. A case with a null parent expects the parent to stay null.
    for (const auto &[Start, Base, Parent] : Cases) {
        const TPyrelDisplay D = PyrelDecode(Start, Stamp, QStringLiteral("TFrameQH_Base"));
        ASSERT_TRUE(D.NodeStamp.has_value());
        EXPECT_STREQ(D.NodeStamp->BaseText, Base);
        EXPECT_EQ(D.NodeStamp->Parent == nullptr, Parent == nullptr);
        EXPECT_EQ(D.NodeStamp->Stamp, "2025-01-31 00:00:00");
    }
}

TEST_F(PyrelDisplayTest, TheGeneralBlockSetsTheWiringOnAnyPage)
{
    QVector<quint16> General(19, 0);
    // Word 3 of the general block is the wiring: 2 is line to line, and 0 in the second decode
    // below is not.
    General[3] = 2;
    const TPyrelDisplay D = PyrelDecode(0x1000, General, QStringLiteral("TFrameQH_PhaseAngle"));
    ASSERT_TRUE(D.LineToLineWiring.has_value());
    EXPECT_TRUE(*D.LineToLineWiring);
    EXPECT_EQ(D.Actions, QVector<TPyrelViewAction>{TPyrelViewAction::ShowWiringPanels});
    const TPyrelDisplay Settings = PyrelDecode(0x1000, QVector<quint16>(19, 0),
                                               QStringLiteral("TFrameQH_BaseSettings"));
    EXPECT_FALSE(*Settings.LineToLineWiring);
    // The order is part of the check: the settings page is reloaded before the wiring panels are
    // shown. The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Settings.Actions, (QVector<TPyrelViewAction>{TPyrelViewAction::ReloadSettingsPage,
                                                           TPyrelViewAction::ShowWiringPanels}));
}

TEST_F(PyrelDisplayTest, RealTimeValuesAreScaledByTheRatios)
{
    QVector<quint16> Words(66, 0);
    // A value is a float in two words, high word first, so 0x4366 with a zero low word is 230.0.
    // The 66 words make 33 values, which is the number of labels expected at the end.
    Words[2] = 0x4366;   // 230.0
    Words[18] = 0x40A0;  // 5.0
    const TPyrelDisplay D = PyrelDecode(0x4000, Words, QStringLiteral("TFrameQH_Base"), 100, 40);
    TPyrelValueConversion Conversion;
    Conversion.PTRatio = 100;
    Conversion.CTRatio = 40;
    EXPECT_EQ(D.Page.TextOf("LabelVa_float"), Conversion.FormatVoltageFloat(0x4366, 0));
    EXPECT_EQ(D.Page.TextOf("LabelIa_float"), Conversion.FormatCurrentFloat(0x40A0, 0));
    // 230.0 times the voltage ratio 100 is 23000. This checks the scaling itself, where the two
    // lines above only compare with the same formatter.
    EXPECT_TRUE(D.Page.TextOf("LabelVa_float").startsWith("23000"));
    EXPECT_EQ(D.Page.Texts.size(), 33);
}

TEST_F(PyrelDisplayTest, SequenceAndAnglesAreStoredSigned)
{
    QVector<quint16> Words(12, 0);
    Words[0] = 2300;
    // -15 travels as 0xFFF1. Read without its sign it would be 65521 and show 6552.1 in place of
    // -1.5.
    Words[1] = quint16(-15);
    const TPyrelDisplay D = PyrelDecode(0x44A8, Words, QStringLiteral("TFrameQH_PhaseSequence"));
    ASSERT_TRUE(D.SequenceComponents.has_value());
    EXPECT_EQ((*D.SequenceComponents)[1], -15);
    EXPECT_EQ(D.Page.TextOf("LabelPS_Ua_pos"), " 230.0 +   -1.5j");
    EXPECT_EQ(D.Page.Repaints, QStringList({"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"}));
    // Nine words follow the twelve of the sequence block, as 0x44A8 plus 12 is 0x44B4. Index 8 is
    // the last angle, so this also proves that the whole block is stored.
    const TPyrelDisplay Angles = PyrelDecode(0x44B4, QVector<quint16>(9, quint16(-1200)),
                                             QStringLiteral("TFrameQH_PhaseAngle"));
    ASSERT_TRUE(Angles.PhaseAngles.has_value());
    EXPECT_EQ((*Angles.PhaseAngles)[8], -1200);
}

// A lagging angle is a negative register and shows with its sign, as the diagram draws it.
TEST_F(PyrelDisplayTest, PhaseAngleLabelsAreSigned)
{
    // The register counts tenths of a degree: 0xFED4 is -300 and shows -30.0. The cases 0x8000 and
    // 0x7FFF are the ends of the signed range and show that the value is neither clamped nor
    // turned into one circle.
    const struct
    {
        quint16 Word;
        const char *Text;
    } Cases[] = {{0xFED4, "-30.0"}, {0x012C, "30.0"}, {0xF8F8, "-180.0"}, {0x8000, "-3276.8"},
                 {0x7FFF, "3276.7"}, {0, "0.0"}};
    const QString Degree = QLatin1Char(' ') + DegreeSignText();
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TPyrelDisplay D = PyrelDecode(0x44B4, QVector<quint16>(9, Case.Word),
                                            QStringLiteral("TFrameQH_PhaseAngle"));
        for (const char *Label : {"LabelPA_Va_Vb", "LabelPA_Va_Ia", "LabelPA_Vab_Ic"})
            EXPECT_EQ(D.Page.TextOf(Label), QLatin1String(Case.Text) + Degree) << Label;
        // The angle of V A against itself is a fixed 0.0. It has no word in the block, so it must
        // not follow the value that fills all nine.
        EXPECT_EQ(D.Page.TextOf("LabelPA_Va_Va"), QStringLiteral("0.0") + Degree);
    }
}

// The angle of I A against V A is the current's angle less the voltage's, brought into [0, 360):
// a lagging current reads just under 360, one in phase 0, and without a voltage the current's own
// angle. Only the positive sequence's components are set; the others read 0.0.
TEST_F(PyrelDisplayTest, TheSequenceAngleIsTheCurrentsLessTheVoltages)
{
    // In the first case the current lies at atan2(-30, 400), about -4.3 degrees, and adding 360
    // gives 355.7. In the last the voltage stands at 90 and the current at 0, so -90 becomes
    // 270.0. Voltages count tenths and currents thousandths, which does not matter for an angle.
    const struct
    {
        qint16 VoltageRe, VoltageIm, CurrentRe, CurrentIm;
        const char *Angle;
    } Cases[] = {
        {635, 0, 400, -30, "355.7"},   // 63.5 + j0 V, 0.400 - j0.030 A
        {635, 0, 400, 0, "0.0"},
        {0, 0, 0, 400, "90.0"},
        {0, 635, 400, 0, "270.0"},
    };
    const QString Degree = QLatin1Char(' ') + DegreeSignText();
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Angle);
        QVector<quint16> Words(12, 0);
        // Real and imaginary parts alternate. The voltages take words 0 to 5 and the currents 6 to
        // 11, so the positive sequence is at 0, 1 and 6, 7.
        Words[0] = quint16(Case.VoltageRe);
        Words[1] = quint16(Case.VoltageIm);
        Words[6] = quint16(Case.CurrentRe);
        Words[7] = quint16(Case.CurrentIm);
        const TPyrelDisplay D = PyrelDecode(0x44A8, Words, QStringLiteral("TFrameQH_PhaseSequence"));
        EXPECT_EQ(D.Page.TextOf("LabelPS_UIa_pos"), QLatin1String(Case.Angle) + Degree);
        EXPECT_EQ(D.Page.TextOf("LabelPS_UIa_neg"), QStringLiteral("0.0") + Degree);
    }
}

TEST_F(PyrelDisplayTest, TOUBlocksNameTheirLabelsByPage)
{
    const TPyrelDisplay Totals = PyrelDecode(0x13F8, QVector<quint16>(50, 0), QStringLiteral("TFrameQH_MonthTimeEnergy"));
    // Two words make one energy, so 50 words fill 25 labels, as the 32 words further down fill 16.
    EXPECT_EQ(Totals.Page.Texts.size(), 25);
    // The test is for a null string, not an empty one: it shows that the label name was used at
    // all, whatever its text.
    EXPECT_FALSE(Totals.Page.TextOf("LabelMT_Eq_L_valley").isNull());
    // This start lies four registers before the real one at 0x144A. Starts are matched exactly, so
    // page and count alone do not select a row.
    const TPyrelDisplay Phase = PyrelDecode(0x1446, QVector<quint16>(32, 0), QStringLiteral("TFrameQH_SumTimeEnergy_B"));
    EXPECT_TRUE(PyrelNothing(Phase));   // 0x1446 is no block start
    const TPyrelDisplay PhaseB = PyrelDecode(0x144A, QVector<quint16>(32, 0), QStringLiteral("TFrameQH_SumTimeEnergy_B"));
    EXPECT_EQ(PhaseB.Page.Texts.size(), 16);
    EXPECT_FALSE(PhaseB.Page.TextOf("LabelST_EqB_C_peak").isNull());
    const TPyrelDisplay Frozen = PyrelDecode(0x12EE, QVector<quint16>(18, 0), QStringLiteral("TFrameQH_RTEnergyFreeze"));
    EXPECT_FALSE(Frozen.Page.TextOf("LabelEs_frz").isNull());
}

// The run time and the complex values of the sequence components carry the locale's decimal
// separator, as every other number does.
class PyrelDisplayNumbers : public DecimalLocaleTest
{
};

TEST_P(PyrelDisplayNumbers, RunTimeAndPhasorsFollowTheLocale)
{
    TPyrelDisplay RunTime;
    // 0x000186A5 is 100005 hundredths, which gives 1000.05. The digits after the separator are not
    // all zeros, so a lost fraction would be noticed.
    DecodePyrelBlock(TPyrelValueConversion(), {QStringLiteral("TFrameQH_SystemStatus")}, 0x1078,
                     {0, 0, 0, 0, 0, 0x0001, 0x86A5}, RunTime);
    EXPECT_EQ(RunTime.Page.TextOf("LabelDevRunTime"), L("1000.05 Hours"));
    QVector<quint16> Words(12, 0);
    Words[0] = 2300;
    Words[1] = quint16(-15);
    Words[6] = 400;
    Words[7] = quint16(-30);
    TPyrelDisplay Sequence;
    DecodePyrelBlock(TPyrelValueConversion(), {QStringLiteral("TFrameQH_PhaseSequence")}, 0x44A8,
                     Words, Sequence);
    EXPECT_EQ(Sequence.Page.TextOf("LabelPS_Ua_pos"), L(" 230.0 +   -1.5j"));
    // The current components count thousandths, 400 for 0.400 and -30 for -0.030, where the
    // voltages above count tenths.
    EXPECT_EQ(Sequence.Page.TextOf("LabelPS_Ia_pos"), L(" 0.400 + -0.030j"));
    EXPECT_EQ(Sequence.Page.TextOf("LabelPS_Ua_zero"), L("   0.0 +    0.0j"));
}

DECIMAL_LOCALES(PyrelDisplayNumbers);
