// The pulse and analog input pages of the Varnik view: channel names, categories, units, ratios
// and offsets kept by the program, the channel texts the logs take from them, the category and
// unit dialog over the pages, and Reset DI Counters.
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "comm/poller/frmPModbus.h"
#include "series/varnik/frmQB_AnalogInputSettings.h"
#include "series/varnik/frmQB_PulseInputSettings.h"
#include "series/varnik/frmVarnik.h"
#include "shell/pages/InputNames.h"
#include "shell/pages/frmAdvancedOptionsSettings.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Module places in ModulePresent: IO11, IO12, IO21, IO22, IO31, IO32.
enum { IO11, IO12, IO21, IO22, IO31, IO32 };

// Tests share the category and unit lists of both input sections, so an edit made in one test
// would still be there in the next. The fixture copies the lists before a test and writes them
// back after it. OpenOn then opens the view on one input page, and the helpers reach its controls
// by object name.
class VarnikInputPages : public VarnikViewTest
{
protected:
    void SetUp() override
    {
        // The copies go in as pulse categories, pulse units, analog categories, analog units.
        // TearDown reads them back by position, so both loops must keep the same order.
        for (TInputNameSection Which : {TInputNameSection::PulseInput, TInputNameSection::AnalogInput}) {
            const TInputNameLists Lists = SharedInputNames(Which);
            FSavedLists << Lists.Categories << Lists.Units;
        }
    }
    // The saved copies are only read here, never cleared, so a second call puts back the same
    // lists. The export test relies on that, as it calls TearDown itself and the framework calls
    // it once more.
    void TearDown() override
    {
        int I = 0;
        for (TInputNameSection Which : {TInputNameSection::PulseInput, TInputNameSection::AnalogInput}) {
            const TInputNameLists Lists = SharedInputNames(Which);
            // Lists is const, yet its members are assigned: they stand for the shared lists
            // themselves, so this writes to them and not to a local copy.
            Lists.Categories = FSavedLists.at(I++);
            Lists.Units = FSavedLists.at(I++);
        }
        VarnikViewTest::TearDown();
    }

    // Every module fitted and every digital input counting, unless changed afterwards.
    void OpenOn(int PageIndex, bool Polling = true)
    {
        // The form exists only after Open, so the modules and input types are set between Open and
        // Show, and the page is shown with them in place.
        Open(imA, QStringLiteral("3.01"), false, Polling, &NewView<TFormVarnik>);
        Form->ModulePresent.fill(true);
        // An input's name holds its module in characters 2 and 3 and its number after them: DI324
        // gives module 32 and input 4, so the key is M32_DI4Type.
        for (const QString &Input : VarnikPulseInputNames())
            Form->Settings.SetInt(QStringLiteral("M%1_DI%2Type").arg(Input.mid(2, 2), Input.mid(4)), 1);
        // ASSERT_TRUE returns from the function it stands in, so OpenOn has to stay void.
        ASSERT_TRUE(Show(PageIndex));
    }
    // Null when the page on show is not an input channels page.
    TInputChannelsPage *InputPage() const { return qobject_cast<TInputChannelsPage *>(Page()); }
    // The Latin-1 bytes are a temporary that lasts until the return expression ends, which covers
    // the lookup. Don't keep the pointer beyond it.
    QLineEdit *Edit(const QString &Name) const { return Control<QLineEdit>(Name.toLatin1().constData()); }
    QComboBox *Combo(const QString &Name) const { return Control<QComboBox>(Name.toLatin1().constData()); }
    // Goes through the button as a user would. Qt ignores click() on a disabled button, so Apply
    // has no effect while the page is locked.
    void Apply() const { Control<QPushButton>("ButtonUpdate")->click(); }
    // Copies the names out in channel order, so that a test can compare them before and after a
    // step.
    QStringList PulseNames() const
    {
        QStringList Names;
        for (const TPulseInputChannel &Channel : Form->PulseInputChannels)
            Names << Channel.Name;
        return Names;
    }

private:
    QList<QStringList> FSavedLists;
};

// A missing combo box gives an empty list, so a comparison fails with a readable message instead
// of crashing.
QStringList Items(const QComboBox *Combo)
{
    QStringList Out;
    for (int I = 0; Combo && I < Combo->count(); ++I)
        Out << Combo->itemText(I);
    return Out;
}

}  // namespace

TEST_F(VarnikInputPages, PulsePageShowsItsRowsAndTheImage)
{
    OpenOn(qbPulseInputSettings);
    ASSERT_NE(qobject_cast<TFrameQB_PulseInputSettings *>(Page()), nullptr);
    EXPECT_EQ(Items(Combo("ComboBoxDI324")), (QStringList{"Energy", "Water", "Gas"}));
    // Only the first three units are compared; the list may go on after them.
    EXPECT_EQ(Items(Combo("ComboBoxDI111_Unit")).mid(0, 3), (QStringList{"kWh", "US gal", "Imp gal"}));
    EXPECT_EQ(Edit("EditDI111")->maxLength(), 40);
    EXPECT_EQ(Edit("EditDI111_Ratio")->text(), "1");   // a new device's ratio
    EXPECT_EQ(Combo("ComboDIModule")->currentText(), "Pluvex-IO11");
    EXPECT_EQ(Combo("ComboDIModule")->count(), 6);

    // These values go straight into the image, behind the page's back, so LoadSettings has to run
    // before the controls show them.
    Form->Settings.SetStr(u"DI212_Name", QStringLiteral("Boiler"));
    Form->Settings.SetStr(u"DI212_Category", QStringLiteral("gas"));   // any case selects
    Form->Settings.SetStr(u"DI212_Unit", QStringLiteral("Furlong"));   // not listed: no unit
    Form->Settings.SetFloat(u"DI212_Ratio", 0.125);
    InputPage()->LoadSettings();
    EXPECT_EQ(Edit("EditDI212")->text(), "Boiler");
    EXPECT_EQ(Combo("ComboBoxDI212")->currentText(), "Gas");
    EXPECT_EQ(Combo("ComboBoxDI212_Unit")->currentIndex(), -1);
    EXPECT_EQ(Edit("EditDI212_Ratio")->text(), "0.125");
    // Apply stores what is shown: the unit the list lacks becomes empty.
    Apply();
    // The image held "gas"; Apply stores the text of the selected entry, so the spelling of the
    // list replaces it.
    EXPECT_EQ(Form->Settings.Str(u"DI212_Category"), "Gas");
    EXPECT_EQ(Form->Settings.Str(u"DI212_Unit"), "");
}

TEST_F(VarnikInputPages, ApplyCleansNamesAndMakesARatioOfZeroOne)
{
    OpenOn(qbPulseInputSettings);
    // Commas and colons are dropped and the outer spaces trimmed, leaving "Gas Main 1" both in the
    // edit and in the image.
    Edit("EditDI111")->setText(QStringLiteral(" Gas, Main: 1 "));
    // Entry 2 of Energy, Water, Gas is Gas, which is the category the channel must carry below.
    Combo("ComboBoxDI111")->setCurrentIndex(2);
    Combo("ComboBoxDI111_Unit")->setCurrentText(QStringLiteral("m3"));
    Edit("EditDI111_Ratio")->setText(QStringLiteral("0"));
    Edit("EditDI324")->setText(QStringLiteral("Last"));
    Edit("EditDI324_Ratio")->setText(QStringLiteral("2.5"));
    Apply();
    EXPECT_EQ(Edit("EditDI111")->text(), "Gas Main 1");
    EXPECT_EQ(Edit("EditDI111_Ratio")->text(), "1");
    EXPECT_EQ(Edit("EditDI324_Ratio")->text(), "2.5");
    EXPECT_EQ(Form->Settings.Str(u"DI111_Name"), "Gas Main 1");
    EXPECT_EQ(Form->Settings.Float(u"DI111_Ratio"), 1.0);
    // An exact comparison works here because 2.5 has an exact binary form. A value such as 0.1
    // might not compare equal after a conversion.
    EXPECT_EQ(Form->Settings.Float(u"DI324_Ratio"), 2.5);
    // The channel texts of the logs.
    const TPulseInputChannel &First = Form->PulseInputChannels.at(0);
    EXPECT_EQ(First.Name, "Gas Main 1");
    EXPECT_EQ(First.Category, "Gas");
    EXPECT_EQ(First.Ratio, "1");
    EXPECT_EQ(First.Unit, "m3");
    // DI324 is the last pulse input and sits at index 27, so the first and last channels are both
    // checked.
    EXPECT_EQ(Form->PulseInputChannels.at(27).Name, "Last");
    EXPECT_EQ(Form->PulseInputChannels.at(27).Ratio, "2.5");
}

// One ratio that is no number stores nothing at all: the image, and so the device settings
// file, and the log headers keep agreeing.
TEST_F(VarnikInputPages, ARatioThatIsNoNumberStoresNothing)
{
    OpenOn(qbPulseInputSettings);
    Form->Settings.SetStr(u"DI111_Name", QStringLiteral("Old"));
    // DI211 and DI213 lie on either side of DI212, which gets the bad ratio. Storing row by row up
    // to the error, or skipping just the bad row, would change at least one of them.
    Form->Settings.SetFloat(u"DI211_Ratio", 3);
    Form->Settings.SetFloat(u"DI213_Ratio", 4);
    // Brings the channel names in line with the image, so that the copy taken below holds "Old"
    // and a change to "New" would show.
    Form->RefreshChannelDescriptors();
    // A full copy of the settings, taken before anything is typed. Comparing it later catches a
    // change to any setting the comparison covers, not just the ratios.
    const TVarnikSettings Image = Form->Settings;
    const QStringList Names = PulseNames();
    InputPage()->LoadSettings();
    Edit("EditDI111")->setText(QStringLiteral("New"));
    Edit("EditDI211_Ratio")->setText(QStringLiteral("7"));
    Edit("EditDI212_Ratio")->setText(QStringLiteral("abc"));
    Edit("EditDI213_Ratio")->setText(QStringLiteral("8"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Apply();
    // Stops the test when no prompt came, since first() on an empty list is not allowed.
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
    EXPECT_EQ(Prompts.asked().first().text, "DI_212 Ratio: 'abc' is not a valid floating point value");
    EXPECT_TRUE(Form->Settings == Image);
    EXPECT_EQ(PulseNames(), Names);
    // The page is not reloaded: what was typed stays for mending.
    EXPECT_EQ(Edit("EditDI111")->text(), "New");
    EXPECT_EQ(Edit("EditDI212_Ratio")->text(), "abc");

    // The store before an export reports it the same way and stores nothing either.
    Prompts.reply(PromptOK);
    View()->StoreSettingsPage();
    EXPECT_EQ(Prompts.asked().size(), 2);
    EXPECT_TRUE(Form->Settings == Image);
}

// An interactive settings export stores the page on show first: when the page refuses what it
// holds, the error is shown once and no file is written with the values the image held before.
TEST_F(VarnikInputPages, AnExportStopsWhenThePageRefusesANumber)
{
    struct Case
    {
        int Page;
        const char *Edit;
        const char *Error;
    };
    const Case Cases[] = {
        {qbPulseInputSettings, "EditDI212_Ratio", "DI_212 Ratio: 'abc' is not a valid floating point value"},
        {qbAnalogInputSettings, "EditAI311_Ratio", "AI_311 Ratio: 'abc' is not a valid floating point value"},
    };
    // Each round opens its own form and uses its own temporary directory, so a file written in the
    // first round can't satisfy or upset the checks of the second.
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Edit);
        OpenOn(C.Page);
        QTemporaryDir Dir;
        const QString File = Dir.filePath(QStringLiteral("meter.pmt"));
        const TVarnikSettings Image = Form->Settings;
        Edit(QLatin1String(C.Edit))->setText(QStringLiteral("abc"));
        ScriptedPrompt Prompts;
        // A default reply answers however many prompts come up, so a repeated error would appear
        // as an extra entry in texts() and fail the comparison.
        Prompts.setDefault(PromptOK);
        Form->ExportSettings(File, true);
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Error)});
        EXPECT_FALSE(QFile::exists(File));
        EXPECT_TRUE(Form->Settings == Image);

        // Mended, the export writes the file.
        Edit(QLatin1String(C.Edit))->setText(QStringLiteral("2"));
        Form->ExportSettings(File, true);
        EXPECT_TRUE(QFile::exists(File));
        // Ends this round's fixture before OpenOn starts the next one.
        TearDown();
    }
}

// A channel is named in the logs only while its input counts and its module is fitted; the
// image keeps every name.
TEST_F(VarnikInputPages, ChannelsOfAbsentModulesOrStateInputsHaveNoName)
{
    OpenOn(qbPulseInputSettings);
    Form->ModulePresent[IO21] = false;
    Form->Settings.SetInt(u"M11_DI2Type", 0);   // DI112 is a state input
    for (const QString &Input : VarnikPulseInputNames())
        Edit(QStringLiteral("Edit") + Input)->setText(Input + QStringLiteral(" meter"));
    Apply();
    const QStringList Names = PulseNames();
    for (int K = 0; K < VarnikPulseInputNames().size(); ++K) {
        const QString Input = VarnikPulseInputNames().at(K);
        SCOPED_TRACE(Input.toStdString());
        // With IO21 absent, every input beginning DI21 loses its name, and DI112 loses its own as
        // a state input. DI111 still reads "DI111 meter" in the channel list.
        const bool Named = !Input.startsWith(QLatin1String("DI21")) && Input != QLatin1String("DI112");
        EXPECT_EQ(Names.at(K), Named ? Input + QStringLiteral(" meter") : QString());
        EXPECT_EQ(Form->Settings.Str(Input + QStringLiteral("_Name")), Input + QStringLiteral(" meter"));
    }
}

// While logging runs nothing that names a channel can change; the module command still can.
TEST_F(VarnikInputPages, LoggingLocksTheEditingControlsButNotTheReset)
{
    // Has to be set before OpenOn, because the page takes its lock when it is made.
    Context.LoggingActive = true;
    OpenOn(qbPulseInputSettings);
    // The first and last rows stand for the rest of the page.
    for (const char *Name : {"EditDI111", "ComboBoxDI111", "ComboBoxDI111_Unit", "EditDI111_Ratio",
                             "EditDI324", "ComboBoxDI324", "ComboBoxDI324_Unit", "EditDI324_Ratio"})
        EXPECT_FALSE(Control(Name)->isEnabled()) << Name;
    EXPECT_FALSE(Control("ButtonUpdate")->isEnabled());
    EXPECT_FALSE(Control("ButtonAdvanced")->isEnabled());
    EXPECT_TRUE(Control("ComboDIModule")->isEnabled());
    ASSERT_TRUE(Control("ButtonResetDICounters")->isEnabled());

    Combo("ComboDIModule")->setCurrentIndex(3);
    // Empties the queue so that the comparisons below see only what the reset button adds.
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    // The first click is answered No and must queue nothing; the second is answered Yes and must
    // queue exactly one command.
    Prompts.reply(PromptNo).reply(PromptYes);
    Control<QPushButton>("ButtonResetDICounters")->click();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Control<QPushButton>("ButtonResetDICounters")->click();
    // value(1) is the second prompt. If it never came, value() gives an empty string and the check
    // fails without a crash.
    EXPECT_EQ(Prompts.texts().value(1), "Are you sure you want to reset DI Counters of Pluvex-IO12 module?");
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,10,1C,00,01,02,00,04"});

    // A page made after logging stopped is free again.
    Context.LoggingActive = false;
    ASSERT_TRUE(Show(qbAnalogInputSettings));
    ASSERT_TRUE(Show(qbPulseInputSettings));
    EXPECT_TRUE(Control("ButtonUpdate")->isEnabled());
    EXPECT_TRUE(Edit("EditDI111")->isEnabled());
}

TEST_F(VarnikInputPages, ResetDICountersWaitsForAPollingConnection)
{
    OpenOn(qbPulseInputSettings, false);
    EXPECT_FALSE(Control("ButtonResetDICounters")->isEnabled());
    EXPECT_TRUE(Control("ButtonUpdate")->isEnabled());
    // Polling starts while the same page stays on show, so the button has to follow the connection
    // without the page being made again.
    SetPolling(true);
    EXPECT_TRUE(Control("ButtonResetDICounters")->isEnabled());
}

// The dialog opens over the page in mode 0; OK refills the combos and shows the image again.
TEST_F(VarnikInputPages, AdvancedOptionsRefillsTheCombosOnOk)
{
    OpenOn(qbPulseInputSettings);
    Form->Settings.SetStr(u"DI111_Category", QStringLiteral("Water"));
    InputPage()->LoadSettings();
    // This text is in the page but not in the image, so it reveals whether the page was loaded
    // again: it survives Cancel and is gone after OK.
    Edit("EditDI121")->setText(QStringLiteral("typed, not applied"));
    // Cancel must come first. After OK the shared list holds Steam, and a later Cancel round would
    // find it in the combo box.
    for (const int Result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(Result);
        // Stands in for running the dialog: it works the controls directly and returns the result
        // the page acts on. Both returns must be int for the lambda's return type to be deduced,
        // hence the cast on Rejected.
        InputPage()->ExecDialog = [&](QDialog &Dialog) {
            auto *Options = qobject_cast<TFormAdvancedOptionsSettings *>(&Dialog);
            EXPECT_NE(Options, nullptr);
            EXPECT_EQ(Dialog.parentWidget(), Page());
            if (!Options)
                return int(QDialog::Rejected);
            EXPECT_EQ(Options->Mode, 0);
            Options->EditAddCategory->setText(QStringLiteral("Steam"));
            Options->ButtonAddCategory->click();
            (Result == QDialog::Accepted ? Options->ButtonOk : Options->ButtonCancel)->click();
            return Dialog.result();
        };
        Control<QPushButton>("ButtonAdvanced")->click();
        const bool Ok = Result == QDialog::Accepted;
        // Looks at another row than DI111, as the new category has to reach the combo boxes of
        // other inputs too.
        EXPECT_EQ(Items(Combo("ComboBoxDI314")).contains("Steam"), Ok);
        EXPECT_EQ(Combo("ComboBoxDI111")->currentText(), "Water");
        EXPECT_EQ(Edit("EditDI121")->text(), Ok ? "" : "typed, not applied");
    }
    EXPECT_TRUE(SharedInputNames(TInputNameSection::PulseInput).Categories.contains("Steam"));
    EXPECT_FALSE(SharedInputNames(TInputNameSection::AnalogInput).Categories.contains("Steam"));
}

TEST_F(VarnikInputPages, AnalogPageStoresRatiosAndOffsets)
{
    OpenOn(qbAnalogInputSettings);
    ASSERT_NE(qobject_cast<TFrameQB_AnalogInputSettings *>(Page()), nullptr);
    EXPECT_EQ(Control("ButtonResetDICounters"), nullptr);
    EXPECT_EQ(Items(Combo("ComboBoxAI311")), (QStringList{"Electricity", "Temperature"}));
    EXPECT_EQ(Combo("ComboBoxAI311_Unit")->itemText(0), "");
    EXPECT_EQ(Edit("EditAI322_Offset")->text(), "0");
    struct Row
    {
        const char *Input, *Ratio, *Offset, *RatioShown, *OffsetShown;
    };
    // A ratio of 0 becomes 1, while an offset of 0 stays 0 and a negative offset is kept. The text
    // is rewritten from the number: "1e3" comes back as "1000" and " 3 " as "3".
    const Row Rows[] = {{"AI311", "0", "0", "1", "0"}, {"AI312", "2.5", "-4", "2.5", "-4"},
                        {"AI321", "1e3", "0.5", "1000", "0.5"}, {"AI322", " 3 ", "0.25", "3", "0.25"}};
    for (const Row &R : Rows) {
        Edit(QStringLiteral("Edit%1_Ratio").arg(R.Input))->setText(QLatin1String(R.Ratio));
        Edit(QStringLiteral("Edit%1_Offset").arg(R.Input))->setText(QLatin1String(R.Offset));
    }
    Edit("EditAI311")->setText(QStringLiteral("Tank: level"));
    Combo("ComboBoxAI311_Unit")->setCurrentText(QStringLiteral("V"));
    Apply();
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Input);
        EXPECT_EQ(Edit(QStringLiteral("Edit%1_Ratio").arg(R.Input))->text(), R.RatioShown);
        EXPECT_EQ(Edit(QStringLiteral("Edit%1_Offset").arg(R.Input))->text(), R.OffsetShown);
    }
    const TAnalogInputChannel &First = Form->AnalogInputChannels.at(0);
    EXPECT_EQ(First.Name, "Tank level");
    EXPECT_EQ(First.Ratio, "1");
    EXPECT_EQ(First.Unit, "V");
    EXPECT_EQ(Form->AnalogInputChannels.at(1).Offset, "-4");
}

TEST_F(VarnikInputPages, AnAnalogOffsetThatIsNoNumberStoresNothing)
{
    OpenOn(qbAnalogInputSettings);
    const TVarnikSettings Image = Form->Settings;
    Edit("EditAI311")->setText(QStringLiteral("Changed"));
    Edit("EditAI311_Ratio")->setText(QStringLiteral("5"));
    // A comma is not accepted as the decimal point, so "1,5" is refused. The valid name and ratio
    // typed for AI311 must then stay out of the image as well.
    Edit("EditAI321_Offset")->setText(QStringLiteral("1,5"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Apply();
    EXPECT_EQ(Prompts.texts(), QStringList{"AI_321 Offset: '1,5' is not a valid floating point value"});
    EXPECT_TRUE(Form->Settings == Image);
}

TEST_F(VarnikInputPages, AnalogChannelsOfAnAbsentModuleHaveNoName)
{
    OpenOn(qbAnalogInputSettings);
    // IO32 carries AI321 and AI322, so the last two channels lose their names while the image
    // keeps them.
    Form->ModulePresent[IO32] = false;
    for (const QString &Input : VarnikAnalogInputNames())
        Edit(QStringLiteral("Edit") + Input)->setText(Input);
    Apply();
    QStringList Names;
    for (const TAnalogInputChannel &Channel : Form->AnalogInputChannels)
        Names << Channel.Name;
    EXPECT_EQ(Names, (QStringList{"AI311", "AI312", "", ""}));
    EXPECT_EQ(Form->Settings.Str(u"AI322_Name"), "AI322");
}

// Mode 1 edits the analog lists; a unit removed leaves its inputs without one, and Apply then
// stores an empty unit.
TEST_F(VarnikInputPages, AUnitRemovedInModeOneLeavesTheComboEmpty)
{
    OpenOn(qbAnalogInputSettings);
    Form->Settings.SetStr(u"AI312_Unit", QStringLiteral("A"));
    InputPage()->LoadSettings();
    // Makes sure the unit was selected to begin with; otherwise the empty combo box further down
    // would prove nothing about the removal.
    ASSERT_EQ(Combo("ComboBoxAI312_Unit")->currentText(), "A");
    InputPage()->ExecDialog = [&](QDialog &Dialog) {
        auto *Options = qobject_cast<TFormAdvancedOptionsSettings *>(&Dialog);
        EXPECT_EQ(Options->Mode, 1);
        const QList<QListWidgetItem *> Found = Options->ListBoxUnit->findItems("A", Qt::MatchExactly);
        EXPECT_EQ(Found.size(), 1);
        Options->ListBoxUnit->setCurrentItem(Found.value(0));
        Options->ButtonDeleteUnit->click();
        Options->ButtonOk->click();
        return Dialog.result();
    };
    Control<QPushButton>("ButtonAdvanced")->click();
    EXPECT_FALSE(Items(Combo("ComboBoxAI312_Unit")).contains("A"));
    // The combo box must not fall back to another entry: Apply would store that unit for an input
    // that never had it.
    EXPECT_EQ(Combo("ComboBoxAI312_Unit")->currentIndex(), -1);
    Apply();
    EXPECT_EQ(Form->Settings.Str(u"AI312_Unit"), "");
    EXPECT_EQ(Form->AnalogInputChannels.at(1).Unit, "");
}

TEST_F(VarnikInputPages, LoggingLocksTheAnalogPage)
{
    Context.LoggingActive = true;
    OpenOn(qbAnalogInputSettings);
    for (const char *Name : {"EditAI311", "ComboBoxAI311", "ComboBoxAI311_Unit", "EditAI311_Ratio",
                             "EditAI322_Offset", "ButtonUpdate", "ButtonAdvanced"})
        EXPECT_FALSE(Control(Name)->isEnabled()) << Name;
}
