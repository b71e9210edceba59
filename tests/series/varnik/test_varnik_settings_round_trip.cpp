// Whatever a Varnik meter holds in its General, I/O module, alarm, time-of-use, holiday and
// waveform blocks that the pages can show, its window's settings file loads into a fresh window
// of the same model and firmware, and those pages' writers send the meter its words back from
// there.
#include "VarnikTestSupport.h"

#include "SettingsRoundTrip.h"
#include "series/varnik/VarnikRegisterBlocks.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace VarnikTest;
using namespace SettingsRoundTrip;

namespace {

struct TBlock
{
    int Start;
    int Count;
};

// Every settings block the window captures but the network modules' and the data logs', and
// not the readings, the identification or the module presence; each at its longest length.
QVector<TBlock> VarnikSettingsBlocks()
{
    QVector<TBlock> Blocks;
    for (const TVarnikRegisterBlock &Row : VarnikRegisterBlocks) {
        const int S = Row.Start;
        if (!Row.Capture || S < 0x0FFD || (S >= 0x1100 && S < 0x1200) || (S >= 0x4000 && S < 0x7700)
            || (S >= 0xF000 && S < 0xF700) || S == 0x102E || S == 0x7200)
            continue;
        for (int K = 0; K < Row.Blocks; ++K)
            Blocks.push_back({Row.Start + K * Row.Stride,
                              K % 2 == 0 ? std::max(Row.Words, Row.OtherWords) : Row.OddWords});
    }
    return Blocks;
}

// The holiday codes' packed dates: month and day bytes of a date, and the year from 2000 in the
// high byte of the second word.
QVector<int> HolidayCodeDays()
{
    QVector<int> Words;
    for (int Month = 1; Month <= 12; ++Month)
        for (int Day = 1; Day <= 28; ++Day)
            Words << (Month << 8 | Day);
    return Words;
}

QVector<int> HolidayCodeYears()
{
    QVector<int> Words;
    for (int Year = 0; Year <= 99; ++Year)
        Words << (Year << 8);
    return Words;
}

// Any word in every register of the blocks but where the table says:
//   0x1000, 0x1001  password, address  the window's own (1234 at 5)
//   0x1007, 0x1009  PT2, CT2           0: the ratios stay 1 (see the alarm set-points)
//   0x100F - 0x1011, 0x1016, 0x101A, 0x101C  no page stores them: always written 0
//   0x101E          seals              5 bits: bits 5-15 belong to no seal
//   0x1031          channel 2 address  1..247: the writer sends no other
//   0x1046, 0x1047  alarm and flicker switches  0 or 1: a check box, read as "is 1"
//   0x1049          rule pairs         8 bits: bits 8-15 belong to no pair
//   0x109E, 0x10A3, 0x10AA and the same of module set 2 (0x10B0, 0x10B5, 0x10BC)
//                   input types        6 or 4 bits: one for each input of the module
//   0x10A9, 0x10BB  analog output type 0..3: a type of no other code keeps no output points
//   0x7700, 0x7807, 0x7808, 0x7AEA, 0x8005, 0x8008, 0x800C  switches  0 or 1: a check box
//   0x8001 - 0x8003 waveform triggers  two bits for each input of the modules
//   0x800A          no page stores it: always written 0
//   0x7AEB, 0x7AEC  ten-year holiday range  a start and an end up to 9 years later: the
//                   file's check takes no other
//   0x1050 + 5n, 0x10D1 + 9n (4 each)  alarm set-points, analog output input points
//                   0..9999: an item's value is shown to the page's decimals for it, and from
//                   10000 (1000.0 V, 10.000 A, 10.000 kW) digits of the word fall away
// The alarm set-points and analog output input points are in primary units: a window
// converts them with its own meter's PT and CT ratios, so the images keep the ratios 1.
//   0x780A - 0x780D, 0x7820 - 0x7FFF   the time-of-use entries (balance time, seasons, day
//                   schedules, holidays): 0..99, as the file writes each word as a field of
//                   one or two digits ("MM-DD ID")
//   0xF700 - 0xF763 holiday code dates  a date (month, day, year from 2000 in bytes): the file
//                   holds them as dates
QVector<TWordChoice> VarnikWords()
{
    static const QVector<int> Setpoints = WordRange(0, 9999);
    QVector<TWordChoice> Words;
    for (const TBlock &B : VarnikSettingsBlocks()) {
        if (B.Start == 0x1000)
            Words << TWordChoice(0x1000, 1, {1234}) << TWordChoice(0x1001, 1, {5})
                  << TWordChoice(0x1002, 5) << TWordChoice(0x1007, 1, {0}) << TWordChoice(0x1008, 1)
                  << TWordChoice(0x1009, 1, {0}) << TWordChoice(0x100A, 5)
                  << TWordChoice(0x100F, 3, {0}) << TWordChoice(0x1012, 4)
                  << TWordChoice(0x1016, 1, {0}) << TWordChoice(0x1017, 3) << TWordChoice(0x101A, 1, {0})
                  << TWordChoice(0x101B, 1) << TWordChoice(0x101C, 1, {0});
        else if (B.Start == 0x101D)
            Words << TWordChoice(0x101D, 1) << TWordChoice(0x101E, 1, WordRange(0, 31))
                  << TWordChoice(0x101F, 1);
        else if (B.Start == 0x102F)
            Words << TWordChoice(0x102F, 2) << TWordChoice(0x1031, 1, WordRange(1, 247))
                  << TWordChoice(0x1032, 1);
        else if (B.Start == 0x7800)
            Words << TWordChoice(0x7800, 7) << TWordChoice(0x7807, 2, {0, 1}) << TWordChoice(0x7809, 1)
                  << TWordChoice(0x780A, 4, WordRange(0, 99))
                  << TWordChoice(0x780E, 1);
        else if (B.Start == 0x1046) {
            Words << TWordChoice(0x1046, 2, {0, 1}) << TWordChoice(0x1048, 1)
                  << TWordChoice(0x1049, 1, WordRange(0, 255)) << TWordChoice(0x104A, 4);
            for (int Rule = 0; Rule < 16; ++Rule)
                Words << TWordChoice(0x104E + 5 * Rule, 2)
                      << TWordChoice(0x1050 + 5 * Rule, 1, Setpoints)
                      << TWordChoice(0x1051 + 5 * Rule, 2);
        }
        else if (B.Start == 0x10D0)
            for (int Curve = 0; Curve < 4; ++Curve)
                Words << TWordChoice(0x10D0 + 9 * Curve, 1)
                      << TWordChoice(0x10D1 + 9 * Curve, 4, Setpoints)
                      << TWordChoice(0x10D5 + 9 * Curve, 4);
        else if (B.Start == 0x109E)
            for (int Set = 0; Set < 2; ++Set) {
                const int M = 0x109E + 0x12 * Set;
                Words << TWordChoice(M, 1, WordRange(0, 63)) << TWordChoice(M + 1, 4)
                      << TWordChoice(M + 5, 1, WordRange(0, 15)) << TWordChoice(M + 6, 5)
                      << TWordChoice(M + 11, 1, {0, 1, 2, 3})
                      << TWordChoice(M + 12, 1, WordRange(0, 15)) << TWordChoice(M + 13, 5);
                if (Set == 1)
                    Words << TWordChoice(0x10C2, 4);
            }
        else if (B.Start == 0xF700)
            for (int Code = 0; Code < 50; ++Code)
                Words << TWordChoice(0xF700 + 2 * Code, 1, HolidayCodeDays())
                      << TWordChoice(0xF701 + 2 * Code, 1, HolidayCodeYears());
        else if (B.Start == 0x7700)
            Words << TWordChoice(0x7700, 1, {0, 1}) << TWordChoice(0x7701, 23);
        else if (B.Start == 0x8001)
            Words << TWordChoice(0x8001, 1, WordRange(0, 4095)) << TWordChoice(0x8002, 2, WordRange(0, 255))
                  << TWordChoice(0x8004, 1) << TWordChoice(0x8005, 1, {0, 1}) << TWordChoice(0x8006, 2)
                  << TWordChoice(0x8008, 1, {0, 1}) << TWordChoice(0x8009, 1) << TWordChoice(0x800A, 1, {0})
                  << TWordChoice(0x800B, 1) << TWordChoice(0x800C, 1, {0, 1}) << TWordChoice(0x800D, 1);
        else if (B.Start == 0x7AEA)
            Words << TWordChoice(0x7AEA, 1, {0, 1}) << TWordChoice(0x7AEB, 1, {2024})
                  << TWordChoice(0x7AEC, 1, WordRange(2024, 2033));
        else if (B.Start >= 0x7820 && B.Start < 0x8000)
            Words << TWordChoice(B.Start, B.Count, WordRange(0, 99));
        else
            Words << TWordChoice(B.Start, B.Count);
    }
    return Words;
}

struct VarnikModelCase
{
    int Model;
    const char *Firmware;
    const char *Name;
};

TRoundTrip<TFormVarnikForm> VarnikTrip(const VarnikModelCase &Case, Link &Serial)
{
    TRoundTrip<TFormVarnikForm> Trip;
    Trip.Exempt = {{0x1039, QStringLiteral("the holiday tables' write switch, always 1")}};
    Trip.Make = [&Case, &Serial] {
        auto Form = NewForm(Case.Model, QString::fromLatin1(Case.Firmware), &Serial);
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [](TFormVarnikForm &Form, const RegisterImage &Meter) {
        for (const TBlock &B : VarnikSettingsBlocks())
            Form.HandleReadRegisters(quint16(B.Start), Meter.Block(B.Start, B.Count));
    };
    Trip.SendAll = [](TFormVarnikForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        bool Sent = Form.WriteGeneralSettings();
        Form.WriteIOModules1Settings();
        Form.WriteIOModules2Settings();
        Form.WriteAlarmSettings();
        if (Form.SubType == imB) {
            Form.WriteTOUSettings();
            Sent = Form.WriteTOUHolidaySettings() && Sent;
        }
        if (Form.SubType == imC)
            Form.WriteWaveSettings();
        Form.SendAllGathered = nullptr;
        return Sent;
    };
    return Trip;
}

class VarnikRoundTrip : public ::testing::TestWithParam<VarnikModelCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(VarnikRoundTrip, EveryImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const QStringList Faults = RoundTripSweep(VarnikTrip(GetParam(), Serial), VarnikWords(), 250);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, VarnikRoundTrip,
                         ::testing::Values(VarnikModelCase{imBase, "3.01", "Varnik"},
                                           VarnikModelCase{imA, "3.01", "VarnikA"},
                                           VarnikModelCase{imB, "3.01", "VarnikB"},
                                           VarnikModelCase{imC, "3.01", "VarnikC"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
