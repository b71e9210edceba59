#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// An ini file held in memory: "[Section]" lines and "Key=Value" lines, read whole at creation
// and written whole by UpdateFile().
//
// Reading follows the classic rules: lines are taken trimmed, lines starting with ";" and lines
// before the first section are no keys, a key line splits at its first "=" and both sides are
// trimmed, sections and keys match without regard to case, the first of two equal sections or
// keys wins. A malformed number, date or time reads as the caller's default.
//
// The text itself is kept as it was: comments, blank lines, foreign sections and odd spacing
// survive, and only the lines of changed keys are rewritten ("Key=Value"). A line that was not
// changed goes back to the file as the bytes it was read from; a changed or new line is written
// in UTF-8. Each line is read as UTF-8 when it is valid UTF-8, else as Latin-1 (an old
// single-byte file). New keys go after the last key of their section; new sections go to the
// end of the file, followed by an empty line.
//
// Only a regular file of at most MaxFileSize bytes is read: a device, a pipe, a folder or a larger
// file is refused before a byte is read (no wait, no read without end), as a file that holds no
// text is. A file that is no text (NUL bytes, a UTF-16 or UTF-32 byte-order mark, control characters
// other than tab, form feed and line ends) is not read: LoadFailed() and NotText() are true,
// ErrorString() says why, and UpdateFile() never replaces it.
class QSaveFile;

class TMemIniFile
{
public:
    // More than any settings file holds: the largest file that is read.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Loads the file when it exists; a missing file gives an empty ini file.
    explicit TMemIniFile(const QString &fileName = QString());

    const QString &FileName() const { return m_fileName; }
    // The reason of the last failed load or UpdateFile(), empty when it succeeded.
    const QString &ErrorString() const { return m_error; }
    bool LoadFailed() const { return m_loadFailed; }
    // The file could be opened but is no text file this reads: a device or a pipe, larger than
    // MaxFileSize or holding no text (a folder or a file that cannot be opened is none of these).
    bool NotText() const { return m_notText; }

    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    int ReadInteger(const QString &section, const QString &ident, int def) const;
    bool ReadBool(const QString &section, const QString &ident, bool def) const;
    double ReadFloat(const QString &section, const QString &ident, double def) const;
    TDateTime ReadDate(const QString &section, const QString &ident, TDateTime def) const;
    TDateTime ReadTime(const QString &section, const QString &ident, TDateTime def) const;
    TDateTime ReadDateTime(const QString &section, const QString &ident, TDateTime def) const;

    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);
    void WriteFloat(const QString &section, const QString &ident, double value);
    void WriteDate(const QString &section, const QString &ident, TDateTime value);
    void WriteTime(const QString &section, const QString &ident, TDateTime value);
    void WriteDateTime(const QString &section, const QString &ident, TDateTime value);

    void ReadSections(QStringList &sections) const;
    void ReadSection(const QString &section, QStringList &keys) const;
    void ReadSectionValues(const QString &section, QStringList &values) const;   // "Key=Value"
    bool SectionExists(const QString &section) const;   // has at least one key
    bool ValueExists(const QString &section, const QString &ident) const;
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    void Clear();

    // The whole text as lines (without line ends), and replacing it by such lines.
    void GetStrings(QStringList &lines) const;
    void SetStrings(const QStringList &lines);

    // Writes the whole text when it differs from what was loaded or last written: to a
    // temporary file in the same folder, then renamed into place. Returns false (and sets
    // ErrorString) when the file could not be written; the old file then stays as it was.
    bool UpdateFile();

    // Removes what saves of FileName killed before their end left beside it ("Name.XXXXXX"),
    // for the program's start while nothing else writes the file.
    static void RemoveInterruptedSaves(const QString &fileName);

private:
    // A section's or key's name as the file matches it: without regard to case.
    struct Name
    {
        QString text;
        bool operator==(const Name &other) const
        {
            return text.compare(other.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const Name &name, size_t seed = 0) noexcept { return hash(name.text, seed); }
        static size_t hash(QStringView text, size_t seed) noexcept;
    };
    struct Line
    {
        QString raw;           // the line's text once changed (lineText gives it either way)
        qsizetype from = 0;    // the line as read, bytes from..from + size of m_source,
        qsizetype size = 0;    // while raw is unchanged
        bool asRead = false;   // from and size hold raw
        QString eol;
        bool isKey = false;
        QString key;     // trimmed, for key lines
        QString value;   // trimmed, for key lines
    };
    struct Section
    {
        QString name;
        Line header;
        QVector<Line> lines;
        QHash<Name, int> keys;   // key -> index of its first line
    };

    QString readBounded(const QString &fileName, QByteArray &bytes);
    static QString tooLargeReason();
    static QString notTextReason(const QByteArray &bytes);
    bool writeAll(QSaveFile &file, const QByteArray &out);
    void parse(const QByteArray &bytes);
    QByteArray bytes() const;
    QString lineText(const Line &l) const;
    void rebuildSectionIndex();
    static void rebuildKeyIndex(Section &s);
    const Line *findKey(const QString &section, const QString &ident) const;
    Section &sectionForWrite(const QString &section);

    QString m_fileName;
    QString m_error;
    bool m_loadFailed = false;
    bool m_notText = false;
    bool m_openFailed = false;   // it could not be opened or read at all
    bool m_bom = false;
    QString m_eol;            // the line end of new lines: the file's own, CR LF for a new file
    bool m_finalEol = true;   // false when the last line had no line end
    QVector<Line> m_preamble;            // lines before the first section
    QVector<Section> m_sections;
    QHash<Name, int> m_sectionIndex;     // name -> index of its first section
    QByteArray m_source;                 // the text the lines were read from (no mark)
    QByteArray m_savedBytes;             // the file as loaded or last written
};
