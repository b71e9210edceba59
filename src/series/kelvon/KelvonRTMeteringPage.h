#pragma once

#include "shell/device/PageFrame.h"

class QFrame;
class QLabel;
class TEnergyLabel;
class TFormKelvonForm;

// What the Real-Time Metering pages of both Kelvon lines share: the readings panel, the relay
// rows with their "Control" buttons, value labels that preset their quantity when clicked, and
// the page's command buttons.
class TKelvonRTMeteringPage : public TPageFrame
{
    Q_OBJECT
public:
    // The relay button of relay 1 or 2: its switch, asked by what its label shows.
    void SpeedROClick(int Relay);

protected:
    explicit TKelvonRTMeteringPage(TFormDeviceUI *AView);

    TFormKelvonForm *Form() const { return FForm; }

    // "Voltage" LabelVa, "Current" LabelIa, "Watt" LabelPsum in the panel.
    QFrame *AddReadingsPanel(const char *Name);
    // "Relay 1:" LabelRO1 with "Control" SpeedRO1, and relay 2 below it, from grid row Row.
    void AddRelayRows(QWidget *Panel, int Row);
    // A clickable value label with its caption at a cell pair of the panel's grid.
    TEnergyLabel *AddPresetLabel(QWidget *Panel, int Row, int Column, const char *Caption,
                                 const char *Name, int Tag = 0);
    // The end of a page's construction: the text size, the width caps, the commands.
    void FinishPage(std::initializer_list<const char *> CappedPanels);

private:
    TFormKelvonForm *FForm;
};
