// The General writer: its three register layouts, the address and password rules, the two
// questions, and capture -> write round trips.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// A General page as the user left it; the meter's energy reading type as last read is 0.
void FillGeneral(TVarnikSettings &S)
{
    // PT1 and PT2 are sent in tenths: "10000.0" becomes 100000 = 0x186A0, split high word first
    // into 0x0001 at 0x1005 and 0x86A0 at 0x1006, and "100.0" becomes 1000 in the single register
    // 0x1007. A text changed here needs its word changed in Block1000 and in the literal lists of
    // the 3.05 case.
    const std::pair<const char *, const char *> Texts[] = {
        {"Password", "1234"},       {"Address", "10"},         {"Baudrate", "9600"},
        {"PT1", "10000.0"},         {"PT2", "100.0"},          {"CT1", "5"},
        {"CT2", "5"},               {"DOPulseConstP", "1000"}, {"DOPulseConstQ", "2000"},
        {"BacklightTime", "60"},    {"DemandPeriod", "15"},    {"Baudrate2", "19200"},
        {"Address2", "7"}};
    for (const auto &[Key, Text] : Texts)
        S.SetStr(QString::fromLatin1(Key), QLatin1String(Text));
    // VoltageWiring, Protocol and EnergyReadingType are not set here, and the layouts expect 0 for
    // them (0x1003, 0x0FFE and 0x1019). Tests that need another value set it on the form
    // afterwards.
    const std::pair<const char *, int> Ints[] = {
        {"Parity1", 1},    {"Parity2", 2},     {"DemandCalculationMethod", 1}, {"IbDirection", 1},
        {"VARPFConvention", 1}, {"EnergyMode", 1}, {"ModuleSOEEnabled", 3}, {"RTReadingFlag", 1},
        {"Protocol2", 2}};
    for (const auto &[Key, Value] : Ints)
        S.SetInt(QString::fromLatin1(Key), Value);
    S.SetBool(u"SealsCommCh2", true);
    S.SetBool(u"SealsClockandTOU", true);
}

// Registers 0x1000 .. 0x101C of the filled page (the energy reading type 0).
const QVector<int> Block1000 = {1234, 10, 9600, 0, 0, 0x0001, 0x86A0, 1000, 5, 5, 1000, 2000, 60,
                                15, 2, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 3, 0};

class VarnikGeneralWriter : public ::testing::Test
{
protected:
    // The links belong to the fixture, so they outlive the forms, which are locals of the test
    // bodies and are handed only a pointer.
    Link Serial{false, true};
    Link Network{true, true};

    std::unique_ptr<TFormVarnikForm> Form(int Model, const char *Firmware, bool Tcp = false)
    {
        auto F = NewForm(Model, QLatin1String(Firmware), Tcp ? &Network : &Serial);
        FillGeneral(F->Settings);
        return F;
    }
};

}  // namespace

// The queue is compared as a whole, so the order counts as much as the words. Up to 2.50 each
// write is followed by reads of the same registers; the 3.05 layout queues its nine writes first
// and its five reads after them.
TEST_F(VarnikGeneralWriter, LayoutsByFirmwareAndModel)
{
    // Parity1 sits at 0x0FFF, directly before the block, so at 2.50 one write of 30 words carries
    // both. At 2.15 on imB the same 1 goes out in a request of its own after the block, with
    // Parity2 following at 0x1030.
    const QVector<int> Block0FFF = QVector<int>{1} + Block1000;
    struct Case
    {
        int Model;
        const char *Firmware;
        QStringList Expected;
    };
    // The frames spelled out in full are Modbus writes: in 01,10,10,1D,00,01,02,00,01 function 10
    // hex writes from register 0x101D, one register, two bytes, value 1. The model matters as well
    // as the firmware: at 2.15 imB gets the parities and imBase does not. The 3.05 writes skip
    // 0x100F to 0x1011, 0x101A and 0x101C, which the older layouts send as 0 inside their block,
    // while the reads still cover them.
    const Case Cases[] = {
        // Below 2.01: no channel 2; below 2.10 no parities.
        {imA, "2.00",
         {WriteText(0x1000, Block1000), ReadText(0x1000, 29), "01,10,10,1D,00,01,02,00,01",
          ReadText(0x101D, 1)}},
        {imA, "2.05",
         {WriteText(0x1000, Block1000), ReadText(0x1000, 29), "01,10,10,1D,00,01,02,00,01",
          ReadText(0x101D, 1), WriteText(0x102F, {19200}), ReadText(0x102F, 1)}},
        {imBase, "2.15",
         {WriteText(0x1000, Block1000), ReadText(0x1000, 29), "01,10,10,1D,00,01,02,00,01",
          ReadText(0x101D, 1), WriteText(0x102F, {19200}), ReadText(0x102F, 1)}},
        {imB, "2.15",
         {WriteText(0x1000, Block1000), ReadText(0x1000, 29), "01,10,10,1D,00,01,02,00,01",
          ReadText(0x101D, 1), WriteText(0x102F, {19200}), ReadText(0x102F, 1),
          "01,10,0F,FF,00,01,02,00,01", ReadText(0x0FFF, 1), "01,10,10,30,00,01,02,00,02",
          ReadText(0x1030, 1)}},
        {imA, "2.50",
         {WriteText(0x0FFF, Block0FFF), ReadText(0x0FFF, 1), ReadText(0x1000, 29),
          "01,10,10,1D,00,01,02,00,01", ReadText(0x101D, 1), WriteText(0x102F, {19200, 2}),
          ReadText(0x102F, 1), ReadText(0x1030, 1)}},
        {imB, "3.05",
         {WriteText(0x0FFE, {0, 1, 1234, 10, 9600}),
          WriteText(0x1003, {0, 0, 0x0001, 0x86A0, 1000, 5, 5, 1000, 2000}),
          WriteText(0x100C, {60}), WriteText(0x100D, {15, 2}),
          WriteText(0x1012, {0, 1, 0, 1, 0, 1, 0, 0}), WriteText(0x101B, {3}),
          WriteText(0x101D, {1, 0x12}), WriteText(0x102F, {19200, 2, 7}), WriteText(0x1038, {2}),
          ReadText(0x0FFD, 3), ReadText(0x1000, 29), ReadText(0x101D, 3), ReadText(0x102F, 4),
          ReadText(0x1038, 1)}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " model " + std::to_string(C.Model));
        auto F = Form(C.Model, C.Firmware);
        F->WriteGeneralSettings();
        EXPECT_EQ(F->CommandQueue, C.Expected);
    }
}

TEST_F(VarnikGeneralWriter, NewAddressIsPendingUntilTheMeterAcknowledges)
{
    auto F = Form(imA, "2.50");
    F->WriteGeneralSettings();
    // Only the pending value takes the page's 10. DevAddr has to stay 5, since the meter is still
    // to be reached there until it has accepted the write.
    EXPECT_EQ(F->PendingDeviceAddress, 10);
    EXPECT_EQ(F->DevAddr, 5);

    // From 3.01 the window keeps its address.
    auto G = Form(imA, "3.05");
    G->WriteGeneralSettings();
    EXPECT_EQ(G->PendingDeviceAddress, 5);
}

TEST_F(VarnikGeneralWriter, AddressOutOfRangeQueuesNothing)
{
    struct Case
    {
        const char *Firmware;
        const char *Address;
        const char *Address2;
    };
    // 0 and 248 lie just outside the Modbus address range of 1 to 247. In the fourth row the first
    // address is good and Address2 alone stops the write; the 1.30 row is refused for its 300, not
    // for its 900.
    const Case Cases[] = {{"2.50", "248", "7"}, {"2.50", "0", "7"}, {"3.05", "248", "7"},
                          {"3.05", "10", "0"}, {"1.30", "300", "900"}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " " + C.Address + " " + C.Address2);
        auto F = Form(imA, C.Firmware);
        F->Settings.SetStr(u"Address", QLatin1String(C.Address));
        F->Settings.SetStr(u"Address2", QLatin1String(C.Address2));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        F->WriteGeneralSettings();
        ASSERT_EQ(Prompts.texts(), QStringList{"Invalid device address"});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Prompt");
        EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Information);
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_EQ(F->PendingDeviceAddress, 0);
    }
    // Below 3.01 the second channel's address is not the writer's concern.
    auto F = Form(imA, "2.50");
    F->Settings.SetStr(u"Address2", QString());
    F->WriteGeneralSettings();
    // Eight requests are the complete 2.50 layout, so the empty Address2 was neither refused nor
    // converted.
    EXPECT_EQ(F->CommandQueue.size(), 8);
}

TEST_F(VarnikGeneralWriter, Dnp3AddressAsksFirstAndKeepsTheWindowAddress)
{
    const QString Warning = "Warning: If you are using the communication channel 1, it will lose "
                            "the communication connection. Are you sure you want to continue?";
    // Address 1000 is too high for the default protocol, but with Protocol 1 it is accepted and
    // the question decides. No leaves the queue empty. Yes queues all 14 requests of the 3.05
    // layout, the first carrying protocol 1 at 0x0FFE and address 1000 at 0x1001.
    for (int Answer : {PromptYes, PromptNo}) {
        auto F = Form(imB, "3.05");
        F->Settings.SetInt(u"Protocol", 1);
        F->Settings.SetStr(u"Address", QStringLiteral("1000"));
        ScriptedPrompt Prompts;
        Prompts.reply(Answer);
        F->WriteGeneralSettings();
        ASSERT_EQ(Prompts.texts(), QStringList{Warning});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        if (Answer == PromptNo) {
            EXPECT_TRUE(F->CommandQueue.isEmpty());
            continue;
        }
        ASSERT_EQ(F->CommandQueue.size(), 14);
        EXPECT_EQ(F->CommandQueue.at(0), WriteText(0x0FFE, {1, 1, 1234, 1000, 9600}));
        EXPECT_EQ(F->PendingDeviceAddress, 5);
    }
    // A DNP 3 address has its own range.
    auto F = Form(imB, "3.05");
    F->Settings.SetInt(u"Protocol", 1);
    F->Settings.SetStr(u"Address", QStringLiteral("65535"));
    // One reply is enough: the range check comes before the channel warning, so 65535 is turned
    // down without that question.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    F->WriteGeneralSettings();
    EXPECT_EQ(Prompts.texts(), QStringList{"Invalid device address"});
}

TEST_F(VarnikGeneralWriter, EnergyReadingTypeChangesOnlyWithTheUsersYes)
{
    auto F = Form(imA, "2.50");
    F->Settings.SetInt(u"EnergyReadingType", 1);
    const int At = 0x1019 - 0x0FFF;
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        // After a No the word for the type is 0, as last read, and not the page's 1. The setting
        // itself stays 1, which is why the next write can ask again and send 1 after a Yes.
        F->WriteGeneralSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to reset energy?"});
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x0FFF + At), 0);
        EXPECT_EQ(F->EnergyReadingKind, 0);
    }
    F->CommandQueue.clear();
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        F->WriteGeneralSettings();
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1019), 1);
        // The writer itself moves EnergyReadingKind to 1 on a Yes, without waiting for a
        // read-back, so the third write finds no change.
        EXPECT_EQ(F->EnergyReadingKind, 1);
    }
    F->CommandQueue.clear();
    F->WriteGeneralSettings();   // no change left: no question (the strict prompt would fail)
    EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1019), 1);
}

TEST_F(VarnikGeneralWriter, VoltageWiring3IsSentAs4From501)
{
    for (const char *Firmware : {"5.01", "3.50"}) {
        SCOPED_TRACE(Firmware);
        auto F = Form(imB, Firmware);
        F->Settings.SetInt(u"VoltageWiring", 3);
        F->WriteGeneralSettings();
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1003), QLatin1String(Firmware) == "5.01" ? 4 : 3);
    }
}

TEST_F(VarnikGeneralWriter, NetworkLinksSendThePasswordTheGateRead)
{
    auto F = Form(imA, "2.50", true);
    F->Settings.SetStr(u"Password", QString());
    // With the page's field empty, 42 can only come from DevicePassword. The text is read as a
    // decimal number, so the leading zeros of "0042" drop out.
    F->DevicePassword = QStringLiteral("0042");
    F->WriteGeneralSettings();
    EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x1000), 42);
}

TEST_F(VarnikGeneralWriter, BadFieldsQueueNothingAndPasswordsAreNeverQuoted)
{
    struct Case
    {
        const char *Key;
        const char *Text;
        const char *Message;
    };
    // The limits apply to the scaled value: PT1 500000000.0 in tenths is 5000000000, over the
    // 4294967295 that two registers hold, and PT2 7000.0 is 70000, over the 65535 of one. The
    // Address row has the letter O in place of a zero.
    const Case Cases[] = {
        {"CT1", "70000", "CT1: '70000' is out of range (0..65535)"},
        {"PT1", "ten", "PT1: 'ten' is not a valid number"},
        {"PT1", "500000000.0", "PT1: '500000000.0' is out of range"},
        {"PT2", "7000.0", "PT2: '7000.0' is out of range"},
        {"Baudrate", "", "Baudrate: '' is not a valid integer value"},
        {"Address", "1O", "Address: '1O' is not a valid integer value"},
        {"Password", "98765", "Password: the meter password is out of range (0000~9999)"},
        {"Password", "12a4", "Password: the value is not a valid integer value"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Key) + "=" + C.Text);
        auto F = Form(imA, "2.50");
        F->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Text));
        try {
            F->WriteGeneralSettings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_EQ(Error.message(), QLatin1String(C.Message));
        }
        // A bad field has to be found before the first request is queued, or the meter would
        // receive half a page.
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_EQ(F->PendingDeviceAddress, 0);
    }
    // A negative list index is no register value either.
    auto F = Form(imA, "2.50");
    F->Settings.SetInt(u"CurrentWiring", -1);
    EXPECT_THROW(F->WriteGeneralSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
}

// What the General page reads is what the writer sends back, word for word.
TEST_F(VarnikGeneralWriter, CaptureThenWriteGivesTheSameWords)
{
    struct Case
    {
        int Model;
        const char *Firmware;
    };
    for (const Case &C : {Case{imA, "2.50"}, Case{imB, "3.05"}, Case{imC, "5.01"}}) {
        SCOPED_TRACE(C.Firmware);
        // 0x0002, 0x49F0 is 150000, a PT1 of 15000.0. The word at 0x1019 is 1, so the write passes
        // without the energy question only if the capture has also taken over the type last read.
        RegisterImage Meter;
        Meter.Set(0x0FFD, {0, 0, 3});
        Meter.Set(0x1000, {42, 17, 19200, 4, 2, 0x0002, 0x49F0, 1100, 200, 5, 3000, 4000, 120,
                           30, 2, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 6, 0});
        Meter.Set(0x101D, {1, 0x15, 0});
        Meter.Set(0x102F, {38400, 1, 9, 0});
        Meter.Set(0x1038, {1});
        if (QLatin1String(C.Firmware) == "2.50")
            Meter.Words[0x1003] = 3;   // 1LL only from 5.01
        auto F = NewForm(C.Model, QLatin1String(C.Firmware), &Serial);
        Meter.AnswerReads(*F, VarnikPageQueries(qbGeneralSettings,
                                                {F->FirmwareText, F->SubType, F->FirmwareBelow210, false}));
        F->WriteGeneralSettings();
        const QMap<int, int> Written = WrittenWords(F->CommandQueue);
        // The 2.50 layout writes 33 words and the 3.05 layout 32; the lower bound keeps an empty
        // or cut-off queue from passing as free of differences.
        EXPECT_GE(Written.size(), 30);
        EXPECT_EQ(Differences(Written, Meter), QStringList());
    }
}
