#pragma once

#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoPageTrees.h"
#include "shell/device/FamilyView.h"

class TFormTesmoForm;

// The Tesmo device view: the Readings and Settings trees of the meter's model and register map,
// the page of the selected node made by the Tesmo page factory, and the page kept in step with
// the link and the wiring of the meter. The register decoder fills the page on show.
class TFormTesmo : public TFamilyView<TFormTesmoForm>
{
    Q_OBJECT
public:
    explicit TFormTesmo(TFormDeviceLogic *AOwner);

    // The Tesmo device logic that owns a view; nullptr for none or another.
    static TFormTesmoForm *DeviceOf(const TFormDeviceUI *AView);

    void BuildPageTrees() override;
    int PageOfNode(bool Settings, const QTreeWidgetItem *Node) override;
    QWidget *CreatePage(int PageIndex) override;
    void PageCreated() override;
    void UpdateLinkState() override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    // The display decoder (TesmoDisplay.h) fills the page on show. A decoder's error goes on to
    // the caller once what was decoded before it is on the page.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void ShowDisplay(const TTesmoDisplay &Display);
    const char *SettingsPageClasses() const override;

    // The device's wiring on the page on show: per-phase values greyed with a line-to-line
    // wiring, the phase-angle panel of the wiring, the Real-Time energy page's link state.
    void ShowWiringPanels();

    // The settings pages that take part in the settings relay and in the reload of their blocks.
    static const char *TesmoSettingsPageClasses();

private:
    void ShowModuleDashes();
    void ShowProfibusAddress(const QString &Address);
};
