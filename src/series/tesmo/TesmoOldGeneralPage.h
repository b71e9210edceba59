#pragma once

#include "series/tesmo/TesmoGeneralPage.h"

// The General settings pages of the register maps below "3.01": one communication port, the
// wiring lists of the class (whose item indexes are the meter's codes, so one code shows a
// different caption on each class), the PT and CT ratios, the VAR method, the backlight and the
// demand window. The QF page is the oldest Tesmo A and B, the QD page the oldest Tesmo D, the QC
// page the oldest Tesmo C and every model from "2.01".
class TTesmoOldGeneralPage : public TTesmoGeneralPage
{
    Q_OBJECT
protected:
    enum class TKind { QF, QD, QC };
    TTesmoOldGeneralPage(TFormDeviceUI *AView, TKind AKind);

    TKind Kind() const { return FKind; }

    void LoadClassSettings() override;
    void NormaliseHiddenEdits() override;
    bool WriteSettings() override;

private:
    void BuildGroups();
    void BuildLists();
    // The QC page below "2.01" has the lists of the QD page; from "2.01" a Tesmo D has no VAR/PF
    // convention and no demand.
    bool ShortLists() const;
    void HideForModel();

    TKind FKind;
};
