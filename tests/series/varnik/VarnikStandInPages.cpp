/*
 * Makes the pages a view under test shows, each filled with the controls the program's own tables
 * expect on it. A page index becomes a class name, the name picks a row of the creator table, and
 * the new page receives the names gathered from the rule, relay and input tables. Class name text
 * is the key in each of these tables, so a spelling that differs in one of them leaves a page
 * without those controls, or gives no page.
 */
#include "VarnikStandInPages.h"

#include "series/varnik/VarnikIOModuleStates.h"
#include "series/varnik/VarnikLinkState.h"
#include "series/varnik/VarnikPageFactory.h"
#include "series/varnik/frmVarnikForm.h"

#include <cstring>

namespace StandIn {

namespace {

// A constructor has no address, so this wrapper supplies one of a common signature for the table.
template <class TPage>
TStandInPage *New(TFormDeviceUI *View)
{
    return new TPage(View);
}

struct TStandInRow
{
    const char *ClassName;
    TStandInPage *(*Create)(TFormDeviceUI *View);
};

// Names the class once for both its text and its creator, so the two can't drift apart:
// STAND_IN(TFrameQB_SOE) gives {"TFrameQB_SOE", &New<TFrameQB_SOE>}.
#define STAND_IN(Class) {#Class, &New<Class>}
const TStandInRow StandIns[] = {
    STAND_IN(TFrameQB_Base), STAND_IN(TFrameQB_Energy), STAND_IN(TFrameQBT_SumTimeEnergy),
    STAND_IN(TFrameQBT_UltimoTimeEnergy), STAND_IN(TFrameQB_THD_total), STAND_IN(TFrameQB_THD_V),
    STAND_IN(TFrameQB_THD_I), STAND_IN(TFrameQB_PhaseSequence), STAND_IN(TFrameQB_PhaseAngle),
    STAND_IN(TFrameQB_IOModules1), STAND_IN(TFrameQB_IOModules2), STAND_IN(TFrameQB_MaxMin),
    STAND_IN(TFrameQB_SOE), STAND_IN(TFrameQB_Alarm), STAND_IN(TFrameQBG_DataLog),
    STAND_IN(TFrameQB_SystemStatus), STAND_IN(TFrameQB_MeterInfo),
    STAND_IN(TFrameQB_BaseSettings), STAND_IN(TFrameQBG_BaseSettings),
    STAND_IN(TFrameQBN_BaseSettings), STAND_IN(TFrameQB_IOModules1Settings),
    STAND_IN(TFrameQB_IOModules2Settings), STAND_IN(TFrameQB_AlarmSettings),
    STAND_IN(TFrameQB_NetModuleSettings), STAND_IN(TFrameQB_NetModuleSettings2),
    STAND_IN(TFrameQBG_DataLog1Settings), STAND_IN(TFrameQBG_DataLog2Settings),
    STAND_IN(TFrameQBG_DataLog3Settings), STAND_IN(TFrameQBT_TOUSettings),
    STAND_IN(TFrameQBT_TOUHolidaySettings), STAND_IN(TFrameQB_PulseInputSettings),
    STAND_IN(TFrameQB_AnalogInputSettings), STAND_IN(TFrameQBV_Waveform),
    STAND_IN(TFrameQBV_EventLog), STAND_IN(TFrameQBV_WaveSettings),
    STAND_IN(TFrameQBN_BACnetModuleSettings),
};
#undef STAND_IN

}  // namespace

QStringList VarnikControlNames(const char *ClassName)
{
    QStringList Names;
    for (const auto &Rules : {VarnikLinkStateRules(), VarnikConnectionRules(), VarnikIOModules1Rules(),
                              VarnikIOModules2Rules(), VarnikModuleTypeRules(), VarnikWiringRules()})
        AddRuleControls(Names, Rules, ClassName);
    for (const TVarnikRelay &Relay : VarnikRelays()) {
        if (std::strcmp(Relay.PageClass, ClassName) == 0)
            Names << QLatin1String(Relay.Button) << QLatin1String(Relay.Label);
    }
    for (const TVarnikInputGroup &Group : VarnikInputGroups()) {
        if (std::strcmp(Group.PageClass, ClassName) != 0)
            continue;
        // Labels count from 1: a Count of 3 gives the prefix followed by 1, 2 and 3.
        for (int Input = 1; Input <= Group.Count; ++Input)
            Names << QLatin1String(Group.LabelPrefix) + QString::number(Input);
    }
    // A control may stand in several tables, but the page is to hold it once.
    Names.removeDuplicates();
    return Names;
}

TStandInPage *NewStandInPage(const char *ClassName, TFormVarnik *View)
{
    // strcmp must not get a null pointer, so a missing name leaves here.
    if (!ClassName)
        return nullptr;
    for (const TStandInRow &Row : StandIns) {
        if (std::strcmp(Row.ClassName, ClassName) != 0)
            continue;
        TStandInPage *Page = Row.Create(View);
        QStringList Extra;
        if (std::strcmp(ClassName, "TFrameQBG_DataLog") == 0)
            Extra << QStringLiteral("ButtonStopReading");
        Page->AddNamedControls(VarnikControlNames(ClassName) + Extra);
        // Has to follow AddNamedControls, which puts the relay buttons on the page.
        ConnectVarnikRelayButtons(View, Page);
        return Page;
    }
    return nullptr;
}

// Firmware and subtype are read when the page is made, so a test sets them beforehand.
QWidget *TVarnikView::CreatePage(int PageIndex)
{
    return NewStandInPage(VarnikPageClassName(PageIndex, Owner()->FirmwareText, Owner()->SubType),
                          this);
}

}  // namespace StandIn
