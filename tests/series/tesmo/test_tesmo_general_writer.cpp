// The General and Digital I/O writers: the blocks of each register map and model, the address and
// password rules, the energy-reading-type question, and fields refused before anything is queued.
#include "TesmoTestSupport.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// A General and Digital I/O page as the user left it.
void Fill(TTesmoSettings &S)
{
    // Values are picked so that scaling shows in the words. PT1 "1000.5" goes out in tenths as
    // 10005, which is 0x2715, and PT2 "100" as 1000. Changing a text here changes the expected
    // words in several tests below.
    const std::pair<const char *, const char *> Texts[] = {
        {"Password", "1234"},   {"Address", "10"},     {"Baudrate", "9600"},
        {"PT1", "1000.5"},      {"PT2", "100"},        {"CT1", "50"},
        {"CT2", "5"},           {"BacklightTime", "60"}, {"DemandWndInterval", "15"},
        {"CT41", "40"},         {"CT42", "1"},         {"DemandSubCycle", "3"},
        {"WiringCheckPF", "0.5"}, {"Address2", "7"},   {"RatedU", "220"},
        {"RatedI", "5"},        {"SAGLevel", "80"},    {"SAGHalfcycle", "4"},
        {"VFailLevel", "10"},   {"OverILevel", "120"}, {"DOPulseWidth", "80"},
        {"DOPulseConst", "1000"}, {"DO1AlarmSetpoint", "0"}, {"DO2AlarmSetpoint", "0"},
        {"DOAlarmDelay", "600"}, {"Baudrate2", "19200"}, {"DIPulseConst", "10"}};
    for (const auto &[Key, Text] : Texts)
        S.SetStr(QString::fromLatin1(Key), QLatin1String(Text));
    // These are list choices, stored as integers under the same kind of key as the texts.
    // VoltageWiring 1 and CurrentWiring 2 differ on purpose-built neighbouring registers, so
    // swapping the two words would fail the word checks.
    const std::pair<const char *, int> Ints[] = {
        {"VoltageWiring", 1}, {"CurrentWiring", 2}, {"Parity", 1}, {"PowerQCalculationMethod", 1},
        {"VARPF", 1}, {"IbDirection", 1}, {"INValueType", 1}, {"DemandType", 2},
        {"WiringCheckLoadType", 2}, {"DO1Type", 1}, {"DO2Output", 1}, {"DO1AlarmOperator", 1},
        {"Parity2", 2}, {"AlarmBacklight", 1}, {"DI2Type", 1}, {"DI4Type", 1}};
    for (const auto &[Key, Value] : Ints)
        S.SetInt(QString::fromLatin1(Key), Value);
    S.SetBool(u"WiringCheckEnabled", true);
    // The three seals come out as one bit mask: 0x15 in register 0x100F is binary 10101, three
    // bits set for three seals.
    for (const char *Key : {"SealsCommCh1", "SealsDeviceRunTime", "SealsClockandTOU"})
        S.SetBool(QString::fromLatin1(Key), true);
}

class TesmoGeneralWriter : public ::testing::Test
{
protected:
    // Forms get the address of one of these links, so the links sit in the fixture and outlive the
    // form that a test body holds.
    Link Serial{false, false};
    Link Network{true, false};

    // Firmware text and model together pick the register map, so both are set before a writer
    // runs. Every form starts from the same filled page, and a test then changes just the field it
    // is about.
    std::unique_ptr<TFormTesmoForm> Form(int Model, const char *Firmware, bool Tcp = false)
    {
        auto F = NewForm(Model, Tcp ? &Network : &Serial, nullptr);
        F->FirmwareText = QString::fromLatin1(Firmware);
        Fill(F->Settings);
        return F;
    }
};

}  // namespace

TEST_F(TesmoGeneralWriter, BlocksByFirmwareAndModel)
{
    // Shapes lists the queued requests in order. W1004x16 is a write of 16 registers from 0x1004,
    // with the start in hex and the count in decimal; R marks a read that follows the writes.
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Shapes;
    };
    // Model C already gets the 20-register block at 2.00, where model A still gets 13. On the new
    // map, model D skips the blocks at 0x1014, 0x1026 and 0x102A, and of these three models just B
    // writes 0x1080, though the read of 0x1080 is queued for all three.
    const Case Cases[] = {
        {lmA, "2.00", "W0100x13 R0100x13"},
        {lmA, "2.01", "W0100x20 R0100x20"},
        {lmC, "2.00", "W0100x20 R0100x20"},
        {lmD, "3.01", "W1000x4 W1004x16 W1025x1 R1000x45 R1080x6"},
        {lmA, "3.01", "W1000x4 W1004x16 W1025x1 W1014x4 W1026x4 W102Ax3 R1000x45 R1080x6"},
        {lmB, "3.01",
         "W1000x4 W1004x16 W1025x1 W1014x4 W1026x4 W102Ax3 W1080x6 R1000x45 R1080x6"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(C.Model).arg(C.Firmware).toStdString());
        auto F = Form(C.Model, C.Firmware);
        F->WriteGeneralSettings();
        EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), QLatin1String(C.Shapes));
        // The address from the page is remembered as pending, whichever map was written.
        EXPECT_EQ(F->PendingAddress, 10);
    }
}

TEST_F(TesmoGeneralWriter, OldMapWords)
{
    auto F = Form(lmA, "2.01");
    F->WriteGeneralSettings();
    ASSERT_EQ(F->CommandQueue.size(), 2);
    // The frame reads: unit 01, function 10, start 0100, count 0014 (20 registers), byte count 28
    // (40), then the words. 04D2 is password 1234, 2580 is baud rate 9600, and 0000,2715 is PT1 in
    // tenths, spread over two registers with the high word first.
    EXPECT_EQ(F->CommandQueue.at(0),
              "01,10,01,00,00,14,28,04,D2,00,0A,25,80,00,01,00,02,00,00,27,15,03,E8,00,32,00,05,"
              "00,01,00,3C,00,0F,00,00,00,00,00,00,00,00,00,00,00,01,00,01");
    // Below 2.01 the same page gives the first 13 words of the longer block: count 000D, byte
    // count 1A (26), ending with 000F, the demand window of 15.
    F = Form(lmA, "2.00");
    F->WriteGeneralSettings();
    EXPECT_EQ(F->CommandQueue.at(0),
              "01,10,01,00,00,0D,1A,04,D2,00,0A,25,80,00,01,00,02,00,00,27,15,03,E8,00,32,00,05,"
              "00,01,00,3C,00,0F");
}

TEST_F(TesmoGeneralWriter, NewMapWords)
{
    auto F = Form(lmB, "3.01");
    F->WriteGeneralSettings();
    // The words of all queued writes are merged into one map from register to value, so the check
    // below does not depend on how the registers are split into blocks.
    const QMap<int, int> W = WrittenWords(F->CommandQueue);
    // Some words are scaled: RatedI "5" goes to 0x1083 as 5000, in thousandths. PT1 takes the pair
    // 0x1006 and 0x1007, high word first, as on the old map.
    const std::pair<int, int> Expected[] = {
        {0x1000, 1234}, {0x1001, 10},   {0x1002, 9600}, {0x1003, 1},    {0x1004, 1},
        {0x1005, 2},    {0x1006, 0},    {0x1007, 0x2715}, {0x1008, 1000}, {0x1009, 50},
        {0x100A, 5},    {0x100B, 40},   {0x100C, 1},    {0x100D, 1},    {0x100E, 1},
        {0x100F, 0x15}, {0x1010, 0},    {0x1011, 1},    {0x1012, 0},    {0x1013, 0},
        {0x1014, 2},    {0x1015, 15},   {0x1016, 3},    {0x1017, 1},    {0x1025, 60},
        {0x1026, 0},    {0x1027, 7},    {0x1028, 19200}, {0x1029, 2},   {0x102A, 10},
        {0x102B, 'C'},  {0x102C, 500},  {0x1080, 220},  {0x1081, 80},   {0x1082, 10},
        {0x1083, 5000}, {0x1084, 120},  {0x1085, 4}};
    for (const auto &[Register, Word] : Expected) {
        SCOPED_TRACE(Register);
        // The default of -1 tells a register that was not written from one that was written as 0,
        // which several entries expect.
        EXPECT_EQ(W.value(Register, -1), Word);
    }
}

TEST_F(TesmoGeneralWriter, TheLDVariant)
{
    auto F = Form(lmD, "2.00");
    F->WriteGeneralSettingsLD();
    // The first write ends at 0x010B and the second touches 0x0112 alone, so 0x010C to 0x0111 are
    // left out. The read of 19 registers covers the whole span up to 0x0112.
    EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), "W0100x12 W0112x1 R0100x19");
    EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x0112), 1);
    EXPECT_EQ(F->PendingAddress, 10);
}

TEST_F(TesmoGeneralWriter, AddressOutsideOneTo247IsRefused)
{
    // "0" and "248" lie just outside the range, "x" is no number, and "247" is the highest address
    // accepted.
    for (const char *Address : {"0", "248", "x", "247"}) {
        SCOPED_TRACE(Address);
        for (const char *Firmware : {"2.00", "3.01"}) {
            auto F = Form(lmA, Firmware);
            // A pending address of 3 is set beforehand, so that a refused address can be seen to
            // leave the earlier value alone instead of clearing it.
            F->PendingAddress = 3;
            F->Settings.SetStr(u"Address", QLatin1String(Address));
            const bool Valid = QLatin1String(Address) == QLatin1String("247");
            ScriptedPrompt Prompts;
            // An answer is scripted for the refused addresses alone, because the valid one is
            // expected to go through without a message.
            if (!Valid)
                Prompts.reply(PromptOK);
            F->WriteGeneralSettings();
            EXPECT_EQ(F->CommandQueue.isEmpty(), !Valid);
            EXPECT_EQ(F->PendingAddress, Valid ? 247 : 3);
            if (!Valid) {
                ASSERT_EQ(Prompts.texts(), QStringList{"Invalid device address"});
                EXPECT_EQ(Prompts.asked().at(0).caption, "Prompt");
            }
        }
    }
}

// Over the network the meter's own password goes out, whatever the page shows.
TEST_F(TesmoGeneralWriter, PasswordWordByLink)
{
    for (bool Tcp : {false, true}) {
        // The page shows 1234 and the meter's password is 4321, so the word at 0x1000 tells which
        // of the two was used.
        auto F = Form(lmA, "3.01", Tcp);
        F->DevicePassword = QStringLiteral("4321");
        F->WriteGeneralSettings();
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1000), Tcp ? 4321 : 1234);
    }
}

TEST_F(TesmoGeneralWriter, EnergyReadingTypeQuestion)
{
    // Answering No does not cancel the write. It keeps the reading type at 0 in register 0x1013,
    // while the other settings still go out.
    for (int Reply : {PromptNo, PromptYes}) {
        auto F = Form(lmA, "3.01");
        F->Settings.SetInt(u"EnergyReadingType", 1);
        ScriptedPrompt Prompts;
        Prompts.reply(Reply);
        F->WriteGeneralSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to reset energy?"});
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1013), Reply == PromptYes ? 1 : 0);
        EXPECT_EQ(F->DeviceEnergyReadingType, Reply == PromptYes ? 1 : 0);
        // The choice on the page stays at 1 after either answer; what differs is the word sent and
        // DeviceEnergyReadingType.
        EXPECT_EQ(F->Settings.Int(u"EnergyReadingType"), 1);
        // Eight requests are six writes and two reads, the full sequence for model A at 3.01, so
        // neither answer drops a block.
        EXPECT_EQ(F->CommandQueue.size(), 8);
    }
}

// A field that does not convert, a value that does not fit its register and a list with no
// item chosen end the writer with nothing queued, also in the blocks after the address block.
TEST_F(TesmoGeneralWriter, BadFieldQueuesNothing)
{
    // A null Text marks a list field, for which Int is stored instead; -1 stands for no item
    // chosen.
    struct Case
    {
        const char *Firmware;
        const char *Key;
        const char *Text;
        int Int;
    };
    // 70000 and 99999 exceed the 65535 that a register holds, and -1 is below zero. PT1 has two
    // registers, but 1e12 in tenths is still far beyond 32 bits.
    const Case Cases[] = {
        {"3.01", "RatedI", "abc", 0},       {"3.01", "DemandSubCycle", "70000", 0},
        {"3.01", "Baudrate2", "-1", 0},     {"3.01", "DemandType", nullptr, -1},
        {"2.01", "VARPF", nullptr, -1},     {"2.00", "PT1", "1e12", 0},
        {"2.00", "Password", "99999", 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        // Model B is used because its 3.01 sequence includes the write at 0x1080 that carries
        // RatedI. That block comes last among the writes, so a queue filled block by block would
        // already hold requests when RatedI fails.
        auto F = Form(lmB, C.Firmware);
        if (C.Text)
            F->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Text));
        else
            F->Settings.SetInt(QString::fromLatin1(C.Key), C.Int);
        try {
            F->WriteGeneralSettings();
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &Error) {
            // The message has to start with the key of the field, so the user can tell which entry
            // was refused.
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(C.Key))) << qPrintable(Error.message());
            // 99999 is the password case: its message may name the field but must not repeat the
            // password typed in.
            EXPECT_FALSE(Error.message().contains(QLatin1String("99999")));
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        // The pending address stays 0 too, although the page holds a valid address, so it may not
        // be set before the fields have passed.
        EXPECT_EQ(F->PendingAddress, 0);
    }
}

TEST_F(TesmoGeneralWriter, DigitalIOBlocksByFirmwareAndModel)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Shapes;
    };
    // Reads may be longer than the writes before them: at 3.01 the writes skip 0x1902, while the
    // read takes 17 registers from 0x1900 to 0x1910. On the 20-register firmware the sequence ends
    // by reading the general block at 0x0100 as well.
    const Case Cases[] = {
        {lmA, "2.00", "W03C0x13 W03CDx1 R03C0x14"},
        {lmC, "2.00", "W03C0x13 W03CDx3 W03D0x2 R03D0x2 R03C0x13 R03CDx3 R0100x20"},
        {lmA, "2.01", "W03C0x13 W03CDx3 W03D0x2 R03D0x2 R03C0x13 R03CDx3 R0100x20"},
        {lmD, "3.01", "W1900x2 W1903x6 W1909x8 R1900x17"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(C.Model).arg(C.Firmware).toStdString());
        auto F = Form(C.Model, C.Firmware);
        F->WriteDigitalIOSettings();
        EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), QLatin1String(C.Shapes));
        // The write at 0x03CD is taken as an address write: it keeps the window's address.
        EXPECT_EQ(F->PendingAddress, C.Firmware[0] == '3' ? 0 : 5);
    }
}

TEST_F(TesmoGeneralWriter, DigitalIOWords)
{
    auto F = Form(lmC, "2.01");
    F->WriteDigitalIOSettings();
    const QMap<int, int> W = WrittenWords(F->CommandQueue);
    // These are the 13 words from 0x03C0 to 0x03CC. The fourth is the pulse width: "80" on the
    // page becomes 4, in steps of 20.
    const QVector<int> Outputs = {1, 0, 1000, 4, 0, 1, 2, 0, 1, 0, 0, 0, 0};
    for (int I = 0; I < Outputs.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(W.value(0x03C0 + I, -1), Outputs.at(I));
    }
    EXPECT_EQ(W.value(0x03CD), 19200);
    EXPECT_EQ(W.value(0x03CE), 2);
    EXPECT_EQ(W.value(0x03CF), 1);
    // 0x0A is binary 1010: DI2Type and DI4Type are 1 and set bits 1 and 3, while inputs 1 and 3
    // leave their bits clear.
    EXPECT_EQ(W.value(0x03D0), 0x0A);
    EXPECT_EQ(W.value(0x03D1), 10);

    F = Form(lmA, "3.01");
    // A width of 99 is no whole multiple of 20. It is cut down, not rounded: 99 / 20 is 4.95 and
    // register 0x1906 gets 4, the same as for 80.
    F->Settings.SetStr(u"DOPulseWidth", QStringLiteral("99"));
    F->WriteDigitalIOSettings();
    const QMap<int, int> N = WrittenWords(F->CommandQueue);
    EXPECT_EQ(N.value(0x1900), 0x0A);
    EXPECT_EQ(N.value(0x1906), 4);
    EXPECT_EQ(N.value(0x1909), 2);
    EXPECT_EQ(N.value(0x1910), 1);
}

TEST_F(TesmoGeneralWriter, DigitalIOBadFieldQueuesNothing)
{
    const std::pair<const char *, const char *> Texts[] = {
        {"DOPulseWidth", "abc"}, {"DIPulseConst", "70000"}, {"DOAlarmDelay", "x"}};
    for (const auto &[Key, Text] : Texts) {
        SCOPED_TRACE(Key);
        auto F = Form(lmA, "3.01");
        F->Settings.SetStr(QString::fromLatin1(Key), QLatin1String(Text));
        EXPECT_THROW(F->WriteDigitalIOSettings(), EConvertError);
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
    // The old map is checked with a list field that has no item chosen. The pending address must
    // stay 0 here, whereas a successful old-map write sets it.
    auto F = Form(lmA, "2.01");
    F->Settings.SetInt(u"DO2AlarmItems", -1);
    EXPECT_THROW(F->WriteDigitalIOSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
    EXPECT_EQ(F->PendingAddress, 0);
}

// What the meter answered is what a write sends back, register for register.
TEST_F(TesmoGeneralWriter, CaptureThenWriteGivesTheSameWords)
{
    struct Block
    {
        int Start;
        QVector<int> Words;
    };
    struct Case
    {
        int Model;
        const char *Firmware;
        QVector<Block> Blocks;
        // A plain function pointer is enough because the lambdas below capture nothing; it lets
        // one table drive both writers.
        void (*Write)(TFormTesmoForm &);
    };
    // 45 words stand for registers 0x1000 to 0x102C, so the position is the register offset: the
    // 60 at index 37 belongs to 0x1025. The zeros from 0x1018 to 0x1024 fill a stretch that the
    // writer does not send.
    const QVector<int> New1000 = {1234, 10, 9600, 1, 1, 2, 0, 0x2715, 1000, 50, 5, 40, 1, 1, 1,
                                  0x15, 0, 1, 0, 0, 2, 15, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 60, 0, 7, 19200, 2, 10, 'C', 500};
    const Case Cases[] = {
        {lmB, "2.50",
         {{0x0100, {1234, 10, 9600, 1, 2, 0, 0x2715, 1000, 50, 5, 1, 60, 15, 0, 0, 0, 0, 0, 1, 1}}},
         [](TFormTesmoForm &F) { F.WriteGeneralSettings(); }},
        {lmB, "3.01", {{0x1000, New1000}, {0x1080, {220, 80, 10, 5000, 120, 4}}},
         [](TFormTesmoForm &F) { F.WriteGeneralSettings(); }},
        {lmB, "2.50",
         {{0x03C0, {1, 0, 1000, 4, 0, 1, 2, 0, 1, 0, 0, 0, 0}}, {0x03CD, {19200, 2, 1}},
          {0x03D0, {0x0A, 10}}},
         [](TFormTesmoForm &F) { F.WriteDigitalIOSettings(); }},
        {lmB, "3.01",
         {{0x1900, {0x0A, 10, 0, 1, 0, 1000, 4, 0, 1, 2, 0, 1, 0, 0, 0, 0, 1}}},
         [](TFormTesmoForm &F) { F.WriteDigitalIOSettings(); }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        auto F = NewForm(C.Model, &Serial, nullptr);
        F->FirmwareText = QString::fromLatin1(C.Firmware);
        // The page is not filled here, since the settings should come from the answers. The
        // password is set by hand because over the serial link its word is taken from the page.
        F->Settings.SetStr(u"Password", QStringLiteral("1234"));
        for (const Block &B : C.Blocks) {
            QVector<quint16> Words;
            for (int W : B.Words)
                Words << quint16(W);
            // Each answer goes in through the same handler that takes register reads, which turns
            // the words back into page settings.
            F->HandleReadRegisters(quint16(B.Start), Words);
        }
        QStringList Gathered;   // held back as a send-all holds every group's requests
        F->SendAllGathered = &Gathered;
        C.Write(*F);
        // The pointer refers to a local list that is destroyed before the form, so it is cleared
        // as soon as the writer is done.
        F->SendAllGathered = nullptr;
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        const QMap<int, int> Written = WrittenWords(Gathered);
        for (const Block &B : C.Blocks)
            for (int I = 0; I < B.Words.size(); ++I)
                if (Written.contains(B.Start + I)) {
                    // Registers that were read but not written are passed over, since the writers
                    // leave gaps such as 0x1902.
                    SCOPED_TRACE(B.Start + I);
                    EXPECT_EQ(Written.value(B.Start + I), B.Words.at(I));
                }
        // Without this check a writer that sent nothing would pass, because the loop above would
        // find no register to compare.
        EXPECT_FALSE(Written.isEmpty());
    }
}
