/*
 * Configures the shared holiday page for this series with a factory for the code dialog, the
 * settings image and the write command.
 */
#include "series/tesmo/frmQC_TOUHolidaySettings.h"

#include "series/tesmo/frmQC_TOUHolidayCodeDefination.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

namespace {

TTOUHolidaySettingsSeries TesmoSeries(TFormDeviceUI *View)
{
    TTOUHolidaySettingsSeries Series;
    Series.NewHolidayCodeDialog = [](QWidget *Page) -> THolidayCodeDialog * {
        return new TFormQC_TOUHolidayCodeDefination(Page);
    };
    // Image and writer are set together or not at all. Both reach the form through a plain
    // pointer, so it must outlive their use.
    if (auto *Form = qobject_cast<TFormTesmoForm *>(View->Owner())) {
        Series.Image = &Form->Settings;
        Series.WriteTOUHolidaySettings = [Form] { Form->WriteTOUHolidaySettings(); };
    }
    return Series;
}

}  // namespace

TFrameQC_TOUHolidaySettings::TFrameQC_TOUHolidaySettings(TFormDeviceUI *AView)
    : TTOUHolidaySettingsPage(SeriesView<TFormTesmo>(AView), TesmoSeries(AView))
{
    setObjectName(QStringLiteral("FrameQC_TOUHolidaySettings"));
}
