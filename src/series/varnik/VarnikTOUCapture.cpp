/*
 * Takes register blocks read from the meter and puts them where the form keeps them. Tariff
 * energies go to the form's log values; time-of-use and holiday blocks pass to the shared capture,
 * and the waveform triggers go through their key rows, both ending in the form's settings. The
 * class holds no data of its own and reaches the form by a downcast. The start address is passed
 * on only where one method serves several blocks.
 */
#include "series/varnik/VarnikTOUCapture.h"

#include "platform/TextConvert.h"
#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/frmVarnikForm.h"
#include "tou/TOUCapture.h"

namespace {

// The waveform settings.
const TSettingsBlock WaveBlock = {0x8001, 13};

}  // namespace

const TTOUBlockMap &VarnikTOUBlocks = TOUBlockMapOf(TTOULayout::Varnik);

TFormVarnikForm &TVarnikTOUCapture::Form()
{
    // Valid only because the form derives from this class; on an object that is not part of a form
    // the cast would be undefined behaviour.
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
    // Outside a log cycle, or with the item switched off, the block is dropped and the earlier
    // logged values stay.
    if (!F.InLogCycle || !F.LogItemFlags.LogEnergyTOU)
        return;
    static const TVarnikEnergyQuantity Quantities[] = {
        TVarnikEnergyQuantity::Active, TVarnikEnergyQuantity::Active,
        TVarnikEnergyQuantity::Reactive, TVarnikEnergyQuantity::Reactive,
        TVarnikEnergyQuantity::Apparent};
    QVector<double> &Logged = F.LogValues[liEnergyTOU];
    // Each value is a register pair. Entry 7 is tariff 7 / 5 = 1 (peak), quantity 7 % 5 = 2
    // (reactive import), read from words 14 and 15. A full set of 25 needs 50 words in Values; a
    // shorter log array is filled as far as it goes.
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
    StoreVarnikRowWords(Image, VarnikWaveformRows(), WaveBlock, Values);
    // Runs after the general store so that the scaled text is what stays under these keys: a word
    // of 1250 is stored as 1.25. The row's register less the block start is its index in Values,
    // so a row at 0x8005 reads word 4.
    for (const TVarnikKeyRow &Row : SettingsKeyRows::InBlock(VarnikWaveformRows(), WaveBlock))
        if (Row.Coding == TVarnikCoding::Thousandths)
            Image.SetStr(QString::fromLatin1(Row.Key),
                         TextConvert::FloatToStr(Values.at(Row.Register - WaveBlock.Start) / 1000.0));
}
