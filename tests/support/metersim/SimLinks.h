#pragma once

#include "SimServer.h"

#include <modbus.h>

// The two wires the simulated meters listen on. Both run until the process is stopped.
// TCP: the context is listening already; several masters may be connected at once.
int runTcp(SimServer &server, int listenFd);
// RTU: the context is connected (the serial device open and set up).
int runRtu(SimServer &server, modbus_t *ctx);
