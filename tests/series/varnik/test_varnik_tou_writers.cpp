// The time-of-use and holiday writers: the request lists, the packed texts, the year-range
// check, the private function 0x6A, and capture -> write round trips.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Checks the writers against a simulated meter. A RegisterImage answers the reads of a page, which
// fills the form's Settings; a test may then change some fields, and WriteTOUSettings or
// WriteTOUHolidaySettings turns the record into requests in CommandQueue. WrittenWords turns the
// queued writes back into a register-to-word map that can be compared with the image. The writers
// convert every field before queueing, so a field that fails leaves the queue empty. All forms
// share this one link.
Link Serial(false, true);

// The values differ within each block, so a swapped or shifted word shows up. The last word at
// 0x7800, 0xABCD, is read with the block but is not among the 14 words written back.
RegisterImage TOUMeter()
{
    RegisterImage M;
    M.Set(0x7700, {1, 0, 3, 10, 2, 0, 60, 10, 27, 3, 0, 60, 3, 0, 2, 2, 0, 60, 10, 0, 5, 3, 0, 60});
    M.Set(0x7800, {4, 8, 4, 4, 0x41, 2, 10, 1, 0, 1, 15, 8, 30, 0, 0xABCD});
    for (int I = 1; I <= 12; ++I)
        M.Set(0x7820 + 3 * (I - 1), {I, 1, I % 14 + 1});
    for (int S = 1; S <= 14; ++S)
        for (int N = 1; N <= 14; ++N)
            M.Set(0x7844 + 42 * (S - 1) + 3 * (N - 1), {N + 5, 30 * (N % 2), N % 4 + 1});
    for (int I = 1; I <= 30; ++I)
        M.Set(I <= 15 ? 0x7A90 + 3 * (I - 1) : 0x7ABD + 3 * (I - 16), {I % 12 + 1, I % 28 + 1, I % 14 + 1});
    return M;
}

// Each of the ten years takes 92 words: 30 holidays of three words, then the year and a count. The
// 50 actual dates are packed in two words each, month and day in the first, year less 2000 and a
// code in the second. Their 50 schedule words follow at 0xF764, right after those 100 words.
RegisterImage HolidayMeter()
{
    RegisterImage M;
    M.Set(0x7AEA, {1, 2024, 2033});
    for (int K = 0; K < 10; ++K) {
        for (int H = 1; H <= 30; ++H)
            M.Set(0x7B00 + 92 * K + 3 * (H - 1), {H % 12 + 1, (H + K) % 28 + 1, H % 14 + 1});
        M.Set(0x7B00 + 92 * K + 90, {2024 + K, 30 - K});
    }
    for (int I = 1; I <= 50; ++I) {
        M.Set(0xF700 + 2 * (I - 1), {(I % 12 + 1) << 8 | (I % 28 + 1), (24 + I % 10) << 8 | I % 7});
        M.Set(0xF764 + I - 1, {I % 14});
    }
    return M;
}

// Returns a form whose record holds the meter's values for one page. The tests compare the whole
// queue afterwards, so they count on it being empty at this point.
std::unique_ptr<TFormVarnikForm> Captured(const RegisterImage &Meter, int Page)
{
    auto F = NewForm(imB, QStringLiteral("3.01"), &Serial);
    Meter.AnswerReads(*F, VarnikPageQueries(Page, {F->FirmwareText, F->SubType,
                                                   F->FirmwareBelow210, false}));
    return F;
}

// Seventeen characters are six two-digit bytes with their commas: device, function, start register
// and word count. A read is kept whole, while a write loses its byte count and data.
QStringList Heads(const QStringList &Requests)
{
    QStringList Out;
    for (const QString &R : Requests)
        Out << R.left(17);
    return Out;
}

}  // namespace

TEST(VarnikTOUWriter, RequestListAndPackedTexts)
{
    auto F = Captured(TOUMeter(), qbTOUSettings);
    TVarnikSettings &S = F->Settings;
    S.SetStr(u"TimeZone1", QStringLiteral("01-05 2"));
    S.SetStr(u"DayTime3_2", QStringLiteral("7:30 1"));
    S.SetStr(u"OfficialHoliday16", QStringLiteral("12-25 14"));
    S.SetStr(u"BalanceTime", QStringLiteral("15 08:30:00"));
    S.SetInt(u"DSTStartMonth1", 2);   // "Mar"
    F->WriteTOUSettings();

    // All writes are queued before the first read-back. Daylight saving at 0x7700 is written last,
    // although it has the lowest address.
    QStringList Expected = {"01,10,78,00,00,0E", "01,10,78,20,00,24"};
    QStringList Reads = {"01,03,78,00,00,0F", "01,03,78,20,00,24"};
    for (int K = 0; K < 14; ++K) {
        // The 42 zero words only give the request its length; the data is cut off by left(17).
        Expected << WriteText(0x7844 + 42 * K, QVector<int>(42)).left(17);
        Reads << ReadText(0x7844 + 42 * K, K % 2 == 0 ? 43 : 42);
    }
    Expected << "01,10,7A,90,00,2D" << "01,10,7A,BD,00,2D" << "01,10,77,00,00,18";
    Reads << "01,03,7A,90,00,2E" << "01,03,7A,BD,00,2D" << "01,03,71,84,00,07" << "01,03,77,00,00,18";
    EXPECT_EQ(Heads(F->CommandQueue), Expected + Reads);

    const QMap<int, int> W = WrittenWords(F->CommandQueue);
    EXPECT_EQ(F->CommandQueue.at(0), WriteText(0x7800, {4, 8, 4, 4, 0x41, 2, 10, 1, 0, 1, 15, 8, 30, 0}));
    EXPECT_EQ((QVector<int>{W[0x7820], W[0x7821], W[0x7822]}), (QVector<int>{1, 5, 2}));
    // DayTime3_2 is the third schedule, two blocks of 42 on, and its second segment, three words
    // further: 0x789B.
    const int Segment = 0x7844 + 42 * 2 + 3;
    EXPECT_EQ((QVector<int>{W[Segment], W[Segment + 1], W[Segment + 2]}), (QVector<int>{7, 30, 1}));
    EXPECT_EQ((QVector<int>{W[0x7ABD], W[0x7ABE], W[0x7ABF]}), (QVector<int>{12, 25, 14}));
    // Months are stored as a list index from zero and sent one higher, so index 2 goes out as 3.
    EXPECT_EQ(W[0x7702], 3);
}

TEST(VarnikTOUWriter, CaptureThenWriteGivesTheSameWords)
{
    const RegisterImage Meter = TOUMeter();
    auto F = Captured(Meter, qbTOUSettings);
    F->WriteTOUSettings();
    const QMap<int, int> Written = WrittenWords(F->CommandQueue);
    // The count, 752 words, is needed beside the comparison, because Differences does not report a
    // register that was never written.
    EXPECT_EQ(Written.size(), 14 + 36 + 14 * 42 + 90 + 24);
    EXPECT_EQ(Differences(Written, Meter), QStringList());
}

TEST(VarnikTOUWriter, AFieldThatDoesNotConvertQueuesNothing)
{
    // The keys come from different blocks. DayTime14_14 and DSTEndAjTime2 belong to requests late
    // in the list, so an empty queue proves that nothing is sent before the last field has
    // converted.
    for (const char *Key : {"DayTime14_14", "TariffNo.", "BalanceTime", "DSTEndAjTime2"}) {
        SCOPED_TRACE(Key);
        auto F = Captured(TOUMeter(), qbTOUSettings);
        F->Settings.SetStr(QString::fromLatin1(Key), QStringLiteral("x"));
        try {
            F->WriteTOUSettings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(Key) + ": "));
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

// No billing mode chosen (-1) goes out as its 16-bit value, the meter's "none"; a value no
// radio pair stores is still refused.
TEST(VarnikTOUWriter, NoBillingModeChosenGoesOutAsFFFF)
{
    auto F = Captured(TOUMeter(), qbTOUSettings);
    F->Settings.SetInt(u"BalanceType", -1);
    F->WriteTOUSettings();
    EXPECT_EQ(WrittenWords(F->CommandQueue).value(VarnikTOUBlocks.General + 9), 0xFFFF);

    auto G = Captured(TOUMeter(), qbTOUSettings);
    G->Settings.SetInt(u"BalanceType", -2);
    EXPECT_THROW(G->WriteTOUSettings(), EConvertError);
    EXPECT_TRUE(G->CommandQueue.isEmpty());
}

TEST(VarnikHolidayWriter, RequestListWithThePrivateFunction)
{
    const RegisterImage Meter = HolidayMeter();
    auto F = Captured(Meter, qbTenYearsHoliday);
    // The first word, 0x0202, gives month 2 and day 2, and the high byte of the second, 0x19, is
    // 25, so 2025.
    EXPECT_EQ(F->Settings.Str(u"ActualDate1"), "02/02/2025");
    F->WriteTOUHolidaySettings();
    // Register 0x1039 is set to 1 before any holiday data. The next write carries 1 and the years
    // 2024 (07E8) and 2033 (07F1).
    QStringList Expected = {"01,10,10,39,00,01,02,00,01", "01,10,7A,EA,00,03,06,00,01,07,E8,07,F1"};
    QStringList Reads = {"01,03,7A,EA,00,03"};
    for (int K = 0; K < 10; ++K) {
        QVector<int> Year;
        for (int R = 0; R < 92; ++R)
            Year << Meter.Words.value(0x7B00 + 92 * K + R);
        Expected << WriteText(0x7B00 + 92 * K, Year);
        Reads << ReadText(0x7B00 + 92 * K, K % 2 == 0 ? 93 : 92);
    }
    QVector<int> Codes, Schedules;
    for (int R = 0; R < 100; ++R)
        Codes << Meter.Words.value(0xF700 + R);
    for (int R = 0; R < 50; ++R)
        Schedules << Meter.Words.value(0xF764 + R);
    // Function 6A replaces 10 in these two writes, but the layout stays the same: register, word
    // count, byte count, data. The read-backs use the ordinary function 03.
    Expected << WriteText(0xF700, Codes, "6A") << WriteText(0xF764, Schedules, "6A");
    Reads << "01,03,F7,00,00,64" << "01,03,F7,64,00,32";
    EXPECT_EQ(F->CommandQueue, Expected + Reads);
    // Index 12 follows the two opening writes and the ten years. 0x64 words make 0xC8 bytes, and
    // the data begins with the first date, 02,02,19, and its code 01.
    EXPECT_TRUE(F->CommandQueue.at(12).startsWith("01,6A,F7,00,00,64,C8,02,02,19,01"));
    EXPECT_TRUE(F->CommandQueue.at(13).startsWith("01,6A,F7,64,00,32,64,00,01"));
}

TEST(VarnikHolidayWriter, YearRangeWiderThanTenYearsIsRefused)
{
    struct Case
    {
        const char *First;
        const char *Last;
        bool Refused;
    };
    // Both ends count: 2024 to 2033 is ten years and passes, 2024 to 2034 is eleven. A last year
    // before the first is refused with the same message.
    for (const Case &C : {Case{"2024", "2034", true}, Case{"2024", "2023", true},
                          Case{"2024", "2033", false}, Case{"2024", "2024", false}}) {
        SCOPED_TRACE(std::string(C.First) + ".." + C.Last);
        auto F = Captured(HolidayMeter(), qbTenYearsHoliday);
        F->Settings.SetStr(u"HolidayStartYear", QLatin1String(C.First));
        F->Settings.SetStr(u"HolidayEndYear", QLatin1String(C.Last));
        ScriptedPrompt Prompts;
        if (C.Refused)
            Prompts.reply(PromptOK);
        F->WriteTOUHolidaySettings();
        if (!C.Refused) {
            // A range of one year still sends everything: 14 writes and 13 reads, with all ten
            // year blocks.
            EXPECT_EQ(F->CommandQueue.size(), 27);
            continue;
        }
        // Unlike a field that does not convert, a bad range raises no exception; the writer shows
        // a box and returns.
        EXPECT_EQ(Prompts.texts(), QStringList{"The scope of Holiday-setting is more than 10!"});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

TEST(VarnikHolidayWriter, BadDatesAndCodesQueueNothing)
{
    struct Case
    {
        const char *Key;
        const char *Text;
        // Used only when Text is null, for the one field that is stored as a number. 256 is one
        // more than its byte can hold.
        int Code;
    };
    for (const Case &C : {Case{"ActualDate50", "", 0}, Case{"ActualDate3", "3/x/2024", 0},
                          Case{"HolidayCode7", nullptr, 256}, Case{"Year9Hiliday30", "13", 0},
                          Case{"HolidayStartYear", "MMXXIV", 0}}) {
        SCOPED_TRACE(C.Key);
        auto F = Captured(HolidayMeter(), qbTenYearsHoliday);
        if (C.Text)
            F->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Text));
        else
            F->Settings.SetInt(QString::fromLatin1(C.Key), C.Code);
        try {
            F->WriteTOUHolidaySettings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(C.Key) + ": "))
                << Error.message().toStdString();
        }
        EXPECT_TRUE(F->CommandQueue.isEmpty());
    }
}

TEST(VarnikHolidayWriter, CaptureThenWriteGivesTheSameWords)
{
    const RegisterImage Meter = HolidayMeter();
    auto F = Captured(Meter, qbTenYearsHoliday);
    F->WriteTOUHolidaySettings();
    QStringList Writes = F->CommandQueue.mid(1);   // the 0x1039 command is no setting
    const QMap<int, int> Written = WrittenWords(Writes);
    // Three words of range, ten years of 92 words, and 100 date words with 50 schedule words.
    EXPECT_EQ(Written.size(), 3 + 920 + 150);
    EXPECT_EQ(Differences(Written, Meter), QStringList());
}

// What one meter holds goes into a sister meter's window through a settings file, daylight
// saving months never set (zero words), a billing mode FFFF and unused seasons included, and
// the writers then send the first meter's words.
TEST(VarnikTOUWriter, AFileOfOneMeterLoadsIntoItsSistersWindowAndSendsItsWords)
{
    RegisterImage Meter = TOUMeter();
    Meter.Set(0x7700, {1, 0, 0, 10, 2, 0, 60, 0, 27, 3, 0, 60, 0, 0, 0, 2, 0, 60, 0, 0, 0, 3, 0, 60});
    Meter.Set(0x7809, {0xFFFF});
    // Seasons 7 to 12 are the registers 0x7832 to 0x7843.
    for (int I = 7; I <= 12; ++I)
        Meter.Set(0x7820 + 3 * (I - 1), {0, 0, 0});
    auto First = Captured(Meter, qbTOUSettings);
    // A month word of 0 becomes index -1, one below the first list entry, and has to come back as
    // 0 when written.
    EXPECT_EQ(First->Settings.Int(u"DSTStartMonth1"), -1);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("first.pmt"));
    First->ExportSettings(File, false);

    // This form has never read a meter, so the words it sends can only come from the file.
    auto Sister = NewForm(imB, QStringLiteral("3.01"), &Serial);
    ScriptedPrompt Quiet;   // fails the test on any box
    ASSERT_TRUE(Sister->ImportSettings(File));
    Sister->CommandQueue.clear();
    Sister->WriteTOUSettings();
    const QMap<int, int> Written = WrittenWords(Sister->CommandQueue);
    EXPECT_EQ(Written.size(), 14 + 36 + 14 * 42 + 90 + 24);
    EXPECT_EQ(Differences(Written, Meter), QStringList());
}
