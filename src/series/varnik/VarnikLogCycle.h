#pragma once

#include "comm/poller/LogItems.h"

#include <QString>
#include <QStringList>

// The reads a Varnik logging cycle queues, as a table walked by one function, so that the
// cycle's requests and the count the connection's logging budget is judged by never differ.

struct TVarnikLogState
{
    TLogItemFlags Flags;       // with LogSpectrum32 already derived
    QString Firmware;          // the firmware text
    int SubType = 0;           // the configured model
    bool OnlyLogTHD = false;   // the THD item reads no spectrum blocks
};

// The reads of one cycle in queue order (address pair "01"); empty when no item needs one.
QStringList VarnikLogQueries(const TVarnikLogState &State);

// Whether the 32-harmonics spectra are logged: with the spectrum, except on the plain model
// (as detected) below firmware "3.01".
bool VarnikLogsHarmonics32(bool LogSpectrum, const QString &Firmware, int DetectedSubType);
