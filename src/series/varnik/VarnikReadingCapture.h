#pragma once

#include <QString>
#include <QVector>

#include <array>

class TFormVarnikForm;

enum class TVarnikEnergyQuantity { Active, Reactive, Apparent };

// Captures of the real-time area (0x4000 .. 0x4620) into the log items of an open logging cycle,
// the phase angles kept for the phase-angle page, and the digital-input states of the Counter
// item. Part of the Varnik device-logic form.
//
// A logged value is the number that the page's text shows. A value without a number (a NaN or
// infinite float, an unusable ratio, a channel ratio or offset that is not a number) is logged
// as LogNoValue (NaN), which the log writers leave as an empty cell; the rest of the block is
// captured and the item completes as usual.
class TVarnikReadingCapture
{
public:
    // Block 0x42A0: V BN, V CN, I A, I B, I C relative to V AN, then V BC, I A, I B, I C
    // relative to V AB; signed tenths of a degree.
    std::array<qint16, 9> PhaseAngles{};

    void CaptureRealTime(quint16 StartAddr, const QVector<quint16> &Values);          // 0x4000
    void CaptureCurrentDemands(quint16 StartAddr, const QVector<quint16> &Values);    // 0x4600
    void CaptureEnergyTotals(quint16 StartAddr, const QVector<quint16> &Values);      // 0x4048
    void CapturePhaseEnergies(quint16 StartAddr, const QVector<quint16> &Values);     // 0x4620
    void CaptureInputCounters(quint16 StartAddr, const QVector<quint16> &Values);     // 0x4349
    void CaptureAnalogInputs(quint16 StartAddr, const QVector<quint16> &Values);      // 0x4381
    void CaptureTHD(quint16 StartAddr, const QVector<quint16> &Values);               // 0x405A
    void CaptureVoltageHarmonics(quint16 StartAddr, const QVector<quint16> &Values);  // 0x4062
    void CaptureCurrentHarmonics(quint16 StartAddr, const QVector<quint16> &Values);  // 0x40C8
    void CaptureHarmonics32(quint16 StartAddr, const QVector<quint16> &Values);  // 0x4500, 0x4560
    void CapturePhaseAngles(quint16 StartAddr, const QVector<quint16> &Values);       // 0x42A0
    // The function-02 answer of the 28 digital inputs, during a cycle that logs Counter.
    void CaptureInputStates(const QVector<bool> &Values);

    // An energy pair as logged: the converter of the energy reading kind, read back.
    double EnergyLogValue(TVarnikEnergyQuantity Quantity, quint16 Hi, quint16 Lo) const;

    // The number a display text shows; NaN when it shows none.
    static double LoggedNumber(const QString &Text);

private:
    const TFormVarnikForm &Form() const;
    TFormVarnikForm &Form();
    bool Logging(bool Switch) const;
    void CompleteTwoParts(int Item, int PartA, int PartB);
};
