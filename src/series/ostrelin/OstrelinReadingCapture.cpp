/*
 * Converts register blocks from the meter into the numbers of the open log cycle. A capture asks
 * Logging, which joins the item's switch with the form's InLogCycle, before it writes to the
 * form's LogValues and LogValid. The harmonic captures serve two items: they add the THD details
 * themselves and leave the spectrum to CaptureSpectrum. Nothing here resizes LogValues or checks
 * the block length, so both must already have their full size.
 */
#include "series/ostrelin/OstrelinReadingCapture.h"

#include "series/ostrelin/frmOstrelinForm.h"

namespace {

using OstrelinLogForm = TFormOstrelinForm;

// A run of Real-Time entries, each the converted register of the same offset in the run.
struct TOstrelinLogRun
{
    // Entry is an index into the logged values, Register one into the received block: {8, 9, 4}
    // fills entries 8 to 11 from words 9 to 12.
    int Entry;
    int Register;
    int Count;
    QString (OstrelinLogForm::*Convert)(int Raw) const;
};

// Words 0 and 13 land out of sequence at entries 28 and 29; together the runs fill entries 0 to 31
// once each.
const TOstrelinLogRun OstrelinRealTimeRuns[] = {
    {0, 1, 8, &OstrelinLogForm::FormatVoltage},        {8, 9, 4, &OstrelinLogForm::FormatCurrent},
    {12, 14, 4, &OstrelinLogForm::FormatActivePower},  {16, 18, 4, &OstrelinLogForm::FormatReactivePower},
    {20, 22, 4, &OstrelinLogForm::FormatApparentPower}, {24, 26, 4, &OstrelinLogForm::FormatPowerFactor},
    {28, 0, 1, &OstrelinLogForm::FormatFrequency},     {29, 13, 1, &OstrelinLogForm::FormatCurrent},
    {30, 30, 2, &OstrelinLogForm::FormatUnbalance},
};

// Reads up to word 35, so the block must have all 36 words.
const TOstrelinLogRun OstrelinDemandRuns[] = {
    {0, 33, 1, &OstrelinLogForm::FormatActivePower},
    {1, 34, 1, &OstrelinLogForm::FormatReactivePower},
    {2, 35, 1, &OstrelinLogForm::FormatApparentPower},
};

// Energy pairs 1, 2, 5, 6 are active, 3, 4, 7, 8 reactive.
const bool OstrelinActivePair[8] = {true, true, false, false, true, true, false, false};

const int OstrelinPhases = 3;
const int OstrelinHarmonicsPerPhase = 30;   // orders 2..31
// Both strides hold 30 harmonics and then the phase's detail words: four for voltage, three for
// current.
const int OstrelinVoltagePhaseStride = 34;
const int OstrelinCurrentPhaseStride = 33;

template <std::size_t N>
void OstrelinLogRuns(const OstrelinLogForm &Form, const TOstrelinLogRun (&Runs)[N],
                     const QVector<quint16> &Values, QVector<double> &Logged)
{
    for (const TOstrelinLogRun &Run : Runs)
        for (int I = 0; I < Run.Count; ++I)
            Logged[Run.Entry + I] = LoggedNumber((Form.*Run.Convert)(Values.at(Run.Register + I)));
}

}  // namespace

TFormOstrelinForm &TOstrelinReadingCapture::Form()
{
    // The cast holds only while this object is the base part of a TFormOstrelinForm, so the class
    // must not be instantiated on its own.
    return static_cast<TFormOstrelinForm &>(*this);
}

bool TOstrelinReadingCapture::Logging(bool Switch) const
{
    return Switch && static_cast<const TFormOstrelinForm &>(*this).InLogCycle;
}

// The load type (register 32) is not logged.
void TOstrelinReadingCapture::CaptureRealTime(quint16, const QVector<quint16> &Values)
{
    OstrelinLogForm &Device = Form();
    if (Logging(Device.LogItemFlags.LogRealTime)) {
        OstrelinLogRuns(Device, OstrelinRealTimeRuns, Values, Device.LogValues[liRealTime]);
        Device.LogValid[liRealTime] = true;
    }
    // Tested separately, as one received block may feed both items.
    if (Logging(Device.LogItemFlags.LogDemand)) {
        OstrelinLogRuns(Device, OstrelinDemandRuns, Values, Device.LogValues[liDemand]);
        Device.LogValid[liDemand] = true;
    }
}

void TOstrelinReadingCapture::CaptureEnergy(quint16, const QVector<quint16> &Values)
{
    OstrelinLogForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogEnergy))
        return;
    QVector<double> &Logged = Device.LogValues[liEnergy];
    for (int Pair = 0; Pair < 8; ++Pair) {
        // Index 2 takes words 4 and 5, high word first, and is converted as reactive.
        const quint16 Hi = Values.at(2 * Pair), Lo = Values.at(2 * Pair + 1);
        Logged[Pair] = LoggedNumber(OstrelinActivePair[Pair] ? Device.FormatActiveEnergy(Hi, Lo)
                                                             : Device.FormatReactiveEnergy(Hi, Lo));
    }
    Device.LogValid[liEnergy] = true;
}

void TOstrelinReadingCapture::CaptureTHD(quint16, const QVector<quint16> &Values)
{
    OstrelinLogForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogTHD))
        return;
    for (int I = 0; I < 8; ++I)
        Device.LogValues[liTHD][I] = LoggedNumber(Device.FormatPercent(Values.at(I)));
    // Set by this block alone: the harmonic captures add entries 8 to 28 without touching the
    // flag.
    Device.LogValid[liTHD] = true;
}

// Per voltage phase: odd THD, even THD, THFF, crest factor at THD entries 8 + 4p on.
void TOstrelinReadingCapture::CaptureVoltageHarmonics(quint16, const QVector<quint16> &Values)
{
    OstrelinLogForm &Device = Form();
    if (Logging(Device.LogItemFlags.LogTHD)) {
        QVector<double> &THD = Device.LogValues[liTHD];
        for (int P = 0; P < OstrelinPhases; ++P) {
            // For P = 1 the base is 34: words 64, 65, 67 and 66 go to entries 12 to 15, since the
            // crest factor precedes THFF in the block.
            const int B = OstrelinVoltagePhaseStride * P;
            THD[8 + 4 * P] = LoggedNumber(Device.FormatPercent(Values.at(B + 30)));
            THD[9 + 4 * P] = LoggedNumber(Device.FormatPercent(Values.at(B + 31)));
            THD[10 + 4 * P] = LoggedNumber(Device.FormatPercent(Values.at(B + 33)));
            THD[11 + 4 * P] = LoggedNumber(Device.FormatCrestFactor(Values.at(B + 32)));
        }
    }
    CaptureSpectrum(Values, OstrelinVoltagePhaseStride, liVHS);
}

// Per current phase: odd THD, even THD, K factor at THD entries 20 + 3p on.
void TOstrelinReadingCapture::CaptureCurrentHarmonics(quint16, const QVector<quint16> &Values)
{
    OstrelinLogForm &Device = Form();
    if (Logging(Device.LogItemFlags.LogTHD)) {
        QVector<double> &THD = Device.LogValues[liTHD];
        for (int P = 0; P < OstrelinPhases; ++P) {
            // For P = 1 the base is 33: words 63 to 65 go to entries 23 to 25.
            const int B = OstrelinCurrentPhaseStride * P;
            THD[20 + 3 * P] = LoggedNumber(Device.FormatPercent(Values.at(B + 30)));
            THD[21 + 3 * P] = LoggedNumber(Device.FormatPercent(Values.at(B + 31)));
            THD[22 + 3 * P] = LoggedNumber(Device.FormatKFactor(Values.at(B + 32)));
        }
    }
    CaptureSpectrum(Values, OstrelinCurrentPhaseStride, liIHS);
}

void TOstrelinReadingCapture::CaptureSpectrum(const QVector<quint16> &Values, int PhaseStride,
                                              int Item)
{
    OstrelinLogForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogSpectrum))
        return;
    QVector<double> &Logged = Device.LogValues[Item];
    // The phases are packed without their detail words: word 34 of the voltage block becomes entry
    // 30, and a raw 1234 is logged as 12.34.
    for (int P = 0; P < OstrelinPhases; ++P)
        for (int H = 0; H < OstrelinHarmonicsPerPhase; ++H)
            Logged[OstrelinHarmonicsPerPhase * P + H] = Values.at(PhaseStride * P + H) / 100.0;
    Device.LogValid[Item] = true;
}
