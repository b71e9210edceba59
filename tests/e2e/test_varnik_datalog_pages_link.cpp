// The data-log pages of a Varnik A on a real network connection to the meter simulator: the
// Data Log 1 settings page builds a register list and writes it, the page shows the meter's
// read-back, and the Data Log reader page reads the newest 50 of 120 records into its grid,
// keeps the user on the page while it reads, and saves the grid as CSV and workbook.
#include "VarnikDataLogMeter.h"
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"
#include "platform/TrackBar.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

using namespace VarnikDataLogMeter;

namespace {

const int StoredRecords = 120;

// A Varnik A at firmware 3.01 whose log 1 holds 120 records; logs 2 and 3 are empty.
class VarnikDataLogPagesOnLink : public VarnikLinkTest
{
protected:
    VarnikDataLogPagesOnLink() : VarnikLinkTest(VarnikA301Image + ReaderPageBlocks(StoredRecords)) {}

    // A polled, identified Varnik A on its first page.
    TFormVarnikForm *Identified()
    {
        TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Logger"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        const bool Ready = WaitFor([&] {
            return Form->FirmwareText == QLatin1String("3.01") && Form->View
                && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base");
        });
        return Ready ? Form : nullptr;
    }

    template <class T = QWidget>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    static QString Text(TFormVarnikForm *Form, const char *Name)
    {
        if (auto *Edit = Control<QLineEdit>(Form, Name))
            return Edit->text();
        auto *Label = Control<QLabel>(Form, Name);
        return Label ? Label->text() : QString();
    }
    static QStringList Items(TFormVarnikForm *Form, const char *Name)
    {
        QStringList Out;
        auto *List = Control<QListWidget>(Form, Name);
        for (int I = 0; List && I < List->count(); ++I)
            Out << List->item(I)->text();
        return Out;
    }
    static void ShowSettings(TFormVarnikForm *Form, const char *Path)
    {
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }
    static void Add(TFormVarnikForm *Form, int Category, const char *Name)
    {
        Control<QComboBox>(Form, "ComboDataType")->setCurrentIndex(Category);
        auto *List = Control<QListWidget>(Form, "ListDataLog");
        List->clearSelection();
        List->findItems(QLatin1String(Name), Qt::MatchExactly).value(0)->setSelected(true);
        Control<QPushButton>(Form, "ButtonAdd")->click();
    }
    // The rows of the grid as lines of fields joined by Separator, the titles first.
    static QStringList GridLines(const QTableWidget *Grid, QChar Separator)
    {
        QStringList Titles;
        for (int C = 0; C < Grid->columnCount(); ++C)
            Titles << Grid->horizontalHeaderItem(C)->text();
        QStringList Lines = {Titles.join(Separator)};
        for (int R = 0; R < Grid->rowCount(); ++R) {
            QStringList Fields;
            for (int C = 0; C < Grid->columnCount(); ++C)
                Fields << (Grid->item(R, C) ? Grid->item(R, C)->text() : QString());
            Lines << Fields.join(Separator);
        }
        return Lines;
    }
};

}  // namespace

TEST_F(VarnikDataLogPagesOnLink, TheSettingsPageWritesItsListAndShowsTheMetersReadBack)
{
    TFormVarnikForm *Form = Identified();
    ASSERT_NE(Form, nullptr);
    ShowSettings(Form, "Power Meter > Data Log 1");
    ASSERT_TRUE(WaitFor([&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQBG_DataLog1Settings") && Form->CommandQueue.isEmpty()
            && Text(Form, "EditBytesRemaining") == QLatin1String("228");
    }));
    ASSERT_TRUE(Control(Form, "ButtonUpdate")->isEnabled());

    Control<QPushButton>(Form, "ButtonClearAll")->click();
    Add(Form, dlcRealTimeMetering, "Frequency");
    Add(Form, dlcRealTimeMetering, "Volts AN");
    Add(Form, dlcEnergy, "Ep_imp");
    Add(Form, dlcTHD, "THD Volts AN/AB");
    EXPECT_EQ(Text(Form, "EditRegisters"), "7");
    Control<TTrackBar>(Form, "TrackBar1")->setValue(2);
    Control<QLineEdit>(Form, "EditInterval")->setText(QStringLiteral("15"));
    EXPECT_EQ(Text(Form, "LabelMaxRecords"), "5040");

    const int Mark = int(Sim.requests().size());
    Form->PasswordGiven = true;   // the meter's password gate is the General page's business
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptYes);
    Control<QPushButton>(Form, "ButtonUpdate")->click();
    EXPECT_EQ(Prompts.pending(), 0);
    ASSERT_TRUE(WaitForCommandsDone({Form})) << Requests(Mark).join('\n').toStdString();
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("05 03 60 00 00 04")));
    const QStringList Sent = Requests(Mark);
    EXPECT_TRUE(std::any_of(Sent.begin(), Sent.end(), [](const QString &Request) {
        return Request.startsWith(QLatin1String("05 10 11 00 00 02 04 07 02 00 0F"));
    })) << Sent.join('\n').toStdString();
    EXPECT_EQ(Form->ErrorCount, 0);

    // The page shows what the meter holds now: the image is spoilt, the page shown anew.
    Form->Settings.SetStr(u"Log1_Interval", QStringLiteral("99"));
    Form->Settings.SetStr(u"Log1_DataLogSet", QString());
    ShowSettings(Form, "Power Meter > Alarm");
    ShowSettings(Form, "Power Meter > Data Log 1");
    ASSERT_TRUE(WaitFor([&] {
        return Text(Form, "EditInterval") == QLatin1String("15") && Items(Form, "ListDataLogSet") == LogList()
            && Text(Form, "EditBytesRemaining") == QLatin1String("214");
    }));
    EXPECT_EQ(Text(Form, "EditRegisters"), "7");
    EXPECT_EQ(Text(Form, "EditSectors"), "2");
}

TEST_F(VarnikDataLogPagesOnLink, TheReaderReadsTheNewestFiftyAndSavesThem)
{
    TFormVarnikForm *Form = Identified();
    ASSERT_NE(Form, nullptr);
    WriteLogSettings(*Form);   // the register list the records were logged with
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty() && LogSettingsReadBack(*Form); }));

    QTreeWidget *Tree = Form->View->TreeViewData;
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Data Log")));
    ASSERT_TRUE(WaitFor([&] {
        return Text(Form, "LabelUsedRecord1") == QLatin1String("120") && Text(Form, "LabelRecordSize1") == "26"
            && Text(Form, "LabelWindowStatus1") == QLatin1String("Normal") && Control(Form, "ButtonReadAll")
            && Control(Form, "ButtonReadAll")->isEnabled();
    }));
    EXPECT_EQ(Text(Form, "LabelFirstRecord1"), "2024-03-01 10:00:00");
    EXPECT_EQ(Text(Form, "LabelLastRecord1"), "2024-03-01 11:59:00");

    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptOK);
    Control<QPushButton>(Form, "ButtonReadAll")->click();
    ASSERT_TRUE(Control(Form, "ButtonStopReading")->isEnabled());
    // The user cannot leave the page while it reads.
    QTabBar *Tabs = Form->View->PageControlIndex->tabBar();
    QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tabs->tabRect(1).center());
    EXPECT_EQ(Form->View->PageControlIndex->currentWidget(), Form->View->TabSheetDataView);
    EXPECT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQBG_DataLog"));
    EXPECT_EQ(Prompts.texts().value(1),
              "The data log is being read. Please stop reading first if you want to go to other page!");

    ASSERT_TRUE(WaitFor([&] { return !Control(Form, "ButtonStopReading")->isEnabled(); }));
    EXPECT_EQ(Control<QProgressBar>(Form, "ProgressRead")->value(), 100);
    EXPECT_EQ(Text(Form, "LabelDescription"), "Data Log 1  (1070~1119)");
    auto *Grid = Control<QTableWidget>(Form, "StringGridDataLog");
    ASSERT_EQ(Grid->rowCount(), 50);
    // Numbers and time stamps as the golden rows have them (the values keep their units here).
    const QStringList Golden = GoldenRows(QLatin1Char('\t'), 70, 50);
    const QStringList Lines = GridLines(Grid, QLatin1Char('\t'));
    ASSERT_EQ(Lines.size(), Golden.size());
    for (int R = 0; R < Lines.size(); ++R)
        EXPECT_EQ(Lines.at(R).split('\t').mid(0, R == 0 ? 6 : 2), Golden.at(R).split('\t').mid(0, R == 0 ? 6 : 2));
    EXPECT_EQ(Form->ErrorCount, 0);

    // Saved through the page: a CSV file and a workbook that hold the rows of the grid.
    QTemporaryDir Dir;
    const QString Csv = Dir.filePath(QStringLiteral("newest.csv"));
    const QString Xls = Dir.filePath(QStringLiteral("newest"));
    Prompts.replyFile(Csv, 1);
    Control<QPushButton>(Form, "ButtonSave")->click();
    Prompts.replyFile(Xls, 3);
    Control<QPushButton>(Form, "ButtonSave")->click();
    EXPECT_EQ(Prompts.pending(), 0);
    EXPECT_EQ(Prompts.asked().at(2).value, "Data Log 1  (1070~1119)");
    ExpectFilesHoldTheRecords(QString(), Csv, Xls + QStringLiteral(".xls"), 70, 50);
}
