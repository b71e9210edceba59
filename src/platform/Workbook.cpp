/*
 * Holds a workbook's sheets, shared text pool and global records, and moves them between memory
 * and file. Reading unwraps the OLE2 container and hands its one stream to the BIFF reader, which
 * fills an unfinished workbook. Saving runs the other way: encode() compacts the texts and lays
 * out the stream as pieces, and writeFile() wraps them in a container and replaces the file. The
 * file name and format kept here are those that save() uses, and saveAs() changes them only after
 * the write has succeeded.
 */
#include "platform/Workbook.h"

#include "platform/BiffDefaults.h"
#include "platform/BiffReader.h"
#include "platform/BiffWriter.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Reader.h"
#include "platform/Ole2Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString StreamName = QStringLiteral("Workbook");

QString shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

}  // namespace

TWorkbook::TWorkbook(const QStringList &sheetNames) : m_globals(TBiffDefaults::globals())
{
    for (const QString &name : sheetNames)
        addSheet(name);
}

// Leaves out the default globals and the default sheet, since the reader fills in what the file
// holds.
TWorkbook::TWorkbook(Unread)
{
}

TWorkbook::~TWorkbook() = default;

std::unique_ptr<TWorkbook> TWorkbook::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(QStringLiteral("Cannot open \"%1\": %2")
                                 .arg(shown(fileName), file.errorString()));
    return read(fileName, file.readAll());
}

std::unique_ptr<TWorkbook> TWorkbook::read(const QString &fileName, const QByteArray &bytes)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<TWorkbook> book(new TWorkbook(Unread{}));
    try {
        const TOle2Reader container(bytes);
        if (!container.hasStream(StreamName))
            throw EWorkbookError(QStringLiteral("The file is not an Excel 97-2003 workbook."));
        TBiffReader::read(container.stream(StreamName), *book);
    } catch (const EWorkbookError &e) {
        // Errors from the container, the missing stream and the records are all caught here and
        // raised again with the file name in front, so the readers need not know it.
        throw EWorkbookError(QStringLiteral("Cannot open \"%1\": %2").arg(shown(fileName), e.message()));
    }
    return book;
}

std::unique_ptr<TWorkbook> TWorkbook::open(const QString &fileName)
{
    std::unique_ptr<TWorkbook> book = read(fileName);
    // Set only here and not in read(), so that a workbook made by fromTemplate() stays unnamed and
    // save() refuses it.
    book->m_fileName = fileName;
    return book;
}

std::unique_ptr<TWorkbook> TWorkbook::open(const QString &fileName, const QByteArray &bytes)
{
    std::unique_ptr<TWorkbook> book = read(fileName, bytes);
    book->m_fileName = fileName;
    return book;
}

std::unique_ptr<TWorkbook> TWorkbook::fromTemplate(const QString &templateName)
{
    std::unique_ptr<TWorkbook> book = read(templateName);
    // Every workbook made from it would lack what the reading passed over, and might not read
    // back in other programs at all.
    if (!book->m_readProblems.isEmpty())
        throw EWorkbookError(QStringLiteral("Cannot open \"%1\": It does not read back whole: %2.")
                                 .arg(shown(templateName),
                                      book->m_readProblems.join(QStringLiteral(", "))));
    // A template file would otherwise pass on its own format, and the new workbook would be saved
    // as a template again.
    book->m_format = TWorkbookFormat::Normal;
    return book;
}

TWorksheet &TWorkbook::sheet(int number)
{
    // Casting const away is sound here, as this overload runs only on a workbook that is not
    // const.
    return const_cast<TWorksheet &>(std::as_const(*this).sheet(number));
}

const TWorksheet &TWorkbook::sheet(int number) const
{
    if (number < 1 || number > sheetCount())
        throw EWorkbookError(QStringLiteral("The workbook has no worksheet %1 (it has %2).")
                                 .arg(number)
                                 .arg(sheetCount()));
    return *m_sheets[size_t(number - 1)];
}

TWorksheet &TWorkbook::sheet(const QString &name)
{
    return const_cast<TWorksheet &>(std::as_const(*this).sheet(name));
}

const TWorksheet &TWorkbook::sheet(const QString &name) const
{
    if (TWorksheet *found = findSheet(name))
        return *found;
    throw EWorkbookError(QStringLiteral("The workbook has no worksheet \"%1\".").arg(name));
}

TWorksheet *TWorkbook::findSheet(const QString &name) const
{
    // A linear search; null when nothing matches. The sheet still belongs to the workbook.
    for (const auto &s : m_sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

void TWorkbook::checkSheetName(const QString &name) const
{
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    const bool badChar = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return forbidden.contains(c); });
    // At most 31 UTF-16 units, none of the forbidden characters, and no apostrophe at either end;
    // one inside the name is allowed.
    if (name.isEmpty() || name.size() > 31 || badChar || name.startsWith(u'\'') || name.endsWith(u'\''))
        throw EWorkbookError(QStringLiteral("\"%1\" is not a valid worksheet name.").arg(name));
    if (findSheet(name))
        throw EWorkbookError(QStringLiteral("The workbook has a worksheet \"%1\" already.").arg(name));
}

TWorksheet &TWorkbook::addSheet(const QString &name)
{
    QString chosen = name;
    // Only an empty name is searched for: with two sheets "Sheet3" is tried first, then "Sheet4"
    // if that is taken in any letter case. A name passed in is never altered, so a clash ends in
    // the check below.
    for (int n = sheetCount() + 1; chosen.isEmpty() || (name.isEmpty() && findSheet(chosen)); ++n)
        chosen = QStringLiteral("Sheet%1").arg(n);
    checkSheetName(chosen);
    return appendSheet(chosen, TBiffDefaults::sheet(m_sheets.empty()));
}

TWorksheet &TWorkbook::appendSheet(const QString &name, TBiffSheetRecords records)
{
    // Sheets are held by pointer, so a reference returned from here stays good when the vector
    // grows.
    m_sheets.push_back(std::unique_ptr<TWorksheet>(
        new TWorksheet(name, m_pool, m_globals.cellXf, m_globals.xfCount, std::move(records))));
    return *m_sheets.back();
}

void TWorkbook::compactStrings()
{
    if (!m_pool.wantsCompaction())
        return;
    // Compacting renumbers the texts, and the cells refer to them by number. Every grid must
    // therefore be remapped before anything reads a text, and the string table written so far is
    // dropped because it follows the old numbers.
    const QVector<quint32> map = m_pool.compact();
    for (const auto &s : m_sheets)
        s->m_grid.remapTexts(map);
    m_sst.clear();
}

void TWorkbook::save()
{
    if (m_fileName.isEmpty())
        throw EWorkbookError(QStringLiteral("The workbook has no file name yet."));
    saveAs(m_fileName, m_format);
}

void TWorkbook::saveAs(const QString &fileName, TWorkbookFormat format)
{
    // Written first: if this raises, the workbook keeps its old name and format, and a later
    // save() still goes to the old file.
    writeFile(fileName, encode(format));
    m_fileName = fileName;
    m_format = format;
}

QList<QByteArray> TWorkbook::encode(TWorkbookFormat format, TWorkbookPlaces *places)
{
    if (m_sheets.empty())
        throw EWorkbookError(QStringLiteral("A workbook needs at least one worksheet."));
    // Must come before the writer runs, as it may change the text numbers in the cells.
    compactStrings();
    return TBiffWriter::write(*this, format == TWorkbookFormat::Template, places);
}

void TWorkbook::writeFile(const QString &fileName, const QList<QByteArray> &pieces)
{
    QSaveFile file(fileName);
    // Unbuffered: a write that fails is seen by the save file, which then keeps the old file.
    // A buffered write that fails only when the buffer is flushed at the commit would let a
    // cut-off file take the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EWorkbookError(QStringLiteral("Cannot save \"%1\": %2")
                                 .arg(shown(fileName), file.errorString()));
    try {
        // If this raises, the save file is destroyed without a commit, which discards the
        // temporary file and leaves the old one in place.
        TOle2Writer::write(file, StreamName, pieces);
    } catch (const EWorkbookError &e) {
        throw EWorkbookError(QStringLiteral("Cannot save \"%1\": %2").arg(shown(fileName), e.message()));
    }
    // The temporary file is synced to the disk before it takes the file's place.
    if (!file.commit())
        throw EWorkbookError(QStringLiteral("Cannot save \"%1\": %2")
                                 .arg(shown(fileName), file.errorString()));
}

void TWorkbook::writeFile(const QString &fileName, const QList<QByteArray> &pieces,
                          const std::function<void(const QString &)> &beforeReplace)
{
    // The temporary file lies in the same folder, "book.xls.saving" beside "book.xls", so the
    // rename stays within one file system and replaces the file in a single step. A leftover of
    // that name is truncated.
    const QString temporary = fileName + QStringLiteral(".saving");
    QFile file(temporary);
    // Always raises, so nothing after a call to it runs. The reason is passed in as a finished
    // text, taken before closing and removing can change the file's error or errno.
    const auto fail = [&](const QString &why) {
        file.close();
        QFile::remove(temporary);
        throw EWorkbookError(QStringLiteral("Cannot save \"%1\": %2").arg(shown(fileName), why));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(file.errorString());
    try {
        TOle2Writer::write(file, StreamName, pieces);
    } catch (const EWorkbookError &e) {
        fail(e.message());
    }
    // Synced before the rename; otherwise a crash could leave the final name on a file whose bytes
    // never reached the disk.
    if (::fsync(file.handle()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Closed before the callback, which gets only the name and may open the file itself.
    file.close();
    try {
        beforeReplace(temporary);
    } catch (...) {
        QFile::remove(temporary);
        // Raised again unchanged, so the caller sees its own exception and not a save error.
        throw;
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(fileName).constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The new name is on the disk too, not only the new bytes.
    const int folder = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file has been replaced by now, so a folder that cannot be opened does not turn the save
    // into a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}
