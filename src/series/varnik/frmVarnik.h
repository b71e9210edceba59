#pragma once

#include "shell/frmDeviceUI.h"

// The Varnik device view. For now it shows no pages: its trees stay empty, and when it selects
// its first pages on a polling connection it starts the identification.
class TFormVarnik : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TFormVarnik(TFormDeviceLogic *AOwner);

    void SelectFirstPages() override;
};
