#pragma once

// A window whose settings image holds what the simulated meter of OstrelinImages.h answers,
// and golden request texts written as a header and hex words.
#include "OstrelinImages.h"
#include "OstrelinTestSupport.h"

namespace OstrelinTest {

// The window after identification (a 5 A input) and the General, demand-window and alarm
// reads: ratios 4 and 100.
inline std::unique_ptr<TFormOstrelinForm> ReadWindow(int Model, TFormPModbus *Connection)
{
    auto Form = NewForm(Model, Connection);
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords(Model == omS ? "1.40AA01" : "1.20AB01"));
    Form->HandleReadRegisters(0x0100, Words(OstrelinGeneralWords));
    Form->HandleReadRegisters(0x0113, {15});
    Form->HandleReadRegisters(0x0330, Words(OstrelinAlarmWords));
    Form->PriorityQueue.clear();
    Form->CommandQueue.clear();
    return Form;
}

// "01,10,01,13,00,01,02" and "000F" give "01,10,01,13,00,01,02,00,0F".
inline QString Frame(const char *Head, const char *HexWords)
{
    QString Text = QLatin1String(Head);
    for (const QString &Word : QString::fromLatin1(HexWords).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Text += QLatin1Char(',') + Word.left(2) + QLatin1Char(',') + Word.mid(2);
    return Text;
}

inline const QString GeneralWrite = Frame(
    "01,10,01,00,00,13,26",
    "04D2 0005 2580 0000 0000 0000 0190 0064 01F4 0000 0001 0002 0005 000A 0000 01F4 0001 03E8 0005");
inline const QString GeneralReadBack = QStringLiteral("01,03,01,00,00,13");
inline const QString DemandWrite = QStringLiteral("01,10,01,13,00,01,02,00,0F");
inline const QString DemandReadBack = QStringLiteral("01,03,01,13,00,01");
inline const QString AlarmWrite1 = Frame(
    "01,10,03,30,00,10,20",
    "0101 0003 0001 0100 0001 0001 0258 FFFF 0000 0000 FFFF 0000 0000 FFFF 0000 0000");
inline const QString AlarmWrite2 = Frame(
    "01,10,03,40,00,0F,1E",
    "FFFF 0000 0000 FFFF 0000 0000 FFFF 0000 0000 FFFF 0000 0000 001D 0000 0384");
inline const QString AlarmReadBack = QStringLiteral("01,03,03,30,00,1F");

}  // namespace OstrelinTest
