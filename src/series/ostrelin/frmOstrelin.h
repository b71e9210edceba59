#pragma once

#include "shell/device/FamilyView.h"

class TFormOstrelinForm;
struct TOstrelinDisplay;

// The device view of the classic meters: the Readings and Settings trees of the model (the
// spectra, the Max and Min and Alarm Log pages and the Alarm settings only on an "Ostrelin S"),
// the page of the selected node made by the Ostrelin page factory, its controls kept in step
// with the link and the wiring, and the coil, input and register answers shown on it.
class TFormOstrelin : public TFamilyView<TFormOstrelinForm>
{
    Q_OBJECT
public:
    explicit TFormOstrelin(TFormDeviceLogic *AOwner);

    void BuildPageTrees() override;
    int PageOfNode(bool Settings, const QTreeWidgetItem *Node) override;
    QWidget *CreatePage(int PageIndex) override;
    void PageCreated() override;
    void UpdateLinkState() override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    // The display decoder (OstrelinDisplay.h) fills the page on show.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void ShowDisplay(const TOstrelinDisplay &Display);
    const char *SettingsPageClasses() const override;

    // The wiring on the page on show: the line-to-neutral values greyed under a line-to-line
    // wiring, the phase-angle panel of the wiring.
    void ShowWiringPanels();
};
