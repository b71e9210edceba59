#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// The two Max and Min pages of the Pyrel meters (the present and the prior recording period):
// the maximum and minimum of 25 channels with their time stamps, and "Save". The present
// period's page also resets them.
class TPyrelMaxMinPage : public TPageFrame
{
    Q_OBJECT
public:
    // The channels of the list's rows, in order.
    static QStringList MaxMinChannels();

    void ButtonSaveClick();

protected:
    TPyrelMaxMinPage(TFormDeviceUI *AView, const char *ObjectName, const char *ListName, bool WithReset);

private:
    QTreeWidget *FList;
};
