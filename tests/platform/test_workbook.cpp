/*
 * Checks that workbooks written to .xls files hold the cells put into them, and that bad input is
 * refused with an error. Tests build a book in memory, save it into a temporary folder and read it
 * back, both with the program's own reader and, in several tests, with xlrd as an independent
 * witness, so that a mistake shared by writer and reader still shows. Rows, columns and sheet
 * numbers count from 1, whereas the lists from xlrd count sheets from 0. Further tests cover
 * limits of the sheet, edits between saves, damaged files and a conversion by LibreOffice.
 */
#include "platform/ECellRangeError.h"
#include "platform/Workbook.h"

#include "XlrdOracle.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Cells = QMap<QPair<int, int>, TCellValue>;

// Every cell with a value, as our reader sees the sheet.
Cells cellsOf(const TWorksheet &sheet)
{
    Cells cells;
    const TCellRange used = sheet.usedRange();
    for (int r = used.firstRow; r <= used.lastRow; ++r)
        for (int c = used.firstColumn; c <= used.lastColumn; ++c)
            if (const TCellValue v = sheet.cell(r, c); !v.isEmpty())
                cells.insert({r, c}, v);
    return cells;
}

// Equal sizes together with a match for each expected cell mean that neither side has a cell the
// other lacks. A cell missing from the actual map comes back as a default value and fails the
// comparison under its own cell name.
void expectSameCells(const Cells &actual, const Cells &expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(TWorksheet::cellName(it.key().first, it.key().second).toStdString());
        const TCellValue got = actual.value(it.key());
        EXPECT_EQ(got, it.value());
        // Comparing doubles with == takes 0.0 and -0.0 as equal, so a lost sign needs a check of
        // its own.
        if (got.isNumber() && it.value().isNumber()) {   // the sign of zero too
            EXPECT_EQ(std::signbit(got.number()), std::signbit(it.value().number()));
        }
    }
}

// Values chosen for their extremes: both zeros, the largest and the smallest positive double,
// whole numbers on either side of 2^29, and fractions with and without an exact binary form.
const double Numbers[] = {
    1e-300, -0.5, 1234567.891, 0.0, -0.0, 230.5, 230.12, 1e20, -123456789.0, 536870911.0,
    -536870912.0, 536870912.0, 0.1, 3.14159, std::numeric_limits<double>::max(),
    std::numeric_limits<double>::denorm_min(), 42.0, -7.25, 99.99, 65535.0,
};

// Appends whole pieces until the length is reached, then cuts the rest: the 11 characters of
// "ASCII text " are appended 910 times to 10010 and cut to 10000. Length counts UTF-16 code units,
// so a piece with characters of two units needs a length that does not split one. The piece must
// not be empty, or the loop would not end.
QString repeated(const QString &piece, int length)
{
    QString s;
    while (s.size() < length)
        s += piece;
    return s.left(length);
}

}  // namespace

// GoogleTest builds a new fixture for each test, so each gets its own temporary folder, which is
// removed with its files when the fixture is destroyed.
class WorkbookTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(WorkbookTest, RoundTripsNumbersAndTextsThroughOwnReaderAndXlrd)
{
    TWorkbook book({QStringLiteral("Values"), QStringLiteral("Ström °C"), QStringLiteral("Texts")});
    Cells expected[3];
    // Writes a cell and notes it in the map the files are later compared with. Empty values are
    // not noted, because a reader should not report such a cell at all.
    auto put = [&](int sheet, int row, int column, const TCellValue &v) {
        book.sheet(sheet).setCell(row, column, v);
        if (!v.isEmpty())
            expected[sheet - 1].insert({row, column}, v);
    };
    put(1, 1, 1, "Time");
    int row = 2;
    for (double n : Numbers) {
        put(1, row, 1, QStringLiteral("case %1").arg(row));
        put(1, row, 2, n);
        // Dividing the smallest double by 4 gives 0, which is still a value and must come back as
        // a number cell, not as an empty one.
        put(1, row, 4, n / 4);          // a gap in column C
        ++row;
    }
    // 256 is the last column, IV, so this row fills the sheet to its full width.
    for (int c = 1; c <= 256; ++c)      // a full row of numbers in one run
        put(1, row, c, c * 0.25);

    const QString texts[] = {
        QStringLiteral("EOF"), QStringLiteral("Größe µA"), QStringLiteral("Ωμέγα 日本語"),
        QStringLiteral("emoji 😀 end"), repeated(QStringLiteral("ASCII text "), 10000),
        repeated(QStringLiteral("Ünïcødé ≠ ascii "), 6000), repeated(QStringLiteral("€"), 32767),
        repeated(QStringLiteral("latin ÿ"), 32767), QStringLiteral(" leading and trailing "),
        // Characters beyond the basic plane take two code units each; long runs of them cross
        // record boundaries at either parity, which must not part a character.
        repeated(QStringLiteral("😀"), 32766), QStringLiteral("a") + repeated(QStringLiteral("😀"), 32766),
    };
    row = 1;
    for (const QString &t : texts)
        put(3, row++, 2, t);
    // The column moves with the row: i = 0 goes to A1, i = 7 to C8. Each text contains its own
    // number, so no two can share an entry.
    for (int i = 0; i < 3000; ++i)      // enough distinct texts to fill several records
        put(2, i + 1, 1 + i % 5, QStringLiteral("Text %1 in %2").arg(i).arg(QStringLiteral("Ström")));
    // The eleven texts above end at row 11. If this cell counted as used, the last row compared
    // below would be 20.
    put(3, 20, 1, "");                  // an empty text leaves the cell empty

    book.saveAs(path(QStringLiteral("round.xls")));
    EXPECT_EQ(book.fileName(), path(QStringLiteral("round.xls")));

    const auto back = TWorkbook::open(path(QStringLiteral("round.xls")));
    ASSERT_EQ(back->sheetCount(), 3);
    const QList<XlrdSheet> oracle = XlrdOracle::read(path(QStringLiteral("round.xls")));
    ASSERT_EQ(oracle.size(), 3);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(back->sheet(s).name(), book.sheet(s).name());
        EXPECT_EQ(oracle[s - 1].name, book.sheet(s).name());
        expectSameCells(cellsOf(back->sheet(s)), expected[s - 1]);
        expectSameCells(oracle[s - 1].cells, expected[s - 1]);
        // The row and column counts from xlrd start at the first row and column of the sheet, so
        // they match the last used position and not the size of the used range.
        EXPECT_EQ(oracle[s - 1].rows, book.sheet(s).usedRange().lastRow);
        EXPECT_EQ(oracle[s - 1].columns, book.sheet(s).usedRange().lastColumn);
    }
}

TEST_F(WorkbookTest, NumbersThatAreNotFiniteBecomeErrorCells)
{
    TWorkbook book;
    book.sheet(1).setRange(1, 1, {std::nan(""), std::numeric_limits<double>::infinity(), 5.0});
    book.saveAs(path(QStringLiteral("nan.xls")));
    const auto back = TWorkbook::open(path(QStringLiteral("nan.xls")));
    const QVector<TCellValue> written{TCellValue::Error(CellError::Num),
                                      TCellValue::Error(CellError::Num), TCellValue(5.0)};
    // The two numbers without a finite value come back as the Num error, and the 5.0 beside them
    // is unharmed.
    EXPECT_EQ(back->sheet(1).range(1, 1, 3), written);
    const XlrdSheet oracle = XlrdOracle::read(path(QStringLiteral("nan.xls")))[0];
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(oracle.at(1, column), written[column - 1]) << "column " << column;
    // Read back, they are written back as they are.
    back->saveAs(path(QStringLiteral("again.xls")));
    EXPECT_EQ(TWorkbook::open(path(QStringLiteral("again.xls")))->sheet(1).range(1, 1, 3), written);
}

TEST_F(WorkbookTest, UsedRangeRunsFromFirstToLastUsedCell)
{
    TWorkbook book;
    TWorksheet &s = book.sheet(1);
    EXPECT_EQ(s.usedRowCount(), 1);                      // an empty sheet reports A1
    EXPECT_EQ(s.usedRange(), TCellRange());
    s.setCell(3, 2, "header");
    s.setCell(7, 5, 1.5);
    EXPECT_EQ(s.usedRange(), (TCellRange{3, 2, 7, 5}));
    // Rows 3 to 7 inclusive, 7 - 3 + 1 = 5.
    EXPECT_EQ(s.usedRowCount(), 5);
    s.setCell(7, 5, "");                                 // emptied: the range shrinks
    EXPECT_EQ(s.usedRange(), (TCellRange{3, 2, 3, 2}));
    EXPECT_EQ(s.cell(7, 5), TCellValue());
    EXPECT_EQ(s.cell(3, 2).text(), QStringLiteral("header"));
    EXPECT_EQ(TCellValue(230.5).text(), QStringLiteral("230.5"));
}

TEST_F(WorkbookTest, SheetsAreAddedInOrderAndFoundByNameOrNumber)
{
    TWorkbook book;
    book.addSheet(QStringLiteral("Real-Time"));
    // A sheet added without a name is named after its position: this is the third, hence Sheet3,
    // and the last one becomes Sheet5.
    book.addSheet();
    book.addSheet(QStringLiteral("Sheet4"));
    book.addSheet();
    QStringList names;
    for (int i = 1; i <= book.sheetCount(); ++i)
        names << book.sheet(i).name();
    EXPECT_EQ(names, QStringList({"Sheet1", "Real-Time", "Sheet3", "Sheet4", "Sheet5"}));
    // Names are matched without regard to case. Comparing addresses shows that both calls give the
    // same sheet object and not a copy.
    EXPECT_EQ(&book.sheet(QStringLiteral("real-time")), &book.sheet(2));
    EXPECT_EQ(book.findSheet(QStringLiteral("Demand")), nullptr);
    EXPECT_THROW(book.sheet(QStringLiteral("Demand")), EWorkbookError);
    EXPECT_THROW(book.sheet(6), EWorkbookError);
    EXPECT_THROW(book.sheet(0), EWorkbookError);
    // Refused are names already in use in either case, names with a character that is not allowed,
    // and one of 32 characters, a single one over the limit of 31.
    for (const char *bad : {"Sheet1", "sheet1", "a:b", "a/b", "[x]", "q?", "1234567890123456789012345678901x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(book.addSheet(QString::fromUtf8(bad)), EWorkbookError);
    }
}

TEST_F(WorkbookTest, CellsOutsideTheSheetAreRefusedByName)
{
    TWorkbook book({QStringLiteral("Real-Time")});
    TWorksheet &s = book.sheet(1);
    // The error must name the cell even when it lies outside the sheet: column 300 is KN, since 11
    // * 26 + 14 = 300. Row 0 has no name in letters and digits, so it is given as R0C1.
    struct Case { int row, column; const char *name; } cases[] = {
        {65537, 1, "A65537"}, {1, 257, "IW1"}, {0, 1, "R0C1"}, {70000, 300, "KN70000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            s.setCell(c.row, c.column, 1.0);
            ADD_FAILURE() << "no error";
        } catch (const ECellRangeError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.name))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("Real-Time")));
        }
        EXPECT_THROW(s.cell(c.row, c.column), ECellRangeError);
    }
    // A row that would run past column IV is refused whole.
    EXPECT_THROW(s.setRange(2, 250, QVector<TCellValue>(10, 1.0)), ECellRangeError);
    // Ten cells from column 250 would end at 259, past 256. Column 250 itself would have fitted,
    // so its being empty shows that the range is checked before anything is stored.
    EXPECT_EQ(s.cell(2, 250), TCellValue());
    // One more than the 32767 code units that the round trip test stores successfully.
    EXPECT_THROW(s.setCell(1, 1, repeated(QStringLiteral("x"), 32768)), EWorkbookError);
    EXPECT_EQ(TWorksheet::columnName(256), QStringLiteral("IV"));
    EXPECT_EQ(TWorksheet::columnName(27), QStringLiteral("AA"));
}

TEST_F(WorkbookTest, ChangesAnywhereReachTheNextSave)
{
    TWorkbook book({QStringLiteral("Log")});
    TWorksheet &s = book.sheet(1);
    for (int r = 1; r <= 100; ++r)
        s.setRange(r, 1, {QStringLiteral("row %1").arg(r), r * 1.5, r});
    book.saveAs(path(QStringLiteral("edit.xls")));
    // The edits cover a change of type from number to text, a new number, a row emptied completely
    // and a row added below the end.
    s.setCell(5, 2, "changed");
    s.setCell(50, 3, -1.0);
    s.setRange(100, 1, {TCellValue(), TCellValue(), TCellValue()});
    s.setCell(101, 1, "EOF");
    // Saves under the name that saveAs set; no name is passed again.
    book.save();

    const auto back = TWorkbook::open(path(QStringLiteral("edit.xls")));
    const TWorksheet &b = back->sheet(1);
    EXPECT_EQ(b.cell(5, 2), TCellValue("changed"));
    EXPECT_EQ(b.cell(50, 3), TCellValue(-1.0));
    EXPECT_EQ(b.range(100, 1, 3), QVector<TCellValue>(3));
    EXPECT_EQ(b.cell(101, 1), TCellValue("EOF"));
    // A row that was not edited keeps its value, 99 * 1.5 = 148.5.
    EXPECT_EQ(b.cell(99, 2), TCellValue(148.5));
    // The emptied row 100 lies inside the range from row 1 to row 101 and is therefore still
    // counted.
    EXPECT_EQ(b.usedRowCount(), 101);
    const XlrdSheet x = XlrdOracle::read(path(QStringLiteral("edit.xls")))[0];
    EXPECT_EQ(x.at(5, 2), TCellValue("changed"));
    EXPECT_EQ(x.at(101, 1), TCellValue("EOF"));
    EXPECT_EQ(x.rows, 101);
}

TEST_F(WorkbookTest, ReplacedTextsAreDroppedFromTheStringTable)
{
    TWorkbook book;
    TWorksheet &s = book.sheet(1);
    for (int r = 1; r <= 5000; ++r)
        s.setCell(r, 1, QStringLiteral("first text %1").arg(r));
    book.saveAs(path(QStringLiteral("pool.xls")));
    const qint64 before = QFile(path(QStringLiteral("pool.xls"))).size();
    // Numbers replace all 5000 texts, so none of them is used by a cell any more. The save must
    // then leave them out, which the file size below shows.
    for (int r = 1; r <= 5000; ++r)
        s.setCell(r, 1, r);
    s.setCell(1, 2, "kept");
    book.save();
    EXPECT_LT(QFile(path(QStringLiteral("pool.xls"))).size(), before / 2);
    const XlrdSheet x = XlrdOracle::read(path(QStringLiteral("pool.xls")))[0];
    EXPECT_EQ(x.at(5000, 1), TCellValue(5000));
    EXPECT_EQ(x.at(1, 2), TCellValue("kept"));
    EXPECT_EQ(TWorkbook::open(path(QStringLiteral("pool.xls")))->sheet(1).cell(1, 2), TCellValue("kept"));
}

TEST_F(WorkbookTest, FailuresToOpenOrSaveAreReported)
{
    EXPECT_THROW(TWorkbook::open(path(QStringLiteral("missing.xls"))), EWorkbookError);
    QFile text(path(QStringLiteral("text.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file exists and can be read, but its content is no workbook, which is a different
    // failure from the missing file above.
    text.write(QByteArray(2000, 'x'));
    text.close();
    EXPECT_THROW(TWorkbook::open(text.fileName()), EWorkbookError);
    TWorkbook book;
    EXPECT_THROW(book.save(), EWorkbookError);           // no file name yet
    EXPECT_THROW(book.saveAs(path(QStringLiteral("no/such/folder/x.xls"))), EWorkbookError);
}

// Our own file and files of a spreadsheet program with formulas over several cells (filled down,
// array formulas), cut short and with bytes changed all over.
TEST_F(WorkbookTest, DamagedFilesRaiseErrorsAndNeverCrash)
{
    TWorkbook book({QStringLiteral("A"), QStringLiteral("B")});
    // Odd rows go to the second sheet and even rows to the first, so both hold cells with gaps
    // between them.
    for (int r = 1; r <= 300; ++r)
        book.sheet(1 + r % 2).setRange(r, 1, {QStringLiteral("t%1").arg(r), r * 0.5});
    book.saveAs(path(QStringLiteral("good.xls")));
    const QString data = QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/logging/data/");
    const QString goodFiles[] = {path(QStringLiteral("good.xls")),
                                 data + QStringLiteral("filled_down.xlt"),
                                 data + QStringLiteral("array_formula.xlt"),
                                 data + QStringLiteral("todays_log_filled_down.xls")};
    const QString bad = path(QStringLiteral("bad.xls"));
    // Writes the bytes to one file, opens it and saves it again, so that what was read from
    // damaged data also passes through the writer. Opening without an error is accepted, for some
    // changes do no harm. An EWorkbookError is accepted too, while any other exception leaves the
    // lambda and fails the test.
    auto tryOpen = [&](const QByteArray &bytes) {
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        try {
            TWorkbook::open(bad)->save();
        } catch (const EWorkbookError &) {
        }
    };
    for (const QString &goodFile : goodFiles) {
        SCOPED_TRACE(goodFile.toStdString());
        QFile f(goodFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        // Cuts the file at every 97th byte, beginning with an empty file.
        for (qsizetype cut = 0; cut < good.size(); cut += 97)
            tryOpen(good.left(cut));
        for (qsizetype at = 0; at < good.size(); at += 31) {
            QByteArray flipped = good;
            // XOR with a value other than zero changes the byte whatever it was, so each copy
            // differs from the good file in exactly one place.
            flipped[at] = char(flipped[at] ^ 0xA5);
            tryOpen(flipped);
        }
    }
}

TEST_F(WorkbookTest, LibreOfficeOpensTheWorkbook)
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed; xlrd checks the files instead";
    TWorkbook book({QStringLiteral("Real-Time")});
    book.sheet(1).setRange(1, 1, {"Time", "Ua"});
    book.sheet(1).setRange(2, 1, {"05/01/2024 10:00:00", 230.5});
    book.sheet(1).setCell(3, 1, "EOF");
    book.saveAs(path(QStringLiteral("office.xls")));
    QProcess p;
    // The profile is placed in the temporary folder, so the run neither needs nor touches the
    // user's own LibreOffice settings.
    p.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(path(QStringLiteral("profile"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                     QStringLiteral("--outdir"), dir.path(), path(QStringLiteral("office.xls"))});
    // Gives the program up to two minutes; a program that fails to start also ends up here as
    // false.
    ASSERT_TRUE(p.waitForFinished(120000));
    // The converter names its result after the source file, so office.xls becomes office.csv in
    // the output folder.
    QFile csv(path(QStringLiteral("office.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    EXPECT_TRUE(text.contains("Time,Ua")) << text.toStdString();
    EXPECT_TRUE(text.contains("230.5"));
    EXPECT_TRUE(text.contains("EOF"));
}
