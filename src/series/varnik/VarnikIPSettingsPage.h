#pragma once

#include "shell/pages/IPSettingsPage.h"

class TFormVarnikForm;

// The Varnik pages of the network modules (Net Module, BACnet Module): the shared IP settings
// page on the Varnik device logic's settings image.
class TVarnikIPSettingsPage : public TIPSettingsPage
{
    Q_OBJECT
public:
    TFormVarnikForm *Form() const { return FForm; }

protected:
    TVarnikIPSettingsPage(TFormDeviceUI *AView, const QString &RestoreQuestion,
                          const QStringList &RestoreRequests);

private:
    TFormVarnikForm *FForm;
};
