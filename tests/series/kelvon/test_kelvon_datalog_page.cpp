// The Kelvon B Data Log page: the status it shows, the start rules of Read, Stop that leaves
// the user's own requests queued, Clear Data Log behind the gate and "Yes", and the grid the
// answers fill.
#include "KelvonViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/kelvon/frmQKB_DataLog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

// A status block: used records, records per read, last and first record numbers; the first
// record at 2024-01-02 03:00:00.
QVector<quint16> KelvonStatusWords(quint32 Used, int PerRead, quint32 Last, quint32 First)
{
    // The 32-bit numbers go high word first. Each time is three words with one byte per part:
    // 0x1805, 0x0607, 0x0809 is 2024-05-06 07:08:09. The closing 0 is the status that the page
    // shows as "Normal".
    return {0, 60000, quint16(Used >> 16), quint16(Used), quint16(PerRead), quint16(Last >> 16), quint16(Last),
            quint16(First >> 16), quint16(First), 0x1805, 0x0607, 0x0809, 0x1801, 0x0203, 0x0000, 0};
}

// A write of one register at 0x0100, outside the blocks the data-log read uses. It stands for a
// request the user queued before the read.
const QString KelvonGeneralWrite = QStringLiteral("01,10,01,00,00,01,02,04,D2");

class KelvonDataLogPage : public KelvonViewTest
{
protected:
    void OpenPage(bool Tcp = false)
    {
        // The firmware and the data-log flag must be set before the view is made again, because
        // the view built before them does not know about either.
        OpenWindow(kmB, Tcp, true, &NewView<TFormKelvon>, [](TFormKelvonForm &F) {
            F.FirmwareText = QStringLiteral("2.01");
            F.DataLogPresent = true;
            F.FreeView();
            F.CreateView();
        });
        Form->DevicePassword = QStringLiteral("1234");
        ASSERT_TRUE(Show(qkDataLog));
        ASSERT_NE(qobject_cast<::TFrameQKB_DataLog *>(Page()), nullptr);
        // Whatever opening the page queued is dropped, so the tests can compare the whole queue
        // with what their own clicks add.
        Form->CommandQueue.clear();
    }
    void ShowStatus(quint32 Used, int PerRead, quint32 Last, quint32 First)
    {
        // The block is handed to the view as if the meter had answered a read at 0x0700.
        View()->ShowRegisters(0x0700, KelvonStatusWords(Used, PerRead, Last, First));
    }
    void ClickRead()
    {
        // The question comes up on every click, even when the read then finds no records to ask
        // for.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>("ButtonRead")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to start reading it?"});
    }
    QString Text(const char *Name) const { return Control<QLabel>(Name)->text(); }
};

QString KelvonWindowWrite(quint32 Start)
{
    // Eight records per read is fixed here, so it only matches tests whose status block also says
    // 8.
    return TKelvonDataLogRead::WindowWrite(Start, 8);
}

}  // namespace

TEST_F(KelvonDataLogPage, StatusBlockFillsTheLabels)
{
    OpenPage();
    ShowStatus(120, 8, 130, 11);
    EXPECT_EQ(Text("LabelMaxRecords"), "60000");
    EXPECT_EQ(Text("LabelUsedRecords"), "120");
    EXPECT_EQ(Text("LabelLastRecordNum"), "130");
    EXPECT_EQ(Text("LabelFirstRecordNum"), "11");
    EXPECT_EQ(Text("LabelLastRecordTime"), "2024-05-06 07:08:09");
    EXPECT_EQ(Text("LabelFirstRecordTime"), "2024-01-02 03:00:00");
    EXPECT_EQ(Text("LabelDataLogStatus"), "Normal");
    // The page's status also feeds the window's read state, which a read needs before it can
    // start.
    EXPECT_EQ(Form->RecordsPerRead, 8);
}

TEST_F(KelvonDataLogPage, NewestFiftyOfThirtyStartsAtOne)
{
    OpenPage();
    // The newest 50 of 30 records would start at 30 - 50 + 1 = -19, so the start is raised to
    // record 1.
    ShowStatus(30, 8, 30, 1);
    ClickRead();
    EXPECT_TRUE(Form->DataLogReading);
    EXPECT_EQ(Form->CommandQueue,
              QStringList({"01,03,05,00,00,25", KelvonWindowWrite(1), "01,03,06,00,00,7C"}));
    EXPECT_EQ(Control<QLineEdit>("EditStartRecordNum")->text(), "1");
    EXPECT_FALSE(Control<QPushButton>("ButtonRead")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("ButtonStop")->isEnabled());
}

TEST_F(KelvonDataLogPage, NoUsedRecordsSendsNothing)
{
    OpenPage();
    ShowStatus(0, 8, 0, 0);
    ClickRead();
    EXPECT_FALSE(Form->DataLogReading);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_TRUE(Control<QPushButton>("ButtonRead")->isEnabled());
}

TEST_F(KelvonDataLogPage, PickedTimeBecomesAStartRecord)
{
    OpenPage();
    // The start record is worked out from the logging interval: 03:00 to 04:30 is 90 minutes, or 6
    // records of 15 minutes, and 11 + 6 gives 17.
    Form->Settings.SetStr(u"LoggingInterval", QStringLiteral("15"));
    ShowStatus(5000, 8, 5010, 11);
    auto *Combo = Control<QComboBox>("ComboReadRecordsCount");
    // This entry picks the start by time, so the record-number field is hidden, yet it still
    // receives the number that was worked out.
    Combo->setCurrentIndex(3);
    EXPECT_TRUE(Control<QLineEdit>("EditStartRecordNum")->isHidden());
    Control<QDateEdit>("DatePickerStartTime")->setDate(QDate(2024, 1, 2));
    Control<QTimeEdit>("TimePickerStartTime")->setTime(QTime(4, 30));
    ClickRead();
    EXPECT_EQ(Combo->currentText(), "Read 1000 records");
    EXPECT_EQ(Control<QLineEdit>("EditStartRecordNum")->text(), "17");   // FirstRecordNo + 6
    EXPECT_EQ(Form->CommandQueue.value(1), KelvonWindowWrite(17));
}

TEST_F(KelvonDataLogPage, StopKeepsTheUsersOwnRequests)
{
    OpenPage();
    ShowStatus(120, 8, 130, 11);
    Form->CommandQueue << KelvonGeneralWrite;
    ClickRead();
    // One request of the user's and three of the read's: layout, window write and window read.
    ASSERT_EQ(Form->CommandQueue.size(), 4);
    Control<QPushButton>("ButtonStop")->click();
    EXPECT_FALSE(Form->DataLogReading);
    EXPECT_EQ(Form->CommandQueue, QStringList{KelvonGeneralWrite});
    EXPECT_TRUE(Control<QPushButton>("ButtonRead")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonStop")->isEnabled());
}

TEST_F(KelvonDataLogPage, ClearGoesOnlyAfterTheGateAndYes)
{
    OpenPage(true);
    auto *Button = Control<QPushButton>("ButtonClearDataLog");
    {
        // Each round has its own scripted prompt in its own scope, so its list of questions starts
        // empty. Cancelling the password means the second question is not asked.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptCancel);
        Button->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Input device password:"});
    }
    {
        ScriptedPrompt Prompts;
        // The right password alone is not enough: a No to the question must leave the queue empty
        // too.
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptNo);
        Button->click();
        EXPECT_EQ(Prompts.texts(),
                  (QStringList{"Input device password:", "Are you sure you want to clear data log?"}));
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Button->click();
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,01,29,00,01,02,00,AA"});
}

TEST_F(KelvonDataLogPage, AnswersFillTheGridAndEndTheRead)
{
    OpenPage();
    ShowStatus(120, 8, 130, 11);
    Control<QComboBox>("ComboReadRecordsCount")->setCurrentIndex(1);
    Control<QLineEdit>("EditStartRecordNum")->setText(QStringLiteral("101"));
    ClickRead();
    QVector<quint16> Layout(11, 0);
    // Word 10 is the number of logged registers. The two named next form one 32-bit counter, so
    // the grid gets one value column after the number and the time.
    Layout[10] = 2;
    Layout << 0x020A << 0x020B;
    Layout.resize(37, 0xFFFF);
    View()->ShowRegisters(0x0500, Layout);
    // Words 1 and 2 are the first record number. 0x0802 holds 8 records per read in the high byte
    // and 2 records in this answer in the low byte.
    QVector<quint16> Window = {0, 0, 101, 0x0802};
    // Each record is three words of time and one word per logged register, high word first, so the
    // two records carry the counts 7 and 8.
    Window << 0x1805 << 0x0607 << 0x0800 << 0 << 7 << 0x1805 << 0x0607 << 0x0801 << 0 << 8;
    Window.resize(124);
    View()->ShowRegisters(0x0600, Window);
    auto *Grid = Control<QTableWidget>("StringGridDataLog");
    ASSERT_EQ(Grid->columnCount(), 3);
    EXPECT_EQ(Grid->horizontalHeaderItem(2)->text(), "DI Counter 1");
    ASSERT_EQ(Grid->rowCount(), 2);
    EXPECT_EQ(Grid->item(1, 0)->text(), "102");
    EXPECT_EQ(Grid->item(1, 1)->text(), "2024-05-06 07:08:01");
    EXPECT_EQ(Grid->item(1, 2)->text(), "8");
    EXPECT_EQ(Control<QLineEdit>("EditStartRecordNum")->text(), "103");
    // The low byte 0xFE is the erasing status, and the answer starts at 103, the record expected
    // next.
    QVector<quint16> Erasing = {0, 0, 103, 0x08FE};
    Erasing.resize(124);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    View()->ShowRegisters(0x0600, Erasing);
    // Pending events run before the checks, so a message shown from the event loop is counted as
    // well.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->DataLogReading);
    EXPECT_EQ(Prompts.texts(), QStringList{"The data log is being erased. Please try again later!"});
    EXPECT_EQ(Grid->rowCount(), 2);   // the rows read stay
    EXPECT_EQ(Control<QLabel>("LabelDescription")->text(), "(101~102)");
}

// A send-all refused during a read takes the user to the settings page of its group: the read
// ends there as Stop ends it, and the Data Log page shown again can read at once.
TEST_F(KelvonDataLogPage, ASendAllRefusedDuringAReadEndsTheRead)
{
    OpenPage();
    ShowStatus(120, 8, 130, 11);
    ClickRead();
    ASSERT_TRUE(Form->DataLogReading);
    // Address 0 makes the send-all fail its check, which is what moves the user to another page in
    // the middle of the read.
    Form->Settings.SetStr(u"Address", QStringLiteral("0"));
    {
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        Form->SendAllSettings();
        EXPECT_EQ(Prompts.texts(), QStringList{"Invalid device address"});
    }
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQKB_GeneralSettings"));
    EXPECT_FALSE(Form->DataLogReading);
    // Empty means two things here: the read's requests were taken out, and the refused send-all
    // put none in.
    EXPECT_TRUE(Form->CommandQueue.isEmpty()) << Form->CommandQueue.join(' ').toStdString();
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetDataView);
    Select(View()->TreeViewData, "Data Log");
    ASSERT_NE(qobject_cast<::TFrameQKB_DataLog *>(Page()), nullptr);
    EXPECT_TRUE(Control<QPushButton>("ButtonRead")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonStop")->isEnabled());
}
