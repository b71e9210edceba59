// The Prior Month TOU page of the Tesmo meters from "3.01": its two quantity-major tables by the
// naming rules, values that take no clicks, and the 51-line table it saves as text, CSV and
// workbooks.
#include "TesmoTariffFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "shell/controls/EnergyLabel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSet>

using namespace TesmoTariffTest;

namespace {

class TesmoPriorMonthPage : public TesmoTariffPages
{
protected:
    // Opens the page on firmware 3.01, with polling on unless the caller says otherwise. The class
    // check stops a test from going on to compare labels of the page that older firmware gets.
    void OpenPrior(bool Polling = true)
    {
        OpenTariff("3.01", false, Polling);
        ASSERT_TRUE(Show(lpPriorMonthTOU));
        ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF3_UltimoTimeEnergy"));
    }
};

}  // namespace

// The factory makes this page from "3.01" only; its labels are exactly the ones the rules name,
// Tag k being cell k in both tables.
TEST_F(TesmoPriorMonthPage, ItHoldsTheLabelsItsRulesName)
{
    using namespace TesmoTariffNames;
    // 3.00 is the nearest version below the limit and still gives the older page class.
    OpenTariff("3.00");
    ASSERT_TRUE(Show(lpPriorMonthTOU));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQC_UltimoTimeEnergy"));
    // Called by hand so that a second window can be opened in the same test. GoogleTest calls it
    // once more at the end, so TearDown has to bear being repeated.
    TearDown();

    OpenPrior();
    // Gathers the names the rules give for both tables, to be compared below with the names found
    // on the page.
    QSet<QString> Expected;
    for (int Group = 0; Group < 2; ++Group) {
        SCOPED_TRACE(Group);
        const QStringList Values = QuantityMajorValueLabels(Group);
        for (int K = 0; K < Values.size(); ++K) {
            auto *Value = Control<TEnergyLabel>(Values.at(K).toLatin1().constData());
            ASSERT_NE(Value, nullptr) << Values.at(K).toStdString();
            // The tag restarts at 0 in the second table, so it identifies a cell within its table
            // but not the table.
            EXPECT_EQ(Value->Tag, K);
            EXPECT_TRUE(Value->text().isEmpty());
            EXPECT_EQ(Value->palette().color(QPalette::WindowText), QColor(Qt::blue));
            // The plain arrow and the missing tool tip go with values that cannot be clicked.
            EXPECT_EQ(Value->cursor().shape(), Qt::ArrowCursor);
            EXPECT_TRUE(Value->toolTip().isEmpty());
        }
        const QStringList Rows = QuantityMajorRows();
        const QStringList Captions = QuantityMajorRowCaptions(Group);
        for (int R = 0; R < Rows.size(); ++R)
            EXPECT_EQ(Label(Captions.at(R))->text(), Rows.at(R));
        const QStringList Columns = QuantityMajorColumnCaptions(Group);
        Expected += QSet<QString>(Values.begin(), Values.end());
        Expected += QSet<QString>(Captions.begin(), Captions.end());
        Expected += QSet<QString>(Columns.begin(), Columns.end());
    }
    QSet<QString> Named;
    // The search goes through all levels below the page. Labels without an object name are passed
    // over, as no rule could name them.
    for (const QLabel *Each : Page()->findChildren<QLabel *>()) {
        if (!Each->objectName().isEmpty())
            Named << Each->objectName();
    }
    // Comparing whole sets catches a label the rules do not name as well as one that is missing.
    EXPECT_EQ(Named, Expected);
    EXPECT_EQ(Control<QGroupBox>("GroupBoxAccTOU")->title(), "Prior Month TOU (Accumulated)");
    EXPECT_EQ(Control<QGroupBox>("GroupBoxIncTOU")->title(), "Prior Month TOU (Incremental)");
    const int Width = TPageFrame::PanelButtomWidth(Page());
    // Checked first, because a width of zero would make the two comparisons below meaningless.
    ASSERT_GT(Width, 0);
    EXPECT_EQ(Control("Panel4")->maximumWidth(), Width);
    EXPECT_EQ(Control("Panel1")->maximumWidth(), Width);
}

// The page sends nothing: a click on any value asks nothing and queues nothing, and nothing on
// it waits for polling.
TEST_F(TesmoPriorMonthPage, ItsValuesTakeNoClicksAndNothingWaitsForPolling)
{
    OpenPrior(false);
    // The page was opened without polling; the same checks then run again with it, as a value
    // might become clickable just when requests can be sent.
    for (const bool Polling : {false, true}) {
        SCOPED_TRACE(Polling);
        SetPolling(Polling);
        for (const char *Name : {"LabelEp_imp_t1", "LabelEs_q4_total", "LabelEp_imp2_t1", "LabelEq_exp2_t3"}) {
            QLabel *Value = Label(QLatin1String(Name));
            ASSERT_NE(Value, nullptr) << Name;
            Value->setText(QStringLiteral("1.0 kWh"));
            EXPECT_TRUE(Value->isEnabled()) << Name;
            // Emptied just before the click, so that whatever is found in the queue afterwards
            // comes from the click.
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Click(Value);
            EXPECT_TRUE(Prompts.asked().isEmpty()) << Name;
            EXPECT_TRUE(Form->CommandQueue.isEmpty()) << Name;
        }
        EXPECT_TRUE(Control("ButtonSave")->isEnabled());
    }
}

TEST_F(TesmoPriorMonthPage, TheTablesSaveAsTheGoldenFiles)
{
    struct Case
    {
        bool Filled;
        bool Csv;
        const char *Golden;
    };
    // The empty table is compared as text and the filled one as CSV, so the two rows cover both
    // writers and both states of the labels.
    const Case Cases[] = {
        {false, false, "prior-3.01-empty.txt"},
        {true, true, "prior-3.01.csv"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Golden);
        OpenPrior();
        if (C.Filled)
            FillQuantityMajor();
        const QString Path = Dir.filePath(QLatin1String(C.Golden));
        ASSERT_TRUE(C.Csv ? Tariff()->SaveTableAsCsv(Path) : Tariff()->SaveTableAsText(Path));
        const QByteArray Saved = Read(Path);
        // Latin-1 turns each byte into one character, so this compares the files byte for byte,
        // line ends included, and still prints readably on failure.
        EXPECT_EQ(QString::fromLatin1(Saved), QString::fromLatin1(Golden(C.Golden)));
        const QList<QByteArray> Lines = Saved.split('\n');
        // Each table takes 25 lines, a heading and 24 quantities, with an empty line between them:
        // 25 + 1 + 25 = 51. Splitting at the line feeds leaves one more, empty piece after the
        // last; index 25 is the separating line, reduced to its carriage return.
        ASSERT_EQ(Lines.size(), 52);   // 51 lines, each ended by CR LF
        EXPECT_EQ(Lines.at(25), "\r");
        EXPECT_TRUE(Lines.last().isEmpty());
        TearDown();
    }
    const QByteArray Empty = Golden("prior-3.01-empty.txt");
    EXPECT_TRUE(Empty.startsWith("(Prior Month TOU (Accumulated))\tSharp\tPeak\tValley\tNormal\tTotal\r\n"
                                 "Ep_imp\t\t\t\t\t\r\n"));
    // A comma-decimal value stays one field.
    EXPECT_TRUE(Golden("prior-3.01.csv").contains(",\"1234,5 kVAh\"\r\n"));
}

TEST_F(TesmoPriorMonthPage, TheWorkbookHoldsBothTablesAroundAnEmptyRow)
{
    OpenPrior();
    FillQuantityMajor();
    const QString Path = Dir.filePath(QStringLiteral("prior.xls"));
    ASSERT_TRUE(Tariff()->SaveTableAsExcel(Path));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Path);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    EXPECT_EQ(Sheet.rows, 51);
    EXPECT_EQ(Sheet.columns, 6);
    // 50 rows of 6 columns: the separating row 26 adds no cells at all. Rows and columns count
    // from 1 in at(), so the second table's heading is row 27 and its last quantity row 27 + 24 =
    // 51.
    EXPECT_EQ(Sheet.cells.size(), 300);
    EXPECT_EQ(Sheet.at(1, 1).text(), "(Prior Month TOU (Accumulated))");
    EXPECT_EQ(Sheet.at(27, 1).text(), "(Prior Month TOU (Incremental))");
    EXPECT_EQ(Sheet.at(27, 6).text(), "Total");
    EXPECT_EQ(Sheet.at(2, 2).text(), "0.5 kWh");
    EXPECT_EQ(Sheet.at(25, 6).text(), "1234,5 kVAh");
    EXPECT_EQ(Sheet.at(51, 1).text(), "Es_q4");
    EXPECT_EQ(Sheet.at(51, 6).text(), "-119.25 kVAh");
    for (int Column = 1; Column <= 6; ++Column)
        EXPECT_TRUE(Sheet.at(26, Column).isEmpty()) << Column;
}

// Save: the extension decides whatever its case, else the type chosen appends its own.
TEST_F(TesmoPriorMonthPage, SaveWritesTheFormatTheNameOrTheTypeGives)
{
    struct Case
    {
        const char *Typed;
        int FilterIndex;
        const char *Written;
        const char *Starts;
    };
    // p.TXT is written as text although type 2 is chosen, and x, having no extension, becomes
    // x.csv through that same type. An extension that is not recognised counts as part of the
    // name: x.dat with type 3 becomes x.dat.xls.
    const Case Cases[] = {
        {"p.TXT", 2, "p.TXT", "(Prior Month TOU (Accumulated))\tSharp"},
        {"x", 2, "x.csv", "(Prior Month TOU (Accumulated)),Sharp"},
        {"x.dat", 3, "x.dat.xls", "\xD0\xCF\x11\xE0"},
    };
    OpenPrior();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Typed);
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(C.Typed)), C.FilterIndex);
        Control<QPushButton>("ButtonSave")->click();
        // One prompt, the file dialog itself: saving must not bring up a further question or
        // message.
        EXPECT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Read(Dir.filePath(QLatin1String(C.Written))).startsWith(C.Starts));
    }
    // The name as typed must not be left behind as a second file beside x.dat.xls.
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("x.dat"))));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath(QStringLiteral("x.dat.xls")));
    ASSERT_FALSE(Sheets.isEmpty());
    EXPECT_EQ(Sheets.first().at(51, 1).text(), "Es_q4");
}
