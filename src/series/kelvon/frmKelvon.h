#pragma once

#include "shell/device/FamilyView.h"

class TFormKelvonForm;
struct TKelvonDisplay;

// The device view of a Kelvon window: the Readings and Settings trees of the line (the
// "Data Log" nodes only for a Kelvon B from "2.01" that keeps a data log), the page of the
// selected node made by the Kelvon page factory, its controls kept in step with the link, the
// coil, input and register answers shown on it, and the Data Log page kept on show while a read
// of the data log runs.
class TFormKelvon : public TFamilyView<TFormKelvonForm>
{
    Q_OBJECT
public:
    explicit TFormKelvon(TFormDeviceLogic *AOwner);

    void BuildPageTrees() override;
    int PageOfNode(bool Settings, const QTreeWidgetItem *Node) override;
    QWidget *CreatePage(int PageIndex) override;
    void PageCreated() override;
    // Also ends a data-log read when the connection no longer polls.
    void UpdateLinkState() override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    // The display decoder (KelvonDisplay.h) fills the page on show.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void ShowDisplay(const TKelvonDisplay &Display);
    const char *SettingsPageClasses() const override;

private:
    // A read of the data log runs on the Data Log page.
    bool DataLogReadRuns() const override;
};
