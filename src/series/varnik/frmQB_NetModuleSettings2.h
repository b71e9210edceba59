#pragma once

#include "shell/pages/NetModule2Page.h"

class TFormVarnikForm;

// Settings > Power Meter > Net Module 2: the Ethernet module's description, web password and
// mail reports. The language list and two of the mail contents are hidden, yet loaded and
// stored.
class TFrameQB_NetModuleSettings2 : public TNetModule2Page
{
    Q_OBJECT
public:
    explicit TFrameQB_NetModuleSettings2(TFormDeviceUI *AView);

    TFormVarnikForm *Form() const { return FForm; }

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonSetNetModuleSettingsClick() override;

    // The hint of the SMTP password for a meter of Firmware: the short password block takes
    // 12 characters, the long one 32.
    static QString SmtpPasswordHint(const QString &Firmware);

private:
    TFormVarnikForm *FForm;
};
