#pragma once

#include <QVector>

class TFormKelvonForm;
struct TSettingsBlock;
template <class> struct TSettingsKeyRow;
enum class TKelvonWordKind;

// What the Kelvon settings reads put into the settings image: the General block of the line,
// Kelvon A's voltage-sensor block, Kelvon B's input types and data-log settings. Values are taken
// as the meter holds them, without range checks. Part of the Kelvon device-logic form.
class TKelvonSettingsCapture
{
public:
    // 0x0100: 21 words (Kelvon A) or 34 (Kelvon B). The password read becomes the gate's; over a
    // network the image keeps none.
    void CaptureGeneral(quint16 StartAddr, const QVector<quint16> &Values);
    // 0x0117, 2 words.
    void CaptureVSensor(quint16 StartAddr, const QVector<quint16> &Values);
    // 0x0125, 1 word: bit 0 input 1 counts, bit 1 input 2.
    void CaptureInputTypes(quint16 StartAddr, const QVector<quint16> &Values);
    // 0x0500, 37 words; also what the data-log writer compares with (DataLogSettingsHex).
    void CaptureDataLogSettings(quint16 StartAddr, const QVector<quint16> &Values);

private:
    TFormKelvonForm &Form();
    // The fields of the line Model's rows in Block from its words.
    void DecodeBlock(int Model, const TSettingsBlock &Block, const QVector<quint16> &Values);
    void DecodeRow(const TSettingsKeyRow<TKelvonWordKind> &Row, const TSettingsBlock &Block,
                   const QVector<quint16> &Values);
    QString ChannelListText(const QVector<quint16> &Words);
    QString UmaxText(quint16 Word);
};
