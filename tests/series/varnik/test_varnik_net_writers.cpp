// The Ethernet and BACnet module writers: golden requests, the function and form of page 2 by
// firmware, texts and addresses that do not fit, the restart questions, and round trips.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Forms receive a pointer to this object, so it is kept alive for the whole run.
Link Serial(false, true);

// The prompts are compared with these texts character by character, so a change of wording in the
// writers must be repeated here.
const QString NetRestart = QStringLiteral("Are you sure you want to restart Pluvex-Net module?");
const QString BACnetRestart = QStringLiteral("Are you sure you want to restart Pluvex-BACnet module?");

RegisterImage NetMeter()
{
    RegisterImage M;
    M.Set(0x0102, {0, 0xC0A8, 0x0105, 0xFFFF, 0xFF00, 0xC0A8, 0x0101, 0x0808, 0x0808, 0, 0, 502, 80});
    return M;
}

// Gives a form of model imA whose settings were read from Meter through the page's own queries, so
// a following write can be compared with the same image.
std::unique_ptr<TFormVarnikForm> Captured(const RegisterImage &Meter, int Page, const char *Firmware)
{
    auto F = NewForm(imA, QLatin1String(Firmware), &Serial);
    Meter.AnswerReads(*F, VarnikPageQueries(Page, {F->FirmwareText, F->SubType,
                                                   F->FirmwareBelow210, false}));
    return F;
}

// Words of a text, two characters a register, zero padded to Count registers.
QVector<int> TextWords(const char *Text, int Count)
{
    // The first character of a pair goes into the high byte: "abc" becomes 0x6162, 0x6300. Text
    // must be plain ASCII and no longer than twice Count, because the loop runs to the terminating
    // zero without checking the size.
    QVector<int> W(Count, 0);
    for (int I = 0; Text[I]; ++I)
        W[I / 2] |= I % 2 == 0 ? Text[I] << 8 : Text[I];
    return W;
}

}  // namespace

TEST(VarnikNetModuleWriter, FixedAddressesPortsAndTheRestart)
{
    // Both answers must send the same settings; only the restart request depends on the reply.
    for (int Answer : {PromptYes, PromptNo}) {
        auto F = Captured(NetMeter(), qbNetModuleSettings, "3.01");
        // Each part of an address is padded with blanks to three characters, and the writer has to
        // accept that form again.
        EXPECT_EQ(F->Settings.Str(u"MNet_IPAddr"), "192.168.  1.  5");
        ScriptedPrompt Prompts;
        // The reply is scripted before the write, which asks its question while it runs.
        Prompts.reply(Answer);
        F->WriteNetModuleSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{NetRestart});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        // The first write carries the flag and the addresses in 11 words, the second the two ports
        // (0x01F6 = 502, 0x0050 = 80). The read then fetches all 13.
        QStringList Expected = {
            "01,10,01,02,00,0B,16,00,00,C0,A8,01,05,FF,FF,FF,00,C0,A8,01,01,08,08,08,08,00,00,00,00",
            "01,10,01,0D,00,02,04,01,F6,00,50", "01,03,01,02,00,0D"};
        // The restart is a write of 1 to 0x101A and comes last, after the settings and the read.
        if (Answer == PromptYes)
            Expected << "01,10,10,1A,00,01,02,00,01";
        EXPECT_EQ(F->CommandQueue, Expected);
        // Only the two setting writes are compared, as the restart register is not part of the
        // image.
        EXPECT_EQ(Differences(WrittenWords(F->CommandQueue.mid(0, 2)), NetMeter()), QStringList());
    }
}

TEST(VarnikNetModuleWriter, AutomaticAddressesLeaveTheAddressTextsAlone)
{
    // No page is captured, so the address texts were never filled in; the write must succeed
    // without converting them.
    auto F = NewForm(imA, QStringLiteral("3.01"), &Serial);
    F->Settings.SetBool(u"MNet_AutoIP", true);
    F->Settings.SetStr(u"MNet_ModbusPort", QStringLiteral("502"));
    F->Settings.SetStr(u"MNet_WebPort", QStringLiteral("80"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptNo);
    F->WriteNetModuleSettings();
    // The first write shrinks to the flag alone, now 1, and leaves 0x0103 to 0x010C untouched. The
    // ports are still sent.
    EXPECT_EQ(F->CommandQueue, QStringList({"01,10,01,02,00,01,02,00,01",
                                            "01,10,01,0D,00,02,04,01,F6,00,50",
                                            "01,03,01,02,00,0D"}));
}

TEST(VarnikNetModuleWriter, AddressesThatAreNoAddressesAreRefusedBeforeAnything)
{
    // A part over 255, too few parts, nothing but blanks, and a negative part. Blanks that pad a
    // number are fine, as the captured texts show.
    for (const char *Text : {"192.168.  1.256", "192.168.1", "   .   .   .   ", "1.2.3.-4"}) {
        SCOPED_TRACE(Text);
        auto F = Captured(NetMeter(), qbNetModuleSettings, "3.01");
        F->Settings.SetStr(u"MNet_DNS2", QLatin1String(Text));
        try {
            F->WriteNetModuleSettings();   // no question either: the strict prompt would fail
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            // The message names the key and quotes the text as entered, blanks included.
            EXPECT_EQ(Error.message(), QStringLiteral("MNet_DNS2: '%1' is not a valid IP address")
                                           .arg(QLatin1String(Text)));
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

TEST(VarnikNetModuleWriter, APortOverItsRegisterQueuesNotEvenTheAddresses)
{
    auto F = Captured(NetMeter(), qbNetModuleSettings, "3.01");
    // The ports go out in the second write, so an empty queue shows that they are converted before
    // the first one is queued.
    F->Settings.SetStr(u"MNet_WebPort", QStringLiteral("65536"));
    EXPECT_THROW(F->WriteNetModuleSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
}

TEST(VarnikNetModule2Writer, FunctionAndFormByFirmware)
{
    struct Case
    {
        const char *Firmware;
        QStringList Starts;
    };
    // Firmware 2.05 writes with function B0, the later ones with 10. The four blocks adjoin:
    // 0x0200 + 15 = 0x020F, + 7 = 0x0216, + 75 = 0x0261. On 3.31 the last block grows from 0x3F
    // (63) to 0x49 (73) words, ten more for the rest of the mail password.
    const Case Cases[] = {
        {"2.05", {"01,B0,02,00,00,0F,1E", "01,B0,02,0F,00,07,0E", "01,B0,02,16,00,4B,96",
                  "01,B0,02,61,00,3F,7E", "01,03,02,00,00,0F", "01,03,02,0F,00,07",
                  "01,03,02,16,00,4B", "01,03,02,61,00,3F"}},
        {"3.25", {"01,10,02,00,00,0F,1E", "01,10,02,0F,00,07,0E", "01,10,02,16,00,4B,96",
                  "01,10,02,61,00,3F,7E", "01,03,02,00,00,0F", "01,03,02,0F,00,07",
                  "01,03,02,16,00,4B", "01,03,02,61,00,3F"}},
        {"3.31", {"01,10,02,00,00,0F,1E", "01,10,02,0F,00,07,0E", "01,10,02,16,00,4B,96",
                  "01,10,02,61,00,49,92", "01,03,02,00,00,0F", "01,03,02,0F,00,07",
                  "01,03,02,16,00,4B", "01,03,02,61,00,49"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        auto F = NewForm(imA, QLatin1String(C.Firmware), &Serial);
        // The interval is converted to a number, so a fresh form needs a value here.
        F->Settings.SetStr(u"MNet2_MailInterval", QStringLiteral("60"));
        F->Settings.SetStr(u"MNet2_SMTPUserPassword", QStringLiteral("abcdefghijkl"));   // 12
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        F->WriteNetModuleSettings2();
        QStringList Starts;
        // Reads are cut after the register count (17 characters); writes keep their byte count as
        // well (20 characters).
        for (const QString &R : F->CommandQueue)
            Starts << R.left(R.mid(3, 2) == QLatin1String("03") ? 17 : 20);
        EXPECT_EQ(Starts, C.Starts);
        // A password of 12 characters leaves the long form's tail empty.
        const QMap<int, int> Written = WrittenWords(F->CommandQueue);
        // The password starts 55 words into the last block (15 + 20 + 20), at 0x0261 + 0x37 =
        // 0x0298, and its first part takes six registers.
        EXPECT_EQ(Written.value(0x0298), 'a' << 8 | 'b');
        EXPECT_EQ(Written.value(0x029D), 'k' << 8 | 'l');
        EXPECT_EQ(Written.value(0x029E), 60);
        // The default of -1 tells a register that was never written from one written as 0.
        for (int R = 0x02A0; R <= 0x02A9; ++R)
            EXPECT_EQ(Written.value(R, -1), QLatin1String(C.Firmware) == "3.31" ? 0 : -1);
    }
}

TEST(VarnikNetModule2Writer, LongPasswordAndMailWordGolden)
{
    auto F = NewForm(imA, QStringLiteral("3.31"), &Serial);
    TVarnikSettings &S = F->Settings;
    S.SetStr(u"MNet2_MailSubject", QStringLiteral("Meter"));
    // The first 12 characters go before the interval and the other 20 into the ten registers at
    // the end of the block.
    S.SetStr(u"MNet2_SMTPUserPassword", QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV"));   // 32
    S.SetStr(u"MNet2_MailInterval", QStringLiteral("1440"));
    S.SetBool(u"MNet2_Mail_RealTimeMetering", true);
    S.SetBool(u"MNet2_Mail_TOUCurrMonth", true);
    S.SetBool(u"MNet2_Mail_TOUBillEvent", true);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    F->WriteNetModuleSettings2();
    // The 40 zeros are the two 20-register texts left empty. In 0x8101 the three mail options set
    // above appear as bits 0, 8 and 15. The sum 15 + 40 + 6 + 2 + 10 gives 73 words.
    const QVector<int> Server = TextWords("Meter", 15) + QVector<int>(40, 0)
        + TextWords("0123456789AB", 6) + QVector<int>{1440, 0x8101}
        + TextWords("CDEFGHIJKLMNOPQRSTUV", 10);
    // Four writes, four reads and the restart.
    ASSERT_EQ(F->CommandQueue.size(), 9);
    EXPECT_EQ(F->CommandQueue.at(3), WriteText(0x0261, Server));
    EXPECT_EQ(F->CommandQueue.at(8), "01,10,10,1A,00,01,02,00,01");
}

TEST(VarnikNetModule2Writer, TextsLongerThanTheirRegistersAreRefused)
{
    struct Case
    {
        const char *Firmware;
        const char *Key;
        QString Text;
        QString Message;
    };
    // The limits are two characters a register: 15 registers hold 30. The mail password holds 12
    // characters on 3.25 and 32 on 3.31. The messages for passwords leave the text out, while the
    // others quote it.
    const Case Cases[] = {
        {"3.31", "MNet2_DeviceDescription", QString(31, QLatin1Char('d')),
         "MNet2_DeviceDescription: '" + QString(31, QLatin1Char('d')) + "' is longer than 30 characters"},
        {"3.31", "MNet2_MailTo2", QStringLiteral("Zoë@example.org") + QChar(0x20AC),
         QStringLiteral("MNet2_MailTo2: 'Zoë@example.org€' holds a character the meter cannot store")},
        {"3.31", "MNet2_Password", QStringLiteral("secret-secret"),
         "MNet2_Password: the value is longer than 12 characters"},
        {"3.25", "MNet2_SMTPUserPassword", QStringLiteral("thirteen-char"),
         "MNet2_SMTPUserPassword: the value is longer than 12 characters"},
        {"3.31", "MNet2_SMTPUserPassword", QString(33, QLatin1Char('p')),
         "MNet2_SMTPUserPassword: the value is longer than 32 characters"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        auto F = NewForm(imA, QLatin1String(C.Firmware), &Serial);
        // A valid interval makes the case's own text the only thing that can be refused.
        F->Settings.SetStr(u"MNet2_MailInterval", QStringLiteral("0"));
        F->Settings.SetStr(QString::fromLatin1(C.Key), C.Text);
        try {
            F->WriteNetModuleSettings2();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_EQ(Error.message(), C.Message);
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

TEST(VarnikNetModule2Writer, CaptureThenWriteGivesTheSameWords)
{
    RegisterImage Meter;
    const QVector<int> Description = TextWords("Feeder 7", 15);
    const QVector<int> Language = QVector<int>{1} + TextWords("webpass", 6);
    // The last address is left empty, so zero registers take part in the round trip too.
    const QVector<int> Mail = TextWords("meter@plant", 15) + TextWords("ops@plant", 20)
        + TextWords("a@b", 20) + TextWords("", 20);
    const QVector<int> Server = TextWords("Daily", 15) + TextWords("smtp.plant", 20)
        + TextWords("meter", 20) + TextWords("0123456789ab", 6) + QVector<int>{30, 0xC703}
        + TextWords("cdefgh", 10);
    for (const auto &[Start, Words] : {std::pair{0x0200, Description}, std::pair{0x020F, Language},
                                       std::pair{0x0216, Mail}, std::pair{0x0261, Server}})
        for (int I = 0; I < Words.size(); ++I)
            Meter.Words[Start + I] = Words.at(I);
    auto F = Captured(Meter, qbNetModule2Settings, "3.31");
    // Capture joins the two parts of the password, 12 characters and 6, into one text.
    EXPECT_EQ(F->Settings.Str(u"MNet2_SMTPUserPassword"), "0123456789abcdefgh");
    ScriptedPrompt Prompts;
    // Declining keeps the restart register out of the written words, where it would upset both the
    // count and the comparison.
    Prompts.reply(PromptNo);
    F->WriteNetModuleSettings2();
    // Differences does not report registers that were left out, so the count proves that all 170
    // were written.
    EXPECT_EQ(WrittenWords(F->CommandQueue).size(), 15 + 7 + 75 + 73);
    EXPECT_EQ(Differences(WrittenWords(F->CommandQueue), Meter), QStringList());
}

TEST(VarnikBACnetWriter, BaudCodesRestartAndRoundTrip)
{
    RegisterImage Meter;
    // The image covers the 0x14 (20) words that the page reads. The baud code 2 sits at 0x040D,
    // and the register at 0x040F is the one the restart writes.
    Meter.Set(0x0400, {0, 0x0A00, 0x0002, 0xFFFF, 0, 0x0A00, 0x0001, 0, 0, 0, 0, 47808, 12, 2, 127,
                       0, 0, 0, 0, 0});
    auto F = Captured(Meter, qbBACnetModuleSettings, "3.01");
    EXPECT_EQ(F->Settings.Str(u"MBACnet_Baudrate"), "38400");
    {
        // The inner block ends this prompt before the loop below creates its own.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        F->WriteBACnetModuleSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{BACnetRestart});
    }
    // Here the restart goes to 0x040F, not to 0x101A as for the Ethernet module. 0xBAC0 is port
    // 47808.
    EXPECT_EQ(F->CommandQueue,
              QStringList({"01,10,04,00,00,0B,16,00,00,0A,00,00,02,FF,FF,00,00,0A,00,00,01,00,00,"
                           "00,00,00,00,00,00",
                           "01,10,04,0B,00,04,08,BA,C0,00,0C,00,02,00,7F", "01,03,04,00,00,14",
                           "01,10,04,0F,00,01,02,00,01"}));
    // The restart writes 1 where the image holds 0, so it is left out of the comparison.
    EXPECT_EQ(Differences(WrittenWords(F->CommandQueue.mid(0, 2)), Meter), QStringList());

    // A rate without a code, or an empty text, is not refused but written as 255.
    for (const auto &[Rate, Code] : {std::pair{"9600", 0}, std::pair{"76800", 3},
                                     std::pair{"57600", 255}, std::pair{"", 255}}) {
        SCOPED_TRACE(Rate);
        F->CommandQueue.clear();
        F->Settings.SetStr(u"MBACnet_Baudrate", QLatin1String(Rate));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        F->WriteBACnetModuleSettings();
        EXPECT_EQ(WrittenWords(F->CommandQueue).value(0x040D), Code);
        // Two writes and one read, with no restart because the question was declined.
        EXPECT_EQ(F->CommandQueue.size(), 3);
    }
}
