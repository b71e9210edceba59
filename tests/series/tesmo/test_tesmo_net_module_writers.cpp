// The network-module writers: both register maps, automatic IP, the mail-content word, the
// restart question, and fields refused before anything is queued.
#include "TesmoTestSupport.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// Each test fills a form with valid network settings, varies a few, calls a writer and checks the
// requests left in CommandQueue. RequestShapes reduces them to direction, start register and word
// count, while WrittenWords gives the written words by register, so layout and content are checked
// apart. The ScriptedPrompt must exist before the writer runs, because the restart question comes
// up during the call. Firmware starting with '3' uses the registers from 0x1C03 and 0x1D00, the
// other cases those from 0x2002 and 0x2100.
const QString RestartQuestion = QStringLiteral("Are you sure you want to restart Pluvex-Net module?");

// The 13-character password is too long for the mail writer of "2.50", so a case that expects
// success there must shorten it.
std::unique_ptr<TFormTesmoForm> Form(const char *Firmware, TFormPModbus *Connection)
{
    auto F = NewForm(lmC, Connection, nullptr);
    F->FirmwareText = QString::fromLatin1(Firmware);
    TTesmoSettings &S = F->Settings;
    const std::pair<const char *, const char *> Texts[] = {
        {"MNet_IPAddr", "192.168.001.100"}, {"MNet_SubnetMask", "255.255.255.000"},
        {"MNet_Gateway", "192.168.001.001"}, {"MNet_DNS1", "008.008.008.008"},
        {"MNet_DNS2", "000.000.000.000"},   {"MNet_ModbusPort", "502"},
        {"MNet_WebPort", "80"},             {"MNet_MailInterval", "60"},
        {"MNet_DeviceDescription", "Feeder"}, {"MNet_SMTPUserPassword", "abcdefghijklm"}};
    for (const auto &[Key, Text] : Texts)
        S.SetStr(QString::fromLatin1(Key), QLatin1String(Text));
    return F;
}

}  // namespace

TEST(TesmoNetModuleWriter, IPSettingsOfBothMaps)
{
    Link Network{true, false};
    struct Case
    {
        const char *Firmware;
        bool AutoIP;
        int Reply;
        const char *Shapes;
    };
    // The flag and five addresses of two words each make the 11 words at 0x2002; the two ports
    // follow at 0x200D. Automatic IP cuts the first write to the flag alone, yet all 13 words are
    // read back. The last write comes only with PromptYes: 0x0119 for "2.50", 0x1C02 for "3.01".
    const Case Cases[] = {
        {"2.50", false, PromptNo, "W2002x11 W200Dx2 R2002x13"},
        {"2.50", true, PromptYes, "W2002x1 W200Dx2 R2002x13 W0119x1"},
        {"3.01", false, PromptYes, "W1C03x11 W1C0Ex2 R1C03x13 W1C02x1"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        auto F = Form(C.Firmware, &Network);
        F->Settings.SetBool(u"MNet_AutoIP", C.AutoIP);
        ScriptedPrompt Prompts;
        Prompts.reply(C.Reply);
        F->WriteNetModuleSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{RestartQuestion});
        EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), QLatin1String(C.Shapes));
        const QMap<int, int> W = WrittenWords(F->CommandQueue);
        const int Base = C.Firmware[0] == '3' ? 0x1C03 : 0x2002;
        EXPECT_EQ(W.value(Base), C.AutoIP ? 1 : 0);
        // The default -1 marks a register that was not written, as automatic IP requires.
        // Otherwise each word packs two octets: 192.168 is 0xC0A8 and 001.100 is 0x0164.
        EXPECT_EQ(W.value(Base + 1, -1), C.AutoIP ? -1 : 0xC0A8);
        EXPECT_EQ(W.value(Base + 2, -1), C.AutoIP ? -1 : 0x0164);
        EXPECT_EQ(W.value(Base + 11), 502);
    }
}

TEST(TesmoNetModuleWriter, MailBlocksAndContentWord)
{
    Link Network{true, false};
    const std::tuple<const char *, const char *, int> Cases[] = {
        {"2.50", "W2100x15 W210Fx7 W2116x75 W2161x63 R2100x15 R210Fx7 R2116x75 R2161x63", 0xF801},
        {"3.01", "W1D00x15 W1D0Fx7 W1D16x75 W1D61x73 R1D00x15 R1D0Fx7 R1D16x75 R1D61x73 W1C02x1",
         0xFF07},
    };
    for (const auto &[Firmware, Shapes, MailWord] : Cases) {
        SCOPED_TRACE(Firmware);
        const bool New = Firmware[0] == '3';
        auto F = Form(Firmware, &Network);
        for (const char *Key : {"RealTimeMetering", "Energy", "Harmonics", "Sequence", "MaxandMin",
                                "AlarmRecord", "SOERecord", "PQRecord", "AlarmEvent", "SOEEvent",
                                "PQEvent"})
            F->Settings.SetBool(QStringLiteral("MNet_Mail_") + QLatin1String(Key), true);
        if (!New)   // 13 characters do not fit the 12 the older module keeps
            F->Settings.SetStr(u"MNet_SMTPUserPassword", QStringLiteral("abcdefghijkl"));
        ScriptedPrompt Prompts;
        Prompts.reply(New ? PromptYes : PromptNo);
        F->WriteNetModuleSettings2();
        EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), QLatin1String(Shapes));
        const QMap<int, int> W = WrittenWords(F->CommandQueue);
        const int Server = New ? 0x1D61 : 0x2161;
        // The interval and the content word close the last block: offsets 61 and 62 of 63 words,
        // or 71 and 72 of 73.
        const int Interval = Server + (New ? 71 : 61);
        EXPECT_EQ(W.value(Interval), 60);
        // The same eleven flags are on in both cases, but they set only six bits in 0xF801 against
        // eleven in 0xFF07.
        EXPECT_EQ(W.value(Interval + 1), MailWord);
        EXPECT_EQ(W.value(Server - 0x61), 'F' << 8 | 'e');
        EXPECT_EQ(W.value(Server - 0x61 + 14), 0);
        EXPECT_EQ(W.value(Server + 0x37), 'a' << 8 | 'b');
        // Twelve characters fill six words, so in the older map the seventh is already the
        // interval, 60. In the newer one it holds the 13th character, 'm', in its high byte.
        EXPECT_EQ(W.value(Server + 0x37 + 6), New ? 'm' << 8 : 60);
    }
}

// A bad field of either writer queues nothing and asks nothing.
TEST(TesmoNetModuleWriter, BadFieldQueuesNothing)
{
    Link Network{true, false};
    const std::tuple<const char *, const char *, const char *> Cases[] = {
        {"2.50", "MNet_WebPort", "70000"},         {"3.01", "MNet_ModbusPort", "x"},
        {"2.50", "MNet_IPAddr", "192.168.001.300"}, {"2.50", "MNet_SMTPUserPassword", "abcdefghijklm"},
        {"3.01", "MNet_MailInterval", "-1"},       {"3.01", "MNet_DeviceDescription", "ddddddddddddddddddddddddddddddd"},
    };
    for (const auto &[Firmware, Key, Text] : Cases) {
        SCOPED_TRACE(Key);
        auto F = Form(Firmware, &Network);
        F->Settings.SetStr(QString::fromLatin1(Key), QLatin1String(Text));
        ScriptedPrompt Prompts;
        try {
            // The key picks the writer that checks it: ports and the IP address here, the mail
            // fields in the other.
            if (QLatin1String(Key).contains(QLatin1String("Port"))
                || QLatin1String(Key).contains(QLatin1String("IPAddr")))
                F->WriteNetModuleSettings();
            else
                F->WriteNetModuleSettings2();
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(Key))) << qPrintable(Error.message());
            // The message names the field but must not repeat the password typed into it.
            EXPECT_FALSE(Error.message().contains(QLatin1String("abcdefghijklm")));
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_TRUE(Prompts.asked().isEmpty());
    }
}
