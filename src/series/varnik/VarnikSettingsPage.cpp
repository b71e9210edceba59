/*
 * Finds the device logic through the view's owner and gives the base page a pointer to that form's
 * live image, not a copy.
 */
#include "series/varnik/VarnikSettingsPage.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/frmDeviceUI.h"

TFormVarnikForm *TVarnikSettingsPage::FormOf(TFormDeviceUI *AView)
{
    return AView ? qobject_cast<TFormVarnikForm *>(AView->Owner()) : nullptr;
}

TSettingsImage *TVarnikSettingsPage::ImageOf(TFormDeviceUI *AView)
{
    TFormVarnikForm *Form = FormOf(AView);
    return Form ? &Form->Settings : nullptr;
}

// The base is initialised before FForm, so ImageOf looks the form up itself.
TVarnikSettingsPage::TVarnikSettingsPage(TFormDeviceUI *AView)
    : TImageSettingsPage(AView, ImageOf(AView)), FForm(FormOf(AView))
{
}
