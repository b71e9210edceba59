// The Tesmo energy-by-tariff page from "3.01": its label names and Tags, the presets of its
// incremental table, the controls the link state gates, and the tables it saves as text, CSV
// and workbooks.
#include "TesmoTariffFixture.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"
#include "shell/controls/EnergyLabel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSet>

using namespace TesmoTariffTest;

// The names the page's rules give are exactly the page's labels; Tag k is cell k in both
// groups.
TEST_F(TesmoTariffPages, TheQuantityMajorPageHoldsTheLabelsItsRulesName)
{
    using namespace TesmoTariffNames;
    OpenTariff("3.01");
    ASSERT_TRUE(Show(lpCurrentMonthTOU));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF3_SumTimeEnergy"));
    QSet<QString> Expected;
    for (int Group = 0; Group < 2; ++Group) {
        SCOPED_TRACE(Group);
        const QStringList Values = QuantityMajorValueLabels(Group);
        // The 120 values are 24 quantity rows of five tariff columns, stored row by row, so cell K
        // stands in row K / 5 and column K % 5. Cell 17, for example, is row 3, column 2, both
        // counted from zero.
        ASSERT_EQ(Values.size(), 120);
        for (int K = 0; K < Values.size(); ++K) {
            auto *Value = Control<TEnergyLabel>(Values.at(K).toLatin1().constData());
            ASSERT_NE(Value, nullptr) << Values.at(K).toStdString();
            EXPECT_EQ(Value->Tag, K) << Values.at(K).toStdString();
            EXPECT_TRUE(Value->text().isEmpty());
            EXPECT_EQ(Value->palette().color(QPalette::WindowText), QColor(Qt::blue));
            EXPECT_FALSE(Value->font().underline());
            // Group 1 is the incremental table. Its cells can be clicked, so the hand cursor and
            // the hint belong to that group alone.
            EXPECT_EQ(Value->cursor().shape(), Group == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
            EXPECT_EQ(Value->toolTip(), Group == 1 ? QStringLiteral("Click and modify it!") : QString());
        }
        const QStringList Rows = QuantityMajorRows();
        const QStringList Captions = QuantityMajorRowCaptions(Group);
        for (int R = 0; R < Rows.size(); ++R)
            EXPECT_EQ(Label(Captions.at(R))->text(), Rows.at(R));
        const QStringList Columns = QuantityMajorColumnCaptions(Group);
        const char *const Texts[] = {"Sharp", "Peak", "Valley", "Normal", "Total"};
        for (int T = 0; T < 5; ++T)
            EXPECT_EQ(Label(Columns.at(T))->text(), QLatin1String(Texts[T]));
        Expected += QSet<QString>(Values.begin(), Values.end());
        Expected += QSet<QString>(Captions.begin(), Captions.end());
        Expected += QSet<QString>(Columns.begin(), Columns.end());
    }
    // The loop above shows that each expected label exists. Collecting the names from the page
    // checks the other direction: a label that the rules don't name fails the comparison. Labels
    // without an object name are skipped.
    QSet<QString> Named;
    for (const QLabel *Each : Page()->findChildren<QLabel *>()) {
        if (!Each->objectName().isEmpty())
            Named << Each->objectName();
    }
    EXPECT_EQ(Named, Expected);
    EXPECT_EQ(Control<QGroupBox>("GroupBoxAccTOU")->title(), "Current Month TOU (Accumulated)");
    EXPECT_EQ(Control<QGroupBox>("GroupBoxIncTOU")->title(), "Current Month TOU (Incremental)");
    const int Width = TPageFrame::PanelButtomWidth(Page());
    ASSERT_GT(Width, 0);
    EXPECT_EQ(Control("Panel4")->maximumWidth(), Width);
    EXPECT_EQ(Control("Panel1")->maximumWidth(), Width);
    EXPECT_EQ(Control<QPushButton>("ButtonSave")->toolTip(), "Save to File");
    EXPECT_NE(Control("ScrollBox1"), nullptr);
}

// An incremental cell writes its own pair at 0x3800 + 2 x Tag, in the resolution of the energy
// reading type, and nothing else: the poll rotation shows the new value.
TEST_F(TesmoTariffPages, AnIncrementalPresetWritesItsPairAndNothingElse)
{
    // One preset: the cell clicked, the text it holds beforehand, the answer typed, the value the
    // prompt should offer, and the one request that should follow.
    struct Case
    {
        const char *Label;
        // Decides the scale of the written count: types 0 and 2 write tenths, type 1 writes
        // thousandths.
        int ReadingType;
        const char *Shown;
        const char *Typed;
        // The number from the cell's text without its unit, or empty when the cell is empty.
        const char *Offered;
        const char *Queued;   // empty: refused with the conversion error
    };
    // Each request is a Modbus write of two registers, high word first. "123.4" under type 0
    // becomes 1234, or 0x04D2, at 0x3800 because the first cell has Tag 0. LabelEs_q42_total is
    // the last cell, Tag 119, so its address is 0x3800 + 238 = 0x38EE. Negative values go out in
    // two's complement: -5 becomes -50, or FFFFFFCE. The limits are those of a signed 32-bit
    // count: 214748364.8 would be 2147483648, one too many.
    const Case Cases[] = {
        {"LabelEp_imp2_t1", 0, "", "123.4", "", "01,10,38,00,00,02,04,00,00,04,D2"},
        {"LabelEs_q42_total", 0, "7.0 kVAh", "1", "7.0", "01,10,38,EE,00,02,04,00,00,00,0A"},
        {"LabelEq_exp2_t1", 0, "", "0", "", "01,10,38,5A,00,02,04,00,00,00,00"},
        {"LabelEp_net2_t3", 1, "1.000 kWh", "12.345", "1.000", "01,10,38,22,00,02,04,00,00,30,39"},
        {"LabelEp_net2_t3", 0, "", "-5", "", "01,10,38,22,00,02,04,FF,FF,FF,CE"},
        // A reading type the page shows in tenths is written in tenths.
        {"LabelEp_net2_t3", 2, "", "12.3", "", "01,10,38,22,00,02,04,00,00,00,7B"},
        {"LabelEq_q12_t2", 0, "", "100 kWh", "", "01,10,38,7A,00,02,04,00,00,03,E8"},
        {"LabelEq_q12_t2", 0, "", "-214748364.8", "", "01,10,38,7A,00,02,04,80,00,00,00"},
        {"LabelEq_q12_t2", 1, "", "2147483.647", "", "01,10,38,7A,00,02,04,7F,FF,FF,FF"},
        // Beyond a signed count, no number, or nothing at all: refused.
        {"LabelEq_q12_t2", 0, "", "214748364.8", "", ""},
        {"LabelEq_q12_t2", 1, "", "-2147483.649", "", ""},
        {"LabelEs_imp2_t4", 0, "", "", "", ""},
        {"LabelEs_imp2_t4", 0, "9.9 kVAh", "abc", "9.9", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Label) + ": " + C.Typed);
        OpenTariff("3.01");
        Form->DeviceEnergyReadingType = C.ReadingType;
        ASSERT_TRUE(Show(lpCurrentMonthTOU));
        QLabel *Cell = Label(QLatin1String(C.Label));
        ASSERT_NE(Cell, nullptr);
        // The text is set by hand, without a poll, because the prompt's offered value is taken
        // from what the cell shows.
        Cell->setText(QLatin1String(C.Shown));
        // Whatever opening and showing the page queued must not count as the click's request.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        const bool Refused = *C.Queued == '\0';
        // A refused value raises a second box, which needs its own reply.
        if (Refused)
            Prompts.reply(PromptOK);   // the conversion error
        Click(Cell);
        // No reply may be left over: a refused case that raised no error box would leave one
        // pending.
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().text, "Please input new value: (kWh/kvarh/kVAh)");
        EXPECT_EQ(Prompts.asked().first().value, QLatin1String(C.Offered));
        // The whole queue is compared, so an extra request fails the case as surely as a wrong
        // one.
        EXPECT_EQ(Form->CommandQueue, Refused ? QStringList() : QStringList{QLatin1String(C.Queued)});
        if (Refused) {
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
            EXPECT_TRUE(Prompts.asked().at(1).text.startsWith(QLatin1Char('\'')))
                << Prompts.asked().at(1).text.toStdString();
        }
        // Each case opens a window of its own, so the fixture is torn down here. The framework
        // calls TearDown once more after the test body, which means it has to stand being called
        // twice.
        TearDown();
    }
}

// The accumulated table only shows values; a wrong password or Cancel sends nothing.
TEST_F(TesmoTariffPages, NothingIsQueuedWithoutAnIncrementalCellAndTheUsersWord)
{
    struct Case
    {
        const char *Name;
        const char *Label;
        bool Tcp;
        // The replies in the order the boxes appear. Their number is also the number of boxes
        // expected, so an empty list means that the click must ask nothing.
        QList<PromptReply> Replies;
    };
    // With Tcp set, a password is asked before the value. The wrong password takes two replies,
    // one for the password and one for the box that follows it; the value prompt is never reached.
    const Case Cases[] = {
        {"accumulated cell", "LabelEp_imp_t1", false, {}},
        {"accumulated last cell", "LabelEs_q4_total", true, {}},
        {"row caption", "Label_Ep_imp2", false, {}},
        {"cancelled input", "LabelEp_imp2_t1", false, {{PromptCancel, {}}}},
        {"wrong password", "LabelEp_imp2_t1", true, {{PromptOK, "4321"}, {PromptOK, {}}}},
        {"no password", "LabelEp_imp2_t1", true, {{PromptCancel, {}}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenTariff("3.01", C.Tcp);
        ASSERT_TRUE(Show(lpCurrentMonthTOU));
        Label(QLatin1String(C.Label))->setText(QStringLiteral("1.0 kWh"));
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        for (const PromptReply &Reply : C.Replies)
            Prompts.reply(Reply.button, Reply.value);
        Click(Label(QLatin1String(C.Label)));
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.asked().size(), C.Replies.size());
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        TearDown();
    }
}

// The incremental captions and values follow the polling state; Save and the accumulated table
// stay as they are.
TEST_F(TesmoTariffPages, OnlyTheIncrementalTableWaitsForPolling)
{
    using namespace TesmoTariffNames;
    OpenTariff("3.01", false, false);
    ASSERT_TRUE(Show(lpCurrentMonthTOU));
    const QStringList Gated = QuantityMajorValueLabels(1) + QuantityMajorRowCaptions(1);
    // The incremental column captions and group box belong here although their table is gated. A
    // disabled Qt parent disables its children, so gating the whole box would take the captions
    // with it.
    const QStringList Free = QuantityMajorValueLabels(0) + QuantityMajorRowCaptions(0)
        + QuantityMajorColumnCaptions(0) + QuantityMajorColumnCaptions(1)
        + QStringList{"ButtonSave", "GroupBoxAccTOU", "GroupBoxIncTOU"};
    // Going back to false checks that the controls are disabled again after having been enabled.
    for (const bool Polling : {false, true, false}) {
        SCOPED_TRACE(Polling);
        SetPolling(Polling);
        for (const QString &Name : Gated)
            EXPECT_EQ(Control(Name.toLatin1().constData())->isEnabled(), Polling) << Name.toStdString();
        for (const QString &Name : Free)
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
    }
    // The loop ends with polling stopped, so this click lands on a disabled incremental cell and
    // needs no scripted reply.
    ScriptedPrompt Prompts;
    Click(Label(QStringLiteral("LabelEs_q42_total")));
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(TesmoTariffPages, TheQuantityMajorTablesSaveAsTheGoldenFiles)
{
    struct Case
    {
        bool Filled;
        bool Csv;
        // Names both the expected file and the file saved in the test's directory.
        const char *Golden;
    };
    const Case Cases[] = {
        {false, false, "current-3.01-empty.txt"},
        {true, false, "current-3.01.txt"},
        {true, true, "current-3.01.csv"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Golden);
        OpenTariff("3.01");
        ASSERT_TRUE(Show(lpCurrentMonthTOU));
        if (C.Filled)
            FillQuantityMajor();
        const QString Path = Dir.filePath(QLatin1String(C.Golden));
        ASSERT_TRUE(C.Csv ? Tariff()->SaveTableAsCsv(Path) : Tariff()->SaveTableAsText(Path));
        const QByteArray Saved = Read(Path);
        EXPECT_EQ(QString::fromLatin1(Saved), QString::fromLatin1(Golden(C.Golden)));
        const QList<QByteArray> Lines = Saved.split('\n');
        ASSERT_EQ(Lines.size(), 52);   // 51 lines, each ended by CR LF
        EXPECT_EQ(Lines.at(25), "\r");
        EXPECT_TRUE(Lines.last().isEmpty());
        TearDown();
    }
    // An empty cell still gets its tab, so a row without values keeps all six columns.
    EXPECT_TRUE(Golden("current-3.01-empty.txt").contains("\r\nEp_imp\t\t\t\t\t\r\n"));
}

// Reads the saved workbook back and compares its cells with the labels on the page, so no golden
// file is needed.
TEST_F(TesmoTariffPages, TheQuantityMajorWorkbookHoldsBothTables)
{
    OpenTariff("3.01");
    ASSERT_TRUE(Show(lpCurrentMonthTOU));
    FillQuantityMajor();
    const QString Path = Dir.filePath(QStringLiteral("current-3.01.xls"));
    ASSERT_TRUE(Tariff()->SaveTableAsExcel(Path));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Path);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    // Two tables of 25 rows with one blank row between them make 51. The blank row stores no
    // cells, which leaves 2 x 25 x 6 = 300.
    EXPECT_EQ(Sheet.rows, 51);
    EXPECT_EQ(Sheet.columns, 6);
    EXPECT_EQ(Sheet.cells.size(), 300);
    const QStringList Rows = TesmoTariffNames::QuantityMajorRows();
    for (int Group = 0; Group < 2; ++Group) {
        SCOPED_TRACE(Group);
        // Sheet rows and columns count from 1. The first table fills rows 1 to 25, row 26 is
        // blank, and the second header is in row 27.
        const int Top = Group == 0 ? 1 : 27;
        EXPECT_EQ(Sheet.at(Top, 1).text(), Group == 0 ? "(Current Month TOU (Accumulated))"
                                                       : "(Current Month TOU (Incremental))");
        EXPECT_EQ(Sheet.at(Top, 2).text(), "Sharp");
        EXPECT_EQ(Sheet.at(Top, 6).text(), "Total");
        const QStringList Values = TesmoTariffNames::QuantityMajorValueLabels(Group);
        for (int R = 0; R < 24; ++R) {
            EXPECT_EQ(Sheet.at(Top + 1 + R, 1).text(), Rows.at(R));
            // Column 1 holds the row name, so tariff T is in column 2 + T. The last incremental
            // value, R = 23 and T = 4, is label 119 and lands in row 51, column 6.
            for (int T = 0; T < 5; ++T)
                EXPECT_EQ(Sheet.at(Top + 1 + R, 2 + T).text(), Label(Values.at(5 * R + T))->text());
        }
    }
    for (int Column = 1; Column <= 6; ++Column)
        EXPECT_TRUE(Sheet.at(26, Column).isEmpty()) << Column;
}
