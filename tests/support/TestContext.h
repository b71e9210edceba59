#pragma once

#include "comm/poller/ProgramContext.h"
#include "comm/poller/frmPModbus.h"

// The program's options as they are before a settings file is read, for the parts a test makes
// without caring for them. It cannot be changed: a test that needs another option or logging
// state builds a context of its own and hands it to what it makes.
inline const TProgramContext &DefaultContext()
{
    static const TProgramContext Defaults;
    return Defaults;
}

// The context a window made for Connection reads, as the device factory hands it on: the
// connection's, or the defaults for a window without one.
inline const TProgramContext &ContextOf(const TFormPModbus *Connection)
{
    return Connection ? Connection->Context : DefaultContext();
}
