#pragma once

#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikPageTrees.h"
#include "shell/device/PageControlRules.h"
#include "shell/device/FamilyView.h"

#include <span>

class TFormVarnikForm;

// The Varnik device view: the Readings and Settings trees of the configured model, the page of
// the selected node made by the Varnik page factory, and the page kept in step with the link,
// the modules and the wiring of the meter. The register decoder fills the page on show.
class TFormVarnik : public TFamilyView<TFormVarnikForm>
{
    Q_OBJECT
public:
    explicit TFormVarnik(TFormDeviceLogic *AOwner);

    void BuildPageTrees() override;
    int PageOfNode(bool Settings, const QTreeWidgetItem *Node) override;
    QWidget *CreatePage(int PageIndex) override;
    void PageCreated() override;
    void UpdateLinkState() override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    // The display decoder (VarnikDisplay.h) fills the page on show.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    // A display into the device, the page on show and the command queue, then its view actions.
    void ShowDisplay(const TVarnikDisplay &Display);
    // The settings relay's pages: VarnikSettingsPageClasses().
    const char *SettingsPageClasses() const override;

    // Each acts on the page on show only when it is of its own class.
    void EnableIOModules1Page();
    void EnableIOModules2Page();
    void EnableModuleTypeCombos();
    void ShowWiringPanels();

private:
    void ApplyRules(std::span<const TPageControlRule> Rules, bool IsPolling);
    bool DataLogReadRuns() const override;   // the page's Stop button can be pressed
    void RunDisplayAction(TVarnikViewAction Action, const TVarnikDisplay &Display);
    // The Settings tree after an identification. A node that goes while it is the tree's
    // current one gives way to the first Settings page: shown at once when the Settings tab is
    // on show, else only selected, and the page of the other tab stays.
    void KeepSettingsTree();
};
