// The energy-by-tariff pages of the Varnik view: their groups by firmware, the labels the decoder
// writes, the presets and clears they queue, the controls the link state gates, and the tables
// they save as text, CSV and workbooks.
#include "VarnikViewFixture.h"
#include "MouseClick.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/frmVarnik.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageClasses.h"
#include "tariff/TariffPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

using namespace VarnikTest;

namespace {

// Checks the current and prior month tariff pages from the registers they show to the commands and
// files they produce. A test opens a form at a given firmware, shows a page and either feeds
// register blocks to the view or clicks a control. Clicks open dialogs that ScriptedPrompt
// answers, so the replies must be lined up before the click, and accepted commands land in the
// form's CommandQueue as a write followed by the read that refreshes the table. Saved tables are
// compared with golden files or read back as a workbook. Cases that need another firmware or link
// close the view with TearDown and open a new one.
const TViewClass VarnikView = &NewView<TFormVarnik>;
// The read queued after a preset of the accumulated current month: function 03 from 0x7200 for
// 0x34 = 52 words, two more than the 25 energy pairs take.
const char *const CurrentReadBack = "01,03,72,00,00,34";

// A file that can't be opened gives a marker instead of empty bytes, so it can't pass for an empty
// file and shows up by name in a failed comparison.
QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

// The folder comes from a compile-time string, so the golden files are found whatever the working
// directory.
QByteArray Golden(const char *Name)
{
    return Read(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/varnik/data/tariff/") + QLatin1String(Name));
}

// An energy block: pair k (tariff k / 5, quantity k % 5) holds First + Step x k; the first pair
// also has its high word set.
QVector<quint16> EnergyWords(int Count, int First, int Step)
{
    // Pairs are high word first, and Count must be at least 50 to hold all 25. With First 5 and
    // Step 10, pair 1 is 15 while pair 0 is 65536 + 5 = 65541, which comes out right only if both
    // words are used.
    QVector<quint16> Words(Count, 0);
    for (int K = 0; K < 25; ++K)
        Words[2 * K + 1] = quint16(First + Step * K);
    Words[0] = 1;
    return Words;
}

// Demand cells of the tariffs from First on: value 100 x (tariff + 1) + quantity (the exported
// active power of each tariff negative), stamp 2024-03-(tariff + 1) (quantity):30:(quantity).
QVector<quint16> DemandWords(int Count, int First)
{
    // A cell is four words and a tariff eight cells, so 32 words. With First 3, word 36 falls in
    // tariff 4, quantity 1: the value is -500, stored as 65036, and the stamp is 2024-03-05
    // 01:30:01. No two cells share both value and stamp, so a swapped cell shows.
    QVector<quint16> Words(Count, 0);
    for (int At = 0; At + 4 <= Count; At += 4) {
        const int Tariff = First + At / 32;
        const int Quantity = At % 32 / 4;
        Words[At] = Quantity == 1 ? quint16(-(100 * (Tariff + 1))) : quint16(100 * (Tariff + 1) + Quantity);
        Words[At + 1] = quint16((24 << 8) | 3);
        Words[At + 2] = quint16(((Tariff + 1) << 8) | Quantity);
        Words[At + 3] = quint16((30 << 8) | Quantity);
    }
    return Words;
}

class VarnikTariffPages : public VarnikViewTest
{
protected:
    // A serial link that is polling is the default, as the labels and clear buttons take clicks
    // only while polling. The password is set on the form so that the TCP cases have one to be
    // compared with.
    void OpenTariff(const char *Firmware, bool Tcp = false, bool Polling = true)
    {
        Open(imB, QLatin1String(Firmware), Tcp, Polling, VarnikView);
        Form->DevicePassword = QStringLiteral("1234");
    }
    TTariffPage *Tariff() const { return qobject_cast<TTariffPage *>(Page()); }
    // False for a missing control as well as a hidden one. A test that expects false needs another
    // check if the control has to exist.
    bool Shown(const char *Name) const { return Control(Name) && !Control(Name)->isHidden(); }

    // The demand table comes in two blocks: 96 words for tariffs 0 to 2, then 64 from 0x7560 for
    // tariffs 3 and 4, hence the First of 3. The energy blocks differ in start and step, so
    // accumulated and incremental values can't be mistaken for each other.
    void FillCurrentMonth()
    {
        View()->ShowRegisters(0x7200, EnergyWords(52, 5, 10));
        View()->ShowRegisters(0x7300, EnergyWords(50, 1, 1));
        View()->ShowRegisters(0x7500, DemandWords(96, 0));
        View()->ShowRegisters(0x7560, DemandWords(64, 3));
    }
    // The prior month follows straight after the 25 current pairs: 0x7200 + 50 is 0x7232, and
    // likewise 0x7332 for the incremental table.
    void FillPriorMonth()
    {
        View()->ShowRegisters(0x7232, EnergyWords(50, 7, 3));
        View()->ShowRegisters(0x7332, EnergyWords(50, 2, 2));
    }

    // Lives as long as the test object, so files stay through the TearDown calls between cases;
    // the folder is removed with it at the end.
    QTemporaryDir Dir;
};

}  // namespace

TEST_F(VarnikTariffPages, TheIncrementalGroupsFollowTheFirmware)
{
    // The incremental tables come and go with the firmware, and the cases stand on both sides of
    // each change: 2.34 and 2.35, 3.00 and 3.01, 3.14 and 3.15, 3.19 and 3.20, 3.29 and 3.30.
    const std::pair<const char *, bool> Cases[] = {
        {"2.34", false}, {"3.01", false}, {"3.14", false}, {"3.20", false}, {"3.29", false},
        {"2.35", true},  {"3.00", true},  {"3.15", true},  {"3.19", true},  {"3.30", true},
    };
    for (const auto &[Firmware, Incremental] : Cases) {
        SCOPED_TRACE(Firmware);
        OpenTariff(Firmware);
        ASSERT_TRUE(Show(qbCurrentMonthTOU));
        EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQBT_SumTimeEnergy"));
        EXPECT_TRUE(Shown("GroupBox1"));
        EXPECT_EQ(Shown("GroupBox4"), Incremental);
        EXPECT_TRUE(Shown("GroupBox3"));
        // Reads the title at every firmware, so the group has to exist even where it is hidden.
        EXPECT_EQ(Control<QGroupBox>("GroupBox4")->title(), "Current Month TOU (Incremental)");
        ASSERT_TRUE(Show(qbPriorMonthTOU));
        EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQBT_UltimoTimeEnergy"));
        EXPECT_TRUE(Shown("GroupBox2"));
        EXPECT_EQ(Shown("GroupBox5"), Incremental);
        EXPECT_EQ(Control("ButtonClearSharp"), nullptr);
        TearDown();
    }
}

// The decoder and the pages name the same labels: every label the decoder writes for a page
// exists there, and every named label of the page is one the decoder writes.
TEST_F(VarnikTariffPages, ThePagesHoldExactlyTheLabelsTheDecoderWrites)
{
    // 50 is 25 accumulated and 25 incremental energy labels; the 120 belong to the 40 demand
    // cells, five tariffs by eight quantities.
    const std::pair<int, int> Pages[] = {{qbCurrentMonthTOU, 50 + 120}, {qbPriorMonthTOU, 50}};
    OpenTariff("3.15");
    for (const auto &[Index, Count] : Pages) {
        SCOPED_TRACE(Index);
        ASSERT_TRUE(Show(Index));
        QSet<QString> Written;
        for (const TVarnikDisplayRow &Row : VarnikDisplayRows()) {
            if (!Row.Decode || !Row.PageClasses || !ClassListNames(Row.PageClasses, PageClassesOf(Page())))
                continue;
            // A block of zeros is enough, since only the control names in the result matter. Names
            // go into a set, so a label written by more than one row counts once.
            const TVarnikDisplay D = DecodeVarnikBlock(*Form, PageClassesOf(Page()), Row.Start,
                                                       QVector<quint16>(Row.Count.From301, 0));
            for (const TPageText &Text : D.Page.Texts)
                Written << Text.Control;
        }
        QSet<QString> Named;
        // Labels without an object name are passed over. A caption added to these pages must
        // therefore stay unnamed, or it is reported as a label that no decoder row writes.
        for (const QLabel *Label : Page()->findChildren<QLabel *>()) {
            if (!Label->objectName().isEmpty())
                Named << Label->objectName();
        }
        EXPECT_EQ(Written.size(), Count);
        // Comparing each difference with an empty set makes a failure list the very names that are
        // on one side only.
        EXPECT_EQ(Named - Written, QSet<QString>());
        EXPECT_EQ(Written - Named, QSet<QString>());
    }
}

TEST_F(VarnikTariffPages, APresetWritesTheCellsPairAndReadsItsTableBack)
{
    // Shown is put on the label before the click and Offered is what the input box must start
    // with: the number without its unit. ReadingKind sets the scale of the typed value, tenths at
    // 0 and thousandths at 1.
    struct Case
    {
        int Page;
        const char *Label;
        const char *Firmware;
        int ReadingKind;
        const char *Shown;
        const char *Typed;
        const char *Offered;
        QStringList Queued;   // empty: refused with the conversion error
    };
    // The address is the table's start plus two words per pair: Eq_C_peak is tariff 1, quantity 3,
    // so pair 8 at 0x7210. The typed value is scaled, rounded and sent high word first: 12.3 in
    // tenths is 123 or 7B, 12.3456 in thousandths is 12346 or 303A, and -1 is -10 or FFFFFFF6. The
    // bounds follow the sign: 214748364.8 is 80000000 in hex, which fits the unsigned pair at 2.50
    // but is one step beyond the signed one at 3.01.
    const Case Cases[] = {
        {qbCurrentMonthTOU, "LabelEp_pos_sharp", "3.01", 0, "", "12.3", "",
         {"01,10,72,00,00,02,04,00,00,00,7B", CurrentReadBack}},
        {qbCurrentMonthTOU, "LabelEp_pos_sharp", "3.01", 1, "1.000 kWh", "12.3456", "1.000",
         {"01,10,72,00,00,02,04,00,00,30,3A", CurrentReadBack}},
        {qbCurrentMonthTOU, "LabelEp_pos_sharp", "3.01", 0, "-0.5", "-1", "-0.5",
         {"01,10,72,00,00,02,04,FF,FF,FF,F6", CurrentReadBack}},
        {qbCurrentMonthTOU, "Eq_C_peak", "3.01", 0, "", "-214748364.8", "",
         {"01,10,72,10,00,02,04,80,00,00,00", CurrentReadBack}},
        // Pairs read unsigned take no negative value; signed ones none beyond their top.
        {qbCurrentMonthTOU, "LabelEp_pos_sharp", "2.50", 0, "", "-1", "", {}},
        {qbCurrentMonthTOU, "LabelEs_sharp", "3.01", 0, "", "-1", "", {}},
        {qbCurrentMonthTOU, "Eq_C_peak", "3.01", 0, "", "214748364.8", "", {}},
        {qbCurrentMonthTOU, "Eq_C_peak", "2.50", 0, "", "214748364.8", "",
         {"01,10,72,10,00,02,04,80,00,00,00", CurrentReadBack}},
        {qbCurrentMonthTOU, "LabelEs_trough_Inc", "3.15", 0, "7.5 kVAh", "5", "7.5",
         {"01,10,73,1C,00,02,04,00,00,00,32", "01,03,73,00,00,32"}},
        {qbPriorMonthTOU, "Eq_C_total_last", "3.15", 0, "1.0 kvarh", "1 kvarh", "1.0",
         {"01,10,72,60,00,02,04,00,00,00,0A", "01,03,72,32,00,32"}},
        {qbPriorMonthTOU, "LabelEp_neg_even_last_Inc", "3.15", 1, "", "0.002", "",
         {"01,10,73,52,00,02,04,00,00,00,02", "01,03,73,32,00,32"}},
        {qbCurrentMonthTOU, "LabelEp_pos_total", "3.01", 0, "9.9 kWh", "abc", "9.9", {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Label) + " at " + C.Firmware + ": " + C.Typed);
        OpenTariff(C.Firmware);
        Form->EnergyReadingKind = C.ReadingKind;
        ASSERT_TRUE(Show(C.Page));
        auto *Label = Control<TEnergyLabel>(C.Label);
        ASSERT_NE(Label, nullptr);
        ASSERT_TRUE(Label->isEnabled());
        Label->setText(QLatin1String(C.Shown));
        // Emptied so that only what the click queues is compared.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);   // the conversion error
        Click(Label);
        // No reply may be left over: each scripted dialog must really have opened.
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().text, "Please input new value: (kWh/kvarh/kVAh)");
        EXPECT_EQ(Prompts.asked().first().value, C.Offered);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        if (C.Queued.isEmpty()) {
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
        }
        TearDown();
    }
}

TEST_F(VarnikTariffPages, EachClearButtonClearsItsTariffAndReadsTheDemandBack)
{
    // The tariffs have consecutive registers, 0x103A for sharp up to 0x103E for total, and each
    // clear writes 0x000A to its own. The order must match Questions below, as one counter walks
    // both lists.
    const std::pair<const char *, const char *> Clears[] = {
        {"ButtonClearSharp", "01,10,10,3A,00,01,02,00,0A"}, {"ButtonClearPeak", "01,10,10,3B,00,01,02,00,0A"},
        {"ButtonClearValley", "01,10,10,3C,00,01,02,00,0A"}, {"ButtonClearNormal", "01,10,10,3D,00,01,02,00,0A"},
        {"ButtonClearTotal", "01,10,10,3E,00,01,02,00,0A"},
    };
    const char *const Questions[] = {"sharp", "peak", "valley", "normal", "total"};
    OpenTariff("3.15");
    ASSERT_TRUE(Show(qbCurrentMonthTOU));
    int Tariff = 0;
    for (const auto &[Button, Write] : Clears) {
        SCOPED_TRACE(Button);
        // On this serial link the confirmation is the only dialog. No must leave the queue empty;
        // Yes queues the write first and the read of 96 words from 0x7500 after it.
        for (const int Answer : {PromptNo, PromptYes}) {
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(Answer);
            ASSERT_TRUE(Control<QPushButton>(Button)->isEnabled());
            Control<QPushButton>(Button)->click();
            ASSERT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(Prompts.asked().first().caption, "Confirm");
            EXPECT_EQ(Prompts.asked().first().buttons, PromptYes | PromptNo);
            EXPECT_EQ(Prompts.asked().first().text,
                      QStringLiteral("Are you sure you want to reset the %1 demand?").arg(QLatin1String(Questions[Tariff])));
            EXPECT_EQ(Form->CommandQueue,
                      Answer == PromptYes ? QStringList({Write, "01,03,75,00,00,60"}) : QStringList());
        }
        ++Tariff;
    }
}

// Cancel in the input box, a wrong or no password: nothing is queued.
TEST_F(VarnikTariffPages, NothingIsQueuedWithoutTheUsersWord)
{
    const QString Wrong = QStringLiteral("Password is wrong. Can't send the parameters to the device!");
    struct Case
    {
        const char *Name;
        const char *Control;
        bool Tcp;
        QList<PromptReply> Replies;
    };
    // Over TCP the password is asked for before anything else, so a wrong one takes two replies:
    // the entry and the OK on the error message. A single reply is a cancel, which ends the
    // command without a message.
    const Case Cases[] = {
        {"cancelled input", "LabelEp_pos_sharp", false, {{PromptCancel, {}}}},
        {"wrong password, preset", "LabelEp_pos_sharp_Inc", true, {{PromptOK, "4321"}, {PromptOK, {}}}},
        {"no password, preset", "Eq_L_even", true, {{PromptCancel, {}}}},
        {"wrong password, clear", "ButtonClearNormal", true, {{PromptOK, "4321"}, {PromptOK, {}}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenTariff("3.15", C.Tcp);
        ASSERT_TRUE(Show(qbCurrentMonthTOU));
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        for (const PromptReply &Reply : C.Replies)
            Prompts.reply(Reply.button, Reply.value);
        // The typed lookup also tells the two sorts of control apart: a push button is clicked
        // through its own method, anything else gets a mouse click.
        if (auto *Button = Control<QPushButton>(C.Control))
            Button->click();
        else
            Click(Control(C.Control));
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        if (C.Replies.size() == 2) {
            EXPECT_EQ(Prompts.asked().last().text, Wrong);
        }
        TearDown();
    }
}

// Every energy label, the incremental ones too, and the clear buttons take clicks only while
// the connection polls: a preset made while stopped would go out whenever polling next starts.
TEST_F(VarnikTariffPages, TheCommandsWaitForPolling)
{
    OpenTariff("3.15", false, false);
    const std::pair<int, const char *> Pages[] = {{qbCurrentMonthTOU, "_Inc"}, {qbPriorMonthTOU, "_last_Inc"}};
    for (const auto &[Index, Incremental] : Pages) {
        ASSERT_TRUE(Show(Index));
        const auto Labels = Page()->findChildren<TEnergyLabel *>();
        ASSERT_EQ(Labels.size(), 50);
        QList<QWidget *> Gated(Labels.begin(), Labels.end());
        for (QPushButton *Button : Page()->findChildren<QPushButton *>()) {
            if (Button->objectName().startsWith(QLatin1String("ButtonClear")))
                Gated << Button;
        }
        EXPECT_EQ(Gated.size(), Index == qbCurrentMonthTOU ? 55 : 50);
        // Both changes of state are tried, and the last pass leaves polling off, which the click
        // below depends on.
        for (const bool Polling : {false, true, false}) {
            SCOPED_TRACE(Polling);
            SetPolling(Polling);
            for (const QWidget *Gate : Gated)
                EXPECT_EQ(Gate->isEnabled(), Polling) << Gate->objectName().toStdString();
            EXPECT_TRUE(Control("ButtonSave")->isEnabled());
        }
        ScriptedPrompt Prompts;
        // No reply is scripted, as a click on the disabled label must not open a dialog at all.
        // The name becomes LabelEs_total_Inc or LabelEs_total_last_Inc; the temporary array lives
        // until the call returns.
        Click(Control((QByteArray("LabelEs_total") + Incremental).constData()));
        EXPECT_TRUE(Prompts.asked().isEmpty());
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
}

TEST_F(VarnikTariffPages, ATableSavesAsTheGoldenTextAndCsv)
{
    struct Case
    {
        const char *Firmware;
        int Page;
        bool Filled;
        bool Csv;
        const char *Golden;
    };
    // At 3.01 the incremental block is fed as well, though the page hides that group, and the
    // golden file is the one without it.
    const Case Cases[] = {
        {"3.15", qbCurrentMonthTOU, false, false, "current-incremental-empty.txt"},
        {"3.15", qbCurrentMonthTOU, true, false, "current-incremental.txt"},
        {"3.15", qbCurrentMonthTOU, true, true, "current-incremental.csv"},
        {"3.01", qbCurrentMonthTOU, false, false, "current-empty.txt"},
        {"3.01", qbCurrentMonthTOU, true, false, "current.txt"},
        {"3.01", qbPriorMonthTOU, true, false, "prior.txt"},
        {"3.01", qbPriorMonthTOU, true, true, "prior.csv"},
        {"3.30", qbPriorMonthTOU, true, false, "prior-incremental.txt"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Golden);
        OpenTariff(C.Firmware);
        ASSERT_TRUE(Show(C.Page));
        if (C.Filled)
            C.Page == qbCurrentMonthTOU ? FillCurrentMonth() : FillPriorMonth();
        const QString Path = Dir.filePath(QLatin1String(C.Golden));
        ASSERT_TRUE(C.Csv ? Tariff()->SaveTableAsCsv(Path) : Tariff()->SaveTableAsText(Path));
        const QByteArray Expected = Golden(C.Golden);
        // Latin-1 maps each byte to one character, so this is still an exact comparison, line ends
        // included, but a failure prints readable text.
        EXPECT_EQ(QString::fromLatin1(Read(Path)), QString::fromLatin1(Expected));
        TearDown();
    }
    // The prior month without incremental tables: its accumulated block alone.
    EXPECT_EQ(Golden("prior.txt").count("\r\n"), 6);
}

TEST_F(VarnikTariffPages, AWorkbookHoldsTheLinesInRowsAndColumns)
{
    // The second number is the row of the demand heading. A table of energies takes six rows and
    // an empty one follows, so the next starts at row 8; with the incremental table in between,
    // demand moves on to row 15.
    const std::pair<const char *, int> Cases[] = {{"3.15", 15}, {"3.01", 8}};
    for (const auto &[Firmware, DemandRow] : Cases) {
        SCOPED_TRACE(Firmware);
        OpenTariff(Firmware);
        ASSERT_TRUE(Show(qbCurrentMonthTOU));
        FillCurrentMonth();
        const QString Path = Dir.filePath(QStringLiteral("current-%1.xls").arg(QLatin1String(Firmware)));
        ASSERT_TRUE(Tariff()->SaveTableAsExcel(Path));
        const QList<XlrdSheet> Sheets = XlrdOracle::read(Path);
        ASSERT_FALSE(Sheets.isEmpty());
        const XlrdSheet &Sheet = Sheets.first();
        // Rows and columns count from 1. The demand heading is followed by eight quantities, so
        // the last row is 23 or 16; the six columns are the caption and five tariffs.
        EXPECT_EQ(Sheet.rows, DemandRow + 8);
        EXPECT_EQ(Sheet.columns, 6);
        EXPECT_EQ(Sheet.at(1, 1).text(), "(Current Month TOU (Accumulated))");
        EXPECT_EQ(Sheet.at(1, 6).text(), "Total");
        EXPECT_EQ(Sheet.at(2, 1).text(), "Ep_imp");
        EXPECT_EQ(Sheet.at(2, 2).text(), Control<QLabel>("LabelEp_pos_sharp")->text());
        EXPECT_TRUE(Sheet.at(7, 1).isEmpty());
        EXPECT_EQ(Sheet.at(8, 1).text(), DemandRow == 15 ? "(Current Month TOU (Incremental))" : "(Maximum Demand)");
        EXPECT_EQ(Sheet.at(DemandRow, 1).text(), "(Maximum Demand)");
        EXPECT_EQ(Sheet.at(DemandRow, 2).text(), "Sharp");
        // Captions are compared exactly, including the space at the end of the first current's
        // name.
        const char *const Rows[] = {"Watt (imp)", "Watt (exp)", "VAR (imp)", "VAR (exp)", "VA", "I A ", "I B", "I C"};
        for (int R = 0; R < 8; ++R)
            EXPECT_EQ(Sheet.at(DemandRow + 1 + R, 1).text(), QLatin1String(Rows[R])) << R;
        EXPECT_EQ(Sheet.at(DemandRow + 8, 6).text(), Control<QLabel>("labelIcTotal")->text());
        TearDown();
    }
}

// Save: the extension decides whatever its case, else the type chosen appends its own; an
// appended extension that names an existing file is replaced only at the user's word.
TEST_F(VarnikTariffPages, SaveWritesTheFormatTheNameOrTheTypeGives)
{
    struct Case
    {
        const char *Typed;
        int FilterIndex;
        const char *Written;
        const char *Starts;   // the first bytes of the file
    };
    // A known extension wins over the chosen type: x.Csv stays CSV with type 1. Without one, type
    // 2 appends .csv and type 3 .xls, and .dat counts as part of the name, giving energy.dat.csv.
    const Case Cases[] = {
        {"x.TXT", 2, "x.TXT", "(Prior Month TOU (Accumulated))\tSharp"},
        {"x.Csv", 1, "x.Csv", "(Prior Month TOU (Accumulated)),Sharp"},
        {"x", 2, "x.csv", "(Prior Month TOU (Accumulated)),Sharp"},
        {"energy.dat", 2, "energy.dat.csv", "(Prior Month TOU (Accumulated)),Sharp"},
        {"energy.dat", 3, "energy.dat.xls", "\xD0\xCF\x11\xE0"},
    };
    OpenTariff("2.50");
    ASSERT_TRUE(Show(qbPriorMonthTOU));
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Typed) + " type " + std::to_string(C.FilterIndex));
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QLatin1String(C.Typed)), C.FilterIndex);
        Control<QPushButton>("ButtonSave")->click();
        // Only the file dialog opens, as no appended name is taken yet at this point.
        EXPECT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Read(Dir.filePath(QLatin1String(C.Written))).startsWith(C.Starts));
    }
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("energy.dat"))));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("x.xls"))));

    // energy.dat.csv exists now: it is replaced only on Yes.
    for (const int Answer : {PromptNo, PromptYes}) {
        // Each pass starts from a file holding just "old", so the first bytes afterwards tell
        // whether it was replaced.
        QFile::remove(Dir.filePath(QStringLiteral("energy.dat.csv")));
        QFile Old(Dir.filePath(QStringLiteral("energy.dat.csv")));
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("old");
        Old.close();
        ScriptedPrompt Prompts;
        // The replies are used in order: first the file dialog, then the question about replacing
        // energy.dat.csv.
        Prompts.replyFile(Dir.filePath(QStringLiteral("energy.dat")), 2).reply(Answer);
        Control<QPushButton>("ButtonSave")->click();
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(1).caption, "Confirm");
        EXPECT_EQ(Read(Old.fileName()).startsWith("old"), Answer == PromptNo);
    }
    // Cancel writes nothing.
    const int Files = int(QDir(Dir.path()).entryList(QDir::Files).size());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptCancel);
    Control<QPushButton>("ButtonSave")->click();
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), Files);
}
