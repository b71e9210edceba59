#pragma once

#include "series/pyrel/PyrelDisplay.h"
#include "shell/device/FamilyView.h"

class TFormPyrelForm;

// The Pyrel device view: the Readings and Settings trees of the meter's model, the page of the
// selected node made by the Pyrel page factory, the page kept in step with the link and the
// wiring of the meter. The register decoder (PyrelDisplay.h) fills the page on show and stamps
// the tree nodes of frozen and prior readings with their time.
class TFormPyrel : public TFamilyView<TFormPyrelForm>
{
    Q_OBJECT
public:
    explicit TFormPyrel(TFormDeviceLogic *AOwner);

    void BuildPageTrees() override;
    void SelectFirstPages() override;
    int PageOfNode(bool Settings, const QTreeWidgetItem *Node) override;
    QWidget *CreatePage(int PageIndex) override;
    void UpdateLinkState() override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    // A decoder's error goes on to the caller once what was decoded before it is on the page.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void ShowDisplay(const TPyrelDisplay &Display, quint16 StartAddr, const QVector<quint16> &Values);
    const char *SettingsPageClasses() const override;
    // The last Settings node whose text begins with Name; the Settings tab is shown even when
    // there is none.
    void GoToSettingsPage(const QString &Name) override;

    // The wiring on the page on show, as the device last read it (a view made anew shows it
    // at once): the phase-angle panel of the wiring, the values a line-to-line wiring has no
    // use for disabled.
    void ShowWiringPanels();

    // The blocks the waveform and trending log retrievals take over; their pages handle them.
    virtual void ShowLogBlock(TPyrelLogBlock Kind, quint16 StartAddr, const QVector<quint16> &Values);
    // After every transaction of the device: a waveform or trending log retrieval that has come
    // to its end, or failed, is finished on its page.
    virtual void CheckLogRetrieval();
    // A read of the device given up: the retrieval it belongs to ends now (see
    // TPyrelLogRetrieval::ReadGivenUp).
    bool LogReadGivenUp(const QString &Query);

    static const char *PyrelSettingsPageClasses();

private:
    void StampNodes(const TPyrelNodeStamp &Stamp);
};
