/*
 * Feeds blocks of meter registers straight into the form and checks the settings and data-log
 * fields that come out. Each block is named by its start address and, where tested, by its length,
 * so nothing has to be sent first except where a header read has to be seen failing. Blocks of one
 * data log build on each other: the header gives the register count, and the register list and the
 * schedule block that follow are interpreted with that count. Several tests therefore read twice,
 * so that a value left over from the first read can be told from one set by the second.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "platform/EConvertError.h"
#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using F = TFormVarnikForm;

// Two characters per register, high byte first, padded with bytes 0.
QVector<quint16> TextWords(const char *Text, int Words)
{
    // Starts from zeros because the bytes are ORed in. "Feed" becomes 0x4665, 0x6564; text beyond
    // 2 * Words bytes is cut, and an empty text leaves only zeros.
    QVector<quint16> V(Words, 0);
    const QByteArray Bytes(Text);
    for (int I = 0; I < Bytes.size() && I < 2 * Words; ++I)
        V[I / 2] |= quint16(quint8(Bytes.at(I))) << (I % 2 ? 0 : 8);
    return V;
}

// Gives each test a new form, so the counts and lists kept by an earlier test cannot leak into the
// next one.
class VarnikCapture : public ::testing::Test
{
protected:
    std::unique_ptr<F> Form{F::New(DefaultContext(), imC)};
    // Refers into Form, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    TVarnikSettings &S = Form->Settings;

    void Read(quint16 Start, const QVector<quint16> &Words)
    {
        Form->HandleReadRegisters(Start, Words);
    }
};

}  // namespace

TEST_F(VarnikCapture, NetModuleAddressesArePaddedOctets)
{
    // Thirteen words: the automatic flag, five addresses of two words each, and two ports. 0xC0A8,
    // 0x0105 splits into the bytes 192, 168, 1 and 5, and each octet is padded with blanks to
    // three characters.
    Read(0x0102, {1, 0xC0A8, 0x0105, 0xFFFF, 0xFF00, 0x0A00, 0x0001, 8, 0x0808, 0, 0, 502, 80});
    EXPECT_TRUE(S.Bool(u"MNet_AutoIP"));
    EXPECT_EQ(S.Str(u"MNet_IPAddr"), "192.168.  1.  5");
    EXPECT_EQ(S.Str(u"MNet_SubnetMask"), "255.255.255.  0");
    EXPECT_EQ(S.Str(u"MNet_Gateway"), " 10.  0.  0.  1");
    EXPECT_EQ(S.Str(u"MNet_DNS1"), "  0.  8.  8.  8");
    EXPECT_EQ(S.Str(u"MNet_DNS2"), "  0.  0.  0.  0");
    EXPECT_EQ(S.Str(u"MNet_ModbusPort"), "502");
    EXPECT_EQ(S.Str(u"MNet_WebPort"), "80");
    Read(0x0102, QVector<quint16>(13, 0));
    EXPECT_FALSE(S.Bool(u"MNet_AutoIP"));
    // Another length is not this block.
    Read(0x0102, QVector<quint16>(12, 1));
    EXPECT_EQ(S.Str(u"MNet_IPAddr"), "  0.  0.  0.  0");
}

TEST_F(VarnikCapture, NetModule2TextsStopAtTheirFirstZero)
{
    QVector<quint16> Description = TextWords("Feeder 12 of the east hall", 15);
    // Word 2 holds the characters "er". Zeroing it leaves "Feed" in the first two words, with more
    // text behind the gap that must not appear.
    Description[2] = 0;
    Read(0x0200, Description);
    EXPECT_EQ(S.Str(u"MNet2_DeviceDescription"), "Feed");

    // One word for the language, then six for the password. The block starts at 0x020F, right
    // behind the fifteen words of the description at 0x0200.
    QVector<quint16> Language = {2};
    Language += TextWords("secret", 6);
    Read(0x020F, Language);
    EXPECT_EQ(S.Int(u"MNet2_Language"), 2);
    EXPECT_EQ(S.Str(u"MNet2_Password"), "secret");

    QVector<quint16> Mail = TextWords("meter@site.example", 15);
    Mail += TextWords("a@x.example", 20) + TextWords("", 20) + TextWords("c@x.example", 20);
    Read(0x0216, Mail);
    EXPECT_EQ(S.Str(u"MNet2_MailFrom"), "meter@site.example");
    EXPECT_EQ(S.Str(u"MNet2_MailTo1"), "a@x.example");
    // An empty recipient in the middle keeps its place; the third address does not move up.
    EXPECT_EQ(S.Str(u"MNet2_MailTo2"), "");
    EXPECT_EQ(S.Str(u"MNet2_MailTo3"), "c@x.example");
}

TEST_F(VarnikCapture, TheLongSmtpPasswordJoinsBothRuns)
{
    // The first run of the password has six words, hence twelve characters. The interval and the
    // mail contents word lie between it and the second run of ten words, which brings the text to
    // 32 characters.
    QVector<quint16> Block = TextWords("Monthly", 15) + TextWords("smtp.example", 20)
        + TextWords("user", 20) + TextWords("ABCDEFGHIJKL", 6);
    // Interval; mail contents: real-time metering, TOU current month, alarm and bill events.
    Block << 30 << 0x8105;
    // Keeps the block of 63 words without the second run, to be read later as the short form of
    // the same block; the long form has 73.
    const QVector<quint16> Short = Block;
    Block += TextWords("MNOPQRSTUVWXYZ012345", 10);
    Read(0x0261, Block);
    EXPECT_EQ(S.Str(u"MNet2_MailSubject"), "Monthly");
    EXPECT_EQ(S.Str(u"MNet2_MailServer"), "smtp.example");
    EXPECT_EQ(S.Str(u"MNet2_SMTPUserName"), "user");
    EXPECT_EQ(S.Str(u"MNet2_SMTPUserPassword"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(S.Str(u"MNet2_MailInterval"), "30");
    const char *On[] = {"MNet2_Mail_RealTimeMetering", "MNet2_Mail_TOUCurrMonth",
                        "MNet2_Mail_AlarmEvent", "MNet2_Mail_TOUBillEvent"};
    const char *Off[] = {"MNet2_Mail_Energy", "MNet2_Mail_Harmonics", "MNet2_Mail_Sequence",
                         "MNet2_Mail_MaxandMin", "MNet2_Mail_AlarmRecord",
                         "MNet2_Mail_SOERecord", "MNet2_Mail_SOEEvent"};
    for (const char *Key : On)
        EXPECT_TRUE(S.Bool(QString::fromLatin1(Key))) << Key;
    for (const char *Key : Off)
        EXPECT_FALSE(S.Bool(QString::fromLatin1(Key))) << Key;

    // Comes after the long form on purpose: the password must shrink to its first run and not keep
    // the twenty characters joined before.
    Read(0x0261, Short);
    EXPECT_EQ(S.Str(u"MNet2_SMTPUserPassword"), "ABCDEFGHIJKL");
}

TEST_F(VarnikCapture, BACnetModuleBaudRatesAndMac)
{
    // The baud rate code is word 13, which the loop below changes; the last three words are the
    // MAC address, two bytes each.
    QVector<quint16> Block = {0, 0xC0A8, 0x0164, 0xFFFF, 0xFF00, 0xC0A8, 0x0101, 0, 0, 0, 0,
                              47808, 12, 1, 3, 0, 0, 0x001A, 0x2B3C, 0x4D5E};
    Read(0x0400, Block);
    EXPECT_FALSE(S.Bool(u"MBACnet_AutoIP"));
    EXPECT_EQ(S.Str(u"MBACnet_IPAddr"), "192.168.  1.100");
    EXPECT_EQ(S.Str(u"MBACnet_Gateway"), "192.168.  1.  1");
    EXPECT_EQ(S.Str(u"MBACnet_BACnetPort"), "47808");
    EXPECT_EQ(S.Str(u"MBACnet_NodeAddr"), "12");
    EXPECT_EQ(S.Str(u"MBACnet_Baudrate"), "19200");
    EXPECT_EQ(S.Str(u"MBACnet_MaxInfoFrames"), "3");
    EXPECT_EQ(S.Str(u"BACnetModuleMACText"), "00-1A-2B-3C-4D-5E");
    // Codes 0 to 3 have a rate. Code 4 and 0xFFFF, which the loop puts in for 5, must give an
    // empty text, not the 76800 left by the round before.
    const char *Rates[] = {"9600", "19200", "38400", "76800", "", ""};
    for (int Word = 0; Word < 6; ++Word) {
        Block[13] = quint16(Word == 5 ? 0xFFFF : Word);
        Read(0x0400, Block);
        EXPECT_EQ(S.Str(u"MBACnet_Baudrate"), Rates[Word]) << Word;
    }
}

TEST_F(VarnikCapture, HeadersGiveRegistersSectorsAndTrackBarSums)
{
    // The high byte of the first word is the register count and the low byte the sectors: 0x0A14
    // means 10 registers and 20 sectors. The second word is the interval.
    Read(0x1100, {0x0A14, 15});
    EXPECT_EQ(S.Str(u"Log1_Registers"), "10");
    EXPECT_EQ(S.Str(u"Log1_Sectors"), "20");
    EXPECT_EQ(S.Str(u"Log1_Interval"), "15");
    EXPECT_EQ(S.Int(u"Log1_TrackBar"), 20);
    // The target is the log's number counted from 1, while the arrays checked below are indexed
    // from 0.
    EXPECT_EQ(Form->DataLogCaptureTarget, 1);
    Read(0x11C0, {0x0505, 60});
    // The bar position is the end of the log's share, not its size: 20 sectors of log 1 plus 5
    // give 25, and 3 more give 28 for log 3.
    EXPECT_EQ(S.Int(u"Log2_TrackBar"), 25);
    // Two headers are not enough; the flag turns true with the header of log 3.
    EXPECT_FALSE(Form->DataLogHeadersRead);
    Read(0x1280, {0x0203, 1});
    EXPECT_EQ(S.Int(u"Log3_TrackBar"), 28);
    EXPECT_EQ(Form->DataLogSectorEnd, (std::array<int, 3>{20, 25, 28}));
    EXPECT_EQ(Form->DataLogRegisterTotal, (std::array<int, 3>{10, 5, 2}));
    EXPECT_EQ(Form->DataLogCaptureTarget, 3);
    EXPECT_TRUE(Form->DataLogHeadersRead);
}

TEST_F(VarnikCapture, ARegisterListFillsTheListOfItsOwnLog)
{
    // Log 1's header comes last on purpose. The list read below belongs to log 2 by its address
    // and must be cut to log 2's ten registers, not to log 1's three.
    Read(0x11C0, {0x0A00, 1});   // log 2: ten registers
    Read(0x1100, {0x0300, 1});   // then log 1's header
    QVector<quint16> List(117, 0);
    const quint16 Words[] = {0x4000, 0x4001, 0x0000, 0x4063, 0x4620, 0x4621, 0x1234, 0x42A0,
                             0x4349, 0x434A, 0x405A};   // the eleventh is past the count
    std::copy(std::begin(Words), std::end(Words), List.begin());
    Read(0x11C2, List);
    const QStringList Expected = {"4000: Frequency", "4063: Harmonic V A 3rd", "4620: Ep_imp_a",
                                  "42A0: Ph Angle V BN (V AN)", "4349: DI 111"};
    // Of the first ten words, 0x4001, 0x4621 and 0x434A are second registers of a pair and 0x0000
    // and 0x1234 have no name, so five entries remain. 0x405A has a name but lies past the count.
    EXPECT_EQ(Form->DataLogRegisterLists[1], Expected);
    EXPECT_TRUE(Form->DataLogRegisterLists[0].isEmpty());
    // Compares addresses: the form must point at log 2's own list, not at a copy with equal
    // contents.
    EXPECT_EQ(Form->DataLogListInUse, &Form->DataLogRegisterLists[1]);
    EXPECT_EQ(S.Str(u"Log2_DataLogSet"), F::JoinWithSemicolons(Expected));
    EXPECT_EQ(S.Str(u"Log1_DataLogSet"), "");
}

// A header read that ends without a header (given up after its retries, answered with another
// length, or refused by the meter) leaves the log's register count unknown: the list that
// follows is not cut to the old count but left as it was, until a fresh header comes.
TEST_F(VarnikCapture, AListWaitsForAFreshHeaderOfItsLog)
{
    // One word for each quantity, without second registers, so the register count equals the
    // number of entries: a count of 3 gives Three and a count of 5 gives Five.
    const QVector<quint16> Words = {0x4000, 0x4063, 0x4620, 0x42A0, 0x4349};
    QVector<quint16> List(117, 0);
    std::copy(Words.begin(), Words.end(), List.begin());
    const QStringList Three = {"4000: Frequency", "4063: Harmonic V A 3rd", "4620: Ep_imp_a"};
    const QStringList Five = Three + QStringList{"42A0: Ph Angle V BN (V AN)", "4349: DI 111"};

    struct Case
    {
        const char *Name;
        std::function<void(F &)> Answer;   // what becomes of the header read
        // A header given up leaves the meter in Failure, which holds no command: the list read
        // fails unsent, and an answer to it arriving all the same must not be taken either.
        bool ListUnsent = false;
    };
    const Case Cases[] = {
        {"given up",
         [](F &Form) {
             // The first try fails the query the test has already fetched; the three that follow
             // must fetch the repeated query before they can fail it.
             for (int Try = 0; Try < 4; ++Try) {
                 QString Query;
                 if (Try > 0)
                     Form.NextDisplayQuery(Query);
                 Form.HandleResponseError(true);
                 Form.AfterResponse();
             }
         },
         true},
        {"another length",
         [](F &Form) {
             // Three words where a header has two. The 0x05 in it must not be taken as the new
             // register count.
             Form.HandleReadRegisters(0x1100, {0x0500, 1, 0});
             Form.AfterResponse();
         }},
        {"refused",
         [](F &Form) {
             // Function 3 is the Modbus register read, and exception code 2 says that the address
             // is not accepted.
             Form.HandleExceptionResponse(0x03, 2);
             Form.AfterResponse();
         }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Read(0x1100, {0x0300, 1});   // the meter's log 1 had three registers
        Read(0x1102, List);
        ASSERT_EQ(Form->DataLogRegisterLists[0], Three);

        // Now it has five; the page reads the header, then the list.
        Form->CommandQueue = {"01,03,11,00,00,02", "01,03,11,02,00,75"};
        QString Query;
        Form->NextDisplayQuery(Query);
        ASSERT_EQ(Query, "01,03,11,00,00,02");
        // Lives until the end of the round, so that a message raised while the events are
        // processed still finds an answer.
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        C.Answer(*Form);
        QCoreApplication::processEvents();
        if (C.ListUnsent) {
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        } else {
            Form->NextDisplayQuery(Query);
            ASSERT_EQ(Query, "01,03,11,02,00,75");
        }
        // The list arrives in every case, even where its query was never sent. With the count
        // unknown, both the list and its text have to stay at the three old entries.
        Read(0x1102, List);
        Form->AfterResponse();
        EXPECT_EQ(Form->DataLogRegisterLists[0], Three);
        EXPECT_EQ(S.Str(u"Log1_DataLogSet"), F::JoinWithSemicolons(Three));
        EXPECT_EQ(S.Str(u"Log1_Registers"), "3");

        // The other logs are not held up.
        Read(0x11C0, {0x0100, 1});
        // Log 2 has its own header with a count of one, so the same words give it just the first
        // entry.
        Read(0x11C2, List);
        EXPECT_EQ(Form->DataLogRegisterLists[1], QStringList{"4000: Frequency"});

        // A fresh header, and the list comes whole.
        Form->CommandQueue = {"01,03,11,00,00,02"};
        Form->NextDisplayQuery(Query);
        Read(0x1100, {0x0500, 1});
        Form->AfterResponse();
        Read(0x1102, List);
        EXPECT_EQ(Form->DataLogRegisterLists[0], Five);
        EXPECT_EQ(S.Str(u"Log1_DataLogSet"), F::JoinWithSemicolons(Five));
    }
}

TEST_F(VarnikCapture, ScheduleModesDatesAndMemoryCounts)
{
    // The header has to come first, because the schedule block works out the memory figures from
    // its register count.
    Read(0x1100, {0x0A14, 15});
    // Mode 2 from 2024-03-09 06:30:15 to 2024-12-31 23:59:58.
    Read(0x11B2, {2, 0x1803, 0x0906, 0x1E0F, 0x180C, 0x1F17, 0x3B3A, 0xFFFF});
    // The last word decides: 0xFFFF turns on the scheduled mode and sets the timer to 0, although
    // the mode word is 2. With 0 there, as in the read below, the mode word is kept.
    EXPECT_EQ(S.Int(u"Log1_LoggingTimer"), 0);
    EXPECT_TRUE(S.Bool(u"Log1_ScheduledMode"));
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_StartDate"), DateTime::EncodeDate(2024, 3, 9));
    EXPECT_DOUBLE_EQ(S.Time(u"Log1_StartTime"), DateTime::EncodeTime(6, 30, 15));
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_EndDate"), DateTime::EncodeDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(S.Time(u"Log1_EndTime"), DateTime::EncodeTime(23, 59, 58));
    // Ten registers of two bytes use 20 of the 228 bytes available, which leaves 208.
    EXPECT_EQ(S.Str(u"Log1_BytesUsed"), "20");
    EXPECT_EQ(S.Str(u"Log1_BytesRemaining"), "208");
    EXPECT_EQ(Form->DataLogBytesFree[0], 208);
    EXPECT_EQ(S.Str(u"Log1_ScheduledHour"), "6");
    EXPECT_EQ(S.Str(u"Log1_ScheduledMinute"), "30");

    Read(0x11B2, {1, 0x180D, 0x0906, 0x1E0F, 0x180C, 0x1F17, 0x3B3A, 0});   // month 13
    EXPECT_EQ(S.Int(u"Log1_LoggingTimer"), 1);
    EXPECT_FALSE(S.Bool(u"Log1_ScheduledMode"));
    // Month 13 makes no date, so the start date falls back to 2000-01-01 without an exception,
    // unlike the invalid hour in the next test.
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_StartDate"), DateTime::EncodeDate(2000, 1, 1));
}

TEST_F(VarnikCapture, AnInvalidStartHourStopsTheScheduleAfterTheStartDate)
{
    Read(0x1100, {0x0A14, 15});
    Read(0x11B2, {1, 0x1803, 0x0906, 0x1E0F, 0x180C, 0x1F17, 0x3B3A, 0});
    Read(0x1100, {0x0214, 15});   // 2 registers now
    // Word 2, 0x0118, holds day 1 and hour 24. The values before the hour differ from those of the
    // first schedule, which shows how far the block was stored.
    const QVector<quint16> Hour24 = {2, 0x1705, 0x0118, 0x0000, 0x180C, 0x1F17, 0x3B3A, 0};
    EXPECT_THROW(Read(0x11B2, Hour24), EConvertError);
    EXPECT_EQ(S.Int(u"Log1_LoggingTimer"), 2);
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_StartDate"), DateTime::EncodeDate(2023, 5, 1));
    EXPECT_DOUBLE_EQ(S.Time(u"Log1_StartTime"), DateTime::EncodeTime(6, 30, 15));
    // Two registers would give 4 bytes. The 20 of the first schedule shows that the memory figures
    // are set only after the start time, which threw.
    EXPECT_EQ(S.Str(u"Log1_BytesUsed"), "20");
    EXPECT_EQ(S.Str(u"Log1_ScheduledHour"), "6");
    EXPECT_FALSE(S.Bool(u"Log1_ScheduledMode"));
}
