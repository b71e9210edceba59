// The Tesmo energy-by-tariff pages below "3.01": their label names and Tags, the presets and
// clears they queue, the controls the link state gates, and the tables they save as text, CSV
// and workbooks.
#include "TesmoTariffFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "shell/controls/EnergyLabel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSet>

using namespace TesmoTariffTest;

namespace {

// Both indices run from 0 to 4. The shared list is ordered quantity first, five tariffs to a
// quantity, so quantity 2 at tariff 1 is entry 11. The registers run the other way, tariff first,
// so this index must not be used as a register offset. Suffix is empty for the current month and
// "_last" for the prior month.
QString EnergyLabel(int Quantity, int Tariff, const char *Suffix)
{
    return TesmoTariffNames::TariffMajorEnergyLabels(Suffix).at(5 * Quantity + Tariff);
}

// Quantity runs from 0 to 5 here, one more than for energy, in the same quantity-first order. The
// name is that of the value label; callers append "Date" or "Time" to reach its two companions.
QString DemandLabel(int Quantity, int Tariff)
{
    return TesmoTariffNames::TariffMajorDemandLabels().at(5 * Quantity + Tariff);
}

class TesmoTariffMajorPages : public TesmoTariffPages
{
protected:
    // Energy cell (quantity q, tariff t) "q.t kWh"-like texts, demand values "D<q><t>" with a
    // date and a time that are never saved.
    void FillTariffMajor(const char *Suffix, bool Demand)
    {
        // Indexed by quantity, so the order must follow that of the label list: two active
        // energies, two reactive ones, then apparent energy.
        const char *const Units[] = {" kWh", " kWh", " kvarh", " kvarh", " kVAh"};
        for (int Q = 0; Q < 5; ++Q) {
            for (int T = 0; T < 5; ++T) {
                // Quantity 2 at tariff 3 gives "23.5 kvarh". The two leading digits differ for
                // each cell, so a swapped row or column shows up in a saved table.
                const QString Text = QStringLiteral("%1%2.%3").arg(Q).arg(T).arg(Q + T) + QLatin1String(Units[Q]);
                Label(EnergyLabel(Q, T, Suffix))->setText(Text);
            }
        }
        // Demand stands in the loop condition because the prior month page has no demand labels to
        // fill.
        for (int Q = 0; Demand && Q < 6; ++Q) {
            for (int T = 0; T < 5; ++T) {
                const QString Name = DemandLabel(Q, T);
                Label(Name)->setText(QStringLiteral("D%1%2").arg(Q).arg(T));
                Label(Name + QStringLiteral("Date"))->setText(QStringLiteral("2024-03-15"));
                Label(Name + QStringLiteral("Time"))->setText(QStringLiteral("10:30:45"));
            }
        }
    }
};

}  // namespace

// The factory makes the tariff-major pages below "3.01"; their labels are exactly those the
// tables name, each energy Tag the offset of its pair.
TEST_F(TesmoTariffMajorPages, ThePagesHoldTheLabelsTheirTablesName)
{
    struct Case
    {
        const char *Firmware;
        int Page;
        const char *Class;
        const char *Suffix;
        bool Demand;
    };
    // "2.50" and "3.00" lie between the oldest firmware here and "3.01", and still get the
    // tariff-major pages.
    const Case Cases[] = {
        {"2.00", lpCurrentMonthTOU, "TFrameQC_SumTimeEnergy", "", true},
        {"2.50", lpCurrentMonthTOU, "TFrameQC_SumTimeEnergy", "", true},
        {"2.00", lpPriorMonthTOU, "TFrameQC_UltimoTimeEnergy", "_last", false},
        {"3.00", lpPriorMonthTOU, "TFrameQC_UltimoTimeEnergy", "_last", false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Class) + " at " + C.Firmware);
        OpenTariff(C.Firmware);
        ASSERT_TRUE(Show(C.Page));
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        QSet<QString> Expected;
        for (int Q = 0; Q < 5; ++Q) {
            for (int T = 0; T < 5; ++T) {
                const QString Name = EnergyLabel(Q, T, C.Suffix);
                auto *Value = Control<TEnergyLabel>(Name.toLatin1().constData());
                ASSERT_NE(Value, nullptr) << Name.toStdString();
                // Tariff t of quantity q is pair 5t + q and a pair takes two registers, hence 10t
                // + 2q. Quantity 3 at tariff 1 has Tag 16, which puts its preset at 0x0200 + 0x10
                // = 0x0210.
                EXPECT_EQ(Value->Tag, 10 * T + 2 * Q) << Name.toStdString();
                EXPECT_TRUE(Value->font().underline());
                EXPECT_EQ(Value->toolTip(), "Click and modify it!");
                Expected << Name;
            }
        }
        for (int Q = 0; C.Demand && Q < 6; ++Q) {
            for (int T = 0; T < 5; ++T) {
                const QString Name = DemandLabel(Q, T);
                Expected << Name << Name + QStringLiteral("Date") << Name + QStringLiteral("Time");
            }
        }
        // Labels without an object name are left out, so plain captions do not count. Comparing
        // whole sets catches a label the tables do not name as well as one that is missing.
        QSet<QString> Named;
        for (const QLabel *Each : Page()->findChildren<QLabel *>()) {
            if (!Each->objectName().isEmpty())
                Named << Each->objectName();
        }
        EXPECT_EQ(Named, Expected);
        EXPECT_EQ(Control<QGroupBox>(C.Demand ? "GroupBox1" : "GroupBox2")->title(),
                  C.Demand ? "Current Month TOU" : "Prior Month TOU");
        // The third group box and the clear buttons belong to the page with demand only, so their
        // absence from the prior month page is checked too.
        EXPECT_EQ(Control("GroupBox3") != nullptr, C.Demand);
        EXPECT_EQ(Control("ButtonClearSharp") != nullptr, C.Demand);
        const int Width = TPageFrame::PanelButtomWidth(Page());
        // The panels are compared with this width below, so it must first be a real one.
        ASSERT_GT(Width, 0);
        const QStringList Panels = C.Demand ? QStringList{"Panel4", "Panel1"} : QStringList{"Panel2"};
        for (const QString &Panel : Panels)
            EXPECT_EQ(Control(Panel.toLatin1().constData())->maximumWidth(), Width) << Panel.toStdString();
        // Closes this case's program before the next one opens. The framework calls TearDown again
        // after the test, so it has to bear a second call.
        TearDown();
    }
}

// Every cell is an unsigned pair in tenths whatever the energy reading type; the table is read
// back after the write. A negative value would show as a huge count: it is refused.
TEST_F(TesmoTariffMajorPages, APresetWritesThePairAndReadsTheTableBack)
{
    struct Case
    {
        int Page;
        const char *Label;
        const char *Shown;
        const char *Typed;
        const char *Offered;
        QStringList Queued;   // empty: refused with the conversion error
    };
    // A write frame carries the start register, two registers, four bytes and the count in tenths:
    // 1234.5 becomes 12345, or 00,00,30,39. The second frame reads 0x32 = 50 registers, the whole
    // table, from 0x0200 or 0x0232. The largest value is 429496729.5, all bits set; one tenth more
    // no longer fits the pair and is refused. 0.05 is half a tenth and is written as zero, not
    // refused. Empty text and text that is no number are refused like negatives.
    const Case Cases[] = {
        {lpCurrentMonthTOU, "Eq_C_peak", "", "1234.5", "",
         {"01,10,02,10,00,02,04,00,00,30,39", "01,03,02,00,00,32"}},
        {lpCurrentMonthTOU, "LabelEp_pos_sharp", "12.5 kWh", "100 kWh", "12.5",
         {"01,10,02,00,00,02,04,00,00,03,E8", "01,03,02,00,00,32"}},
        {lpCurrentMonthTOU, "LabelEs_total", "", "429496729.5", "",
         {"01,10,02,30,00,02,04,FF,FF,FF,FF", "01,03,02,00,00,32"}},
        {lpPriorMonthTOU, "LabelEs_total_last", "3.0 kVAh", "0", "3.0",
         {"01,10,02,62,00,02,04,00,00,00,00", "01,03,02,32,00,32"}},
        {lpPriorMonthTOU, "LabelEp_neg_trough_last", "", "0.05", "",
         {"01,10,02,48,00,02,04,00,00,00,00", "01,03,02,32,00,32"}},
        {lpCurrentMonthTOU, "LabelEp_pos_sharp", "", "-1", "", {}},
        {lpPriorMonthTOU, "Eq_L_even_last", "", "-0.1", "", {}},
        {lpCurrentMonthTOU, "LabelEs_total", "", "429496729.6", "", {}},
        {lpCurrentMonthTOU, "Eq_L_total", "", "", "", {}},
        {lpPriorMonthTOU, "Eq_L_total_last", "9.9 kvarh", "abc", "9.9", {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Label) + ": " + C.Typed);
        OpenTariff("2.50");
        Form->DeviceEnergyReadingType = 1;   // not consulted below "3.01"
        ASSERT_TRUE(Show(C.Page));
        QLabel *Cell = Label(QLatin1String(C.Label));
        ASSERT_NE(Cell, nullptr);
        // The prompt offers the number of the shown text without its unit, so "12.5 kWh" is
        // offered as "12.5" and an empty label as an empty field.
        Cell->setText(QLatin1String(C.Shown));
        // Emptied after the page is on show, so that the comparison below sees only what the click
        // queues.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        // Replies are used up in the order given and must be in place before the click. A refused
        // value needs a second one, for the error box that follows the input box.
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);   // the conversion error
        Click(Cell);
        // No reply may be left over: a refused value that raised no error box would leave its
        // second one pending.
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().value, QLatin1String(C.Offered));
        // For a refused value this expects an empty queue, so neither the write nor the read back
        // may be sent.
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        if (C.Queued.isEmpty()) {
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
        }
        TearDown();
    }
}

TEST_F(TesmoTariffMajorPages, EachClearButtonClearsItsTariffAndReadsTheDemandBack)
{
    // Buttons and Words run in parallel, in tariff order. The "valley" of the prompts is the
    // tariff that the label names call trough.
    const char *const Buttons[] = {"ButtonClearSharp", "ButtonClearPeak", "ButtonClearValley",
                                   "ButtonClearNormal", "ButtonClearTotal"};
    const char *const Words[] = {"sharp", "peak", "valley", "normal", "total"};
    OpenTariff("2.00");
    ASSERT_TRUE(Show(lpCurrentMonthTOU));
    for (int T = 0; T < 5; ++T) {
        SCOPED_TRACE(Buttons[T]);
        // Each button is tried with both answers: No must leave the queue empty, Yes must fill it.
        for (const int Answer : {PromptNo, PromptYes}) {
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(Answer);
            Control<QPushButton>(Buttons[T])->click();
            ASSERT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(Prompts.asked().first().caption, "Confirm");
            EXPECT_EQ(Prompts.asked().first().text,
                      QStringLiteral("Are you sure you want to reset the %1 demand?").arg(QLatin1String(Words[T])));
            // Each tariff has a register of its own, from 0x0114 for sharp to 0x0118 for total.
            // The frame writes a single register, and the read queued after it fetches the 0x78 =
            // 120 registers of the demand block at 0x0500.
            const QString Write = QStringLiteral("01,10,01,%1,00,01,02,00,0A").arg(0x14 + T, 2, 16, QLatin1Char('0')).toUpper();
            EXPECT_EQ(Form->CommandQueue,
                      Answer == PromptYes ? QStringList({Write, "01,03,05,00,00,78"}) : QStringList());
        }
    }
}

// The energy values and the clear buttons take clicks only while the connection polls.
TEST_F(TesmoTariffMajorPages, TheCommandsWaitForPolling)
{
    OpenTariff("2.50", false, false);
    // The current month has 25 energy values and five clear buttons, the prior month its 25 values
    // alone.
    const std::pair<int, int> Pages[] = {{lpCurrentMonthTOU, 30}, {lpPriorMonthTOU, 25}};
    for (const auto &[Index, Count] : Pages) {
        SCOPED_TRACE(Index);
        ASSERT_TRUE(Show(Index));
        const auto Labels = Page()->findChildren<TEnergyLabel *>();
        QList<QWidget *> Gated(Labels.begin(), Labels.end());
        for (QPushButton *Button : Page()->findChildren<QPushButton *>()) {
            // Only the clear buttons join the gated controls. The save button sends nothing to the
            // meter and has to stay enabled in either state, as checked below.
            if (Button->objectName().startsWith(QLatin1String("ButtonClear")))
                Gated << Button;
        }
        // Without this count, a page on which no control was found would pass the loop below
        // unnoticed.
        EXPECT_EQ(Gated.size(), Count);
        // Goes through both changes of state and ends without polling, which the click after the
        // loop depends on.
        for (const bool Polling : {false, true, false}) {
            SCOPED_TRACE(Polling);
            SetPolling(Polling);
            for (const QWidget *Gate : Gated)
                EXPECT_EQ(Gate->isEnabled(), Polling) << Gate->objectName().toStdString();
            EXPECT_TRUE(Control("ButtonSave")->isEnabled());
        }
        ScriptedPrompt Prompts;
        Click(Gated.first());
        EXPECT_TRUE(Prompts.asked().isEmpty());
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
}

TEST_F(TesmoTariffMajorPages, TheTablesSaveAsTheGoldenFiles)
{
    struct Case
    {
        int Page;
        bool Filled;
        bool Csv;
        const char *Golden;
        // The current month has a heading and five energy rows, an empty line, then a heading and
        // six demand rows: 14. The prior month has only the first six.
        int Lines;
    };
    const Case Cases[] = {
        {lpCurrentMonthTOU, false, false, "current-empty.txt", 14},
        {lpCurrentMonthTOU, true, false, "current.txt", 14},
        {lpCurrentMonthTOU, true, true, "current.csv", 14},
        {lpPriorMonthTOU, true, false, "prior.txt", 6},
        {lpPriorMonthTOU, false, true, "prior-empty.csv", 6},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Golden);
        OpenTariff("2.00");
        ASSERT_TRUE(Show(C.Page));
        if (C.Filled)
            FillTariffMajor(C.Page == lpCurrentMonthTOU ? "" : "_last", C.Page == lpCurrentMonthTOU);
        const QString Path = Dir.filePath(QLatin1String(C.Golden));
        ASSERT_TRUE(C.Csv ? Tariff()->SaveTableAsCsv(Path) : Tariff()->SaveTableAsText(Path));
        const QByteArray Saved = Read(Path);
        EXPECT_EQ(QString::fromLatin1(Saved), QString::fromLatin1(Golden(C.Golden)));
        EXPECT_EQ(Saved.count("\r\n"), C.Lines);
        // This is the date FillTariffMajor puts beside each demand value, so the check has weight
        // only for the filled current month.
        EXPECT_FALSE(Saved.contains("2024-03-15"));
        TearDown();
    }
}

TEST_F(TesmoTariffMajorPages, TheCurrentMonthWorkbookHoldsEnergyThenDemand)
{
    OpenTariff("2.00");
    ASSERT_TRUE(Show(lpCurrentMonthTOU));
    FillTariffMajor("", true);
    const QString Path = Dir.filePath(QStringLiteral("current.xls"));
    ASSERT_TRUE(Tariff()->SaveTableAsExcel(Path));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Path);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    // One column of row names and five tariffs make six columns. Cells are addressed from 1, so
    // the Es total is at row 6, column 6.
    EXPECT_EQ(Sheet.rows, 14);
    EXPECT_EQ(Sheet.columns, 6);
    EXPECT_EQ(Sheet.at(1, 1).text(), "(Current Month TOU)");
    EXPECT_EQ(Sheet.at(2, 1).text(), "Ep_imp");
    EXPECT_EQ(Sheet.at(6, 1).text(), "Es");
    EXPECT_EQ(Sheet.at(6, 6).text(), Label(QStringLiteral("LabelEs_total"))->text());
    EXPECT_TRUE(Sheet.at(7, 1).isEmpty());
    EXPECT_EQ(Sheet.at(8, 1).text(), "(Demand)");
    EXPECT_EQ(Sheet.at(8, 4).text(), "Valley");
    // The space after "I A" is part of the text the sheet holds; the other rows have none.
    const char *const Rows[] = {"Watt Total", "VAR Total", "VA Total", "I A ", "I B", "I C"};
    for (int R = 0; R < 6; ++R) {
        EXPECT_EQ(Sheet.at(9 + R, 1).text(), QLatin1String(Rows[R])) << R;
        // Demand starts at row 9, column 2. Quantity 5 at tariff 4, "D54", therefore lands in row
        // 14, column 6, the last cell of the sheet.
        for (int T = 0; T < 5; ++T)
            EXPECT_EQ(Sheet.at(9 + R, 2 + T).text(), QStringLiteral("D%1%2").arg(R).arg(T));
    }
}
