/*
 * Ties the shared IP settings page to the device form: the view yields both the settings image for
 * the base class and the form kept in FForm.
 */
#include "series/varnik/VarnikIPSettingsPage.h"

#include "series/varnik/VarnikSettingsPage.h"
#include "series/varnik/frmVarnikForm.h"

TVarnikIPSettingsPage::TVarnikIPSettingsPage(TFormDeviceUI *AView, const QString &RestoreQuestion,
                                             const QStringList &RestoreRequests)
    : TIPSettingsPage(AView,
                      TVarnikSettingsPage::ImageOf(AView),
                      RestoreQuestion, RestoreRequests),
      FForm(TVarnikSettingsPage::FormOf(AView))
{
}
