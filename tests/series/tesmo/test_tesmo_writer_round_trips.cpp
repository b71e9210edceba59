// Capture -> write round trips of the time-of-use, holiday and network-module writers in both
// register maps: the meter's blocks answered through the window's read handler, then the writer,
// which must send every register back as the meter holds it, into the list a send-all gathers.
#include "TesmoTestSupport.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "tou/TOUWriterRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

using namespace TOUBlocks;

// Every time-of-use and holiday register of Map with a value of its range; the fault status
// word is read only. BillingMode goes to the general block's billing-mode register.
RegisterImage TOUMeter(const TTOUBlockMap &Map, int BillingMode)
{
    RegisterImage M;
    M.Set(Map.General, {4, 8, 4, 4, 0x41, 2, 10, 1, 0, BillingMode, 15, 8, 30, 0, 0x00A5});
    for (int S = 0; S < 12; ++S)
        M.Set(Map.Seasons + 3 * S, {S + 1, 10 + S, S % 14 + 1});
    for (int K = 1; K <= Schedules; ++K)
        for (int J = 0; J < Segments; ++J)
            M.Set(ScheduleStart(Map, K) + 3 * J, {J + 6, (4 * K + J) % 60, J % 4 + 1});
    for (int H = 0; H < 2 * HolidaysPerBlock; ++H)
        M.Set(Map.Holidays + 3 * H, {H % 12 + 1, H + 1, H % 14 + 1});
    M.Set(Map.DaylightSaving, {1, 1, 3, 10, 2, 0, 60, 11, 3, 2, 0, 60,
                               3, 0, 2, 2, 0, 60, 11, 0, 1, 2, 0, 60});
    M.Set(Map.HolidayRange, {1, 2024, 2033});
    for (int Y = 0; Y < Years; ++Y) {
        for (int H = 0; H < HolidaysPerYear; ++H)
            M.Set(YearStart(Map, Y) + 3 * H, {(H + Y) % 12 + 1, H % 28 + 1, (H + Y) % 14 + 1});
        M.Set(YearStart(Map, Y) + 90, {2024 + Y, 20 + Y});
    }
    for (int I = 0; I < HolidayCodes; ++I) {
        M.Set(Map.HolidayDates + 2 * I, {(I % 12 + 1) << 8 | (I % 28 + 1), (24 + I % 10) << 8 | I % 7});
        M.Set(Map.HolidaySchedules + I, {I % 14});
    }
    return M;
}

QStringList TOUReads(const TTOUBlockMap &Map)
{
    return TOUWriterRows::TOUSettingsReads(Map) + TOUWriterRows::TenYearHolidayReads(Map)
        + TOUWriterRows::HolidayCodeReads(Map);
}

// The network module's blocks at IP (13 words) and Module2 (description, language and web
// password, mail addresses, mail server of ServerWords with PasswordWords of SMTP password).
RegisterImage NetMeter(int IP, int Module2, int ServerWords, int PasswordWords, int Contents)
{
    RegisterImage M;
    M.Set(IP, {0, 0xC0A8, 0x0164, 0xFFFF, 0xFF00, 0xC0A8, 0x0101, 0x0808, 0x0808, 0x0A00, 0x0001,
               502, 8080});
    M.Set(Module2, TextWords("Feeder 7, hall B", 15));
    M.Set(Module2 + 0x0F, QVector<int>{1} + TextWords("web123", 6));
    M.Set(Module2 + 0x16, TextWords("meter@plant.example", 15) + TextWords("ops@plant.example", 20)
                              + TextWords("a@b.example", 20) + TextWords("", 20));
    const int Server = Module2 + 0x61;
    M.Set(Server, TextWords("Readings", 15) + TextWords("smtp.plant.example", 20)
                      + TextWords("meter7", 20)
                      + TextWords(PasswordWords > 6 ? "smtp-secret-0123456789" : "smtp-secret", PasswordWords)
                      + QVector<int>{60, Contents});
    Q_ASSERT(M.Words.lastKey() == Server + ServerWords - 1);
    return M;
}

QStringList NetReads(int IP, int Module2, int ServerWords)
{
    const auto Read = [](int Start, int Count) {
        return QString::asprintf("01,03,%02X,%02X,00,%02X", Start >> 8, Start & 0xFF, Count);
    };
    return {Read(IP, 13), Read(Module2, 15), Read(Module2 + 0x0F, 7), Read(Module2 + 0x16, 75),
            Read(Module2 + 0x61, ServerWords)};
}

void WriteTOUGroups(TFormTesmoForm &F)
{
    F.WriteTOUSettings();
    F.WriteTOUHolidaySettings();
}

void WriteNetGroups(TFormTesmoForm &F)
{
    ScriptedPrompt Prompts;   // no restart: the queue holds the writes and read-backs only
    Prompts.reply(PromptNo);
    Prompts.reply(PromptNo);
    F.WriteNetModuleSettings();
    F.WriteNetModuleSettings2();
    EXPECT_EQ(Prompts.asked().size(), 2);
}

struct RoundTrip
{
    const char *Name;
    const char *Firmware;
    RegisterImage Meter;
    QStringList Reads;
    void (*Write)(TFormTesmoForm &);
    int WrittenCount;
};

}  // namespace

TEST(TesmoWriterRoundTrip, WhatTheMeterHoldsIsWhatTheWritersSendBack)
{
    const TTOUBlockMap &Old = TesmoTOUBlocks(fgFrom201);
    const TTOUBlockMap &New = TesmoTOUBlocks(fgFrom301);
    const int TOUWords = 14 + 36 + Schedules * 42 + 90 + 24;
    const int HolidayWords = 3 + Years * YearStride + 2 * HolidayCodes + HolidayCodes;
    const RoundTrip Cases[] = {
        {"TOU and holidays 2.50", "2.50", TOUMeter(Old, 1), TOUReads(Old), WriteTOUGroups,
         TOUWords + HolidayWords},
        {"TOU and holidays 3.01, no billing mode", "3.01", TOUMeter(New, 0xFFFF), TOUReads(New),
         WriteTOUGroups, TOUWords + HolidayWords},
        {"network module 2.50", "2.50", NetMeter(0x2002, 0x2100, 63, 6, 0xA801),
         NetReads(0x2002, 0x2100, 63), WriteNetGroups, 13 + 15 + 7 + 75 + 63},
        {"network module 3.01", "3.01", NetMeter(0x1C03, 0x1D00, 73, 16, 0x5A06),
         NetReads(0x1C03, 0x1D00, 73), WriteNetGroups, 13 + 15 + 7 + 75 + 73},
    };
    Link Network{true, false};
    for (const RoundTrip &C : Cases) {
        SCOPED_TRACE(C.Name);
        auto F = NewForm(lmC, &Network, nullptr);
        F->FirmwareText = QString::fromLatin1(C.Firmware);
        C.Meter.AnswerReads(*F, C.Reads);
        QStringList Gathered;   // held back as a send-all holds every group's requests
        F->SendAllGathered = &Gathered;
        C.Write(*F);
        F->SendAllGathered = nullptr;
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        const QMap<int, int> Written = WrittenWords(Gathered);
        EXPECT_EQ(Written.size(), C.WrittenCount);
        EXPECT_EQ(Differences(Written, C.Meter), QStringList());
    }
}

// What one meter holds goes into a sister meter's window through a settings file, daylight
// saving months never set (zero words), no billing mode (FFFF) and unused seasons included, and
// the writers then send the first meter's words.
TEST(TesmoWriterRoundTrip, AFileOfOneMeterLoadsIntoItsSistersWindowAndSendsItsWords)
{
    const TTOUBlockMap &Map = TesmoTOUBlocks(fgFrom301);
    RegisterImage Meter = TOUMeter(Map, 0xFFFF);
    Meter.Set(Map.DaylightSaving, {1, 0, 0, 10, 2, 0, 60, 0, 3, 2, 0, 60,
                                   0, 0, 0, 2, 0, 60, 0, 0, 0, 2, 0, 60});
    for (int S = 6; S < 12; ++S)
        Meter.Set(Map.Seasons + 3 * S, {0, 0, 0});
    Link Network{true, false};
    auto First = NewForm(lmC, &Network, nullptr);
    First->FirmwareText = QStringLiteral("3.01");
    Meter.AnswerReads(*First, TOUReads(Map));
    EXPECT_EQ(First->Settings.Int(u"DSTStartMonth1"), -1);
    EXPECT_EQ(First->Settings.Int(u"BalanceType"), 0xFFFF);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("first.pmt"));
    First->ExportSettings(File, false);

    auto Sister = NewForm(lmC, &Network, nullptr);
    Sister->FirmwareText = QStringLiteral("3.01");
    {
        ScriptedPrompt Quiet;   // fails the test on any box
        ASSERT_TRUE(Sister->ImportSettings(File));
    }
    QStringList Gathered;
    Sister->SendAllGathered = &Gathered;
    WriteTOUGroups(*Sister);
    Sister->SendAllGathered = nullptr;
    const int TOUWords = 14 + 36 + Schedules * 42 + 90 + 24;
    const int HolidayWords = 3 + Years * YearStride + 2 * HolidayCodes + HolidayCodes;
    const QMap<int, int> Written = WrittenWords(Gathered);
    EXPECT_EQ(Written.size(), TOUWords + HolidayWords);
    EXPECT_EQ(Differences(Written, Meter), QStringList());
}
