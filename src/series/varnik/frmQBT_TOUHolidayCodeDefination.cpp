/*
 * Gives the shared holiday-code dialog its Varnik message and the settings image of the page's
 * form.
 */
#include "series/varnik/frmQBT_TOUHolidayCodeDefination.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageFrame.h"

namespace {

THolidayCodeSeries VarnikSeries(QWidget *Page)
{
    THolidayCodeSeries Series;
    Series.FullYearsMessage = QStringLiteral("In %1, the extra holiday schedules is invalid");
    auto *Frame = qobject_cast<TPageFrame *>(Page);
    // A page of another type, or one whose device is no Varnik form, ends as null here, and Image
    // keeps its default.
    if (auto *Form = Frame ? qobject_cast<TFormVarnikForm *>(Frame->Device()) : nullptr)
        Series.Image = &Form->Settings;
    return Series;
}

}  // namespace

TFormQBT_TOUHolidayCodeDefination::TFormQBT_TOUHolidayCodeDefination(QWidget *Page)
    : THolidayCodeDialog(Page, VarnikSeries(Page))
{
    setObjectName(QStringLiteral("FormQBT_TOUHolidayCodeDefination"));
}
