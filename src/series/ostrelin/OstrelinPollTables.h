#pragma once

#include "comm/poller/LogItems.h"

#include <QDateTime>
#include <QStringList>

// What the Ostrelin request scheduling reads, as tables of request texts (address pair "01",
// replaced by the device address when a request is taken): the cyclic reads of each shown page
// in rotation order, the one-shot reads a page queues when it is entered, the clock-set write
// and the reads of one logging cycle.

// The cyclic reads of Page (TOstrelinPage), in rotation order; empty for the settings pages and
// any other index.
QStringList OstrelinPollBlocks(int Page);
// The one-shot reads of Page; empty for a page without them.
QStringList OstrelinPageQueries(int Page);
// The clock-set write of the local time Now: year, month, day, hour, minute, second at 0x032A.
QString OstrelinClockSetQuery(const QDateTime &Now);

// The identification probe of the 9 registers at 0x0510, and the read of the General block
// that follows a known model.
extern const QString OstrelinIdentificationProbe;   // "99,03,05,10,00,09"
extern const QString OstrelinGeneralRead;           // "01,03,01,00,00,13"

struct TOstrelinLogState
{
    TLogItemFlags Flags;
    bool OnlyLogTHD = false;   // the THD item reads no harmonic blocks
};

// The reads of one logging cycle in queue order; empty when no item needs one.
QStringList OstrelinLogQueries(const TOstrelinLogState &State);
