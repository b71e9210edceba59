/*
 * Saves workbooks with TWorkbook and checks what comes back, through TWorkbook itself and through
 * XlrdOracle, so that a mistake shared by the writer and its own reader still shows. Besides
 * workbooks filled through the API, a stream is put together record by record; TOle2Writer wraps
 * it in a container file for TWorkbook to open, and TOle2Reader unwraps a saved file where the
 * records themselves are compared. Rows, columns and sheets count from 1 in TWorkbook and in the
 * oracle's cells, but from 0 in the raw records and the oracle's sheet list.
 */
#include "platform/ECellRangeError.h"
#include "platform/Ole2Reader.h"
#include "platform/Ole2Writer.h"
#include "platform/Workbook.h"

#include "XlrdOracle.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray fileBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Little-endian fields for records written out by hand below.
QByteArray le16(quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; }
QByteArray le32(quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; }
// A record is its number, the length of its data and the data: rec(0x0055, le16(8)) gives 55 00 02
// 00 08 00. The length field has 16 bits and nothing here splits long data, so the data must stay
// short.
QByteArray rec(quint16 id, const QByteArray &data) { return le16(id) + le16(quint16(data.size())) + data; }
// Row and column count from 0, and xf is the position of a 0x00E0 record in the globals:
// cellHead(2, 3, 15) is the cell that TWorksheet calls row 3, column 4.
QByteArray cellHead(int row, int col, int xf) { return le16(quint16(row)) + le16(quint16(col)) + le16(quint16(xf)); }
// The zero byte after the 16-bit length says that each character takes one byte.
QByteArray text16(const QByteArray &latin1) { return le16(quint16(latin1.size())) + '\0' + latin1; }
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// A workbook as another spreadsheet program writes one: a bold font and format, a column
// width, a tall first row, and cells of every record kind (shared and inline texts, RK and
// MULRK numbers, formatted blanks, a Boolean, an error, formulas with number and text results).
QByteArray foreignWorkbookStream()
{
    // Height c800 is 200 twentieths of a point, and weight 9001 is 400; the bold font differs only
    // in its weight, bc02, which is 700. The format checks look for these two weights.
    const QByteArray font = hex("c800" "0000" "ff7f" "9001" "0000" "00" "00" "00" "00") + hex("0500") + "Arial";
    const QByteArray bold = hex("c800" "0000" "ff7f" "bc02" "0000" "00" "00" "00" "00") + hex("0500") + "Arial";
    // The first field of a format record is its font number, so boldXf, starting with 0500, uses
    // font 5.
    const QByteArray styleXf = hex("0000" "0000" "f5ff" "20" "00" "00" "f4" "00000000" "00000000" "c020");
    const QByteArray cellXf = hex("0000" "0000" "0100" "20" "00" "00" "00" "00000000" "00000000" "c020");
    const QByteArray boldXf = hex("0500" "0000" "0100" "20" "00" "00" "02" "00000000" "00000000" "c020");
    QByteArray globals = rec(0x0809, hex("0006" "0500" "bb0d" "cc07" "00000000" "06000000"))
        + rec(0x0042, le16(1200));
    // The file format leaves out font number 4: these four records are fonts 0 to 3 and the next
    // one is 5.
    for (int i = 0; i < 4; ++i)
        globals += rec(0x0031, font);
    globals += rec(0x0031, bold);                                   // font 5
    // These take format numbers 0 to 14, which is what makes the two cell formats 15 and 16, the
    // numbers the cells below use.
    for (int i = 0; i < 15; ++i)
        globals += rec(0x00E0, styleXf);
    globals += rec(0x00E0, cellXf) + rec(0x00E0, boldXf)            // formats 15 and 16
        + rec(0x0293, hex("0080" "00" "ff"));
    const QByteArray sheetName = hex("04" "00") + "Data";
    // The sheet entry holds the stream position of the sheet's first record, unknown until the
    // globals are complete, so the entry is written with 0 and its place remembered.
    const qsizetype sheetListAt = globals.size();
    globals += rec(0x0085, le32(0) + hex("00" "00") + sheetName);
    globals += rec(0x00FC, le32(2) + le32(2) + text16("Header") + text16("Unit"));
    globals += rec(0x000A, QByteArray());
    // The 4 skips the entry's record header. The sheet is appended straight after the globals, so
    // their final size is its position; a record added to the globals has to go in before this
    // line.
    qToLittleEndian(quint32(globals.size()), globals.data() + sheetListAt + 4);

    // In the packed numbers of 0x027E and 0x00BD, bit 1 marks an integer and bit 0 a division by
    // 100: (2 << 2) | 2 is 2, and (23012 << 2) | 3 is 230.12. With both bits clear the value is
    // the upper half of a double, so 0x3FF80000 is 1.5. The first formula stores its result as the
    // double 7.5; in the second, the ffff ending the result field says it is no number, and the 00
    // at its start that a text follows, so the 0x0207 record must come directly after it.
    QByteArray sheet = rec(0x0809, hex("0006" "1000" "bb0d" "cc07" "00000000" "06000000"))
        + rec(0x020B, QByteArray(16, '\0'))                         // an index, rewritten
        + rec(0x0055, le16(8))
        + rec(0x007D, hex("0000" "0000" "0014" "0f00" "0000" "0000"))   // column A: 20 characters
        + rec(0x0200, le32(0) + le32(4) + le16(0) + le16(5) + le16(0))
        + rec(0x0208, hex("0000" "0000" "0500" "5802" "0000" "0000" "4001" "0f00"))  // 30 points
        + rec(0x00FD, cellHead(0, 0, 16) + le32(0))
        + rec(0x0204, cellHead(0, 1, 15) + text16("Inline"))
        + rec(0x027E, cellHead(0, 2, 15) + le32((2 << 2) | 2))
        + rec(0x00BD, le16(0) + le16(3) + le16(15) + le32(0x3FF80000) + le16(15)
                          + le32((23012 << 2) | 3) + le16(4))
        + rec(0x00BE, le16(1) + le16(0) + le16(16) + le16(16) + le16(16) + le16(2))
        + rec(0x0205, cellHead(2, 0, 15) + hex("01" "00"))
        + rec(0x0205, cellHead(2, 1, 15) + hex("07" "01"))
        + rec(0x0006, cellHead(2, 2, 15) + hex("0000000000001e40" "0000" "00000000" "0300" "1e0700"))
        + rec(0x0006, cellHead(2, 3, 15) + hex("000000000000ffff" "0000" "00000000" "0300" "1e0700"))
        + rec(0x0207, text16("Formula text"))
        + rec(0x0203, cellHead(3, 0, 15) + hex("759318e487d63241"))
        + rec(0x00D7, le32(0))
        + rec(0x023E, hex("b606" "0000" "0000" "40000000" "0000" "0000" "00000000"))
        + rec(0x000A, QByteArray());
    return globals + sheet;
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so each gets an empty directory, removed
// with its files when the object is destroyed.
class WorkbookFilesTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(WorkbookFilesTest, LogFromTemplateKeepsHeaderAndCountsRowsAfterEverySave)
{
    TWorkbook tmpl({QStringLiteral("Real-Time"), QStringLiteral("Energy")});
    tmpl.sheet(1).setRange(1, 1, {"Time", "Ua", "Ub", "Uc"});
    tmpl.sheet(1).setRange(2, 2, {"V", "V", "V"});
    tmpl.sheet(2).setRange(1, 1, {"Time", "kWh"});
    const QString templateName = path(QStringLiteral("Mon_Test.xlt"));
    tmpl.saveAs(templateName, TWorkbookFormat::Template);
    EXPECT_EQ(TWorkbook::open(templateName)->format(), TWorkbookFormat::Template);
    const QByteArray templateBytes = fileBytes(templateName);

    // A workbook made from a template has no file name yet, so save() throws until saveAs() has
    // given it one; the save() calls in the loop rely on that.
    auto log = TWorkbook::fromTemplate(templateName);
    EXPECT_TRUE(log->fileName().isEmpty());
    EXPECT_EQ(log->format(), TWorkbookFormat::Normal);
    EXPECT_THROW(log->save(), EWorkbookError);
    const QString logName = path(QStringLiteral("Meter 1.20240105.xls"));
    log->saveAs(logName);

    // Rows go below the last used row, taking the place of the "EOF" mark; data start at row 3.
    const int dataStartRow = 3;
    for (int i = 1; i <= 4; ++i) {
        for (int s = 1; s <= 2; ++s) {
            TWorksheet &sheet = log->sheet(s);
            // The last used row is the "EOF" mark, which the new data overwrite. On the first pass
            // there is no mark: the sheets have 2 and 1 used rows, and without the lower limit of
            // 3 the data would land on the headings.
            const int row = std::max(sheet.usedRowCount(), dataStartRow);
            sheet.setRange(row, 1, {QStringLiteral("05/01/2024 10:0%1:00").arg(i), 230.0 + i, 231.5});
            sheet.setCell(row + 1, 1, "EOF");
        }
        log->save();
        SCOPED_TRACE(i);
        const auto back = TWorkbook::open(logName);
        EXPECT_EQ(back->format(), TWorkbookFormat::Normal);
        // Pass i puts its data in row 2 + i and the mark in row 3 + i: after the first pass, rows
        // 3 and 4, so 4 rows are used.
        EXPECT_EQ(back->sheet(1).usedRowCount(), 2 + i + 1);
        EXPECT_EQ(back->sheet(2).usedRowCount(), 2 + i + 1);
        const QList<XlrdSheet> x = XlrdOracle::read(logName);
        EXPECT_EQ(x[0].rows, 2 + i + 1);
        EXPECT_EQ(x[0].at(2 + i, 2), TCellValue(230.0 + i));
        EXPECT_EQ(x[0].at(3 + i, 1), TCellValue("EOF"));
    }
    const auto back = TWorkbook::open(logName);
    EXPECT_EQ(back->sheet(1).range(1, 1, 4), QVector<TCellValue>({"Time", "Ua", "Ub", "Uc"}));
    // The units were written from column 2 on, so the first cell of the row reads as empty.
    EXPECT_EQ(back->sheet(1).range(2, 1, 4), QVector<TCellValue>({TCellValue(), "V", "V", "V"}));
    EXPECT_EQ(back->sheet(2).range(1, 1, 2), QVector<TCellValue>({"Time", "kWh"}));
    EXPECT_EQ(back->sheet(1).cell(3, 1), TCellValue("05/01/2024 10:01:00"));
    EXPECT_EQ(fileBytes(templateName), templateBytes);   // the template is never written
}

TEST_F(WorkbookFilesTest, ForeignTemplateKeepsFormatsWidthsHeightsAndValues)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TOle2Writer::write(buffer, QStringLiteral("Workbook"), {foreignWorkbookStream()});
    QFile f(path(QStringLiteral("Foreign.xlt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(buffer.data());
    // Closing flushes the bytes to disk before the workbook is opened by name.
    f.close();

    auto book = TWorkbook::fromTemplate(f.fileName());
    // The sheet is called "Data" in the stream: names are found whatever their case.
    TWorksheet &s = book->sheet(QStringLiteral("data"));
    const QVector<TCellValue> first{"Header", "Inline", 2, 1.5, 230.12};
    EXPECT_EQ(s.range(1, 1, 5), first);
    const QVector<TCellValue> third{TCellValue::Boolean(true), TCellValue::Error(CellError::Div0),
                                    7.5, "Formula text"};
    EXPECT_EQ(s.range(3, 1, 4), third);
    EXPECT_EQ(s.cell(4, 1), TCellValue(1234567.891));
    EXPECT_EQ(s.usedRowCount(), 4);
    // B2 is one of the three formatted blanks of the second row, so the value goes into a cell
    // that already has the bold format.
    s.setCell(2, 2, "bold blank filled");
    s.setRange(s.usedRowCount() + 1, 1, {"appended", 1.0});
    const QString out = path(QStringLiteral("fromForeign.xls"));
    book->saveAs(out);

    const auto back = TWorkbook::open(out);
    EXPECT_EQ(back->sheet(1).range(1, 1, 5), first);
    EXPECT_EQ(back->sheet(1).range(5, 1, 2), QVector<TCellValue>({"appended", 1.0}));
    const XlrdSheet x = XlrdOracle::read(out)[0];
    EXPECT_EQ(x.at(1, 1), TCellValue("Header"));
    EXPECT_EQ(x.at(1, 5), TCellValue(230.12));
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(x.at(3, column), third[column - 1]) << "column " << column;
    EXPECT_EQ(x.at(2, 2), TCellValue("bold blank filled"));
    EXPECT_EQ(x.at(5, 1), TCellValue("appended"));

    const XlrdFormat format = XlrdOracle::readFormat(out, 0);
    // Widths are in 1/256 of a character and heights in twentieths of a point, so 600 is 30
    // points. Both are looked up from 0, while the font weights go by row and column from 1.
    EXPECT_EQ(format.columnWidths.value(0), 20 * 256);
    EXPECT_EQ(format.rowHeights.value(0), 600);
    EXPECT_EQ(format.fontWeights.value({1, 1}), 700);   // the bold header
    EXPECT_EQ(format.fontWeights.value({2, 1}), 700);   // a formatted blank stays formatted
    EXPECT_EQ(format.fontWeights.value({2, 2}), 700);   // and keeps its format when filled
    EXPECT_EQ(format.fontWeights.value({5, 1}), 400);   // new cells get the default format
}

// The formulas of another program's workbook are saved as they were read, expression and last
// result, marked to be calculated on opening; a value written into such a cell replaces the
// formula.
TEST_F(WorkbookFilesTest, AFormulaIsKeptUntilAValueIsWrittenOverIt)
{
    const QByteArray stream = foreignWorkbookStream();
    const QByteArray numberFormula = rec(0x0006, cellHead(2, 2, 15)
        + hex("0000000000001e40" "0000" "00000000" "0300" "1e0700"));
    const QByteArray textFormula = rec(0x0006, cellHead(2, 3, 15)
        + hex("000000000000ffff" "0000" "00000000" "0300" "1e0700")) + rec(0x0207, text16("Formula text"));
    // Makes sure that the records spelled out above are exactly those in the stream, so that a
    // later mismatch comes from the save.
    ASSERT_TRUE(stream.contains(numberFormula));
    ASSERT_TRUE(stream.contains(textFormula));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TOle2Writer::write(buffer, QStringLiteral("Workbook"), {stream});
    const QString name = path(QStringLiteral("formulas.xls"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(buffer.data());
    f.close();

    auto book = TWorkbook::open(name);
    EXPECT_EQ(book->readProblems(), QStringList());
    // Changes another cell, so the save writes an altered sheet while both formulas stay
    // untouched.
    book->sheet(1).setCell(4, 2, 1.0);
    book->save();
    auto streamOf = [](const QString &file) {
        return TOle2Reader(fileBytes(file)).stream(QStringLiteral("Workbook"));
    };
    // Written back as read, marked to be calculated when the file is opened.
    auto asSaved = [](QByteArray records) {
        // Byte 18 is the low byte of the formula's option flags, after 4 bytes of record header, 6
        // of cell head and 8 of result; bit 0x02 asks for calculation on opening. The text record
        // that may follow is left as it is.
        records[18] = char(records[18] | 0x02);
        return records;
    };
    QByteArray saved = streamOf(name);
    EXPECT_TRUE(saved.contains(asSaved(numberFormula)));
    EXPECT_TRUE(saved.contains(asSaved(textFormula)));

    // As the value equals the old result, reading the cell could not tell the two apart; only the
    // missing formula record does.
    book->sheet(1).setCell(3, 3, 7.5);           // the formula's own result, as a value
    book->sheet(1).setCell(3, 4, TCellValue());
    book->save();
    saved = streamOf(name);
    EXPECT_FALSE(saved.contains(asSaved(numberFormula)));
    EXPECT_FALSE(saved.contains(asSaved(textFormula)));
    const XlrdSheet x = XlrdOracle::read(name)[0];
    EXPECT_EQ(x.at(3, 3), TCellValue(7.5));
    EXPECT_EQ(x.at(3, 4), TCellValue());
    EXPECT_EQ(x.at(4, 2), TCellValue(1.0));
}

TEST_F(WorkbookFilesTest, SheetHoldsExactly65536Rows)
{
    TWorkbook book({QStringLiteral("Real-Time")});
    TWorksheet &s = book.sheet(1);
    for (int r = 1; r <= TWorksheet::MaxRows; ++r)
        s.setRange(r, 1, {QStringLiteral("row %1").arg(r), r, r * 0.5, r / 3.0});
    // The refused row must leave no trace: the counts below still give 65536 rows and 4 columns.
    EXPECT_THROW(s.setRange(65537, 1, {"EOF"}), ECellRangeError);
    const QString name = path(QStringLiteral("full.xls"));
    book.saveAs(name);

    const auto back = TWorkbook::open(name);
    const TWorksheet &b = back->sheet(1);
    EXPECT_EQ(b.usedRowCount(), 65536);
    EXPECT_EQ(b.range(65536, 1, 4), QVector<TCellValue>({"row 65536", 65536, 32768.0, 65536 / 3.0}));
    EXPECT_EQ(b.range(30000, 1, 4), QVector<TCellValue>({"row 30000", 30000, 15000.0, 10000.0}));
    const XlrdSheet x = XlrdOracle::read(name)[0];
    EXPECT_EQ(x.rows, 65536);
    EXPECT_EQ(x.columns, 4);
    EXPECT_EQ(x.at(65536, 1), TCellValue("row 65536"));
    EXPECT_EQ(x.at(65536, 4), TCellValue(65536 / 3.0));
}

// The container's header has room for 109 allocation sector numbers; further ones go into extra
// sectors. With 512-byte sectors, one allocation sector covers 128 sectors, or 64 KB, so 109 cover
// 6976 KB, and a file above 7 MB needs more.
TEST_F(WorkbookFilesTest, LargeWorkbookNeedsMoreThan109AllocationSectors)
{
    TWorkbook book({QStringLiteral("Texts")});
    // This character does not fit in one byte, so the text has to be stored with two bytes for
    // each.
    QString big(TWorksheet::MaxTextLength, QChar(0x2211));
    for (int r = 1; r <= 250; ++r) {
        big[0] = QChar(0x4E00 + r);             // distinct texts, all in the string table
        book.sheet(1).setCell(r, 1, big);
    }
    const QString name = path(QStringLiteral("big.xls"));
    book.saveAs(name);
    const QByteArray bytes = fileBytes(name);
    ASSERT_GT(bytes.size(), 7 * 1024 * 1024);
    EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + 0x2C), 109u);   // FAT sectors
    EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + 0x48), 0u);     // DIFAT sectors

    big[0] = QChar(0x4E00 + 250);
    EXPECT_EQ(TWorkbook::open(name)->sheet(1).cell(250, 1), TCellValue(big));
    const XlrdSheet x = XlrdOracle::read(name)[0];
    EXPECT_EQ(x.rows, 250);
    EXPECT_EQ(x.at(250, 1), TCellValue(big));
    // Turns the same string back into the text of row 1, so that the first and the last text are
    // both compared in full.
    big[0] = QChar(0x4E00 + 1);
    EXPECT_EQ(x.at(1, 1), TCellValue(big));
}
