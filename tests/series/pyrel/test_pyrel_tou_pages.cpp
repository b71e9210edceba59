// The energy-by-TOU pages of the Pyrel view: what their blocks show, which page a block fills,
// the labels of each frame against the labels the decoder fills, and the presets.
#include "MouseClick.h"
#include "PyrelViewFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/PyrelDisplay.h"
#include "series/pyrel/PyrelPageFactory.h"
#include "series/pyrel/PyrelTOUTables.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/PyrelValueConversion.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QLocale>
#include <QSet>

namespace {

// The helpers look at one page from two sides: the labels the frame really holds, and the labels
// the decoder would fill. They work on Page(), the page on show, so a test opens the form and
// shows a page before calling them.
class PyrelTOUPagesTest : public PyrelEnglishPagesTest
{
protected:


    // The value labels of the page on show: every label named "Label...".
    QSet<QString> PageValueLabels() const
    {
        // The name prefix separates value labels from the frame's other QLabels, which the
        // comparison with the decoder must leave out.
        QSet<QString> Names;
        for (const QLabel *Label : Page()->findChildren<QLabel *>()) {
            if (Label->objectName().startsWith(QLatin1String("Label")))
                Names << Label->objectName();
        }
        return Names;
    }

    // The labels the display table fills on the page on show, from every block of its class.
    QSet<QString> DecodedLabels() const
    {
        // Feeds each matching row of the display table a block of its own length with 1 in every
        // word. Only the control names are kept, so the values do not matter.
        const QStringList Classes = PageClassesOf(Page());
        QSet<QString> Names;
        for (const TPyrelDisplayRow &Row : PyrelDisplayRows()) {
            if (!Row.PageClasses || !ClassListNames(Row.PageClasses, Classes))
                continue;
            // A fresh display for each block; a label that two blocks fill still counts once,
            // because the names go into a set.
            TPyrelDisplay Display;
            DecodePyrelBlock(*Form, Classes, Row.Start, QVector<quint16>(Row.Count, 1), Display);
            for (const TPageText &Text : Display.Page.Texts)
                Names << Text.Control;
        }
        return Names;
    }

    // The requests a click on the label queues when Typed is entered (Cancel when null).
    QStringList Preset(const char *Name, const QString &Typed)
    {
        // Emptied first, so that what is returned comes from this click alone.
        Form->CommandQueue.clear();
        auto *Label = Control<TEnergyLabel>(Name);
        EXPECT_NE(Label, nullptr) << Name;
        if (!Label)
            return {};
        // The script has to be in place before the click, because the prompt is answered while the
        // click is handled. The default OK closes a second prompt, such as the error message after
        // a refused value.
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        // Null and empty differ here: QString() cancels the prompt, while an empty but non-null
        // text would be typed in.
        if (Typed.isNull())
            Prompts.reply(PromptCancel);
        else
            Prompts.replyText(Typed);
        Click(Label);
        // Copied out because Prompts ends with this method, and the tests look at the captions and
        // the offered value afterwards.
        FAsked = Prompts.asked();
        return Form->CommandQueue;
    }

    // The prompts of the last Preset call, in the order they came up. A call that does not find
    // its label returns early and leaves the previous list here.
    QList<PromptRequest> FAsked;
};

// Decodes a block with no window: a default-constructed conversion stands where DecodedLabels
// passes the form, and the page is given by its class name alone.
TPyrelDisplay PyrelTOUDecode(quint16 Start, const QVector<quint16> &Words, const char *PageClass)
{
    TPyrelValueConversion Conversion;
    TPyrelDisplay Display;
    DecodePyrelBlock(Conversion, {QLatin1String(PageClass)}, Start, Words, Display);
    return Display;
}

}  // namespace

TEST_F(PyrelTOUPagesTest, ATOUBlockShowsEachPairInItsTariffCell)
{
    // 25 pairs of words, high word first: five tariffs of five values each. The total is the fifth
    // tariff, so its first value is pair 4 x 5 = 20, words 40 and 41, and its Es is pair 24, words
    // 48 and 49. The low word 0x04D2 is 1234 tenths, shown as 123.4.
    QVector<quint16> Totals(50, 0);
    Totals[41] = 0x04D2;   // tariff total, Ep_pos
    Totals[49] = 0x000A;   // tariff total, Es
    const TPyrelDisplay Cumulative = PyrelTOUDecode(0x148A, Totals, "TFrameQH_SumTimeEnergy");
    EXPECT_EQ(Cumulative.Page.TextOf("LabelST_Ep_pos_total"), "123.4 kWh");
    EXPECT_EQ(Cumulative.Page.TextOf("LabelST_Es_total"), "1.0 kVAh");
    EXPECT_EQ(Cumulative.Page.TextOf("LabelST_Ep_pos_spike"), "0.0 kWh");
    // 16 pairs: four tariffs of four values, with neither Es nor a total. Word 23 is 16 + 6 + 1,
    // where the last 1 picks the low word of the pair; 0x0019 is 25 tenths, shown as 2.5.
    QVector<quint16> Phase(32, 0);
    Phase[23] = 0x0019;    // valley (8 x 2), Eq_C (2 x 3)
    const TPyrelDisplay A = PyrelTOUDecode(0x1398, Phase, "TFrameQH_MonthTimeEnergy_A");
    EXPECT_EQ(A.Page.Texts.size(), 16);
    EXPECT_EQ(A.Page.TextOf("LabelMT_EqA_C_valley"), "2.5 kvarh");
    EXPECT_EQ(A.Page.TextOf("LabelMT_EpA_pos_usual"), "0.0 kWh");
    const TPyrelDisplay Frozen = PyrelTOUDecode(0x120A, Phase, "TFrameQH_SumTimeEnergyFreeze_C");
    EXPECT_EQ(Frozen.Page.TextOf("LabelSTF_EqC_C_valley"), "2.5 kvarh");
    // The total block is not the phase page's, nor a phase block the total page's.
    EXPECT_TRUE(PyrelTOUDecode(0x13F8, Totals, "TFrameQH_MonthTimeEnergy_A").Page.IsEmpty());
    // The two page classes are kept apart although one name begins with the other; a match by
    // prefix would fail here.
    EXPECT_TRUE(PyrelTOUDecode(0x1398, Phase, "TFrameQH_MonthTimeEnergy").Page.IsEmpty());
}

TEST_F(PyrelTOUPagesTest, TheTotalBlockLeavesAPhasePageAlone)
{
    Open(xmD, false);
    ShowPath("Energy > Current Month TOU > A");
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_MonthTimeEnergy_A"));
    EXPECT_FALSE(PageIsOfClass(Page(), "TFrameQH_MonthTimeEnergy"));
    // The words are not zero, but zeros would show too, as "0.0"; a label stays empty only if the
    // block is not taken at all.
    View()->ShowRegisters(0x13F8, QVector<quint16>(50, 7));
    for (const QString &Name : PageValueLabels())
        EXPECT_TRUE(Control<QLabel>(Name.toLatin1().constData())->text().isEmpty()) << Name.toStdString();
    // The counter-check: the page's own block does fill it, so the empty labels above are not
    // those of a page that takes nothing.
    View()->ShowRegisters(0x1398, QVector<quint16>(32, 0));
    EXPECT_EQ(Control<QLabel>("LabelMT_EpA_pos_spike")->text(), "0.0 kWh");
    EXPECT_EQ(Control<QLabel>("LabelMT_EqA_C_usual")->text(), "0.0 kvarh");
}

// Every label a block of the page's class fills is on the frame, and every value label of the
// frame is filled by one.
TEST_F(PyrelTOUPagesTest, EachFrameHoldsExactlyTheLabelsItsBlocksFill)
{
    Open(xmD, false);
    // The TOU and voltage pages are walked as ranges of the page numbers, so a page numbered
    // between two ends is checked as well, and the order of those numbers matters to this test.
    QList<int> Pages{qhEnergyRealTime};
    for (int P = qhCurrentMonthTOU; P <= qhFrozenCumulativeTOUC; ++P)
        Pages << P;
    for (int P = qhVoltageEligibilityDaily; P <= qhVoltageEligibilityFrozen; ++P)
        Pages << P;
    for (int P : Pages) {
        SCOPED_TRACE(P);
        ASSERT_TRUE(Show(P));
        const QSet<QString> OnPage = PageValueLabels();
        // Two empty sets would compare equal below, so a page without value labels has to fail
        // here.
        EXPECT_FALSE(OnPage.isEmpty());
        EXPECT_EQ(DecodedLabels(), OnPage);
    }
}

TEST_F(PyrelTOUPagesTest, TotalPagesHaveTwentyFiveValuesAndPhasePagesSixteen)
{
    Open(xmD, false);
    for (const TPyrelTOURow &Row : PyrelTOURows()) {
        SCOPED_TRACE(Row.ClassName);
        int Page = -1;
        // A TOU row names only its frame class, so the page number is looked up through the class
        // names. The local Page hides the fixture's Page(), hence this->Page() further down.
        for (int P = 0; P < PyrelPageCount; ++P) {
            if (QLatin1String(PyrelPageClassName(P)) == QLatin1String(Row.ClassName))
                Page = P;
        }
        ASSERT_TRUE(Show(Page));
        ASSERT_TRUE(PageIsOfClass(this->Page(), Row.ClassName));
        const QSet<QString> Labels = PageValueLabels();
        // Total pages hold 5 tariffs x 5 values; a phase page lacks the total tariff and the Es
        // value, which leaves 4 x 4.
        EXPECT_EQ(Labels.size(), Row.Phase ? 16 : 25);
        for (const QString &Name : Labels) {
            EXPECT_TRUE(Name.startsWith(QLatin1String(Row.Prefix))) << Name.toStdString();
            if (Row.Phase) {
                EXPECT_FALSE(Name.contains(QLatin1String("Es_"))) << Name.toStdString();
                EXPECT_FALSE(Name.endsWith(QLatin1String("_total"))) << Name.toStdString();
            }
        }
        // The presettable frames tag each value with its own register; the others take no clicks.
        int Tagged = 0;
        for (const TEnergyLabel *Label : this->Page()->findChildren<TEnergyLabel *>()) {
            // Each value takes two registers, so a tag lies an even distance from the start of the
            // block: 0 to 48 on a total page, 0 to 30 on a phase page.
            const int Offset = Label->Tag - Row.Block;
            EXPECT_TRUE(Offset >= 0 && Offset < 2 * Labels.size() && Offset % 2 == 0)
                << Label->objectName().toStdString();
            ++Tagged;
        }
        // Zero on the other frames means that they hold no TEnergyLabel at all, not merely
        // untagged ones.
        EXPECT_EQ(Tagged, Row.Presettable ? Labels.size() : 0);
    }
}

TEST_F(PyrelTOUPagesTest, EveryPresetLabelCarriesTheRegisterOfItsPair)
{
    Open(xmD, false);
    // The blocks lie one after another: phases A, B and C of 32 registers each, then the total.
    // For the current month A starts at 0x1398 (5016), B at 5048, C at 5080 and the total at 5112.
    // The last value of C is thus 5080 + 30 = 5110, and the total's Es is 5112 + 48 = 5160.
    const struct
    {
        const char *Path;
        const char *Label;
        int Tag;
    } Cases[] = {
        {"Energy > Current Month TOU", "LabelMT_Ep_pos_spike", 5112},
        {"Energy > Current Month TOU", "LabelMT_Es_total", 5160},
        {"Energy > Current Month TOU > B", "LabelMT_EpB_pos_spike", 5048},
        {"Energy > Current Month TOU > C", "LabelMT_EqC_C_usual", 5110},
        {"Energy > Cumulative TOU", "LabelST_Ep_pos_spike", 5258},
        {"Energy > Cumulative TOU", "LabelST_Es_total", 5306},
        {"Energy > Cumulative TOU > A", "LabelST_EqA_C_usual", 5192},
        {"Energy > Cumulative TOU > C", "LabelST_EpC_pos_spike", 5226},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Label);
        ShowPath(Case.Path);
        auto *Label = Control<TEnergyLabel>(Case.Label);
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->Tag, Case.Tag);
    }
}

TEST_F(PyrelTOUPagesTest, APresetWritesTheTypedEnergyToTheLabelsPair)
{
    Open(xmD, false);
    ShowPath("Energy > Current Month TOU");
    // The prompt offers the value on the label without its unit, so the label needs a text before
    // the click.
    Control<QLabel>("LabelMT_Ep_pos_spike")->setText(QStringLiteral("12.5 kWh"));
    // 123.4 goes out as 1234 tenths, 0x04D2. The request reads: device 1, function 0x10, register
    // 0x13F8 (the label's tag 5112), two registers, four bytes, then the pair with its high word
    // first.
    EXPECT_EQ(Preset("LabelMT_Ep_pos_spike", QStringLiteral("123.4")),
              QStringList({"01,10,13,F8,00,02,04,00,00,04,D2"}));
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked.first().caption, "Initializing energy (Are you sure?)");
    EXPECT_EQ(FAsked.first().value, "12.5");
    ShowPath("Energy > Cumulative TOU");
    EXPECT_EQ(Preset("LabelST_Es_total", QStringLiteral("0")),
              QStringList({"01,10,14,BA,00,02,04,00,00,00,00"}));
    EXPECT_TRUE(Preset("LabelST_Es_total", QString()).isEmpty());   // Cancel
}

// A negative value would wrap to a huge count in the meter's unsigned pair.
TEST_F(PyrelTOUPagesTest, APresetTheMeterCannotHoldQueuesNothing)
{
    Open(xmD, false);
    ShowPath("Energy > Cumulative TOU > B");
    // 429496729.6 is 2^32 tenths, one more than a pair of words holds; -0.1 is the smallest step
    // below zero.
    for (const char *Typed : {"-1", "-0.1", "429496729.6", "abc"}) {
        EXPECT_TRUE(Preset("LabelST_EpB_neg_peak", QLatin1String(Typed)).isEmpty()) << Typed;
        // The input prompt and then the error message: the value is refused after it is typed, not
        // kept from being typed.
        ASSERT_EQ(FAsked.size(), 2) << Typed;
        EXPECT_EQ(FAsked.last().caption, "Error") << Typed;
    }
    // The largest value that fits: 4294967295 tenths, FF,FF,FF,FF.
    EXPECT_EQ(Preset("LabelST_EpB_neg_peak", QStringLiteral("429496729.5")),
              QStringList({"01,10,14,54,00,02,04,FF,FF,FF,FF"}));
}

TEST_F(PyrelTOUPagesTest, PriorMonthAndFrozenValuesTakeNoClicks)
{
    Open(xmD, false);
    for (const char *Path : {"Energy > Prior Month TOU", "Energy > Prior Month TOU > B",
                             "Energy > Frozen Energy > Current Month TOU",
                             "Energy > Frozen Energy > Cumulative TOU > C"}) {
        SCOPED_TRACE(Path);
        ShowPath(Path);
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(Page()->findChildren<TEnergyLabel *>().isEmpty());
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        // The labels are clicked as well as checked for their type, so a plain label that opened a
        // prompt would be caught.
        for (QLabel *Label : Page()->findChildren<QLabel *>()) {
            if (Label->objectName().startsWith(QLatin1String("Label")))
                Click(Label);
        }
        EXPECT_TRUE(Prompts.asked().isEmpty());
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
}

TEST_F(PyrelTOUPagesTest, PresettableValuesFollowTheLink)
{
    Open(xmD, false, true);
    ShowPath("Energy > Cumulative TOU > C");
    EXPECT_TRUE(Control<QLabel>("LabelST_EqC_L_peak")->isEnabled());
    // Switched off with the page already on show, so the label must follow the change without the
    // page being opened again.
    SetPolling(false);
    EXPECT_FALSE(Control<QLabel>("LabelST_EqC_L_peak")->isEnabled());
    ScriptedPrompt Prompts;
    Click(Control<QLabel>("LabelST_EqC_L_peak"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
}
