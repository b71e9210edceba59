#pragma once

#include "shell/frmDeviceUI.h"

// The Tesmo device view. For now it shows no pages: its trees stay empty, and when it selects
// its first pages on a polling connection it starts the identification.
class TFormTesmo : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TFormTesmo(TFormDeviceLogic *AOwner);

    void SelectFirstPages() override;
};
