/*
 * Supplies the shared holiday-code dialog with the message text and the settings image of this
 * series.
 */
#include "series/tesmo/frmQC_TOUHolidayCodeDefination.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/PageFrame.h"

namespace {

THolidayCodeSeries TesmoSeries(QWidget *Page)
{
    THolidayCodeSeries Series;
    Series.FullYearsMessage = QStringLiteral("In %1,the extra holiday schedules is invalid");
    auto *Frame = qobject_cast<TPageFrame *>(Page);
    // Without a Tesmo form Image stays as the struct initialises it. Otherwise it points into the
    // form, which must outlive its use.
    if (auto *Form = Frame ? qobject_cast<TFormTesmoForm *>(Frame->Device()) : nullptr)
        Series.Image = &Form->Settings;
    return Series;
}

}  // namespace

TFormQC_TOUHolidayCodeDefination::TFormQC_TOUHolidayCodeDefination(QWidget *Page)
    : THolidayCodeDialog(Page, TesmoSeries(Page))
{
    setObjectName(QStringLiteral("FormQC_TOUHolidayCodeDefination"));
}
