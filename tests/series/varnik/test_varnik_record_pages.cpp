// The record list pages and the Event Log page of the Varnik view: designed rows, cell colours,
// reset commands, exports, and the event reading driven through the page and the view.
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "series/varnik/frmVarnik.h"
#include "shell/controls/CellColourDelegate.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace VarnikTest;

namespace {

// The NewView template instantiated for TFormVarnik; OpenPages passes it to Open, so the tests
// here work on that view class.
const TViewClass VarnikView = &NewView<TFormVarnik>;

// Fixture for tests that feed register answers to the view with ShowRegisters and then read the
// lists, the controls and the command queue. OpenPages comes first in each test; a test that needs
// a second firmware calls TearDown before opening again.
class VarnikRecordPages : public VarnikViewTest
{
protected:
    // The ident text carries the firmware in its middle: "3.01" gives "CB 2HW103.01230415". It is
    // written after Open, on the form that Open leaves in place.
    void OpenPages(int Model, const char *Firmware, bool Polling = true)
    {
        Open(Model, QLatin1String(Firmware), false, Polling, VarnikView);
        Form->VarnikIdentText = QStringLiteral("CB 2HW10") + QLatin1String(Firmware) + QStringLiteral("230415");
    }
    QTreeWidget *List(const char *Name) const { return Control<QTreeWidget>(Name); }
    // The event window of records First.. (Count of them) as the meter answers it.
    static QVector<quint16> EventWindow(int Newest, int First, int Count)
    {
        // Three header words come first, then eight words per record, the fourth of them being the
        // record's index K within the window.
        QVector<quint16> W = {quint16(Newest), quint16(First), quint16(Count)};
        for (int K = 0; K < Count; ++K)
            W << 0x1A03 << 0x0405 << 0x0607 << quint16(K) << 2 << 230 << 90 << 12;
        // A full window of ten takes 3 + 10 * 8 = 83 words, the 0x53 that the read request asks
        // for. A smaller Count is padded with zero words, so the answer keeps its fixed length.
        W.resize(83);
        return W;
    }
};

// The 28 captions in row order. The first 25 stand on each firmware tested here; the last three,
// the current demands, are blank below "1.40", which is why the tests cut the list at 25.
const QStringList MaxMinChannels = {
    "Volts AN", "Volts BN", "Volts CN", "Volts AB", "Volts BC", "Volts CA", "I A", "I B", "I C",
    "Watt Total", "VAR Total", "VA Total", "Pwr Factor Total", "Frequency", "Watt Total (Demand)",
    "VAR Total (Demand)", "VA Total (Demand)", "Unbalance V", "Unbalance I", "THD Volts AN/AB",
    "THD Volts BN/CA", "THD Volts CN/BC", "THD I A", "THD I B", "THD I C", "I A (Demand)",
    "I B (Demand)", "I C (Demand)"};

}  // namespace

TEST_F(VarnikRecordPages, DesignedRowsAndColumns)
{
    OpenPages(imA, "3.01");
    ASSERT_TRUE(Show(qbMaxAndMin));
    EXPECT_EQ(Headers(List("ListViewMaxMin")),
              QStringList({"Channel", "Maximum", "Time Stamp", "Minimum", "Time Stamp"}));
    EXPECT_EQ(Column(List("ListViewMaxMin"), 0), MaxMinChannels);
    // Column 4 is the time stamp of the minimum. It has 28 empty cells because the rows are
    // designed in advance and no register answer has been shown yet.
    EXPECT_EQ(Column(List("ListViewMaxMin"), 4), QStringList(28, QString()));
    ASSERT_TRUE(Show(qbSOELog));
    EXPECT_EQ(Headers(List("ListViewSOE")),
              QStringList({"No.", "Time Stamp", "ms", "DI 1", "DI 2", "DI 3", "DI 4", "DI 5", "DI 6"}));
    // The 20 numbered rows exist before any record arrives, so a block of records has to write
    // into given rows instead of adding its own.
    EXPECT_EQ(Column(List("ListViewSOE"), 0), RowNumbers(20));
    ASSERT_TRUE(Show(qbAlarmLog));
    EXPECT_EQ(Headers(List("ListViewAlarm")),
              QStringList({"No.", "Time Stamp", "ms", "Alarm Channel", "Value", "Status", "Limit ID"}));
    EXPECT_EQ(Column(List("ListViewAlarm"), 0), RowNumbers(16));
    EXPECT_EQ(Control<QPushButton>("ButtonSave")->toolTip(), "Save to File");
    // Below "1.40" the meter keeps no current demand maxima: their rows lose the captions.
    TearDown();
    // The second view starts from a fresh Open, so its captions come from firmware "1.30" and are
    // not left over from the "3.01" run above.
    OpenPages(imA, "1.30");
    ASSERT_TRUE(Show(qbMaxAndMin));
    EXPECT_EQ(Column(List("ListViewMaxMin"), 0), MaxMinChannels.mid(0, 25) + QStringList(3, QString()));
}

TEST_F(VarnikRecordPages, CellsAreColouredByTheirText)
{
    const QColor Red(Qt::red), Lime(0, 255, 0), Blue(Qt::blue);
    // One cell to test: the page to show, the list on it, the column, the text to be coloured and
    // the colour expected for it.
    struct Case
    {
        int Page;
        const char *List;
        int Column;
        const char *Text;
        QColor Colour;
    };
    // The rows pair a text with different columns, because the colour depends on both. "Out" is
    // red in the alarm status column 5 but blue in column 3, and "ON" is red in the SOE input
    // column 3 but blue in the milliseconds column 2. An empty alarm status counts as not out and
    // gives lime.
    const Case Cases[] = {
        {qbAlarmLog, "ListViewAlarm", 5, "Out", Red},
        {qbAlarmLog, "ListViewAlarm", 5, "AND Out", Red},
        {qbAlarmLog, "ListViewAlarm", 5, "In", Lime},
        {qbAlarmLog, "ListViewAlarm", 5, "", Lime},
        {qbAlarmLog, "ListViewAlarm", 3, "Out", Blue},
        {qbAlarmLog, "ListViewAlarm", 6, "1", Blue},
        {qbSOELog, "ListViewSOE", 3, "ON", Red},
        {qbSOELog, "ListViewSOE", 8, "OFF", Lime},
        {qbSOELog, "ListViewSOE", 2, "ON", Blue},
        {qbSOELog, "ListViewSOE", 1, "2026-01-01 00:00:00", Blue},
        {qbMaxAndMin, "ListViewMaxMin", 1, "230.0 V", Blue},
        {qbMaxAndMin, "ListViewMaxMin", 4, "Out", Blue},
        {qbEventLog, "ListViewEvent", 3, "Voltage Sag", Blue},
    };
    OpenPages(imC, "3.01");
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.List) + " " + std::to_string(C.Column) + " " + C.Text);
        ASSERT_TRUE(Show(C.Page));
        // A list without designed rows would have no item to take a colour from, so a blank one is
        // added first.
        if (List(C.List)->topLevelItemCount() == 0)
            new QTreeWidgetItem(List(C.List));
        EXPECT_EQ(Colour(List(C.List), C.Column, QLatin1String(C.Text)), C.Colour);
    }
}

TEST_F(VarnikRecordPages, ResetCommandsAskAndQueueForTheFirmware)
{
    // One reset button on one firmware: the question it must ask, and the frames it must queue
    // once the answer is yes.
    struct Case
    {
        const char *Firmware;
        int Page;
        const char *Button, *Question;
        QStringList Queued;
    };
    // The frames are Modbus requests in hex. On "2.50" the alarm flags are reset by writing 0x10 =
    // 16 registers from 101E, 0x20 = 32 zero bytes; on "3.01" by writing the single value 000A to
    // 1021. Both then read ten registers at 102E. The maximum and minimum reset writes 000A to
    // 1010 and reads nothing back.
    const Case Cases[] = {
        {"2.50", qbAlarmLog, "ButtonClearAlarmFlag", "Are you sure you want to reset all Alarm Log flags?",
         {"01,10,10,1E,00,10,20" + QStringLiteral(",00").repeated(32), "01,03,10,2E,00,0A"}},
        {"3.01", qbAlarmLog, "ButtonClearAlarmFlag", "Are you sure you want to reset all Alarm Log flags?",
         {"01,10,10,21,00,01,02,00,0A", "01,03,10,2E,00,0A"}},
        {"3.01", qbMaxAndMin, "ButtonClearMaxMin", "Are you sure you want to reset maximum and minimum registers?",
         {"01,10,10,10,00,01,02,00,0A"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Button) + " " + C.Firmware);
        OpenPages(imA, C.Firmware);
        ASSERT_TRUE(Show(C.Page));
        ASSERT_TRUE(Control(C.Button)->isEnabled());
        // No comes before Yes on the same open page: a refusal must leave the queue empty and must
        // not spoil the next click.
        for (const int Answer : {PromptNo, PromptYes}) {
            // Emptied before each click, so that the comparison below sees just what this click
            // queued and not requests from showing the page.
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(Answer);
            Control<QPushButton>(C.Button)->click();
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
            // value(0) yields a default entry when nothing was asked, so a prompt that never came
            // fails the comparison instead of reading past the end.
            EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
            EXPECT_EQ(Form->CommandQueue, Answer == PromptYes ? C.Queued : QStringList());
        }
        // With the polling off nothing would send the frames, so the button has to go grey.
        SetPolling(false);
        EXPECT_FALSE(Control(C.Button)->isEnabled());
        // Closes the view before the next case opens another one. GoogleTest calls TearDown once
        // more after the body, so it has to bear a second call with nothing open.
        TearDown();
    }
}

// The export of a meter below "1.40" carries the three rows without captions; each format read
// back, the workbook by another reader.
TEST_F(VarnikRecordPages, MaxMinExportOfAnOldMeter)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpenPages(imA, "1.30");
    ASSERT_TRUE(Show(qbMaxAndMin));
    // Thirteen records of seven words, a value and six stamp words, make the 91 words of the block
    // at 4136. They fill the maxima of rows 0 to 12; the other rows and the minima stay empty.
    QVector<quint16> Maxima;
    for (int K = 0; K < 13; ++K)
        Maxima << quint16(1000 + K) << 2026 << 3 << 4 << 5 << 6 << 7;
    View()->ShowRegisters(0x4136, Maxima);
    const QString Stamp = QStringLiteral("2026-03-04 05:06:07");
    ASSERT_EQ(List("ListViewMaxMin")->topLevelItem(0)->text(2), Stamp);
    // Taken from the cell rather than computed, so the exported text is compared with what the
    // list shows, whatever the voltage format is.
    const QString VoltsAN = List("ListViewMaxMin")->topLevelItem(0)->text(1);

    // The extension in the name decides before the chosen filter does: "m.txt" is saved with
    // filter 3 and still comes out as tabbed text, and "m.CSV" works in capitals. The bare "m"
    // leaves the choice to filter 3 and becomes the workbook "m.xls" read below.
    const std::pair<const char *, int> Files[] = {{"m.txt", 3}, {"m.CSV", 1}, {"m", 3}};
    for (const auto &[Name, Filter] : Files) {
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(Name)), Filter);
        Control<QPushButton>("ButtonSave")->click();
        // The file dialog is the single prompt of a save; a further question or an error message
        // would raise the count.
        EXPECT_EQ(Prompts.asked().size(), 1);
    }
    QFile Text(Dir.filePath("m.txt"));
    ASSERT_TRUE(Text.open(QIODevice::ReadOnly));
    const QStringList TextLines = QString::fromUtf8(Text.readAll()).split(QStringLiteral("\r\n"));
    // One header line and 28 rows. The check is an ASSERT because the lines are then read by index
    // up to 28.
    ASSERT_GE(TextLines.size(), 29);
    EXPECT_EQ(TextLines.at(0), "Channel\tMaximum\tTime Stamp\tMinimum\tTime Stamp");
    // The two tabs at the end stand for the empty minimum and its time stamp: no minima block was
    // shown.
    EXPECT_EQ(TextLines.at(1), "Volts AN\t" + VoltsAN + "\t" + Stamp + "\t\t");
    for (int Row = 26; Row <= 28; ++Row)
        EXPECT_EQ(TextLines.at(Row), "\t\t\t\t") << Row;
    QFile Csv(Dir.filePath("m.CSV"));
    ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
    const QStringList CsvLines = QString::fromUtf8(Csv.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(CsvLines.size(), 29);
    EXPECT_EQ(CsvLines.at(25), "THD I C,,,,");
    EXPECT_EQ(CsvLines.at(28), ",,,,");

    // The sheet is addressed from 1 and its first row is the header, so list row R is found at R +
    // 2: row 24, "THD I C", at 26, and the three blank rows at 27 to 29.
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath("m.xls"));
    ASSERT_EQ(Sheets.size(), 1);
    const XlrdSheet &S = Sheets.first();
    EXPECT_EQ(S.at(1, 1).text(), "Channel");
    EXPECT_EQ(S.at(2, 1).text(), "Volts AN");
    EXPECT_EQ(S.at(2, 3).text(), Stamp);
    EXPECT_EQ(S.at(26, 1).text(), "THD I C");
    for (int Row = 27; Row <= 29; ++Row)
        EXPECT_TRUE(S.at(Row, 1).isEmpty()) << Row;
}

// Read, the windows through the view, a link-state update in the middle, then Stop.
TEST_F(VarnikRecordPages, EventReadThroughThePage)
{
    OpenPages(imC, "3.01");
    ASSERT_TRUE(Show(qbEventLog));
    auto *Read = Control<QPushButton>("ButtonRead");
    auto *Stop = Control<QPushButton>("ButtonStop");
    auto *Combo = Control<QComboBox>("ComboDataCount");
    auto *Progress = Control<QProgressBar>("ProgressBar1");
    auto *Events = List("ListViewEvent");
    // With no read running Read is on, Stop is off and the bar is hidden. The start record is
    // read-only because the first combo entry follows the newest records.
    EXPECT_TRUE(Read->isEnabled());
    EXPECT_FALSE(Stop->isEnabled());
    EXPECT_TRUE(Progress->isHidden());
    EXPECT_TRUE(Control<QLineEdit>("EditStartRecord")->isReadOnly());
    EXPECT_EQ(Headers(Events), QStringList({"No.", "Time Stamp", "ms", "Reason", "Rating (V)",
                                            "Threshold (%)", "Half-cycle"}));

    // Live mode: the pointer poll asks for the newest ten.
    Form->CommandQueue.clear();
    View()->ShowRegisters(0x8CFD, {105});
    EXPECT_EQ(Control<QLabel>("LabelEventPointer")->text(), "105");
    // Newest 105 and a window of ten give 105 - 10 + 1 = 96 = 0x60 as the first record. The write
    // of first record and count to 8CFE goes ahead of the read of 83 words at 8CFD, since it
    // selects the window which that read returns.
    EXPECT_EQ(Form->CommandQueue, QStringList({"01,10,8C,FE,00,02,04,00,60,00,0A", "01,03,8C,FD,00,53"}));
    // The same start address now carries 83 words instead of one, and the view takes them as
    // records and not as the pointer alone.
    View()->ShowRegisters(0x8CFD, EventWindow(105, 96, 10));
    EXPECT_EQ(Events->topLevelItemCount(), 10);
    // Records run upwards in the list: row 9 holds 96 + 9 = 105.
    EXPECT_EQ(Events->topLevelItem(9)->text(0), "105");

    // The second entry reads the newest fifty: the first record asked for below is 105 - 50 + 1 =
    // 56 = 0x38, still in windows of ten.
    Combo->setCurrentIndex(1);
    Form->CommandQueue.clear();
    Read->click();
    // Read drops the ten live rows at once, so the old records don't mix with those of the new
    // read.
    EXPECT_EQ(Events->topLevelItemCount(), 0);
    EXPECT_EQ(Form->CommandQueue, QStringList({"01,10,8C,FE,00,02,04,00,38,00,0A", "01,03,8C,FD,00,53"}));
    EXPECT_FALSE(Read->isEnabled());
    EXPECT_TRUE(Stop->isEnabled());
    EXPECT_FALSE(Combo->isEnabled());
    EXPECT_FALSE(Progress->isHidden());
    EXPECT_EQ(Progress->value(), 0);

    Form->CommandQueue.clear();
    View()->ShowRegisters(0x8CFD, EventWindow(105, 56, 10));
    // Ten of fifty records are in, which is 20 percent.
    EXPECT_EQ(Progress->value(), 20);
    EXPECT_EQ(Events->topLevelItemCount(), 10);
    // The next window is queued when one has arrived, not in advance: 56 + 10 = 66 = 0x42.
    EXPECT_EQ(Form->CommandQueue, QStringList({"01,10,8C,FE,00,02,04,00,42,00,0A", "01,03,8C,FD,00,53"}));
    // The link state shown again (a reconnect, a page rule) keeps the read's controls.
    SetPolling(true);
    EXPECT_TRUE(Stop->isEnabled());
    EXPECT_FALSE(Read->isEnabled());
    EXPECT_FALSE(Progress->isHidden());

    // Stop ends the read at once: its next window is not asked for, the records read stay.
    Stop->click();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Events->topLevelItemCount(), 10);
    EXPECT_FALSE(Stop->isEnabled());
    EXPECT_TRUE(Read->isEnabled());
    EXPECT_TRUE(Combo->isEnabled());
    EXPECT_TRUE(Progress->isHidden());
    EXPECT_EQ(Form->EventToRead, 0);

    // Back to the newest ten while idle: the list empties for the next poll to refill.
    Combo->setCurrentIndex(2);
    // The third combo entry starts from a typed record number, so the edit opens for input; going
    // back to the first entry locks it again.
    EXPECT_FALSE(Control<QLineEdit>("EditStartRecord")->isReadOnly());
    Combo->setCurrentIndex(0);
    EXPECT_EQ(Events->topLevelItemCount(), 0);
    EXPECT_TRUE(Control<QLineEdit>("EditStartRecord")->isReadOnly());
}

// Stopping the polling gives the read up; the controls follow.
TEST_F(VarnikRecordPages, StoppingThePollingEndsARead)
{
    OpenPages(imC, "3.01");
    ASSERT_TRUE(Show(qbEventLog));
    View()->ShowRegisters(0x8CFD, {30});
    // The third entry reads from the typed start record up to the newest one.
    Control<QComboBox>("ComboDataCount")->setCurrentIndex(2);
    Control<QLineEdit>("EditStartRecord")->setText(QStringLiteral("25"));
    Form->CommandQueue.clear();
    Control<QPushButton>("ButtonRead")->click();
    // From 25 to the newest record 30 there are 30 - 25 + 1 = 6 records, less than a full window,
    // so the write asks for 0x19 and a count of 6.
    EXPECT_EQ(Form->CommandQueue.value(0), "01,10,8C,FE,00,02,04,00,19,00,06");
    ASSERT_TRUE(Control("ButtonStop")->isEnabled());
    // The link is marked as stopped before the form is told, so the controls are set for a link
    // that no longer polls. Read therefore stays off here, unlike after Stop.
    Link->Started = false;
    Form->PollingStopped();
    EXPECT_EQ(Form->EventToRead, 0);
    EXPECT_FALSE(Control("ButtonStop")->isEnabled());
    EXPECT_FALSE(Control("ButtonRead")->isEnabled());
    EXPECT_TRUE(Control("ComboDataCount")->isEnabled());
    EXPECT_TRUE(Control("ProgressBar1")->isHidden());
}

TEST_F(VarnikRecordPages, ClearLogAsksAndQueuesTheClear)
{
    OpenPages(imC, "3.01");
    ASSERT_TRUE(Show(qbEventLog));
    for (const int Answer : {PromptNo, PromptYes}) {
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(Answer);
        Control<QPushButton>("ButtonClearLog")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to clear all of the event record?"});
        // The clear writes the single value 0055 to register 800F. A refusal must queue nothing at
        // all.
        EXPECT_EQ(Form->CommandQueue,
                  Answer == PromptYes ? QStringList{"01,10,80,0F,00,01,02,00,55"} : QStringList());
    }
}

// The meter's acknowledgement of Clear Log drops the windows still to come, and ends the read
// with them: the controls come back at once, without Stop.
TEST_F(VarnikRecordPages, ClearLogAcknowledgedDuringAReadEndsTheRead)
{
    OpenPages(imC, "3.01");
    ASSERT_TRUE(Show(qbEventLog));
    View()->ShowRegisters(0x8CFD, {105});
    Control<QComboBox>("ComboDataCount")->setCurrentIndex(1);
    Form->CommandQueue.clear();
    Control<QPushButton>("ButtonRead")->click();
    View()->ShowRegisters(0x8CFD, EventWindow(105, 56, 10));
    ASSERT_TRUE(Control("ButtonStop")->isEnabled());
    // Shows that the next window was waiting, without which the empty queue after the
    // acknowledgement would prove nothing.
    ASSERT_FALSE(Form->CommandQueue.isEmpty());

    // The acknowledgement names the register written and a count of one; 800F is the register that
    // the Clear Log frame writes.
    Form->HandleWriteRegisters(0x800F, 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->EventToRead, 0);
    // -1 marks the newest record as not known, because the 105 from before the clear no longer
    // holds until a poll brings a new pointer.
    EXPECT_EQ(Form->EventNewest, -1);
    EXPECT_FALSE(Control("ButtonStop")->isEnabled());
    EXPECT_TRUE(Control("ButtonRead")->isEnabled());
    EXPECT_TRUE(Control("ComboDataCount")->isEnabled());
    EXPECT_TRUE(Control("ProgressBar1")->isHidden());

    // The next pointer poll empties the list of the cleared log; Read starts nothing on it.
    View()->ShowRegisters(0x8CFD, {0});
    // A newest number of 0 means an empty log. The ten rows of the interrupted read, kept so far,
    // go now, and Read finds no record to ask for.
    EXPECT_EQ(List("ListViewEvent")->topLevelItemCount(), 0);
    Control<QPushButton>("ButtonRead")->click();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_FALSE(Control("ButtonStop")->isEnabled());
}

// The paged waveform list of a meter that reports 65535 captures asks for its first window;
// a window with status 0 (not 11) ends the chain there, and the polls that follow with the same
// newest number and status 0 do not begin it again.
TEST_F(VarnikRecordPages, APagedWaveformListEndsOnTheMetersStatus)
{
    OpenPages(imC, "3.01");
    ASSERT_TRUE(Show(qbWaveformLog));
    Form->CommandQueue.clear();
    View()->ShowRegisters(0x8E02, {11, 65535});
    // The answer at 8E02 holds the status 11 and the newest number 65535. The form then writes 1
    // and 0 to 8E00 and reads 0x44 = 68 words back from there.
    EXPECT_EQ(Form->CommandQueue, QStringList({"01,10,8E,00,00,02,04,00,01,00,00", "01,03,8E,00,00,44"}));
    EXPECT_EQ(Control<QLabel>("LabelWavePointer")->text(), "65535");

    Form->CommandQueue.clear();
    // The window starts at 8E00, so its words 2 and 3 are the same status and newest number that
    // the poll reads at 8E02. Status 0 ends the chain; the remaining words up to 68 are zero and
    // must not turn into rows.
    QVector<quint16> Window = {1, 0, 0, 65535};
    Window.resize(68);
    View()->ShowRegisters(0x8E00, Window);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // Repeated, because a poll with an unchanged newest number could otherwise start the chain
    // anew each time round.
    for (int Poll = 0; Poll < 3; ++Poll) {
        View()->ShowRegisters(0x8E02, {0, 65535});
        EXPECT_TRUE(Form->CommandQueue.isEmpty()) << Poll;
    }
    EXPECT_EQ(List("ListViewWave")->topLevelItemCount(), 0);
    EXPECT_TRUE(Form->WaveformRows.isEmpty());
}
