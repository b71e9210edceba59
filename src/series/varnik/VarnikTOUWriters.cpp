#include "series/varnik/VarnikTOUWriters.h"

#include "platform/Prompt.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using E = TVarnikEncoding;
using S = TVarnikWriteStep;

// The meter orders the counts seasons, segments, schedules, tariffs; the billing time follows at
// 0x780A. Entries of three registers are "MM-DD ID" and "HH:MM ID" texts.
const TVarnikRegisterRow TOURows[] = {
    {0x7800, "YearTimeZoneNo.", E::Number},
    {0x7801, "DailyMeterNo.", E::Number},
    {0x7802, "DailyNo.", E::Number},
    {0x7803, "TariffNo.", E::Number},
    {0x7804, "Weekend", E::Number},
    {0x7805, "WeekendNo.", E::Number},
    {0x7806, "SpecialDayNo.", E::Number},
    {0x7807, "TOUEnable", E::Flag},
    {0x7808, "ResetInitialization", E::Flag},
    {0x7809, "BalanceType", E::Integer},
    {0x7820, "TimeZone%2", E::Triples, 12},
    {0x7A90, "OfficialHoliday%2", E::Triples, 15},
    {0x7ABD, "OfficialHoliday%2", E::Triples, 15, nullptr, 16},
};
// Schedule "%1" of fourteen segments; schedule s lies 42 (s - 1) registers on.
const TVarnikRegisterRow ScheduleRows[] = {{0x7844, "DayTime%1_%2", E::Triples, 14}};
const quint16 ScheduleStart = 0x7844;
const int ScheduleStride = 42;
const int Schedules = 14;

// Daylight saving; month and occurrence lists go out counted from 1.
const TVarnikRegisterRow DSTRows[] = {
    {0x7700, "DSTEnable", E::Flag},          {0x7701, "DSTFormat", E::Integer},
    {0x7702, "DSTStartMonth1", E::Integer, 1}, {0x7703, "DSTStartDay1", E::Number},
    {0x7704, "DSTStartHour1", E::Number},    {0x7705, "EditDSTStartMinute1", E::Number},
    {0x7706, "DSTStartAjTime1", E::Number},  {0x7707, "DSTEndMonth1", E::Integer, 1},
    {0x7708, "DSTEndDay1", E::Number},       {0x7709, "DSTEndHour1", E::Number},
    {0x770A, "DSTEndMinute1", E::Number},    {0x770B, "DSTEndAjTime1", E::Number},
    {0x770C, "DSTStartMonth2", E::Integer, 1}, {0x770D, "DSTStartWeek2", E::Integer},
    {0x770E, "DSTStartWeekNum2", E::Integer, 1}, {0x770F, "DSTStartHour2", E::Number},
    {0x7710, "DSTStartMinute2", E::Number},  {0x7711, "DSTStartAjTime2", E::Number},
    {0x7712, "DSTEndMonth2", E::Integer, 1}, {0x7713, "DSTEndWeek2", E::Integer},
    {0x7714, "DSTEndWeekNum2", E::Integer, 1}, {0x7715, "DSTEndHour2", E::Number},
    {0x7716, "DSTEndMinute2", E::Number},    {0x7717, "DSTEndAjTime2", E::Number},
};

const TVarnikRegisterRow HolidayRangeRows[] = {
    {0x7AEA, "HoliSetEnable", E::Flag},
    {0x7AEB, "HolidayStartYear", E::Number},
    {0x7AEC, "HolidayEndYear", E::Number},
};
// Year "%1" (0..9) of thirty holidays, then its year and holiday count; 92 registers per year.
const TVarnikRegisterRow YearRows[] = {{0x7B00, "Year%1Hiliday%2", E::Triples, 30}};
const quint16 YearStart = 0x7B00;
const int YearStride = 92;
const int Years = 10;
const quint16 HolidayDates = 0xF700;
const quint16 HolidaySchedules = 0xF764;
const int HolidayCodes = 50;

// Even schedules and years are read with the first register of the block after them.
int ReadBackCount(int Index, int Words)
{
    return Index % 2 == 0 ? Words + 1 : Words;
}

QStringList TOURequests(const TVarnikRegisterEncoder &Encoder)
{
    auto Write = [&](quint16 Start, int Count) {
        return VarnikWriteRequest("10", Start, Encoder.Run(Start, Count));
    };
    QStringList Writes = {Write(0x7800, 14), Write(0x7820, 36)};
    QStringList Reads = {VarnikReadRequest(0x7800, 15), VarnikReadRequest(0x7820, 36)};
    for (int K = 0; K < Schedules; ++K) {
        const quint16 Start = quint16(ScheduleStart + ScheduleStride * K);
        Writes << Write(Start, ScheduleStride);
        Reads << VarnikReadRequest(Start, ReadBackCount(K, ScheduleStride));
    }
    Writes << Write(0x7A90, 45) << Write(0x7ABD, 45) << Write(0x7700, 24);
    Reads << VarnikReadRequest(0x7A90, 46) << VarnikReadRequest(0x7ABD, 45)
          << VarnikReadRequest(0x7184, 7) << VarnikReadRequest(0x7700, 24);
    return Writes + Reads;
}

QStringList HolidayRequests(const TVarnikRegisterEncoder &Encoder)
{
    QStringList Writes = {QStringLiteral("01,10,10,39,00,01,02,00,01"),
                          VarnikWriteRequest("10", 0x7AEA, Encoder.Run(0x7AEA, 3))};
    QStringList Reads = {VarnikReadRequest(0x7AEA, 3)};
    for (int K = 0; K < Years; ++K) {
        const quint16 Start = quint16(YearStart + YearStride * K);
        Writes << VarnikWriteRequest("10", Start, Encoder.Run(Start, YearStride));
        Reads << VarnikReadRequest(Start, ReadBackCount(K, YearStride));
    }
    Writes << VarnikWriteRequest("6A", HolidayDates, Encoder.Run(HolidayDates, 2 * HolidayCodes))
           << VarnikWriteRequest("6A", HolidaySchedules, Encoder.Run(HolidaySchedules, HolidayCodes));
    Reads << VarnikReadRequest(HolidayDates, 2 * HolidayCodes)
          << VarnikReadRequest(HolidaySchedules, HolidayCodes);
    return Writes + Reads;
}

// Holiday code i: (month, day) and (year mod 100, code) from its "MM/DD/YYYY" date.
QVector<quint16> HolidayCodeWords(const TVarnikRegisterEncoder &Encoder, int Code)
{
    const TVarnikSettings &Image = Encoder.Settings();
    const QString DateKey = QStringLiteral("ActualDate%1").arg(Code);
    const QString CodeKey = QStringLiteral("HolidayCode%1").arg(Code);
    const QString Date = Image.Str(DateKey);
    const QString DateBytes = Encoder.Skips(DateKey) ? QStringLiteral(",00,00,00")
                                                     : TVarnikRegisterEncoder::Named(DateKey, [&] {
        return TVarnikTextHelpers::ThreePairsToHexBytes(TVarnikTextHelpers::PackTwoDigitGroups(Date));
    });
    const int Value = Image.Int(CodeKey);
    const QString CodeByte =
        TVarnikRegisterEncoder::Named(CodeKey, [&] { return TVarnikTextHelpers::FormatHexByte(Value); });
    return TVarnikRegisterEncoder::HexWords(DateBytes + CodeByte);
}

}  // namespace

TFormVarnikForm &TVarnikTOUWriters::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikTOUWriters::WriteTOUSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeTOU(Encoder);
    F.WriteQueue() << TOURequests(Encoder);
}

void TVarnikTOUWriters::EncodeTOU(TVarnikRegisterEncoder &Encoder)
{
    Encoder.Encode(TOURows);
    Encoder.Put(0x780A, Encoder.PackedWords(QStringLiteral("BalanceTime"), 4));
    for (int Schedule = 1; Schedule <= Schedules; ++Schedule)
        Encoder.Encode(ScheduleRows, QString::number(Schedule), ScheduleStride * (Schedule - 1));
    Encoder.Encode(DSTRows);
}

void TVarnikTOUWriters::WriteTOUHolidaySettings()
{
    TFormVarnikForm &F = Form();
    const TVarnikSettings &Image = F.Settings;
    const qint64 First = TVarnikRegisterEncoder::IntegerText(Image.Str(u"HolidayStartYear"),
                                                             QStringLiteral("HolidayStartYear"));
    const qint64 Last = TVarnikRegisterEncoder::IntegerText(Image.Str(u"HolidayEndYear"),
                                                            QStringLiteral("HolidayEndYear"));
    if (Last - First < 0 || Last - First > Years - 1) {
        Prompt::message(QStringLiteral("Confirm"),
                        QStringLiteral("The scope of Holiday-setting is more than 10!"),
                        PromptIcon::Warning);
        return;
    }
    TVarnikRegisterEncoder Encoder(Image, F);
    EncodeHolidays(Encoder);
    F.WriteQueue() << HolidayRequests(Encoder);
}

void TVarnikTOUWriters::EncodeHolidays(TVarnikRegisterEncoder &Encoder)
{
    Encoder.Encode(HolidayRangeRows);
    for (int K = 0; K < Years; ++K) {
        const int At = YearStride * K;
        Encoder.Encode(YearRows, QString::number(K), At);
        Encoder.Put(quint16(YearStart + At + 90),
                    {Encoder.Number(QStringLiteral("YearSettings%1").arg(K + 1)),
                     Encoder.Number(QStringLiteral("HolidayNum%1").arg(K + 1))});
    }
    for (int Code = 1; Code <= HolidayCodes; ++Code) {
        Encoder.Put(quint16(HolidayDates + 2 * (Code - 1)), HolidayCodeWords(Encoder, Code));
        Encoder.Put(quint16(HolidaySchedules + Code - 1),
                    {Encoder.Integer(QStringLiteral("Sched%1").arg(Code))});
    }
}
