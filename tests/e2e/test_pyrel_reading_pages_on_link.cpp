// The Pyrel reading pages on a real connection to a simulated "Pyrel D" over Modbus TCP: the
// demand synchronisation reaches every meter (unit 0) between two commands that carry the
// meter's address, and the meter stays "Normal"; the THD page, the alarm log with its colours
// and the relays show what the meter holds; the SOE list saves as CSV and as a workbook that
// read back equal to the list.
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"
#include "XlrdOracle.h"

#include "comm/poller/frmPModbus.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmPyrel.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/device/PageClasses.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The blocks of the pages shown here. THD: the eight totals; the alarm log: a record out of
// limits in an AND pair of rule 5 (Frequency 50.00), one back in limits (rule 2), the rest
// empty; the SOE log: DI 1 on, then DI 2 and DI 4 on; relay 1 set, relay 2 clear; DI 2 on.
const QString PyrelPageBlocks = QStringLiteral(
    "hr 0x4042 = 312 298 305 305 1250 980 1100 1110\n"
    "hr 0x404A = 0*102\n"
    "hr 0x40B0 = 0*99\n"
    "hr 0x411E = 0*6\n"
    "hr 0x4124 = 0*108\n"
    "hr 0x4190 = 0*86\n"
    "hr 0x1016 = 0 0\n"
    "hr 0x8000 = 0\n"
    "hr 0x1540 = 0x0503 0 5000 2024 2 29 13 5 9 120 0x0200 0 4990 2024 2 29 13 6 0 45 0*60\n"
    "hr 0x1590 = 0*81\n"
    "hr 0x15E0 = 1 2024 3 1 8 0 0 250 10 2024 3 1 8 0 1 500 0*64\n"
    "hr 0x1630 = 0*81\n"
    "coil 0x0000 = 1 0\n"
    "di 0x0000 = 0 1 0 0\n");

// Fixture of the three tests below. The constructor appends this file's blocks to the standard
// image. Each test opens a page with Showing(), waits until a control shows a value from the
// simulated meter, and only then checks the rest, since readings arrive asynchronously.
class PyrelReadingPagesOnLink : public PyrelLinkTest
{
protected:
    PyrelReadingPagesOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelD) + PyrelPageBlocks) {}

    // The password, once given, holds for the commands of a test.
    void SetUp() override
    {
        Context.PasswordAlways = false;
        PyrelLinkTest::SetUp();
    }

    // The meter at unit 10, polling, its password given, showing the page at Path.
    TFormPyrelForm *Showing(const char *Path)
    {
        // Unit 10 is why the addressed frames below start with 0A. A null result means that the
        // window could not be added or polling did not start, so each test asserts on it first.
        TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        // Counts as an entered password, so a command's only prompt is its own question; the
        // demand test relies on this when it counts three prompts.
        Form->PasswordGiven = true;
        auto *View = static_cast<TFormPyrel *>(Form->View);
        View->TreeViewData->setCurrentItem(TFormDeviceUI::FindNodeByPath(View->TreeViewData, QLatin1String(Path)));
        return Form;
    }

    // Looks the control up afresh on the page now shown, as selecting another tree node changes
    // CurrentPage. Null means no view, no page or no such child, which the waits accept as "not
    // yet".
    template <class T = QWidget>
    static T *Control(TFormPyrelForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // A missing label reads as an empty string, so a wait can poll it before its page exists.
    static QString Text(TFormPyrelForm *Form, const char *Name)
    {
        auto *Label = Control<QLabel>(Form, Name);
        return Label ? Label->text() : QString();
    }

    // The colour comes from the list's delegate. Without that delegate the result is an invalid
    // QColor, which equals none of the expected colours.
    static QColor CellColour(QTreeWidget *List, int Row, int Column)
    {
        const auto *Delegate = qobject_cast<TCellColourDelegate *>(List->itemDelegate());
        return Delegate ? Delegate->ColourOf(List->model()->index(Row, Column)) : QColor();
    }

    // The list as text, header first: item R of the tree is row R + 1 here, as it is in the saved
    // files.
    static QList<QStringList> ListRows(const QTreeWidget *List)
    {
        QList<QStringList> Rows{{}};
        for (int C = 0; C < List->columnCount(); ++C)
            Rows.first() << List->headerItem()->text(C);
        for (int R = 0; R < List->topLevelItemCount(); ++R) {
            // The reference stays valid because nothing is appended to Rows until this row is
            // filled.
            QStringList &Row = Rows.emplace_back();
            for (int C = 0; C < List->columnCount(); ++C)
                Row << List->topLevelItem(R)->text(C);
        }
        return Rows;
    }
};

}  // namespace

TEST_F(PyrelReadingPagesOnLink, SynchronizeDemandReachesEveryMeterBetweenAddressedCommands)
{
    TFormPyrelForm *Form = Showing("Demand");
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        auto *Sync = Control<QAbstractButton>(Form, "ButtonSyncDemand");
        return Sync && Sync->isEnabled();
    }));
    // Taken once the page is ready, so that Requests(Mark) leaves out the frames of the start and
    // of the page's first reads.
    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptYes);
        for (const char *Button : {"ButtonClearDemandMemory", "ButtonSyncDemand", "ButtonClearDemandPeak"})
            Control<QAbstractButton>(Form, Button)->click();
        EXPECT_EQ(Prompts.asked().size(), 3);
    }
    // An empty queue alone could hold before the traffic is complete; five frames mean the three
    // writes and at least two more.
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty() && Requests(Mark).size() >= 5; }));
    const QStringList Sent = Requests(Mark);
    const qsizetype First = Sent.indexOf(QStringLiteral("0A 10 10 16 00 01 02 00 01"));
    ASSERT_GE(First, 0) << Sent.join(QLatin1Char('|')).toStdString();
    // Taking three frames in a row also proves that no poll slips in between. The middle one
    // writes FF00 to register 0x8000 at unit 0, which no Modbus device answers.
    EXPECT_EQ(Sent.mid(First, 3), (QStringList{"0A 10 10 16 00 01 02 00 01", "00 10 80 00 00 01 02 FF 00",
                                               "0A 10 10 17 00 01 02 00 01"}));
    // The anchor matters: "00 " also occurs as data inside other frames, and only the first byte
    // is the unit.
    EXPECT_EQ(Sent.filter(QRegularExpression(QStringLiteral("^00 "))).size(), 1);
    // The meter answered the two addressed writes; the broadcast awaited no answer.
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->NoResponseCount, 0);
    EXPECT_EQ(CommStateText(Form->CommState), "Normal");
}

TEST_F(PyrelReadingPagesOnLink, APyrelDShowsItsTHDAlarmsAndRelays)
{
    TFormPyrelForm *Form = Showing("Harmonics > THD");
    ASSERT_NE(Form, nullptr);
    const char *const Totals[] = {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc", "LabelTHD_Vavg",
                                  "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic", "LabelTHD_Iavg"};
    const int Raw[] = {312, 298, 305, 305, 1250, 980, 1100, 1110};
    // Waits for the last of the eight registers at 0x4042. Expected texts come from the form's own
    // formatter, so this checks which register reaches which label, not the number format.
    ASSERT_TRUE(WaitFor([&] { return Text(Form, "LabelTHD_Iavg") == Form->FormatHarmonicWord(1110); }));
    for (int I = 0; I < 8; ++I)
        EXPECT_EQ(Text(Form, Totals[I]), Form->FormatHarmonicWord(Raw[I])) << Totals[I];
    // isVisibleTo() asks about the panel relative to its page, so the answer doesn't depend on the
    // window being on screen.
    EXPECT_TRUE(Control(Form, "PanelTHD_V_part")->isVisibleTo(Form->View->CurrentPage));

    auto *View = static_cast<TFormPyrel *>(Form->View);
    View->TreeViewData->setCurrentItem(TFormDeviceUI::FindNodeByPath(View->TreeViewData, QStringLiteral("Alarm Log")));
    QTreeWidget *Alarms = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        Alarms = Control<QTreeWidget>(Form, "ListViewAlarm");
        return Alarms && Alarms->topLevelItem(1)->text(5) == QLatin1String("In");
    }));
    // The first ten words at 0x1540 are this row: 0x0503, quantity 0, value 5000, six words of
    // date and time, then 120.
    const QTreeWidgetItem *Out = Alarms->topLevelItem(0);
    EXPECT_EQ(Out->text(1), "2024-02-29 13:05:09");
    EXPECT_EQ(Out->text(2), "120");
    EXPECT_EQ(Out->text(3), PyrelAlarmQuantityName(0));
    EXPECT_EQ(Out->text(4), Form->FormatAlarmValue(TPyrelAlarmQuantity(0), 5000));
    EXPECT_EQ(Out->text(5), "AND Out");
    // From the word 0x0503: the low byte 3 gives "AND Out", the high byte 5 the rule. In the next
    // record 0x0200 gives "In" and rule 2.
    EXPECT_EQ(Out->text(6), "5");
    EXPECT_EQ(Alarms->topLevelItem(1)->text(6), "2");
    EXPECT_EQ(CellColour(Alarms, 0, 5), QColor(Qt::red));
    EXPECT_EQ(CellColour(Alarms, 1, 5), QColor(0, 255, 0));
    EXPECT_EQ(CellColour(Alarms, 0, 3), QColor(Qt::blue));

    View->TreeViewData->setCurrentItem(TFormDeviceUI::FindNodeByPath(View->TreeViewData, QStringLiteral("Digital I/O")));
    // Relays are coils and inputs are discrete inputs, which Modbus reads with separate requests,
    // so one of each must have arrived.
    ASSERT_TRUE(WaitFor([&] { return Text(Form, "LabelDO1") == "ON" && Text(Form, "LabelDI2") == "ON"; }));
    EXPECT_EQ(Control<QLabel>(Form, "LabelDO1")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Text(Form, "LabelDO2"), "OFF");
    EXPECT_EQ(Control<QLabel>(Form, "LabelDO2")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(Text(Form, "LabelDI1"), "OFF");
    EXPECT_EQ(CommStateText(Form->CommState), "Normal");
}

TEST_F(PyrelReadingPagesOnLink, TheSOEListSavesAsCsvAndAsAWorkbookEqualToTheList)
{
    TFormPyrelForm *Form = Showing("SOE Log");
    ASSERT_NE(Form, nullptr);
    QTreeWidget *List = nullptr;
    // A record takes eight words, so the 80 words from 0x15E0 fill ten rows and the block at
    // 0x1630 the other ten. Row 1 shows that the first block is in, row 19 the second.
    ASSERT_TRUE(WaitFor([&] {
        List = Control<QTreeWidget>(Form, "ListViewSOE");
        return List && List->topLevelItem(1)->text(2) == QLatin1String("500")
            && !List->topLevelItem(19)->text(1).isEmpty();
    }));
    // With polling stopped, no new reading can alter the list between this copy and the two saves.
    ASSERT_TRUE(Link.StopPolling());
    const QList<QStringList> Rows = ListRows(List);
    ASSERT_EQ(Rows.size(), 21);
    // The state word is a bit mask with DI 1 lowest: 1 sets DI 1 alone, while 10 = 2 + 8 sets DI 2
    // and DI 4 in the next row.
    EXPECT_EQ(Rows.at(1).mid(3), (QStringList{"ON", "OFF", "OFF", "OFF"}));
    EXPECT_EQ(Rows.at(2).mid(3), (QStringList{"OFF", "ON", "OFF", "ON"}));

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const char *Name : {"soe.csv", "soe.xls"}) {
        // A new script for each save, so each file name answers its own dialog; other prompts get
        // OK.
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(Name)), 3);
        Prompts.setDefault(PromptOK);
        Control<QAbstractButton>(Form, "ButtonSave")->click();
    }
    QFile Csv(Dir.filePath(QStringLiteral("soe.csv")));
    ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
    // Accepts either line ending. Skipping empty parts drops the piece after a final line end,
    // which would otherwise count as a 22nd line.
    const QStringList Lines =
        QString::fromUtf8(Csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), Rows.size());
    for (int R = 0; R < Rows.size(); ++R)
        EXPECT_EQ(Lines.at(R), Rows.at(R).join(QLatin1Char(','))) << R;

    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath(QStringLiteral("soe.xls")));
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    ASSERT_EQ(Sheet.rows, Rows.size());
    for (int R = 0; R < Rows.size(); ++R) {
        for (int C = 0; C < Rows.at(R).size(); ++C) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(R + 1).arg(C + 1).toStdString());
            // Sheet cells count from 1 and Rows from 0, so the header's first text is cell (1, 1).
            const TCellValue Cell = Sheet.at(R + 1, C + 1);
            // A number cell is compared by value, so 500 matches the list's "500"; other cells,
            // such as "ON", must match as text.
            if (Cell.isNumber())
                EXPECT_DOUBLE_EQ(Cell.number(), Rows.at(R).at(C).toDouble());
            else
                EXPECT_EQ(Cell.text(), Rows.at(R).at(C));
        }
    }
}
