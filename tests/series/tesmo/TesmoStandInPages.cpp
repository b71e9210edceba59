/*
 * Builds substitute pages for the Tesmo view from a table that pairs class names with creating
 * functions. A page index becomes a class name, the name selects a row, and the new page then
 * receives the controls that the view's rules list for that class. A name without a row ends in
 * nullptr instead of a page.
 */
#include "TesmoStandInPages.h"

#include "series/tesmo/TesmoLinkState.h"
#include "series/tesmo/TesmoPageFactory.h"
#include "series/tesmo/frmTesmoForm.h"

#include <cstring>

namespace StandIn {

namespace {

// A constructor has no address to store in a table, so each instance of this template wraps one
// behind a common function type.
template <class TPage>
TStandInPage *New(TFormDeviceUI *View)
{
    return new TPage(View);
}

// One class name and the function that creates its page.
struct TStandInRow
{
    const char *ClassName;
    TStandInPage *(*Create)(TFormDeviceUI *View);
};

// Takes the text and the type from one argument, so that a row's name cannot differ from the class
// it creates.
#define STAND_IN(Class) {#Class, &New<Class>}
const TStandInRow StandIns[] = {
    STAND_IN(TFrameQF_Base), STAND_IN(TFrameQC_Base), STAND_IN(TFrameQD_Base),
    STAND_IN(TFrameQC_DIDO), STAND_IN(TFrameQC_RTEnergy), STAND_IN(TFrameQC_SumTimeEnergy),
    STAND_IN(TFrameQC_UltimoTimeEnergy), STAND_IN(TFrameQF3_SumTimeEnergy),
    STAND_IN(TFrameQF3_UltimoTimeEnergy), STAND_IN(TFrameQC_MaxMin), STAND_IN(TFrameQC_SOE),
    STAND_IN(TFrameQF_MeterInfo), STAND_IN(TFrameQC_MeterInfo), STAND_IN(TFrameQF3_MeterInfo),
    STAND_IN(TFrameQF_BaseSettings), STAND_IN(TFrameQC_BaseSettings),
    STAND_IN(TFrameQF3_BaseSettings), STAND_IN(TFrameQD_BaseSettings),
    STAND_IN(TFrameQF_OutputSettings), STAND_IN(TFrameQC_OutputSettings),
    STAND_IN(TFrameQF3_OutputSettings), STAND_IN(TFrameQC_TOUSettings),
    STAND_IN(TFrameQC_TOUHolidaySettings), STAND_IN(TFrameQC_PulseInputSettings),
    STAND_IN(TFrameQF_EnergyTHD), STAND_IN(TFrameQF_THD_V), STAND_IN(TFrameQFN_THD_V),
    STAND_IN(TFrameQF3_THD_V), STAND_IN(TFrameQF_THD_I), STAND_IN(TFrameQFN_THD_I),
    STAND_IN(TFrameQF3_THD_I), STAND_IN(TFrameQFN_NetModuleSettings),
    STAND_IN(TFrameQFN_NetModuleSettings2), STAND_IN(TFrameQF3_TouDemand),
    STAND_IN(TFrameQF3_THD_total), STAND_IN(TFrameQF3_Alarm), STAND_IN(TFrameQF3_PQEvent),
    STAND_IN(TFrameQF3_PhaseSequence), STAND_IN(TFrameQF3_PhaseAngle),
};
#undef STAND_IN

}  // namespace

QStringList TesmoControlNames(const char *ClassName)
{
    QStringList Names;
    for (const auto &Rules : {TesmoLinkStateRules(), TesmoModuleDashRules(), TesmoConnectionRules(),
                              TesmoWiringRules()})
        AddRuleControls(Names, Rules, ClassName);
    // These labels are added by hand beside the rules' names; TFrameQC_DIDO gets both the DI and
    // the DO set.
    if (NamesClass("TFrameQF_Base TFrameQC_DIDO", ClassName))
        Names << QStringLiteral("LabelDI1") << QStringLiteral("LabelDI2")
              << QStringLiteral("LabelDI3") << QStringLiteral("LabelDI4");
    if (NamesClass("TFrameQC_DIDO", ClassName))
        Names << QStringLiteral("LabelDO1") << QStringLiteral("LabelDO2");
    // Several rules may name the same control, which should appear on the page once.
    Names.removeDuplicates();
    return Names;
}

QStringList TesmoStandInClasses()
{
    QStringList Classes;
    for (const TStandInRow &Row : StandIns)
        Classes << QLatin1String(Row.ClassName);
    return Classes;
}

TStandInPage *NewTesmoStandInPage(const char *ClassName, TFormTesmo *View)
{
    // Must come before the loop, as strcmp does not accept a null pointer.
    if (!ClassName)
        return nullptr;
    for (const TStandInRow &Row : StandIns) {
        // Compares the whole text, since TFrameQFN_NetModuleSettings is also the beginning of
        // TFrameQFN_NetModuleSettings2.
        if (std::strcmp(Row.ClassName, ClassName) != 0)
            continue;
        TStandInPage *Page = Row.Create(View);
        Page->AddNamedControls(TesmoControlNames(ClassName));
        return Page;
    }
    return nullptr;
}

// The class depends on the firmware generation and subtype as well as the index, so both must be
// set before a page is requested.
QWidget *TTesmoView::CreatePage(int PageIndex)
{
    return NewTesmoStandInPage(
        TesmoPageClassName(PageIndex, Device()->FirmwareGen(), Owner()->SubType), this);
}

}  // namespace StandIn
