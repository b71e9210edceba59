#pragma once

#include "platform/BiffGlobals.h"
#include "platform/BiffSstWriter.h"
#include "platform/StringPool.h"
#include "platform/Worksheet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// File formats a workbook is saved in, numbered as the spreadsheet program numbers them.
enum class TWorkbookFormat { Normal = -4143, Template = 17 };

// A workbook in the Excel 97-2003 format (".xls", and ".xlt" for templates): named worksheets
// in order, read from and written to the binary file without any spreadsheet program. Records
// of a file that this layer does not interpret (fonts, formats, column widths, window
// settings) are kept and written back. Saving writes a temporary file and renames it into
// place, so a crash leaves the previous file whole. Failures raise EWorkbookError.
struct TWorkbookPlaces;

class TWorkbook
{
public:
    // A new workbook with the given sheets.
    explicit TWorkbook(const QStringList &sheetNames = {QStringLiteral("Sheet1")});
    ~TWorkbook();
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    // An existing workbook; save() writes it back to the same file.
    static std::unique_ptr<TWorkbook> open(const QString &fileName);
    // The same from the file's bytes, read already.
    static std::unique_ptr<TWorkbook> open(const QString &fileName, const QByteArray &bytes);
    // A new, unnamed workbook with the sheets, cells and formats of a template (or of any
    // workbook); it needs saveAs() before save(). A template with read problems is refused.
    static std::unique_ptr<TWorkbook> fromTemplate(const QString &templateName);

    const QString &fileName() const { return m_fileName; }
    // What reading the file passed over without refusing it (a shared-text count that differs
    // from the texts there, a sheet without its end, a record dropped); empty when the file read
    // back whole. A workbook with any would lose them when saved over its file.
    const QStringList &readProblems() const { return m_readProblems; }
    TWorkbookFormat format() const { return m_format; }

    int sheetCount() const { return int(m_sheets.size()); }
    TWorksheet &sheet(int number);                 // 1-based
    const TWorksheet &sheet(int number) const;
    TWorksheet &sheet(const QString &name);        // names compare without regard to case
    const TWorksheet &sheet(const QString &name) const;
    TWorksheet *findSheet(const QString &name) const;
    // Adds a sheet after the last one; without a name it gets the first free "SheetN" from the
    // new sheet count on.
    TWorksheet &addSheet(const QString &name = QString());

    void save();
    void saveAs(const QString &fileName, TWorkbookFormat format = TWorkbookFormat::Normal);

    // A save in two halves, so that the file can be written in another thread: encode() lays
    // out the workbook's stream in the workbook's own thread; writeFile() writes such a stream
    // to a file (temporary file, sync, rename) and may run in any thread, as it touches no
    // workbook. The pieces share the workbook's buffers: let them go before the workbook is
    // encoded again, or the next encoding copies them.
    // With places, laid out for rows to be added in place later (TWorkbookAppender), and
    // places tells where.
    QList<QByteArray> encode(TWorkbookFormat format = TWorkbookFormat::Normal,
                             TWorkbookPlaces *places = nullptr);
    static void writeFile(const QString &fileName, const QList<QByteArray> &pieces);
    // The same with a step between: the stream is written to a temporary file beside the file
    // and synced, beforeReplace(temporary) runs, and then the temporary file takes the file's
    // place. When any step fails (beforeReplace raising) the file stays as it was.
    static void writeFile(const QString &fileName, const QList<QByteArray> &pieces,
                          const std::function<void(const QString &temporary)> &beforeReplace);

private:
    friend class TBiffReader;
    friend class TBiffWriter;
    friend class TSheetCopy;
    struct Unread {};
    explicit TWorkbook(Unread);

    static std::unique_ptr<TWorkbook> read(const QString &fileName);
    static std::unique_ptr<TWorkbook> read(const QString &fileName, const QByteArray &bytes);
    void checkSheetName(const QString &name) const;
    TWorksheet &appendSheet(const QString &name, TBiffSheetRecords records);
    void compactStrings();

    TBiffGlobals m_globals;
    TStringPool m_pool;
    std::vector<std::unique_ptr<TWorksheet>> m_sheets;
    TBiffSstWriter m_sst;                          // the string table as far as written
    QString m_fileName;
    TWorkbookFormat m_format = TWorkbookFormat::Normal;
    QStringList m_readProblems;
};
