#pragma once

// Shared pieces of the Varnik capture, scheduling and logging tests: a link stand-in, a window
// of a given model and firmware, register images, and a compact notation for request texts.
#include "VarnikTestPrint.h"
#include "StandInLink.h"
#include "WriterRequests.h"

#include "comm/poller/frmPModbus.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"

#include <QStringList>

#include <cstring>
#include <memory>

namespace VarnikTest {

using Link = TStandInLink;

// A window of Model as if identified with Firmware ("" = not yet identified).
inline std::unique_ptr<TFormVarnikForm> NewForm(int Model, const QString &Firmware,
                                                TFormPModbus *Connection)
{
    std::unique_ptr<TFormVarnikForm> Form(TFormVarnikForm::New(ContextOf(Connection), Model));
    Form->DevAddr = 5;
    Form->Connection = Connection;
    Form->FirmwareText = Firmware;
    Form->VarnikIdentText = Firmware.isEmpty() ? QString() : QStringLiteral("CB 2HW10") + Firmware
                                                                   + QStringLiteral("230415");
    Form->FirmwareBelow210 = !Firmware.isEmpty() && VarnikFirmware::Below(Firmware, "2.10");
    return Form;
}

// Words of a block of Count registers, all 0.
inline QVector<quint16> Block(int Count)
{
    return QVector<quint16>(Count, 0);
}

inline void PutFloat(QVector<quint16> &Words, int At, float Value)
{
    quint32 Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    Words[At] = quint16(Bits >> 16);
    Words[At + 1] = quint16(Bits & 0xFFFF);
}

inline void PutLong(QVector<quint16> &Words, int At, quint32 Value)
{
    Words[At] = quint16(Value >> 16);
    Words[At + 1] = quint16(Value & 0xFFFF);
}

// "4000x72" -> "01,03,40,00,00,48"; a function prefix "2:0000x28" -> "01,02,00,00,00,1C";
// "MAC" -> the unit-254 read of the Ethernet module's address. Tokens apart by blanks.
inline QStringList Reads(const char *Compact)
{
    QStringList Texts;
    const QStringList Tokens = QString::fromLatin1(Compact).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &Token : Tokens) {
        if (Token == QLatin1String("MAC")) {
            Texts << QStringLiteral("fe,03,f0,60,00,03");
            continue;
        }
        int Function = 3;
        QString Rest = Token;
        if (Rest.contains(QLatin1Char(':'))) {
            Function = Rest.section(QLatin1Char(':'), 0, 0).toInt();
            Rest = Rest.section(QLatin1Char(':'), 1);
        }
        const int Start = Rest.section(QLatin1Char('x'), 0, 0).toInt(nullptr, 16);
        const int Count = Rest.section(QLatin1Char('x'), 1).toInt();
        Texts << QString::asprintf("01,%02X,%02X,%02X,%02X,%02X", Function, Start >> 8,
                                   Start & 0xFF, Count >> 8, Count & 0xFF);
    }
    return Texts;
}

// Start register and count of a function-03 request text.
using WriterTest::ParseRead;

}  // namespace VarnikTest
