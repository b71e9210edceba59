#include "comm/poller/ConnectionStates.h"

TConnectionStates &TConnectionStates::Instance()
{
    // Never freed: a connection may still go after the statics, at the program's end.
    static auto *States = new TConnectionStates;
    return *States;
}

void TConnectionStates::Changed()
{
    emit Instance().StateChanged();
}
