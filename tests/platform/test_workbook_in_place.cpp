/*
 * Grows a log workbook by adding rows to its file in place and checks that the cells on disk match
 * the workbook held in memory. LogBook supplies the rows, and writeWhole writes the first file and
 * returns the places that the appender takes, so a whole write comes before the first append and
 * the same places object serves the following ones. Files are read back through TWorkbook and
 * xlrd, and in one test through gnumeric and LibreOffice. Interrupted writes are simulated by
 * throwing from the static TOle2Patcher::AfterStep hook, which has to be cleared again after use.
 */
#include "platform/Ole2Patcher.h"
#include "platform/Workbook.h"
#include "platform/WorkbookAppender.h"

#include "CraftedWorkbooks.h"
#include "XlrdOracle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Rows added to a workbook file in its sectors: the file reads back as the workbook written
// whole would, in our reader and in others, and a write stopped at any step leaves the old or
// the new workbook.

namespace {

using SheetCells = QMap<QPair<int, int>, TCellValue>;
using BookCells = QList<SheetCells>;

// Empty cells are left out, so a blank inside the used range equals a cell that was never there.
// The list is 0-based while sheets count from 1: sheet 1 is all[0].
BookCells cellsOf(const TWorkbook &book)
{
    BookCells all;
    for (int s = 1; s <= book.sheetCount(); ++s) {
        SheetCells cells;
        const TWorksheet &sheet = book.sheet(s);
        const TCellRange used = sheet.usedRange();
        for (int r = used.firstRow; r <= used.lastRow; ++r)
            for (int c = used.firstColumn; c <= used.lastColumn; ++c)
                if (const TCellValue v = sheet.cell(r, c); !v.isEmpty())
                    cells.insert({r, c}, v);
        all << cells;
    }
    return all;
}

BookCells cellsOfFile(const QString &fileName, QStringList *problems = nullptr)
{
    const std::unique_ptr<TWorkbook> book = TWorkbook::open(fileName);
    if (problems)
        *problems = book->readProblems();
    return cellsOf(*book);
}

// A file that cannot be opened gives an empty array, so two missing files compare equal; a caller
// comparing two outputs also has to check that one is not empty.
QByteArray bytesOf(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT macros need a function returning void, and a failure leaves only this helper: the
// calling test runs on.
void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A log as the program writes one: a header, rows of a time text and numbers, and "EOF" after
// the last row, which the next row takes the place of.
class LogBook
{
public:
    // The header takes row 1 and "EOF" row 2, which is why every entry of next starts at 2.
    LogBook(int sheets, quint32 seed) : book(names(sheets)), random(seed), next(sheets, 2)
    {
        for (int s = 1; s <= sheets; ++s) {
            book.sheet(s).setRange(1, 1, {"Time", "Ua", "Ub", "Uc", "Text"});
            book.sheet(s).setCell(2, 1, "EOF");
        }
    }

    // The first new row overwrites the "EOF" row. With next at 2, a count of 3 fills rows 2 to 4
    // and leaves "EOF" in row 5; a count of 0 changes nothing.
    void addRows(int sheet, int count)
    {
        TWorksheet &s = book.sheet(sheet);
        for (int i = 0; i < count; ++i) {
            // A reference, so the increment below also moves the stored "EOF" row for the next
            // call.
            int &row = next[sheet - 1];
            // The time is derived from the row number: row 125 gives 10:02:05. Minutes wrap, so
            // the texts repeat after 3600 rows.
            QVector<TCellValue> cells{TCellValue(QStringLiteral("18/12/2026 10:%1:%2")
                                                     .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                                                     .arg(row % 60, 2, 10, QLatin1Char('0')))};
            for (int c = 0; c < 20; ++c) {
                // Of six equally likely kinds, 0 is an empty cell, 1 a number between -500000 and
                // 500000 with a long fraction, 2 a text outside ASCII, and 3 to 5 a number with at
                // most two decimals, such as 12345 / 100 = 123.45.
                const int kind = int(random.bounded(6));
                cells << (kind == 0 ? TCellValue()
                          : kind == 1 ? TCellValue(random.generateDouble() * 1e6 - 5e5)
                          : kind == 2 ? TCellValue(QStringLiteral("Ωμ %1").arg(random.bounded(1000)))
                                      : TCellValue(double(random.bounded(100000)) / 100));
            }
            s.setRange(row, 1, cells);
            s.setCell(++row, 1, "EOF");
        }
    }

    TWorkbook book;

private:
    static QStringList names(int sheets)
    {
        QStringList n;
        for (int s = 1; s <= sheets; ++s)
            n << QStringLiteral("Sheet %1").arg(s);
        return n;
    }
    QRandomGenerator random;
    QVector<int> next;   // each sheet's "EOF" row
};

// The sheet index is 0-based here, unlike TWorkbook::sheet. An index past the end gives an empty
// map instead of failing.
QMap<QPair<int, int>, TCellValue> xlrdCells(const QString &fileName, int sheet)
{
    return XlrdOracle::read(fileName, 100000).value(sheet).cells;
}

}  // namespace

class WorkbookInPlaceTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // The workbook written laid out for additions.
    TWorkbookPlaces writeWhole(TWorkbook &book, const QString &fileName)
    {
        // The places describe the bytes of this very encode, so they belong to the file written
        // from it; a file written whole again needs new ones.
        TWorkbookPlaces places;
        TWorkbook::writeFile(fileName, book.encode(TWorkbookFormat::Normal, &places));
        return places;
    }

    QTemporaryDir dir;
};

TEST_F(WorkbookInPlaceTest, RowsAddedInPlaceReadBackAsTheWorkbookWrittenWhole)
{
    struct Case
    {
        int sheets, firstRows, appends, rowsPerAppend;
    };
    // The last case appends five times without adding a row: an append with nothing new must leave
    // a readable, equal workbook too.
    const Case cases[] = {{1, 40, 3, 1}, {2, 40, 4, 7}, {2, 300, 3, 60}, {3, 1200, 2, 25},
                          {2, 60, 5, 0}};
    for (const Case &c : cases) {
        // The seed differs on each run and is put in the trace; giving the printed number to
        // LogBook repeats a failing run.
        const quint32 seed = QRandomGenerator::global()->generate();
        SCOPED_TRACE(testing::Message() << "sheets " << c.sheets << " rows " << c.firstRows
                                        << " appends " << c.appends << " x " << c.rowsPerAppend
                                        << " seed " << seed);
        LogBook log(c.sheets, seed);
        for (int s = 1; s <= c.sheets; ++s)
            log.addRows(s, c.firstRows);
        const QString file = path(QStringLiteral("inplace.xls"));
        TWorkbookPlaces places = writeWhole(log.book, file);
        for (int k = 0; k < c.appends; ++k) {
            // Rows to the later sheets too, and to the first only at times.
            for (int s = 1; s <= c.sheets; ++s)
                if (s > 1 || k % 2 == 0)
                    log.addRows(s, c.rowsPerAppend);
            const qint64 before = QFileInfo(file).size();
            // The stream as the change lays it out is the stream the file holds after it.
            QByteArray laidOut;
            // The callback reads the whole stream through the patcher before append returns. If it
            // is not called, laidOut stays empty and the comparison below is skipped.
            TWorkbookAppender::append(file, log.book, places, [&](TOle2Patcher &patcher) {
                laidOut = patcher.read(0, int(patcher.streamSize()));
            });
            EXPECT_GE(QFileInfo(file).size(), before);
            if (!laidOut.isEmpty())
                EXPECT_EQ(laidOut, CraftedWorkbooks::WorkbookStreamOf(file)) << "after append " << k;
            QStringList problems;
            // An ASSERT, because the next append builds on this file and would only repeat the
            // same failure.
            ASSERT_EQ(cellsOfFile(file, &problems), cellsOf(log.book)) << "after append " << k;
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        }
        // Written once after all the appends from the same book, so any difference xlrd finds
        // comes from the way the rows reached the file.
        const QString whole = path(QStringLiteral("whole.xls"));
        log.book.saveAs(whole);
        for (int s = 0; s < c.sheets; ++s)
            EXPECT_EQ(xlrdCells(file, s), xlrdCells(whole, s)) << "sheet " << s;
    }
}

// Both refusals have to come as ENotPatchable and leave the file byte for byte as it was, so that
// a caller can still write the workbook whole instead.
TEST_F(WorkbookInPlaceTest, AWorkbookInTheMiniStreamOrChangedAboveItsLastRowIsRefusedUntouched)
{
    TWorkbook small({QStringLiteral("Log")});
    small.sheet(1).setRange(1, 1, {"Time", 1.5});
    const QString file = path(QStringLiteral("small.xls"));
    TWorkbookPlaces places = writeWhole(small, file);
    const QByteArray bytes = bytesOf(file);
    small.sheet(1).setRange(2, 1, {"Time", 2.5});
    EXPECT_THROW(TWorkbookAppender::append(file, small, places), TOle2Patcher::ENotPatchable);
    EXPECT_EQ(bytesOf(file), bytes);

    LogBook log(2, 7);
    // With the header in row 1, the 200 rows fill rows 2 to 201 and "EOF" stands in row 202, so
    // the cell changed below in row 5 lies well inside what the file already holds.
    log.addRows(1, 200);
    log.addRows(2, 200);
    const QString large = path(QStringLiteral("large.xls"));
    places = writeWhole(log.book, large);
    const QByteArray largeBytes = bytesOf(large);
    log.book.sheet(2).setCell(5, 3, 1.0);   // a row above the last one written
    EXPECT_THROW(TWorkbookAppender::append(large, log.book, places), TOle2Patcher::ENotPatchable);
    EXPECT_EQ(bytesOf(large), largeBytes);
}

// Each round puts the old file back and lets the append run one step further before it is stopped,
// until one append runs to its end. What is found after each round must be entirely the old or
// entirely the new workbook, without reading problems.
TEST_F(WorkbookInPlaceTest, AnAdditionStoppedAtAnyStepLeavesTheOldOrTheNewWorkbook)
{
    // Large enough for allocation table sectors beyond the header's and their DIFAT sector.
    for (const int firstRows : {50, 20000}) {
        const quint32 seed = QRandomGenerator::global()->generate();
        SCOPED_TRACE(testing::Message() << "rows " << firstRows << " seed " << seed);
        LogBook log(2, seed);
        log.addRows(1, firstRows);
        log.addRows(2, firstRows);
        const QString file = path(QStringLiteral("torn.xls"));
        TWorkbookPlaces places = writeWhole(log.book, file);
        // These bytes are restored in every round, but places is not renewed, so the loop relies
        // on a stopped append leaving places fit for the old file.
        const QByteArray old = bytesOf(file);
        const BookCells oldCells = cellsOf(log.book);
        log.addRows(1, 30);
        log.addRows(2, 45);
        const BookCells newCells = cellsOf(log.book);

        writeBytes(path(QStringLiteral("old.xls")), old);
        const auto oldX = xlrdCells(path(QStringLiteral("old.xls")), 1);
        QList<QMap<QPair<int, int>, TCellValue>> seenX;

        // A type of its own, so the catch below takes only the simulated stop; any other exception
        // from the append fails the test.
        struct Stop
        {
        };
        bool sawOld = false;
        for (int stopAt = 1;; ++stopAt) {
            writeBytes(file, old);
            TOle2Patcher::AfterStep = [stopAt](int step) {
                if (step == stopAt)
                    throw Stop();
            };
            bool stopped = false;
            try {
                TWorkbookAppender::append(file, log.book, places);
            } catch (const Stop &) {
                stopped = true;
            }
            // The hook is static and would otherwise throw into later appends, where nothing
            // catches Stop.
            TOle2Patcher::AfterStep = nullptr;
            SCOPED_TRACE(testing::Message() << "stopped after step " << stopAt);
            QStringList problems;
            const BookCells found = cellsOfFile(file, &problems);
            EXPECT_TRUE(problems.isEmpty());
            EXPECT_TRUE(found == oldCells || found == newCells);
            sawOld = sawOld || found == oldCells;
            if (firstRows < 1000)   // xlrd too, where it reads every row quickly
                seenX << xlrdCells(file, 1);
            // No stop means stopAt has passed the last step: an append of 9 steps is stopped in
            // rounds 1 to 9 and completes in round 10, which ends the loop.
            if (!stopped) {
                EXPECT_EQ(found, newCells);
                break;
            }
        }
        // At least one stop has to come before the new workbook takes effect; without this, a hook
        // that fired only at the end would pass unnoticed.
        EXPECT_TRUE(sawOld);
        if (!seenX.isEmpty()) {
            // The last entry comes from the append that completed, so it is the new state as xlrd
            // sees it. Entry i belongs to the stop after step i + 1.
            const auto newX = seenX.last();
            EXPECT_NE(newX, oldX);
            for (int i = 0; i < seenX.size(); ++i)
                EXPECT_TRUE(seenX[i] == oldX || seenX[i] == newX) << "stopped after step " << i + 1;
        }
    }
}

TEST_F(WorkbookInPlaceTest, LibreOfficeAndGnumericSeeTheCellsOfTheWorkbookWrittenWhole)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString gnumeric = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (office.isEmpty() || gnumeric.isEmpty())
        GTEST_SKIP() << "LibreOffice or gnumeric is not installed";
    LogBook log(2, 120);
    log.addRows(1, 300);
    log.addRows(2, 300);
    const QString file = path(QStringLiteral("appended.xls"));
    TWorkbookPlaces places = writeWhole(log.book, file);
    for (int k = 0; k < 3; ++k) {
        log.addRows(1, 20);
        log.addRows(2, 33);
        TWorkbookAppender::append(file, log.book, places);
    }
    const QString whole = path(QStringLiteral("whole.xls"));
    log.book.saveAs(whole);

    // Error output is merged into the result so that warnings are compared too. The wait has no
    // time limit and fails if the program could not be started.
    auto run = [](const QString &program, const QStringList &arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(-1));
        return p.readAll();
    };
    // gnumeric: every sheet, and nothing said of the file added to that it does not say of the
    // file written whole.
    QList<QByteArray> said;
    // The messages may contain the file's own name, so both names are replaced by one word before
    // comparing. The %n in the output name becomes the sheet number, counted from 0.
    for (const QString &name : {QStringLiteral("appended"), QStringLiteral("whole")})
        said << run(gnumeric, {QStringLiteral("-S"), path(name + QStringLiteral(".xls")),
                               path(name + QStringLiteral("_%n.csv"))})
                    .replace(name.toUtf8(), "workbook");
    EXPECT_EQ(said[0], said[1]);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(bytesOf(path(QStringLiteral("appended_%1.csv").arg(s))),
                  bytesOf(path(QStringLiteral("whole_%1.csv").arg(s))));
    // Two missing exports would compare equal above as empty arrays; this makes sure there was
    // something to compare.
    EXPECT_FALSE(bytesOf(path(QStringLiteral("appended_1.csv"))).isEmpty());

    // LibreOffice with its own filter: the first sheet.
    QDir(dir.path()).mkdir(QStringLiteral("office"));
    // A profile inside the temporary directory keeps the conversion apart from a LibreOffice the
    // user has running, which could otherwise take over the request.
    for (const QString &name : {QStringLiteral("appended"), QStringLiteral("whole")})
        run(office, {QStringLiteral("-env:UserInstallation=")
                         + QUrl::fromLocalFile(path(QStringLiteral("profile"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                     QStringLiteral("--outdir"), path(QStringLiteral("office")),
                     path(name + QStringLiteral(".xls"))});
    const QByteArray appended = bytesOf(path(QStringLiteral("office/appended.csv")));
    EXPECT_FALSE(appended.isEmpty());
    EXPECT_EQ(appended, bytesOf(path(QStringLiteral("office/whole.csv"))));
}
