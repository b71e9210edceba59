/*
 * Runs short Python scripts that open a workbook with xlrd and print their findings as JSON, then
 * turns that JSON into the structures tests compare against. Both read and readFormat go through
 * run, which starts one Python process per call and waits for it to end. A failed run is recorded
 * as a test failure and yields an empty document, so the callers return empty results instead of
 * stopping.
 */
#include "XlrdOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Numbers travel as hexadecimal floats so no digit is lost on the way.
const char *const DumpScript = R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1])
limit = int(sys.argv[2])
out = []
for s in book.sheets():
    rows = range(s.nrows) if s.nrows <= limit else list(range(5)) + list(range(s.nrows - 5, s.nrows))
    cells = []
    for r in rows:
        for c in range(s.row_len(r)):
            cell = s.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                cells.append([r + 1, c + 1, 'n', float(cell.value).hex()])
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                cells.append([r + 1, c + 1, 'b', int(cell.value)])
            elif cell.ctype == xlrd.XL_CELL_ERROR:
                cells.append([r + 1, c + 1, 'e', int(cell.value)])
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                cells.append([r + 1, c + 1, 't', cell.value])
    out.append({'name': s.name, 'rows': s.nrows, 'columns': s.ncols, 'cells': cells})
json.dump(out, sys.stdout)
)";

// xlrd fills its font, format and column tables only when the book is opened with formatting_info.
// Column and row keys stay 0-based and become strings, as JSON object keys must be, while cell
// positions are shifted to 1-based.
const char *const FormatScript = R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = book.sheet_by_index(int(sys.argv[2]))
widths = {str(c): info.width for c, info in s.colinfo_map.items()}
heights = {str(r): info.height for r, info in s.rowinfo_map.items()}
weights = []
for r in range(s.nrows):
    for c in range(s.row_len(r)):
        xf = book.xf_list[s.cell_xf_index(r, c)]
        weights.append([r + 1, c + 1, book.font_list[xf.font_index].weight,
                        book.format_map[xf.format_key].format_str])
json.dump({'widths': widths, 'heights': heights, 'weights': weights}, sys.stdout)
)";

QJsonDocument run(const char *script, const QStringList &args)
{
    QProcess p;
    // With -c, Python puts the first of args at sys.argv[1], where both scripts look for the file
    // name.
    p.start(XlrdOracle::python(), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    // The wait is false both when Python cannot be started and when it runs longer than 240
    // seconds. ADD_FAILURE does not end the test, so callers go on with the null document, whose
    // array() and object() are empty.
    if (!p.waitForFinished(240000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd failed: " << p.readAllStandardError().toStdString();
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

}  // namespace

QList<XlrdSheet> XlrdOracle::read(const QString &fileName, int maxRows)
{
    QList<XlrdSheet> sheets;
    const QJsonArray all = run(DumpScript, {fileName, QString::number(maxRows)}).array();
    for (const QJsonValue &v : all) {
        const QJsonObject o = v.toObject();
        XlrdSheet sheet;
        sheet.name = o.value(QLatin1String("name")).toString();
        sheet.rows = o.value(QLatin1String("rows")).toInt();
        sheet.columns = o.value(QLatin1String("columns")).toInt();
        for (const QJsonValue &c : o.value(QLatin1String("cells")).toArray()) {
            const QJsonArray cell = c.toArray();
            const QString kind = cell[2].toString();
            // strtod reads the hexadecimal form exactly: 0.1 arrives as 0x1.999999999999ap-4 and
            // becomes the same double again. A kind other than n, b or e is taken as text.
            const TCellValue value = kind == QLatin1String("n")
                ? TCellValue(std::strtod(cell[3].toString().toLatin1().constData(), nullptr))
                : kind == QLatin1String("b") ? TCellValue::Boolean(cell[3].toInt() != 0)
                : kind == QLatin1String("e") ? TCellValue::Error(quint8(cell[3].toInt()))
                                             : TCellValue(cell[3].toString());
            sheet.cells.insert({cell[0].toInt(), cell[1].toInt()}, value);
        }
        sheets.append(sheet);
    }
    return sheets;
}

XlrdFormat XlrdOracle::readFormat(const QString &fileName, int sheetIndex)
{
    XlrdFormat format;
    const QJsonObject o = run(FormatScript, {fileName, QString::number(sheetIndex)}).object();
    const QJsonObject widths = o.value(QLatin1String("widths")).toObject();
    // The JSON keys are 0-based column numbers written as text, so they are turned back into
    // integers here.
    for (auto it = widths.begin(); it != widths.end(); ++it)
        format.columnWidths.insert(it.key().toInt(), it.value().toInt());
    const QJsonObject heights = o.value(QLatin1String("heights")).toObject();
    for (auto it = heights.begin(); it != heights.end(); ++it)
        format.rowHeights.insert(it.key().toInt(), it.value().toInt());
    for (const QJsonValue &w : o.value(QLatin1String("weights")).toArray()) {
        const QJsonArray a = w.toArray();
        // An entry is row, column, weight and format string, so both maps get the same 1-based
        // keys.
        format.fontWeights.insert({a[0].toInt(), a[1].toInt()}, a[2].toInt());
        format.numberFormats.insert({a[0].toInt(), a[1].toInt()}, a[3].toString());
    }
    return format;
}
