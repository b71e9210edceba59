#pragma once

#include "series/tesmo/TesmoGeneralPage.h"

// Settings > General of every Tesmo model from firmware "3.01": two communication channels,
// four CT ratios with the CT secondaries shown by the meter's current input, current directions,
// neutral-current and energy-reading options, seal options, demand, the wiring check, rated
// values and the voltage-sag, voltage-fail and over-current thresholds. The meter has one
// half-cycle threshold: the over-current edit only mirrors that of the voltage sag. Groups the
// model lacks are hidden, and their edits are made valid before they are stored (the writer
// sends only the blocks of the groups the model has).
class TFrameQF3_BaseSettings : public TTesmoGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_BaseSettings(TFormDeviceUI *AView);

    // OnChange of EditSAGHalfcycle: the over-current edit shows the same text.
    void EditSAGHalfcycleChange();

protected:
    void LoadClassSettings() override;
    void NormaliseHiddenEdits() override;

private:
    void BuildPortGroups();
    void BuildRatioGroups();
    void BuildRadioGroups();
    void BuildSealGroup();
    void BuildDemandAndWiringCheck();
    void BuildThresholdGroups();
    void LayOutForModel();
};
