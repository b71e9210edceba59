/*
 * Turns register blocks read from a meter into keyed values of a settings image. Capture finds the
 * block by its start register, checks the length and passes the words to the method for that
 * block. Plain words go through the two field tables, while triples of words become entry texts
 * through TOUEntryCodec. The methods read fixed positions and do not check the length themselves,
 * so a direct caller must bring a block of the full size.
 */
#include "tou/TOUCapture.h"

#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/settingsfile/SettingsWordFields.h"
#include "tou/TOUEntryCodec.h"

namespace {

using S = TSettingsWordStore;
using H = TMeterTextHelpers;
namespace B = TOUBlocks;

// Each row pairs a word's offset in the block with its key and the way it is stored. The rows
// cover words 0 to 23, the whole block.
const TSettingsWordField DaylightSavingWords[] = {
    {0, "DSTEnable", S::NotZero},          {1, "DSTFormat", S::Word},
    {2, "DSTStartMonth1", S::WordMinus1},  {3, "DSTStartDay1", S::Text},
    {4, "DSTStartHour1", S::Text},         {5, "EditDSTStartMinute1", S::Text},
    {6, "DSTStartAjTime1", S::Text},       {7, "DSTEndMonth1", S::WordMinus1},
    {8, "DSTEndDay1", S::Text},            {9, "DSTEndHour1", S::Text},
    {10, "DSTEndMinute1", S::Text},        {11, "DSTEndAjTime1", S::Text},
    {12, "DSTStartMonth2", S::WordMinus1}, {13, "DSTStartWeek2", S::Word},
    {14, "DSTStartWeekNum2", S::WordMinus1}, {15, "DSTStartHour2", S::Text},
    {16, "DSTStartMinute2", S::Text},      {17, "DSTStartAjTime2", S::Text},
    {18, "DSTEndMonth2", S::WordMinus1},   {19, "DSTEndWeek2", S::Word},
    {20, "DSTEndWeekNum2", S::WordMinus1}, {21, "DSTEndHour2", S::Text},
    {22, "DSTEndMinute2", S::Text},        {23, "DSTEndAjTime2", S::Text},
};

// Words 1 to 3 follow the meter's order, not the order of the fields.
const TSettingsWordField GeneralWords[] = {
    {0, "YearTimeZoneNo.", S::Text}, {1, "DailyMeterNo.", S::Text},
    {2, "DailyNo.", S::Text},        {3, "TariffNo.", S::Text},
    {4, "Weekend", S::Text},         {5, "WeekendNo.", S::Text},
    {6, "SpecialDayNo.", S::Text},   {7, "TOUEnable", S::IsOne},
    {8, "ResetInitialization", S::IsOne}, {9, "BalanceType", S::Word},
};

// The entry text of the triple starting at word 3 * Index.
QString EntryAt(TTOUEntryForm Form, const QVector<quint16> &W, int Index)
{
    return TOUEntryCodec::Text(Form, W.mid(3 * Index, 3));
}

QString MonthDayIdAt(const QVector<quint16> &W, int Index)
{
    return EntryAt(TTOUEntryForm::Holiday, W, Index);
}

}  // namespace

// Image and map are held by reference and must outlive the capture.
TTOUCapture::TTOUCapture(TSettingsImage &Image, const TTOUBlockMap &Map)
    : FImage(Image), FMap(Map)
{
}

bool TTOUCapture::Capture(quint16 StartAddr, const QVector<quint16> &Values)
{
    const std::optional<TTOUBlockStep> Step = TOUBlockAt(FMap, StartAddr);
    // The length must match exactly, and it is tested before anything is stored, so a refused
    // block leaves the image untouched. Schedule 1 needs 43 words and schedule 2 needs 42.
    if (!Step || Values.size() != Step->Read)
        return false;
    // StartAddr goes along where a method serves several blocks and must work out which one it was
    // given.
    switch (Step->Block) {
    case TTOUBlock::DaylightSaving: CaptureDaylightSaving(Values); break;
    case TTOUBlock::General: CaptureGeneral(Values); break;
    case TTOUBlock::Seasons: CaptureSeasons(Values); break;
    case TTOUBlock::Schedule: CaptureDaySchedule(StartAddr, Values); break;
    case TTOUBlock::Holidays:
    case TTOUBlock::MoreHolidays: CaptureHolidays(StartAddr, Values); break;
    case TTOUBlock::HolidayRange: CaptureHolidayRange(Values); break;
    case TTOUBlock::Year: CaptureYearHolidays(StartAddr, Values); break;
    case TTOUBlock::HolidayDates: CaptureHolidayDates(Values); break;
    case TTOUBlock::HolidaySchedules: CaptureHolidaySchedules(Values); break;
    }
    return true;
}

void TTOUCapture::CaptureDaylightSaving(const QVector<quint16> &Values)
{
    StoreSettingsWords(FImage, DaylightSavingWords, Values);
}

void TTOUCapture::CaptureGeneral(const QVector<quint16> &Values)
{
    // The table takes words 0 to 9. Words 10 to 13 form the billing time and word 14 is the fault
    // status, stored as four upper-case hex digits: 175 becomes "00AF".
    StoreSettingsWords(FImage, GeneralWords, Values);
    FImage.SetStr(u"BalanceTime", TOUEntryCodec::Text(TTOUEntryForm::BillingTime, Values.mid(10, 4)));
    FImage.SetStr(u"TOUFaultStatusWord",
                  QStringLiteral("%1").arg(Values.at(14), 4, 16, QLatin1Char('0')).toUpper());
}

void TTOUCapture::CaptureSeasons(const QVector<quint16> &Values)
{
    // Season 1 takes words 0 to 2, season 12 words 33 to 35.
    for (int Season = 1; Season <= 12; ++Season)
        FImage.SetStr(QStringLiteral("TimeZone%1").arg(Season),
                      EntryAt(TTOUEntryForm::Season, Values, Season - 1));
}

// Schedules with an odd number arrive with one word more than the 42 used.
void TTOUCapture::CaptureDaySchedule(quint16 StartAddr, const QVector<quint16> &Values)
{
    // A start 84 registers above the base gives 84 / 42 + 1 = schedule 3. The fourteen segments
    // use words 0 to 41, so an extra word is not stored.
    const int Schedule = (StartAddr - FMap.Schedules) / B::ScheduleStride + 1;
    for (int Segment = 1; Segment <= B::Segments; ++Segment)
        FImage.SetStr(QStringLiteral("DayTime%1_%2").arg(Schedule).arg(Segment),
                      EntryAt(TTOUEntryForm::Segment, Values, Segment - 1));
}

void TTOUCapture::CaptureHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    // The second block carries on the numbering at 16. Fifteen triples use 45 words; the 46th word
    // of the first block is not stored.
    const int First = StartAddr == FMap.MoreHolidays ? B::HolidaysPerBlock + 1 : 1;
    for (int H = 0; H < B::HolidaysPerBlock; ++H)
        FImage.SetStr(QStringLiteral("OfficialHoliday%1").arg(First + H), MonthDayIdAt(Values, H));
}

void TTOUCapture::CaptureHolidayRange(const QVector<quint16> &Values)
{
    // One word feeds two keys: the first is bound to the enable box of the holiday page, the
    // second holds the state of that page's button for the holiday-code dialog.
    FImage.SetBool(u"HoliSetEnable", Values.at(0) != 0);
    FImage.SetBool(u"HolidaySettingEnabled", Values.at(0) != 0);
    FImage.SetStr(u"HolidayStartYear", QString::number(Values.at(1)));
    FImage.SetStr(u"HolidayEndYear", QString::number(Values.at(2)));
}

// Even years arrive with one word more than the 92 used.
void TTOUCapture::CaptureYearHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    // Counts from 0, as the holiday keys do, while the year and count keys count from 1: a start
    // 92 above the base stores "Year1Hiliday1" but "YearSettings2" and "HolidayNum2".
    const int Year = (StartAddr - FMap.Years) / B::YearStride;
    for (int H = 1; H <= B::HolidaysPerYear; ++H)
        FImage.SetStr(QStringLiteral("Year%1Hiliday%2").arg(Year).arg(H),
                      MonthDayIdAt(Values, H - 1));
    // Thirty triples fill words 0 to 89, which puts the year at 90 and the count at 91.
    FImage.SetStr(QStringLiteral("YearSettings%1").arg(Year + 1), QString::number(Values.at(90)));
    FImage.SetStr(QStringLiteral("HolidayNum%1").arg(Year + 1), QString::number(Values.at(91)));
}

void TTOUCapture::CaptureHolidayDates(const QVector<quint16> &Values)
{
    for (int N = 1; N <= B::HolidayCodes; ++N) {
        // Two words per rule: rule 3 has its month and day in word 4, its year and code in word 5.
        const quint16 Date = Values.at(2 * (N - 1));
        const quint16 YearAndCode = Values.at(2 * (N - 1) + 1);
        FImage.SetStr(QStringLiteral("ActualDate%1").arg(N),
                      H::FormatPackedDateMDY(Date, YearAndCode));
        // The code is the low byte, the year since 2000 the high one: 0x1802 stands for 2024 and
        // code 2.
        FImage.SetInt(QStringLiteral("HolidayCode%1").arg(N), YearAndCode & 0xFF);
    }
}

void TTOUCapture::CaptureHolidaySchedules(const QVector<quint16> &Values)
{
    // The schedule index is stored as it arrives, without the step to a schedule number.
    for (int N = 1; N <= B::HolidayCodes; ++N)
        FImage.SetInt(QStringLiteral("Sched%1").arg(N), Values.at(N - 1));
}
