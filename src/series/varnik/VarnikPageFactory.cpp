/*
 * Turns a page index into a page widget in two steps: the index gives a class name, and the name
 * selects a creation function from a second table. The name table is read by position, so its
 * entries must stand in the order of the page indexes, while the creation table is keyed by name.
 * The General settings page is the one index whose class depends on firmware and model; it has a
 * null entry in the name table and is decided by a function of its own. A new page therefore needs
 * its name in the first table and a row of the same spelling in the second.
 */
#include "series/varnik/VarnikPageFactory.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikTypes.h"
#include "series/varnik/frmQBV_EventLog.h"
#include "series/varnik/frmQBV_Waveform.h"
#include "series/varnik/frmQB_Alarm.h"
#include "series/varnik/frmQB_Base.h"
#include "series/varnik/frmQB_BaseSettings.h"
#include "series/varnik/frmQB_Energy.h"
#include "series/varnik/frmQB_IOModules1.h"
#include "series/varnik/frmQB_IOModules2.h"
#include "series/varnik/frmQB_MaxMin.h"
#include "series/varnik/frmQB_MeterInfo.h"
#include "series/varnik/frmQB_SOE.h"
#include "series/varnik/frmQB_SystemStatus.h"
#include "series/varnik/frmQBG_BaseSettings.h"
#include "series/varnik/frmQBN_BaseSettings.h"
#include "series/varnik/frmQB_THD_total.h"
#include "series/varnik/frmQB_THD_V.h"
#include "series/varnik/frmQB_THD_I.h"
#include "series/varnik/frmQB_PhaseSequence.h"
#include "series/varnik/frmQB_PhaseAngle.h"
#include "series/varnik/frmQB_PulseInputSettings.h"
#include "series/varnik/frmQB_AnalogInputSettings.h"
#include "series/varnik/frmQB_AlarmSettings.h"
#include "series/varnik/frmQB_IOModules1Settings.h"
#include "series/varnik/frmQB_IOModules2Settings.h"
#include "series/varnik/frmQB_NetModuleSettings.h"
#include "series/varnik/frmQB_NetModuleSettings2.h"
#include "series/varnik/frmQBN_BACnetModuleSettings.h"
#include "series/varnik/frmQBV_WaveSettings.h"
#include "series/varnik/frmQBG_DataLog.h"
#include "series/varnik/frmQBG_DataLog1Settings.h"
#include "series/varnik/frmQBG_DataLog2Settings.h"
#include "series/varnik/frmQBG_DataLog3Settings.h"
#include "series/varnik/frmQBT_SumTimeEnergy.h"
#include "series/varnik/frmQBT_UltimoTimeEnergy.h"
#include "series/varnik/frmQBT_TOUSettings.h"
#include "series/varnik/frmQBT_TOUHolidaySettings.h"

#include <array>
#include <vector>

namespace {

// Page class of every page index; the General settings page has none fixed.
const std::array<const char *, VarnikPageCount> PageClassNames = {
    "TFrameQB_Base",                    // qbRealTimeMetering
    "TFrameQB_Energy",                  // qbEnergyRealTime
    "TFrameQBT_SumTimeEnergy",          // qbCurrentMonthTOU
    "TFrameQBT_UltimoTimeEnergy",       // qbPriorMonthTOU
    "TFrameQB_THD_total",               // qbTHD
    "TFrameQB_THD_V",                   // qbVoltageSpectrum
    "TFrameQB_THD_I",                   // qbCurrentSpectrum
    "TFrameQB_PhaseSequence",           // qbSequenceComponent
    "TFrameQB_PhaseAngle",              // qbPhaseAngles
    "TFrameQB_IOModules1",              // qbIOModules1
    "TFrameQB_IOModules2",              // qbIOModules2
    "TFrameQB_MaxMin",                  // qbMaxAndMin
    "TFrameQB_SOE",                     // qbSOELog
    "TFrameQB_Alarm",                   // qbAlarmLog
    "TFrameQBG_DataLog",                // qbDataLog
    "TFrameQB_SystemStatus",            // qbSystemStatus
    "TFrameQB_MeterInfo",               // qbDeviceInformation
    nullptr,                            // qbGeneralSettings: VarnikGeneralPageClass
    "TFrameQB_IOModules1Settings",      // qbIOModules1Settings
    "TFrameQB_IOModules2Settings",      // qbIOModules2Settings
    "TFrameQB_AlarmSettings",           // qbAlarmSettings
    "TFrameQB_NetModuleSettings",       // qbNetModuleSettings
    "TFrameQB_NetModuleSettings2",      // qbNetModule2Settings
    "TFrameQBG_DataLog1Settings",       // qbDataLog1Settings
    "TFrameQBG_DataLog2Settings",       // qbDataLog2Settings
    "TFrameQBG_DataLog3Settings",       // qbDataLog3Settings
    "TFrameQBT_TOUSettings",            // qbTOUSettings
    "TFrameQBT_TOUHolidaySettings",     // qbTenYearsHoliday
    "TFrameQB_PulseInputSettings",      // qbPulseInputSettings
    "TFrameQB_AnalogInputSettings",     // qbAnalogInputSettings
    "TFrameQBV_Waveform",               // qbWaveformLog
    "TFrameQBV_EventLog",               // qbEventLog
    "TFrameQBV_WaveSettings",           // qbWaveformSettings
    "TFrameQBN_BACnetModuleSettings",   // qbBACnetModuleSettings
};

}  // namespace

// The firmware is tested before the model, and that order matters: a model B meter with "3.01"
// gets the QBN page, and only with something older, such as "2.10", the QBG page. Swapping the
// tests would keep the models A to C on the QBG page whatever their firmware.
const char *VarnikGeneralPageClass(const QString &Firmware, int Model)
{
    if (VarnikFirmware::AtLeast(Firmware, "3.01"))
        return "TFrameQBN_BaseSettings";
    // The range test needs imA, imB and imC to be consecutive values; a model inserted between
    // them would be given this page too.
    if (Model >= imA && Model <= imC)
        return "TFrameQBG_BaseSettings";
    // The fallback also takes a model number outside the known ones, so the General settings page
    // has a class name for any input.
    return "TFrameQB_BaseSettings";
}

const char *VarnikPageClassName(int Page, const QString &Firmware, int Model)
{
    // The array's operator[] does no bounds check, so this test must come before the lookup. It
    // also takes the -1 with which the page trees mark a group node or an unknown text.
    if (Page < 0 || Page >= VarnikPageCount)
        return nullptr;
    // This case has to come before the table lookup, because the entry at index 17 is nullptr and
    // would read like an index that has no page.
    if (Page == qbGeneralSettings)
        return VarnikGeneralPageClass(Firmware, Model);
    // The result points to a string literal, so the caller may keep it and must not free it.
    return PageClassNames[Page];
}

// The rows are grouped differently from the page indexes, so a row's position must not be used as
// a page number. There are 36 rows for 34 indexes, because the General settings page alone
// accounts for three classes.
std::span<const TPageClassRow> VarnikPageClasses()
{
    // The vector is built once, at the first call, and is not changed afterwards; the returned
    // span points into it and so stays valid for later callers. In each row the quoted name and
    // the template argument are written separately and must name the same class, since the
    // compiler does not compare them.
    static const std::vector<TPageClassRow> Rows = {
        {"TFrameQB_Base", &NewPage<TFrameQB_Base>},
        {"TFrameQB_Energy", &NewPage<TFrameQB_Energy>},
        {"TFrameQB_IOModules1", &NewPage<TFrameQB_IOModules1>},
        {"TFrameQB_IOModules2", &NewPage<TFrameQB_IOModules2>},
        {"TFrameQB_SystemStatus", &NewPage<TFrameQB_SystemStatus>},
        {"TFrameQB_MeterInfo", &NewPage<TFrameQB_MeterInfo>},
        {"TFrameQB_BaseSettings", &NewPage<TFrameQB_BaseSettings>},
        {"TFrameQBG_BaseSettings", &NewPage<TFrameQBG_BaseSettings>},
        {"TFrameQBN_BaseSettings", &NewPage<TFrameQBN_BaseSettings>},
        {"TFrameQB_THD_total", &NewPage<TFrameQB_THD_total>},
        {"TFrameQB_THD_V", &NewPage<TFrameQB_THD_V>},
        {"TFrameQB_THD_I", &NewPage<TFrameQB_THD_I>},
        {"TFrameQB_PhaseSequence", &NewPage<TFrameQB_PhaseSequence>},
        {"TFrameQB_PhaseAngle", &NewPage<TFrameQB_PhaseAngle>},
        {"TFrameQB_MaxMin", &NewPage<TFrameQB_MaxMin>},
        {"TFrameQB_SOE", &NewPage<TFrameQB_SOE>},
        {"TFrameQB_Alarm", &NewPage<TFrameQB_Alarm>},
        {"TFrameQBV_EventLog", &NewPage<TFrameQBV_EventLog>},
        {"TFrameQBG_DataLog", &NewPage<TFrameQBG_DataLog>},
        {"TFrameQBG_DataLog1Settings", &NewPage<TFrameQBG_DataLog1Settings>},
        {"TFrameQBG_DataLog2Settings", &NewPage<TFrameQBG_DataLog2Settings>},
        {"TFrameQBG_DataLog3Settings", &NewPage<TFrameQBG_DataLog3Settings>},
        {"TFrameQBV_Waveform", &NewPage<TFrameQBV_Waveform>},
        {"TFrameQB_PulseInputSettings", &NewPage<TFrameQB_PulseInputSettings>},
        {"TFrameQB_AnalogInputSettings", &NewPage<TFrameQB_AnalogInputSettings>},
        {"TFrameQB_AlarmSettings", &NewPage<TFrameQB_AlarmSettings>},
        {"TFrameQB_IOModules1Settings", &NewPage<TFrameQB_IOModules1Settings>},
        {"TFrameQB_IOModules2Settings", &NewPage<TFrameQB_IOModules2Settings>},
        {"TFrameQB_NetModuleSettings", &NewPage<TFrameQB_NetModuleSettings>},
        {"TFrameQB_NetModuleSettings2", &NewPage<TFrameQB_NetModuleSettings2>},
        {"TFrameQBN_BACnetModuleSettings", &NewPage<TFrameQBN_BACnetModuleSettings>},
        {"TFrameQBV_WaveSettings", &NewPage<TFrameQBV_WaveSettings>},
        {"TFrameQBT_SumTimeEnergy", &NewPage<TFrameQBT_SumTimeEnergy>},
        {"TFrameQBT_UltimoTimeEnergy", &NewPage<TFrameQBT_UltimoTimeEnergy>},
        {"TFrameQBT_TOUSettings", &NewPage<TFrameQBT_TOUSettings>},
        {"TFrameQBT_TOUHolidaySettings", &NewPage<TFrameQBT_TOUHolidaySettings>},
    };
    return Rows;
}

// The class name is worked out anew at each call from the firmware and model passed in. A page
// made earlier is not touched, so after a change of firmware the General settings page has to be
// created again to get the class that fits.
QWidget *CreateVarnikPage(TFormDeviceUI *View, int Page, const QString &Firmware, int Model)
{
    return CreatePageOfClass(VarnikPageClasses(), VarnikPageClassName(Page, Firmware, Model), View);
}
