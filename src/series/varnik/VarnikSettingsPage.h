#pragma once

#include "shell/pages/ImageSettingsPage.h"

class TFormVarnikForm;

// What the Varnik settings pages of the modules, the alarms and the waveform triggers share: the
// device logic whose settings image they edit.
class TVarnikSettingsPage : public TImageSettingsPage
{
    Q_OBJECT
public:
    TFormVarnikForm *Form() const { return FForm; }

    // The Varnik device logic of the view's owner; nullptr for another.
    static TFormVarnikForm *FormOf(TFormDeviceUI *AView);
    // Its settings image; nullptr without one.
    static TSettingsImage *ImageOf(TFormDeviceUI *AView);

protected:
    explicit TVarnikSettingsPage(TFormDeviceUI *AView);

private:
    TFormVarnikForm *FForm;
};
