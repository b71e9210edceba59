#include "series/tesmo/frmQC_TOUSettings.h"

#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

namespace {

TTOUSettingsSeries TesmoSeries(TFormDeviceUI *View)
{
    TTOUSettingsSeries Series;
    if (auto *Form = qobject_cast<TFormTesmoForm *>(View->Owner())) {
        Series.Image = &Form->Settings;
        Series.WriteTOUSettings = [Form] { Form->WriteTOUSettings(); };
        // The firmware text of the moment: the meter may be identified after the page opened.
        Series.RestoreMap = [Form]() -> const TTOUBlockMap & {
            return TesmoTOUBlocks(Form->FirmwareGen());
        };
    }
    return Series;
}

}  // namespace

TFrameQC_TOUSettings::TFrameQC_TOUSettings(TFormDeviceUI *AView)
    : TTOUSettingsPage(SeriesView<TFormTesmo>(AView), TesmoSeries(AView))
{
    setObjectName(QStringLiteral("FrameQC_TOUSettings"));
}
