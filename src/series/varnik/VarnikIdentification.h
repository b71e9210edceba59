#pragma once

#include "series/varnik/VarnikTypes.h"

#include <QString>
#include <QVector>

// The identification block at 0xF000 (9 registers) read as an 18-character text, two characters
// per register, high byte first: model code (1-2), variant digit (4), hardware version (5-8),
// firmware version (9-12), release date YYMMDD (13-18).
class TVarnikIdentification
{
public:
    static constexpr quint16 StartRegister = 0xF000;
    static constexpr int RegisterCount = 9;
    static constexpr int TextLength = 2 * RegisterCount;

    static QString FromRegisters(const QVector<quint16> &Values);

    static QString ModelCode(const QString &Text) { return Text.left(2); }
    static QString FirmwareVersion(const QString &Text) { return Text.mid(8, 4); }
    // Characters 1-4 with every character outside " ".."~" removed, for messages.
    static QString PrintableModelText(const QString &Text);
};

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
QString VarnikMacText(const QVector<quint16> &Values);

// "Unknown device type '%s'" with the printable model text.
QString VarnikUnknownDeviceText(const QString &IdentText);
