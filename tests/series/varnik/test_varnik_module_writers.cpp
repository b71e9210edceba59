// The I/O module, alarm and waveform writers: golden requests per firmware and module set,
// capture -> write round trips, and fields that are refused.
#include "VarnikWriterTestSupport.h"

#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Every form built in these tests is handed this object's address, so it sits at file scope and
// outlives them.
Link Serial(false, true);

// A meter's I/O module settings of both sets and transfer curves (analog outputs of type
// 4 ~ 20 mA on set 1 and 1 ~ 5 V on set 2, sourced by frequency and a phase voltage).
RegisterImage ModuleMeter()
{
    // The two sets are 18 words each and lie back to back: 0x109E + 0x12 = 0x10B0, and 0x10B0 +
    // 0x12 = 0x10C2.
    RegisterImage M;
    M.Set(0x109E, {0x21, 100, 1, 1, 500, 0x05, 200, 0, 300, 1, 2, 1, 0x0A, 400, 1, 0, 600, 2});
    M.Set(0x10B0, {0x3F, 101, 0, 1, 700, 0x0F, 201, 1, 20, 3, 4, 3, 0x01, 401, 0, 1, 800, 3});
    // Set 1 owns the first two words (0, 2) and set 2 the last two (2, 0). The pairs differ, so a
    // writer that used the other set's pair would fail the round trip.
    M.Set(0x10C2, {0, 2, 2, 0});
    // Each set has two curves of nine words: one leading word, four input points, four output
    // points. Set 1 fills 0x10D0 to 0x10E1 and set 2 starts at 0x10E2.
    M.Set(0x10D0, {1, 4500, 5000, 5500, 6000, 819, 1638, 2457, 4096,
                   3, 2000, 2100, 2200, 2300, 1000, 2000, 3000, 4095,
                   2, 2300, 2350, 2400, 2450, 819, 1638, 2457, 4096,
                   1, 4800, 4900, 5000, 5100, 1000, 1500, 2000, 4000});
    return M;
}

// Builds a form whose settings come from Meter by answering the page's read queries from the
// image. Tests compare the whole queue after a write, so the capture must leave CommandQueue
// empty.
std::unique_ptr<TFormVarnikForm> CapturedForm(const RegisterImage &Meter, int Page,
                                              const char *Firmware, int Model = imA)
{
    auto F = NewForm(Model, QLatin1String(Firmware), &Serial);
    Meter.AnswerReads(*F, VarnikPageQueries(Page, {F->FirmwareText, F->SubType,
                                                   F->FirmwareBelow210, false}));
    return F;
}

QStringList Starts(const QStringList &Requests)
{
    // Six bytes in hex with five commas make 17 characters, for example "01,10,10,9E,00,0B"; the
    // byte count and data after them are cut off.
    QStringList Out;
    for (const QString &R : Requests)
        Out << R.left(17);
    return Out;
}

}  // namespace

TEST(VarnikModuleWriters, RequestsByFirmwareAndSet)
{
    struct Case
    {
        const char *Firmware;
        int Set;
        QStringList Starts;   // function, start and count of every request
    };
    // Firmware 1.30 leaves gaps at the type registers: 11 words from 0x109E end at 0x10A8 and the
    // next write starts at 0x10AA, so 0x10A9 is skipped, and so is 0x10AF. Firmware 2.50 writes
    // all 18 words at once. Firmware 3.01 splits the same 18 into seven requests (2+3+2+4+1+2+4)
    // and adds the curves. Reads follow the writes.
    const Case Cases[] = {
        {"1.30", 1, {"01,10,10,9E,00,0B", "01,10,10,AA,00,05", "01,10,10,C2,00,02", "01,03,10,9E,00,28"}},
        {"1.30", 2, {"01,10,10,B0,00,0B", "01,10,10,BC,00,05", "01,10,10,C4,00,02", "01,03,10,9E,00,28"}},
        {"2.50", 1, {"01,10,10,9E,00,12", "01,10,10,C2,00,02", "01,03,10,9E,00,28"}},
        {"2.50", 2, {"01,10,10,B0,00,12", "01,10,10,C4,00,02", "01,03,10,9E,00,28"}},
        {"3.01", 1,
         {"01,10,10,9E,00,02", "01,10,10,A0,00,03", "01,10,10,A3,00,02", "01,10,10,A5,00,04",
          "01,10,10,A9,00,01", "01,10,10,AA,00,02", "01,10,10,AC,00,04", "01,10,10,C2,00,02",
          "01,10,10,D0,00,12", "01,03,10,9E,00,28", "01,03,10,D0,00,24"}},
        {"3.01", 2,
         {"01,10,10,B0,00,02", "01,10,10,B2,00,03", "01,10,10,B5,00,02", "01,10,10,B7,00,04",
          "01,10,10,BB,00,01", "01,10,10,BC,00,02", "01,10,10,BE,00,04", "01,10,10,C4,00,02",
          "01,10,10,E2,00,12", "01,03,10,9E,00,28", "01,03,10,D0,00,24"}},
    };
    const RegisterImage Meter = ModuleMeter();
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " set " + std::to_string(C.Set));
        // Page 1 is captured for set 2 as well, because its read of 0x28 (40) words from 0x109E
        // covers both sets and the four words after them.
        auto F = CapturedForm(Meter, qbIOModules1Settings, C.Firmware);
        C.Set == 1 ? F->WriteIOModules1Settings() : F->WriteIOModules2Settings();
        EXPECT_EQ(Starts(F->CommandQueue), C.Starts);
        // Every word written is the word read.
        EXPECT_EQ(Differences(WrittenWords(F->CommandQueue), Meter), QStringList());
    }
}

TEST(VarnikModuleWriters, GoldenWritesOfSet1From301)
{
    auto F = CapturedForm(ModuleMeter(), qbIOModules1Settings, "3.01");
    F->WriteIOModules1Settings();
    // Nine writes followed by two reads.
    ASSERT_EQ(F->CommandQueue.size(), 11);
    // Two registers give a byte count of 04; the data is 0x0021 and 0x0064, which is 100.
    EXPECT_EQ(F->CommandQueue.at(0), "01,10,10,9E,00,02,04,00,21,00,64");
    // The analog output type register is written alone on this firmware.
    EXPECT_EQ(F->CommandQueue.at(4), "01,10,10,A9,00,01,02,00,01");
    EXPECT_EQ(F->CommandQueue.at(7), "01,10,10,C2,00,02,04,00,00,00,02");
    // Both curves of the set travel in one request of 18 words.
    EXPECT_EQ(F->CommandQueue.at(8),
              WriteText(0x10D0, {1, 4500, 5000, 5500, 6000, 819, 1638, 2457, 4096, 3, 2000, 2100,
                                 2200, 2300, 1000, 2000, 3000, 4095}));
}

TEST(VarnikModuleWriters, TypeRegistersBelow140AreNotConverted)
{
    // This form has no captured page, so the number texts that the writer converts are filled by
    // hand below.
    auto F = NewForm(imA, QStringLiteral("1.30"), &Serial);
    F->Settings.SetInt(u"M21_AOType", -1);   // no selection: would refuse if it were written
    F->Settings.SetInt(u"M31_AIType", -1);
    for (const char *Key : {"M11_DIPulseConst", "M11_ROMomentaryOnTime", "M21_DIPulseConst",
                            "M21_DOPulseWidth", "M31_DIPulseConst", "M31_ROMomentaryOnTime"})
        F->Settings.SetStr(QString::fromLatin1(Key), QStringLiteral("1"));
    F->WriteIOModules1Settings();
    // Three writes and one read, the same as the 1.30 row for set 1 above.
    EXPECT_EQ(F->CommandQueue.size(), 4);
}

TEST(VarnikModuleWriters, RefusedFieldsQueueNothing)
{
    // Each case starts from a capture that converts cleanly and spoils one field, so the error can
    // come only from that field.
    const RegisterImage Meter = ModuleMeter();
    struct Case
    {
        const char *Key;
        const char *Text;
        int Value;   // for Integer fields, when Text is null
    };
    // 65536 is one more than a 16-bit register holds.
    const Case Cases[] = {{"M11_DIPulseConst", "65536", 0},
                          {"M21_AO1OutputPoint2", "400", 0},   // over the register
                          {"M21_AO1InputPoint1", "abc", 0},
                          {"M11_DI3Type", nullptr, 2},            // one bit
                          {"M21_AO1Slope", nullptr, 65535}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        auto F = CapturedForm(Meter, qbIOModules1Settings, "3.01");
        if (C.Text)
            F->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Text));
        else
            F->Settings.SetInt(QString::fromLatin1(C.Key), C.Value);
        try {
            F->WriteIOModules1Settings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            // The message has to begin with the setting's key, so that the user can tell which
            // field was refused.
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(C.Key) + ": "))
                << Error.message().toStdString();
        }
        // The curve fields belong to the last write, so an empty queue shows that all conversions
        // finish before the first request is queued.
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

namespace {

RegisterImage AlarmMeter()
{
    RegisterImage M;
    M.Set(0x1046, {1, 0, 0x8005, 0x0081, 0x0001, 0x0004, 0x8000, 0x0002});
    // Sixteen rules of five words run from 0x104E to 0x109D, straight after the eight words at
    // 0x1046. Rule index 1 gives 0, 2, 5000, 1, 1. The operator word cycles through 1, 2 and 3.
    for (int Rule = 0; Rule < 16; ++Rule)
        M.Set(0x104E + 5 * Rule, {Rule % 3 == 0 ? 2 : 0, Rule % 3 + 1, Rule % 3 == 0 ? 2300 : 5000,
                                  Rule, Rule % 8});
    return M;
}

}  // namespace

TEST(VarnikAlarmWriter, GoldenRequestsAndOperatorsCountedFromOne)
{
    auto F = CapturedForm(AlarmMeter(), qbAlarmSettings, "2.50");
    // The register holds 1 and the setting 0: capture subtracts one and the writer has to add it
    // back.
    EXPECT_EQ(F->Settings.Int(u"AlarmRule1Operator"), 0);   // ">" as the page lists it
    F->WriteAlarmSettings();
    ASSERT_EQ(F->CommandQueue.size(), 3);
    // The rules go out before the eight words at 0x1046. Their 0x50 (80) words make 0xA0 (160)
    // bytes; the text checked here covers the first two rules.
    EXPECT_TRUE(F->CommandQueue.at(0).startsWith(
        "01,10,10,4E,00,50,A0,00,02,00,01,08,FC,00,00,00,00,00,00,00,02,13,88,00,01,00,01"));
    EXPECT_EQ(F->CommandQueue.at(1),
              "01,10,10,46,00,08,10,00,01,00,00,80,05,00,81,00,01,00,04,80,00,00,02");
    // One read covers both blocks: 8 + 80 = 88 = 0x58 words.
    EXPECT_EQ(F->CommandQueue.at(2), "01,03,10,46,00,58");
    EXPECT_EQ(Differences(WrittenWords(F->CommandQueue), AlarmMeter()), QStringList());
}

TEST(VarnikAlarmWriter, ABadSetpointQueuesNothing)
{
    auto F = CapturedForm(AlarmMeter(), qbAlarmSettings, "2.50");
    // This is the last rule, so the fifteen good ones before it must not have been queued when the
    // conversion fails.
    F->Settings.SetStr(u"AlarmRule16TargetValue", QStringLiteral("x"));
    F->Settings.SetInt(u"AlarmRule16Items", 2);
    EXPECT_THROW(F->WriteAlarmSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
}

TEST(VarnikWaveWriter, GoldenRequestsAndRoundTrip)
{
    RegisterImage Meter;
    Meter.Set(0x8001, {0x0E4B, 0x00E4, 0x0039, 230, 1, 80, 10, 0, 120, 0, 5000, 1, 150});
    auto F = CapturedForm(Meter, qbWaveformSettings, "3.01", imC);
    // Register 0x800B holds 5000 thousandths, shown as 5.
    EXPECT_EQ(F->Settings.Str(u"RatedIWave"), "5");
    F->WriteWaveSettings();
    EXPECT_EQ(F->CommandQueue,
              QStringList({"01,10,80,01,00,0D,1A,0E,4B,00,E4,00,39,00,E6,00,01,00,50,00,0A,00,00,"
                           "00,78,00,00,13,88,00,01,00,96",
                           "01,03,80,01,00,0D"}));
    EXPECT_EQ(Differences(WrittenWords(F->CommandQueue), Meter), QStringList());

    // Emptied so that the final check sees only what the refused writes might have queued.
    F->CommandQueue.clear();
    F->Settings.SetInt(u"DI112Wave", 4);   // two bits
    EXPECT_THROW(F->WriteWaveSettings(), EConvertError);
    // 3 is the largest value two bits hold. Restoring a valid value leaves the rated current as
    // the only cause of the next error.
    F->Settings.SetInt(u"DI112Wave", 3);
    F->Settings.SetStr(u"RatedIWave", QStringLiteral("70"));   // 70000 thousandths
    EXPECT_THROW(F->WriteWaveSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
}
