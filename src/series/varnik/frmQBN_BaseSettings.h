#pragma once

#include "series/varnik/VarnikGeneralPage.h"

class QLabel;
class QLineEdit;

// Settings > Power Meter > General from firmware "3.01", every model: two communication
// channels with their protocols, the seal options, and CT2 by the meter's current input.
class TFrameQBN_BaseSettings : public TVarnikGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQBN_BaseSettings(TFormDeviceUI *AView);

    // OnChange of both protocol lists: DNP 3 on channel 1 takes addresses up to 65534, typed.
    void ComboProtocol1Change();

    // How CT2 shows for a current input kind: its unit, whether it can be edited, its hint.
    struct TCT2Face
    {
        const char *Unit;
        bool Editable;
        const char *Hint;
    };
    static TCT2Face CT2FaceOf(int CurrentInputKind);

protected:
    void LoadClassSettings() override;

private:
    void BuildChannels();
    void BuildSeals();
};
