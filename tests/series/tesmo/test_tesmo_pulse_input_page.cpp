// The Pulse Input settings page of a Tesmo window: the four channels' names, categories, units
// and ratios kept by the program, the channel texts the logs and the Real-Time energy page take
// from them, the digital-input type word shown on the rows, the lock while logging and the
// category and unit dialog over the page.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "logging/LogRowText.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoSettingsFields.h"
#include "series/tesmo/frmQC_PulseInputSettings.h"
#include "series/tesmo/frmTesmo.h"
#include "shell/pages/InputNames.h"
#include "shell/pages/frmAdvancedOptionsSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class TesmoPulseInputPage : public TesmoViewTest
{
protected:
    void SetUp() override
    {
        const TInputNameLists Lists = SharedInputNames(TInputNameSection::PulseInput);
        FSavedCategories = Lists.Categories;
        FSavedUnits = Lists.Units;
    }
    void TearDown() override
    {
        const TInputNameLists Lists = SharedInputNames(TInputNameSection::PulseInput);
        Lists.Categories = FSavedCategories;
        Lists.Units = FSavedUnits;
        TesmoViewTest::TearDown();
    }

    // Every input counting pulses unless the test says otherwise.
    void OpenPage(const char *Firmware = "3.01", bool Polling = true)
    {
        OpenProgram(lmC, QLatin1String(Firmware), false, Polling);
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input)
            Form->Settings.SetInt(TesmoInputTypeKey(Input), 1);
        Form->RebuildPulseInputChannels();
        ASSERT_TRUE(Show(lpPulseInputSettings));
        ASSERT_NE(InputPage(), nullptr);
    }
    TFrameQC_PulseInputSettings *InputPage() const
    {
        return qobject_cast<TFrameQC_PulseInputSettings *>(Page());
    }
    QLineEdit *Edit(const QString &Name) const { return Control<QLineEdit>(Name.toLatin1().constData()); }
    QComboBox *Combo(const QString &Name) const { return Control<QComboBox>(Name.toLatin1().constData()); }
    void Apply() const { Control<QPushButton>("ButtonUpdate")->click(); }

    QStringList ChannelTexts() const
    {
        QStringList Texts;
        for (const TPulseInputChannel &C : Form->PulseInputChannels)
            Texts << C.Name + QLatin1Char('|') + C.Category + QLatin1Char('|') + C.Ratio
                         + QLatin1Char('|') + C.Unit;
        return Texts;
    }

private:
    QStringList FSavedCategories, FSavedUnits;
};

QStringList Items(const QComboBox *Combo)
{
    QStringList Out;
    for (int I = 0; Combo && I < Combo->count(); ++I)
        Out << Combo->itemText(I);
    return Out;
}

// Whether the control shows the button face (an input that does not apply), else the window colour.
bool Greyed(const QWidget *Control)
{
    return Control->palette().color(QPalette::Base) == QApplication::palette(Control).color(QPalette::Button);
}

QString Stem(int Input)
{
    return QStringLiteral("DI%1").arg(Input);
}

}  // namespace

TEST_F(TesmoPulseInputPage, AFreshPageShowsItsRowsAndTheImage)
{
    for (const char *Firmware : {"2.00", "3.01"}) {
        SCOPED_TRACE(Firmware);
        OpenPage(Firmware);
        const TInputNameLists Lists = SharedInputNames(TInputNameSection::PulseInput);
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
            SCOPED_TRACE(Input);
            EXPECT_EQ(Items(Combo(QStringLiteral("ComboBox") + Stem(Input))), Lists.Categories);
            EXPECT_EQ(Items(Combo(QStringLiteral("ComboBox") + Stem(Input) + QStringLiteral("_Unit"))), Lists.Units);
            EXPECT_EQ(Edit(QStringLiteral("Edit") + Stem(Input))->maxLength(), 40);
            EXPECT_EQ(Edit(QStringLiteral("Edit") + Stem(Input) + QStringLiteral("_Ratio"))->text(), "1");
            // The type is the decoder's to show.
            EXPECT_EQ(Control<QLabel>(QStringLiteral("Label%1").arg(Stem(Input)).toLatin1())->text(), "");
        }
        QStringList Captions;
        for (const QLabel *Label : Page()->findChildren<QLabel *>())
            Captions << Label->text();
        for (const char *Caption : {"DI Name", "DI Type", "Name", "Category", "Unit", "Ratio", "DI1", "DI4"})
            EXPECT_TRUE(Captions.contains(QLatin1String(Caption))) << Caption;
        EXPECT_EQ(Control<QPushButton>("ButtonUpdate")->text(), "Apply");
        EXPECT_EQ(Control<QPushButton>("ButtonAdvanced")->text(), "Advanced Options ...");
        TearDown();
    }

    OpenPage();
    Form->Settings.SetStr(u"DI3_Name", QStringLiteral("Boiler"));
    Form->Settings.SetStr(u"DI3_Category", SharedInputNames(TInputNameSection::PulseInput).Categories.last());
    Form->Settings.SetStr(u"DI3_Unit", QStringLiteral("Furlong"));   // not listed: no unit
    Form->Settings.SetFloat(u"DI3_Ratio", 0.125);
    InputPage()->LoadSettings();
    EXPECT_EQ(Edit("EditDI3")->text(), "Boiler");
    EXPECT_EQ(Combo("ComboBoxDI3")->currentIndex(), Combo("ComboBoxDI3")->count() - 1);
    EXPECT_EQ(Combo("ComboBoxDI3_Unit")->currentIndex(), -1);
    EXPECT_EQ(Edit("EditDI3_Ratio")->text(), "0.125");
}

// "Apply" works without a polling connection: the values are the program's own.
TEST_F(TesmoPulseInputPage, ApplyCleansNamesMakesAZeroRatioOneAndRebuildsTheChannels)
{
    OpenPage("3.01", false);
    struct Row
    {
        const char *Name, *Ratio;
        int Category, Unit;
        const char *NameStored, *RatioShown;
    };
    const Row Rows[] = {
        {"a,b:c", "0", 1, 0, "abc", "1"},
        {" Gas; main ", "2.5", 2, 1, "Gas main", "2.5"},
        {"Steam", "1e3", -1, -1, "Steam", "1000"},
        {"", " 3 ", 0, 2, "", "3"},
    };
    const QStringList Categories = Items(Combo("ComboBoxDI1"));
    const QStringList Units = Items(Combo("ComboBoxDI1_Unit"));
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
        const Row &R = Rows[Input - 1];
        Edit(QStringLiteral("Edit") + Stem(Input))->setText(QLatin1String(R.Name));
        Edit(QStringLiteral("Edit") + Stem(Input) + QStringLiteral("_Ratio"))->setText(QLatin1String(R.Ratio));
        Combo(QStringLiteral("ComboBox") + Stem(Input))->setCurrentIndex(R.Category);
        Combo(QStringLiteral("ComboBox") + Stem(Input) + QStringLiteral("_Unit"))->setCurrentIndex(R.Unit);
    }
    Apply();
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
        SCOPED_TRACE(Input);
        const Row &R = Rows[Input - 1];
        const QString Category = R.Category < 0 ? QString() : Categories.at(R.Category);
        const QString Unit = R.Unit < 0 ? QString() : Units.at(R.Unit);
        EXPECT_EQ(Form->Settings.Str(TesmoPulseInputKey(Input, "Name")), R.NameStored);
        EXPECT_EQ(Form->Settings.Str(TesmoPulseInputKey(Input, "Category")), Category);
        EXPECT_EQ(Form->Settings.Str(TesmoPulseInputKey(Input, "Unit")), Unit);
        EXPECT_EQ(Edit(QStringLiteral("Edit") + Stem(Input))->text(), R.NameStored);
        EXPECT_EQ(Edit(QStringLiteral("Edit") + Stem(Input) + QStringLiteral("_Ratio"))->text(), R.RatioShown);
        EXPECT_EQ(ChannelTexts().at(Input - 1),
                  QStringList({QLatin1String(R.NameStored), Category, QLatin1String(R.RatioShown), Unit})
                      .join(QLatin1Char('|')));
    }
    EXPECT_EQ(Form->Settings.Float(u"DI1_Ratio"), 1.0);
    EXPECT_EQ(Form->Settings.Float(u"DI3_Ratio"), 1000.0);
}

// A state input names no channel, so the PulseInput log titles its column "Unused"; the image
// keeps the typed name for when the input counts again.
TEST_F(TesmoPulseInputPage, AStateInputKeepsItsNameButLeavesItsChannelUnused)
{
    OpenPage();
    Form->Settings.SetInt(u"DI2Type", 0);
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input)
        Edit(QStringLiteral("Edit") + Stem(Input))->setText(QStringLiteral("Meter %1").arg(Input));
    Apply();
    QStringList Titles;
    for (const TPulseInputChannel &Channel : Form->PulseInputChannels)
        Titles << LogChannelTitle(Channel.Name, Channel.Unit, 0);
    EXPECT_EQ(Titles, (QStringList{"Meter 1", "Unused", "Meter 3", "Meter 4"}));
    EXPECT_EQ(Form->Settings.Str(u"DI2_Name"), "Meter 2");
    EXPECT_EQ(Edit("EditDI2")->text(), "Meter 2");
}

// Every ratio is read before anything is stored: one that is no number is reported with its row
// and leaves the image, the channel texts and what was typed as they were.
TEST_F(TesmoPulseInputPage, ARatioThatIsNoNumberChangesNothing)
{
    OpenPage();
    Form->Settings.SetStr(u"DI1_Name", QStringLiteral("Old"));
    Form->Settings.SetFloat(u"DI2_Ratio", 3);
    Form->RebuildPulseInputChannels();
    InputPage()->LoadSettings();
    const TTesmoSettings Image = Form->Settings;
    const QStringList Channels = ChannelTexts();
    Edit("EditDI1")->setText(QStringLiteral("New"));
    Edit("EditDI2_Ratio")->setText(QStringLiteral("7"));
    Edit("EditDI3_Ratio")->setText(QStringLiteral("x"));
    Edit("EditDI4_Ratio")->setText(QStringLiteral("8"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Apply();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
    EXPECT_EQ(Prompts.asked().first().text, "DI3 Ratio: 'x' is not a valid floating point value");
    EXPECT_TRUE(Form->Settings == Image);
    EXPECT_EQ(ChannelTexts(), Channels);
    EXPECT_EQ(Edit("EditDI1")->text(), "New");
    EXPECT_EQ(Edit("EditDI3_Ratio")->text(), "x");

    // The store before an export reports it the same way and stores nothing either.
    Prompts.reply(PromptOK);
    View()->StoreSettingsPage();
    EXPECT_EQ(Prompts.asked().size(), 2);
    EXPECT_TRUE(Form->Settings == Image);
    EXPECT_EQ(ChannelTexts(), Channels);
}

// The type word of either map names each input's kind; the row of a state input is greyed, and
// a later word that makes it a counter frees the row again.
TEST_F(TesmoPulseInputPage, TheTypeWordGreysStateRowsAndFreesThemWhenTheyCount)
{
    struct Map
    {
        const char *Firmware;
        quint16 Start;
        int Count;
    };
    for (const Map &M : {Map{"2.00", 0x03D0, 2}, Map{"3.01", 0x1900, 17}}) {
        SCOPED_TRACE(M.Firmware);
        OpenPage(M.Firmware);
        for (const quint16 Word : {quint16(0x0005), quint16(0x000F)}) {
            SCOPED_TRACE(Word);
            QVector<quint16> Block(M.Count, 0);
            Block[0] = Word;
            View()->ShowRegisters(M.Start, Block);
            for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
                SCOPED_TRACE(Input);
                const bool Counts = Word & (1u << (Input - 1));
                EXPECT_EQ(Control<QLabel>(QStringLiteral("Label%1").arg(Stem(Input)).toLatin1())->text(),
                          Counts ? "Counter" : "State");
                for (const QString &Name : InputChannelControls(Stem(Input), false)) {
                    const QWidget *Row = Control(Name.toLatin1().constData());
                    EXPECT_EQ(Row->isEnabled(), Counts) << Name.toStdString();
                    EXPECT_EQ(Greyed(Row), !Counts) << Name.toStdString();
                }
            }
        }
        TearDown();
    }
}

// While logging runs nothing on the page can change a channel, whatever type word arrives; a page
// made after logging stopped is free again.
TEST_F(TesmoPulseInputPage, LoggingLocksEveryControl)
{
    Context.LoggingActive = true;
    OpenPage();
    QVector<quint16> Block(17, 0);
    Block[0] = 0x000F;
    View()->ShowRegisters(0x1900, Block);
    QStringList Names = {"ButtonUpdate", "ButtonAdvanced"};
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input)
        Names << InputChannelControls(Stem(Input), false);
    for (const QString &Name : Names)
        EXPECT_FALSE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
    EXPECT_EQ(Control<QLabel>("LabelDI1")->text(), "Counter");

    Context.LoggingActive = false;
    ASSERT_TRUE(Show(lpGeneralSettings));
    ASSERT_TRUE(Show(lpPulseInputSettings));
    for (const QString &Name : Names)
        EXPECT_TRUE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
}

// The dialog opens over the page in mode 0 (the pulse-input lists); OK refills the combos and shows
// the image again, so a stored category no longer listed shows none and the next "Apply" stores it
// empty; Cancel changes nothing.
TEST_F(TesmoPulseInputPage, AdvancedOptionsEditsThePulseListsAndRefillsOnOk)
{
    OpenPage();
    const QString Removed = Items(Combo("ComboBoxDI1")).value(1);
    Form->Settings.SetStr(u"DI1_Category", Removed);
    InputPage()->LoadSettings();
    ASSERT_EQ(Combo("ComboBoxDI1")->currentIndex(), 1);
    Edit("EditDI2")->setText(QStringLiteral("typed, not applied"));
    for (const int Result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(Result);
        InputPage()->ExecDialog = [&](QDialog &Dialog) {
            auto *Options = qobject_cast<TFormAdvancedOptionsSettings *>(&Dialog);
            EXPECT_NE(Options, nullptr);
            EXPECT_EQ(Dialog.parentWidget(), Page());
            if (!Options)
                return int(QDialog::Rejected);
            EXPECT_EQ(Options->Mode, 0);
            Options->EditAddCategory->setText(QStringLiteral("Steam"));
            Options->ButtonAddCategory->click();
            const QList<QListWidgetItem *> Found = Options->ListBoxCategory->findItems(Removed, Qt::MatchExactly);
            EXPECT_EQ(Found.size(), 1);
            Options->ListBoxCategory->setCurrentItem(Found.value(0));
            Options->ButtonDeleteCategory->click();
            (Result == QDialog::Accepted ? Options->ButtonOk : Options->ButtonCancel)->click();
            return Dialog.result();
        };
        Control<QPushButton>("ButtonAdvanced")->click();
        const bool Ok = Result == QDialog::Accepted;
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
            const QStringList Listed = Items(Combo(QStringLiteral("ComboBox") + Stem(Input)));
            EXPECT_EQ(Listed.contains("Steam"), Ok) << Input;
            EXPECT_EQ(Listed.contains(Removed), !Ok) << Input;
        }
        EXPECT_EQ(Combo("ComboBoxDI1")->currentIndex(), Ok ? -1 : 1);
        EXPECT_EQ(Edit("EditDI2")->text(), Ok ? "" : "typed, not applied");
    }
    EXPECT_TRUE(SharedInputNames(TInputNameSection::PulseInput).Categories.contains("Steam"));
    EXPECT_FALSE(SharedInputNames(TInputNameSection::AnalogInput).Categories.contains("Steam"));
    Apply();
    EXPECT_EQ(Form->Settings.Str(u"DI1_Category"), "");
}
