#pragma once

#include "comm/poller/LogItems.h"

#include <QStringList>
#include <QVector>

// The reads a Pyrel logging cycle queues, as a table walked by one function, so that the
// cycle's requests and the count the connection's logging budget is judged by never differ.

struct TPyrelLogState
{
    TLogItemFlags Flags;
    bool OnlyLogTHD = false;   // the THD item reads no harmonic blocks
};

// The reads of one cycle in queue order (address pair "01"); empty when no item needs one.
QStringList PyrelLogQueries(const TPyrelLogState &State);

// The items a Pyrel meter logs, in the order of its files and of its workbook's sheets, which
// are taken by position: Real-Time, Demand, Energy, THD, VHS, IHS.
QVector<LogItem> PyrelLogSheetItems();
