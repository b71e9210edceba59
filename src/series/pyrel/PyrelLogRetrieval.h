#pragma once

#include "series/pyrel/PyrelDisplay.h"

#include <QVector>

class TFormPyrel;
class TFormPyrelForm;

// The trending log and waveform log retrievals of a Pyrel window. The pages start them; every
// read goes through the device's command queue; the view hands the answers of the log
// registers here whatever page is shown; a retrieval that completes while its page is shown
// fills the page, and is discarded otherwise.
//
// A trending retrieval counts every read it waits for in TrendReadsPending: the ring position
// first, then the time of the newest record and the data reads the position plans. So a read
// given up after its retries, whichever it was, leaves the count above 0, and Check ends the
// retrieval with "Failed to retrieve Trending Log" once the device's queue has run dry. A
// waveform retrieval counts its twelve sample reads alike.
class TPyrelLogRetrieval
{
public:
    explicit TPyrelLogRetrieval(TFormPyrel &View);

    // The Retrieve commands of the pages: the device's retrieval state made ready and the
    // first reads queued.
    static void StartTrend(TFormPyrelForm &Device);
    static void StartWaveform(TFormPyrelForm &Device, int Slot);

    // An answer of the log registers (the decoder's kind of block).
    void Take(TPyrelLogBlock Kind, quint16 Start, const QVector<quint16> &Words);
    // After every transaction: a retrieval still waiting for reads when the last transaction
    // succeeded and nothing is queued any more has lost a read; it ends with its message, and
    // the page on show may start it again.
    void Check();

private:
    void PositionStep(quint16 Word);
    void TimeStep(const QVector<quint16> &Words);
    void TrendDataStep(const QVector<quint16> &Words);
    void TrendReadAnswered();
    void WaveSampleStep(quint16 Start, const QVector<quint16> &Words);

    TFormPyrel &FView;
    TFormPyrelForm &FDevice;
};
