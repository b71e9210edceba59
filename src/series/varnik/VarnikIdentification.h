#pragma once

#include "series/varnik/VarnikTypes.h"
#include "shell/settingsfile/MeterIdentification.h"

#include <QString>
#include <QVector>

// The identification block of a Varnik meter: the text every family reads at 0xF000.
using TVarnikIdentification = TMeterIdentification;

// One row of the model-code table: two codes, or the variant digit after "CP" and "CU".
struct TVarnikModelCodeRow
{
    const char *Code1;
    const char *Code2;
    char VariantDigit;
    TVarnikModel Model;
};

// Tried in order; a text that matches no row is imUnknown.
extern const TVarnikModelCodeRow VarnikModelCodeTable[4];

TVarnikModel VarnikModelOfIdent(const QString &IdentText);

// The Ethernet module's MAC address from the 3 registers at 0xF060: "00-AB-CD-EF-01-23".
inline QString VarnikMacText(const QVector<quint16> &Values)
{
    return TMeterIdentification::MacText(Values);
}

// "Unknown device type '%s'" with the printable model text.
inline QString VarnikUnknownDeviceText(const QString &IdentText)
{
    return TMeterIdentification::UnknownDeviceText(IdentText);
}
