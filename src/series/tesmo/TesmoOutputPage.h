#pragma once

#include "shell/pages/GeneralSettingsPage.h"

class QPushButton;
class TFormTesmoForm;

// What the three Digital I/O settings pages of the Tesmo view share: the types and energy
// pulses of the two digital outputs, two alarm limits that can drive them, and what the class
// adds of the alarm backlight, the I/O module's port and the digital-input types; the copy of
// every control to and from the Digital I/O group of the settings image (the module port's
// address is the meter's, from the General group); "Update Device" through the Digital I/O
// writer, which picks the registers by firmware and model.
//
// The alarm lists and the operator lists are item indexes: the meter's codes. A code the list
// does not hold shows no choice and is stored as -1, which the writer refuses rather than send.
class TTesmoOutputPage : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    // "Update Device": the password gate, the question, StoreSettings, then the writer.
    void ButtonSetOutputSettingsClick();

protected:
    // QF: a Tesmo A, B or D below "2.01"; QC: a Tesmo C below "2.01" and every model from
    // "2.01"; QF3: every model from "3.01".
    enum class TKind { QF, QC, QF3 };
    TTesmoOutputPage(TFormDeviceUI *AView, TKind AKind);

    TFormTesmoForm *Form() const { return FForm; }

private:
    // The pulse constant counted in pulses per kWh (from "2.01"), or in 0.1 kWh per pulse.
    bool PulsesPerUnit() const;
    void BuildOutputTypes();
    void BuildEnergyPulses();
    void BuildAlarmLimits();
    void BuildModulePort();
    void BuildInputs();

    TKind FKind;
    TFormTesmoForm *FForm;
    QPushButton *FUpdate = nullptr;
};
