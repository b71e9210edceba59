#pragma once

#include <QString>
#include <QVector>

// Where a series' identification text holds its model code and its firmware version (0-based
// start and length of each). The default is the 0xF000 text below: model code and variant in
// characters 1-4, firmware in 9-12.
struct TIdentTextLayout
{
    int ModelAt = 0;
    int ModelLength = 4;
    int FirmwareAt = 8;
    int FirmwareLength = 4;

    QString ModelPart(const QString &Text) const { return Text.mid(ModelAt, ModelLength); }
    QString FirmwarePart(const QString &Text) const { return Text.mid(FirmwareAt, FirmwareLength); }
};

// The identification block at 0xF000 (9 registers) that the Tesmo and Varnik meters answer,
// read as an 18-character text, two characters per register, high byte first: model code
// (1-2), variant digit (4), hardware version (5-8), firmware version (9-12), release date
// YYMMDD (13-18).
class TMeterIdentification
{
public:
    static constexpr quint16 StartRegister = 0xF000;
    static constexpr int RegisterCount = 9;
    static constexpr int TextLength = 2 * RegisterCount;
    // The query that reads the block at the identification address 0x99.
    static QString Probe() { return QStringLiteral("99,03,F0,00,00,09"); }

    static QString FromRegisters(const QVector<quint16> &Values);

    static QString ModelCode(const QString &Text) { return Text.left(2); }
    static QString FirmwareVersion(const QString &Text) { return Text.mid(8, 4); }
    // The text with every character outside " ".."~" removed.
    static QString PrintableText(const QString &Text);
    // Characters 1-4 with every character outside " ".."~" removed, for messages.
    static QString PrintableModelText(const QString &Text);
    // "Unknown device type '%s'" with the printable model text (the model part of Layout).
    static QString UnknownDeviceText(const QString &Text, const TIdentTextLayout &Layout = {});
    // The Ethernet module's MAC address from 3 registers: "00-AB-CD-EF-01-23".
    static QString MacText(const QVector<quint16> &Values);
};
