/*
 * Turns a Tesmo page index, register map and model into the name of a page class, and that name
 * into a widget. Two tables carry the work: PageClassRows picks the name, and the rows of
 * TesmoPageClasses tie a name to the function that makes the page. CreateTesmoPage runs the two in
 * turn. The tables meet only through the spelling of the name, so a misspelt one compiles and
 * shows up as a page that does not open. Neither table changes once it is filled.
 */
#include "series/tesmo/TesmoPageFactory.h"

#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQC_Base.h"
#include "series/tesmo/frmQC_BaseSettings.h"
#include "series/tesmo/frmQC_DIDO.h"
#include "series/tesmo/frmQC_MaxMin.h"
#include "series/tesmo/frmQC_SOE.h"
#include "series/tesmo/frmQC_TOUSettings.h"
#include "series/tesmo/frmQD_Base.h"
#include "series/tesmo/frmQF3_Alarm.h"
#include "series/tesmo/frmQF3_PQEvent.h"
#include "series/tesmo/frmQC_SumTimeEnergy.h"
#include "series/tesmo/frmQC_UltimoTimeEnergy.h"
#include "series/tesmo/frmQD_Base.h"
#include "series/tesmo/frmQF3_SumTimeEnergy.h"
#include "series/tesmo/frmQF_Base.h"
#include "tariff/frmQF3_TouDemand.h"
#include "tariff/frmQF3_UltimoTimeEnergy.h"
#include "series/tesmo/frmQF_EnergyTHD.h"
#include "series/tesmo/frmQC_RTEnergy.h"
#include "series/tesmo/frmQC_MeterInfo.h"
#include "series/tesmo/frmQF_MeterInfo.h"
#include "series/tesmo/frmQF3_MeterInfo.h"
#include "series/tesmo/frmQF_THD_I.h"
#include "series/tesmo/frmQF_THD_V.h"
#include "series/tesmo/frmQF3_PhaseAngle.h"
#include "series/tesmo/frmQF3_PhaseSequence.h"
#include "series/tesmo/frmQF3_THD_I.h"
#include "series/tesmo/frmQF3_THD_V.h"
#include "series/tesmo/frmQF3_THD_total.h"
#include "series/tesmo/frmQFN_THD_I.h"
#include "series/tesmo/frmQFN_THD_V.h"
#include "series/tesmo/frmQD_BaseSettings.h"
#include "series/tesmo/frmQF3_BaseSettings.h"
#include "series/tesmo/frmQF_Base.h"
#include "series/tesmo/frmQF_BaseSettings.h"
#include "series/tesmo/frmQF_OutputSettings.h"
#include "series/tesmo/frmQC_OutputSettings.h"
#include "series/tesmo/frmQF3_OutputSettings.h"
#include "series/tesmo/frmQFN_NetModuleSettings.h"
#include "series/tesmo/frmQFN_NetModuleSettings2.h"

#include <array>
#include <vector>

namespace {

// One class for the whole model triple, used where a register map makes no difference between the
// models.
constexpr TTesmoModelClasses All(const char *Class)
{
    return {Class, Class, Class};
}

// One class for the whole row, so neither the register map nor the model matters:
// Same("TFrameQC_SOE") puts that name in all nine places.
constexpr TTesmoPageClassRow Same(const char *Class)
{
    return {All(Class), All(Class), All(Class)};
}

// The position of a row is its page index, so the rows must stay in the order of the lp constants
// named in the comments beside them. Within a row the maps run from "3.01", from "2.01", below
// "2.01", and within a map the models run A and B, then C, then the others. The array has
// TesmoPageCount places: a surplus row does not compile, while a row too few compiles and leaves
// null names at the end.
const std::array<TTesmoPageClassRow, TesmoPageCount> PageClassRows = {{
    // lpRealTimeMetering
    {{"TFrameQC_Base", "TFrameQC_Base", "TFrameQD_Base"},
     {"TFrameQF_Base", "TFrameQC_Base", "TFrameQD_Base"},
     {"TFrameQF_Base", "TFrameQC_Base", "TFrameQD_Base"}},
    Same("TFrameQC_DIDO"),                          // lpDigitalIO
    Same("TFrameQC_RTEnergy"),                      // lpEnergyRealTime
    {All("TFrameQF3_SumTimeEnergy"), All("TFrameQC_SumTimeEnergy"),
     All("TFrameQC_SumTimeEnergy")},                // lpCurrentMonthTOU
    {All("TFrameQF3_UltimoTimeEnergy"), All("TFrameQC_UltimoTimeEnergy"),
     All("TFrameQC_UltimoTimeEnergy")},             // lpPriorMonthTOU
    Same("TFrameQC_MaxMin"),                        // lpMaxAndMin
    Same("TFrameQC_SOE"),                           // lpSOELog
    {All("TFrameQF3_MeterInfo"),
     {"TFrameQF_MeterInfo", "TFrameQC_MeterInfo", "TFrameQC_MeterInfo"},
     {"TFrameQF_MeterInfo", "TFrameQC_MeterInfo", "TFrameQC_MeterInfo"}},   // lpDeviceInformation
    {All("TFrameQF3_BaseSettings"), All("TFrameQC_BaseSettings"),
     {"TFrameQF_BaseSettings", "TFrameQC_BaseSettings", "TFrameQD_BaseSettings"}},   // lpGeneralSettings
    {All("TFrameQF3_OutputSettings"), All("TFrameQC_OutputSettings"),
     {"TFrameQF_OutputSettings", "TFrameQC_OutputSettings", "TFrameQF_OutputSettings"}},   // lpDigitalIOSettings
    Same("TFrameQC_TOUSettings"),                   // lpTOUSettings
    Same("TFrameQC_TOUHolidaySettings"),            // lpTOUHolidaySettings
    Same("TFrameQC_PulseInputSettings"),            // lpPulseInputSettings
    Same("TFrameQF_EnergyTHD"),                     // lpEnergyAndHarmonics
    {All("TFrameQF3_THD_V"), All("TFrameQFN_THD_V"), All("TFrameQF_THD_V")},   // lpVoltageSpectrum
    {All("TFrameQF3_THD_I"), All("TFrameQFN_THD_I"), All("TFrameQF_THD_I")},   // lpCurrentSpectrum
    Same("TFrameQFN_NetModuleSettings"),            // lpNetModuleSettings
    Same("TFrameQFN_NetModuleSettings2"),           // lpNetModule2Settings
    Same("TFrameQF3_TouDemand"),                    // lpMaximumDemand
    Same("TFrameQF3_THD_total"),                    // lpTHD
    Same("TFrameQF3_Alarm"),                        // lpAlarmLog
    Same("TFrameQF3_PQEvent"),                      // lpPQEventLog
    Same("TFrameQF3_PhaseSequence"),                // lpSequenceComponent
    Same("TFrameQF3_PhaseAngle"),                   // lpPhaseAngles
}};

// Picks one name from the triple. A number that is not A, B or C gets the class of Tesmo D, so no
// model is refused here.
const char *ClassOfModel(const TTesmoModelClasses &Classes, int Model)
{
    if (Model == lmA || Model == lmB)
        return Classes.AB;
    return Model == lmC ? Classes.C : Classes.Other;
}

}  // namespace

std::span<const TTesmoPageClassRow> TesmoPageClassRows()
{
    return PageClassRows;
}

// Narrows the choice by page, then by register map, then by model. For lpRealTimeMetering and
// Tesmo A the result is TFrameQC_Base from "3.01" but TFrameQF_Base from "2.01", while Tesmo C
// gets TFrameQC_Base in all three maps.
const char *TesmoPageClassName(int Page, TTesmoFirmwareGen Gen, int Model)
{
    // This has to come before the lookup: operator[] of std::array does not have to check its
    // index, and the cast would turn a negative page into a huge one.
    if (Page < 0 || Page >= TesmoPageCount)
        return nullptr;
    const TTesmoPageClassRow &Row = PageClassRows[std::size_t(Page)];
    if (Gen == fgFrom301)
        return ClassOfModel(Row.From301, Model);
    // A value other than the two named maps falls to the classes below "2.01".
    return ClassOfModel(Gen == fgFrom201 ? Row.From201 : Row.Before201, Model);
}

std::span<const TPageClassRow> TesmoPageClasses()
{
    // The static is built on the first call, once even when threads race for it, and is not
    // changed later, so the spans given out stay valid while the program runs. Each text must
    // equal the name in PageClassRows letter for letter. One row is enough for a class that serves
    // several maps or models, as TFrameQC_MeterInfo does.
    static const std::vector<TPageClassRow> Rows = {
        {"TFrameQF_Base", &NewPage<TFrameQF_Base>},
        {"TFrameQC_Base", &NewPage<TFrameQC_Base>},
        {"TFrameQD_Base", &NewPage<TFrameQD_Base>},
        {"TFrameQC_DIDO", &NewPage<TFrameQC_DIDO>},
        {"TFrameQC_MaxMin", &NewPage<TFrameQC_MaxMin>},
        {"TFrameQC_SOE", &NewPage<TFrameQC_SOE>},
        {"TFrameQF3_Alarm", &NewPage<TFrameQF3_Alarm>},
        {"TFrameQF3_PQEvent", &NewPage<TFrameQF3_PQEvent>},
        {"TFrameQC_SumTimeEnergy", &NewPage<TFrameQC_SumTimeEnergy>},
        {"TFrameQC_UltimoTimeEnergy", &NewPage<TFrameQC_UltimoTimeEnergy>},
        {"TFrameQF3_SumTimeEnergy", &NewPage<TFrameQF3_SumTimeEnergy>},
        {"TFrameQF3_UltimoTimeEnergy", &NewPage<TFrameQF3_UltimoTimeEnergy>},
        {"TFrameQF3_TouDemand", &NewPage<TFrameQF3_TouDemand>},
        {"TFrameQF_EnergyTHD", &NewPage<TFrameQF_EnergyTHD>},
        {"TFrameQC_RTEnergy", &NewPage<TFrameQC_RTEnergy>},
        {"TFrameQC_MeterInfo", &NewPage<TFrameQC_MeterInfo>},
        {"TFrameQF_MeterInfo", &NewPage<TFrameQF_MeterInfo>},
        {"TFrameQF3_MeterInfo", &NewPage<TFrameQF3_MeterInfo>},
        {"TFrameQF_THD_V", &NewPage<TFrameQF_THD_V>},
        {"TFrameQFN_THD_V", &NewPage<TFrameQFN_THD_V>},
        {"TFrameQF3_THD_V", &NewPage<TFrameQF3_THD_V>},
        {"TFrameQF_THD_I", &NewPage<TFrameQF_THD_I>},
        {"TFrameQFN_THD_I", &NewPage<TFrameQFN_THD_I>},
        {"TFrameQF3_THD_I", &NewPage<TFrameQF3_THD_I>},
        {"TFrameQF3_THD_total", &NewPage<TFrameQF3_THD_total>},
        {"TFrameQF3_PhaseSequence", &NewPage<TFrameQF3_PhaseSequence>},
        {"TFrameQF3_PhaseAngle", &NewPage<TFrameQF3_PhaseAngle>},
        {"TFrameQF_BaseSettings", &NewPage<TFrameQF_BaseSettings>},
        {"TFrameQD_BaseSettings", &NewPage<TFrameQD_BaseSettings>},
        {"TFrameQC_BaseSettings", &NewPage<TFrameQC_BaseSettings>},
        {"TFrameQF3_BaseSettings", &NewPage<TFrameQF3_BaseSettings>},
        {"TFrameQF_OutputSettings", &NewPage<TFrameQF_OutputSettings>},
        {"TFrameQC_OutputSettings", &NewPage<TFrameQC_OutputSettings>},
        {"TFrameQF3_OutputSettings", &NewPage<TFrameQF3_OutputSettings>},
        {"TFrameQC_TOUSettings", &NewPage<TFrameQC_TOUSettings>},
        {"TFrameQFN_NetModuleSettings", &NewPage<TFrameQFN_NetModuleSettings>},
        {"TFrameQFN_NetModuleSettings2", &NewPage<TFrameQFN_NetModuleSettings2>},
    };
    return Rows;
}

// Resolves the class name and leaves finding and making the widget to CreatePageOfClass. The
// nullptr name of an index out of range is handed on unchanged.
QWidget *CreateTesmoPage(TFormDeviceUI *View, int Page, TTesmoFirmwareGen Gen, int Model)
{
    return CreatePageOfClass(TesmoPageClasses(), TesmoPageClassName(Page, Gen, Model), View);
}
