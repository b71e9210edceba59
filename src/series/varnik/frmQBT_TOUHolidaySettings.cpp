/*
 * Supplies the shared ten-year holiday page with the Varnik dialog, settings image and writer.
 */
#include "series/varnik/frmQBT_TOUHolidaySettings.h"

#include "series/varnik/frmQBT_TOUHolidayCodeDefination.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

TTOUHolidaySettingsSeries VarnikSeries(TFormDeviceUI *View)
{
    TTOUHolidaySettingsSeries Series;
    // A factory, so a dialog is created only when called for, with the calling page passed in as
    // its owner.
    Series.NewHolidayCodeDialog = [](QWidget *Page) -> THolidayCodeDialog * {
        return new TFormQBT_TOUHolidayCodeDefination(Page);
    };
    // Image and writer are set together or not at all, depending on the view's owner.
    if (auto *Form = qobject_cast<TFormVarnikForm *>(View->Owner())) {
        Series.Image = &Form->Settings;
        Series.WriteTOUHolidaySettings = [Form] { Form->WriteTOUHolidaySettings(); };
    }
    return Series;
}

}  // namespace

TFrameQBT_TOUHolidaySettings::TFrameQBT_TOUHolidaySettings(TFormDeviceUI *AView)
    : TTOUHolidaySettingsPage(SeriesView<TFormVarnik>(AView), VarnikSeries(AView))
{
    setObjectName(QStringLiteral("FrameQBT_TOUHolidaySettings"));
}
