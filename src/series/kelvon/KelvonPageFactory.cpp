/*
 * Makes the page widget for a page index and a line in two steps. KelvonPageClassName turns index
 * and line into a class name, and CreateKelvonPage has CreatePageOfClass look that name up among
 * the constructors of KelvonPageClasses. The two tables are joined by the name strings alone, so a
 * renamed class must change in both.
 */
#include "series/kelvon/KelvonPageFactory.h"

#include "series/kelvon/KelvonTypes.h"
#include "series/kelvon/frmQKA_GeneralSettings.h"
#include "series/kelvon/frmQKA_RTMetering.h"
#include "series/kelvon/frmQKB_DataLog.h"
#include "series/kelvon/frmQKB_DataLogSettings.h"
#include "series/kelvon/frmQKB_GeneralSettings.h"
#include "series/kelvon/frmQKB_RTMetering.h"
#include "series/kelvon/frmQK_DeviceInfo.h"

namespace {

// The classes of a page for Kelvon A and Kelvon B, by page index.
struct TKelvonPageClassRow
{
    const char *LineA;
    const char *LineB;
};

// The position of a row is its page index, so the order must follow the page enumeration. A row
// inserted in the middle would shift the pages after it.
const TKelvonPageClassRow KelvonPageClassTable[] = {
    {"TFrameQKA_RTMetering", "TFrameQKB_RTMetering"},             // qkRealTimeMetering
    {"TFrameQK_DeviceInfo", "TFrameQK_DeviceInfo"},               // qkDeviceInformation
    {"TFrameQKA_GeneralSettings", "TFrameQKB_GeneralSettings"},   // qkGeneralSettings
    {"TFrameQKB_DataLog", "TFrameQKB_DataLog"},                   // qkDataLog
    {"TFrameQKB_DataLogSettings", "TFrameQKB_DataLogSettings"},   // qkDataLogSettings
};

}  // namespace

const char *KelvonPageClassName(int Page, int Model)
{
    if (Page < 0 || Page >= int(std::size(KelvonPageClassTable)))
        return nullptr;
    const TKelvonPageClassRow &Row = KelvonPageClassTable[Page];
    // Index 0 gives TFrameQKA_RTMetering for kmA and TFrameQKB_RTMetering for kmB, while index 1
    // gives the same class for both.
    return Model == kmA ? Row.LineA : Model == kmB ? Row.LineB : nullptr;
}

std::span<const TPageClassRow> KelvonPageClasses()
{
    // Static, because the returned span only points at the rows and would dangle if they ended
    // with the call.
    static const TPageClassRow Rows[] = {
        {"TFrameQKA_RTMetering", &NewPage<TFrameQKA_RTMetering>},
        {"TFrameQKB_RTMetering", &NewPage<TFrameQKB_RTMetering>},
        {"TFrameQK_DeviceInfo", &NewPage<TFrameQK_DeviceInfo>},
        {"TFrameQKA_GeneralSettings", &NewPage<TFrameQKA_GeneralSettings>},
        {"TFrameQKB_GeneralSettings", &NewPage<TFrameQKB_GeneralSettings>},
        {"TFrameQKB_DataLog", &NewPage<TFrameQKB_DataLog>},
        {"TFrameQKB_DataLogSettings", &NewPage<TFrameQKB_DataLogSettings>},
    };
    return Rows;
}

QWidget *CreateKelvonPage(TFormDeviceUI *View, int Page, int Model)
{
    const char *ClassName = KelvonPageClassName(Page, Model);
    return ClassName ? CreatePageOfClass(KelvonPageClasses(), ClassName, View) : nullptr;
}
