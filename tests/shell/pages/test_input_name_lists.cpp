// The category and unit dialog: the list-editing rules of its model, and the dialog over the
// shared lists (working copies; OK takes them over, Cancel changes nothing).
#include "ScriptedPrompt.h"
#include "shell/controls/InputNameListModel.h"
#include "shell/pages/InputNames.h"
#include "shell/pages/frmAdvancedOptionsSettings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One step and what the model shows after it.
struct ListStep
{
    // A std::function lets one table mix the plain functions &Add and &Delete with the capturing
    // lambdas that Type and Click return.
    std::function<void(TInputNameListModel &)> Do;
    QStringList Items;
    // -1 means that no row is selected.
    int Selected;
    // The text as typed, not as stored: after adding " m3/h, cold " the list holds "m3/h cold"
    // while the edit keeps its blanks and comma.
    const char *EditText;
    bool AddEnabled;
    bool DeleteEnabled;
};

// The steps run in order on one model, so a step starts from the state the step before it left.
struct ListCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that gtest takes in a name.
    const char *Name;
    QStringList Start;
    // Decides about a text of which nothing is left after cleaning: when true, "<?>" can be added
    // once as the empty item; when false, " ,.:;| " cannot be added at all.
    bool EmptyAllowed;
    QList<ListStep> Steps;
};

// The lambda keeps the pointer, not a copy of the text, so Text must outlive the table; string
// literals do.
auto Type(const char *Text)
{
    return [Text](TInputNameListModel &M) { M.SetEditText(QString::fromUtf8(Text)); };
}
// Calls the model even when AddEnabled is false, so the table also checks that the model itself
// refuses, not just that a button would be disabled.
void Add(TInputNameListModel &M) { M.Add(); }
void Delete(TInputNameListModel &M) { M.Delete(); }
auto Click(int Index)
{
    return [Index](TInputNameListModel &M) { M.Select(Index); };
}

// These two lists must stay above ListCases, which copies them: objects of one source file are
// initialized in the order they are defined.
const QStringList Pulse = {"Energy", "Water", "Gas"};
const QStringList Five = {"a", "b", "c", "d", "e"};

// The deletion cases fix where the selection goes. Deleting row 4 of five leaves four rows, so the
// selection moves to 3; deleting row 1 keeps 1, which is now "c". Deleting the only row gives -1
// but leaves "Gas" in the edit, so it can be added again at once. A comparison with listed items
// minds case: "gas" may join "Gas", but "  Gas  " may not.
const ListCase ListCases[] = {
    {"ListedTextWithBlanksCannotBeAdded", Pulse, false,
     {{Type("  Gas  "), Pulse, -1, "  Gas  ", false, false},
      {Type("gas"), Pulse, -1, "gas", true, false},
      {&Add, Pulse + QStringList{"gas"}, -1, "gas", false, false}}},
    {"ForbiddenCharactersOnlyAreNoCategory", Pulse, false,
     {{Type(" ,.:;| "), Pulse, -1, " ,.:;| ", false, false},
      {&Add, Pulse, -1, " ,.:;| ", false, false}}},
    {"ForbiddenCharactersOnlyAreTheEmptyUnit", {"kWh", "L"}, true,
     {{Type("<?>"), {"kWh", "L"}, -1, "<?>", true, false},
      {&Add, {"kWh", "L", ""}, -1, "<?>", false, false},
      {Type(""), {"kWh", "L", ""}, -1, "", false, false}}},
    {"AnEmptyUnitIsListedOnce", {"", "V"}, true, {{Type("!"), {"", "V"}, -1, "!", false, false}}},
    {"AddStoresTheCleanedText", {"kWh"}, true,
     {{Type(" m3/h, cold "), {"kWh"}, -1, " m3/h, cold ", true, false},
      {&Add, {"kWh", "m3/h cold"}, -1, " m3/h, cold ", false, false}}},
    {"DeletingTheLastOfFiveSelectsTheNewLast", Five, false,
     {{Click(4), Five, 4, "e", false, true},
      {&Delete, {"a", "b", "c", "d"}, 3, "d", false, true}}},
    {"DeletingInTheMiddleSelectsTheNext", Five, false,
     {{Click(1), Five, 1, "b", false, true},
      {&Delete, {"a", "c", "d", "e"}, 1, "c", false, true}}},
    {"DeletingTheOnlyItemLeavesNoSelection", {"Gas"}, false,
     {{Click(0), {"Gas"}, 0, "Gas", false, true},
      {&Delete, {}, -1, "Gas", true, false},
      {&Add, {"Gas"}, -1, "Gas", false, false}}},
    {"DeleteWithoutSelectionDoesNothing", Pulse, false,
     {{&Delete, Pulse, -1, "", false, false}}},
    {"ClickingAfterTypingShowsTheItem", Pulse, false,
     {{Type("Steam"), Pulse, -1, "Steam", true, false},
      {Click(2), Pulse, 2, "Gas", false, true}}},
};

class InputNameList : public ::testing::TestWithParam<ListCase>
{
};

}  // namespace

TEST_P(InputNameList, FollowsTheEditingRules)
{
    const ListCase &C = GetParam();
    TInputNameListModel Model(C.Start, C.EmptyAllowed);
    // Nothing can be added before the first edit, even where the empty unit is allowed and not
    // listed yet, as in the case that starts with "kWh" alone.
    EXPECT_FALSE(Model.AddEnabled());
    EXPECT_FALSE(Model.DeleteEnabled());
    int Step = 0;
    for (const ListStep &S : C.Steps) {
        // A failure reports the step's index in its case, counted from 0.
        SCOPED_TRACE(Step++);
        S.Do(Model);
        EXPECT_EQ(Model.Items(), S.Items);
        EXPECT_EQ(Model.Selected(), S.Selected);
        EXPECT_EQ(Model.EditText(), QString::fromUtf8(S.EditText));
        EXPECT_EQ(Model.AddEnabled(), S.AddEnabled);
        EXPECT_EQ(Model.DeleteEnabled(), S.DeleteEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputNameList, ::testing::ValuesIn(ListCases),
                         [](const ::testing::TestParamInfo<ListCase> &Info) {
                             return std::string(Info.param.Name);
                         });

namespace {

// The shared lists of both sections as they were, put back after each test.
class AdvancedOptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saves four lists in the order pulse categories, pulse units, analog categories, analog
        // units. TearDown relies on this order.
        for (TInputNameSection Which : {TInputNameSection::PulseInput, TInputNameSection::AnalogInput}) {
            const TInputNameLists Lists = SharedInputNames(Which);
            FSaved << Lists.Categories << Lists.Units;
        }
    }
    void TearDown() override
    {
        // Runs through FSaved in the order SetUp filled it; another order would put units into
        // categories.
        int I = 0;
        for (TInputNameSection Which : {TInputNameSection::PulseInput, TInputNameSection::AnalogInput}) {
            // The object is const, yet assigning to its members changes the shared lists, because
            // they refer to those lists instead of holding copies.
            const TInputNameLists Lists = SharedInputNames(Which);
            Lists.Categories = FSaved.at(I++);
            Lists.Units = FSaved.at(I++);
        }
    }
    // Reads the rows from the widget and not from the dialog's model, so a model change that never
    // reached the screen is noticed.
    static QStringList Shown(const QListWidget *List)
    {
        QStringList Items;
        for (int Row = 0; Row < List->count(); ++Row)
            Items << List->item(Row)->text();
        return Items;
    }

private:
    QList<QStringList> FSaved;
};

}  // namespace

TEST_F(AdvancedOptionsDialog, ModeOneEditsTheAnalogListsStartingWithTheEmptyUnit)
{
    const TInputNameLists Analog = SharedInputNames(TInputNameSection::AnalogInput);
    TFormAdvancedOptionsSettings Dialog(nullptr, 1);
    EXPECT_EQ(Dialog.windowTitle(), "Advanced Options ");
    EXPECT_EQ(Shown(Dialog.ListBoxCategory), (QStringList{"Electricity", "Temperature"}));
    EXPECT_EQ(Shown(Dialog.ListBoxUnit), Analog.Units);
    // Has to stop the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(Analog.Units.isEmpty());
    EXPECT_EQ(Analog.Units.first(), "");
    // Skips the empty unit at index 0 and compares the three after it; later units are left
    // unchecked.
    EXPECT_EQ(Analog.Units.mid(1, 3), (QStringList{"V", "A", "W"}));
    // Any other mode edits the pulse lists.
    TFormAdvancedOptionsSettings Pulses(nullptr, 7);
    EXPECT_EQ(Shown(Pulses.ListBoxCategory), (QStringList{"Energy", "Water", "Gas"}));
    EXPECT_EQ(Shown(Pulses.ListBoxUnit).mid(0, 2), (QStringList{"kWh", "US gal"}));
    for (const TFormAdvancedOptionsSettings *D : {&Dialog, &Pulses}) {
        EXPECT_FALSE(D->ButtonAddCategory->isEnabled());
        EXPECT_FALSE(D->ButtonDeleteCategory->isEnabled());
        EXPECT_FALSE(D->ButtonAddUnit->isEnabled());
        EXPECT_FALSE(D->ButtonDeleteUnit->isEnabled());
        EXPECT_EQ(D->EditAddCategory->maxLength(), 40);
        EXPECT_EQ(D->EditAddUnit->maxLength(), 20);
    }
}

// Typing, clicking and the buttons drive the model; the controls show it.
TEST_F(AdvancedOptionsDialog, TheControlsFollowTheEdits)
{
    TFormAdvancedOptionsSettings Dialog(nullptr, 0);
    // setText emits textChanged but not textEdited, so the button follows here only through the
    // former.
    Dialog.EditAddCategory->setText(QStringLiteral(" Steam "));
    EXPECT_TRUE(Dialog.ButtonAddCategory->isEnabled());
    Dialog.ButtonAddCategory->click();
    EXPECT_EQ(Shown(Dialog.ListBoxCategory), (QStringList{"Energy", "Water", "Gas", "Steam"}));
    // The edit still reads " Steam ", but its cleaned form is listed now, so it cannot be added
    // twice.
    EXPECT_FALSE(Dialog.ButtonAddCategory->isEnabled());
    EXPECT_EQ(Dialog.EditAddCategory->text(), " Steam ");

    // Row 1 is "Water". After its deletion row 1 stays current and is "Gas", and the edit has to
    // follow although the row number is the same.
    Dialog.ListBoxCategory->setCurrentRow(1);
    EXPECT_EQ(Dialog.EditAddCategory->text(), "Water");
    EXPECT_TRUE(Dialog.ButtonDeleteCategory->isEnabled());
    Dialog.ButtonDeleteCategory->click();
    EXPECT_EQ(Shown(Dialog.ListBoxCategory), (QStringList{"Energy", "Gas", "Steam"}));
    EXPECT_EQ(Dialog.ListBoxCategory->currentRow(), 1);
    EXPECT_EQ(Dialog.EditAddCategory->text(), "Gas");
    // The unit list is a list of its own.
    EXPECT_EQ(Dialog.Units().Selected(), -1);
    EXPECT_FALSE(Dialog.ButtonDeleteUnit->isEnabled());
}

TEST_F(AdvancedOptionsDialog, CancelChangesNothingAndOkTakesBothListsOver)
{
    // These two refer to the shared lists, so the checks below see what the dialog did to them.
    const TInputNameLists Pulse = SharedInputNames(TInputNameSection::PulseInput);
    const TInputNameLists Analog = SharedInputNames(TInputNameSection::AnalogInput);
    // Copies by value, which keep the state from before the dialogs.
    const QStringList Categories = Pulse.Categories, Units = Pulse.Units;
    const QStringList AnalogUnits = Analog.Units;
    // Cancel goes first: it must leave the lists as they were, so the OK pass can still be
    // compared with the same copies.
    for (const bool Ok : {false, true}) {
        SCOPED_TRACE(Ok);
        TFormAdvancedOptionsSettings Dialog(nullptr, 0);
        Dialog.EditAddCategory->setText(QStringLiteral("Steam"));
        // click() does nothing on a disabled button, so this works only because the text set
        // before has enabled it.
        Dialog.ButtonAddCategory->click();
        // Delete needs a selected row. Taking row 0 is why the units expected after OK are
        // Units.mid(1).
        Dialog.ListBoxUnit->setCurrentRow(0);
        Dialog.ButtonDeleteUnit->click();
        (Ok ? Dialog.ButtonOk : Dialog.ButtonCancel)->click();
        EXPECT_EQ(Dialog.result(), Ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Pulse.Categories, Ok ? Categories + QStringList{"Steam"} : Categories);
        EXPECT_EQ(Pulse.Units, Ok ? Units.mid(1) : Units);
        EXPECT_EQ(Analog.Units, AnalogUnits);
    }
}
