/*
 * Pins the exact text of the glbMain helpers that build hex request fields, split and clean
 * strings, name columns, write degree signs and ask for a value. Most cases call one helper on
 * literals and compare the result. The splitters and the prompt also change the string passed to
 * them, so those assertions depend on their order. A scripted prompt supplies the answers and
 * records what was asked.
 */
#include "comm/protocol/glbMain.h"

#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

TEST(glbMain, HexRequestPieces)
{
    // Each byte gets its own leading comma, high byte first, so pieces can be appended to one
    // another without a separator.
    EXPECT_EQ(FormatHexWord(0x1234), ",12,34");
    EXPECT_EQ(FormatHexWord(0x00AB), ",00,AB");
    EXPECT_EQ(FormatHexDWord(quint32(-1)), ",FF,FF,FF,FF");
    EXPECT_EQ(FormatHexDWord(0x12345678), ",12,34,56,78");
    EXPECT_EQ(FormatHexSingle(1.0f), ",3F,80,00,00");
    EXPECT_EQ(FormatHexSingle(-2.5f), ",C0,20,00,00");
    // The count is in pairs of bytes: 2 gives four bytes, so "AB" is padded with zeros and "ABCDE"
    // loses its E.
    EXPECT_EQ(FormatHexText("AB", 2), ",41,42,00,00");
    EXPECT_EQ(FormatHexText("ABCDE", 2), ",41,42,43,44");
    EXPECT_EQ(FormatHexText("AB", 0), "");
    EXPECT_EQ(FormatHexText("AB", -1), "");
    EXPECT_EQ(FormatHexText(QString::fromUtf8("\xC3\xA9"), 1), ",E9,00");   // one byte per char
    // The 999 ms are dropped, not rounded up: 30 s stays 1E. Each part fills a 16-bit word, so
    // 2015 becomes 07,DF.
    const TDateTime t = DateTime::EncodeDate(2015, 12, 31) + DateTime::EncodeTime(10, 5, 30, 999);
    EXPECT_EQ(FormatHexTime(t), ",00,0A,00,05,00,1E");
    EXPECT_EQ(FormatHexDate(t), ",07,DF,00,0C,00,1F");
}

TEST(glbMain, FieldSplitters)
{
    QString v = "a,b,c";
    EXPECT_EQ(CutCommaField(v), "a");
    EXPECT_EQ(v, "b,c");
    v = "abc";
    EXPECT_EQ(CutCommaField(v), "abc");
    EXPECT_EQ(v, "");
    v = ",x";
    EXPECT_EQ(CutCommaField(v), "");
    EXPECT_EQ(v, "x");
    v = "Dev;192.168.1.5,00:11;rest";
    EXPECT_EQ(CutSemicolonField(v), "Dev");
    EXPECT_EQ(v, "192.168.1.5,00:11;rest");
}

TEST(glbMain, HexDumpAndColumns)
{
    EXPECT_EQ(HexDumpText(QByteArray::fromHex("0103")), "01 03 ");
    EXPECT_EQ(HexDumpText(QByteArray::fromHex("ff0a")), "FF 0A ");
    EXPECT_EQ(HexDumpText({}), "");
    // The letters count in base 26 without a zero digit: 52 is 1*26 + 26, hence AZ, and 703 is 676
    // + 26 + 1, hence AAA. Numbers below 1 give an empty text.
    const std::pair<int, const char *> columns[] = {
        {0, ""}, {-3, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto &[n, letters] : columns)
        EXPECT_EQ(ColumnLetters(n), letters) << n;
}

TEST(glbMain, NameCleaners)
{
    EXPECT_EQ(CleanHostName("  my host\t"), "myhost");
    EXPECT_EQ(CleanHostName("plant-7.example.com"), "plant-7.example.com");
    EXPECT_EQ(CleanHostName("a!#$%&'()*+,/:;<=>?[\\]^{|}~@`\"b_c"), "ab_c");
    EXPECT_EQ(CleanDeviceMemo(" Feeder (A)*: \"x\" [1]|2? "), "Feeder A x 12");
    EXPECT_EQ(CleanDeviceMemo("a+b,c;d"), "a+b,c;d");
    EXPECT_EQ(CleanFileName("log(1)*:/<>?[\\]|\"x"), "log(1)x");
    EXPECT_EQ(CleanConnectionName("COM1 (Line, A+B=C; 1/2)"), "COM1 Line ABC 12");
    EXPECT_EQ(CleanItemName("kWh! *+,.:;<=>?[\\]|\"m3"), "kWh m3");
    EXPECT_EQ(CleanItemName("! kWh :"), "kWh");   // no blank left at either end
    EXPECT_EQ(CleanItemName(QString::fromUtf8("\xE6\xB0\xB4 m\xC2\xB3")),
              QString::fromUtf8("\xE6\xB0\xB4 m\xC2\xB3"));   // other characters stay
    // Control characters are trimmed at the ends like blanks but stay inside; 7F is not trimmed,
    // so the blank before it stays too.
    EXPECT_EQ(CleanDeviceMemo("\x01\x1F inner\x01 \x7F"), QString("inner\x01 \x7F"));
}

TEST(glbMain, DegreeSignsByLanguage)
{
    const QLocale china(QLocale::Chinese, QLocale::China);
    const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DegreeSignText(china), QString::fromUtf8("\xC2\xB0"));
    EXPECT_EQ(DegreeCelsiusText(china), QString::fromUtf8("\xE2\x84\x83"));
    EXPECT_EQ(DegreeFahrenheitText(china), QString::fromUtf8("\xE2\x84\x89"));
    // Chinese alone does not select the single-character signs; Taiwan gets the degree sign and a
    // letter, as the US does.
    for (const QLocale &other : {taiwan, us}) {
        EXPECT_EQ(DegreeSignText(other), QString::fromUtf8("\xC2\xB0"));
        EXPECT_EQ(DegreeCelsiusText(other), QString::fromUtf8("\xC2\xB0" "C"));
        EXPECT_EQ(DegreeFahrenheitText(other), QString::fromUtf8("\xC2\xB0" "F"));
    }
}

TEST(glbMain, InputQueryWithFont)
{
    ScriptedPrompt prompt;
    // The replies are used in order: the first call accepts 12.5, the second is cancelled and its
    // text must not reach the value.
    prompt.replyText("12.5").reply(PromptCancel, "ignored");
    QString value = "10";
    EXPECT_TRUE(InputQueryWithFont("Initializing energy (Are you sure?)",
                                   "Please input new value: (kWh/kvarh/kVAh)", value));
    EXPECT_EQ(value, "12.5");
    EXPECT_FALSE(InputQueryWithFont("Caption", "Prompt", value));
    EXPECT_EQ(value, "12.5");
    ASSERT_EQ(prompt.asked().size(), 2);
    const PromptRequest &r = prompt.asked()[0];
    EXPECT_EQ(r.kind, PromptRequest::Kind::Input);
    EXPECT_EQ(r.caption, "Initializing energy (Are you sure?)");
    EXPECT_EQ(r.text, "Please input new value: (kWh/kvarh/kVAh)");
    EXPECT_EQ(r.value, "10");
    EXPECT_EQ(r.maxLength, 255);
}
