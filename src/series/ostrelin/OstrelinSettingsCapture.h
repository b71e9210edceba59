#pragma once

#include "series/ostrelin/OstrelinSettingsFields.h"

#include <QVector>

class TFormOstrelinForm;

// The captures of the meter's settings blocks into the Ostrelin settings image: the General
// block (0x0100, 19 words) with the ratios, the wiring and the meter password it brings, the
// demand window (0x0113, 1 word) and the alarm rules (0x0330, 31 words). Each word goes into
// the keys whose rows name its register. Part of the Ostrelin device-logic form.
class TOstrelinSettingsCapture
{
public:
    void CaptureGeneralBlock(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureDemandWindow(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureAlarmBlock(quint16 StartAddr, const QVector<quint16> &Values);

private:
    void DecodeBlock(const TSettingsBlock &Block, const QVector<quint16> &Values);
    void DecodeRow(const TOstrelinKeyRow &Row, const TSettingsBlock &Block,
                   const QVector<quint16> &Values);
    TFormOstrelinForm &Form();
};
