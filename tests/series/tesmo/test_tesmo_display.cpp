// The Tesmo display decoder: the dispatch table by start register, exact count and page class,
// the real-time, energy and counter blocks, and the view applying what was decoded.
#include "TesmoViewFixture.h"

#include "platform/EConvertError.h"
#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoPage.h"

#include <QLabel>
#include <QLocale>

#include <cstring>
#include <set>

using namespace TesmoTest;

namespace {

// A block of Count registers that all hold Fill; the tests then overwrite the ones they look at.
QVector<quint16> Words(int Count, quint16 Fill = 0)
{
    return QVector<quint16>(Count, Fill);
}

// Pair counts pairs of registers from 0, and the high word comes first: 230.5 has the bits
// 0x43668000 and is stored as 0x4366, 0x8000. memcpy takes the bits of the float without breaking
// the aliasing rules.
void PutFloat(QVector<quint16> &W, int Pair, float Value)
{
    quint32 Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    W[2 * Pair] = quint16(Bits >> 16);
    W[2 * Pair + 1] = quint16(Bits & 0xFFFF);
}

// The same word order for a signed 32-bit number. The cast to unsigned comes before the shift, so
// a negative value splits into its two's complement words: -5 becomes 0xFFFF, 0xFFFB.
void PutLong(QVector<quint16> &W, int Pair, qint32 Value)
{
    W[2 * Pair] = quint16(quint32(Value) >> 16);
    W[2 * Pair + 1] = quint16(quint32(Value) & 0xFFFF);
}

// Tests the decoder without a view: a block goes in, and the texts and actions it asks for come
// back in a TTesmoDisplay. Each test gets a new form and may change its settings freely.
class TesmoDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the decimal point for texts made with the default locale, whatever the machine is
        // set to.
        QLocale::setDefault(QLocale::c());
        Form = NewForm(lmC, nullptr, nullptr);
        Form->FirmwareText = QStringLiteral("3.01");
    }

    // A null PageClass gives an empty class list, as when no page is on show. If the decoder
    // throws, the display is lost with this call, so a test that looks at a half-decoded block
    // must call DecodeTesmoBlock itself.
    TTesmoDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Block) const
    {
        TTesmoDisplay Display;
        const QStringList Classes = PageClass ? QStringList{QLatin1String(PageClass)} : QStringList{};
        DecodeTesmoBlock(*Form, Classes, Start, Block, Display);
        return Display;
    }

    // The names of the labels a display writes.
    static std::set<QString> Written(const TTesmoDisplay &Display)
    {
        // A label written with an empty text counts as written, and one written twice counts once.
        std::set<QString> Names;
        for (const TPageText &Text : Display.Page.Texts)
            Names.insert(Text.Control);
        return Names;
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

// Whether a decoding row holds a block of Count registers at Start for a page of Class.
bool RowDecodes(quint16 Start, int Count, const QString &Class)
{
    for (const TTesmoDisplayRow &Row : TesmoDisplayRows()) {
        // PageClasses holds class names parted by spaces. They are compared whole, since a plain
        // text search would find "TFrameQC_Base" inside "TFrameQC_BaseSettings". Rows without a
        // decoder or without a class are passed over.
        if (Row.Decode && Row.PageClasses && TesmoDisplayRowHolds(Row, Start, Count, fgFrom301)
            && QString::fromLatin1(Row.PageClasses).split(QLatin1Char(' ')).contains(Class))
            return true;
    }
    return false;
}

bool Reloads(const TTesmoDisplay &Display)
{
    return Display.Actions.contains(TTesmoViewAction::ReloadSettingsPage);
}

}  // namespace

TEST(TesmoDisplayRows, TheTableKnows145StartRegisters)
{
    // A set, because several rows may share a start register and differ in count or page.
    std::set<quint16> Starts;
    for (const TTesmoDisplayRow &Row : TesmoDisplayRows())
        for (quint16 Start : TesmoDisplayRowStarts(Row))
            Starts.insert(Start);
    EXPECT_EQ(Starts.size(), 145u);
}

// Every row that decodes changes its page at its count, and nothing at one register more or
// less or on a page of another class.
TEST_F(TesmoDisplayTest, EveryDecodedRowChangesItsPageAtItsCountOnly)
{
    // Pulse counters reach the energy page only through a named channel; the name gives those rows
    // a label to change.
    Form->PulseInputChannels[0].Name = QStringLiteral("Water");
    const char *const Other = "TFrameQF3_Alarm";
    for (const TTesmoDisplayRow &Row : TesmoDisplayRows()) {
        // One register more or less means nothing for a row that takes any count.
        if (!Row.Decode || Row.Count == TesmoAnyCount)
            continue;
        // A row without classes is not tied to a page, so one class stands in for all.
        const QStringList Classes = Row.PageClasses
            ? QString::fromLatin1(Row.PageClasses).split(QLatin1Char(' '))
            : QStringList{QStringLiteral("TFrameQC_Base")};
        // A row of the older maps is tried on a meter of that map; some decoders take a block
        // from one model only, so the row must change its page for one of them.
        const bool OlderMap = Row.Gate == TTesmoCountGate::Below201 || Row.Gate == TTesmoCountGate::Below301;
        // Set for each row, as the row before may have left the other version in place.
        Form->FirmwareText = QLatin1String(OlderMap ? "2.00" : "3.01");
        for (quint16 Start : TesmoDisplayRowStarts(Row)) {
            for (const QString &Class : Classes) {
                SCOPED_TRACE(testing::Message() << std::hex << "0x" << Start << std::dec << " x"
                                                << Row.Count << " on " << Class.toStdString());
                // Keeps the bytes alive: constData() of a temporary would dangle by the time
                // Decode reads it.
                const QByteArray Name = Class.toLatin1();
                // A module block changes its page only when it names a module ("E").
                const bool Module = Start == 0xF010 || Start == 0xF025;
                bool Changed = false;
                // Stops at the first model whose decoder takes the block.
                for (int Model = lmA; Model <= lmD && !Changed; ++Model) {
                    Form->SubType = Model;
                    const TTesmoDisplay Held = Decode(Name.constData(), Start, Words(Row.Count, Module ? 0x4531 : 0x0101));
                    Changed = !Held.Page.IsEmpty() || !Held.Actions.isEmpty();
                }
                EXPECT_TRUE(Changed);
                // The search above leaves the model it ended on, so the checks that follow go back
                // to one fixed model.
                Form->SubType = lmC;
                for (int Count : {Row.Count - 1, Row.Count + 1}) {
                    if (RowDecodes(Start, Count, Class))
                        continue;   // a block of both lengths (the clock with and without weekday)
                    const TTesmoDisplay Wrong = Decode(Name.constData(), Start, Words(Count, 0x0101));
                    // Only the texts and the reload are checked, not that Actions is empty: some
                    // blocks ask for the wiring panels whatever page is on show.
                    EXPECT_TRUE(Wrong.Page.IsEmpty()) << Count;
                    EXPECT_FALSE(Reloads(Wrong)) << Count;
                }
                if (Row.PageClasses) {
                    // Has to be a class the row does not name, so a row for the alarm page is
                    // tried on the base page instead.
                    const char *Another = Classes.contains(QLatin1String(Other)) ? "TFrameQC_Base" : Other;
                    const TTesmoDisplay Elsewhere = Decode(Another, Start, Words(Row.Count, 0x0101));
                    EXPECT_TRUE(Elsewhere.Page.IsEmpty());
                    EXPECT_FALSE(Reloads(Elsewhere));
                }
            }
        }
    }
}

TEST_F(TesmoDisplayTest, RealTimeWordsFillTheirLabelsExceptRegister30)
{
    // Voltages are multiplied by the first ratio, currents by the second and powers by both.
    // Registers left at 0 still write their labels, which the count at the end relies on.
    Form->PTRatio = 2.0;
    Form->CTRatio = 10.0;
    QVector<quint16> W = Words(37);
    W[0] = 5002;     // 50.02 Hz
    W[1] = 2301;     // 230.1 V x 2
    W[7] = 1234;     // 1.234 A x 10
    W[11] = 0xFFF6;  // -10 x 2 x 10 / 1000
    W[20] = 0xFC18;  // -1000: -1.000
    W[24] = 1000;    // exactly 100 %
    W[26] = 'L';
    // A value that would stand out: register 30 has no label, and the 36 labels below are the 37
    // registers less this one.
    W[30] = 9999;
    // 500 x 2 x 10 / 1000 = 10.00 kVA.
    W[31] = 500;
    const TTesmoDisplay D = Decode("TFrameQC_Base", 0x0130, W);
    EXPECT_EQ(D.Page.TextOf("LabelF"), "50.02 Hz");
    EXPECT_EQ(D.Page.TextOf("LabelVa"), "460.2 V");
    EXPECT_EQ(D.Page.TextOf("LabelIa"), "12.34 A");
    EXPECT_EQ(D.Page.TextOf("LabelPa"), "-0.200 kW");
    EXPECT_EQ(D.Page.TextOf("LabelPFa"), "-1.000");
    EXPECT_EQ(D.Page.TextOf("LabelU_unbl"), "100 %");
    EXPECT_EQ(D.Page.TextOf("LabelRT"), "L");
    EXPECT_EQ(D.Page.TextOf("LabelDmd_Ssum"), "10.00 kVA");
    EXPECT_EQ(Written(D).size(), 36u);   // every register but 30
}

TEST_F(TesmoDisplayTest, TheTesmoDPageTakesOnlyCurrentsAndPowers)
{
    // The block is the same as for the other page; the class alone decides that just these 15
    // labels are written.
    const TTesmoDisplay D = Decode("TFrameQD_Base", 0x0130, Words(37, 100));
    const std::set<QString> Expected = {"LabelIa", "LabelIb", "LabelIc", "LabelPa", "LabelPb",
                                        "LabelPc", "LabelPsum", "LabelQa", "LabelQb", "LabelQc",
                                        "LabelQsum", "LabelSa", "LabelSb", "LabelSc", "LabelSsum"};
    EXPECT_EQ(Written(D), Expected);
    // The length must match exactly: one register less or more than 37 writes nothing.
    EXPECT_TRUE(Decode("TFrameQC_Base", 0x0130, Words(36)).Page.IsEmpty());
    EXPECT_TRUE(Decode("TFrameQC_Base", 0x0130, Words(38)).Page.IsEmpty());
}

TEST_F(TesmoDisplayTest, ANaNPairLeavesItsLabelEmptyAndFillsTheOthers)
{
    // 98 registers are 49 floats, one for each label of the page.
    QVector<quint16> W = Words(98);
    for (int Pair = 0; Pair < 49; ++Pair)
        PutFloat(W, Pair, 230.5f);
    W[2] = 0x7FC0;   // pair 1 (Volts AN): NaN
    W[3] = 0;
    const TTesmoDisplay D = Decode("TFrameQC_Base", 0x2180, W);
    // TextFor is null for a label that was not written, so this tells a label cleared by the NaN
    // from one left as it was.
    ASSERT_NE(D.Page.TextFor("LabelVa"), nullptr);
    EXPECT_EQ(D.Page.TextOf("LabelVa"), "");
    // Pair 2 lies in W[4] and W[5]. The form's formatter and the literal text must both agree with
    // the decoder.
    EXPECT_EQ(D.Page.TextOf("LabelVb"), Form->FormatVoltageFloat(W[4], W[5]));
    EXPECT_EQ(D.Page.TextOf("LabelVb"), "230.5 V");
    EXPECT_EQ(D.Page.TextOf("LabelPredDmd_I4"), Form->FormatCurrentFloat(W[96], W[97]));
    EXPECT_EQ(Written(D).size(), 49u);

    // The Tesmo D page: pairs 9 to 27.
    const TTesmoDisplay DD = Decode("TFrameQD_Base", 0x2180, W);
    // Pairs 9 to 27 are 19 labels. LabelVb belongs to pair 2 and falls outside.
    EXPECT_EQ(Written(DD).size(), 19u);
    EXPECT_EQ(DD.Page.TextFor("LabelVb"), nullptr);
    EXPECT_NE(DD.Page.TextFor("LabelIavg"), nullptr);
}

TEST_F(TesmoDisplayTest, EnergiesFromMap301FollowTheReadingType)
{
    // 84 registers hold 42 signed numbers. The first is 0x04D2 = 1234 and the last, pair 41, is
    // -5, so both ends of the block are checked.
    QVector<quint16> W = Words(84);
    W[0] = 0x0000;
    W[1] = 0x04D2;
    PutLong(W, 41, -5);
    Form->DeviceEnergyReadingType = 1;
    TTesmoDisplay D = Decode("TFrameQC_RTEnergy", 0x2080, W);
    EXPECT_EQ(D.Page.TextOf("LabelEp_imp"), "1.234 kWh");
    EXPECT_EQ(D.Page.TextOf("LabelEsc_exp"), "-0.005 kVAh");
    EXPECT_EQ(Written(D).size(), 42u);
    // Type 1 reads the numbers as thousandths and type 0 as tenths: 1234 is "1.234 kWh" under the
    // first and "123.4 kWh" under the second.
    Form->DeviceEnergyReadingType = 0;
    D = Decode("TFrameQC_RTEnergy", 0x2080, W);
    EXPECT_EQ(D.Page.TextOf("LabelEp_imp"), "123.4 kWh");
    EXPECT_EQ(D.Page.TextOf("LabelEq_q4"), Form->FormatReactiveEnergy(W[30], W[31]));
    EXPECT_EQ(D.Page.TextOf("LabelEsc_exp"), "-0.5 kVAh");
}

TEST_F(TesmoDisplayTest, OldMapEnergiesGoToTheLabelsOfThePageOnShow)
{
    Form->FirmwareText = QStringLiteral("2.50");
    QVector<quint16> W = Words(10);
    PutLong(W, 0, 12345);
    PutLong(W, 4, 7);
    // The two pages name the same energy differently, LabelEp_pos here and LabelEp_imp below; each
    // must get its own name and not the other's.
    const TTesmoDisplay THD = Decode("TFrameQF_EnergyTHD", 0x0156, W);
    EXPECT_EQ(THD.Page.TextOf("LabelEp_pos"), "1234.5 kWh");
    EXPECT_EQ(THD.Page.TextOf("LabelEs"), "0.7 kVAh");
    EXPECT_EQ(THD.Page.TextFor("LabelEp_imp"), nullptr);
    const TTesmoDisplay RT = Decode("TFrameQC_RTEnergy", 0x0156, W);
    EXPECT_EQ(RT.Page.TextOf("LabelEp_imp"), "1234.5 kWh");
    EXPECT_EQ(RT.Page.TextFor("LabelEp_pos"), nullptr);

    // 30 registers are 15 numbers; pair 14 is the last, and 30 tenths show as 3.0.
    QVector<quint16> Phases = Words(30);
    PutLong(Phases, 14, 30);
    const TTesmoDisplay P = Decode("TFrameQC_RTEnergy", 0x0160, Phases);
    EXPECT_EQ(P.Page.TextOf("LabelEsc"), "3.0 kVAh");
    EXPECT_EQ(Written(P).size(), 15u);
}

TEST_F(TesmoDisplayTest, CountersGoToTheDigitalIOPageOrToTheNamedPulseRows)
{
    QVector<quint16> W = Words(8);
    PutLong(W, 0, 10);
    PutLong(W, 1, 20);
    PutLong(W, 2, 3);
    PutLong(W, 3, -1);
    // The same four counters can arrive under either start register and must decode alike. This
    // page shows them as plain signed counts, without a ratio.
    for (quint16 Start : {quint16(0x03A0), quint16(0x2160)}) {
        SCOPED_TRACE(Start);
        const TTesmoDisplay DIDO = Decode("TFrameQC_DIDO", Start, W);
        EXPECT_EQ(DIDO.Page.TextOf("LabelDI1Counter"), "10");
        EXPECT_EQ(DIDO.Page.TextOf("LabelDI4Counter"), "-1");
        EXPECT_EQ(Written(DIDO).size(), 4u);
    }

    // Channels 1 and 3 named: rows 1 and 2; rows 3 and 4 keep their texts.
    TPulseInputChannel &One = Form->PulseInputChannels[0];
    // The fields are name, category, ratio and unit. The ratio is a text that multiplies the
    // counter: 10 x 0.5 = 5.
    One = {QStringLiteral("Water"), QStringLiteral("Water"), QStringLiteral("0.5"), QStringLiteral("m3")};
    Form->PulseInputChannels[1].Name.clear();
    TPulseInputChannel &Three = Form->PulseInputChannels[2];
    Three = {QStringLiteral("Boiler"), QStringLiteral("Gas"), QStringLiteral("2.5"), QStringLiteral("ft3")};
    Form->PulseInputChannels[3].Name.clear();
    const TTesmoDisplay RT = Decode("TFrameQC_RTEnergy", 0x03A0, W);
    EXPECT_EQ(RT.Page.TextOf("LabelName1"), "Water");
    EXPECT_EQ(RT.Page.TextOf("LabelReading1"), "5");
    EXPECT_EQ(RT.Page.TextOf("LabelUnit1"), "m3");
    EXPECT_EQ(RT.Page.TextOf("LabelName2"), "Boiler");
    EXPECT_EQ(RT.Page.TextOf("LabelCategory2"), "Gas");
    // Rows are filled without gaps, but each channel keeps its own counter: row 2 shows channel 3,
    // so 3 x 2.5 = 7.5, and not the 20 of the unnamed channel 2.
    EXPECT_EQ(RT.Page.TextOf("LabelReading2"), "7.5");
    EXPECT_EQ(RT.Page.TextOf("LabelUnit2"), "ft3");
    // Two rows of four labels: name, category, reading and unit.
    EXPECT_EQ(Written(RT).size(), 8u);
    EXPECT_EQ(RT.Page.TextFor("LabelDI1Counter"), nullptr);
}

// Neighbouring start registers are different blocks.
TEST_F(TesmoDisplayTest, NeighbouringStartsAreDifferentBlocks)
{
    Form->FirmwareText = QStringLiteral("2.50");
    // 63 registers at 0x2161 belong to the settings page and 8 at 0x2160 to the counters; the last
    // two checks swap the pages, and neither block may touch the other's.
    EXPECT_TRUE(Reloads(Decode("TFrameQFN_NetModuleSettings2", 0x2161, Words(63))));
    EXPECT_FALSE(Decode("TFrameQC_DIDO", 0x2160, Words(8)).Page.IsEmpty());
    EXPECT_TRUE(Decode("TFrameQFN_NetModuleSettings2", 0x2160, Words(8)).Actions.isEmpty());
    EXPECT_TRUE(Decode("TFrameQC_DIDO", 0x2161, Words(63)).Page.IsEmpty());
}

// The General blocks re-apply the wiring whatever page is on show; the settings page of its
// class reloads.
TEST_F(TesmoDisplayTest, GeneralBlocksReloadTheirPageAndReapplyTheWiring)
{
    const TTesmoDisplay Wrong = Decode("TFrameQF_BaseSettings", 0x0100, Words(20));
    EXPECT_FALSE(Reloads(Wrong));
    EXPECT_TRUE(Wrong.Actions.contains(TTesmoViewAction::ShowWiringPanels));
    // With no page on show there is nothing to reload, yet the wiring is still applied.
    EXPECT_TRUE(Decode(nullptr, 0x0100, Words(7)).Actions.contains(TTesmoViewAction::ShowWiringPanels));
    EXPECT_TRUE(Reloads(Decode("TFrameQC_BaseSettings", 0x0100, Words(20))));

    const TTesmoDisplay New = Decode("TFrameQF3_BaseSettings", 0x1000, Words(45));
    // The comparison includes the order: the page reloads before the wiring panels are set.
    EXPECT_EQ(New.Actions, (QVector<TTesmoViewAction>{TTesmoViewAction::ReloadSettingsPage,
                                                      TTesmoViewAction::ShowWiringPanels}));
    // The same start with 96 registers is a different block and must not be taken for the
    // settings.
    const TTesmoDisplay MaxMin = Decode("TFrameQF3_BaseSettings", 0x1000, Words(96));
    EXPECT_TRUE(MaxMin.Actions.isEmpty());
}

// A ratio that is no number ends the block with the error; the rows before it stay decoded.
TEST_F(TesmoDisplayTest, ARatioThatIsNoNumberEndsTheBlockAfterTheRowsBefore)
{
    Form->PulseInputChannels[0] = {QStringLiteral("Water"), QString(), QStringLiteral("2"), QString()};
    Form->PulseInputChannels[1] = {QStringLiteral("Gas"), QString(), QStringLiteral("two"), QString()};
    QVector<quint16> W = Words(8);
    PutLong(W, 0, 4);
    TTesmoDisplay Display;
    // Called directly and not through Decode, so that Display outlives the exception and shows
    // what was written before it.
    EXPECT_THROW(DecodeTesmoBlock(*Form, {QStringLiteral("TFrameQC_RTEnergy")}, 0x2160, W, Display),
                 EConvertError);
    // 4 x 2 = 8; the second row stops at its ratio, before its reading is written.
    EXPECT_EQ(Display.Page.TextOf("LabelReading1"), "8");
    EXPECT_EQ(Display.Page.TextFor("LabelReading2"), nullptr);
}

// ---- through the view ----

// The view writes what was decoded before an error into the page, and lets the error go on to
// the device logic's caller (whose guard keeps the connection polling).
TEST_F(TesmoViewTest, ADecodingErrorLeavesTheLabelsFilledSoFar)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    ASSERT_TRUE(Show(lpEnergyRealTime));
    StandInPage()->AddNamedControls({QStringLiteral("LabelName1"), QStringLiteral("LabelReading1"),
                                     QStringLiteral("LabelName2"), QStringLiteral("LabelReading2")});
    Form->PulseInputChannels[0] = {QStringLiteral("Water"), QString(), QStringLiteral("2"), QString()};
    Form->PulseInputChannels[1] = {QStringLiteral("Gas"), QString(), QStringLiteral("two"), QString()};
    QVector<quint16> W = Words(8);
    PutLong(W, 0, 4);
    EXPECT_THROW(View()->ShowRegisters(0x2160, W), EConvertError);
    EXPECT_EQ(Control<QLabel>("LabelReading1")->text(), "8");
    // The name is written before the ratio is read, so the failing row has its name but an empty
    // reading.
    EXPECT_EQ(Control<QLabel>("LabelName2")->text(), "Gas");
    EXPECT_EQ(Control<QLabel>("LabelReading2")->text(), "");
}

TEST_F(TesmoViewTest, TheRealTimePageShowsTheFloatBlock)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    QVector<quint16> W = Words(98);
    // Pair 1 is LabelVa; 231.25 is shown with one decimal as 231.3. Pair 48 is the last of the
    // block.
    PutFloat(W, 1, 231.25f);
    PutFloat(W, 48, 12.5f);
    View()->ShowRegisters(0x2180, W);
    EXPECT_EQ(Control<QLabel>("LabelVa")->text(), "231.3 V");
    EXPECT_EQ(Control<QLabel>("LabelPredDmd_I4")->text(), Form->FormatCurrentFloat(W[96], W[97]));
    // An answer of another length or for another page changes nothing.
    View()->ShowRegisters(0x2180, Words(97, 0x4300));
    View()->ShowRegisters(0x2160, Words(8, 0x4300));
    // Two words of 0x4300 make a float of about 128.3, so a block taken by mistake would have
    // changed this text.
    EXPECT_EQ(Control<QLabel>("LabelVa")->text(), "231.3 V");
}
