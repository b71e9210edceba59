/*
 * Turns the time-of-use fields of a settings image into register words and builds the write and
 * read requests that carry them. Row tables pair a word offset with a field name and an encoding;
 * the Encode functions lay them at the bases given by the block map. The encoder is the shared
 * state: a record's Encode function has to run, with the same map, before its Writes function
 * takes words from it. The Reads functions need the map alone. Requests follow the order of the
 * block lists, not the order of encoding.
 */
#include "tou/TOUWriterRows.h"

#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsImage.h"

namespace {

using E = TRegisterEncoding;
using H = TMeterTextHelpers;
namespace B = TOUBlocks;

// The general block from its base. The meter orders the counts seasons, segments, schedules,
// tariffs; the billing time follows at word 10. Entries of three registers are "MM-DD ID" and
// "HH:MM ID" texts.
const TRegisterRow GeneralRows[] = {
    {0, "YearTimeZoneNo.", E::Number},
    {1, "DailyMeterNo.", E::Number},
    {2, "DailyNo.", E::Number},
    {3, "TariffNo.", E::Number},
    {4, "Weekend", E::Number},
    {5, "WeekendNo.", E::Number},
    {6, "SpecialDayNo.", E::Number},
    {7, "TOUEnable", E::Flag},
    {8, "ResetInitialization", E::Flag},
};
// These two words are put one by one in EncodeTOUGeneral because they are not plain rows. Both lie
// inside the 14 words, 0 to 13, that a restore writes.
const int BillingModeWord = 9;
const int BillingTimeWord = 10;
const TRegisterRow SeasonRows[] = {{0, "TimeZone%2", E::Triples, 12}};
const TRegisterRow HolidayRows[] = {{0, "OfficialHoliday%2", E::Triples, 15}};
// The last value is the first entry's number, so the names run from OfficialHoliday16 to
// OfficialHoliday30 while the offset still starts at 0 of this block.
const TRegisterRow MoreHolidayRows[] = {{0, "OfficialHoliday%2", E::Triples, 15, nullptr, 16}};
// Schedule "%1" of fourteen segments.
const TRegisterRow ScheduleRows[] = {{0, "DayTime%1_%2", E::Triples, 14}};

// Daylight saving; month and occurrence lists go out counted from 1.
const TRegisterRow DSTRows[] = {
    {0, "DSTEnable", E::Flag},           {1, "DSTFormat", E::Integer},
    {2, "DSTStartMonth1", E::Integer, 1}, {3, "DSTStartDay1", E::Number},
    {4, "DSTStartHour1", E::Number},     {5, "EditDSTStartMinute1", E::Number},
    {6, "DSTStartAjTime1", E::Number},   {7, "DSTEndMonth1", E::Integer, 1},
    {8, "DSTEndDay1", E::Number},        {9, "DSTEndHour1", E::Number},
    {10, "DSTEndMinute1", E::Number},    {11, "DSTEndAjTime1", E::Number},
    {12, "DSTStartMonth2", E::Integer, 1}, {13, "DSTStartWeek2", E::Integer},
    {14, "DSTStartWeekNum2", E::Integer, 1}, {15, "DSTStartHour2", E::Number},
    {16, "DSTStartMinute2", E::Number},  {17, "DSTStartAjTime2", E::Number},
    {18, "DSTEndMonth2", E::Integer, 1}, {19, "DSTEndWeek2", E::Integer},
    {20, "DSTEndWeekNum2", E::Integer, 1}, {21, "DSTEndHour2", E::Number},
    {22, "DSTEndMinute2", E::Number},    {23, "DSTEndAjTime2", E::Number},
};

const TRegisterRow HolidayRangeRows[] = {
    {0, "HoliSetEnable", E::Flag},
    {1, "HolidayStartYear", E::Number},
    {2, "HolidayEndYear", E::Number},
};
// Year "%1" (0..9) of thirty holidays; its year and holiday count follow at words 90 and 91.
const TRegisterRow YearRows[] = {{0, "Year%1Hiliday%2", E::Triples, 30}};

// A rule's "MM/DD/YYYY" date as its month, day and year bytes. The meter keeps the year as
// year - 2000 in one byte and the words take the packed characters at fixed places, so the date
// must pack into exactly eight digits of a year 2000..2099: "1/2/24" would shift the fields and
// 2124 would go out as 2024.
QString HolidayDateBytes(const QString &Date)
{
    const QString Packed = H::PackEntryText(Date);
    bool Digits = Packed.size() == 8;
    // Compared with '0' and '9' directly because QChar::isDigit also accepts the digits of other
    // scripts.
    for (QChar C : Packed)
        Digits = Digits && C >= QLatin1Char('0') && C <= QLatin1Char('9');
    if (!Digits)
        throw EConvertError::OfText(Date, QStringLiteral("is not a date MM/DD/YYYY"));
    // Eight digits are certain here, so toInt cannot fail: "12/25/2024" packs to "12252024" and
    // the part from place 4 gives 2024.
    const int Year = Packed.mid(4).toInt();
    if (Year < 2000 || Year > 2099)
        throw EConvertError::OfText(Date, QStringLiteral("has a year outside 2000~2099"));
    return H::ThreePairsToHexBytes(Packed);
}

// Holiday code i: (month, day) and (year mod 100, code) from its "MM/DD/YYYY" date.
QVector<quint16> HolidayCodeWords(const TRegisterEncoder &Encoder, int Code)
{
    const TSettingsImage &Image = Encoder.Settings();
    const QString DateKey = QStringLiteral("ActualDate%1").arg(Code);
    const QString CodeKey = QStringLiteral("HolidayCode%1").arg(Code);
    const QString Date = Image.Str(DateKey);
    // A date the encoder skips still takes three zero bytes, so the code stays the fourth byte and
    // the pair still fills two words. The error raised for a bad date knows only its text, so
    // Named is given the key to tell which of the fifty dates it was.
    const QString DateBytes = Encoder.Skips(DateKey)
        ? QStringLiteral(",00,00,00")
        : TRegisterEncoder::Named(DateKey, [&] { return HolidayDateBytes(Date); });
    const int Value = Image.Int(CodeKey);
    const QString CodeByte =
        TRegisterEncoder::Named(CodeKey, [&] { return H::FormatHexByte(Value); });
    return TRegisterEncoder::HexWords(DateBytes + CodeByte);
}

// The blocks of each table in the order the meter takes them.
const TTOUBlock TOUSettingsBlocks[] = {TTOUBlock::General,  TTOUBlock::Seasons,
                                       TTOUBlock::Schedule, TTOUBlock::Holidays,
                                       TTOUBlock::MoreHolidays, TTOUBlock::DaylightSaving};
// A list of its own, so that a restore can take this block's read apart from the others.
const TTOUBlock DaylightSavingBlock[] = {TTOUBlock::DaylightSaving};
const TTOUBlock TenYearBlocks[] = {TTOUBlock::HolidayRange, TTOUBlock::Year};
const TTOUBlock HolidayCodeBlocks[] = {TTOUBlock::HolidayDates, TTOUBlock::HolidaySchedules};

// Makes one request per block step, with the step's Written count of words taken from the encoder.
// Function is the hexadecimal function code as text; the holiday codes pass their own.
QStringList BlockWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map,
                        std::span<const TTOUBlock> Blocks, const char *Function = "10")
{
    QStringList Writes;
    for (const TTOUBlockStep &Step : TOUBlockSteps(Map, Blocks))
        Writes << RegisterWriteRequest(Function, Step.Start, Encoder.Run(Step.Start, Step.Written));
    return Writes;
}

// Uses the step's Read count, which is kept apart from the Written count used for writes, so a
// read-back need not have the length of its write.
QStringList BlockReads(const TTOUBlockMap &Map, std::span<const TTOUBlock> Blocks)
{
    QStringList Reads;
    for (const TTOUBlockStep &Step : TOUBlockSteps(Map, Blocks))
        Reads << RegisterReadRequest(Step.Start, Step.Read);
    return Reads;
}

}  // namespace

namespace TOUWriterRows {

// Shared by the full table and by the restore, so a change to these words reaches both requests.
void EncodeTOUGeneral(TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    Encoder.Encode(GeneralRows, QString(), Map.General);
    // No billing mode chosen (-1) is the meter's own "none", 0xFFFF.
    Encoder.Put(quint16(Map.General + BillingModeWord),
                {Encoder.IntegerOrNone(QStringLiteral("BalanceType"))});
    Encoder.Put(quint16(Map.General + BillingTimeWord),
                Encoder.PackedWords(QStringLiteral("BalanceTime"), 4));
}

void EncodeTOUSettings(TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    EncodeTOUGeneral(Encoder, Map);
    // Each block is placed by its own base, so holidays can be encoded ahead of the schedules
    // although TOUSettingsBlocks sends them after.
    Encoder.Encode(SeasonRows, QString(), Map.Seasons);
    Encoder.Encode(HolidayRows, QString(), Map.Holidays);
    Encoder.Encode(MoreHolidayRows, QString(), Map.MoreHolidays);
    // Schedules count from 1 both in the field names and in ScheduleStart, unlike the ten years
    // below, which count from 0.
    for (int Schedule = 1; Schedule <= B::Schedules; ++Schedule)
        Encoder.Encode(ScheduleRows, QString::number(Schedule), B::ScheduleStart(Map, Schedule));
    Encoder.Encode(DSTRows, QString(), Map.DaylightSaving);
}

QStringList TOUSettingsWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    return BlockWrites(Encoder, Map, TOUSettingsBlocks);
}

QStringList TOUSettingsReads(const TTOUBlockMap &Map)
{
    return BlockReads(Map, TOUSettingsBlocks);
}

QStringList TOURestoreRequests(const TSettingsImage &Image, const TTOUBlockMap &Map,
                               bool ReadsDaylightSaving)
{
    // The time-of-use blocks convert no setpoint, analog point or delay.
    TRegisterEncoder Encoder = TRegisterEncoder::ForWriters(Image);
    // Only the general block is encoded, so a season or schedule text that does not convert cannot
    // stop a restore. The restore flag is not set here: word 8 carries what ResetInitialization
    // holds in Image, so the caller has to set it first.
    EncodeTOUGeneral(Encoder, Map);
    QStringList Requests = {RegisterWriteRequest("10", Map.General, Encoder.Run(Map.General, 14))};
    QStringList Reads = BlockReads(Map, TOUSettingsBlocks);
    // Taking the last read off relies on daylight saving being the last entry of TOUSettingsBlocks
    // and on its having a single read; a block added after it would be dropped in its place.
    Reads.removeLast();   // daylight saving, which comes second if at all
    if (ReadsDaylightSaving)
        Reads.insert(1, BlockReads(Map, DaylightSavingBlock).first());
    // The write comes first, so the reads that follow fetch what the meter holds after it.
    return Requests + Reads;
}

bool HolidayYearSpanFits(const TSettingsImage &Image)
{
    // The years are held in 64 bits, so their difference cannot overflow for texts at the ends of
    // the int range.
    const qint64 First = TRegisterEncoder::IntegerText(Image.Str(u"HolidayStartYear"),
                                                       QStringLiteral("HolidayStartYear"));
    const qint64 Last = TRegisterEncoder::IntegerText(Image.Str(u"HolidayEndYear"),
                                                      QStringLiteral("HolidayEndYear"));
    // With ten years, 2024 to 2033 differ by 9 and fit, 2024 to 2034 differ by 10 and do not, and
    // a last year before the first gives a negative difference and is refused too.
    return Last - First >= 0 && Last - First <= B::Years - 1;
}

void CheckHolidayYearSpan(const TSettingsImage &Image)
{
    // First and Last only prove that both texts are numbers; their values are not used further.
    // Without this early return HolidayYearSpanFits would raise its own error for a text that is
    // no integer.
    int First = 0, Last = 0;
    // Years that are no numbers are the encoders' to refuse.
    if (!TextConvert::TryStrToInt(Image.Str(u"HolidayStartYear").trimmed(), First)
        || !TextConvert::TryStrToInt(Image.Str(u"HolidayEndYear").trimmed(), Last))
        return;
    if (!HolidayYearSpanFits(Image))
        throw EConvertError(QStringLiteral("HolidayEndYear: '%1' is not 0 to %2 years after "
                                           "HolidayStartYear '%3'")
                                .arg(Image.Str(u"HolidayEndYear"))
                                .arg(B::Years - 1)
                                .arg(Image.Str(u"HolidayStartYear")));
}

bool HolidayYearRangeFits(const TSettingsImage &Image)
{
    if (HolidayYearSpanFits(Image))
        return true;
    // The one message also serves a last year that lies before the first.
    Prompt::message(QStringLiteral("Confirm"),
                    QStringLiteral("The scope of Holiday-setting is more than 10!"),
                    PromptIcon::Warning);
    return false;
}

void EncodeTenYearHolidays(TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    Encoder.Encode(HolidayRangeRows, QString(), Map.HolidayRange);
    // The holiday entries are named with K itself, but the year and count fields with K + 1: the
    // block of K = 0 takes the Year0 entries together with YearSettings1 and HolidayNum1.
    for (int K = 0; K < B::Years; ++K) {
        const quint16 Start = B::YearStart(Map, K);
        Encoder.Encode(YearRows, QString::number(K), Start);
        // Thirty entries of three words fill words 0 to 89, so year and count land directly behind
        // them.
        Encoder.Put(quint16(Start + 3 * B::HolidaysPerYear),
                    {Encoder.Number(QStringLiteral("YearSettings%1").arg(K + 1)),
                     Encoder.Number(QStringLiteral("HolidayNum%1").arg(K + 1))});
    }
}

QStringList TenYearHolidayWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    return BlockWrites(Encoder, Map, TenYearBlocks);
}

QStringList TenYearHolidayReads(const TTOUBlockMap &Map)
{
    return BlockReads(Map, TenYearBlocks);
}

void EncodeHolidayCodes(TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    // A code takes two words in the date block and one in the schedule block: code 3 goes to
    // HolidayDates + 4 and + 5 and to HolidaySchedules + 2. Codes start at 1, hence the
    // subtraction in both places.
    for (int Code = 1; Code <= B::HolidayCodes; ++Code) {
        Encoder.Put(quint16(Map.HolidayDates + 2 * (Code - 1)), HolidayCodeWords(Encoder, Code));
        Encoder.Put(quint16(Map.HolidaySchedules + Code - 1),
                    {Encoder.Integer(QStringLiteral("Sched%1").arg(Code))});
    }
}

QStringList HolidayCodeWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map)
{
    // Only the writes use this function code; HolidayCodeReads builds its requests like the other
    // records.
    return BlockWrites(Encoder, Map, HolidayCodeBlocks, "6A");
}

QStringList HolidayCodeReads(const TTOUBlockMap &Map)
{
    return BlockReads(Map, HolidayCodeBlocks);
}

}  // namespace TOUWriterRows
