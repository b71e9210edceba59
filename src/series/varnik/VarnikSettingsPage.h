#pragma once

#include "shell/SettingsBindings.h"
#include "shell/SettingsPage.h"

#include <span>

class QGridLayout;
class TFormVarnikForm;

// What the Varnik settings pages of the modules, the alarms and the waveform triggers share: the
// device logic whose settings image they edit, their content panel, and the copy of a binding
// table between the controls and the image.
class TVarnikSettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    TFormVarnikForm *Form() const { return FForm; }

protected:
    explicit TVarnikSettingsPage(TFormDeviceUI *AView);

    // A content panel of the name stacked below the page's earlier ones; its grid.
    QGridLayout *AddContent(const char *PanelName);
    // The end of a page's construction: the bottom panel, the text size and the width caps.
    void FinishPage(std::initializer_list<const char *> CappedPanels);

    void LoadBindings(std::span<const TFieldBinding> Bindings);
    void StoreBindings(std::span<const TFieldBinding> Bindings);

private:
    TFormVarnikForm *FForm;
};
