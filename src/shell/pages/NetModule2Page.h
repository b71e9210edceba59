#pragma once

#include "shell/pages/ImageSettingsPage.h"

#include <span>

class QGridLayout;

// The Net Module 2 page of the Ethernet module, the same for every series: on "Panel165" the
// group "Pluvex-Net" (device description, the hidden language list, the masked web password),
// "Mail Settings" (addresses, subject, interval, server, SMTP user and masked password), the
// mail-contents check boxes of the series, and "Update Device" (ButtonSetNetModuleSettings),
// which runs the page's ButtonSetNetModuleSettingsClick.
class TNetModule2Page : public TImageSettingsPage
{
    Q_OBJECT
public:
    // One mail-contents check box: its name, its caption, whether the page hides it.
    struct TMailContent
    {
        const char *Name;
        const char *Caption;
        bool Hidden;
    };

    // An edit of the page and the most characters it takes.
    struct TEditLimit
    {
        const char *Name;
        int MaxLength;
    };

    virtual void ButtonSetNetModuleSettingsClick() = 0;

protected:
    // The mail contents in their order, four to a row.
    TNetModule2Page(TFormDeviceUI *AView, TSettingsImage *Image, std::span<const TMailContent> Contents);

    // Sets each named edit's most characters (0: no limit).
    void LimitEdits(std::span<const TEditLimit> Limits);

private:
    void BuildMailContents(QGridLayout *Content, std::span<const TMailContent> Contents);
};
