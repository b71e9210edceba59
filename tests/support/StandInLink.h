#pragma once

#include "TestContext.h"

#include "comm/poller/frmPModbus.h"

// A connection that is network or serial and polls or not, as the test sets it.
class TStandInLink : public TFormPModbus
{
public:
    TStandInLink(bool Tcp, bool Polling, const TProgramContext &Context = DefaultContext())
        : TFormPModbus(Context)
    {
        IsTcp = Tcp;
        Started = Polling;
        ConnectionName = Tcp ? QStringLiteral("LAN1") : QStringLiteral("COM4");
    }
};
