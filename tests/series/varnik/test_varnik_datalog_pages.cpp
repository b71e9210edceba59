// The data-log pages of the Varnik view: the Data Log 1..3 settings pages (register list within
// its budget, sectors, modes, Update Device) and the Data Log reader page (window statuses, the
// read modes and their refusals, the windows of a reading, grid, progress and remaining time).
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "platform/TrackBar.h"
#include "series/varnik/VarnikDataLogSettingsPage.h"
#include "series/varnik/frmQBG_DataLog.h"
#include "series/varnik/frmVarnik.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

using namespace VarnikTest;

namespace {

const TViewClass VarnikView = &NewView<TFormVarnik>;
const QString FullText = QStringLiteral("Data Log Parameters are full.");

// A TDateTime counts days, with the time as a fraction, so the date and the time can simply be
// added.
TDateTime At(int Y, int M, int D, int H = 0, int N = 0)
{
    return DateTime::EncodeDate(Y, M, D) + DateTime::EncodeTime(H, N, 0);
}

// Opens the view on one data-log page and reaches its controls by name. The helpers read what the
// user would see, while the tests call the click handlers directly.
class VarnikDataLogPages : public VarnikViewTest
{
protected:
    // The ASSERT inside leaves only this helper, not the test that called it; later lines of the
    // test still run after a failure here.
    void OpenPage(int PageIndex, const char *Firmware = "3.01", bool Polling = true)
    {
        Open(imA, QLatin1String(Firmware), false, Polling, VarnikView);
        ASSERT_TRUE(Show(PageIndex));
        // Several tests check that the queue is empty or look at its first command, so requests
        // made while opening must not remain in it.
        Form->CommandQueue.clear();   // what the first pages asked for
    }
    // Gives null when the page shown is of another class, as does the reader's counterpart below.
    TVarnikDataLogSettingsPage *Settings() const { return qobject_cast<TVarnikDataLogSettingsPage *>(Page()); }
    TFrameQBG_DataLog *Reader() const { return qobject_cast<TFrameQBG_DataLog *>(Page()); }
    QString Text(const char *Name) const
    {
        if (auto *Edit = Control<QLineEdit>(Name))
            return Edit->text();
        auto *Label = Control<QLabel>(Name);
        return Label ? Label->text() : QStringLiteral("<none>");
    }
    // A missing list gives no items, the same as an empty one, so a misspelt name does not show up
    // here.
    QStringList Items(const char *Name) const
    {
        QStringList Out;
        auto *List = Control<QListWidget>(Name);
        for (int I = 0; List && I < List->count(); ++I)
            Out << List->item(I)->text();
        return Out;
    }
    // Selects the quantities Names of the category and adds them.
    void Add(int Category, const QStringList &Names)
    {
        // Choosing the category fills the list of quantities, so it has to happen before the names
        // are looked up.
        Control<QComboBox>("ComboDataType")->setCurrentIndex(Category);
        auto *List = Control<QListWidget>("ListDataLog");
        // Anything still selected would be added together with the names asked for.
        List->clearSelection();
        for (const QString &Name : Names) {
            const auto Found = List->findItems(Name, Qt::MatchExactly);
            ASSERT_EQ(Found.size(), 1) << Name.toStdString();
            Found.first()->setSelected(true);
        }
        Settings()->ButtonAddClick();
    }
    // The three figures of the register list: registers, bytes used and bytes remaining out of
    // 228.
    QStringList Working() const { return {Text("EditRegisters"), Text("EditBytesUsed"), Text("EditBytesRemaining")}; }
};

}  // namespace

// ---- settings pages ----

TEST_F(VarnikDataLogPages, AddingAQuantityListsItOnceAndCountsItsRegisters)
{
    OpenPage(qbDataLog1Settings);
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Items("ComboDataType").size(), 0);   // a combo, not a list
    EXPECT_EQ(Control<QComboBox>("ComboDataType")->itemText(14), "AO/AI Value");
    Add(dlcRealTimeMetering, {"Frequency"});
    EXPECT_EQ(Items("ListDataLogSet"), QStringList{"4000: Frequency"});
    // Frequency takes two registers, hence 4 bytes, which leaves 224 of the 228.
    EXPECT_EQ(Working(), (QStringList{"2", "4", "224"}));
    Add(dlcRealTimeMetering, {"Frequency"});
    // Adding the same quantity again must change neither the list nor the figures.
    EXPECT_EQ(Items("ListDataLogSet"), QStringList{"4000: Frequency"});
    EXPECT_EQ(Working(), (QStringList{"2", "4", "224"}));
    // Several at once, each by its category's size.
    Add(dlcTHD, {"THD Volts AN/AB", "THD Volts BN/CA"});
    // Each THD quantity takes one register: 2 + 1 + 1 = 4 registers, 8 bytes used and 220 left.
    EXPECT_EQ(Working(), (QStringList{"4", "8", "220"}));
    // The form keeps the same totals as the page shows; other tests set these fields directly to
    // reach a limit.
    EXPECT_EQ(Form->DataLogRegisterTotal[0], 4);
    EXPECT_EQ(Form->DataLogBytesFree[0], 220);
}

TEST_F(VarnikDataLogPages, AFullListRefusesWhatNoLongerFits)
{
    OpenPage(qbDataLog1Settings);
    // Plants an almost full list: 113 registers use 226 bytes and 2 are left. Frequency needs 4
    // and is refused, while a THD quantity needs 2 and fits exactly.
    Form->DataLogRegisterTotal[0] = 113;
    Form->DataLogBytesFree[0] = 2;
    // The figure is held both in the form and in the input field, so both are set to agree.
    Control<QLineEdit>("EditBytesRemaining")->setText(QStringLiteral("2"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Add(dlcRealTimeMetering, {"Frequency"});
    EXPECT_EQ(Prompts.texts(), QStringList{FullText});
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    EXPECT_TRUE(Items("ListDataLogSet").isEmpty());
    Add(dlcTHD, {"THD Volts AN/AB"});
    EXPECT_EQ(Working(), (QStringList{"114", "228", "0"}));
    // Full: every further quantity is refused, those added before the refusal stay.
    Prompts.reply(PromptOK);
    Add(dlcTHD, {"THD Volts BN/CA"});
    EXPECT_EQ(Prompts.texts().size(), 2);
    EXPECT_EQ(Items("ListDataLogSet"), QStringList{"405A: THD Volts AN/AB"});
}

TEST_F(VarnikDataLogPages, RemovingSubtractsWhatTheEntryTakesDownToZero)
{
    OpenPage(qbDataLog1Settings);
    Control<QComboBox>("ComboDataType")->setCurrentIndex(dlcDICounter);
    const QString Counter1 = Control<QListWidget>("ListDataLog")->item(0)->text();
    const QString Counter2 = Control<QListWidget>("ListDataLog")->item(1)->text();
    Add(dlcDICounter, {Counter1});
    Add(dlcTHD, {"THD Volts AN/AB"});
    // The counter takes two registers and the THD quantity one.
    EXPECT_EQ(Working().at(0), "3");
    auto *Set = Control<QListWidget>("ListDataLogSet");
    Set->item(0)->setSelected(true);
    Settings()->ButtonRemoveClick();
    // Removing the counter takes off its two registers and leaves the one of the THD quantity.
    EXPECT_EQ(Working(), (QStringList{"1", "2", "226"}));
    // A count smaller than the entries take (after an import) stops at 0.
    Add(dlcDICounter, {Counter2});
    // The two entries in the list take three registers between them, so subtracting them from 1
    // would go below zero without the limit.
    Form->DataLogRegisterTotal[0] = 1;
    Set->selectAll();
    Settings()->ButtonRemoveClick();
    EXPECT_EQ(Working(), (QStringList{"0", "0", "228"}));
    EXPECT_TRUE(Items("ListDataLogSet").isEmpty());
}

TEST_F(VarnikDataLogPages, MaxRecordsFollowsRegistersAndSectors)
{
    struct Case
    {
        const char *Registers, *Sectors, *Expected;
    };
    // The whole records of one sector are multiplied by the sectors: 114 registers give 273 in one
    // and 2730 in ten. Zero, empty and unreadable register texts all give 4681 for each sector, so
    // "abc" with 3 sectors is 14043. A sector text that is no number gives an empty result.
    const Case Cases[] = {
        {"0", "10", "46810"}, {"", "10", "46810"}, {"114", "1", "273"}, {"114", "10", "2730"},
        {"7", "2", "5040"}, {"abc", "3", "14043"}, {"7", "x", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Registers);
        EXPECT_EQ(TVarnikDataLogSettingsPage::MaxRecordsText(QLatin1String(C.Registers), QLatin1String(C.Sectors)),
                  C.Expected);
    }
    // Clear All: the list's numbers as for none, Max Records by the sectors.
    OpenPage(qbDataLog1Settings);
    Add(dlcRealTimeMetering, {"Frequency"});
    Control<TTrackBar>("TrackBar1")->setValue(10);
    Settings()->ButtonClearAllClick();
    EXPECT_EQ(Working(), (QStringList{"0", "0", "228"}));
    // Ten sectors without registers, the same figure as in the first row of the table.
    EXPECT_EQ(Text("LabelMaxRecords"), "46810");
}

TEST_F(VarnikDataLogPages, LaterLogsStartWhereThePreviousLogEnds)
{
    // Opens the view without showing the page yet, because the bar positions have to be in the
    // settings before the page loads them.
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    Form->Settings.SetInt(u"Log1_TrackBar", 20);
    Form->Settings.SetInt(u"Log2_TrackBar", 30);
    ASSERT_TRUE(Show(qbDataLog2Settings));
    auto *Bar = Control<TTrackBar>("TrackBar2");
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->SelStart(), 20);
    // The bar holds end positions: log 2 runs from 20 to 30 and so has 10 sectors.
    EXPECT_EQ(Text("EditSectors"), "10");
    Bar->setValue(35);
    EXPECT_EQ(Text("EditSectors"), "15");
    EXPECT_EQ(Bar->SelEnd(), 35);
    Bar->setValue(5);   // below the bound: up to it
    EXPECT_EQ(Bar->value(), 20);
    EXPECT_EQ(Text("EditSectors"), "0");
    // Nothing keeps a log from running into the next log's share.
    Bar->setValue(100);
    // The sectors still count from the end of log 1: 100 - 20 = 80.
    EXPECT_EQ(Text("EditSectors"), "80");
}

TEST_F(VarnikDataLogPages, TheFirmwareSetsTheBarAndTheScheduledRow)
{
    // One firmware from each side of the change. The older one has a bar up to 63 and no scheduled
    // mode.
    for (const char *Firmware : {"2.50", "3.01"}) {
        SCOPED_TRACE(Firmware);
        Open(imA, QLatin1String(Firmware), false, true, VarnikView);
        // 80 lies above the older bar's maximum and has to be cut to 63. The stored sectors text,
        // 7, disagrees with the bar on purpose, to show that the field follows the bar.
        Form->Settings.SetInt(u"Log1_TrackBar", 80);
        Form->Settings.SetStr(u"Log1_Sectors", QStringLiteral("7"));
        ASSERT_TRUE(Show(qbDataLog1Settings));
        auto *Bar = Control<TTrackBar>("TrackBar1");
        const bool From301 = QLatin1String(Firmware) == QLatin1String("3.01");
        EXPECT_EQ(Bar->maximum(), From301 ? 100 : 63);
        EXPECT_EQ(Bar->value(), From301 ? 80 : 63);
        EXPECT_EQ(Text("EditSectors"), From301 ? "80" : "63");
        EXPECT_EQ(Control("RadioScheduledMode")->isHidden(), !From301);
        EXPECT_EQ(Control("EditScheduledHour")->isHidden(), !From301);
        EXPECT_EQ(Text("Label14"), From301 ? "100" : "50");
        EXPECT_EQ(Control("Label16")->isHidden(), From301);
    }
}

TEST_F(VarnikDataLogPages, ModesDatesAndTheListRoundTripThroughTheImage)
{
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    TVarnikSettings &S = Form->Settings;
    // Timer 0 together with the flag means scheduled mode; the timer value alone would not tell it
    // from continuous mode.
    S.SetInt(u"Log3_LoggingTimer", 0);
    S.SetBool(u"Log3_ScheduledMode", true);
    S.SetStr(u"Log3_ScheduledHour", QStringLiteral("6"));
    S.SetStr(u"Log3_ScheduledMinute", QStringLiteral("45"));
    S.SetDate(u"Log3_StartDate", 0);
    S.SetDate(u"Log3_EndDate", DateTime::EncodeDate(2024, 5, 6));
    S.SetTime(u"Log3_EndTime", DateTime::EncodeTime(13, 14, 15));
    // "tail" has no semicolon behind it and so is not an entry; it disappears from the list and
    // from the text stored later.
    S.SetStr(u"Log3_DataLogSet", QStringLiteral("4000: Frequency;405A: THD Volts AN/AB;tail"));
    ASSERT_TRUE(Show(qbDataLog3Settings));
    // A start date of 0 is replaced while the page loads, and the replacement is written back to
    // the settings, not only shown.
    EXPECT_EQ(S.Date(u"Log3_StartDate"), DateTime::EncodeDate(2000, 1, 1));
    EXPECT_EQ(Control<QDateEdit>("DatePickerStartTime")->date(), QDate(2000, 1, 1));
    EXPECT_EQ(Control<QDateEdit>("DatePickerEndTime")->date(), QDate(2024, 5, 6));
    EXPECT_EQ(Control<QTimeEdit>("TimePickerEndTime")->time(), QTime(13, 14, 15));
    EXPECT_TRUE(Control<QRadioButton>("RadioScheduledMode")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("RadioContinuousMode")->isChecked());
    EXPECT_EQ(Items("ListDataLogSet"), (QStringList{"4000: Frequency", "405A: THD Volts AN/AB"}));

    // Puts wrong values behind the page's back, so the checks below hold only if StoreSettings
    // writes the mode from the controls.
    S.SetInt(u"Log3_LoggingTimer", 5);
    S.SetBool(u"Log3_ScheduledMode", false);
    Settings()->StoreSettings();
    EXPECT_EQ(S.Int(u"Log3_LoggingTimer"), 0);
    EXPECT_TRUE(S.Bool(u"Log3_ScheduledMode"));
    EXPECT_EQ(S.Str(u"Log3_ScheduledMinute"), "45");
    EXPECT_EQ(S.Time(u"Log3_EndTime"), DateTime::EncodeTime(13, 14, 15));
    EXPECT_EQ(S.Str(u"Log3_DataLogSet"), "4000: Frequency;405A: THD Volts AN/AB;");
    EXPECT_EQ(Form->DataLogRegisterLists[2], (QStringList{"4000: Frequency", "405A: THD Volts AN/AB"}));

    // The window mode, and no mode at all.
    for (int Mode : {1, -1, 0}) {
        SCOPED_TRACE(Mode);
        // Loading and then storing must bring back the same mode. The scheduled button is still
        // checked when the loop begins, so each load also has to clear what was selected before.
        S.SetInt(u"Log3_LoggingTimer", Mode);
        S.SetBool(u"Log3_ScheduledMode", false);
        Settings()->LoadSettings();
        Settings()->StoreSettings();
        EXPECT_EQ(S.Int(u"Log3_LoggingTimer"), Mode);
        EXPECT_FALSE(S.Bool(u"Log3_ScheduledMode"));
    }
}

TEST_F(VarnikDataLogPages, UpdateDeviceAsksTwiceThenWritesTheLog)
{
    OpenPage(qbDataLog2Settings);
    Add(dlcRealTimeMetering, {"Frequency"});
    Control<QLineEdit>("EditInterval")->setText(QStringLiteral("15"));
    // Log 1 ends at 0 here, so position 3 means 3 sectors for log 2.
    Control<TTrackBar>("TrackBar2")->setValue(3);
    EXPECT_EQ(Text("EditSectors"), "3");
    // A copy, to prove that No to the second question leaves the settings as they were.
    const TVarnikSettings Before = Form->Settings;
    const QString Notice = QStringLiteral("Notice: Data Log 1, 2 and 3 will be erased!");
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes).reply(PromptNo);
        Settings()->ButtonUpdateClick();
        ASSERT_EQ(Prompts.texts().size(), 2);
        EXPECT_EQ(Prompts.texts().at(1), Notice);
        // The erase warning defaults to No, so confirming it without choosing does not erase the
        // logs.
        EXPECT_EQ(Prompts.asked().at(1).defaultButton, PromptNo);
        EXPECT_EQ(Prompts.asked().at(1).icon, PromptIcon::Warning);
        EXPECT_TRUE(Form->Settings == Before);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptYes);
    Settings()->ButtonUpdateClick();
    // The page's values reach the settings only after the second Yes.
    EXPECT_EQ(Form->Settings.Str(u"Log2_Interval"), "15");
    ASSERT_EQ(Form->CommandQueue.size(), 7);
    // Function 0x10 writes two registers, 4 bytes, at log 2's header address 0x11C0. The data
    // begins with the register count, 02.
    EXPECT_TRUE(Form->CommandQueue.at(0).startsWith("01,10,11,C0,00,02,04,02,"));
    // The list is always written in full: 0x75 = 117 words, 0xEA = 234 bytes. Frequency is sent as
    // both of its registers, 0x4000 and 0x4001, followed by zeros.
    EXPECT_TRUE(Form->CommandQueue.at(1).startsWith("01,10,11,C2,00,75,EA,40,00,40,01,00,00"));
    // Marks log 2 as newly written; the next header from the meter uses this mark to check the
    // record size.
    EXPECT_TRUE(Form->DataLogSettingsWritten[1]);
}

TEST_F(VarnikDataLogPages, UpdateDeviceRefusesAListAboveTheBudget)
{
    OpenPage(qbDataLog1Settings);
    // Plants an overdrawn budget in the form and in the field. The refusal is the only prompt, so
    // it comes before the two questions, and no command is queued.
    Form->DataLogBytesFree[0] = -2;
    Control<QLineEdit>("EditBytesRemaining")->setText(QStringLiteral("-2"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Settings()->ButtonUpdateClick();
    EXPECT_EQ(Prompts.texts(), QStringList{"Too many Data Log Parameters!"});
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// After new settings, the next header with a setting error of that log says so on its page.
TEST_F(VarnikDataLogPages, TheHeaderAfterNewSettingsChecksTheRecordSize)
{
    OpenPage(qbDataLog2Settings);
    Form->DataLogSettingsWritten = {true, true, false};
    // The status 0xC2 reports a setting error of log 2, the log of the page shown.
    View()->ShowRegisters(0x6000, {0, 0x00C2, 0, 0});
    // One header uses up all the marks, also the one of log 1, which had no error.
    EXPECT_EQ(Form->DataLogSettingsWritten, (std::array<bool, 3>{false, false, false}));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    // The message is shown from the event loop and not inside ShowRegisters, so it appears only
    // once the events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(),
              QStringList{"The value of Record Size is wrong. Please set Data Log 2 Settings again."});
    // The settings page of another log: the check is answered without a message.
    ASSERT_TRUE(Show(qbDataLog1Settings));
    Form->DataLogSettingsWritten = {false, true, false};
    View()->ShowRegisters(0x6000, {0, 0x00C2, 0, 0});
    QCoreApplication::processEvents();
    // Still the one message from before, although log 2's mark was set and is cleared again.
    EXPECT_EQ(Prompts.texts().size(), 1);
    EXPECT_EQ(Form->DataLogSettingsWritten, (std::array<bool, 3>{false, false, false}));
}

// ---- the reader page ----

namespace {

// A meter behind the reader page: answers the window controls and reads the page queues with
// a log of Used records of Size bytes (record i numbered 1000 + i), and notes the windows.
class LogMeter
{
public:
    LogMeter(TFormVarnikForm &Form, TFormVarnik &View, int Log, qint64 Used, int Size)
        : Form(Form), View(View), Log(Log), Used(Used), Size(Size)
    {
    }

    // The twelve words of a log's status: the number of records in words 2 and 3, high word first,
    // the record size in word 4, then two times of three words. 0x1803, 0x010A, 0x0000 is
    // 2024-03-01 10:00:00.
    QVector<quint16> Status() const
    {
        return {0, 65000, quint16(Used >> 16), quint16(Used), quint16(Size), 0,
                0x1803, 0x010A, 0x0000, 0x1803, 0x010A, 0x0500};
    }
    // Log counts from 0 here, so the first log's status lies at 0x6100 and the second's at 0x6200.
    void ShowStatus() { View.ShowRegisters(quint16(0x6100 + 0x100 * Log), Status()); }

    // Serves the command queue until it runs dry.
    void Serve()
    {
        // Answering one query may make the page queue the next, so the loop goes on until the page
        // stops asking. Each query is taken out before it is answered, so a new one is not lost.
        while (!Form.CommandQueue.isEmpty()) {
            const QString Query = Form.CommandQueue.takeFirst();
            const QStringList B = Query.split(QLatin1Char(','));
            if (Query.startsWith(QLatin1String("01,10,60,00,00,04,08,"))) {
                // The data starts at item 7 of the command. The window's record count is the high
                // byte of its second word, and its last four bytes are the offset: 0C and
                // 00,00,00,46 ask for 12 records from record 70, counted from 0.
                Count = B.at(9).toInt(nullptr, 16);
                Offset = (B.at(11) + B.at(12) + B.at(13) + B.at(14)).toLongLong(nullptr, 16);
                Windows << QStringLiteral("%1+%2").arg(Offset).arg(Count);
            } else if (Query == QLatin1String("01,03,60,00,00,7C")) {
                // The read of 0x7C = 124 words returns the window set by the last write, so the
                // write has to come first.
                View.ShowRegisters(0x6000, Window());
            } else if (Query == QStringLiteral("01,03,6%1,00,00,0C").arg(Log + 1)) {
                ShowStatus();
            }
        }
    }

    QStringList Windows;

private:
    QVector<quint16> Window() const
    {
        // Four words of header. The low byte of the second is the memory status, and 0 there is
        // normal, so the read goes on.
        QVector<quint16> W = {quint16(Log << 8), quint16(Count << 8), quint16(Offset >> 16), quint16(Offset)};
        // Stops at the end of the log, even if the window asks for more.
        for (int J = 0; J < Count && Offset + J < Used; ++J) {
            const qint64 Number = 1000 + Offset + J;
            W << quint16(Number >> 16) << quint16(Number) << 0x1803 << 0x010A << 0;
            // Fills the record up to Size bytes. With 20 bytes that is ten words: five for number
            // and time, four for the values and one at the end.
            W << QVector<quint16>(Size / 2 - 6, 0) << 0;
        }
        // Pads with zeros to the length of the query. Twelve records of 20 bytes fill it exactly:
        // 4 + 12 * 10 = 124.
        W.resize(124);
        return W;
    }

    // Form and view are only referred to, so the meter must not outlive them.
    TFormVarnikForm &Form;
    TFormVarnik &View;
    int Log;
    qint64 Used;
    int Size;
    int Count = 0;
    qint64 Offset = 0;
};

}  // namespace

TEST_F(VarnikDataLogPages, AReadRequestsItsWindowsAndFillsTheGrid)
{
    struct Case
    {
        int Mode;
        qint64 Used;
        int Size;
        const char *Start;
        QStringList Windows;   // the first ones
        int Rows;
        const char *FirstNumber;
    };
    // A window holds as many whole records as fit into 120 words: 12 of 20 bytes, 7 of 34, 10 of
    // 24 and 9 of 26. Mode 0 takes the last 50, so 120 records start at 70. Mode 1 begins at
    // record 2726, offset 2725, with a short window of 5 up to 2730, a multiple of ten. Mode 2
    // runs from the start record to the end of the log.
    const Case Cases[] = {
        {0, 120, 20, "1", {"70+12", "82+12", "94+12", "106+12", "118+2"}, 50, "1070"},
        {0, 50, 34, "1", {"0+7", "7+7", "14+7", "21+7", "28+7", "35+7", "42+7", "49+1"}, 50, "1000"},
        {1, 5000, 24, "2726", {"2725+5", "2730+10", "2740+10"}, 1000, "3725"},
        {2, 30, 26, "28", {"27+3"}, 3, "1027"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Size);
        OpenPage(qbDataLog);
        ASSERT_NE(Reader(), nullptr);
        Form->CommandQueue.clear();
        LogMeter Meter(*Form, *View(), 0, C.Used, C.Size);
        // The page needs the record size and the number of records from this status before it can
        // plan the windows.
        Meter.ShowStatus();
        EXPECT_EQ(Text("LabelRecordSize1"), QString::number(C.Size));
        EXPECT_EQ(Text("LabelUsedRecord1"), QString::number(C.Used));
        Control<QComboBox>("ComboDataCount")->setCurrentIndex(C.Mode);
        Control<QLineEdit>("EditStartRecord")->setText(QLatin1String(C.Start));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Reader()->ButtonReadAllClick();
        EXPECT_TRUE(Control("ButtonStopReading")->isEnabled());
        EXPECT_FALSE(Control("ButtonReadAll")->isEnabled());
        // Runs the whole reading: each window shown makes the page ask for the next one.
        Meter.Serve();
        // Compares only the windows listed, since the reading of 1000 records goes on far beyond
        // them.
        EXPECT_EQ(Meter.Windows.mid(0, C.Windows.size()), C.Windows);
        auto *Grid = Control<QTableWidget>("StringGridDataLog");
        EXPECT_EQ(Grid->rowCount(), C.Rows);
        ASSERT_NE(Grid->item(C.Rows - 1, 0), nullptr);
        EXPECT_EQ(Grid->item(0, 1)->text(), "2024-03-01 10:00:00");
        // Record numbers rise by one from row to row, so the last row proves that no window was
        // skipped or shown twice.
        EXPECT_EQ(Grid->item(C.Rows - 1, 0)->text(), QString::number(QString::fromLatin1(C.FirstNumber).toInt() + C.Rows - 1));
        EXPECT_EQ(Grid->item(0, 0)->text(), C.FirstNumber);
        EXPECT_EQ(Control<QProgressBar>("ProgressRead")->value(), 100);
        EXPECT_EQ(Text("LabelRemainingTime"), "Remaining 00:00:00");
        EXPECT_FALSE(Control("ButtonStopReading")->isEnabled());
        EXPECT_TRUE(Control("ButtonReadAll")->isEnabled());
        EXPECT_FALSE(Form->DataLogReading[0]);
    }
}

// Stop ends the read at once: the window it asked for and that is still queued never goes out.
TEST_F(VarnikDataLogPages, StopEndsTheReadAtOnce)
{
    OpenPage(qbDataLog);
    Form->CommandQueue.clear();
    LogMeter Meter(*Form, *View(), 0, 120, 20);
    Meter.ShowStatus();
    ScriptedPrompt Prompts;
    // The answers in order: start the read, do not stop it, stop it.
    Prompts.reply(PromptYes).reply(PromptNo).reply(PromptYes);
    Reader()->ButtonReadAllClick();
    Reader()->ButtonStopReadingClick();   // No: the read goes on
    EXPECT_TRUE(Control("ButtonStopReading")->isEnabled());
    Reader()->ButtonStopReadingClick();
    EXPECT_EQ(Prompts.texts().at(1), "Are you sure you want to stop reading the data log?");
    EXPECT_FALSE(Control("ButtonStopReading")->isEnabled());
    EXPECT_TRUE(Control("ProgressRead")->isHidden());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Meter.Serve();
    EXPECT_EQ(Meter.Windows, QStringList());
    // Row 11 would hold the last record of the first window of twelve.
    EXPECT_EQ(Control<QTableWidget>("StringGridDataLog")->item(11, 0), nullptr);
}

// A read ends by itself when polling stops or a header reports a memory state while it runs:
// the controls come back as after Stop, the reason is shown, no further window is asked for,
// and the view may leave the page.
TEST_F(VarnikDataLogPages, AReadEndsWhenPollingStopsOrTheMemoryChangesState)
{
    struct Case
    {
        int Status;   // -1: polling stops
        const char *Reason;
    };
    // 0xC1 is the setting error of log 1, the log being read here.
    const Case Cases[] = {
        {-1, "Reading stopped: polling stopped"},
        {255, "Reading stopped: Fault"},
        {170, "Reading stopped: Memory is being erased"},
        {187, "Reading stopped: Memory is ready"},
        {0xC1, "Reading stopped: Setting Error"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Reason);
        OpenPage(qbDataLog);
        LogMeter Meter(*Form, *View(), 0, 120, 20);
        Meter.ShowStatus();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Reader()->ButtonReadAllClick();
        ASSERT_TRUE(Control("ButtonStopReading")->isEnabled());
        if (C.Status < 0) {
            // The connection has to count as stopped before the form is told so.
            Link->Started = false;
            Form->PollingStopped();
        } else {
            View()->ShowRegisters(0x6000, {0, quint16(C.Status), 0, 0});
        }
        EXPECT_FALSE(Control("ButtonStopReading")->isEnabled());
        for (const char *Name : {"ButtonReadAll", "ComboDataLog", "ComboDataCount", "EditStartRecord"})
            EXPECT_TRUE(Control(Name)->isEnabled()) << Name;
        EXPECT_TRUE(Control("ProgressRead")->isHidden());
        // The label normally shows the remaining time and now carries the reason, so it stays
        // visible while the bar is hidden.
        EXPECT_FALSE(Control("LabelRemainingTime")->isHidden());
        EXPECT_EQ(Text("LabelRemainingTime"), C.Reason);
        EXPECT_FALSE(Form->DataLogReading[0]);
        Meter.Serve();   // the window in flight, if any, is still shown; none follows
        // Only the window already asked for when the read ended may still go through.
        EXPECT_LE(Meter.Windows.size(), 1);
        bool Allowed = true;
        View()->TreeViewDataChanging(nullptr, Allowed);
        EXPECT_TRUE(Allowed);
        bool TabAllowed = true;
        View()->PageControlIndexChanging(TabAllowed);
        EXPECT_TRUE(TabAllowed);
        // The question at the start is the only prompt; the reason for the end appears in the
        // label and not in a message.
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to read the data log?"});
        // Called by hand between the cases. The test framework calls it again after the test, so
        // it has to bear being called twice.
        TearDown();
    }
}

TEST_F(VarnikDataLogPages, WindowStatusesAndRefusedReads)
{
    OpenPage(qbDataLog);
    Form->CommandQueue.clear();
    // The second log, with 40 records, so start record 41 is the first one out of range.
    LogMeter Meter(*Form, *View(), 1, 40, 20);
    Meter.ShowStatus();
    Control<QComboBox>("ComboDataLog")->setCurrentIndex(1);
    struct Case
    {
        quint16 Status;
        int Mode;
        const char *Start;
        QStringList Labels;
        QStringList Prompts;   // after the status
    };
    const QString Busy = QStringLiteral("Memory is being erased, please wait and try later.");
    const QString Setting = QStringLiteral("The value of Record Size is wrong. Please set Data Log 2 Settings again.");
    const QString Ask = QStringLiteral("Are you sure you want to read the data log?");
    const QString Range = QStringLiteral("Range: 1~Used");
    // An erase in progress and a setting error refuse the read before the question is asked. The
    // other statuses let the question through, and then the start record is refused. 0xC2 marks
    // log 2 alone and 0xC7 all three logs.
    const Case Cases[] = {
        {170, 0, "1", {"Memory is being erased", "Memory is being erased", "Memory is being erased"}, {Busy}},
        {0xC2, 0, "1", {"Normal", "Setting Error", "Normal"}, {Setting}},
        {0xC7, 0, "1", {"Setting Error", "Setting Error", "Setting Error"}, {Setting}},
        {255, 1, "0", {"Fault", "Fault", "Fault"}, {Ask, Range}},
        {187, 1, "41", {"Memory is ready", "Memory is ready", "Memory is ready"}, {Ask, Range}},
        {0, 2, "abc", {"Normal", "Normal", "Normal"}, {Ask, "'abc' is not a valid integer value"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Status);
        View()->ShowRegisters(0x6000, {0, C.Status, 0, 0});
        EXPECT_EQ((QStringList{Text("LabelWindowStatus1"), Text("LabelWindowStatus2"), Text("LabelWindowStatus3")}),
                  C.Labels);
        Control<QComboBox>("ComboDataCount")->setCurrentIndex(C.Mode);
        Control<QLineEdit>("EditStartRecord")->setText(QLatin1String(C.Start));
        ScriptedPrompt Prompts;
        // Answers the question and the refusal after it alike, so the texts alone tell how far the
        // read got.
        Prompts.setDefault(PromptYes);
        Reader()->ButtonReadAllClick();
        EXPECT_EQ(Prompts.texts(), C.Prompts);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_FALSE(Control("ButtonStopReading")->isEnabled());
        EXPECT_TRUE(Control("ComboDataLog")->isEnabled());
    }
    // A memory state enables Read; a normal header only once the settings have been read.
    EXPECT_TRUE(Control("ButtonReadAll")->isEnabled());
}

TEST_F(VarnikDataLogPages, AnEmptyLogEndsTheReadAtOnce)
{
    OpenPage(qbDataLog);
    Form->CommandQueue.clear();
    // No records at all: the read is confirmed, finds nothing to ask for and gives the controls
    // back without queueing a window.
    LogMeter Meter(*Form, *View(), 0, 0, 20);
    Meter.ShowStatus();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Reader()->ButtonReadAllClick();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_FALSE(Control("ButtonStopReading")->isEnabled());
    EXPECT_TRUE(Control("ButtonReadAll")->isEnabled());
}

TEST_F(VarnikDataLogPages, StartTimeAndStartRecordConvertByTheInterval)
{
    using P = TFrameQBG_DataLog;
    // Time of the first record, which the conversions below count from.
    const TDateTime F = At(2024, 3, 1, 10, 0);
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 9, 0), F, 15), 1);    // before the first
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 9, 50), F, 15), 1);
    // One interval before the first record would work out as 0, but records count from 1.
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 9, 45), F, 15), 1);   // never record 0
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 11, 0), F, 0), 1);    // no interval
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 10, 30), F, 15), 3);
    // Rounds down: 44 minutes hold two whole intervals of 15, so the start is record 3 until
    // 10:45.
    EXPECT_EQ(P::StartRecordOfTime(At(2024, 3, 1, 10, 44), F, 15), 3);
    // One second as a fraction of a day, the tolerance for the sums of fractions below.
    const double Second = 1.0 / 86400;
    // Record 5 lies four intervals after the first: 10:00 plus 60 minutes.
    EXPECT_NEAR(P::TimeOfStartRecord(QStringLiteral("5"), F, 15), At(2024, 3, 1, 11, 0), Second);
    EXPECT_NEAR(P::TimeOfStartRecord(QStringLiteral("0"), F, 15), F, Second);
    // Two intervals after 23:00 would be 23:30 in 1999; times before 2000 are raised to
    // 2000-01-01, which is also the result for a text that is no number.
    EXPECT_NEAR(P::TimeOfStartRecord(QStringLiteral("3"), At(1999, 12, 31, 23, 0), 15), At(2000, 1, 1), Second);
    EXPECT_NEAR(P::TimeOfStartRecord(QStringLiteral("abc"), F, 15), At(2000, 1, 1), Second);

    // On the page: the record mode's start becomes a time and back.
    OpenPage(qbDataLog);
    // The page takes the interval from the log's settings, so it has to be there before the modes
    // are switched.
    Form->Settings.SetStr(u"Log1_Interval", QStringLiteral("15"));
    LogMeter Meter(*Form, *View(), 0, 100, 20);
    Meter.ShowStatus();
    EXPECT_EQ(Text("LabelFirstRecord1"), "2024-03-01 10:00:00");
    auto *Count = Control<QComboBox>("ComboDataCount");
    Count->setCurrentIndex(1);
    Control<QLineEdit>("EditStartRecord")->setText(QStringLiteral("5"));
    // Mode 3 starts from a time instead of a record number, so the input fields swap places and
    // the record entered is converted.
    Count->setCurrentIndex(3);
    EXPECT_FALSE(Control("DatePickerStartTime")->isHidden());
    EXPECT_TRUE(Control("EditStartRecord")->isHidden());
    EXPECT_EQ(Control<QTimeEdit>("TimePickerStartTime")->time(), QTime(11, 0));
    Control<QTimeEdit>("TimePickerStartTime")->setTime(QTime(12, 0));
    Count->setCurrentIndex(1);
    // Two hours after the first record are eight intervals, hence record 9.
    EXPECT_EQ(Text("EditStartRecord"), "9");
    EXPECT_FALSE(Control("EditStartRecord")->isHidden());
}

TEST(VarnikDataLogReaderPage, RemainingTimeByConnection)
{
    using P = TFrameQBG_DataLog;
    // The window of 12 at 70 leaves 38 of the 50 records to read. With 1000 instead of 100 the
    // same rest takes longer, though not ten times as long.
    EXPECT_EQ(P::RemainingText(50, 70, 70, 12, 100, true), "Remaining 00:00:03");
    EXPECT_EQ(P::RemainingText(50, 70, 70, 12, 1000, true), "Remaining 00:00:08");
    EXPECT_EQ(P::RemainingText(64000, 0, 0, 9, 1000, false), "Remaining 04:56:15");
    EXPECT_EQ(P::RemainingText(64000, 0, 0, 9, 100, false), "Remaining 01:28:53");
    // The window of 2 at 118 ends at 120, which is 70 + 50, so nothing remains.
    EXPECT_EQ(P::RemainingText(50, 70, 118, 2, 100, true), "Remaining 00:00:00");
}

TEST(VarnikDataLogReaderPage, ReadRanges)
{
    struct Case
    {
        int Mode;
        qint64 Used, Start, First, Last;
    };
    // Start counts from 1, First and Last from 0, both included. Mode 0 takes at most the last 50
    // records, mode 1 at most 1000 and mode 2 at most 64000 from the start. Start 4500 of 5000
    // ends with the log at 4999, and start 2 of 70000 gives 1 to 64000.
    const Case Cases[] = {
        {0, 120, 1, 70, 119}, {0, 50, 1, 0, 49}, {0, 7, 1, 0, 6},
        {1, 5000, 1, 0, 999}, {1, 5000, 4500, 4499, 4999}, {1, 1000, 1, 0, 999},
        {2, 70000, 2, 1, 64000}, {2, 64000, 2, 1, 63999},
    };
    for (const Case &C : Cases) {
        // Start at -1, which no row expects, so a result that is never set shows up as a failure.
        qint64 First = -1, Last = -1;
        TFrameQBG_DataLog::ReadRange(C.Mode, C.Used, C.Start, First, Last);
        EXPECT_EQ(First, C.First) << C.Mode << " " << C.Used;
        EXPECT_EQ(Last, C.Last) << C.Mode << " " << C.Used;
    }
}
