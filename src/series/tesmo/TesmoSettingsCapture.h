#pragma once

#include <QVector>

#include <span>

class TFormTesmoForm;
template <class> struct TSettingsKeyRow;
enum class TTesmoWordKind;

// What the Tesmo form keeps of the meter's settings blocks: the General blocks of both maps
// with the ratios that scale the readings, the power-quality settings, the digital outputs,
// alarms and input types (which name the pulse channels), and the time-of-use and holiday
// records, stored in the settings image as the pages show them. Part of the Tesmo form.
class TTesmoSettingsCapture
{
public:
    void CaptureGeneral(quint16 StartAddr, const QVector<quint16> &Values);         // 0x0100
    void CaptureGeneralNew(quint16 StartAddr, const QVector<quint16> &Values);      // 0x1000
    void CapturePowerQuality(quint16 StartAddr, const QVector<quint16> &Values);    // 0x1080
    void CaptureDigitalOutputs(quint16 StartAddr, const QVector<quint16> &Values);  // 0x03C0
    void CaptureChannel2(quint16 StartAddr, const QVector<quint16> &Values);        // 0x03CD
    void CaptureInputTypes(quint16 StartAddr, const QVector<quint16> &Values);      // 0x03D0
    void CaptureDigitalIO(quint16 StartAddr, const QVector<quint16> &Values);       // 0x1900
    // A time-of-use, ten-year holiday or holiday-code block of either map.
    void CaptureTOU(quint16 StartAddr, const QVector<quint16> &Values);

    // The fields of Rows whose registers Values, read from Start, holds, in the map from "3.01"
    // when New, else in the maps below; also the network module's.
    void StoreRows(std::span<const TSettingsKeyRow<TTesmoWordKind>> Rows, quint16 Start,
                   const QVector<quint16> &Values, bool New, quint16 Lacks = 0);

private:
    TFormTesmoForm &Form();
    void StorePassword(quint16 Word);
    void StoreRatios(double PT1Pair, quint16 PT2Word, quint16 CT1Word, quint16 CT2Word,
                     bool LowSignalInput);
    void StoreInputTypes(quint16 Types);
    void StoreField(const TSettingsKeyRow<TTesmoWordKind> &Row, const QVector<quint16> &Values,
                    int At, bool New);
};
