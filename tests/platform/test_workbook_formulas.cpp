// Workbooks made in a spreadsheet program (LibreOffice Calc, see tests/logging/data/README.md):
// formulas over several cells are kept with the cell that holds them and keep their cells from
// values; a value put into an empty cell takes its row's or column's format; kept formulas are
// calculated again when the saved file is opened.
#include "platform/EWorkbookError.h"
#include "platform/Ole2Reader.h"
#include "platform/Workbook.h"

#include "CraftedWorkbooks.h"
#include "XlrdOracle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace WorkbookFormulas {

QString fixture(const char *name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/logging/data/") + QLatin1String(name);
}

QByteArray bytesOfFile(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray workbookStream(const QString &fileName)
{
    return TOle2Reader(bytesOfFile(fileName)).stream(QStringLiteral("Workbook"));
}

struct TRecord
{
    quint16 id;
    QByteArray whole;      // header included
};

// Every record of a workbook stream, in order.
QList<TRecord> records(const QByteArray &stream)
{
    QList<TRecord> list;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const qsizetype size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        list.append({id, stream.mid(at, 4 + size)});
        at += 4 + size;
    }
    return list;
}

QList<TRecord> recordsOf(const QByteArray &stream, quint16 id)
{
    QList<TRecord> list = records(stream);
    list.removeIf([id](const TRecord &r) { return r.id != id; });
    return list;
}

constexpr quint16 FormulaId = 0x0006, ShrFmlaId = 0x04BC, ArrayId = 0x0221, RecalcIdId = 0x01C1;

struct TGroupFile
{
    const char *name;
    quint16 groupId;           // the record of the formula over several cells
    int firstColumn, lastColumn, lastRow;   // its cells, 1-based, from row 1
    const char *what;          // as a refusal names it
};

const TGroupFile GroupFiles[] = {
    {"filled_down.xlt", ShrFmlaId, 5, 5, 2, "a formula filled down over E1:E2"},
    {"array_formula.xlt", ArrayId, 5, 6, 1, "an array formula over E1:F1"},
};

}  // namespace WorkbookFormulas

using namespace WorkbookFormulas;

class WorkbookFormulasTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(WorkbookFormulasTest, FormulasOverSeveralCellsAreKeptWithTheCellThatHoldsThem)
{
    for (const TGroupFile &file : GroupFiles) {
        SCOPED_TRACE(file.name);
        const QString from = fixture(file.name);
        const QByteArray original = workbookStream(from);
        const QList<TRecord> groups = recordsOf(original, file.groupId);
        ASSERT_EQ(groups.size(), 1) << "the spreadsheet program wrote no such record";
        const QList<XlrdSheet> before = XlrdOracle::read(from);

        const auto book = TWorkbook::fromTemplate(from);
        EXPECT_EQ(book->readProblems(), QStringList());
        TWorksheet &sheet = book->sheet(1);
        // Their cells are used: a row logged below goes below them.
        EXPECT_EQ(sheet.usedRange().lastColumn, file.lastColumn);
        EXPECT_EQ(sheet.usedRange().lastRow, file.lastRow);
        sheet.setRange(file.lastRow + 1, 1, {"row", 1.5, 2.5, 3.5});
        const QString out = path(QStringLiteral("kept.xls"));
        book->saveAs(out);

        const QByteArray saved = workbookStream(out);
        EXPECT_EQ(recordsOf(saved, file.groupId).size(), 1);
        EXPECT_TRUE(saved.contains(groups.first().whole)) << "changed on the way";
        // It follows the formula record of its first cell, as it did.
        const QList<TRecord> all = records(saved);
        for (qsizetype i = 1; i < all.size(); ++i) {
            if (all[i].id == file.groupId) {
                EXPECT_EQ(all[i - 1].id, FormulaId);
            }
        }
        const auto back = TWorkbook::open(out);
        EXPECT_EQ(back->readProblems(), QStringList());
        const QList<XlrdSheet> after = XlrdOracle::read(out);
        ASSERT_EQ(after.size(), 1);
        for (auto it = before[0].cells.cbegin(); it != before[0].cells.cend(); ++it) {
            EXPECT_EQ(after[0].cells.value(it.key()), it.value())
                << TWorksheet::cellName(it.key().first, it.key().second).toStdString();
        }
        EXPECT_EQ(after[0].at(file.lastRow + 1, 2), TCellValue(1.5));
    }
}

// A value in the first cell of a formula filled down, or in any cell of an array formula,
// would leave the other cells pointing at nothing: it is refused naming the cell and what it
// breaks, and nothing of the write is done. Another cell of a formula filled down is a formula
// of its own and takes the value.
TEST_F(WorkbookFormulasTest, AValueThatWouldBreakAFormulaOverSeveralCellsIsRefusedByName)
{
    struct TCase
    {
        const char *file;
        int row, column;
        const char *refusal;   // empty when the value is taken
    };
    const TCase cases[] = {
        {"filled_down.xlt", 1, 5,
         "Real-Time!E1: a formula filled down over E1:E2, which a value written there would break."},
        {"filled_down.xlt", 2, 5, ""},
        {"array_formula.xlt", 1, 5,
         "Real-Time!E1: an array formula over E1:F1, which a value written there would break."},
        {"array_formula.xlt", 1, 6,
         "Real-Time!F1: an array formula over E1:F1, which a value written there would break."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + TWorksheet::cellName(c.row, c.column).toStdString());
        const auto book = TWorkbook::fromTemplate(fixture(c.file));
        TWorksheet &sheet = book->sheet(1);
        const TCellValue kept = sheet.cell(c.row, c.column);
        const TCellValue right = sheet.cell(c.row, c.column + 1);
        const std::function<void()> writes[] = {
            [&] { sheet.setCell(c.row, c.column, 7.0); },
            [&] { sheet.setRange(c.row, c.column, {7.0, 7.0}); },
        };
        for (const auto &write : writes) {
            if (*c.refusal == '\0') {
                EXPECT_NO_THROW(write());
                continue;
            }
            try {
                write();
                ADD_FAILURE() << "not refused";
            } catch (const EWorkbookError &e) {
                EXPECT_EQ(e.message().toStdString(), c.refusal);
            }
            EXPECT_EQ(sheet.cell(c.row, c.column), kept);
            EXPECT_EQ(sheet.cell(c.row, c.column + 1), right);   // nothing of the write done
        }
    }
}

// Records of a formula over several cells that the reading could not give a home keep the file
// from being written back, named by sheet and cell.
TEST_F(WorkbookFormulasTest, FormulasOverSeveralCellsThatCannotBeKeptAreNamed)
{
    const QString from = fixture("filled_down.xlt");
    const QByteArray stream = workbookStream(from);
    const QByteArray group = recordsOf(stream, ShrFmlaId).first().whole;
    const QByteArray first = recordsOf(stream, FormulaId).first().whole;
    struct TCase
    {
        const char *name;
        QByteArray gone;       // the one sheet is the stream's last part: no offset moves
        const char *problem;
    };
    const TCase cases[] = {
        {"the first cell's formula is gone", first,
         "Real-Time!E1: a formula filled down over E1:E2 without its first cell"},
        {"the records of the formula filled down are gone", group,
         "Real-Time!E2: a formula that takes its expression from E1, which holds none for it"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = path(QStringLiteral("changed.xls"));
        QFile::remove(name);
        ASSERT_TRUE(QFile::copy(from, name));
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
        CraftedWorkbooks::ChangeWorkbookStream(name, [&](QByteArray &s) {
            ASSERT_EQ(s.count(c.gone), 1);
            s.replace(c.gone, QByteArray());
        });
        const auto book = TWorkbook::open(name);
        EXPECT_TRUE(book->readProblems().contains(QLatin1String(c.problem)))
            << book->readProblems().join(QStringLiteral(" | ")).toStdString();
    }
}

// As in a spreadsheet program, a value typed into an empty cell takes the format of its row when
// the row was given one, else that of its column; a cell that has a format keeps it.
TEST_F(WorkbookFormulasTest, AValuePutIntoAnEmptyCellTakesItsRowsOrColumnsFormat)
{
    const auto book = TWorkbook::fromTemplate(fixture("column_formats.xlt"));
    EXPECT_EQ(book->readProblems(), QStringList());
    TWorksheet &sheet = book->sheet(1);
    sheet.setRange(1, 1, {"Time", "Ua", "Load", "Flag"});         // the header keeps its look
    sheet.setRange(2, 1, {"10:00", 230.5, 0.25, 7.0, 9.0});
    sheet.setRange(5, 1, {"10:03", 230.5, 0.25});                 // row 5 is "0.000"
    const QString out = path(QStringLiteral("formats.xls"));
    book->saveAs(out);

    const XlrdFormat format = XlrdOracle::readFormat(out, 0);
    struct TExpected
    {
        int row, column;
        const char *numberFormat;
        int weight;
    };
    const TExpected expected[] = {
        {1, 2, "General", 400}, {1, 3, "General", 400}, {1, 4, "General", 400},
        {2, 1, "General", 400}, {2, 2, "0.00", 400},    {2, 3, "0%", 400},
        {2, 4, "General", 700}, {2, 5, "General", 400}, {5, 2, "0.000", 400},
        {5, 3, "0.000", 400},
    };
    for (const TExpected &e : expected) {
        SCOPED_TRACE(TWorksheet::cellName(e.row, e.column).toStdString());
        EXPECT_EQ(format.numberFormats.value({e.row, e.column}), QLatin1String(e.numberFormat));
        EXPECT_EQ(format.fontWeights.value({e.row, e.column}), e.weight);
    }
}

// Results kept from the last calculation are stale once rows are added below: the saved file
// has every kept formula marked to be calculated on opening, and no longer names the
// calculation engine that gave the kept results (a spreadsheet program then calculates the
// whole workbook again). The expressions themselves stay as they were.
TEST_F(WorkbookFormulasTest, KeptFormulasAreCalculatedWhenTheSavedFileIsOpened)
{
    const QString from = fixture("todays_log_filled_down.xls");
    const QByteArray original = workbookStream(from);
    ASSERT_EQ(recordsOf(original, RecalcIdId).size(), 1);
    const QList<TRecord> formulas = recordsOf(original, FormulaId);
    ASSERT_EQ(formulas.size(), 3);

    const auto book = TWorkbook::open(from);
    EXPECT_EQ(book->readProblems(), QStringList());
    book->sheet(1).setRange(4, 1, {"2024-01-05 10:00:00", 7.0, 8.0, 9.0});
    book->sheet(1).setCell(5, 1, "EOF");
    const QString out = path(QStringLiteral("calculated.xls"));
    book->saveAs(out);

    const QByteArray saved = workbookStream(out);
    EXPECT_EQ(recordsOf(saved, RecalcIdId).size(), 0);
    const QList<TRecord> kept = recordsOf(saved, FormulaId);
    ASSERT_EQ(kept.size(), formulas.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QByteArray expected = formulas[i].whole;
        expected[18] = char(expected[18] | 0x02);
        EXPECT_EQ(kept[i].whole.toHex(), expected.toHex());
    }
}

// Every byte of the sheets' records changed in turn, the bytes of formulas over several cells
// among them: the reader raises its error or gives a workbook that can be written, and never
// reads out of bounds.
TEST_F(WorkbookFormulasTest, ChangedBytesGiveAnErrorOrAWorkbookThatSaves)
{
    const char *const files[] = {"filled_down.xlt", "array_formula.xlt",
                                 "todays_log_filled_down.xls"};
    const QString name = path(QStringLiteral("changed.xls"));
    int opened = 0;
    for (const char *file : files) {
        SCOPED_TRACE(file);
        // The stream in a container of one piece, so its bytes can be changed where they lie.
        QFile::remove(name);
        ASSERT_TRUE(QFile::copy(fixture(file), name));
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
        CraftedWorkbooks::ChangeWorkbookStream(name, [](QByteArray &) {});
        const QByteArray stream = workbookStream(name);
        const QByteArray container = bytesOfFile(name);
        const qsizetype start = container.indexOf(stream);
        ASSERT_GE(start, 0);
        // The sheet's records, where the cells and their formulas are.
        const qsizetype sheet = CraftedWorkbooks::RecordData(stream, 0x0809, 2) - 4;
        ASSERT_GT(sheet, 0);
        for (qsizetype at = start + sheet; at < start + stream.size(); ++at) {
            for (const char mask : {char(0xA5), char(0x01)}) {
                QByteArray changed = container;
                changed[at] = char(changed[at] ^ mask);
                QFile out(name);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(changed);
                out.close();
                try {
                    TWorkbook::open(name)->encode();
                    ++opened;
                } catch (const EWorkbookError &) {
                }
            }
        }
    }
    EXPECT_GT(opened, 0);
}
