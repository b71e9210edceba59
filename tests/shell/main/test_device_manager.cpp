/*
 * Opens the device manager dialog over a set of device windows and checks what its table, totals
 * and buttons show. The fixture builds three devices on one connection. A test sets their fields,
 * opens the dialog and reads the cells back as text and colour. State set before opening is in the
 * table at once. A later change to a field shows only after the device takes a request, reports
 * log trouble, or is changed through one of the dialog's own commands.
 */
#include "DeviceAreaFixture.h"
#include "PollerFakes.h"
#include "ScriptedPrompt.h"

#include "comm/poller/frmPModbus.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmDeviceManager.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using M = TFormDeviceManager;

class DeviceManager : public DeviceAreaTest
{
protected:
    void SetUp() override
    {
        DeviceAreaTest::SetUp();
        Com1 = AddConnection(QStringLiteral("COM1"), false);
        // Creation order matters: the tests expect C, B and A in rows 0, 1 and 2. The first
        // argument picks the type, 12 listed as "Ostrelin" and 13 as "Ostrelin S"; the third is
        // the address, so addresses run against the row order.
        C = NewDevice(12, QStringLiteral("COM1"), 3, QStringLiteral("Feeder C"));
        B = NewDevice(13, QStringLiteral("COM1"), 2, QStringLiteral("Feeder B"));
        A = NewDevice(12, QStringLiteral("COM1"), 1, QStringLiteral("Feeder A"));
        Activate(A);
    }
    void TearDown() override
    {
        // The dialog goes before the base class takes its part down. Left to the member's
        // destructor, it would outlive DeviceAreaTest::TearDown().
        Manager.reset();
        DeviceAreaTest::TearDown();
    }

    // May be called again within a test. The new dialog is constructed before the assignment
    // destroys the old one, and item or label pointers taken from the old one are then dangling.
    TFormDeviceManager &Open()
    {
        Manager = std::make_unique<TFormDeviceManager>();
        Manager->show();
        return *Manager;
    }
    // Looks the list up at each call, so it follows the dialog opened last. Manager is null until
    // a dialog is made, so this and the helpers below need one first.
    QTreeWidget *List() { return Manager->findChild<QTreeWidget *>("ListViewMeters"); }
    // The row must exist: topLevelItem() gives null for a row out of range, and the result is used
    // unchecked.
    QString Cell(int Row, int Column) { return List()->topLevelItem(Row)->text(Column); }
    // A cell without a foreground of its own yields a default QBrush, whose colour is black, so a
    // comparison with Qt::black also holds for cells that were never coloured.
    QColor Colour(int Row, int Column)
    {
        return List()->topLevelItem(Row)->foreground(Column).color();
    }
    QString Total(const char *Name)
    {
        return Manager->findChild<QLabel *>(QString::fromLatin1(Name))->text();
    }
    // Texts run from the top row down, so one comparison checks the number of rows and their order
    // as well as the values.
    QStringList Column(int Column)
    {
        QStringList Texts;
        for (int Row = 0; Row < List()->topLevelItemCount(); ++Row)
            Texts << Cell(Row, Column);
        return Texts;
    }
    // Gives the five counters different values, so that a mixed-up column shows: base 10 sets 11,
    // 12, 13, 14 and 15.
    static void SetCounters(IDeviceWindow *Device, int Base)
    {
        Device->SentCount = Base + 1;
        Device->ErrorCount = Base + 2;
        Device->NoResponseCount = Base + 3;
        Device->LostCount = Base + 4;
        Device->LostLastLog = Base + 5;
    }

    // As a member it is constructed before SetUp() creates the first device and destroyed after
    // TearDown() has run.
    TTestFamilyRegistration Classic{dfClassic};
    TTestConnection *Com1 = nullptr;
    // The device pointers are plain references for the tests; the fixture never deletes them
    // itself.
    IDeviceWindow *A = nullptr;
    IDeviceWindow *B = nullptr;
    IDeviceWindow *C = nullptr;
    std::unique_ptr<TFormDeviceManager> Manager;
};

}  // namespace

TEST_F(DeviceManager, RowsInReverseStackingOrderWithTheTopmostSelected)
{
    // The row numbers below rest on this order, with A on top and last, so the test stops here if
    // it differs.
    ASSERT_EQ(Windows(), QList<IDeviceWindow *>({C, B, A}));
    C->MonEnabled = true;
    C->CommState = csNormal;
    B->CommState = csFailure;
    SetCounters(B, 10);
    Open();
    ASSERT_EQ(List()->columnCount(), int(M::ColumnCount));
    EXPECT_EQ(List()->headerItem()->text(M::colLostLastLog), "Number of lost data (last log)");
    // In a window with room for them, the form's width at least, and wide enough for the title.
    Manager->resize(2400, Manager->height());
    // Lets the resize and the layout it triggers take effect before the column widths are read.
    QCoreApplication::processEvents();
    EXPECT_GE(List()->columnWidth(M::colLostLastLog), 150);
    EXPECT_GE(List()->columnWidth(M::colLostLastLog), List()->header()->sectionSizeHint(M::colLostLastLog));
    EXPECT_EQ(Column(M::colDescription), QStringList({"Feeder C", "Feeder B", "Feeder A"}));
    EXPECT_EQ(Column(M::colDeviceType), QStringList({"Ostrelin", "Ostrelin S", "Ostrelin"}));
    EXPECT_EQ(Column(M::colConnection), QStringList({"COM1", "COM1", "COM1"}));
    EXPECT_EQ(Column(M::colAddress), QStringList({"3", "2", "1"}));
    EXPECT_EQ(Column(M::colLogEnabled), QStringList({"Yes", "No", "No"}));
    EXPECT_EQ(Column(M::colComStatus), QStringList({"Normal", "Failure", "Unknown"}));
    // Normal is green, failure red and unknown black.
    EXPECT_EQ(Colour(0, M::colComStatus), QColor(0, 255, 0));
    EXPECT_EQ(Colour(1, M::colComStatus), QColor(Qt::red));
    EXPECT_EQ(Colour(2, M::colComStatus), QColor(Qt::black));
    EXPECT_EQ(Column(M::colSent), QStringList({"0", "11", "0"}));
    EXPECT_EQ(Column(M::colErrors), QStringList({"0", "12", "0"}));
    EXPECT_EQ(Column(M::colNoResponse), QStringList({"0", "13", "0"}));
    EXPECT_EQ(Column(M::colLost), QStringList({"0", "14", "0"}));
    EXPECT_EQ(Column(M::colLostLastLog), QStringList({"0", "15", "0"}));
    // Red marks a non-zero count, here B's 15; C's 0 stays black.
    EXPECT_EQ(Colour(1, M::colLostLastLog), QColor(Qt::red));
    EXPECT_EQ(Colour(0, M::colLostLastLog), QColor(Qt::black));

    EXPECT_EQ(Manager->SelectedDevice(), A);
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(2));
    EXPECT_TRUE(Manager->findChild<QPushButton *>("ButtonProperties")->isEnabled());
    EXPECT_TRUE(Manager->findChild<QPushButton *>("ButtonSelect")->isEnabled());
    EXPECT_EQ(Manager->RowOfDevice(C), 0);
    EXPECT_EQ(Manager->RowOfDevice(A), 2);
    // A null device has no row and gives -1 rather than an error.
    EXPECT_EQ(Manager->RowOfDevice(nullptr), -1);

    EXPECT_EQ(Total("LabelDevicesTotalNum"), "3");
    EXPECT_EQ(Total("LabelComNormalTotalNum"), "1");
    EXPECT_EQ(Total("LabelComFailureTotalNum"), "1");
    EXPECT_EQ(Total("LabelLogEnabledTotalNum"), "1");
    // B is the one log failure, through its LostLastLog of 15, although its own logging is off.
    EXPECT_EQ(Total("LabelLogFailureTotalNum"), "1");
    EXPECT_TRUE(Manager->findChild<QLabel *>("LabelLogFailureTotal")->isVisible());

    // Another window brought up reorders the rows at the next opening.
    Activate(C);
    Open();
    // C moves from the bottom of the stack to the top, so it goes from row 0 to row 2 and the
    // other two move up by one.
    EXPECT_EQ(Column(M::colDescription), QStringList({"Feeder B", "Feeder A", "Feeder C"}));
    EXPECT_EQ(Manager->SelectedDevice(), C);
}

TEST_F(DeviceManager, ResetCountersZeroesAllFiveAfterYes)
{
    SetCounters(A, 0);
    SetCounters(B, 10);
    SetCounters(C, 20);
    Open();
    ScriptedPrompt Prompts;
    // The answer must be queued before the click, because click() runs the handler, prompt
    // included, before it returns.
    Prompts.reply(PromptNo);
    Manager->findChild<QPushButton *>("ButtonReset")->click();
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    EXPECT_EQ(Prompts.asked().at(0).text,
              "Are you sure you want to reset all of the communication counter?");
    // Answering No leaves the devices and the table as they were: B still has 10 + 5 = 15.
    EXPECT_EQ(B->LostLastLog, 15);
    // Rows run C, B, A, so the bases 20, 10 and 0 read 21, 11 and 1.
    EXPECT_EQ(Column(M::colSent), QStringList({"21", "11", "1"}));
    // The devices hold 25, 15 and 5 rows lost from the last log, so three count as failures.
    EXPECT_EQ(Total("LabelLogFailureTotalNum"), "3");

    Prompts.reply(PromptYes);
    Manager->findChild<QPushButton *>("ButtonReset")->click();
    for (IDeviceWindow *Device : {A, B, C}) {
        EXPECT_EQ(Device->SentCount, 0);
        EXPECT_EQ(Device->ErrorCount, 0);
        EXPECT_EQ(Device->NoResponseCount, 0);
        EXPECT_EQ(Device->LostCount, 0);
        EXPECT_EQ(Device->LostLastLog, 0);
    }
    // The fields being zero is not enough: the open table has to be refreshed by the same command,
    // colours and totals included.
    for (int Col : {M::colSent, M::colErrors, M::colNoResponse, M::colLost, M::colLostLastLog})
        EXPECT_EQ(Column(Col), QStringList({"0", "0", "0"})) << Col;
    for (int Row = 0; Row < 3; ++Row)
        EXPECT_EQ(Colour(Row, M::colLostLastLog), QColor(Qt::black));
    EXPECT_EQ(Total("LabelLogFailureTotalNum"), "0");
}

TEST_F(DeviceManager, RowFollowsItsDeviceAtEachRequest)
{
    B->CommState = csNormal;
    Open();
    ASSERT_EQ(Cell(1, M::colComStatus), "Normal");
    B->CommState = csFailure;
    EXPECT_EQ(Cell(1, M::colComStatus), "Normal");   // until the device takes a request
    QString FmtData;
    // Taking a request is what brings the changed state into the open dialog's row. The text
    // returned in FmtData is not looked at.
    static_cast<TFormDeviceLogic *>(B)->NextDisplayQuery(FmtData);
    EXPECT_EQ(Cell(1, M::colComStatus), "Failure");
    EXPECT_EQ(Colour(1, M::colComStatus), QColor(Qt::red));
    EXPECT_EQ(Cell(1, M::colSent), "0");   // counted once it has been on the line
    // Ends the exchange with an error. Only then does the sent count go from 0 to 1, and only in
    // B's row.
    B->HandleResponseError(true);
    B->AfterResponse();
    EXPECT_EQ(Cell(1, M::colSent), "1");
    EXPECT_EQ(Cell(0, M::colSent), "0");
}

TEST_F(DeviceManager, LogTroubleShowsWhyWithTheRowsWaitingAndLost)
{
    Open();
    EXPECT_EQ(List()->headerItem()->text(M::colLogError), "Log Error");
    ASSERT_EQ(Cell(1, M::colLogError), QString());
    // The cast is unchecked, so B has to be a window of this class; the log buffers are reached
    // through it.
    auto *Logic = static_cast<TFormDeviceLogic *>(B);
    const QString Reason = QStringLiteral("Cannot write file \"/logs/B.csv\". No space left on device");
    B->LogErrorText = Reason;
    Logic->LogBuffers[liRealTime].AppendRow(QStringLiteral("row 1"));
    Logic->LogBuffers[liRealTime].AppendRow(QStringLiteral("row 2"));
    // The error text and buffers were changed directly, so this call is what tells the dialog to
    // rebuild the cell: the reason, then the two buffered rows as "(2 rows waiting)".
    B->NotifyLogTrouble();
    EXPECT_EQ(Cell(1, M::colLogError), Reason + " (2 rows waiting)");
    EXPECT_EQ(Colour(1, M::colLogError), QColor(Qt::red));
    // The tip repeats the whole text because this column may be too narrow for it.
    EXPECT_EQ(List()->topLevelItem(1)->toolTip(M::colLogError), Reason + " (2 rows waiting)");

    // The fault cleared, the rows written; one row was lost on the way.
    B->LogErrorText.clear();
    Logic->LogBuffers[liRealTime].Clear();
    B->LogRowsLost = 1;
    B->NotifyLogTrouble();
    // With no reason and nothing waiting, only the loss remains, and a count of one takes the
    // singular "row".
    EXPECT_EQ(Cell(1, M::colLogError), "1 row lost");
    EXPECT_EQ(Cell(0, M::colLogError), QString());
}

TEST_F(DeviceManager, DetachedDeviceAndMissingTemplates)
{
    B->MonEnabled = true;
    Com1->DetachDevice(B);
    // Set before Open() so that the dialog is built with it in force.
    NoTemplates = true;
    Open();
    EXPECT_EQ(Cell(1, M::colConnection), QString());
    // B's MonEnabled is true, yet the row says "No" and the total stays 0: the flag alone does not
    // make a device count as logging.
    EXPECT_EQ(Cell(1, M::colLogEnabled), "No");
    EXPECT_EQ(Total("LabelLogEnabledTotalNum"), "0");
    for (const char *Name : {"LabelLogEnabledTotal", "LabelLogEnabledTotalNum",
                             "LabelLogFailureTotal", "LabelLogFailureTotalNum"})
        EXPECT_FALSE(Manager->findChild<QLabel *>(Name)->isVisible()) << Name;
    // isVisible() is also false for children of a hidden dialog. This label being visible shows
    // that the four above were hidden on their own account.
    EXPECT_TRUE(Manager->findChild<QLabel *>("LabelComFailureTotal")->isVisible());
}

TEST_F(DeviceManager, PropertiesRefreshTheRowAndSelectBringsTheWindowUp)
{
    Open();
    List()->setCurrentItem(List()->topLevelItem(0));   // C
    ASSERT_EQ(Manager->SelectedDevice(), C);
    IDeviceWindow *Edited = nullptr;
    // Stands in for running the properties dialog and plays the user: it shows the form, types a
    // new memo and address, presses OK and hands back the result. TargetWindow tells which device
    // was opened.
    Manager->ExecDeviceDialog = [&](TFormDevice &Dialog) {
        Dialog.show();
        Edited = Dialog.TargetWindow;
        Dialog.findChild<QLineEdit *>("EditMemo")->setText(QStringLiteral("Feeder 9"));
        Dialog.findChild<QLineEdit *>("EditDevAddr")->setText(QStringLiteral("9"));
        Dialog.ButtonOkClick();
        return Dialog.result();
    };
    Manager->ListViewMetersDblClick();
    EXPECT_EQ(Edited, C);
    EXPECT_EQ(Cell(0, M::colDescription), "Feeder 9");
    EXPECT_EQ(Cell(0, M::colAddress), "9");
    // The caption is built from the memo, the connection and the address, so both edits reach it.
    EXPECT_EQ(C->windowTitle(), "Feeder 9 (COM1,9)");

    Manager->findChild<QPushButton *>("ButtonSelect")->click();
    // C was at the bottom of the stack with A active, so becoming the current window is the work
    // of the button, which also accepts and closes the dialog.
    EXPECT_EQ(Area->currentSubWindow(), SubWindowOf(C));
    EXPECT_EQ(Manager->result(), QDialog::Accepted);
    EXPECT_FALSE(Manager->isVisible());

    // Without a selection neither command is offered.
    Open();
    // clearSelection() leaves the list's current item in place, so SelectedDevice() has to go by
    // the selection and not by the current item.
    List()->clearSelection();
    EXPECT_EQ(Manager->SelectedDevice(), nullptr);
    EXPECT_FALSE(Manager->findChild<QPushButton *>("ButtonProperties")->isEnabled());
    EXPECT_FALSE(Manager->findChild<QPushButton *>("ButtonSelect")->isEnabled());
}

namespace {

// A device window of a class of its own, as the Pyrel window is: callers know it only through
// the device-window interface.
IDeviceWindow *CreateOtherWindow(const TProgramContext &Context, int)
{
    return new TFakeDevice(QStringLiteral("Other"), 1, nullptr, Context);
}

}  // namespace

TEST_F(DeviceManager, WindowsOfAnotherClassAreListedResetAndEditedOtherChildrenAreNot)
{
    TDeviceFamilyClass OtherClass;
    OtherClass.Create = &CreateOtherWindow;
    // Has to precede NewDevice(): the device of type 2 is made by the factory registered here,
    // which the assertion on its class confirms.
    RegisterDeviceFamily(dfPyrel, OtherClass);
    IDeviceWindow *P = NewDevice(2, QStringLiteral("COM1"), 7, QStringLiteral("Feeder P"));
    ASSERT_NE(qobject_cast<TFakeDevice *>(P), nullptr);
    QWidget *Plain = new QWidget;
    Area->addSubWindow(Plain)->show();   // topmost, but no device window
    SetCounters(P, 30);
    Open();
    // P was created last and stacks above A, so it takes row 3. The plain child adds no row, and
    // the total stays at 4.
    EXPECT_EQ(Column(M::colDescription), QStringList({"Feeder C", "Feeder B", "Feeder A", "Feeder P"}));
    // The type text goes with the type number 2, not with the name "Other" given to the window.
    EXPECT_EQ(Cell(3, M::colDeviceType), "Pyrel C");
    EXPECT_EQ(Cell(3, M::colAddress), "7");
    EXPECT_EQ(Cell(3, M::colSent), "31");
    EXPECT_EQ(Total("LabelDevicesTotalNum"), "4");
    EXPECT_EQ(Manager->RowOfDevice(P), 3);
    // The topmost child is no device window, so the selection falls to the topmost one that is.
    EXPECT_EQ(Manager->SelectedDevice(), P);

    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Manager->ButtonResetClick();
    // The five counters held 31 to 35, together 165, before the reset.
    EXPECT_EQ(P->SentCount + P->ErrorCount + P->NoResponseCount + P->LostCount + P->LostLastLog, 0);
    EXPECT_EQ(Cell(3, M::colLostLastLog), "0");

    Manager->ExecDeviceDialog = [](TFormDevice &Dialog) {
        Dialog.show();
        Dialog.findChild<QLineEdit *>("EditMemo")->setText(QStringLiteral("Feeder Q"));
        Dialog.ButtonOkClick();
        return Dialog.result();
    };
    Manager->ButtonPropertiesClick();
    EXPECT_EQ(P->DevMemo, "Feeder Q");
    EXPECT_EQ(Cell(3, M::colDescription), "Feeder Q");
    EXPECT_EQ(P->windowTitle(), "Other (linked)");   // its own caption rule
}

// In a window as wide as a 1280-pixel screen, every column shows its title whole (on two lines
// where a column gave up room) and the texts of its cells, in the program's font and in a font
// half as large again; only the log trouble column may cut its cells, whose tips hold them. In
// the program's font the list needs no sideways scrolling.
TEST_F(DeviceManager, ColumnTitlesAndCellsShowWholeInAWindowAsWideAsTheScreen)
{
    // Makes the counter cells of A seven digits wide, 1000001 to 1000005, so that cell contents
    // and not only titles press on the widths.
    SetCounters(A, 1000000);
    for (const qreal Scale : {1.0, 1.5}) {
        SCOPED_TRACE(Scale);
        // Open() is not used because the font has to be changed before the dialog is first shown.
        // A fresh dialog for each scale also keeps the second font from building on the first.
        Manager = std::make_unique<TFormDeviceManager>();
        QFont Font = Manager->font();
        Font.setPointSizeF(Font.pointSizeF() * Scale);
        Manager->setFont(Font);
        Manager->show();
        Manager->resize(1280, 990);
        QCoreApplication::processEvents();
        // This local hides the fixture's List(), and the loop's C below hides the device C.
        QTreeWidget *List = Manager->ListViewMeters;
        const QHeaderView *Header = List->header();
        const QFontMetrics Metrics(Header->font());
        // What the header puts round a title besides its text: its margins and one line.
        const int Frame = Header->sizeHint().height() - Metrics.height();
        // For each column, takes the room left for text and lays the title out in it with word
        // wrap. If a title needed 18 pixels a line and the frame 8, a header 44 high would leave
        // 36, enough for two lines.
        for (int C = 0; C < Header->count(); ++C) {
            const QString Title = List->headerItem()->text(C);
            SCOPED_TRACE(Title.toStdString());
            // The width the header adds beside the title: its hint for the column less the title's
            // width on one line.
            const int Margins = Header->sectionSizeHint(C) - Metrics.horizontalAdvance(Title);
            const QRect Text(0, 0, Header->sectionSize(C) - Margins, Header->height() - Frame);
            // The result may be larger than the rectangle passed in, wider when a single word does
            // not fit and higher when too many lines are needed. The two checks below catch these
            // cases.
            const QRect Drawn = Metrics.boundingRect(Text, Qt::AlignLeft | Qt::TextWordWrap, Title);
            EXPECT_LE(Drawn.width(), Text.width());
            EXPECT_LE(Drawn.height(), Text.height());
            // The cast is needed because QTreeView makes sizeHintForColumn() protected, while it
            // is public in QAbstractItemView.
            if (C != M::colLogError)
                EXPECT_GE(Header->sectionSize(C), static_cast<const QAbstractItemView *>(List)->sizeHintForColumn(C));
            // If the right edge of each column lies within the viewport, there is nothing to
            // scroll to sideways. This is asked only of the unscaled font.
            if (Scale == 1.0)
                EXPECT_LE(Header->sectionViewportPosition(C) + Header->sectionSize(C), List->viewport()->width());
        }
    }
}
