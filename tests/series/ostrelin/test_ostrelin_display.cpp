// The Ostrelin display decoder: which block reaches which page at which count, and what each
// block shows.
#include "OstrelinViewFixture.h"

#include "OstrelinImages.h"
#include "comm/protocol/glbMain.h"
#include "series/ostrelin/OstrelinDisplay.h"
#include "series/ostrelin/frmQA_PhaseAngle.h"

#include <QTreeWidget>

namespace {

// Tests the decoder in two ways. Most tests call DecodeOstrelinBlock on a window without a view
// and examine the returned TOstrelinDisplay, which lists the texts, bars, cells and repaints a
// page should receive. The last two open a real window with its pages and send blocks through
// ShowRegisters, to check what reaches the controls and what the device keeps. Expected texts
// often come from the window's own formatters, so those tests prove which register goes to which
// label and converter rather than the wording of the text.
class OstrelinDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Literal expectations such as "123.4 kWh" need a dot as the decimal separator, whatever
        // the machine's locale.
        QLocale::setDefault(QLocale::c());
        Form = OstrelinTest::NewForm(omS, nullptr, nullptr);
        // Ratios other than 1 make a scaled value differ from an unscaled one; no meter block is
        // read to set them.
        Form->PTRatio = 4.0;
        Form->CTRatio = 100.0;
    }
    void TearDown() override
    {
        // The window goes before the locale is put back, so it lives under one locale throughout.
        Form.reset();
        QLocale::setDefault(QLocale::system());
    }

    TOstrelinDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Words) const
    {
        // Each call starts from an empty result, so nothing from an earlier block can satisfy a
        // later check. A null PageClass leaves the class list empty, as with no page on show.
        TOstrelinDisplay Display;
        QStringList Classes;
        if (PageClass)
            Classes << QLatin1String(PageClass);
        DecodeOstrelinBlock(*Form, Classes, Start, Words, Display);
        return Display;
    }

    static bool Acted(const TOstrelinDisplay &Display)
    {
        // True if any of the four kinds of outcome is present. A new kind of outcome in
        // TOstrelinDisplay must be added here, or the checks that nothing acts would not notice
        // it.
        return !Display.Page.IsEmpty() || Display.LoadSettings || Display.ShowWiringPanels
            || Display.PhaseAngles.has_value();
    }

    std::unique_ptr<TFormOstrelinForm> Form;
};

// A block of Count words counting up from First.
QVector<quint16> Counting(int Count, int First = 1)
{
    // Neighbouring words differ by one, so a value taken from the wrong offset shows: Counting(3,
    // 100) is 100, 101, 102.
    QVector<quint16> Words;
    for (int I = 0; I < Count; ++I)
        Words << quint16(First + I);
    return Words;
}

// An alarm log block whose first record is Status with the value and time stamp given.
QVector<quint16> AlarmLog(quint16 Status, quint16 Value)
{
    // One leading word and nine records of eight words make 1 + 9 * 8 = 73.
    QVector<quint16> Words(73, 0);
    // The order in a record is status, value, year, month, day, hour, minute, second.
    const quint16 Record[] = {Status, Value, 2024, 5, 6, 7, 8, 9};
    for (int I = 0; I < 8; ++I)
        Words[1 + I] = Record[I];
    return Words;
}

}  // namespace

// Every row acts at its count on its page, and at one register more or less, or on another
// page, nothing acts (but the wiring of a General block, which follows whatever page).
TEST_F(OstrelinDisplayTest, EveryBlockActsOnlyAtItsCountOnItsPage)
{
    // Walks the decoder's own table, so a row added there is covered here without a change.
    for (const TOstrelinDisplayRow &Row : OstrelinDisplayRows()) {
        SCOPED_TRACE(QStringLiteral("%1 x%2 %3")
                         .arg(Row.Start, 4, 16, QLatin1Char('0'))
                         .arg(Row.Count)
                         .arg(QLatin1String(Row.PageClass ? Row.PageClass : "any"))
                         .toStdString());
        EXPECT_TRUE(Acted(Decode(Row.PageClass, Row.Start, Counting(Row.Count))));
        // One register too few and one too many must both be ignored; a block is accepted at its
        // exact count only.
        for (int Count : {Row.Count - 1, Row.Count + 1})
            EXPECT_FALSE(Acted(Decode(Row.PageClass, Row.Start, Counting(Count))));
        // No row names this class, so it stands for a page the block does not belong to.
        const TOstrelinDisplay Elsewhere = Decode("TFrameQA_Other", Row.Start, Counting(Row.Count));
        const bool FollowsAnyPage = Row.Start == 0x0100;
        // Only the block at 0x0100 may switch the wiring panels on a foreign page, and even that
        // one must not fill the page or load settings.
        EXPECT_EQ(Elsewhere.ShowWiringPanels, FollowsAnyPage);
        EXPECT_TRUE(Elsewhere.Page.IsEmpty());
        EXPECT_FALSE(Elsewhere.LoadSettings);
    }
    // The right count on the right page is not enough: a start address one register off matches no
    // row.
    EXPECT_FALSE(Acted(Decode("TFrameQA_Base", 0x0131, Counting(36))));
}

// The Real-Time block on the THD page, or the THD totals on the Real-Time page, show nothing.
TEST_F(OstrelinDisplayTest, ABlockForAnotherPageChangesNothing)
{
    EXPECT_FALSE(Acted(Decode("TFrameQA_THD_total", 0x0130, Counting(36))));
    EXPECT_FALSE(Acted(Decode("TFrameQA_Base", 0x0168, Counting(8))));
    // With no page on show the Real-Time block has nowhere to go.
    EXPECT_FALSE(Acted(Decode(nullptr, 0x0130, Counting(36))));
}

TEST_F(OstrelinDisplayTest, RealTimeValuesTakeTheirConverters)
{
    // Register 0x0130 + n holds 100 + n, so LabelIn, expected from 113, is fed by register 0x013D.
    const QVector<quint16> Words = Counting(36, 100);
    const TOstrelinDisplay Display = Decode("TFrameQA_Base", 0x0130, Words);
    const struct
    {
        const char *Label;
        QString Text;
    } Cases[] = {
        {"LabelFreq", Form->FormatFrequency(100)},     {"LabelVa", Form->FormatVoltage(101)},
        {"LabelVlavg", Form->FormatVoltage(108)},      {"LabelIa", Form->FormatCurrent(109)},
        {"LabelIn", Form->FormatCurrent(113)},         {"LabelPsum", Form->FormatActivePower(117)},
        {"LabelQa", Form->FormatReactivePower(118)},   {"LabelSsum", Form->FormatApparentPower(125)},
        {"LabelPFsum", Form->FormatPowerFactor(129)},  {"LabelUnbalI", Form->FormatUnbalance(131)},
        {"LabelLoadType", Form->FormatLoadType(132)},  {"LabelDmdP", Form->FormatActivePower(133)},
        {"LabelDmdQ", Form->FormatReactivePower(134)}, {"LabelDmdS", Form->FormatApparentPower(135)},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Label);
        // Guards the comparison below, which an empty conversion could pass against a label left
        // empty.
        EXPECT_FALSE(C.Text.isEmpty());
        EXPECT_EQ(Display.Page.TextOf(QLatin1String(C.Label)), C.Text);
    }
    // The table above only samples the labels; this count requires one text for each of the 36
    // words.
    EXPECT_EQ(Display.Page.Texts.size(), 36);
}

TEST_F(OstrelinDisplayTest, EnergiesShowActiveAndReactivePairs)
{
    // Eight pairs, high word first. Index 11 is the low word of the sixth pair, so 1234 tenths
    // show as 123.4 kWh.
    QVector<quint16> Words(16, 0);
    Words[11] = 1234;   // Ep_net
    Words[15] = 10;     // Eq_net
    const TOstrelinDisplay Display = Decode("TFrameQA_RTEnergy", 0x0156, Words);
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelEp_net")), "123.4 kWh");
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelEq_net")), "1.0 kvarh");
    // A pair of zeros shows as a zero reading, not as a blank.
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelEq_imp")), "0.0 kvarh");
}

// Position n of a phase's bars is harmonic n; the voltages take 34 registers a phase, the
// currents 33; the THD page takes the details after the orders.
TEST_F(OstrelinDisplayTest, SpectraAndTHDDetails)
{
    const struct
    {
        quint16 Start;
        int Count;
        int Stride;
        const char *Series;
    } Cases[] = {{0x0170, 102, 34, "SeriesTHD_V"}, {0x01D6, 99, 33, "SeriesTHD_I"}};
    // Phase b begins one stride into the block. With words counting from 0, its first voltage word
    // is 34, shown as 0.34 at position 2, and position 31 takes word 34 + 29 = 63, shown as 0.63.
    // Positions 0 and 1 have no word in the block and stay 0.
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Series);
        const QVector<quint16> Words = Counting(C.Count, 0);
        const TOstrelinDisplay Display =
            Decode(C.Stride == 34 ? "TFrameQA_THD_V" : "TFrameQA_THD_I", C.Start, Words);
        const TPageBars *Phase2 = Display.Page.BarsFor(QLatin1String(C.Series) + QLatin1Char('b'));
        ASSERT_NE(Phase2, nullptr);
        ASSERT_EQ(Phase2->Values.size(), 32);
        EXPECT_EQ(Phase2->Values.at(0), 0.0);
        EXPECT_EQ(Phase2->Values.at(1), 0.0);
        EXPECT_DOUBLE_EQ(Phase2->Values.at(2), C.Stride / 100.0);
        EXPECT_DOUBLE_EQ(Phase2->Values.at(31), (C.Stride + 29) / 100.0);
        // The spectrum pages take bars only; the detail words at the end of each phase are left to
        // the THD page.
        EXPECT_EQ(Display.Page.Texts.size(), 0);
    }
    // The same block on the THD page gives texts and no bars. Within a phase, offsets 0 to 29 are
    // the orders, 30 the odd total, 31 the even total, 32 the crest factor and 33 the THFF.
    const TOstrelinDisplay Volts = Decode("TFrameQA_THD_total", 0x0170, Counting(102, 0));
    EXPECT_EQ(Volts.Page.TextOf(QStringLiteral("LabelTHD_Vb_odd")), Form->FormatPercent(34 + 30));
    EXPECT_EQ(Volts.Page.TextOf(QStringLiteral("LabelTHD_Vc_crest")), Form->FormatCrestFactor(68 + 32));
    EXPECT_EQ(Volts.Page.TextOf(QStringLiteral("LabelTHD_Va_thff")), Form->FormatPercent(33));
    EXPECT_TRUE(Volts.Page.Bars.isEmpty());
    // Currents have the K factor at offset 32 and end there, which is why their stride is 33.
    const TOstrelinDisplay Amps = Decode("TFrameQA_THD_total", 0x01D6, Counting(99, 0));
    EXPECT_EQ(Amps.Page.TextOf(QStringLiteral("LabelTHD_Ic_K")), Form->FormatKFactor(66 + 32));
    EXPECT_EQ(Amps.Page.TextOf(QStringLiteral("LabelTHD_Ib_even")), Form->FormatPercent(33 + 31));
}

// Row 13 is the frequency; maxima go to columns 1 and 2, minima to 3 and 4.
TEST_F(OstrelinDisplayTest, MaxAndMinRowsFillTheirColumns)
{
    QVector<quint16> Maxima(120, 0);
    // Seven words to a record: the value, then year, month, day, hour, minute, second. Row 13
    // starts at 7 * 13 = 91.
    const quint16 Record[] = {5000, 2024, 2, 29, 13, 14, 15};
    for (int I = 0; I < 7; ++I)
        Maxima[7 * 13 + I] = Record[I];
    const TOstrelinDisplay Max = Decode("TFrameQA_MaxMin", 0x0239, Maxima);
    const QString List = QStringLiteral("ListViewMaxMin");
    ASSERT_NE(Max.Page.CellFor(List, 13, 1), nullptr);
    EXPECT_EQ(Max.Page.CellFor(List, 13, 1)->Text, Form->FormatFrequency(5000));
    EXPECT_EQ(Max.Page.CellFor(List, 13, 2)->Text, "2024-02-29 13:14:15");
    EXPECT_EQ(Max.Page.CellFor(List, 13, 3), nullptr);
    // Seventeen records fill rows 0 to 16; the one word left over in the block of 120 makes no
    // further row.
    EXPECT_EQ(Max.Page.CellFor(List, 17, 1), nullptr);
    const TOstrelinDisplay Min = Decode("TFrameQA_MaxMin", 0x02B0, Counting(119));
    EXPECT_EQ(Min.Page.CellFor(List, 0, 3)->Text, Form->FormatVoltage(1));
    // Row 16 starts at index 112, where the count from 1 has reached 113.
    EXPECT_EQ(Min.Page.CellFor(List, 16, 3)->Text, Form->FormatApparentPower(7 * 16 + 1));
    // Cells the decoder does not fill are absent rather than empty, so the minima say nothing
    // about the columns of the maxima.
    EXPECT_EQ(Min.Page.CellFor(List, 0, 1), nullptr);
}

// Bit 15 set is "In", clear "Out"; the channel is the item of bits 0-14.
TEST_F(OstrelinDisplayTest, AlarmRowsNameTheItemAndItsState)
{
    const struct
    {
        quint16 Status;
        const char *Channel;
        // 0x8028 is item 40 with bit 15 set: past the last item, so channel and value are blank
        // while the state still reads "In".
        const char *State;
    } Cases[] = {{0x8005, "Volts AB", "In"}, {0x0005, "Volts AB", "Out"}, {0x8028, "", "In"}};
    const QString List = QStringLiteral("ListViewAlarm");
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Status);
        const TOstrelinDisplay Display = Decode("TFrameQA_Alarm", 0x0354, AlarmLog(C.Status, 2200));
        EXPECT_EQ(Display.Page.CellFor(List, 0, 1)->Text, "2024-05-06 07:08:09");
        EXPECT_EQ(Display.Page.CellFor(List, 0, 2)->Text, QLatin1String(C.Channel));
        const QString Value = Display.Page.CellFor(List, 0, 3)->Text;
        // An empty channel marks the unknown item, whose value has no unit or scale to be shown
        // with.
        if (*C.Channel)
            EXPECT_EQ(Value, Form->FormatVoltage(2200));
        else
            EXPECT_TRUE(Value.isEmpty());
        EXPECT_EQ(Display.Page.CellFor(List, 0, 4)->Text, QLatin1String(C.State));
        // Column 0 holds the row number, which belongs to the page and is not decoded.
        EXPECT_EQ(Display.Page.CellFor(List, 0, 0), nullptr);
        // All nine records give a row, the zeroed ones included; row 9 would lie past the block.
        EXPECT_NE(Display.Page.CellFor(List, 8, 4), nullptr);
        EXPECT_EQ(Display.Page.CellFor(List, 9, 4), nullptr);
    }
}

// 0xFC18 is -1000 tenths: "-100.0" and the degree sign, drawn 100 degrees counter-clockwise.
TEST_F(OstrelinDisplayTest, PhaseAnglesAreSignedTenths)
{
    // Indices 0 and 1 feed Va-Vb and Va-Vc, 5 feeds Vab-Vbc and 7 Vab-Ic; differing values there
    // show a swapped label.
    const QVector<quint16> Words{0xFC18, 1200, 300, 0, 0, 0xFC18, 0, 600};
    const TOstrelinDisplay Display = Decode("TFrameQA_PhaseAngle", 0x039D, Words);
    const QString Degrees = QStringLiteral(" ") + DegreeSignText();
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelPA_Va_Vb")), QStringLiteral("-100.0") + Degrees);
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelPA_Va_Vc")), QStringLiteral("120.0") + Degrees);
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelPA_Va_Va")), QStringLiteral("0.0") + Degrees);
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelPA_Vab_Vbc")), QStringLiteral("-100.0") + Degrees);
    EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelPA_Vab_Ic")), QStringLiteral("60.0") + Degrees);
    ASSERT_TRUE(Display.PhaseAngles.has_value());
    // The device gets signed tenths, not the register's unsigned 64536.
    EXPECT_EQ(Display.PhaseAngles->at(0), -1000);
    // The diagram is painted rather than set as text, so the page has to be told to redraw it.
    EXPECT_TRUE(Display.Page.Repaints.contains(QStringLiteral("PaintBoxPA")));

    // The flag chooses the wiring: false gives six phasors, true four. Drawn angles take the
    // opposite sign of the reading, so -100.0 is drawn at 100.0 and 60.0 at -60.0.
    const QVector<TDiagramPhasor> LN = TFrameQA_PhaseAngle::OstrelinPhasors(*Display.PhaseAngles, false);
    ASSERT_EQ(LN.size(), 6);
    EXPECT_EQ(LN.at(0).Text, "V A");
    EXPECT_EQ(LN.at(0).Angle, 0.0);
    EXPECT_EQ(LN.at(1).Text, "V B");
    EXPECT_DOUBLE_EQ(LN.at(1).Angle, 100.0);
    const QVector<TDiagramPhasor> LL = TFrameQA_PhaseAngle::OstrelinPhasors(*Display.PhaseAngles, true);
    ASSERT_EQ(LL.size(), 4);
    EXPECT_EQ(LL.at(1).Text, "V BC");
    EXPECT_DOUBLE_EQ(LL.at(1).Angle, 100.0);
    EXPECT_EQ(LL.at(3).Text, "I C");
    EXPECT_DOUBLE_EQ(LL.at(3).Angle, -60.0);
    EXPECT_EQ(LL.at(3).Colour, QColor(Qt::red));
}

TEST_F(OstrelinDisplayTest, IdentificationClockAndFrequency)
{
    const struct
    {
        const char *Ident;
        const char *Type;
    } Cases[] = {{"1.40AA01", "AA01 (Ostrelin S 5A)"}, {"1.20AB02", "AB02 (Ostrelin 1A)"},
                 {"1.20AC03", "AC03 (Ostrelin S-M)"}, {"1.20XY01", "XY01 (Unknown)"}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Ident);
        QVector<quint16> Words = OstrelinIdentWords(C.Ident);
        // Wraps to 65283 in the unsigned word; the decoder must read it as signed tenths, -25.3.
        Words[8] = quint16(-253);
        const TOstrelinDisplay Display = Decode("TFrameQA_MeterInfo", 0x0510, Words);
        // The first four characters are the version and the rest is the type code: "1.40AA01"
        // splits into "1.40" and "AA01". A code not known keeps its text and gets "Unknown".
        EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelSoftVersion")), QLatin1String(C.Ident).left(4));
        EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelDevType")), QLatin1String(C.Type));
        EXPECT_EQ(Display.Page.TextOf(QStringLiteral("LabelDevTemp")),
                  QStringLiteral("-25.3 ") + DegreeCelsiusText());
    }
    EXPECT_EQ(Decode("TFrameQA_MeterInfo", 0x032A, {2025, 12, 31, 23, 59, 58})
                  .Page.TextOf(QStringLiteral("LabelDeviceTime")),
              "2025-12-31 23:59:58");
    // The first word decides, 1 for 60 Hz and 0 for 50 Hz. The other two hold the opposite value,
    // so reading one of them instead would fail.
    EXPECT_EQ(Decode("TFrameQA_MeterInfo", 0x052D, {1, 0, 0}).Page.TextOf(QStringLiteral("LabelSysFreq")), "60 Hz");
    EXPECT_EQ(Decode("TFrameQA_MeterInfo", 0x052D, {0, 1, 1}).Page.TextOf(QStringLiteral("LabelSysFreq")), "50 Hz");
}

// On the page: the alarm rows go into the list cell by cell; the row numbers stay.
TEST_F(OstrelinViewTest, TheAlarmLogListTakesTheRows)
{
    Open(omS);
    // The page must be on show first, as the decoder acts only for the page being displayed.
    ASSERT_TRUE(Show(qaAlarmLog));
    View()->ShowRegisters(0x0354, AlarmLog(0x0005, 2200));
    auto *List = Control<QTreeWidget>("ListViewAlarm");
    ASSERT_EQ(List->topLevelItemCount(), 9);
    // The number is still there after the rows were filled, as the decoder leaves column 0 alone.
    EXPECT_EQ(List->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(List->topLevelItem(0)->text(2), "Volts AB");
    EXPECT_EQ(List->topLevelItem(0)->text(4), "Out");
    EXPECT_EQ(List->topLevelItem(8)->text(0), "9");
}

// The decoder keeps the angles in the device, where the diagram reads them on a later visit.
TEST_F(OstrelinViewTest, PhaseAnglesOutliveThePage)
{
    Open(omS);
    ASSERT_TRUE(Show(qaPhaseAngles));
    // Showing the page is not enough to set the flag; only a received block does.
    EXPECT_FALSE(Form->PhaseAnglesReceived);
    View()->ShowRegisters(0x039D, {0xFC18, 1200, 300, 0, 0, 0, 0, 0});
    EXPECT_TRUE(Form->PhaseAnglesReceived);
    EXPECT_EQ(Form->PhaseAngleValues[0], -1000);
    // Leaves the page and returns without sending a second block, so the flag can only come from
    // what the device kept.
    ASSERT_TRUE(Show(qaRealTimeMetering));
    ASSERT_TRUE(Show(qaPhaseAngles));
    EXPECT_TRUE(Form->PhaseAnglesReceived);
}
