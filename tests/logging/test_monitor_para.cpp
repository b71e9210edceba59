/*
 * Drives the logging settings dialog with fake device windows and checks what it shows, corrects
 * and hands back. Each test adds its devices, opens the dialog on the shared Logging object and
 * works the widgets by simulated input, emitted signals or direct calls of the exit handlers. The
 * dialog keeps edits in its rows and list captions, and the devices receive them on OK. Prompts
 * are answered by a responder object, so no message box waits for a user.
 */
#include "LoggingFixture.h"

#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "logging/frmMonitorPara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

class MonitorParaTest : public LoggingTest
{
protected:
    // The callback reads Windows at the time of the call, so devices added after construction are
    // seen too. LogDir has to exist on disk, because the dialog replaces a missing folder with its
    // default one.
    MonitorParaTest()
    {
        Logging.DeviceWindows = [this] { return Windows; };
        QDir().mkpath(LogDir);
    }
    // FolderChooser is static and outlives the fixture; a lambda left in it would keep this
    // fixture's address into the next test.
    ~MonitorParaTest() override { TFormMonitorPara::FolderChooser = SavedChooser; }

    // Owned holds the device, Windows only a raw pointer to it. The two orders are opposite: after
    // adding Meter 1 and Meter 2, Meter 2 is Windows.at(0) but row 1 of the dialog. Type 9 is
    // Varnik A, which therefore appears in the default file names.
    TLogTestDevice *Add(const QString &Memo, int TypeIndex = 9)
    {
        Owned.push_back(NewDevice(0));
        TLogTestDevice *Device = Owned.back().get();
        Device->DevMemo = Memo;
        Device->DevTypeIndex = TypeIndex;
        Device->LogFileName = Memo;
        Device->MonUnitIsSec = false;
        Device->MonIntervalMin = 15;
        Windows.prepend(Device);   // the newest window is the active one
        return Device;
    }

    // The dialog as the main window shows it (here without a modal loop).
    std::unique_ptr<TFormMonitorPara> Open()
    {
        auto Dialog = std::make_unique<TFormMonitorPara>(&Logging);
        Dialog->show();
        return Dialog;
    }

    // A miss is recorded as a failure and returns null. EXPECT is used because the ASSERT macros
    // need a function that returns void.
    template <class T>
    static T *Control(TFormMonitorPara &Dialog, const char *Name)
    {
        T *Widget = Dialog.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(Widget, nullptr) << Name;
        return Widget;
    }

    static void Select(TFormMonitorPara &Dialog, int Row)
    {
        Dialog.ListViewMeters->setCurrentItem(Dialog.ListViewMeters->topLevelItem(Row));
    }

    // One digit per item check box, 1 for enabled. It tells whether an item can be chosen; the
    // caption in list column 0 uses the same layout for what is ticked.
    static QString Enabled(TFormMonitorPara &Dialog)
    {
        QString Pattern;
        for (QCheckBox *Box : Dialog.ItemChecks)
            Pattern += Box->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return Pattern;
    }

    TDataLogging Logging{Context};
    QList<IDeviceWindow *> Windows;
    std::vector<std::unique_ptr<TLogTestDevice>> Owned;
    decltype(TFormMonitorPara::FolderChooser) SavedChooser = TFormMonitorPara::FolderChooser;
};

// Every item is ticked on every device beforehand, so a 0 in a caption can only come from the
// dialog dropping an item. Tesmo A gets 1110110111: the fourth and seventh digits, Energy(TOU) and
// AnalogInput, are not offered.
TEST_F(MonitorParaTest, ItemsOfferedByFamilyAndModel)
{
    // Dialog order: Real-Time, Demand, Energy, Energy(TOU), PulseInput, Counter, AnalogInput,
    // THD, spectrum, PhaseAngle.
    struct TCase
    {
        int TypeIndex;
        const char *Model;
        QString Offered;
    };
    const TCase Cases[] = {
        {0, "Pyrel A", "1110000110"},   {3, "Pyrel D", "1110000110"},
        {4, "Tesmo A", "1110110111"},   {5, "Tesmo B", "1110110111"},
        {6, "Tesmo C", "1111110111"},   {7, "Tesmo D", "1010000000"},
        {8, "Varnik", "1110111111"},    {9, "Varnik A", "1110111111"},
        {10, "Varnik B", "1111111111"}, {11, "Varnik C", "1110111111"},
        {12, "Ostrelin", "1110000110"}, {13, "Ostrelin S", "1110000110"},
        {14, "Kelvon A", "1010000000"}, {15, "Kelvon B", "1010000000"},
    };
    for (const TCase &Case : Cases)
        Add(QLatin1String(Case.Model), Case.TypeIndex)->SetMonItemChoice({true, true, true, true, true,
                                                                           true, true, true, true, true});
    auto Dialog = Open();
    for (int Row = 0; Row < int(std::size(Cases)); ++Row) {
        const TCase &Case = Cases[Row];   // rows run back to front: the first window added first
        SCOPED_TRACE(Case.Model);
        Select(*Dialog, Row);
        EXPECT_EQ(Enabled(*Dialog), Case.Offered);
        // What is not offered is switched off; the row caption shows what is left.
        EXPECT_EQ(Dialog->ListViewMeters->topLevelItem(Row)->text(0), Case.Offered);
    }
    Select(*Dialog, 8);   // Varnik B: spectrum follows THD, DI Counter follows Pulse Input
    Control<QCheckBox>(*Dialog, "CheckTHD")->setChecked(false);
    Control<QCheckBox>(*Dialog, "CheckPulseInput")->setChecked(false);
    // Pulse Input is digit 5 and THD digit 8. Their boxes stay enabled though unticked, while the
    // dependent digits 6 and 9 are disabled. In the caption all four become 0.
    EXPECT_EQ(Enabled(*Dialog), QStringLiteral("1111101101"));
    EXPECT_EQ(Dialog->ListViewMeters->topLevelItem(8)->text(0), QStringLiteral("1111001001"));
    EXPECT_TRUE(Dialog->ComboPulse->isEnabled());   // Analog Input is still ticked
}

// Text that is no number leaves the 15 the device came with, and numbers are limited to 1 to 1440.
// The edit, the stored row text and the list column must all get the corrected value.
TEST_F(MonitorParaTest, IntervalEditIsKeptInRange)
{
    Add(QStringLiteral("Meter 1"));
    auto Dialog = Open();
    auto *Edit = Control<QLineEdit>(*Dialog, "EditRecordInterval");
    const std::pair<const char *, const char *> Cases[] = {{"abc", "15"}, {"0", "1"}, {"5000", "1440"}, {"60", "60"}};
    for (const auto &[Typed, Kept] : Cases) {
        SCOPED_TRACE(Typed);
        Edit->setText(QLatin1String(Typed));
        Dialog->EditRecordIntervalExit();
        EXPECT_EQ(Edit->text(), QLatin1String(Kept));
        EXPECT_EQ(Dialog->Rows[0].RowTexts[TFormMonitorPara::rtInterval], QLatin1String(Kept));
        EXPECT_EQ(Dialog->ListViewMeters->topLevelItem(0)->text(5), QLatin1String(Kept) + " min");
    }
}

// The remaining time is the interval times the rows of an empty file: 15 min x 64800 is 972000
// min. In seconds the same rows last 972000 s, which is 16200 min.
TEST_F(MonitorParaTest, TimespanOfANewFile)
{
    Add(QStringLiteral("Meter 1"));
    auto Dialog = Open();
    EXPECT_EQ(Control<QLabel>(*Dialog, "LabelUsingTime")->text(), QStringLiteral("0 min"));
    EXPECT_EQ(Control<QLabel>(*Dialog, "LabelRemainTime")->text(), QStringLiteral("972000 min"));
    EXPECT_FALSE(Dialog->LabelRemainTime->isEnabled());   // only while logging runs
    // Qt emits activated for user interaction, not for setCurrentIndex, so the signal is sent by
    // hand to run the dialog's handler.
    Dialog->ComboIUnit->setCurrentIndex(1);
    emit Dialog->ComboIUnit->activated(1);
    EXPECT_EQ(Dialog->LabelRemainTime->text(), QStringLiteral("16200 min"));   // 15 s x 64800
}

// Both devices get one folder, so equal names mean the same file. The dialog opens on the active
// window, Meter 2, and a refused name is undone in the edit and in the stored row text.
TEST_F(MonitorParaTest, TwoRowsCannotShareAFile)
{
    Add(QStringLiteral("Meter 1"));
    Add(QStringLiteral("Meter 2"));
    Windows.at(0)->LogFilePath = Windows.at(1)->LogFilePath = LogDir;
    auto Dialog = Open();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    auto *Edit = Control<QLineEdit>(*Dialog, "EditFilename");
    EXPECT_EQ(Edit->text(), QStringLiteral("Meter 2"));
    Edit->setText(QStringLiteral("Meter 1"));
    Dialog->EditFilenameExit(Edit);
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Prompt"));
    EXPECT_EQ(Prompts.asked().first().text, QStringLiteral("The file already exists!"));
    EXPECT_EQ(Edit->text(), QStringLiteral("Meter 2"));
    EXPECT_EQ(Dialog->Rows[1].RowTexts[TFormMonitorPara::rtFileName], QStringLiteral("Meter 2"));
}

namespace {

// Answers like a real message box: the first box to come up takes the focus from the edit to
// its own window, and the edit gets it back once the last box has closed.
class FocusTakingPrompt : public PromptResponder
{
public:
    explicit FocusTakingPrompt(QWidget *Edit) : FEdit(Edit), FPrevious(Prompt::responder())
    {
        Prompt::setResponder(this);
    }
    ~FocusTakingPrompt() override { Prompt::setResponder(FPrevious); }

    // FocusOut can run the edit's exit handler while the first box is still up. If that handler
    // prompts again, this method is entered nested and its text is recorded too, which is how a
    // doubled message shows. Only the outermost box sends focus events: FBoxesUp goes from 0 to 1
    // for it, from 1 to 2 for a nested one.
    PromptReply respond(const PromptRequest &Request) override
    {
        Texts << Request.text;
        if (FBoxesUp++ == 0) {
            QFocusEvent Out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(FEdit, &Out);
        }
        if (--FBoxesUp == 0) {
            QFocusEvent In(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(FEdit, &In);
        }
        return {PromptOK, QString()};
    }

    QStringList Texts;

private:
    QWidget *FEdit;
    PromptResponder *FPrevious;
    int FBoxesUp = 0;
};

}  // namespace

// Leaving the edit checks the name, and the prompt raised by that check makes the edit lose the
// focus a second time. This nested loss must not raise the same message again.
TEST_F(MonitorParaTest, TheFileAlreadyExistsIsSaidOnceForOneMistake)
{
    Add(QStringLiteral("Meter 1"));
    Add(QStringLiteral("Meter 2"));
    Windows.at(0)->LogFilePath = Windows.at(1)->LogFilePath = LogDir;
    auto Dialog = Open();
    auto *Edit = Control<QLineEdit>(*Dialog, "EditFilename");
    QFocusEvent In(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(Edit, &In);
    Edit->setText(QStringLiteral("Meter 1"));
    FocusTakingPrompt Prompts(Edit);
    QFocusEvent Out(QEvent::FocusOut, Qt::TabFocusReason);   // the user moves on
    QCoreApplication::sendEvent(Edit, &Out);
    EXPECT_EQ(Prompts.Texts, QStringList{QStringLiteral("The file already exists!")});
    EXPECT_EQ(Edit->text(), QStringLiteral("Meter 2"));   // undone
}

// A stored name equal to its stored default is replaced on opening by the default for the present
// memo, model and port. The slash in Feeder/3 is dropped from a file name, whereas the folder edit
// keeps slashes.
TEST_F(MonitorParaTest, NamesAndFoldersAreCleanedAndDefaulted)
{
    TLogTestDevice *Device = Add(QStringLiteral("Feeder/3"));
    Device->LogFileName = Device->LogFileNameDefault = QStringLiteral("Old default");
    auto Dialog = Open();
    auto *Name = Control<QLineEdit>(*Dialog, "EditFilename");
    EXPECT_EQ(Name->text(), QStringLiteral("Feeder3 (Varnik A,COM4,1)"));   // the current default
    Name->clear();
    Name->setFocus();
    QTest::keyClicks(Name, QStringLiteral("a*b/c:d"));
    EXPECT_EQ(Name->text(), QStringLiteral("abcd"));
    auto *Path = Control<QLineEdit>(*Dialog, "EditFilePath");
    Path->clear();
    Path->setFocus();
    QTest::keyClicks(Path, QStringLiteral("/no*where\\"));
    EXPECT_EQ(Path->text(), QStringLiteral("/nowhere"));
    // One exit handler serves both edits and tells them apart by its argument.
    Dialog->EditFilenameExit(Path);
    EXPECT_EQ(Path->text(), AppPath + QStringLiteral("MonData"));

    TFormMonitorPara::FolderChooser = [this](QWidget *, const QString &Title) {
        EXPECT_EQ(Title, QStringLiteral("Choose the destination folder"));
        return LogDir;
    };
    QTest::mouseClick(Control<QPushButton>(*Dialog, "ButtonBrower"), Qt::LeftButton);
    EXPECT_EQ(Path->text(), LogDir);
    Name->clear();
    Dialog->EditFilenameExit(Name);   // empty: the default name again
    EXPECT_EQ(Name->text(), QStringLiteral("Feeder3 (Varnik A,COM4,1)"));
}

// OK is clicked twice to take both outcomes of the budget check. The connection state changes
// along with it: while started, the caption is only marked dirty; once stopped, the window title
// is rewritten at once.
TEST_F(MonitorParaTest, OkGivesTheSettingsToTheDevices)
{
    TLogTestDevice *Device = Add(QStringLiteral("Meter 1"));
    Device->MonEnabled = false;
    Device->LogFilePath = QStringLiteral("/does/not/exist");
    Device->setWindowTitle(QStringLiteral("Meter 1 (COM4,1)"));
    auto Dialog = Open();
    Dialog->ListViewMeters->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Control<QCheckBox>(*Dialog, "CheckDemand")->setChecked(true);
    Dialog->EditRecordInterval->setText(QStringLiteral("30"));
    Dialog->ComboIUnit->setCurrentIndex(1);
    emit Dialog->ComboIUnit->activated(1);
    Dialog->RBLogFileDuration->setChecked(true);
    Dialog->ComboDays->setCurrentIndex(3);
    emit Dialog->ComboDays->activated(3);
    // The test does not call the exit handler here, so the default name must be filled in by the
    // time OK hands it over.
    Dialog->EditFilename->clear();
    EXPECT_EQ(Dialog->ListViewMeters->topLevelItem(0)->text(0), QStringLiteral("1100000000"));
    // The list shows the text of the combo entry, but the device gets its index: entry 3 reads 2
    // Days, and MonDays becomes 3.
    EXPECT_EQ(Dialog->ListViewMeters->topLevelItem(0)->text(6), QStringLiteral("2 Days"));

    Logging.BudgetFits = [](TFormPModbus *) { return false; };
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    QTest::mouseClick(Control<QPushButton>(*Dialog, "ButtonOk"), Qt::LeftButton);
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Dialog->isVisible());   // the dialog stays open; the settings are applied
    EXPECT_TRUE(Device->MonEnabled);
    EXPECT_TRUE(Device->LogItemFlags.LogDemand);
    EXPECT_EQ(Device->MonIntervalMin, 30);
    EXPECT_TRUE(Device->MonUnitIsSec);
    EXPECT_TRUE(Device->LogFileDurationFlag);
    EXPECT_EQ(Device->MonDays, 3);
    EXPECT_EQ(Device->LogFileName, QStringLiteral("Meter 1 (Varnik A,COM4,1)"));
    EXPECT_EQ(Device->LogFileNameDefault, Device->LogFileName);
    EXPECT_EQ(Device->LogFilePath, AppPath + QStringLiteral("MonData"));
    EXPECT_TRUE(Device->CaptionDirty);   // the connection is started: rebuilt after its transaction

    Logging.BudgetFits = [](TFormPModbus *) { return true; };
    Connection.Started = false;
    Dialog->EditFilePath->setText(LogDir + QStringLiteral("/"));
    QTest::mouseClick(Dialog->ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(Device->LogFilePath, LogDir);
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Meter 1 (COM4,1) *"));
}

// The times come from the device here: 600 s elapsed is 10 min. After row 41 there are 64803 - 41
// - 2 = 64760 rows left, at 15 min each 971400 min.
TEST_F(MonitorParaTest, WhileLoggingTheDialogOnlyShows)
{
    TLogTestDevice *Device = Add(QStringLiteral("Meter 1"));
    Device->ElapsedSeconds = 600;
    Device->CurrentRow = 41;
    Logging.LoggingActive = true;
    auto Dialog = Open();
    QTreeWidgetItem *Row = Dialog->ListViewMeters->topLevelItem(0);
    EXPECT_FALSE(Row->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(Enabled(*Dialog), QStringLiteral("0000000000"));
    for (QWidget *Option : {static_cast<QWidget *>(Dialog->EditRecordInterval),
                            static_cast<QWidget *>(Dialog->EditFilename), static_cast<QWidget *>(Dialog->ButtonBrower)})
        EXPECT_FALSE(Option->isEnabled());
    EXPECT_TRUE(Dialog->LabelUsingTime->isEnabled());
    EXPECT_EQ(Dialog->LabelUsingTime->text(), QStringLiteral("10 min"));
    EXPECT_EQ(Dialog->LabelRemainTime->text(), QString::number(15 * (64803 - 41 - 2)) + " min");
    Device->ElapsedSeconds = 1200;
    Dialog->UpdateTimespan();   // the monitoring timer does this every second
    EXPECT_EQ(Dialog->LabelUsingTime->text(), QStringLiteral("20 min"));

    // The stored text is changed behind the disabled widgets, so an unchanged device name shows
    // that OK itself hands nothing over while logging is active.
    Dialog->Rows[0].RowTexts[TFormMonitorPara::rtFileName] = QStringLiteral("changed");
    Dialog->ButtonOkClick();
    EXPECT_EQ(Device->LogFileName, QStringLiteral("Meter 1"));
    Logging.LoggingActive = false;
}
