#pragma once

#include "comm/poller/frmPModbus.h"

// A connection that is network or serial and polls or not, as the test sets it.
class TStandInLink : public TFormPModbus
{
public:
    TStandInLink(bool Tcp, bool Polling)
    {
        IsTcp = Tcp;
        Started = Polling;
        ConnectionName = Tcp ? QStringLiteral("LAN1") : QStringLiteral("COM4");
    }
};
