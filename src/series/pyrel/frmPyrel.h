#pragma once

#include "shell/frmDeviceUI.h"

class TFormPyrelForm;

// The view of a Pyrel device window: the two page trees and the host of the page on show. Its
// pages are not there yet, so both trees are empty and the window shows no page; the device
// polls the first reading page.
class TFormPyrel : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TFormPyrel(TFormDeviceLogic *AOwner);

    // After every transaction of the device: a waveform or trending log retrieval that has come
    // to its end, or failed, is finished on its page. Nothing to do without those pages.
    virtual void CheckLogRetrieval();
};
