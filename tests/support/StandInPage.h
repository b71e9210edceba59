#pragma once

// Stand-ins of page classes for the view tests of every series: a page frame of the class's name
// holding a "PanelButtom" and the controls a view's tables name for its class. Every stand-in is
// a settings page that counts the view's calls of LoadSettings and StoreSettings, so that a test
// sees which classes the view reloads and stores.

#include "shell/device/PageControlRules.h"
#include "shell/controls/PageDisplay.h"
#include "shell/device/SettingsPage.h"

#include <QStringList>

#include <span>

namespace StandIn {

class TStandInPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TStandInPage(TFormDeviceUI *AView) : TSettingsPage(AView) {}

    void LoadSettings() override { ++Loads; }
    void StoreSettings() override { ++Stores; }
    int Loads = 0;
    int Stores = 0;

    // Adds the bottom panel and the named controls: buttons for "Button..." and "Speed...",
    // frames for "Panel...", combo boxes for "Combo...", edits for "Edit...", labels for all
    // other names.
    void AddNamedControls(const QStringList &Names);
};

// Appends the control names of the rules whose classes name ClassName.
void AddRuleControls(QStringList &Names, std::span<const TPageControlRule> Rules,
                     const char *ClassName);

// Whether the blank-separated list names the class.
bool NamesClass(const char *ClassNames, const char *ClassName);

// Every control name a display writes: texts, shown, enabled, choices, hints, list cells,
// progress bars and repaints (bar series are named by series, not by control).
QStringList WrittenControlNames(const TPageDisplay &Display);

// The names of Names that the page has no widget of.
QStringList MissingControls(const QWidget *Page, const QStringList &Names);

}  // namespace StandIn
