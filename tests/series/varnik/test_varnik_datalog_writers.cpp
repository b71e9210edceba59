/*
 * Checks the Modbus command texts that the form queues when the settings of a data log are
 * written, and what happens when those settings are refused. Each test fills the form's settings
 * and register list for a log, calls that log's writer, and compares the queue: three writes, a
 * read-back of each, and a read at 6000. The refusal tests look for a prompt or a conversion error
 * and then check that the queue and the bookkeeping kept their old state. The static helpers that
 * turn dates, times and list entries into bytes are also tested directly.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using F = TFormVarnikForm;

// Gives the tail of a frame: every byte brings its own leading comma, so the result is appended
// straight after a byte, and three characters stand for one byte.
QString Zeros(int Bytes)
{
    return QStringLiteral(",00").repeated(Bytes);
}

class VarnikDataLogWriters : public ::testing::Test
{
protected:
    std::unique_ptr<F> Form{F::New(DefaultContext(), imA)};

    // Log counts from 1 as in the setting keys, while the arrays on the form count from 0, so
    // SetLog(2, ...) goes with DataLogRegisterLists[1]. The values stay texts so that a test can
    // store one that is no number.
    void SetLog(int Log, const char *Registers, const char *Sectors, const char *Interval)
    {
        const QString P = QStringLiteral("Log%1_").arg(Log);
        Form->Settings.SetStr(P + "Registers", QLatin1String(Registers));
        Form->Settings.SetStr(P + "Sectors", QLatin1String(Sectors));
        Form->Settings.SetStr(P + "Interval", QLatin1String(Interval));
    }
};

}  // namespace

TEST_F(VarnikDataLogWriters, AnEmptyListSendsItsZeroBlock)
{
    // Even with no registers the whole block is written: 0x75 = 117 registers, 0xEA = 234 bytes,
    // all zero. In the schedule frame the initial date 1899-12-30 becomes 63,0C,1E, since the year
    // keeps its last two digits: 99 is 0x63.
    SetLog(1, "0", "0", "0");
    Form->WriteDataLog1Settings();
    // Dates and times at their initial value 1899-12-30 00:00:00.
    const QStringList Expected = {
        "01,10,11,00,00,02,04,00,00,00,00",
        "01,10,11,02,00,75,EA" + Zeros(234),
        "01,10,11,B2,00,07,0E,00,00,63,0C,1E,00,00,00,63,0C,1E,00,00,00",
        "01,03,11,00,00,02",
        "01,03,11,02,00,75",
        "01,03,11,B2,00,08",
        "01,03,60,00,00,04"};
    EXPECT_EQ(Form->CommandQueue, Expected);
}

TEST_F(VarnikDataLogWriters, TwoEntriesCountThreeRegistersAndAScheduleStartsAtItsHour)
{
    Form->FirmwareText = QStringLiteral("3.01");
    SetLog(2, "3", "20", "60");
    // The first entry takes two registers, 4000 and 4001, and the second takes one, so Registers
    // has to be 3 for the writer to accept the list.
    Form->DataLogRegisterLists[1] = {"4000: Frequency", "405A: THD Volts AN/AB"};
    TVarnikSettings &S = Form->Settings;
    // The timer setting is 0, yet the mode word goes out as 00,02, because the scheduled mode is
    // on and firmware 3.01 has it.
    S.SetInt(u"Log2_LoggingTimer", 0);
    S.SetBool(u"Log2_ScheduledMode", true);
    S.SetStr(u"Log2_ScheduledHour", QStringLiteral("6"));
    S.SetStr(u"Log2_ScheduledMinute", QStringLiteral("30"));
    S.SetDate(u"Log2_StartDate", DateTime::EncodeDate(2024, 3, 9));
    // This time is not sent: the scheduled 6:30 replaces it, so the start bytes are 06,1E,00 and
    // not 01,02,03.
    S.SetTime(u"Log2_StartTime", DateTime::EncodeTime(1, 2, 3));
    S.SetDate(u"Log2_EndDate", DateTime::EncodeDate(2024, 12, 31));
    S.SetTime(u"Log2_EndTime", DateTime::EncodeTime(23, 59, 58));
    Form->DataLogUsedRecords = {5, 6, 7};
    Form->DataLogRequestedOffset = {1, 2, 3};

    Form->WriteDataLog2Settings();
    const QStringList Expected = {
        "01,10,11,C0,00,02,04,03,14,00,3C",
        "01,10,11,C2,00,75,EA,40,00,40,01,40,5A" + Zeros(228),
        "01,10,12,72,00,07,0E,00,02,18,03,09,06,1E,00,18,0C,1F,17,3B,3A",
        "01,03,11,C0,00,02",
        "01,03,11,C2,00,75",
        "01,03,12,72,00,08",
        "01,03,60,00,00,04"};
    EXPECT_EQ(Form->CommandQueue, Expected);
    // The replaced start time is also stored in the settings, so they agree with what was sent.
    EXPECT_DOUBLE_EQ(S.Time(u"Log2_StartTime"), DateTime::EncodeTime(6, 30, 0));
    // New settings erase the records of all three logs.
    EXPECT_EQ(Form->DataLogSettingsWritten, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(Form->DataLogUsedRecords, (std::array<qint64, 3>{0, 0, 0}));
    // The offsets go to -1 and not to 0, because 0 is the offset of a log's first record.
    EXPECT_EQ(Form->DataLogRequestedOffset, (std::array<qint64, 3>{-1, -1, -1}));
}

TEST_F(VarnikDataLogWriters, BeforeTheScheduledModeTheModeWordIsSentAsItIs)
{
    Form->FirmwareText = QStringLiteral("2.35");
    SetLog(3, "0", "1", "5");
    Form->Settings.SetInt(u"Log3_LoggingTimer", 0);
    Form->Settings.SetBool(u"Log3_ScheduledMode", true);
    // A text that would raise a conversion error if the hour were converted, which shows that this
    // firmware's path leaves the schedule fields alone.
    Form->Settings.SetStr(u"Log3_ScheduledHour", QStringLiteral("not read"));
    Form->WriteDataLog3Settings();
    // Three writes, three read-backs and the read at 6000; the size is asserted because at(2)
    // below needs the entry to exist.
    ASSERT_EQ(Form->CommandQueue.size(), 7);
    EXPECT_TRUE(
        Form->CommandQueue.at(2).startsWith("01,10,13,32,00,07,0E,00,00,63,0C,1E,00,00,00"));
}

TEST_F(VarnikDataLogWriters, ARegisterCountThatDoesNotMatchTheListQueuesNothing)
{
    // The list needs 2 + 1 = 3 registers, so a setting of 4 disagrees with it.
    SetLog(1, "4", "1", "1");
    Form->DataLogRegisterLists[0] = {"4000: Frequency", "405A: THD Volts AN/AB"};
    Form->DataLogUsedRecords = {5, 6, 7};
    ScriptedPrompt Prompts;
    // The answer is queued before the call because the writer asks while it runs.
    Prompts.reply(PromptOK);
    Form->WriteDataLog1Settings();
    EXPECT_EQ(Prompts.texts(), QStringList{"The value of Registers is wrong. Please click the "
                                           "[Clear All] button, and try again."});
    EXPECT_EQ(Prompts.asked().at(0).caption, "Prompt");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_FALSE(Form->DataLogSettingsWritten[0]);
    // The counts of the other logs survive as well: the refusal comes before the reset that a
    // successful write does for all three.
    EXPECT_EQ(Form->DataLogUsedRecords[1], 6);
}

// A record holds 114 value registers (228 bytes: 240-byte windows less the record's own 12), so
// a longer list is refused even where the block of 117 places would take it.
TEST_F(VarnikDataLogWriters, AListOverWhatARecordHoldsIsRefused)
{
    // Two-register quantities up to Registers registers, then one one-register quantity.
    auto ListOf = [](int Pairs, int Singles) {
        QStringList List;
        // Takes two-register quantities in catalogue order, so the catalogue must hold at least 59
        // of them; with fewer, the list would no longer match the Registers text of the case.
        for (const TVarnikDataLogQuantity &Q : VarnikDataLogCatalog())
            if (List.size() < Pairs && F::DataLogRegisterCount(Q.Address) == 2)
                List << VarnikDataLogRegisterEntry(Q.Address);
        const QStringList Ones = {"405A: THD Volts AN/AB", "405B: THD Volts BN/CA"};
        return List + Ones.mid(0, Singles);
    };
    struct Case
    {
        int Pairs, Singles;
        const char *Registers;
    };
    // 59 pairs make 118, over the block itself; 58 pairs and a single make 117, which fills the
    // block exactly; 57 pairs and a single make 115, one over the record's limit. Each text agrees
    // with its list, so the mismatch check cannot be what refuses it.
    for (const Case &C : {Case{59, 0, "118"}, Case{58, 1, "117"}, Case{57, 1, "115"}}) {
        SCOPED_TRACE(C.Registers);
        Form->CommandQueue.clear();
        Form->DataLogRegisterLists[0] = ListOf(C.Pairs, C.Singles);
        Form->DataLogUsedRecords = {5, 6, 7};
        SetLog(1, C.Registers, "1", "1");
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        Form->WriteDataLog1Settings();
        EXPECT_EQ(Prompts.texts(), QStringList{"Too many Data Log Parameters!"});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Prompt");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_FALSE(Form->DataLogSettingsWritten[0]);
        EXPECT_EQ(Form->DataLogUsedRecords[2], 7);
    }

    // 114 registers are a full record; the block's last three places stay 0.
    Form->DataLogRegisterLists[0] = ListOf(56, 2);
    // 56 pairs and 2 singles are 112 + 2 = 114 registers, sent as 0x72 in the first frame.
    SetLog(1, "114", "1", "1");
    Form->WriteDataLog1Settings();
    ASSERT_EQ(Form->CommandQueue.size(), 7);
    EXPECT_EQ(Form->CommandQueue.at(0), "01,10,11,00,00,02,04,72,01,00,01");
    EXPECT_EQ(Form->CommandQueue.at(1).size(),
              QStringLiteral("01,10,11,02,00,75,EA").size() + 3 * 234);
    // 117 places less 114 leave 3 registers, which are 6 zero bytes.
    EXPECT_TRUE(Form->CommandQueue.at(1).endsWith(",40,5A,40,5B" + Zeros(6)));
}

TEST_F(VarnikDataLogWriters, ABadFieldQueuesNothingAndChangesNothing)
{
    struct Case
    {
        const char *Key;
        const char *Value;
        const char *Message;
    };
    const Case Cases[] = {
        {"Log1_Registers", "x", "Data Log 1 Registers: 'x' is not a valid integer value"},
        {"Log1_Registers", "256", "Data Log 1 Registers: 256 is out of range (0..255)"},
        {"Log1_Sectors", "abc", "Data Log 1 Sectors: 'abc' is not a valid integer value"},
        {"Log1_Sectors", "300", "Data Log 1 Sectors: 300 is out of range (0..255)"},
        {"Log1_Interval", "", "Data Log 1 Interval: '' is not a valid integer value"},
        {"Log1_Interval", "70000", "Data Log 1 Interval: 70000 is out of range (0..65535)"},
        {"Log1_ScheduledHour", "24", "Data Log 1 Scheduled Hour: 24 is out of range (0..23)"},
        {"Log1_ScheduledMinute", "x",
         "Data Log 1 Scheduled Minute: 'x' is not a valid integer value"},
        {"Entry", "zz: Foo", "'zz: Foo' is not a data-log register entry (no hex address)"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Message);
        std::unique_ptr<F> Fresh(F::New(DefaultContext(), imA));
        // Each case starts from a new form, so nothing carries over; the previous one is destroyed
        // with Fresh at the end of the round.
        Form.swap(Fresh);
        Form->FirmwareText = QStringLiteral("3.01");
        SetLog(1, "2", "1", "1");
        Form->DataLogRegisterLists[0] = {"4000: Frequency"};
        Form->Settings.SetBool(u"Log1_ScheduledMode", true);
        Form->Settings.SetStr(u"Log1_ScheduledHour", QStringLiteral("6"));
        Form->Settings.SetStr(u"Log1_ScheduledMinute", QStringLiteral("30"));
        // "Entry" is no setting key but marks the case that spoils the list. Registers goes up to
        // 3 with it, as if the added entry took one register.
        if (QLatin1String(C.Key) == QLatin1String("Entry")) {
            Form->DataLogRegisterLists[0] << QLatin1String(C.Value);
            Form->Settings.SetStr(u"Log1_Registers", QStringLiteral("3"));
        } else {
            Form->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Value));
        }
        // A successful scheduled write changes the start time in the settings, so comparing with
        // this copy shows that a bad field stops the writer before that change.
        const TVarnikSettings Before = Form->Settings;
        try {
            Form->WriteDataLog1Settings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_EQ(Error.message(), C.Message);
        }
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_TRUE(Form->Settings == Before);
        EXPECT_FALSE(Form->DataLogSettingsWritten[0]);
    }
}

TEST_F(VarnikDataLogWriters, AnImportedListIsTheListSent)
{
    // A list left from before, which loading has to replace; if it stayed, 4002 would be sent.
    Form->DataLogRegisterLists[0] = {"4002: Volts AN"};
    Form->Settings.SetStr(u"Log1_DataLogSet",
                          QStringLiteral("4000: Frequency;405A: THD Volts AN/AB;"));
    Form->Settings.SetStr(u"Log2_DataLogSet", QStringLiteral("4063: Harmonic V A 3rd;"));
    SetLog(1, "3", "1", "1");
    // Splits each log's set at the semicolons. The closing semicolon adds no empty entry, and a
    // log without a set gets an empty list.
    Form->LoadDataLogRegisterLists();
    EXPECT_EQ(Form->DataLogRegisterLists[1], QStringList{"4063: Harmonic V A 3rd"});
    EXPECT_TRUE(Form->DataLogRegisterLists[2].isEmpty());
    Form->WriteDataLog1Settings();
    ASSERT_EQ(Form->CommandQueue.size(), 7);
    EXPECT_EQ(Form->CommandQueue.at(1), "01,10,11,02,00,75,EA,40,00,40,01,40,5A" + Zeros(228));
}

TEST(VarnikDataLogBytes, DatesAndTimesAsScheduleBytes)
{
    EXPECT_EQ(F::DateToHexBytes(DateTime::EncodeDate(2024, 3, 9)), ",18,03,09");
    // Only the last two digits of the year are sent, so 2100 gives 00.
    EXPECT_EQ(F::DateToHexBytes(DateTime::EncodeDate(2100, 1, 31)), ",00,01,1F");
    EXPECT_EQ(F::TimeToHexBytes(DateTime::EncodeTime(23, 59, 58)), ",17,3B,3A");
    // A value with a date in it gives the same bytes as the bare time of day.
    EXPECT_EQ(F::TimeToHexBytes(DateTime::EncodeDate(2024, 3, 9) + DateTime::EncodeTime(6, 30, 0)),
              ",06,1E,00");
    QString Bytes;
    int Count = 0;
    // Bytes and Count are added to, not reset, so the calls build one list: 4620 brings 4620 and
    // 4621, 4381 itself alone, which makes 3 registers.
    F::AppendDataLogRegister(QStringLiteral("4620: Ep_imp_a"), Bytes, Count);
    F::AppendDataLogRegister(QStringLiteral("4381: AO 211 Raw Value"), Bytes, Count);
    EXPECT_EQ(Bytes, ",46,20,46,21,43,81");
    EXPECT_EQ(Count, 3);
    // An entry must start with a full hex address: an empty text and the two-digit "40" both
    // throw.
    EXPECT_THROW(F::AppendDataLogRegister(QString(), Bytes, Count), EConvertError);
    EXPECT_THROW(F::AppendDataLogRegister(QStringLiteral("40: Short"), Bytes, Count),
                 EConvertError);
}
