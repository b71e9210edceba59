/*
 * Turns register blocks into the numbers of the current log cycle, writing them straight into the
 * form's LogValues. PyrelResponseCapture.cpp calls the capture methods by start register and exact
 * count, which is why the word offsets below are used without a length check. Each method first
 * asks Logging, then formats the raw words as the page would, reads the number back and marks the
 * item in LogValid; the spectra skip the text. Demand arrives in two blocks and shares two flags,
 * which BeginLogCapture must clear at the start of a cycle. The LogValues lists must already have
 * their full size, as entries are assigned by index.
 */
#include "series/pyrel/PyrelReadingCapture.h"

#include "series/pyrel/frmPyrelForm.h"

namespace {

using PyrelLogConversion = TPyrelValueConversion;
using TPyrelWordText = QString (PyrelLogConversion::*)(int Raw) const;
using TPyrelPairText = QString (PyrelLogConversion::*)(quint16 Hi, quint16 Lo) const;

// A run of Real-Time values: Count float pairs from Word on, two words each.
struct TPyrelFloatRun
{
    // Index in the logged list of the first value; the following values take the next indexes.
    int Entry;
    int Word;
    int Count;
    TPyrelPairText Format;
};

// The runs fill entries 0 to 31 without a gap, but not in block order: the frequency stands first
// in the block, at word 0, and is logged as entry 28. Words 64 and 65 are not logged.
const TPyrelFloatRun PyrelRealTimeRuns[] = {
    {0, 2, 8, &PyrelLogConversion::FormatVoltageFloat},
    {8, 18, 4, &PyrelLogConversion::FormatCurrentFloat},
    {12, 28, 4, &PyrelLogConversion::FormatKwFloat},
    {16, 36, 4, &PyrelLogConversion::FormatKvarFloat},
    {20, 44, 4, &PyrelLogConversion::FormatKvaFloat},
    {24, 52, 4, &PyrelLogConversion::FormatPowerFactorFloat},
    {28, 0, 1, &PyrelLogConversion::FormatFrequencyFloat},
    {29, 26, 1, &PyrelLogConversion::FormatCurrentFloat},
    {30, 60, 2, &PyrelLogConversion::FormatPercentFloat},
};

// One logged value of one word of a block.
struct TPyrelLogWord
{
    int Entry;
    int Word;
    TPyrelWordText Format;
};

// The record of the 12 demand records (9 words each, the demand in the second) that each of the
// first 12 Demand values takes; records 0..5 are kW, 6..11 kvar.
const int PyrelDemandRecordOrder[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
// With record 3 the demand is at word 9 * 3 + 1 = 28; the last record, 11, ends inside the 108
// words of the block.
const int PyrelDemandRecordWords = 9;

// Continues the Demand list at entry 12, after the 12 values of the records block. The block is
// nine records of 9 words, with the demand at words 1, 10, 19 and so on, followed by five single
// words from 9 * 9 = 81, which become entries 17 to 21.
const TPyrelLogWord PyrelDemandTotalWords[] = {
    {12, 1, &PyrelLogConversion::FormatKwWord},    {13, 10, &PyrelLogConversion::FormatKwWord},
    {14, 19, &PyrelLogConversion::FormatKvarWord}, {15, 28, &PyrelLogConversion::FormatKvarWord},
    {16, 37, &PyrelLogConversion::FormatKvaWord},
    {17, 81, &PyrelLogConversion::FormatKwWord},   {18, 82, &PyrelLogConversion::FormatKwWord},
    {19, 83, &PyrelLogConversion::FormatKvarWord}, {20, 84, &PyrelLogConversion::FormatKvarWord},
    {21, 85, &PyrelLogConversion::FormatKvaWord},
    {22, 46, &PyrelLogConversion::FormatCurrentWord}, {23, 55, &PyrelLogConversion::FormatCurrentWord},
    {24, 64, &PyrelLogConversion::FormatCurrentWord}, {25, 73, &PyrelLogConversion::FormatCurrentWord},
};

// Per voltage phase: odd THD, even THD, THFF, then the crest factor.
const TPyrelLogWord PyrelVoltageTHDWords[] = {
    {8, 30, &PyrelLogConversion::FormatHarmonicWord},     {9, 31, &PyrelLogConversion::FormatHarmonicWord},
    {10, 33, &PyrelLogConversion::FormatHarmonicWord},    {11, 32, &PyrelLogConversion::FormatCrestFactorWord},
    {12, 64, &PyrelLogConversion::FormatHarmonicWord},    {13, 65, &PyrelLogConversion::FormatHarmonicWord},
    {14, 67, &PyrelLogConversion::FormatHarmonicWord},    {15, 66, &PyrelLogConversion::FormatCrestFactorWord},
    {16, 98, &PyrelLogConversion::FormatHarmonicWord},    {17, 99, &PyrelLogConversion::FormatHarmonicWord},
    {18, 101, &PyrelLogConversion::FormatHarmonicWord},   {19, 100, &PyrelLogConversion::FormatCrestFactorWord},
};

// Per current phase: odd THD, even THD, K factor.
const TPyrelLogWord PyrelCurrentTHDWords[] = {
    {20, 30, &PyrelLogConversion::FormatHarmonicWord}, {21, 31, &PyrelLogConversion::FormatHarmonicWord},
    {22, 32, &PyrelLogConversion::FormatKFactorWord},
    {23, 63, &PyrelLogConversion::FormatHarmonicWord}, {24, 64, &PyrelLogConversion::FormatHarmonicWord},
    {25, 65, &PyrelLogConversion::FormatKFactorWord},
    {26, 96, &PyrelLogConversion::FormatHarmonicWord}, {27, 97, &PyrelLogConversion::FormatHarmonicWord},
    {28, 98, &PyrelLogConversion::FormatKFactorWord},
};

// The energy pairs (word of the high word) in the order they are logged.
struct TPyrelEnergyPair
{
    // Offset in the block; the low word follows at Word + 1.
    int Word;
    TPyrelPairText Format;
};

// The row number is the logged entry, so a row inserted in the middle shifts the ones after it.
// The kVAh pair is last in the block, at word 16, but is logged fifth.
const TPyrelEnergyPair PyrelEnergyPairs[] = {
    {0, &PyrelLogConversion::FormatKwhPair},   {2, &PyrelLogConversion::FormatKwhPair},
    {4, &PyrelLogConversion::FormatKvarhPair}, {6, &PyrelLogConversion::FormatKvarhPair},
    {16, &PyrelLogConversion::FormatKvahPair},
    {8, &PyrelLogConversion::FormatKwhPair},   {10, &PyrelLogConversion::FormatKwhPair},
    {12, &PyrelLogConversion::FormatKvarhPair}, {14, &PyrelLogConversion::FormatKvarhPair},
};

const int PyrelSpectrumPhases = 3;
const int PyrelHarmonicsPerPhase = 30;   // orders 2..31
// 30 harmonics and four further words for each phase, three times 34 being the 102 words of the
// block. PyrelVoltageTHDWords has this stride worked in: 30, 64 and 98 are the same word of each
// phase.
const int PyrelVoltagePhaseStride = 34;
// 30 harmonics and three further words: 3 * 33 = 99. The offsets 30, 63 and 96 in
// PyrelCurrentTHDWords follow from it.
const int PyrelCurrentPhaseStride = 33;

// Writes just the entries its table names, so several blocks can fill parts of one list without
// disturbing each other.
template <std::size_t N>
void PyrelLogWords(const PyrelLogConversion &Conversion, const TPyrelLogWord (&Words)[N],
                   const QVector<quint16> &Values, QVector<double> &Logged)
{
    for (const TPyrelLogWord &Word : Words)
        Logged[Word.Entry] = LoggedNumber((Conversion.*Word.Format)(Values.at(Word.Word)));
}

}  // namespace

TFormPyrelForm &TPyrelReadingCapture::Form()
{
    // The cast is unchecked: it holds because this class exists as a base of the form, and an
    // object of it on its own must never be created.
    return static_cast<TFormPyrelForm &>(*this);
}

bool TPyrelReadingCapture::Logging(bool Switch) const
{
    return Switch && static_cast<const TFormPyrelForm &>(*this).InLogCycle;
}

void TPyrelReadingCapture::BeginLogCapture()
{
    // LogValid is not touched here; TakeDemandBlock works it out again from these flags with the
    // next Demand block.
    FDemandRecordsCame = false;
    FDemandTotalsCame = false;
}

void TPyrelReadingCapture::CaptureRealTime(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogRealTime))
        return;
    QVector<double> &Logged = Device.LogValues[liRealTime];
    for (const TPyrelFloatRun &Run : PyrelRealTimeRuns)
        for (int I = 0; I < Run.Count; ++I) {
            // A float takes two words, so for the run {8, 18, 4} the value I = 1 comes from words
            // 20 and 21 and goes to entry 9.
            const int W = Run.Word + 2 * I;
            Logged[Run.Entry + I] =
                LoggedNumber((Device.*Run.Format)(Values.at(W), Values.at(W + 1)));
        }
    Device.LogValid[liRealTime] = true;
}

// Came is one of the two flags, set before both are tested, so the blocks may come in either
// order: the first leaves the item invalid, the second makes it valid. Call it after the values
// are stored.
void TPyrelReadingCapture::TakeDemandBlock(bool &Came)
{
    Came = true;
    Form().LogValid[liDemand] = FDemandRecordsCame && FDemandTotalsCame;
}

void TPyrelReadingCapture::CaptureDemandRecords(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogDemand))
        return;
    QVector<double> &Logged = Device.LogValues[liDemand];
    for (int I = 0; I < int(std::size(PyrelDemandRecordOrder)); ++I) {
        // Entry 1 takes record 3, a kW value at word 28, and entry 2 takes record 6, a kvar value
        // at word 55.
        const int Record = PyrelDemandRecordOrder[I];
        const int Raw = Values.at(PyrelDemandRecordWords * Record + 1);
        Logged[I] = LoggedNumber(Record < 6 ? Device.FormatKwWord(Raw) : Device.FormatKvarWord(Raw));
    }
    TakeDemandBlock(FDemandRecordsCame);
}

void TPyrelReadingCapture::CaptureDemandTotals(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogDemand))
        return;
    PyrelLogWords(Device, PyrelDemandTotalWords, Values, Device.LogValues[liDemand]);
    TakeDemandBlock(FDemandTotalsCame);
}

void TPyrelReadingCapture::CaptureTHD(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogTHD))
        return;
    for (int I = 0; I < 8; ++I)
        Device.LogValues[liTHD][I] = LoggedNumber(Device.FormatHarmonicWord(Values.at(I)));
    // This block alone marks the item valid; the two harmonic blocks add entries 8 to 28 without
    // touching the flag.
    Device.LogValid[liTHD] = true;
}

void TPyrelReadingCapture::CaptureVoltageHarmonics(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    // No early return here: the spectrum has its own switch and must be captured even while THD
    // logging is off.
    if (Logging(Device.LogItemFlags.LogTHD))
        PyrelLogWords(Device, PyrelVoltageTHDWords, Values, Device.LogValues[liTHD]);
    CaptureSpectrum(Values, PyrelVoltagePhaseStride, liVHS);
}

void TPyrelReadingCapture::CaptureCurrentHarmonics(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (Logging(Device.LogItemFlags.LogTHD))
        PyrelLogWords(Device, PyrelCurrentTHDWords, Values, Device.LogValues[liTHD]);
    CaptureSpectrum(Values, PyrelCurrentPhaseStride, liIHS);
}

void TPyrelReadingCapture::CaptureSpectrum(const QVector<quint16> &Values, int PhaseStride,
                                           int Item)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogSpectrum))
        return;
    QVector<double> &Logged = Device.LogValues[Item];
    // The phases are packed in the log without the extra words. For voltage, P = 1 and H = 2 read
    // word 36 into entry 32, and a register of 1234 is logged as 12.34.
    for (int P = 0; P < PyrelSpectrumPhases; ++P)
        for (int H = 0; H < PyrelHarmonicsPerPhase; ++H)
            Logged[PyrelHarmonicsPerPhase * P + H] = Values.at(PhaseStride * P + H) / 100.0;
    Device.LogValid[Item] = true;
}

void TPyrelReadingCapture::CaptureEnergy(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    if (!Logging(Device.LogItemFlags.LogEnergy))
        return;
    QVector<double> &Logged = Device.LogValues[liEnergy];
    for (int I = 0; I < int(std::size(PyrelEnergyPairs)); ++I) {
        const TPyrelEnergyPair &Pair = PyrelEnergyPairs[I];
        Logged[I] = LoggedNumber((Device.*Pair.Format)(Values.at(Pair.Word), Values.at(Pair.Word + 1)));
    }
    Device.LogValid[liEnergy] = true;
}
