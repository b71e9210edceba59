#pragma once

#include "shell/settingsfile/SettingsBindings.h"
#include "shell/device/SettingsPage.h"

#include <initializer_list>
#include <span>

class QGridLayout;
class TSettingsImage;

// A settings page that edits a series' settings image through binding tables: its content
// panels stacked from the top, the copy of a table between the controls and the image, and the
// end of its construction. The image is the device logic's; a page made without a device logic
// of its series has none and loads and stores nothing.
class TImageSettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    TSettingsImage *Image() const { return FImage; }

protected:
    TImageSettingsPage(TFormDeviceUI *AView, TSettingsImage *Image);

    // A content panel of the name stacked below the page's earlier ones; its grid.
    QGridLayout *AddContent(const char *PanelName);
    // The end of a page's construction: the bottom panel, the text size and the width caps.
    void FinishPage(std::initializer_list<const char *> CappedPanels);

    void LoadBindings(std::span<const TFieldBinding> Bindings);
    void StoreBindings(std::span<const TFieldBinding> Bindings);

private:
    TSettingsImage *FImage;
};
