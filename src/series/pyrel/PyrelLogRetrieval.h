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
// given up, whichever it was, ends the retrieval with "Failed to retrieve Trending Log" at once
// (ReadGivenUp); a read that leaves the count above 0 otherwise (a position the ring cannot
// have) ends it once the device's queue has run dry (Check). A waveform retrieval counts its
// twelve sample reads alike.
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
    // A read of the retrievals given up (after its retries, or at once while the meter does not
    // answer): the retrieval it belongs to ends now with its message. True when it was one of
    // their reads.
    bool ReadGivenUp(const QString &Query);

private:
    void PositionStep(quint16 Word);
    void TimeStep(const QVector<quint16> &Words);
    void TrendDataStep(const QVector<quint16> &Words);
    void TrendReadAnswered();
    void WaveSampleStep(quint16 Start, const QVector<quint16> &Words);
    void EndWaveform();
    void EndTrend();

    TFormPyrel &FView;
    TFormPyrelForm &FDevice;
};
