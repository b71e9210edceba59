// The Tesmo record list pages: designed rows by firmware, cell colours, the clear commands,
// saving a list by the save rule, and cells written only when their text changes.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Drives the record pages inside an opened program: blocks go in through ShowRegisters, buttons
// are clicked, and the lists, the command queue or the saved files are checked.
class TesmoRecordPages : public TesmoViewTest
{
protected:
    QTreeWidget *List(const char *Name) const { return Control<QTreeWidget>(Name); }
};

// In the order of the stamped "3.01" map, so a row's index is also its cell number in the maxima
// block; the last seven are the demands, which have no minimum.
const QStringList AllChannels = {
    "Volts AN", "Volts BN", "Volts CN", "Volts AB", "Volts BC", "Volts CA", "I A", "I B", "I C",
    "I 4", "Watt Total", "VAR Total", "VA Total", "Pwr Factor Total", "Frequency", "Unbalance V",
    "Unbalance I", "THD Volts AN/AB", "THD Volts BN/CA", "THD Volts CN/BC", "THD I A", "THD I B",
    "THD I C", "THD I 4", "Watt Total (Demand)", "VAR Total (Demand)", "VA Total (Demand)",
    "I A (Demand)", "I B (Demand)", "I C (Demand)", "I 4 (Demand)"};

// Nine voltages and currents, then six demands without I 4: 15 rows. It must stay below
// AllChannels, because constants of one source file are initialised in the order they are written.
const QStringList OldChannels = AllChannels.mid(0, 9) + AllChannels.mid(24, 6);

}  // namespace

TEST_F(TesmoRecordPages, MaxMinRowsByFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        QStringList Rows;
    };
    // Another test opens lmC with "3.01" and expects all channels, where "2.50" gives it the short
    // list here: the firmware sets the rows, not the model.
    const Case Cases[] = {
        {lmA, "2.00", OldChannels},
        {lmC, "2.50", OldChannels},
        {lmB, "3.01", AllChannels},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpMaxAndMin));
        QTreeWidget *MaxMin = List("ListViewMaxMin");
        EXPECT_EQ(Headers(MaxMin), QStringList({"Channel", "Maximum", "Time Stamp", "Minimum", "Time Stamp"}));
        EXPECT_EQ(Column(MaxMin, 0), C.Rows);
        // The short list has no I 4 demand, so its demands start at row 9 (15 - 6); in the full
        // list they start at row 24 (31 - 7).
        const int Demands = C.Rows.size() == 15 ? 6 : 7;
        const int FirstDemand = C.Rows.size() - Demands;
        for (int Column = 1; Column <= 4; ++Column)
            for (int Row = 0; Row < C.Rows.size(); ++Row) {
                // The decoder gives no minimum for a demand, so the dashes have to be in the
                // designed rows from the start; the other cells are blank until a block arrives.
                const bool Dash = Row >= FirstDemand && Column >= 3;
                EXPECT_EQ(MaxMin->topLevelItem(Row)->text(Column), Dash ? "  --" : "") << Row << "," << Column;
            }
        if (C.Rows.size() == 15) {
            EXPECT_EQ(MaxMin->height(), 257);
        }
        EXPECT_EQ(Control<QPushButton>("ButtonClearMaxandMin")->text(), "Reset Max and Min ");
        EXPECT_EQ(Control<QPushButton>("ButtonSave")->toolTip(), "Save to File");
        // Ends the case so that the next OpenProgram starts afresh. The test framework calls
        // TearDown once more after the loop, so it has to bear being called again.
        TearDown();
    }
}

TEST_F(TesmoRecordPages, LogListsHaveTheirColumnsAndNumberedRows)
{
    struct Case
    {
        int Page;
        const char *List;
        QStringList Headers;
        int Rows;
        const char *Pointer;
        bool Clear;
    };
    const Case Cases[] = {
        {lpSOELog, "ListViewSOE", {"No.", "Time Stamp", "ms", "DI 1", "DI 2", "DI 3", "DI 4"}, 20,
         "LabelSOEPointer", false},
        {lpAlarmLog, "ListViewAlarm",
         {"No.", "Time Stamp", "ms", "Alarm Channel", "Value", "Status", "Limit ID"}, 16,
         "LabelAlarmPointer", true},
        {lpPQEventLog, "ListViewPQEvent", {"No.", "Time Stamp", "ms", "Reason"}, 16,
         "LabelPQEventPointer", true},
    };
    // Opened without polling, which is what gives the check on the save button below its meaning.
    OpenProgram(lmB, QStringLiteral("3.01"), false, false);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.List);
        ASSERT_TRUE(Show(C.Page));
        EXPECT_EQ(Headers(List(C.List)), C.Headers);
        EXPECT_EQ(Column(List(C.List), 0), RowNumbers(C.Rows));
        // Before any block arrives only the row numbers are filled in; QStringList(n, text)
        // repeats the blank text once for each row.
        EXPECT_EQ(Column(List(C.List), 1), QStringList(C.Rows, QString()));
        EXPECT_NE(Control<QLabel>(C.Pointer), nullptr);
        // Control gives null for a name the page does not have, which is how the SOE page is shown
        // to offer no clear button.
        EXPECT_EQ(Control("ButtonClearLog") != nullptr, C.Clear);
        // Saving needs no connection.
        EXPECT_TRUE(Control("ButtonSave")->isEnabled());
        const int Width = TPageFrame::PanelButtomWidth(Page());
        EXPECT_EQ(List(C.List)->maximumWidth(), Width);
    }
    // The loop ended on another page, so the SOE page has to be shown again before its label can
    // be read.
    ASSERT_TRUE(Show(lpSOELog));
    EXPECT_EQ(Control<QLabel>("LabelSOEPointer")->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(TesmoRecordPages, CellsAreColouredByTheirText)
{
    const QColor Red(Qt::red), Lime(0, 255, 0), Blue(Qt::blue);
    struct Case
    {
        int Page;
        const char *List;
        int Column;
        const char *Text;
        QColor Colour;
    };
    // The colour hangs on column and text together: "ON" is red in an input column but blue in the
    // ms column. In the alarm status column only the exact "Out" is red; "out" falls to lime like
    // "In".
    const Case Cases[] = {
        {lpSOELog, "ListViewSOE", 3, "ON", Red},
        {lpSOELog, "ListViewSOE", 6, "OFF", Lime},
        {lpSOELog, "ListViewSOE", 2, "ON", Blue},
        {lpSOELog, "ListViewSOE", 1, "2026-01-01 00:00:00", Blue},
        {lpAlarmLog, "ListViewAlarm", 5, "Out", Red},
        {lpAlarmLog, "ListViewAlarm", 5, "In", Lime},
        {lpAlarmLog, "ListViewAlarm", 5, "out", Lime},
        {lpAlarmLog, "ListViewAlarm", 3, "Out", Blue},
        {lpAlarmLog, "ListViewAlarm", 6, "3", Blue},
        {lpPQEventLog, "ListViewPQEvent", 3, "Voltage Sag (A)", Blue},
        {lpMaxAndMin, "ListViewMaxMin", 1, "230.0 V", Blue},
        {lpMaxAndMin, "ListViewMaxMin", 4, "  --", Blue},
    };
    OpenProgram(lmC, QStringLiteral("3.01"));
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.List << " " << C.Column << " " << C.Text);
        ASSERT_TRUE(Show(C.Page));
        EXPECT_EQ(Colour(List(C.List), C.Column, QLatin1String(C.Text)), C.Colour);
    }
}

// Yes queues the one write of the page's clear (by the register map); No queues nothing; the
// buttons follow the polling.
TEST_F(TesmoRecordPages, ClearCommandsAskAndQueueTheirWrite)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        int Page;
        const char *Button, *Question, *Request;
    };
    const char *const MaxMinQuestion =
        "Are you sure you want to reset maximum and minimum and peak demand registers?";
    // Each request is a Modbus write of multiple registers in hex: unit 01, function 10, start
    // register, count 0001, two data bytes, value 000A. Only the start differs: 010D resets max
    // and min on the two older firmwares, 1024 does so on "3.01".
    const Case Cases[] = {
        {lmA, "2.00", lpMaxAndMin, "ButtonClearMaxandMin", MaxMinQuestion, "01,10,01,0D,00,01,02,00,0A"},
        {lmC, "2.50", lpMaxAndMin, "ButtonClearMaxandMin", MaxMinQuestion, "01,10,01,0D,00,01,02,00,0A"},
        {lmC, "3.01", lpMaxAndMin, "ButtonClearMaxandMin", MaxMinQuestion, "01,10,10,24,00,01,02,00,0A"},
        {lmA, "3.01", lpAlarmLog, "ButtonClearLog", "Are you sure you want to clear all of the alarm record?",
         "01,10,19,11,00,01,02,00,0A"},
        {lmB, "3.01", lpPQEventLog, "ButtonClearLog",
         "Are you sure you want to clear all of the power quality event record?", "01,10,10,86,00,01,02,00,0A"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Button << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(C.Page));
        ASSERT_TRUE(Control(C.Button)->isEnabled());
        // No comes first, so a command queued without waiting for the answer shows up as an entry
        // in a queue that must be empty.
        for (const int Answer : {PromptNo, PromptYes}) {
            // The comparison below is with the whole queue, so anything left by opening the page
            // or by the answer before must go first.
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(Answer);
            Control<QPushButton>(C.Button)->click();
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
            EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
            EXPECT_EQ(Form->CommandQueue,
                      Answer == PromptYes ? QStringList{QLatin1String(C.Request)} : QStringList());
        }
        // Clearing needs the connection and locks when polling stops; saving works on what the
        // list already shows and stays enabled.
        SetPolling(false);
        EXPECT_FALSE(Control(C.Button)->isEnabled());
        EXPECT_TRUE(Control("ButtonSave")->isEnabled());
        TearDown();
    }
}

// The answer of a poll that changed nothing writes no cell of the list.
// The Max and Min list has the channel rows of its map and no others: a block of the other
// map changes none of them, and a cell for a row the list does not have adds no row.
TEST_F(TesmoRecordPages, TheMaxMinListKeepsTheRowsOfItsMap)
{
    struct Case
    {
        const char *Firmware;
        quint16 OtherStart;
        int OtherCount;
        QStringList Rows;
    };
    // Each firmware is handed blocks of the other map at their full length, so they cannot be
    // turned away merely for being too short.
    const Case Cases[] = {
        {"2.50", 0x3000, 124, OldChannels},
        {"2.50", 0x307C, 96, OldChannels},
        {"3.01", 0x1000, 96, AllChannels},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        OpenProgram(lmC, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpMaxAndMin));
        QTreeWidget *MaxMin = List("ListViewMaxMin");
        // Taken before the foreign block, as the reference for a column that must not change.
        const QStringList Maxima = Column(MaxMin, 1);
        // Filled with 0x0101 rather than zero, so that a block wrongly taken would leave visible
        // texts in the list.
        View()->ShowRegisters(C.OtherStart, QVector<quint16>(C.OtherCount, 0x0101));
        EXPECT_EQ(Column(MaxMin, 0), C.Rows);
        EXPECT_EQ(Column(MaxMin, 1), Maxima);

        TPageDisplay Beyond;
        // Rows count from zero, so the list's size is the index one past its last row: 15 or 31.
        // Going through ApplyPageDisplay directly tests the list's own guard without the decoder
        // in front of it.
        Beyond.SetRow(QStringLiteral("ListViewMaxMin"), int(C.Rows.size()), {"x", "1", "2"});
        ApplyPageDisplay(Page(), Beyond);
        EXPECT_EQ(MaxMin->topLevelItemCount(), C.Rows.size());
        TearDown();
    }
}

TEST_F(TesmoRecordPages, AnUnchangedCellIsNotRewritten)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpAlarmLog));
    // Sixteen records of seven registers; record 0 gets status Out, channel 2 and value 2300, the
    // rest stay zero.
    QVector<quint16> W(112);
    W[4] = 0x0001;
    W[5] = 2;
    W[6] = 2300;
    // Connected before the first block, because the test counts every dataChanged signal the
    // list's model sends from here on.
    QSignalSpy Writes(List("ListViewAlarm")->model(), &QAbstractItemModel::dataChanged);
    View()->ShowRegisters(0x3300, W);
    EXPECT_EQ(List("ListViewAlarm")->topLevelItem(0)->text(5), "Out");
    const int First = int(Writes.size());
    // Shows that the spy does see writes; without it, the unchanged count after the repeated block
    // would prove nothing.
    EXPECT_GT(First, 0);
    View()->ShowRegisters(0x3300, W);
    EXPECT_EQ(Writes.size(), First);
    W[6] = 2310;   // one value changes: one cell is written
    View()->ShowRegisters(0x3300, W);
    // Exactly one more: the stamp, status, channel and limit of the record, and the other fifteen
    // rows, were left alone.
    EXPECT_EQ(Writes.size(), First + 1);
    EXPECT_EQ(List("ListViewAlarm")->topLevelItem(0)->text(4), Form->FormatAlarmChannelValue(2, 2310));
}

// The save rule: the extension decides, else the dialog's file type appends its own; another
// type saves nothing.
TEST_F(TesmoRecordPages, SavingFollowsTheSaveRule)
{
    QLocale::setDefault(QLocale::c());
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpenProgram(lmC, QStringLiteral("3.01"), false, false);
    ASSERT_TRUE(Show(lpPQEventLog));
    // Sixteen records of five registers. Record 0 is stamped 2026-03-04 05:06:07 with 12 ms and
    // reason bits 0, 2 and 9; the other fifteen stay zero and are saved as well.
    QVector<quint16> W(80);
    W[0] = 0x1A03;
    W[1] = 0x0405;
    W[2] = 0x0607;
    W[3] = 12;
    W[4] = 0x0205;
    View()->ShowRegisters(0x3400, W);

    struct Case
    {
        const char *Chosen;
        int Filter;
        const char *Written;   // nullptr: nothing
    };
    // "report.TXT" stays text although file type 2 stands for csv, so a known extension wins
    // whatever its case. "report.dat" has an unknown one, which is kept and gets .xls added. Type
    // 4 has no format behind it.
    const Case Cases[] = {
        {"report.TXT", 2, "report.TXT"},
        {"report", 2, "report.csv"},
        {"report.dat", 3, "report.dat.xls"},
        {"other", 4, nullptr},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Chosen);
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(C.Chosen)), C.Filter);
        Control<QPushButton>("ButtonSave")->click();
        // One question only, the file choice: an unsupported type ends without a message too.
        EXPECT_EQ(Prompts.asked().size(), 1);
        if (C.Written) {
            EXPECT_TRUE(QFile::exists(Dir.filePath(QLatin1String(C.Written))));
        }
    }
    // Counts the whole folder, so a file written under an unexpected name, or for "other", fails
    // here.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 3);

    QByteArray Text = "No.\tTime Stamp\tms\tReason\r\n"
                      "1\t2026-03-04 05:06:07\t12\tVoltage Sag (A/C); Phase Seq. Error (V)\r\n";
    // Zero records keep their row: the year-one stamp, 0 ms and an empty reason, which leaves a
    // tab at the end of the line.
    for (int Row = 2; Row <= 16; ++Row)
        Text += QByteArray::number(Row) + "\t0001-01-01 00:00:00\t0\t\r\n";
    QFile Saved(Dir.filePath("report.TXT"));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), Text);

    QFile Csv(Dir.filePath("report.csv"));
    ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Csv.readAll().startsWith("No.,Time Stamp,ms,Reason\r\n"
                                         "1,2026-03-04 05:06:07,12,Voltage Sag (A/C); Phase Seq. Error (V)\r\n"));

    // The workbook is read back by a separate reader, with rows and columns counted from 1; the
    // header is row 1, so the first record is row 2 and sixteen records end at row 17.
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath("report.dat.xls"));
    ASSERT_EQ(Sheets.size(), 1);
    const XlrdSheet &S = Sheets.first();
    EXPECT_EQ(S.at(1, 1).text(), "No.");
    EXPECT_EQ(S.at(1, 4).text(), "Reason");
    EXPECT_EQ(S.at(2, 2).text(), "2026-03-04 05:06:07");
    EXPECT_EQ(S.at(2, 4).text(), "Voltage Sag (A/C); Phase Seq. Error (V)");
    EXPECT_EQ(S.rows, 17);

    // An appended extension that meets a file asks first; No keeps the file.
    {
        ScriptedPrompt Prompts;
        // The csv from the loop is still there, so "report" with type 2 meets it. The replies are
        // used in the order of the questions: first the file choice, then the overwrite.
        Prompts.replyFile(Dir.filePath("report"), 2).reply(PromptNo);
        Control<QPushButton>("ButtonSave")->click();
        EXPECT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().value(1).caption, "Confirm");
    }
    QFile Kept(Dir.filePath("report.csv"));
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Kept.readAll().startsWith("No.,"));
}
