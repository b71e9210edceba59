#pragma once

#include "series/varnik/VarnikSettingsPage.h"
#include "shell/settingsfile/SettingsBindings.h"

#include <QVector>

class QAbstractButton;
class QGroupBox;

// The two I/O module settings pages are one page for the two module sets: set 1 edits IO11,
// IO21 and IO31 (controls and fields "M11_", "M21_", "M31_"), set 2 their twins IO12, IO22 and
// IO32 ("M12_", "M22_", "M32_"): digital input types and pulse constants, relay and digital
// output modes, the analog output type, sources and transfer curves, the analog input type.
// Below firmware "1.40" the analog type lists are disabled; below "3.01" the transfer-curve
// group is hidden, yet still loaded and stored.
class TVarnikIOModulesSettingsPage : public TVarnikSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    // Update Device through the set's writer.
    void UpdateDeviceClick();
    // Transfer-curve shading of analog output 1 or 2: the point-2 edits in the button-face
    // colour for "Single Slope", the point-3 edits for "Single Slope" and "Dual Slope"; with
    // another slope or none, the window colour. Every edit stays editable.
    void ComboAOSlopeChange(int Output);

    int Set() const { return FSet; }

protected:
    // Builds the set's groups under the content panel PanelName; the subclass adds what only
    // its page has and then calls FinishModulesPage.
    TVarnikIOModulesSettingsPage(TFormDeviceUI *AView, int ASet, const char *PanelName);
    void FinishModulesPage(std::initializer_list<const char *> CappedPanels);

    // The name of a control or field of module type 1..3 of the set: Name("M%1_DIPulseConst", 2)
    // is "M21_DIPulseConst" on set 1.
    QString Name(const char *Pattern, int Module) const;

private:
    void BuildRelayModule(int Module, int Inputs, int Row);
    void BuildAnalogOutputModule(int Row);
    void BuildCurveGroup(QGroupBox *Module);
    void BuildDigitalInputs(QGroupBox *Group, int Module, int Inputs);
    void BuildRelayMode(QGroupBox *Group, int Module, int Row);
    void AddBindings();
    QAbstractButton *Button(const QString &Name) const;

    int FSet;
    QGridLayout *FContent;
    QVector<TFieldBinding> FFirstModules;   // IO1x and IO2x, loaded before the slopes are shaded
    QVector<TFieldBinding> FThirdModule;    // IO3x
};
