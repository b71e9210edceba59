// The Maximum Demand page of the Tesmo meters from "3.01": its labels against the naming rules,
// the five clears, the link state of its buttons, and the values-only table it saves as text,
// CSV and workbooks.
#include "TesmoTariffFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/frmQF3_TouDemand.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>

using namespace TesmoTariffTest;

namespace {

// Fill picks the unit by row number, so this list must keep the order of DemandStems and have an
// entry for each stem.
const char *const Units[] = {"kW", "kW", "kvar", "kvar", "kVA", "kVA", "A", "A", "A", "A"};

// Opens the page on a "3.01" meter and can fill its cells with known texts. The tests reach the
// controls by object name, so renaming a control on the page breaks them.
class TesmoDemandPage : public TesmoTariffPages
{
protected:
    void OpenDemand(bool Tcp = false, bool Polling = true)
    {
        // gtest's ASSERT macros need a function that returns void, and a failure leaves only this
        // function: the test that called it is marked as failed but runs on.
        OpenTariff("3.01", Tcp, Polling);
        ASSERT_TRUE(Show(lpMaximumDemand));
        ASSERT_NE(Demand(), nullptr);
    }
    // The page is looked up on each call and not kept, because some tests open it several times.
    // The result is null when the page on show is of another class.
    TFrameQF3_TouDemand *Demand() const { return qobject_cast<TFrameQF3_TouDemand *>(Page()); }

    // What the decoder would show: cell (row r, tariff t) "10r+t.t unit", a date and a time.
    void Fill()
    {
        // Row 3, tariff 2 gets "32.2 kvar", "2023-03-03" and "14:30:02"; the last cell, row 9,
        // tariff 4, gets "94.4 A". No two cells share a value, so a swapped row or column shows up
        // in the saved table.
        const QStringList Stems = TesmoTariffNames::DemandStems();
        for (int R = 0; R < Stems.size(); ++R) {
            for (int T = 0; T < 5; ++T) {
                const QString Value = TesmoTariffNames::DemandCellLabels(Stems[R]).at(T);
                Label(Value)->setText(QStringLiteral("%1.%2 %3").arg(10 * R + T).arg(T).arg(QLatin1String(Units[R])));
                // The date and time labels carry the name of the value label plus "d" or "t".
                // Their texts hold "2023-" and "14:30", which the export test searches for, so
                // both must change together.
                Label(Value + QLatin1Char('d'))->setText(QStringLiteral("2023-03-0%1").arg(T + 1));
                Label(Value + QLatin1Char('t'))->setText(QStringLiteral("14:30:0%1").arg(T));
            }
        }
    }
};

}  // namespace

// The page holds exactly the labels the naming rules give (the decoder writes by the same
// rules), and the page's own table names the same value, date and time labels.
TEST_F(TesmoDemandPage, ItsLabelsAreTheOnesTheNamingRulesGive)
{
    OpenDemand();
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQF3_TouDemand"));
    QSet<QString> Named;
    for (const QLabel *Label : Page()->findChildren<QLabel *>()) {
        // Labels without an object name cannot be reached by the naming rules and are left out of
        // the comparison.
        if (!Label->objectName().isEmpty())
            Named << Label->objectName();
    }
    const QStringList Rules = TesmoTariffNames::DemandPageLabels();
    // Five column headers, ten row captions, and 10 rows x 5 tariffs x 3 parts (value, date, time)
    // = 150 cells.
    EXPECT_EQ(Rules.size(), 5 + 10 + 150);
    const QSet<QString> Expected(Rules.begin(), Rules.end());
    // Comparing both differences with an empty set makes a failure print the names that are too
    // many or missing.
    EXPECT_EQ(Named - Expected, QSet<QString>());
    EXPECT_EQ(Expected - Named, QSet<QString>());

    const TTariffDemandTable &Table = TFrameQF3_TouDemand::DemandTable();
    // An ASSERT, because the loop below reads ten rows whatever the size.
    ASSERT_EQ(Table.Rows.size(), 10u);
    const QStringList Stems = TesmoTariffNames::DemandStems();
    // The suffix each part adds to the name of a cell; the value itself has none.
    const std::pair<TTariffDemandPart, const char *> Parts[] = {
        {TTariffDemandPart::Value, ""}, {TTariffDemandPart::Date, "d"}, {TTariffDemandPart::Time, "t"}};
    for (int R = 0; R < 10; ++R) {
        EXPECT_EQ(Table.CaptionLabelName(R), QStringLiteral("Label_") + Stems[R]);
        for (const auto &[Part, Moment] : Parts)
            for (int T = tfSharp; T <= tfTotal; ++T)
                EXPECT_EQ(Table.LabelName(R, TTariff(T), Part),
                          TesmoTariffNames::DemandCellLabels(Stems[R], QLatin1String(Moment)).at(T));
    }

    // Captions, headers and the group as the page shows them; the values start empty, in blue.
    EXPECT_EQ(Control<QGroupBox>("GroupBoxDmdTOU")->title(), "Maximum Demand of TOU");
    const char *const Captions[] = {"Watt (imp)", "Watt (exp)", "VAR (imp)", "VAR (exp)", "VA (imp)",
                                    "VA (exp)",   "I A",        "I B",       "I C",       "I 4"};
    for (int R = 0; R < 10; ++R)
        EXPECT_EQ(Label(QStringLiteral("Label_") + Stems[R])->text(), QLatin1String(Captions[R]));
    // In spite of the method's name these are the object names of the header labels; the texts
    // they show are in Tariffs.
    const QStringList Headers = TesmoTariffNames::QuantityMajorColumnCaptions(0);
    const char *const Tariffs[] = {"Sharp", "Peak", "Valley", "Normal", "Total"};
    for (int T = 0; T < 5; ++T)
        EXPECT_EQ(Label(Headers[T])->text(), QLatin1String(Tariffs[T]));
    // No Fill has run here, so this is the state the page opens in; the last cell of the table is
    // the sample.
    EXPECT_TRUE(Label("labelI4_total")->text().isEmpty());
    EXPECT_EQ(Label("labelI4_total")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Control<QPushButton>("ButtonSave")->text(), "Save");
    EXPECT_EQ(Control<QPushButton>("ButtonSave")->toolTip(), "Save to File");
    for (const char *Name : {"ScrollBox1", "Panel4", "Panel1", "PanelButtom"})
        EXPECT_NE(Control(Name), nullptr) << Name;
}

TEST_F(TesmoDemandPage, EachClearButtonClearsItsTariffAfterTheQuestion)
{
    struct Case
    {
        const char *Button;
        const char *Question;
        const char *Request;
    };
    // The requests differ only in the fourth byte, which goes up by one per tariff in column
    // order, from 1F for sharp to 23 for total.
    const Case Cases[] = {
        {"ButtonClearSharp", "Are you sure you want to reset the sharp demand?", "01,10,10,1F,00,01,02,00,0A"},
        {"ButtonClearPeak", "Are you sure you want to reset the peak demand?", "01,10,10,20,00,01,02,00,0A"},
        {"ButtonClearValley", "Are you sure you want to reset the valley demand?", "01,10,10,21,00,01,02,00,0A"},
        {"ButtonClearNormal", "Are you sure you want to reset the normal demand?", "01,10,10,22,00,01,02,00,0A"},
        {"ButtonClearTotal", "Are you sure you want to reset the total demand?", "01,10,10,23,00,01,02,00,0A"},
    };
    OpenDemand();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Button);
        auto *Button = Control<QPushButton>(C.Button);
        ASSERT_NE(Button, nullptr);
        // Adding 11 skips the letters of "ButtonClear", so "ButtonClearSharp" must show "Clear
        // Sharp".
        EXPECT_EQ(Button->text(), QStringLiteral("Clear ") + QLatin1String(C.Button + 11));
        // No, then Yes twice: one request per confirmed click, and no read-back.
        Form->CommandQueue.clear();
        // Made anew for each button, so the questions counted below belong to this button alone.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo).reply(PromptYes).reply(PromptYes);
        Button->click();
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        Button->click();
        Button->click();
        // Each scripted answer was used, so no click went through without asking.
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_EQ(Prompts.asked().size(), 3);
        for (const PromptRequest &Asked : Prompts.asked()) {
            EXPECT_EQ(Asked.caption, "Confirm");
            EXPECT_EQ(Asked.text, QLatin1String(C.Question));
            EXPECT_EQ(Asked.buttons, PromptYes | PromptNo);
        }
        // Two equal requests must both stay in the queue: a repeated clear is not merged with the
        // one before it.
        EXPECT_EQ(Form->CommandQueue, QStringList({C.Request, C.Request}));
    }
}

// Over the network the password gate comes first: a wrong or no password asks no question and
// queues nothing; the right one goes on to the question.
TEST_F(TesmoDemandPage, AClearOverTheNetworkWaitsForThePassword)
{
    struct Case
    {
        const char *Name;
        // Replies are given in the order the boxes appear. Texts leaves out the password box,
        // which each case meets first.
        QList<PromptReply> Replies;
        QStringList Texts;
        QStringList Queued;
    };
    const QString Wrong = QStringLiteral("Password is wrong. Can't send the parameters to the device!");
    const QString Question = QStringLiteral("Are you sure you want to reset the total demand?");
    // The wrong password needs a second reply, the OK that closes the error message. Cancelling
    // shows no message at all, so one reply is enough.
    const Case Cases[] = {
        {"wrong password", {{PromptOK, "4321"}, {PromptOK, {}}}, {Wrong}, {}},
        {"cancelled", {{PromptCancel, {}}}, {}, {}},
        {"right password", {{PromptOK, "1234"}, {PromptYes, {}}}, {Question}, {"01,10,10,23,00,01,02,00,0A"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenDemand(true);
        // Emptied after opening, so that the comparison below sees only what the click queued.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        for (const PromptReply &Reply : C.Replies)
            Prompts.reply(Reply.button, Reply.value);
        Control<QPushButton>("ButtonClearTotal")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        QStringList Texts = Prompts.texts();
        // This relies on the password box having been asked: the list must not be empty here.
        Texts.removeFirst();   // the password box
        EXPECT_EQ(Texts, C.Texts);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        // Called by hand so that the next case opens a fresh form. gtest calls it once more after
        // the test body, so it has to bear running twice in a row.
        TearDown();
    }
}

TEST_F(TesmoDemandPage, TheClearButtonsFollowPollingAndSaveStaysEnabled)
{
    OpenDemand(false, false);
    const char *const Clears[] = {"ButtonClearSharp", "ButtonClearPeak", "ButtonClearValley",
                                  "ButtonClearNormal", "ButtonClearTotal"};
    // The page opens with polling off, so the first round tests the buttons as they were created,
    // and the next two test the change to on and back to off.
    for (const bool Polling : {false, true, false}) {
        SCOPED_TRACE(Polling);
        if (Polling != Link->Started)
            SetPolling(Polling);
        for (const char *Clear : Clears)
            EXPECT_EQ(Control(Clear)->isEnabled(), Polling) << Clear;
        // Saving reads the labels of the page and does not depend on the link.
        EXPECT_TRUE(Control("ButtonSave")->isEnabled());
    }
    // Polling is off again after the loop. Qt ignores click() on a disabled button, so neither a
    // question nor a request may follow, and no reply is scripted.
    ScriptedPrompt Prompts;
    Control<QPushButton>("ButtonClearPeak")->click();
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// The export holds the values only: the dates and times the labels show never go in.
TEST_F(TesmoDemandPage, TheTableSavesAsTheGoldenTextAndCsv)
{
    struct Case
    {
        bool Filled;
        bool Csv;
        const char *Golden;
    };
    // The name of the golden file also serves as the name of the file saved, so the cases must not
    // share one.
    const Case Cases[] = {
        {false, false, "maximum-demand-empty.txt"},
        {true, false, "maximum-demand.txt"},
        {true, true, "maximum-demand.csv"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Golden);
        // Opened in each round, so that the texts Fill writes for one case do not reach the next.
        OpenDemand();
        if (C.Filled)
            Fill();
        const QString Path = Dir.filePath(QLatin1String(C.Golden));
        ASSERT_TRUE(C.Csv ? Demand()->SaveTableAsCsv(Path) : Demand()->SaveTableAsText(Path));
        const QByteArray Saved = Read(Path);
        EXPECT_EQ(QString::fromLatin1(Saved), QString::fromLatin1(Golden(C.Golden)));
        // One header line and ten rows, each closed by a line break, with no blank line at the
        // end.
        EXPECT_EQ(Saved.count("\r\n"), 11);
        EXPECT_TRUE(Saved.endsWith("\r\n") && !Saved.endsWith("\r\n\r\n"));
        EXPECT_FALSE(Saved.contains("2023-") || Saved.contains("14:30"));
        TearDown();
    }
    // Five tabs after the caption: a row without values still keeps its six fields.
    EXPECT_TRUE(Golden("maximum-demand-empty.txt").contains("\r\nWatt (imp)\t\t\t\t\t\r\n"));
}

// Under a comma-decimal locale a value holds the CSV separator: it is quoted, so the line keeps
// its six fields; the text file keeps it bare.
TEST_F(TesmoDemandPage, ACommaDecimalValueStaysOneCsvField)
{
    OpenDemand();
    Label("labelWatt_imp_t2")->setText(QStringLiteral("1234,5 kW"));
    Label("labelIa_total")->setText(QStringLiteral("12,5 A"));
    const QString Csv = Dir.filePath(QStringLiteral("comma.csv"));
    const QString Text = Dir.filePath(QStringLiteral("comma.txt"));
    ASSERT_TRUE(Demand()->SaveTableAsCsv(Csv));
    ASSERT_TRUE(Demand()->SaveTableAsText(Text));
    const QList<QByteArray> Lines = Read(Csv).split('\n');
    EXPECT_EQ(Lines.at(1), "Watt (imp),,\"1234,5 kW\",,,\r");
    EXPECT_EQ(Lines.at(7), "I A,,,,,\"12,5 A\"\r");
    // The separator here is a tab, so the comma in the value needs no quotes: five tabs still make
    // six fields.
    EXPECT_EQ(Read(Text).split('\n').at(1), "Watt (imp)\t\t1234,5 kW\t\t\t\r");
}

TEST_F(TesmoDemandPage, AWorkbookHoldsTheValuesInA1ToF11)
{
    OpenDemand();
    Fill();
    const QString Path = Dir.filePath(QStringLiteral("demand.xls"));
    ASSERT_TRUE(Demand()->SaveTableAsExcel(Path));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Path);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    // The header and ten rows by the caption and five tariffs: 11 x 6 = 66, so no cell of the
    // range is left out.
    EXPECT_EQ(Sheet.rows, 11);
    EXPECT_EQ(Sheet.columns, 6);
    EXPECT_EQ(Sheet.cells.size(), 66);
    // Rows and columns count from 1 here, while Fill counts from 0: cell (11, 6) is row 9, tariff
    // 4, hence "94.4 A".
    EXPECT_EQ(Sheet.at(1, 1).text(), "(Maximum Demand of TOU)");
    EXPECT_EQ(Sheet.at(1, 6).text(), "Total");
    EXPECT_EQ(Sheet.at(2, 1).text(), "Watt (imp)");
    EXPECT_EQ(Sheet.at(2, 2).text(), "0.0 kW");
    EXPECT_EQ(Sheet.at(11, 1).text(), "I 4");
    EXPECT_EQ(Sheet.at(11, 6).text(), "94.4 A");
}

// Save: the extension decides, else the type chosen appends its own.
TEST_F(TesmoDemandPage, SaveWritesTheFormatTheNameOrTheTypeGives)
{
    struct Case
    {
        const char *Typed;
        int FilterIndex;
        const char *Written;
        const char *Starts;
    };
    // "x" has no extension and takes the one of type 2. ".dat" is not one the page knows, so type
    // 3 adds ".xls" behind it. ".TXT" wins over type 3, whatever its case, and the name stays as
    // typed.
    const Case Cases[] = {
        {"x", 2, "x.csv", "(Maximum Demand of TOU),Sharp"},
        {"x.dat", 3, "x.dat.xls", "\xD0\xCF\x11\xE0"},
        {"y.TXT", 3, "y.TXT", "(Maximum Demand of TOU)\tSharp"},
    };
    OpenDemand();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Typed);
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(C.Typed)), C.FilterIndex);
        Control<QPushButton>("ButtonSave")->click();
        // Only the file dialog: none of the files exists yet, so nothing asks about replacing one.
        EXPECT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Read(Dir.filePath(QLatin1String(C.Written))).startsWith(C.Starts));
    }
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("x.dat"))));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath(QStringLiteral("x.dat.xls")));
    ASSERT_FALSE(Sheets.isEmpty());
    EXPECT_EQ(Sheets.first().at(11, 1).text(), "I 4");

    // x.csv exists now: saving "x" as CSV again replaces it only on Yes.
    ScriptedPrompt Prompts;
    // The dialog returns "x", which does not exist; the question must therefore be about the
    // completed name, x.csv.
    Prompts.replyFile(Dir.filePath(QStringLiteral("x")), 2).reply(PromptNo);
    // The file from the loop gives way to one with known content, so that an unwanted save can be
    // told from the old file.
    QFile::remove(Dir.filePath(QStringLiteral("x.csv")));
    QFile Old(Dir.filePath(QStringLiteral("x.csv")));
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
    Old.close();
    Control<QPushButton>("ButtonSave")->click();
    // The file dialog first, then the question about replacing.
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).caption, "Confirm");
    EXPECT_EQ(Read(Old.fileName()), "old");
}
