/*
 * Supplies the shared time-of-use page with the Varnik block map, settings image and writer.
 */
#include "series/varnik/frmQBT_TOUSettings.h"

#include "series/varnik/VarnikTOUCapture.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

TTOUSettingsSeries VarnikSeries(TFormDeviceUI *View)
{
    TTOUSettingsSeries Series;
    // The explicit return type makes this hand out a reference to the map; without it the lambda
    // would return a copy.
    Series.RestoreMap = []() -> const TTOUBlockMap & { return VarnikTOUBlocks; };
    Series.RestoreReadsDaylightSaving = true;
    if (auto *Form = qobject_cast<TFormVarnikForm *>(View->Owner())) {
        Series.Image = &Form->Settings;
        // Captures the form pointer by value, since the local variable is gone when the writer
        // runs.
        Series.WriteTOUSettings = [Form] { Form->WriteTOUSettings(); };
    }
    return Series;
}

}  // namespace

TFrameQBT_TOUSettings::TFrameQBT_TOUSettings(TFormDeviceUI *AView)
    : TTOUSettingsPage(SeriesView<TFormVarnik>(AView), VarnikSeries(AView))
{
    setObjectName(QStringLiteral("FrameQBT_TOUSettings"));
}
