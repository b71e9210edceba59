// The decoders of the Pyrel settings blocks: each block at its read count and not at one less or
// one more, the fields of each block, the ratios of the General block, and blocks whose time or
// date does not encode, which change nothing.
#include "PyrelKeys.h"
#include "PyrelTestLocale.h"

#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "series/pyrel/PyrelSettingsCapture.h"
#include "series/pyrel/PyrelValueConversion.h"

#include <initializer_list>
#include <utility>

namespace {

// Count words of 1 (a valid time 01:01:01 and date 0001-01-01 wherever they lie) with the
// given words set.
QVector<quint16> PyrelBlock(int Count, std::initializer_list<std::pair<int, quint16>> Set = {})
{
    // The filler is 1 and not 0 because a month or day of 0 does not encode, so a block of zeros
    // would be refused wherever it holds a date. Each position in Set must lie below Count.
    QVector<quint16> Words(Count, 1);
    for (const auto &[At, Value] : Set)
        Words[At] = Value;
    return Words;
}

// A start register with the one word count at which it is decoded as a settings block.
struct PyrelBlockCase
{
    quint16 Start;
    int Count;
};

// Some reads overlap: 22 words from 0x1009 run to 0x101E, across the starts 0x1013, 0x1015, 0x101A
// and 0x101D. Seasons lie 75 words apart (0x1086 + 75 = 0x10D1), so the reads of 76 end on the
// first word after their season. The start and count together pick the decoder, never the address
// range alone.
const PyrelBlockCase PyrelBlockCases[] = {
    {0x1000, 19}, {0x1009, 22}, {0x1013, 7},  {0x1015, 1},  {0x101A, 3},  {0x101D, 8},
    {0x1025, 1},  {0x1027, 2},  {0x1028, 20}, {0x103D, 1},  {0x103E, 2},  {0x1040, 2},
    {0x1086, 75}, {0x10D1, 76}, {0x111C, 75}, {0x1167, 76}, {0x14F0, 80}, {0x32A8, 22},
};

TDateTime PyrelTime(int H, int M, int S)
{
    return DateTime::EncodeTime(H, M, S);
}

// GoogleTest builds a new fixture for each test and parameter, so Image and Conv start fresh there
// but carry over between the captures inside one test. Several tests below rely on that to show
// which fields a later block leaves alone.
class PyrelSettingsCapture : public DecimalLocaleTest
{
protected:
    // A decoder is built for each call, so what one capture passes on to the next is held in Image
    // and Conv alone.
    bool Capture(quint16 Start, const QVector<quint16> &Words, bool Tcp = false)
    {
        return TPyrelSettingsCapture(Image, Conv, Tcp).Capture(Start, Words);
    }

    // A block that does not encode raises the conversion error of the encoders and leaves the
    // image as it was.
    void ExpectRefusedWhole(quint16 Start, const QVector<quint16> &Words)
    {
        // A copy of the whole image, so that the comparison at the end also catches a field that
        // the calling test does not name.
        const TPyrelSettings Before = Image;
        try {
            Capture(Start, Words);
            // ADD_FAILURE records the failure without leaving the function, so the image is still
            // compared when no exception came.
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &E) {
            // The text is checked too, since a number that fails to parse also raises
            // EConvertError and must not pass for a date or time that does not encode.
            EXPECT_TRUE(E.message().contains(QLatin1String("encode"))) << E.what();
        }
        EXPECT_TRUE(Image == Before);
    }

    TPyrelSettings Image;
    TPyrelValueConversion Conv;
};

}  // namespace

TEST_P(PyrelSettingsCapture, EachBlockAtItsCountOnly)
{
    for (const PyrelBlockCase &Case : PyrelBlockCases) {
        SCOPED_TRACE(QString::number(Case.Start, 16).toStdString());
        // For the blocks of a single word the lower count is 0, so an empty read has to be refused
        // as well.
        for (int Count : {Case.Count - 1, Case.Count + 1}) {
            EXPECT_FALSE(TPyrelSettingsCapture::IsSettingsBlock(Case.Start, Count));
            EXPECT_FALSE(Capture(Case.Start, PyrelBlock(Count)));
            // This compares with a new image, which holds only because the loop resets Image after
            // each case.
            EXPECT_TRUE(Image == TPyrelSettings());
        }
        EXPECT_TRUE(TPyrelSettingsCapture::IsSettingsBlock(Case.Start, Case.Count));
        EXPECT_TRUE(Capture(Case.Start, PyrelBlock(Case.Count)));
        // A block of ones must leave a trace in at least one field. Months alone would not show
        // it, as month 1 is stored as 0, the value a new image has.
        EXPECT_FALSE(Image == TPyrelSettings()) << "the block changed nothing";
        Image = TPyrelSettings();
    }
}

TEST_P(PyrelSettingsCapture, OtherBlocksAreNotSettings)
{
    EXPECT_FALSE(Capture(0x0400, PyrelBlock(10)));
    EXPECT_FALSE(Capture(0x4000, PyrelBlock(66)));
    // 18 words from 0x1001 end at the same register as the General block (0x1000 + 19 = 0x1013),
    // yet a read that starts inside a block is not taken.
    EXPECT_FALSE(Capture(0x1001, PyrelBlock(18)));
    EXPECT_TRUE(Image == TPyrelSettings());
}

TEST_P(PyrelSettingsCapture, GeneralOnASerialLink)
{
    const QVector<quint16> W = PyrelBlock(
        19, {{0, 42}, {1, 5}, {2, 9600}, {3, 2}, {4, 0}, {5, 0x0001}, {6, 0x86A0}, {7, 1000},
             {8, 200}, {18, 3}});
    // PT1 takes two words, high word first, in tenths: 0x0001 and 0x86A0 make 65536 + 34464 =
    // 100000, shown as 10000.0. PT2 is one word in tenths, 1000 for 100.0, while CT1 is a whole
    // number.
    ASSERT_TRUE(Capture(0x1000, W));
    EXPECT_EQ(Image.Str(u"Password"), QStringLiteral("0042"));
    EXPECT_EQ(Image.Str(u"Address"), QStringLiteral("5"));
    EXPECT_EQ(Image.Str(u"Baudrate"), QStringLiteral("9600"));
    EXPECT_EQ(Image.Int(u"VoltageWiring"), 2);
    EXPECT_EQ(Image.Int(u"CurrentWiring"), 0);
    EXPECT_EQ(Image.Str(u"PT1"), L("10000.0"));
    EXPECT_EQ(Image.Str(u"PT2"), L("100.0"));
    EXPECT_EQ(Image.Str(u"CT1"), QStringLiteral("200"));
    EXPECT_EQ(Image.Str(u"BacklightTime"), QStringLiteral("3"));
    // Word 3, the voltage wiring, decides: 2 counts as line to line and 1 does not.
    EXPECT_TRUE(TPyrelSettingsCapture::LineToLineWiring(W));
    EXPECT_FALSE(TPyrelSettingsCapture::LineToLineWiring(PyrelBlock(19, {{3, 1}})));
}

// Over Modbus TCP the General page shows no password; the form keeps the meter's own.
TEST_P(PyrelSettingsCapture, GeneralOverTcpKeepsNoPassword)
{
    // A password is set first, so that the empty text afterwards proves that the capture over TCP
    // cleared the field and did not merely leave it unset.
    Image.SetStr(u"Password", QStringLiteral("1234"));
    ASSERT_TRUE(Capture(0x1000, PyrelBlock(19, {{0, 7}}), true));
    EXPECT_EQ(Image.Str(u"Password"), QString());
    // The text is padded with zeros to four digits, as the serial capture shows 42 as 0042.
    EXPECT_EQ(TPyrelSettingsCapture::PasswordText(7), QStringLiteral("0007"));
    EXPECT_EQ(TPyrelSettingsCapture::PasswordText(9999), QStringLiteral("9999"));
}

TEST_P(PyrelSettingsCapture, GeneralRatios)
{
    // PT1 10000.0 V over PT2 100.0 V; CT1 200 on a 1 A input.
    const QVector<quint16> W = PyrelBlock(19, {{5, 0x0001}, {6, 0x86A0}, {7, 1000}, {8, 200}});
    // The second argument is the rated current of the input, which divides CT1: 200 / 1 = 200 here
    // and 200 / 5 = 40 below. The PT ratio, 10000.0 / 100.0 = 100, does not depend on it.
    EXPECT_DOUBLE_EQ(TPyrelSettingsCapture::TakeRatios(W, 1.0, Conv), 100.0);
    EXPECT_DOUBLE_EQ(Conv.PTRatio, 100.0);
    EXPECT_DOUBLE_EQ(Conv.CTRatio, 200.0);
    EXPECT_DOUBLE_EQ(TPyrelSettingsCapture::TakeRatios(W, 5.0, Conv), 100.0);
    EXPECT_DOUBLE_EQ(Conv.CTRatio, 40.0);

    // A divisor of 0 keeps the ratio it would divide into.
    TPyrelSettingsCapture::TakeRatios(PyrelBlock(19, {{7, 0}, {8, 500}}), 0.0, Conv);
    // These are the ratios left by the call with 5.0 above, so the order of the calls matters. PT2
    // is 0 and the rated current is 0.0, and the new CT1 of 500 is not taken either.
    EXPECT_DOUBLE_EQ(Conv.PTRatio, 100.0);
    EXPECT_DOUBLE_EQ(Conv.CTRatio, 40.0);
}

// A PT1 or CT1 of 0, or a negative PT1, is taken as read; nothing scaled by it is shown or
// parsed, rather than shown wrong.
TEST_P(PyrelSettingsCapture, RatiosThatCannotScale)
{
    // Only the dividends are 0 here, the divisors are valid, so both ratios really become 0
    // instead of keeping their former values.
    TPyrelSettingsCapture::TakeRatios(PyrelBlock(19, {{5, 0}, {6, 0}, {7, 1000}, {8, 0}}), 5.0,
                                      Conv);
    EXPECT_EQ(Conv.PTRatio, 0.0);
    EXPECT_EQ(Conv.CTRatio, 0.0);
    EXPECT_EQ(Conv.FormatVoltageWord(2300), QString());
    EXPECT_EQ(Conv.FormatCurrentWord(1234), QString());
    EXPECT_THROW(Conv.ParseVoltageSetpoint(L("230.0")), EConvertError);
    EXPECT_THROW(Conv.ParseCurrentSetpoint(L("5.0")), EConvertError);

    // The two words form a signed 32-bit number: 0xFFFFFC18 is -1000, or -100.0 in tenths, and
    // over a PT2 of 100.0 that gives a ratio of -1.
    const QVector<quint16> Negative = PyrelBlock(19, {{5, 0xFFFF}, {6, 0xFC18}, {7, 1000}});
    TPyrelSettingsCapture::TakeRatios(Negative, 5.0, Conv);
    EXPECT_DOUBLE_EQ(Conv.PTRatio, -1.0);
    EXPECT_EQ(Conv.FormatVoltageWord(2300), QString());
    EXPECT_THROW(Conv.ParseVoltageSetpoint(L("230.0")), EConvertError);
    // A ratio that cannot scale does not refuse the block: the image still shows PT1 as the meter
    // holds it.
    ASSERT_TRUE(Capture(0x1000, Negative));
    EXPECT_EQ(Image.Str(u"PT1"), L("-100.0"));
}

TEST_P(PyrelSettingsCapture, DigitalIO)
{
    ASSERT_TRUE(Capture(0x1009, PyrelBlock(22, {{0, 2}, {3, 5}, {4, 10}, {6, 500}, {21, 3}})));
    EXPECT_EQ(Image.Int(u"DOType"), 2);
    // The pulse width is held in steps of 20, so 5 reads as 100. The pulse constant and the
    // momentary time are taken unscaled.
    EXPECT_EQ(Image.Str(u"DOPulseWidth"), QStringLiteral("100"));
    EXPECT_EQ(Image.Str(u"DOPulseConst"), QStringLiteral("10"));
    EXPECT_EQ(Image.Str(u"RO1MomentaryOnTime"), QStringLiteral("500"));
    // Word 21 is register 0x101E, which the Alarm block also reads as its word 1. ROType is taken
    // from this block alone.
    EXPECT_EQ(Image.Int(u"ROType"), 3);
}

// The method register holds one bit; anything else leaves the method as it was.
TEST_P(PyrelSettingsCapture, DemandMethodSingleBitsOnly)
{
    // The steps build on each other through Image. 8 is bit 3 and gives method 3, then 3 has two
    // bits set and keeps it; 16 gives 4, and 0 has no bit and keeps that. 1 gives method 0, and
    // 32, one bit beyond method 4, still reads 0.
    const std::pair<quint16, int> Steps[] = {{8, 3}, {3, 3}, {16, 4}, {0, 4}, {1, 0}, {32, 0}};
    for (const auto &[Word, Method] : Steps) {
        SCOPED_TRACE(Word);
        ASSERT_TRUE(Capture(0x1013, PyrelBlock(7, {{0, 15}, {5, Word}, {6, 5}})));
        EXPECT_EQ(Image.Int(u"DemandCalculationMethod"), Method);
    }
    EXPECT_EQ(Image.Str(u"DemandPeriod"), QStringLiteral("15"));
    EXPECT_EQ(Image.Str(u"DemandSubperiod"), QStringLiteral("5"));
    ASSERT_TRUE(Capture(0x1040, PyrelBlock(2, {{0, 3}, {1, 2}})));
    EXPECT_EQ(Image.Int(u"DISyncDemandSelect"), 3);
    // The second word reads one lower than the meter's value, 2 as 1, while the first is kept as
    // it is.
    EXPECT_EQ(Image.Int(u"DISyncDemandCondition"), 1);
}

TEST_P(PyrelSettingsCapture, EnergyTimesAndMonth)
{
    const QVector<quint16> W = PyrelBlock(
        20, {{0, 1}, {3, 2}, {4, 28}, {5, 23}, {6, 59}, {7, 58}, {8, 1}, {10, 12}, {11, 0},
             {12, 0}, {13, 2}, {15, 1}, {16, 31}, {17, 0}, {18, 30}, {19, 0}});
    // Each time takes three words, hour, minute and second: words 5 to 7, 10 to 12 and 17 to 19.
    // The clear month in word 15 is stored one lower, so January (1) becomes 0.
    ASSERT_TRUE(Capture(0x1028, W));
    EXPECT_TRUE(Image.Bool(u"EnabledTOU"));
    EXPECT_EQ(Image.Int(u"TOUMonthlyBalanceMode"), 2);
    EXPECT_EQ(Image.Str(u"TOUMonthlyBalanceAssignedDay"), QStringLiteral("28"));
    EXPECT_EQ(Image.Time(u"TOUMonthlyBalanceAssignedTime"), PyrelTime(23, 59, 58));
    EXPECT_EQ(Image.Time(u"EnergyFreezeAssignedTime"), PyrelTime(12, 0, 0));
    EXPECT_EQ(Image.Int(u"TOUClearMode"), 2);
    EXPECT_EQ(Image.Int(u"TOUClearAssignedMonth"), 0) << "months are kept from 0";
    EXPECT_EQ(Image.Str(u"TOUClearAssignedDay"), QStringLiteral("31"));
    EXPECT_EQ(Image.Time(u"TOUClearAssignedTime"), PyrelTime(0, 30, 0));

    ASSERT_TRUE(Capture(0x103E, PyrelBlock(2, {{0, 2}, {1, 1}})));
    EXPECT_EQ(Image.Int(u"EnergyMode"), 2);
    EXPECT_EQ(Image.Int(u"PowerSCalculationMethod"), 1);
}

// The last time of the block does not encode: not even the fields before it change.
TEST_P(PyrelSettingsCapture, EnergyWithABadTimeChangesNothing)
{
    // Word 17 is the hour of the clear time, and 25 is no hour. Word 0 would have switched
    // EnabledTOU on, so a decoder that wrote fields as it went would be caught here.
    ExpectRefusedWhole(0x1028, PyrelBlock(20, {{0, 1}, {3, 2}, {17, 25}}));
    EXPECT_FALSE(Image.Bool(u"EnabledTOU"));
}

TEST_P(PyrelSettingsCapture, Seasons)
{
    struct Season
    {
        quint16 Start;
        int Count;
        int Number;
    };
    // A season fills 11 + 8 * 8 = 75 words: eleven of its own and eight for each of its eight
    // sectors. Seasons 2 and 4 are read with one word more, behind the last sector.
    for (const Season &S : {Season{0x1086, 75, 1}, Season{0x10D1, 76, 2},
                            Season{0x111C, 75, 3}, Season{0x1167, 76, 4}}) {
        SCOPED_TRACE(S.Number);
        // Sector 5 starts at word 11 + 8 * 4 = 43.
        const QVector<quint16> W = PyrelBlock(
            S.Count, {{0, 1}, {1, 3}, {2, 15}, {3, 6}, {4, 30}, {5, 0}, {6, 12}, {7, 31},
                      {8, 23}, {9, 59}, {10, 59}, {43, 0}, {44, 8}, {45, 0}, {46, 0},
                      {47, 17}, {48, 45}, {49, 0}, {50, 3}});
        // The season's own words are the switch, then month, day, hour, minute and second of its
        // start (1 to 5) and of its end (6 to 10). A sector has its switch, three words each for
        // start and end, and the tariff in its last word, here word 50.
        ASSERT_TRUE(Capture(S.Start, W));
        EXPECT_TRUE(Image.Bool(PyrelSeasonKey(S.Number, "Enabled")));
        EXPECT_EQ(Image.Int(PyrelSeasonKey(S.Number, "FromMonth")), 2);
        EXPECT_EQ(Image.Str(PyrelSeasonKey(S.Number, "FromDay")), QStringLiteral("15"));
        EXPECT_EQ(Image.Time(PyrelSeasonKey(S.Number, "FromTime")), PyrelTime(6, 30, 0));
        EXPECT_EQ(Image.Int(PyrelSeasonKey(S.Number, "ToMonth")), 11);
        EXPECT_EQ(Image.Str(PyrelSeasonKey(S.Number, "ToDay")), QStringLiteral("31"));
        EXPECT_EQ(Image.Time(PyrelSeasonKey(S.Number, "ToTime")), PyrelTime(23, 59, 59));
        EXPECT_FALSE(Image.Bool(PyrelSectorKey(S.Number, 5, "Enabled")));
        EXPECT_EQ(Image.Time(PyrelSectorKey(S.Number, 5, "FromTime")), PyrelTime(8, 0, 0));
        EXPECT_EQ(Image.Time(PyrelSectorKey(S.Number, 5, "ToTime")), PyrelTime(17, 45, 0));
        EXPECT_EQ(Image.Int(PyrelSectorKey(S.Number, 5, "Tariff")), 3);
        // Sector 8 starts at word 11 + 8 * 7 = 67, which was not set above, so its switch has the
        // filler 1.
        EXPECT_TRUE(Image.Bool(PyrelSectorKey(S.Number, 8, "Enabled")));
    }
}

// A season whose sector ends at hour 24 is refused whole; the season read before stays.
TEST_P(PyrelSettingsCapture, SeasonWithHour24ChangesNothing)
{
    // Month 5 is stored as 4. The refused block carries month 7, which would have given 6, so the
    // last check tells the two apart.
    ASSERT_TRUE(Capture(0x10D1, PyrelBlock(76, {{1, 5}})));
    ExpectRefusedWhole(0x10D1, PyrelBlock(76, {{1, 7}, {11 + 8 * 7 + 4, 24}}));
    EXPECT_EQ(Image.Int(u"TOUSeason2FromMonth"), 4);
}

TEST_P(PyrelSettingsCapture, AlarmSwitchesAndMasks)
{
    // In the masks bit 0 belongs to rule 1: 0x8001 in word 2 enables rules 1 and 16, 0x0002 in
    // word 3 sends rule 2 to DO1, and 0x4000 in word 6 sends rule 15 to RO2. In word 7 each bit
    // joins a pair, so 0x0080, bit 7, is the eighth pair, rules 15 and 16.
    ASSERT_TRUE(Capture(0x101D, PyrelBlock(8, {{0, 1}, {1, 9}, {2, 0x8001}, {3, 0x0002},
                                               {4, 0}, {5, 0}, {6, 0x4000}, {7, 0x0080}})));
    EXPECT_TRUE(Image.Bool(u"AlarmEnabled"));
    EXPECT_EQ(Image.Int(u"ROType"), 0) << "the word between belongs to the Digital I/O block";
    EXPECT_TRUE(Image.Bool(u"AlarmRule1Enabled"));
    EXPECT_FALSE(Image.Bool(u"AlarmRule2Enabled"));
    EXPECT_TRUE(Image.Bool(u"AlarmRule16Enabled"));
    EXPECT_TRUE(Image.Bool(u"AlarmRule2ToDO1"));
    EXPECT_FALSE(Image.Bool(u"AlarmRule1ToDO1"));
    EXPECT_TRUE(Image.Bool(u"AlarmRule15ToRO2"));
    EXPECT_TRUE(Image.Bool(u"AlarmRule15And16"));
    EXPECT_FALSE(Image.Bool(u"AlarmRule1And2"));

    ASSERT_TRUE(Capture(0x101D, PyrelBlock(8, {{0, 2}})));
    EXPECT_FALSE(Image.Bool(u"AlarmEnabled")) << "only 1 switches it on";
    ASSERT_TRUE(Capture(0x103D, PyrelBlock(1)));
    EXPECT_TRUE(Image.Bool(u"BacklightFlickerEnabled"));
}

// Two bits per input, input 1 lowest; the upper byte is none of theirs.
TEST_P(PyrelSettingsCapture, WaveformTriggersTwoBitsEach)
{
    // The low byte 0xE4 is 11 10 01 00 in binary, which gives 0, 1, 2 and 3 from the lowest pair
    // upwards.
    ASSERT_TRUE(Capture(0x1025, PyrelBlock(1, {{0, 0xFFE4}})));
    EXPECT_EQ(Image.Int(u"DI1TriggerWaveformCapture"), 0);
    EXPECT_EQ(Image.Int(u"DI2TriggerWaveformCapture"), 1);
    EXPECT_EQ(Image.Int(u"DI3TriggerWaveformCapture"), 2);
    EXPECT_EQ(Image.Int(u"DI4TriggerWaveformCapture"), 3);
}

TEST_P(PyrelSettingsCapture, AlarmRulesByTheirQuantity)
{
    // The ratio must be set before the capture, because the set-points are turned into text while
    // the block is decoded.
    Conv.CTRatio = 40;
    // Rule 1: I A; rule 2: predicted kW; rule 16: a quantity outside the table.
    const QVector<quint16> W = PyrelBlock(
        80, {{0, 9}, {1, 3}, {2, 1234}, {3, 125}, {4, 1}, {5, 242}, {6, 1}, {7, 0xFF38},
             {8, 0}, {9, 0}, {75, 300}, {77, 5000}});
    // Each rule has five words: quantity, operator, set-point, delay and waveform switch. Rule n
    // starts at word 5 * (n - 1), so rule 16 starts at 75.
    ASSERT_TRUE(Capture(0x14F0, W));
    EXPECT_EQ(Image.Int(u"AlarmRule1Items"), 9);
    EXPECT_EQ(Image.Int(u"AlarmRule1Operator"), 2);
    // The quantity decides how the set-point is scaled. For a current, 1234 thousandths times 40
    // is 49.36. The delay is held in tens, so 125 reads as 1250, and operator 3 is stored as 2.
    EXPECT_EQ(Image.Str(u"AlarmRule1TargetValue"), L("49.36"));
    EXPECT_EQ(Image.Str(u"AlarmRule1Delay"), QStringLiteral("1250"));
    EXPECT_TRUE(Image.Bool(u"AlarmRule1CaptureWaveform"));
    EXPECT_EQ(Image.Int(u"AlarmRule2Operator"), 0);
    // Set-points are signed: 0xFF38 is -200, times 40 is -8000, shown in thousands as -8.000.
    EXPECT_EQ(Image.Str(u"AlarmRule2TargetValue"), L("-8.000"));
    EXPECT_FALSE(Image.Bool(u"AlarmRule2CaptureWaveform"));
    EXPECT_EQ(Image.Int(u"AlarmRule16Items"), 300);
    // The unknown quantity keeps its number, but its set-point of 5000 stays empty because there
    // is no scale to show it by.
    EXPECT_EQ(Image.Str(u"AlarmRule16TargetValue"), QString());
}

TEST_P(PyrelSettingsCapture, VoltageEligibility)
{
    Conv.PTRatio = 100;
    const QVector<quint16> W = PyrelBlock(
        22, {{0, 2530}, {1, 2070}, {5, 1}, {6, 2}, {8, 2024}, {9, 2}, {10, 29}, {11, 13},
             {12, 0}, {13, 0}, {14, 1}, {16, 2025}, {17, 12}, {18, 31}, {19, 23}, {20, 59},
             {21, 59}});
    ASSERT_TRUE(Capture(0x32A8, W));
    // Limits are in tenths of a volt before the ratio: 2530 is 253.0, times 100 is 25300. The
    // smallest step, word 5 with 1, gives 0.1 * 100 = 10.0, so the decimals shown depend on the
    // size of the value.
    EXPECT_EQ(Image.Str(u"UaEligibleUpperLimit"), L("25300"));
    EXPECT_EQ(Image.Str(u"UaEligibleLowerLimit"), L("20700"));
    EXPECT_EQ(Image.Str(u"UcEligibleLowerLimit"), L("10.0"));
    EXPECT_EQ(Image.Int(u"VoltageEligibilityClearMode"), 2);
    // 29 February encodes only in a leap year, so this also shows that year, month and day are
    // taken together from words 8, 9 and 10.
    EXPECT_EQ(Image.Date(u"VoltageEligibilityClearAssignedDate"),
              DateTime::EncodeDate(2024, 2, 29));
    EXPECT_EQ(Image.Time(u"VoltageEligibilityClearAssignedTime"), PyrelTime(13, 0, 0));
    EXPECT_EQ(Image.Int(u"VoltageEligibilityFreezeMode"), 1);
    EXPECT_EQ(Image.Date(u"VoltageEligibilityFreezeAssignedDate"),
              DateTime::EncodeDate(2025, 12, 31));
    EXPECT_EQ(Image.Time(u"VoltageEligibilityFreezeAssignedTime"), PyrelTime(23, 59, 59));
}

TEST_P(PyrelSettingsCapture, VoltageEligibilityWithMonth0ChangesNothing)
{
    // Word 17 is the month of the freeze date, late in the block, while the limit in word 0 comes
    // long before it and must still not be stored.
    ExpectRefusedWhole(0x32A8, PyrelBlock(22, {{0, 2530}, {17, 0}}));
    EXPECT_EQ(Image.Str(u"UaEligibleUpperLimit"), QString());
}

TEST_P(PyrelSettingsCapture, OtherBlocks)
{
    ASSERT_TRUE(Capture(0x1015, PyrelBlock(1, {{0, 2}})));
    EXPECT_EQ(Image.Int(u"MaxMinStatisticMode"), 2);
    // The second word read is register 0x1028, the first of the Energy block, where it switches
    // EnabledTOU.
    ASSERT_TRUE(Capture(0x1027, PyrelBlock(2, {{0, 15}, {1, 99}})));
    EXPECT_EQ(Image.Str(u"TrendRecordTimeInterval"), QStringLiteral("15"));
    ASSERT_TRUE(Capture(0x101A, PyrelBlock(3, {{0, 0}, {1, 1}, {2, 0}})));
    EXPECT_EQ(Image.Int(u"IaDirection"), 0);
    EXPECT_EQ(Image.Int(u"IbDirection"), 1);
}

// A TEST_P runs only for the parameters its suite is instantiated with, so without this line none
// of the tests above would run.
DECIMAL_LOCALES(PyrelSettingsCapture);
