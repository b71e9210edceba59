#include "series/varnik/VarnikTOUCapture.h"

#include "platform/TextConvert.h"
#include "series/varnik/VarnikWordFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "tou/TOUCapture.h"

namespace {

using S = TVarnikWordStore;

const TVarnikWordField WaveformWords[] = {
    {3, "RatedUWave", S::Text},    {4, "VSagEnabled", S::IsOne},
    {5, "VSagLevel", S::Text},     {6, "VSagHalfcycle", S::Text},
    {7, "VSwellEnabled", S::IsOne}, {8, "VSwellValue", S::Text},
    {11, "OverCurrentEnabled", S::IsOne}, {12, "OverCurrentValue", S::Text},
};

}  // namespace

const TTOUBlockMap &VarnikTOUBlocks = TOUBlockMapOf(TTOULayout::Varnik);

TFormVarnikForm &TVarnikTOUCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

TTOUCapture TVarnikTOUCapture::TOU()
{
    return TTOUCapture(Form().Settings, VarnikTOUBlocks);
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
    TOU().CaptureDaylightSaving(Values);
}

void TVarnikTOUCapture::CaptureTOUGeneral(quint16, const QVector<quint16> &Values)
{
    TOU().CaptureGeneral(Values);
}

void TVarnikTOUCapture::CaptureSeasons(quint16, const QVector<quint16> &Values)
{
    TOU().CaptureSeasons(Values);
}

void TVarnikTOUCapture::CaptureDaySchedule(quint16 StartAddr, const QVector<quint16> &Values)
{
    TOU().CaptureDaySchedule(StartAddr, Values);
}

void TVarnikTOUCapture::CaptureHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    TOU().CaptureHolidays(StartAddr, Values);
}

void TVarnikTOUCapture::CaptureHolidayRange(quint16, const QVector<quint16> &Values)
{
    TOU().CaptureHolidayRange(Values);
}

void TVarnikTOUCapture::CaptureYearHolidays(quint16 StartAddr, const QVector<quint16> &Values)
{
    TOU().CaptureYearHolidays(StartAddr, Values);
}

void TVarnikTOUCapture::CaptureHolidayDates(quint16, const QVector<quint16> &Values)
{
    TOU().CaptureHolidayDates(Values);
}

void TVarnikTOUCapture::CaptureHolidaySchedules(quint16, const QVector<quint16> &Values)
{
    TOU().CaptureHolidaySchedules(Values);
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
