#include "comm/frmPModbus.h"

bool PasswordAlways = true;

TFormPModbus::TFormPModbus(QObject *parent) : QObject(parent) {}

TFormPModbus::~TFormPModbus() = default;

void TFormPModbus::DropTcpLink()
{
    if (!IsTcp)
        return;
    // Nothing to close yet: the connection has no TCP master of its own so far.
}
