#pragma once

#include "series/varnik/VarnikSettingsFields.h"
#include "shell/settingsfile/NetFieldCapture.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TFormVarnikForm;

// The BACnet module's MS/TP baud rates by code: the choices of its key's row.
QStringList VarnikBACnetBaudRates();

// The network-module fields of Rows whose register Block holds, their words counted from
// the block's start, as the capture stores them and the writers encode them; rows of another
// coding are their block's own.
QVector<TNetField> VarnikNetFields(std::span<const TVarnikKeyRow> Rows, const TSettingsBlock &Block);

// Net Module 2's mail-content switches: each one's bit in the contents word and its key.
QVector<TNetMailBit> VarnikMailBits();

// What the Varnik form keeps of the settings blocks of its communication modules: the Ethernet
// module (Net Module at 0x0102; Net Module 2 at 0x0200, 0x020F, 0x0216 and 0x0261) and the
// BACnet module (0x0400), stored in the settings image as the pages show them.
class TVarnikNetModuleCapture
{
public:
    void CaptureNetModule(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureNetModule2(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureBACnetModule(quint16 StartAddr, const QVector<quint16> &Values);

    // Text held two characters per register, high byte first, cut before the first byte 0.
    static QString RegisterText(const QVector<quint16> &Values, int First, int Count);
    // An IPv4 address held in two registers, each octet right-aligned in three characters:
    // "192.168.  1.  5".
    static QString AddressText(quint16 High, quint16 Low);

private:
    TFormVarnikForm &Form();
};
