#pragma once

// A Pyrel meter's settings registers for the writer and settings-file tests, and a window whose
// settings image holds what that meter answers (each settings block decoded as the capture does).
#include "PyrelTestSupport.h"
#include "WriterRequests.h"

#include "series/pyrel/PyrelSettingsCapture.h"

#include <utility>

namespace PyrelTest {

// Every settings block a Pyrel window reads: start and count.
inline const std::pair<int, int> SettingsBlocks[] = {
    {0x1000, 19}, {0x1009, 22}, {0x1013, 7},  {0x1015, 1},  {0x101A, 3},  {0x101D, 8},
    {0x1025, 1},  {0x1027, 2},  {0x1028, 20}, {0x103D, 1},  {0x103E, 2},  {0x1040, 2},
    {0x1086, 75}, {0x10D1, 76}, {0x111C, 75}, {0x1167, 76}, {0x14F0, 80}, {0x32A8, 22},
};

// A Pyrel D at address 5, password 1234, PT 10000.0 / 100.0, CT1 5 (ratios 100 and 1 on a 5 A
// input), with every group set to values a meter may hold.
inline WriterTest::RegisterImage SettingsMeter()
{
    WriterTest::RegisterImage M;
    // General and Digital I/O: the pulse width register holds 4 (80 ms).
    M.Set(0x1000, {1234, 5, 9600, 1, 2, 0x0001, 0x86A0, 1000, 5,
                   1, 2, 3, 4, 10, 1, 500, 0, 1000, 3});
    M.Set(0x1013, {15, 0, 1, 0, 0, 8, 5});            // demand period, max/min, method 3, subperiod
    M.Set(0x101A, {0, 1, 0});                          // current directions
    M.Set(0x101D, {1, 1, 0x0003, 0x0001, 0x0002, 0x0000, 0x8000, 0x0001});
    M.Set(0x1025, {0x39});                             // DI1 1, DI2 2, DI3 3, DI4 0
    M.Set(0x1027, {15});                               // trend interval
    M.Set(0x1028, {1, 0, 0, 1, 1, 12, 30, 0, 2, 0, 1, 2, 3, 1, 0, 6, 15, 23, 59, 58});
    M.Set(0x103D, {1, 1, 0, 2, 1});                    // flicker, energy mode, S method, DI sync
    for (int Season = 0; Season < 4; ++Season) {
        const int B = 0x1086 + 75 * Season;
        M.Set(B, {Season < 2 ? 1 : 0, 1 + 3 * Season, 1, 0, 0, 0, 3 + 3 * Season, 30, 23, 59, 59});
        for (int Sector = 0; Sector < 8; ++Sector)
            M.Set(B + 11 + 8 * Sector,
                  {Sector % 2, 3 * Sector, 15, 0, 3 * Sector + 2, 45, 30, Sector % 4 + 1});
    }
    for (int Rule = 0; Rule < 16; ++Rule)
        M.Set(0x14F0 + 5 * Rule, {Rule == 0 ? 9 : 0, Rule % 3 + 1, Rule == 0 ? 5000 : 2200 + Rule,
                                  10 * Rule, Rule % 2});
    M.Set(0x32A8, {2420, 1980, 2430, 1970, 2440, 1960, 1, 0, 2024, 6, 1, 0, 0, 0, 2,
                   0, 2025, 1, 2, 3, 4, 5});
    return M;
}

// The window of Model on Connection with Meter's settings decoded into its image, the ratios
// taken from its General block, and the meter's password as the gate reads it.
inline std::unique_ptr<TFormPyrelForm> SettingsWindow(int Model, TFormPModbus *Connection,
                                                      const WriterTest::RegisterImage &Meter = SettingsMeter())
{
    auto Form = NewForm(Model, Connection);
    TPyrelSettingsCapture::TakeRatios(Meter.Block(0x1000, 19), 5.0, *Form);
    TPyrelSettingsCapture Capture(Form->Settings, *Form, Connection->IsTcp);
    for (const auto &[Start, Count] : SettingsBlocks)
        Capture.Capture(quint16(Start), Meter.Block(Start, Count));
    Form->DevicePassword = QStringLiteral("1234");
    Form->CommandQueue.clear();
    Form->PriorityQueue.clear();
    return Form;
}

// "01,10,10,13,00,01,02" and "000F" give "01,10,10,13,00,01,02,00,0F".
inline QString Frame(const char *Head, const char *HexWords)
{
    QString Text = QLatin1String(Head);
    for (const QString &Word : QString::fromLatin1(HexWords).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Text += QLatin1Char(',') + Word.left(2) + QLatin1Char(',') + Word.mid(2);
    return Text;
}

}  // namespace PyrelTest
