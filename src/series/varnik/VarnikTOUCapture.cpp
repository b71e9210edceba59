#include "series/varnik/VarnikTOUCapture.h"

#include "platform/TextConvert.h"
#include "series/varnik/VarnikWordFields.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using S = TVarnikWordStore;

const TVarnikWordField DaylightSavingWords[] = {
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
const TVarnikWordField TOUGeneralWords[] = {
    {0, "YearTimeZoneNo.", S::Text}, {1, "DailyMeterNo.", S::Text},
    {2, "DailyNo.", S::Text},        {3, "TariffNo.", S::Text},
    {4, "Weekend", S::Text},         {5, "WeekendNo.", S::Text},
    {6, "SpecialDayNo.", S::Text},   {7, "TOUEnable", S::IsOne},
    {8, "ResetInitialization", S::IsOne}, {9, "BalanceType", S::Word},
};

const TVarnikWordField WaveformWords[] = {
    {3, "RatedUWave", S::Text},    {4, "VSagEnabled", S::IsOne},
    {5, "VSagLevel", S::Text},     {6, "VSagHalfcycle", S::Text},
    {7, "VSwellEnabled", S::IsOne}, {8, "VSwellValue", S::Text},
    {11, "OverCurrentEnabled", S::IsOne}, {12, "OverCurrentValue", S::Text},
};

const quint16 ScheduleStart = 0x7844;
const int ScheduleStride = 42;
const int Segments = 14;
const quint16 SecondHolidayBlock = 0x7ABD;
const int HolidaysPerBlock = 15;
const quint16 YearGroupStart = 0x7B00;
const int YearGroupStride = 92;
const int HolidaysPerYear = 30;
const int HolidayCodes = 50;

// "MM-DD ID" of the triple starting at word 3 * Index.
QString MonthDayIdAt(const QVector<quint16> &W, int Index)
{
    return TVarnikTextHelpers::FormatMonthDayId(W.at(3 * Index), W.at(3 * Index + 1),
                                                 W.at(3 * Index + 2));
}

}  // namespace

TFormVarnikForm &TVarnikTOUCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

// Logged once per cycle for the Energy(TOU) item: five tariffs (sharp, peak, valley, normal,
// total) of five quantities (active import, export, reactive import, export, apparent).
void TVarnikTOUCapture::CaptureTariffEnergies(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!F.InLogCycle || !F.LogItemFlags.LogEnergyTOU)
        return;
    static const TVarnikEnergyQuantity Quantities[] = {
        TVarnikEnergyQuantity::Active, TVarnikEnergyQuantity::Active,
        TVarnikEnergyQuantity::Reactive, TVarnikEnergyQuantity::Reactive,
        TVarnikEnergyQuantity::Apparent};
    QVector<double> &Logged = F.LogValues[liEnergyTOU];
    for (int I = 0; I < 25 && I < Logged.size(); ++I)
        Logged[I] = F.EnergyLogValue(Quantities[I % 5], Values.at(2 * I), Values.at(2 * I + 1));
    F.LogValid[liEnergyTOU] = true;
}

void TVarnikTOUCapture::CaptureDaylightSaving(quint16, const QVector<quint16> &Values)
{
    StoreVarnikWords(Form().Settings, DaylightSavingWords, Values);
}

void TVarnikTOUCapture::CaptureTOUGeneral(quint16, const QVector<quint16> &Values)
{
    TVarnikSettings &Image = Form().Settings;
    StoreVarnikWords(Image, TOUGeneralWords, Values);
    auto Two = [&](int Word) { return TVarnikTextHelpers::FormatTwoDigits(Values.at(Word)); };
    Image.SetStr(u"BalanceTime", Two(10) + QLatin1Char(' ') + Two(11) + QLatin1Char(':') + Two(12)
                                     + QLatin1Char(':') + Two(13));
    Image.SetStr(u"TOUFaultStatusWord",
                 QStringLiteral("%1").arg(Values.at(14), 4, 16, QLatin1Char('0')).toUpper());
}

void TVarnikTOUCapture::CaptureSeasons(quint16, const QVector<quint16> &Values)
{
    for (int Season = 1; Season <= 12; ++Season)
        Form().Settings.SetStr(QStringLiteral("TimeZone%1").arg(Season),
                               MonthDayIdAt(Values, Season - 1));
}

// Schedules with an odd number arrive with one word more than the 42 used.
void TVarnikTOUCapture::CaptureDaySchedule(quint16 StartAddr, const QVector<quint16> &Values)
{
    const int Schedule = (StartAddr - ScheduleStart) / ScheduleStride + 1;
    for (int Segment = 1; Segment <= Segments; ++Segment) {
        const int W = 3 * (Segment - 1);
        Form().Settings.SetStr(QStringLiteral("DayTime%1_%2").arg(Schedule).arg(Segment),
                               TVarnikTextHelpers::FormatHourMinuteId(Values.at(W), Values.at(W + 1),
                                                                      Values.at(W + 2)));
    }
}

void TVarnikTOUCapture::CaptureHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    const int First = StartAddr == SecondHolidayBlock ? HolidaysPerBlock + 1 : 1;
    for (int H = 0; H < HolidaysPerBlock; ++H)
        Form().Settings.SetStr(QStringLiteral("OfficialHoliday%1").arg(First + H),
                               MonthDayIdAt(Values, H));
}

void TVarnikTOUCapture::CaptureHolidayRange(quint16, const QVector<quint16> &Values)
{
    TVarnikSettings &Image = Form().Settings;
    Image.SetBool(u"HoliSetEnable", Values.at(0) != 0);
    Image.SetBool(u"HolidaySettingEnabled", Values.at(0) != 0);
    Image.SetStr(u"HolidayStartYear", QString::number(Values.at(1)));
    Image.SetStr(u"HolidayEndYear", QString::number(Values.at(2)));
}

// Even groups arrive with one word more than the 92 used.
void TVarnikTOUCapture::CaptureYearHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    TVarnikSettings &Image = Form().Settings;
    const int Group = (StartAddr - YearGroupStart) / YearGroupStride;
    for (int H = 1; H <= HolidaysPerYear; ++H)
        Image.SetStr(QStringLiteral("Year%1Hiliday%2").arg(Group).arg(H), MonthDayIdAt(Values, H - 1));
    Image.SetStr(QStringLiteral("YearSettings%1").arg(Group + 1), QString::number(Values.at(90)));
    Image.SetStr(QStringLiteral("HolidayNum%1").arg(Group + 1), QString::number(Values.at(91)));
}

void TVarnikTOUCapture::CaptureHolidayDates(quint16, const QVector<quint16> &Values)
{
    TVarnikSettings &Image = Form().Settings;
    for (int N = 1; N <= HolidayCodes; ++N) {
        const quint16 Date = Values.at(2 * (N - 1));
        const quint16 YearAndCode = Values.at(2 * (N - 1) + 1);
        Image.SetStr(QStringLiteral("ActualDate%1").arg(N),
                     TVarnikTextHelpers::FormatPackedDateMDY(Date, YearAndCode));
        Image.SetInt(QStringLiteral("HolidayCode%1").arg(N), YearAndCode & 0xFF);
    }
}

void TVarnikTOUCapture::CaptureHolidaySchedules(quint16, const QVector<quint16> &Values)
{
    for (int N = 1; N <= HolidayCodes; ++N)
        Form().Settings.SetInt(QStringLiteral("Sched%1").arg(N), Values.at(N - 1));
}

// Two bits per digital-input trigger: 0 disabled, 1 off to on, 2 on to off, 3 any change.
void TVarnikTOUCapture::CaptureWaveformSettings(quint16, const QVector<quint16> &Values)
{
    TVarnikSettings &Image = Form().Settings;
    const QStringList &Inputs = VarnikPulseInputNames();   // DI111..DI116, DI211.., DI311..
    const int Triggers[][2] = {{0, 6}, {6, 4}, {10, 4}};     // first input and count per word
    for (int Word = 0; Word < 3; ++Word) {
        QStringList Keys;
        for (int I = 0; I < Triggers[Word][1]; ++I)
            Keys << Inputs.at(Triggers[Word][0] + I) + QStringLiteral("Wave");
        StoreVarnikBits(Image, Keys, Values.at(Word), 2);
    }
    StoreVarnikWords(Image, WaveformWords, Values);
    Image.SetStr(u"RatedIWave", TextConvert::FloatToStr(Values.at(10) / 1000.0));
}
