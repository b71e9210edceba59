// The Kelvon display decoder: which blocks reach which page, and what they show.
#include "KelvonTestSupport.h"

#include "series/kelvon/KelvonDisplay.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>

namespace {

// Each call of Decode starts from an empty display, so whatever a test finds there comes from that
// one block and the state of the form passed in.
class KelvonDisplay : public ::testing::Test
{
protected:
    // The default locale is process-wide, and the expected texts are written with a decimal point,
    // as in "230.5 V". The C locale holds them to that on a machine whose own locale prints a
    // comma.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A window of the line without a view: the decoder needs only its state.
    std::unique_ptr<TFormKelvonForm> Device(int Model)
    {
        return KelvonTest::NewForm(Model, nullptr, nullptr);
    }

    TKelvonDisplay Decode(const TFormKelvonForm &F, const char *Class, quint16 Start, const QVector<quint16> &Words)
    {
        TKelvonDisplay Display;
        // The decoder reports through the display it is handed, so a block it does not take leaves
        // the display as it was constructed, which is the state Shows looks for.
        DecodeKelvonBlock(F, {QLatin1String(Class)}, Start, Words, Display);
        return Display;
    }
};

// A float register pair, high word first.
void PutFloat(QVector<quint16> &Words, int At, float Value)
{
    // The cast keeps the bit pattern instead of converting the number: 230.5f is 0x43668000 and
    // goes out as 0x4366, 0x8000. Words must already hold At + 2 entries, as nothing is appended.
    const quint32 Bits = std::bit_cast<quint32>(Value);
    Words[At] = quint16(Bits >> 16);
    Words[At + 1] = quint16(Bits & 0xFFFF);
}

// Either result counts as decoded, since a block that only sets LoadSettings leaves the page
// empty.
bool Shows(const TKelvonDisplay &D)
{
    return D.LoadSettings || !D.Page.IsEmpty();
}

}  // namespace

// Every row decodes at each of its counts for its lines, and nothing at one register more or
// less, for another line or for another page.
TEST_F(KelvonDisplay, EachRowHoldsItsCountsLinesAndPageOnly)
{
    // The walk takes its cases from the decoder's own table, so a row added there is tested here
    // without a new case.
    for (const TKelvonDisplayRow &Row : KelvonDisplayRows()) {
        for (int Model : {int(kmA), int(kmB)}) {
            const auto F = Device(Model);
            // Lines is a bit mask indexed by the model number, and the shift binds before the "&".
            // A mask of 2 is true for model 1 and false for model 0.
            const bool Line = Row.Lines >> Model & 1;
            for (int Count : Row.Counts) {
                SCOPED_TRACE(QStringLiteral("%1 x%2 %3 line %4").arg(Row.Start, 4, 16).arg(Count)
                                 .arg(QLatin1String(Row.PageClass)).arg(Model).toStdString());
                const QVector<quint16> Words(Count, 1);
                // For a model outside the mask the same block on the same page must show nothing,
                // so both outcomes are tested in one line.
                EXPECT_EQ(Shows(Decode(*F, Row.PageClass, Row.Start, Words)), Line);
                // This class stands for a foreign page. A table row for this very page would
                // contradict the line above, so adding one means choosing another class here.
                EXPECT_FALSE(Shows(Decode(*F, "TFrameQKB_DataLog", Row.Start, Words)));
                // For a row of one register the lower neighbour is 0, which hands the decoder an
                // empty block.
                for (int Other : {Count - 1, Count + 1}) {
                    // A neighbour the row itself accepts is no counterexample: with counts 9 and
                    // 10, only 8 and 11 are left to test.
                    if (std::find(Row.Counts.begin(), Row.Counts.end(), Other) != Row.Counts.end())
                        continue;
                    const QVector<quint16> OtherWords(Other, 1);
                    // Another row may hold the neighbouring count for the same start, page and
                    // line. The block is then rightly decoded through that row, so nothing can be
                    // expected of this one.
                    bool HeldElsewhere = false;
                    for (const TKelvonDisplayRow &Any : KelvonDisplayRows())
                        HeldElsewhere |= Any.Start == Row.Start && (Any.Lines >> Model & 1)
                            && QLatin1String(Any.PageClass) == QLatin1String(Row.PageClass)
                            && std::find(Any.Counts.begin(), Any.Counts.end(), Other) != Any.Counts.end();
                    if (!HeldElsewhere) {
                        EXPECT_FALSE(Shows(Decode(*F, Row.PageClass, Row.Start, OtherWords))) << Other;
                    }
                }
            }
        }
    }
}

TEST_F(KelvonDisplay, RealTimeValuesOfBothLines)
{
    const auto A = Device(kmA);
    A->AOOutputType = 0;   // a Kelvon A shows mA for any type but 1
    // Line A sends voltage, current, analog output and power in that order; line B puts power
    // third and follows it with two outputs. Decoding one with the other's layout would swap power
    // and output.
    QVector<quint16> Words(8, 0);
    PutFloat(Words, 0, 230.5f);
    PutFloat(Words, 2, 12.25f);
    PutFloat(Words, 4, 4.5f);
    PutFloat(Words, 6, 2.5f);
    const TPageDisplay PageA = Decode(*A, "TFrameQKA_RTMetering", 0x0200, Words).Page;
    // Voltage, current and output are shown with four digits in these cases, so 230.5 gets one
    // decimal and 4.5 becomes "4.500"; power has five decimals.
    EXPECT_EQ(PageA.TextOf("LabelVa"), "230.5 V");
    EXPECT_EQ(PageA.TextOf("LabelIa"), "12.25 A");
    EXPECT_EQ(PageA.TextOf("LabelAO"), "4.500 mA");
    EXPECT_EQ(PageA.TextOf("LabelPsum"), "2.50000 kW");

    const auto B = Device(kmB);
    // The same type 0 that gives mA on line A gives V on line B.
    B->AOOutputType = 0;
    QVector<quint16> BWords(10, 0);
    PutFloat(BWords, 0, 48.0f);
    PutFloat(BWords, 2, 1.5f);
    PutFloat(BWords, 4, 0.072f);
    PutFloat(BWords, 6, 2.5f);
    PutFloat(BWords, 8, 5.0f);
    const TPageDisplay PageB = Decode(*B, "TFrameQKB_RTMetering", 0x0200, BWords).Page;
    EXPECT_EQ(PageB.TextOf("LabelVa"), "48.00 V");
    EXPECT_EQ(PageB.TextOf("LabelIa"), "1.500 A");
    EXPECT_EQ(PageB.TextOf("LabelPsum"), "0.07200 kW");
    EXPECT_EQ(PageB.TextOf("LabelAO1"), "2.500 V");
    EXPECT_EQ(PageB.TextOf("LabelAO2"), "5.000 V");
    EXPECT_TRUE(PageB.TextOf("LabelDI1").isNull());   // 10 registers: no counters
}

// With 14 registers a counting input shows its count in blue with its reset; a state input is
// left to the input answers.
TEST_F(KelvonDisplay, CountersShowOnlyForCountingInputs)
{
    const auto B = Device(kmB);
    B->DI1IsCounter = 1;
    B->DI2IsCounter = 0;
    QVector<quint16> Words(14, 0);
    // The count is 32 bits, high word first: 1 * 65536 + 2 = 65538.
    Words[10] = 1;
    Words[11] = 2;
    // The second input gets a count other than zero, so its missing label below can only come from
    // its type.
    Words[13] = 9;
    const TPageDisplay Page = Decode(*B, "TFrameQKB_RTMetering", 0x0200, Words).Page;
    // ASSERT ends the test here if the label is missing, before the pointer is dereferenced below.
    ASSERT_NE(Page.TextFor("LabelDI1"), nullptr);
    EXPECT_EQ(Page.TextOf("LabelDI1"), "65538");
    EXPECT_EQ(Page.TextFor("LabelDI1")->Colour, QColor(Qt::blue));
    ASSERT_NE(Page.ShownFor("SpeedClearDI1"), nullptr);
    EXPECT_TRUE(Page.ShownFor("SpeedClearDI1")->Visible);
    EXPECT_EQ(Page.TextFor("LabelDI2"), nullptr);
    EXPECT_EQ(Page.ShownFor("SpeedClearDI2"), nullptr);
}

TEST_F(KelvonDisplay, EnergiesAndCharges)
{
    const auto B = Device(kmB);
    // Each quantity is a signed 32-bit number in hundredths over two registers. 0xFFFF, 0xFF9C is
    // -100 and shows as -1.00; reading it as unsigned would give a huge energy.
    QVector<quint16> Words(16, 0);
    Words[1] = 1234;     // E_imp 12.34
    Words[6] = 0xFFFF;   // E_net -1.00
    Words[7] = 0xFF9C;
    Words[9] = 50;       // Q_imp 0.50
    TPageDisplay Page = Decode(*B, "TFrameQKB_RTMetering", 0x0300, Words).Page;
    EXPECT_EQ(Page.TextOf("LabelE_imp"), "12.34 kWh");
    EXPECT_EQ(Page.TextOf("LabelE_net"), "-1.00 kWh");
    EXPECT_EQ(Page.TextOf("LabelQ_imp"), "0.50 Ah");
    // Eight registers end after the fourth energy, so the charge label must stay without a text
    // rather than show zero.
    Page = Decode(*B, "TFrameQKB_RTMetering", 0x0300, Words.mid(0, 8)).Page;
    EXPECT_TRUE(Page.TextOf("LabelQ_imp").isNull());
    const auto A = Device(kmA);
    EXPECT_EQ(Decode(*A, "TFrameQKA_RTMetering", 0x0115, {0, 1234}).Page.TextOf("LabelEp_total"),
              "12.34 kWh");
}

// Each channel's value and packed time stamp; the maxima fill columns 1-2, the minima 3-4.
TEST_F(KelvonDisplay, MaximaAndMinimaWithTheirTimeStamps)
{
    const auto B = Device(kmB);
    // A channel takes five registers, two for the value and three for the stamp. The third channel
    // therefore starts at word 10 and lands in row 2.
    QVector<quint16> Words(15, 0);
    PutFloat(Words, 0, 250.0f);
    // Each stamp word packs two fields, the first in the high byte, and the year counts from 2000:
    // 24 gives 2024.
    Words[2] = quint16((24 << 8) | 3);    // 2024-03
    Words[3] = quint16((15 << 8) | 10);   // day 15, 10 h
    Words[4] = quint16((20 << 8) | 30);   // 20 min 30 s
    PutFloat(Words, 10, 1.25f);
    TPageDisplay Max = Decode(*B, "TFrameQKB_RTMetering", 0x0400, Words).Page;
    ASSERT_NE(Max.CellFor("ListViewMaxMin", 0, 1), nullptr);
    EXPECT_EQ(Max.CellFor("ListViewMaxMin", 0, 1)->Text, "250.0 V");
    EXPECT_EQ(Max.CellFor("ListViewMaxMin", 0, 2)->Text, "2024-03-15 10:20:30");
    EXPECT_EQ(Max.CellFor("ListViewMaxMin", 2, 1)->Text, "1.25000 kW");
    EXPECT_EQ(Max.CellFor("ListViewMaxMin", 0, 3), nullptr);
    // The words are the same as for the maxima; the start address alone moves them to the other
    // columns.
    TPageDisplay Min = Decode(*B, "TFrameQKB_RTMetering", 0x0460, Words).Page;
    EXPECT_EQ(Min.CellFor("ListViewMaxMin", 0, 3)->Text, "250.0 V");
    EXPECT_EQ(Min.CellFor("ListViewMaxMin", 0, 4)->Text, "2024-03-15 10:20:30");
    // The second channel's stamp is all zero, and month 0 and day 0 make no date, so this fixed
    // text appears instead.
    EXPECT_EQ(Min.CellFor("ListViewMaxMin", 1, 4)->Text, "0001-01-01 00:00:00");
    EXPECT_EQ(Min.CellFor("ListViewMaxMin", 0, 1), nullptr);
}

TEST_F(KelvonDisplay, DeviceInformation)
{
    const auto B = Device(kmB);
    TPageDisplay Page = Decode(*B, "TFrameQK_DeviceInfo", 0xF000, KelvonTest::IdentOf("HF 2", "2.01")).Page;
    EXPECT_EQ(Page.TextOf("LabelDevType"), "HF 2 (Kelvon BM)");
    EXPECT_EQ(Page.TextOf("LabelHardVersion"), "HW10");
    EXPECT_EQ(Page.TextOf("LabelSoftVersion"), "2.01");
    EXPECT_EQ(Page.TextOf("ModifyDate"), "20240301");
    // Both run times are 32-bit numbers in hundredths of an hour, high word first: 12345 is
    // 123.45.
    Page = Decode(*B, "TFrameQK_DeviceInfo", 0x0280, {0, 12345, 0, 50}).Page;
    EXPECT_EQ(Page.TextOf("LabelDevRunTime"), "123.45 Hours");
    EXPECT_EQ(Page.TextOf("LabelLoadRunTime"), "0.50 Hours");
    // Unlike the packed stamps of the maxima, the clock gives each field its own register and the
    // year in full.
    Page = Decode(*B, "TFrameQK_DeviceInfo", 0x0284, {2024, 3, 5, 7, 8, 9}).Page;
    EXPECT_EQ(Page.TextOf("LabelDeviceTime"), "2024-03-05 07:08:09");
    // Two characters go into each register, high byte first. The zero registers after "SN12" must
    // not reach the text.
    QVector<quint16> Serial(16, 0);
    Serial[0] = quint16(('S' << 8) | 'N');
    Serial[1] = quint16(('1' << 8) | '2');
    EXPECT_EQ(Decode(*B, "TFrameQK_DeviceInfo", 0xF040, Serial).Page.TextOf("labelSerial"), "SN12");
}

TEST_F(KelvonDisplay, ModelNamesByIdentificationCode)
{
    // In the G codes the second letter picks the name, in the HF codes the digit. The last literal
    // is split because "\x011" would be read as one escape; its control character is dropped from
    // the text.
    const std::pair<const char *, const char *> Cases[] = {
        {"GA 1", "GA 1 (Kelvon AR)"}, {"GB 1", "GB 1 (Kelvon AM)"}, {"GC 1", "GC 1 (Kelvon AP)"},
        {"HF 1", "HF 1 (Kelvon BR)"}, {"HF 3", "HF 3 (Kelvon BP)"}, {"HF 4", "HF 4 (Unknown)"},
        {"ZZ\x01" "1", "ZZ1 (Unknown)"}};
    for (const auto &[Code, Text] : Cases)
        EXPECT_EQ(KelvonDeviceTypeText(QLatin1String(Code) + QStringLiteral("HW102.01240301")), QLatin1String(Text))
            << Code;
}

TEST_F(KelvonDisplay, AnalogOutputTypes)
{
    const auto B = Device(kmB);
    const auto A = Device(kmA);
    struct AOCase
    {
        // The pointer does not own the form; B and A above outlive the table.
        const TFormKelvonForm *F;
        QVector<quint16> Words;
        const char *Text;
    };
    // On line B the first word chooses mA when it is 1 and V otherwise, and a 1 in the second word
    // raises the lower end: {1, 1} is 4 ~ 20mA, {1, 0} is 0 ~ 20mA. Line A reads the first word
    // the other way round, where 1 means volts.
    const AOCase Cases[] = {
        {B.get(), {1, 1, 0, 0, 0, 0, 0, 0, 0}, "4 ~ 20mA"},
        {B.get(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0 ~ 20mA"},
        {B.get(), {0, 1, 0, 0, 0, 0, 0, 0, 0}, "1 ~ 5V"},
        {B.get(), {2, 0, 0, 0, 0, 0, 0, 0, 0}, "0 ~ 5V"},
        {A.get(), {1, 0, 0, 0, 0, 0}, "0 ~ 5V"},
        {A.get(), {0, 0, 0, 0, 0, 0}, "4 ~ 20mA"},
    };
    for (const AOCase &C : Cases)
        EXPECT_EQ(Decode(*C.F, "TFrameQK_DeviceInfo", 0xF200, C.Words).Page.TextOf("LabelAOType"),
                  QLatin1String(C.Text));
}
