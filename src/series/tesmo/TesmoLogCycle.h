#pragma once

#include "comm/poller/LogItems.h"
#include "series/tesmo/TesmoTypes.h"

#include <QStringList>

// The reads a Tesmo logging cycle queues, as a table walked by one function, so that the
// cycle's requests and the count the connection's logging budget is judged by never differ.

struct TTesmoLogState
{
    TLogItemFlags Flags;
    TTesmoFirmwareGen Gen = fgBefore201;
    int Model = lmA;   // the configured model
};

// The reads of one cycle in queue order (address pair "01"); empty when no item needs one.
QStringList TesmoLogQueries(const TTesmoLogState &State);

// Whether the orders 32 to 63 are logged: with the spectra, from "3.01", and not on a
// "Tesmo A" or "Tesmo D" (as detected).
bool TesmoLogsSpectrum32(bool LogSpectrum, TTesmoFirmwareGen Gen, int DetectedModel);
