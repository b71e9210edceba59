/*
 * Maps a page index to a class name, and the class name to a function that builds the page.
 * CreateOstrelinPage joins the two steps: an index outside the name table stops there with
 * nullptr, while a name goes on to CreatePageOfClass together with the row table. The two tables
 * must therefore agree on the spelling of every class name.
 */
#include "series/ostrelin/OstrelinPageFactory.h"

#include "series/ostrelin/frmQA_Alarm.h"
#include "series/ostrelin/frmQA_AlarmSettings.h"
#include "series/ostrelin/frmQA_Base.h"
#include "series/ostrelin/frmQA_BaseSettings.h"
#include "series/ostrelin/frmQA_DIDO.h"
#include "series/ostrelin/frmQA_MaxMin.h"
#include "series/ostrelin/frmQA_MeterInfo.h"
#include "series/ostrelin/frmQA_PhaseAngle.h"
#include "series/ostrelin/frmQA_RTEnergy.h"
#include "series/ostrelin/frmQA_THD_I.h"
#include "series/ostrelin/frmQA_THD_V.h"
#include "series/ostrelin/frmQA_THD_total.h"

namespace {

// The position is the page index, so a row may not be moved without the enum value noted beside
// it.
const char *const OstrelinPageClassTable[] = {
    "TFrameQA_Base",           // qaRealTimeMetering
    "TFrameQA_DIDO",           // qaDigitalIO
    "TFrameQA_RTEnergy",       // qaEnergy
    "TFrameQA_THD_total",      // qaTHD
    "TFrameQA_THD_V",          // qaVoltageSpectrum
    "TFrameQA_THD_I",          // qaCurrentSpectrum
    "TFrameQA_PhaseAngle",     // qaPhaseAngles
    "TFrameQA_MaxMin",         // qaMaxAndMin
    "TFrameQA_Alarm",          // qaAlarmLog
    "TFrameQA_MeterInfo",      // qaDeviceInformation
    "TFrameQA_BaseSettings",   // qaGeneralSettings
    "TFrameQA_AlarmSettings",  // qaAlarmSettings
};

// Found by name, not by index; a class added to the table above needs a row here as well.
const TPageClassRow OstrelinPageClassRows[] = {
    {"TFrameQA_Base", &NewPage<TFrameQA_Base>},
    {"TFrameQA_DIDO", &NewPage<TFrameQA_DIDO>},
    {"TFrameQA_RTEnergy", &NewPage<TFrameQA_RTEnergy>},
    {"TFrameQA_THD_total", &NewPage<TFrameQA_THD_total>},
    {"TFrameQA_THD_V", &NewPage<TFrameQA_THD_V>},
    {"TFrameQA_THD_I", &NewPage<TFrameQA_THD_I>},
    {"TFrameQA_PhaseAngle", &NewPage<TFrameQA_PhaseAngle>},
    {"TFrameQA_MaxMin", &NewPage<TFrameQA_MaxMin>},
    {"TFrameQA_Alarm", &NewPage<TFrameQA_Alarm>},
    {"TFrameQA_MeterInfo", &NewPage<TFrameQA_MeterInfo>},
    {"TFrameQA_BaseSettings", &NewPage<TFrameQA_BaseSettings>},
    {"TFrameQA_AlarmSettings", &NewPage<TFrameQA_AlarmSettings>},
};

}  // namespace

const char *OstrelinPageClassName(int Page)
{
    // With twelve names, indexes 0 to 11 pass; 12 does not, nor does -1, which OstrelinPageOfNode
    // gives for a node without a page.
    if (Page < 0 || Page >= int(std::size(OstrelinPageClassTable)))
        return nullptr;
    return OstrelinPageClassTable[Page];
}

std::span<const char *const> OstrelinPageClassNames()
{
    return OstrelinPageClassTable;
}

std::span<const TPageClassRow> OstrelinPageClasses()
{
    return OstrelinPageClassRows;
}

QWidget *CreateOstrelinPage(TFormDeviceUI *View, int Page)
{
    const char *ClassName = OstrelinPageClassName(Page);
    return ClassName ? CreatePageOfClass(OstrelinPageClassRows, ClassName, View) : nullptr;
}
