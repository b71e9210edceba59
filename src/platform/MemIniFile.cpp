#include "platform/MemIniFile.h"

#include "platform/TextConvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// New files get CR LF: the format was born on Windows and other readers of these files expect it.
const QString kNewFileEol = QStringLiteral("\r\n");
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Blanks and control characters off both ends, as the classic reader trims.
QStringView iniTrimmedView(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

QString trimmed(const QString &s)
{
    const QStringView t = iniTrimmedView(s);
    return t.size() == s.size() ? s : t.toString();
}

const QString kIniCrLf = QStringLiteral("\r\n");
const QString kIniCr = QStringLiteral("\r");
const QString kIniLf = QStringLiteral("\n");

QString firstLineEnd(const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && bytes.at(at) != '\r' && bytes.at(at) != '\n')
        ++at;
    if (at == bytes.size())
        return kNewFileEol;
    if (bytes.at(at) == '\r')
        return bytes.mid(at + 1, 1) == "\n" ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return QStringLiteral("\n");
}

// A line as UTF-8 when it is valid UTF-8, else as a single-byte (Latin-1) line.
QString decodeLine(QByteArrayView bytes)
{
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

bool isTextControl(uchar c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

// Each character folded as the comparison folds it, so that names equal but for case hash alike.
size_t TMemIniFile::Name::hash(QStringView s, size_t seed) noexcept
{
    size_t h = seed ^ 1469598103934665603ULL;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), s.at(++i).unicode());
        if (c < 0x80)
            c = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        else
            c = QChar::toCaseFolded(c);
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

TMemIniFile::TMemIniFile(const QString &fileName) : m_fileName(fileName), m_eol(kNewFileEol)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QByteArray bytes;
    m_error = readBounded(fileName, bytes);
    if (m_error.isEmpty())
        m_error = notTextReason(bytes);
    if (!m_error.isEmpty()) {
        // Read as text, it would come back re-encoded or mixed with new text in another encoding.
        m_loadFailed = true;
        m_notText = !m_openFailed;
        return;
    }
    // The lines give back the bytes they were read from: what was loaded is what they write.
    m_savedBytes = bytes;
    m_bom = bytes.startsWith(kUtf8Bom);
    if (m_bom)
        bytes.remove(0, kUtf8Bom.size());
    parse(bytes);
}

// Opened without waiting (a pipe would wait for a writer for ever) and looked at before a byte
// is read: only a regular file of at most MaxFileSize bytes is read, and no more than that even
// when it grows meanwhile.
QString TMemIniFile::readBounded(const QString &fileName, QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_openFailed = true;
        return qt_error_string(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder is no file that could be set aside: it stays, and writing it fails.
        m_openFailed = S_ISDIR(st.st_mode);
        return m_openFailed ? QStringLiteral("it is a folder, not a file")
                            : QStringLiteral("it is not a regular file (a device or a pipe)");
    }
    QFile file;
    if (st.st_size > MaxFileSize
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return st.st_size > MaxFileSize ? tooLargeReason() : file.errorString();
    }
    // As many bytes as the file holds and one more, which tells whether it grew meanwhile; a file
    // that grows is read on in small steps, never past the bound. (A read of the bound itself
    // would take 16 MB of memory for every file, however small.)
    qint64 want = st.st_size + 1;
    for (;;) {
        const QByteArray part = file.read(want);
        bytes += part;
        if (file.error() != QFileDevice::NoError) {
            m_openFailed = true;
            return file.errorString();
        }
        if (bytes.size() > MaxFileSize)
            return tooLargeReason();
        if (part.isEmpty())
            return QString();
        want = std::min<qint64>(64 * 1024, MaxFileSize + 1 - bytes.size());
    }
}

QString TMemIniFile::tooLargeReason()
{
    return QStringLiteral("it is larger than %1 MB, more than a settings file ever holds")
        .arg(MaxFileSize / (1024 * 1024));
}

QString TMemIniFile::notTextReason(const QByteArray &bytes)
{
    static const struct
    {
        QByteArray mark;
        const char *name;
    } marks[] = {
        // UTF-32 first: its little-endian mark begins like UTF-16's.
        {QByteArray("\xFF\xFE\x00\x00", 4), "UTF-32"},
        {QByteArray("\x00\x00\xFE\xFF", 4), "UTF-32"},
        {QByteArray("\xFF\xFE"), "UTF-16"},
        {QByteArray("\xFE\xFF"), "UTF-16"},
    };
    for (const auto &m : marks)
        if (bytes.startsWith(m.mark))
            return QStringLiteral("it is %1 text, not single-byte or UTF-8 text")
                .arg(QLatin1String(m.name));
    if (bytes.contains('\0'))
        return QStringLiteral("it holds NUL bytes");
    for (const char c : bytes)
        if ((uchar(c) < 0x20 && !isTextControl(uchar(c))) || uchar(c) == 0x7F)
            return QStringLiteral("it holds bytes that are not text");
    return QString();
}

void TMemIniFile::parse(const QByteArray &bytes)
{
    m_preamble.clear();
    m_sections.clear();
    m_source = bytes;
    m_eol = firstLineEnd(bytes);
    m_finalEol = true;
    QVector<Line> *target = &m_preamble;
    const char *const data = bytes.constData();
    for (qsizetype pos = 0; pos < bytes.size();) {
        Line line;
        qsizetype end = pos;
        while (end < bytes.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        line.from = pos;
        line.size = end - pos;
        line.asRead = true;   // its text is read from the bytes when asked (lineText)
        if (end + 1 < bytes.size() && data[end] == '\r' && data[end + 1] == '\n')
            line.eol = kIniCrLf;
        else if (end < bytes.size())
            line.eol = data[end] == '\r' ? kIniCr : kIniLf;
        pos = end + line.eol.size();
        if (line.eol.isEmpty()) {
            m_finalEol = false;
            line.eol = m_eol;
        }
        // Most lines are ASCII: widened on the stack, not decoded into a copy of their own; the
        // line's text is its bytes until it changes.
        const QByteArrayView lineBytes(data + line.from, line.size);
        const bool ascii = std::all_of(lineBytes.begin(), lineBytes.end(), [](char c) { return uchar(c) < 0x80; });
        const QString decoded = ascii ? QString() : decodeLine(lineBytes);
        QVarLengthArray<char16_t, 256> wide;
        QStringView whole = decoded;
        if (ascii) {
            wide.resize(lineBytes.size());
            for (qsizetype i = 0; i < lineBytes.size(); ++i)
                wide[i] = char16_t(uchar(lineBytes[i]));
            whole = QStringView(wide.constData(), wide.size());
        }
        const QStringView t = iniTrimmedView(whole);
        if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']')) {
            m_sections.append(Section{iniTrimmedView(t.sliced(1, t.size() - 2)).toString(), std::move(line), {}, {}});
            target = &m_sections.last().lines;
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (target != &m_preamble && !t.startsWith(u';') && eq >= 0) {
            line.isKey = true;
            line.key = iniTrimmedView(t.first(eq)).toString();
            line.value = iniTrimmedView(t.sliced(eq + 1)).toString();
        }
        target->append(std::move(line));
    }
    for (Section &s : m_sections)
        rebuildKeyIndex(s);
    rebuildSectionIndex();
}

QString TMemIniFile::lineText(const Line &l) const
{
    return l.asRead ? decodeLine(QByteArrayView(m_source.constData() + l.from, l.size)) : l.raw;
}

QByteArray TMemIniFile::bytes() const
{
    QByteArray out = m_bom ? kUtf8Bom : QByteArray();
    out.reserve(m_source.size() + out.size());
    qsizetype lastEol = 0;
    auto add = [&](const Line &l) {
        if (l.asRead)
            out.append(m_source.constData() + l.from, l.size);
        else
            out += l.raw.toUtf8();   // changed: its text is its own
        out += l.eol.toLatin1();
        lastEol = l.eol.size();
    };
    for (const Line &l : m_preamble)
        add(l);
    for (const Section &s : m_sections) {
        add(s.header);
        for (const Line &l : s.lines)
            add(l);
    }
    if (!m_finalEol)
        out.chop(lastEol);
    return out;
}

void TMemIniFile::rebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (int i = int(m_sections.size()) - 1; i >= 0; --i)
        m_sectionIndex[Name{m_sections.at(i).name}] = i;
}

// Walked backwards so that the first of two equal names wins.
void TMemIniFile::rebuildKeyIndex(Section &s)
{
    s.keys.clear();
    for (int i = int(s.lines.size()) - 1; i >= 0; --i) {
        if (s.lines.at(i).isKey)
            s.keys[Name{s.lines.at(i).key}] = i;
    }
}

const TMemIniFile::Line *TMemIniFile::findKey(const QString &section, const QString &ident) const
{
    const int si = m_sectionIndex.value(Name{section}, -1);
    if (si < 0)
        return nullptr;
    const Section &s = m_sections.at(si);
    const int li = s.keys.value(Name{ident}, -1);
    return li < 0 ? nullptr : &s.lines.at(li);
}

TMemIniFile::Section &TMemIniFile::sectionForWrite(const QString &section)
{
    const int si = m_sectionIndex.value(Name{section}, -1);
    if (si >= 0)
        return m_sections[si];
    Section s;
    s.name = section;
    s.header.raw = QLatin1Char('[') + section + QLatin1Char(']');
    s.header.eol = m_eol;
    Line empty;
    empty.eol = m_eol;
    s.lines.append(empty);   // the empty line that follows every section
    m_sections.append(s);
    m_sectionIndex.insert(Name{section}, int(m_sections.size()) - 1);
    return m_sections.last();
}

QString TMemIniFile::ReadString(const QString &section, const QString &ident,
                                const QString &def) const
{
    const Line *line = findKey(section, ident);
    return line ? line->value : def;
}

int TMemIniFile::ReadInteger(const QString &section, const QString &ident, int def) const
{
    int value;
    return TextConvert::TryStrToInt(ReadString(section, ident, QString()), value) ? value : def;
}

bool TMemIniFile::ReadBool(const QString &section, const QString &ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(const QString &section, const QString &ident, double def) const
{
    double value;
    return TextConvert::TryStrToFloat(ReadString(section, ident, QString()), value) ? value : def;
}

TDateTime TMemIniFile::ReadDate(const QString &section, const QString &ident,
                                TDateTime def) const
{
    TDateTime value;
    return TextConvert::TryStrToDate(ReadString(section, ident, QString()), value) ? value : def;
}

TDateTime TMemIniFile::ReadTime(const QString &section, const QString &ident,
                                TDateTime def) const
{
    TDateTime value;
    return TextConvert::TryStrToTime(ReadString(section, ident, QString()), value) ? value : def;
}

TDateTime TMemIniFile::ReadDateTime(const QString &section, const QString &ident,
                                    TDateTime def) const
{
    TDateTime value;
    return TextConvert::TryStrToDateTime(ReadString(section, ident, QString()), value) ? value
                                                                                       : def;
}

void TMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    // A line break inside a value would split the line and could forge keys or sections.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    Section &s = sectionForWrite(section);
    const Name folded{ident};
    const int at = s.keys.value(folded, -1);
    if (at >= 0) {
        Line &line = s.lines[at];
        if (line.value == trimmed(v))
            return;   // unchanged: the line keeps its own spelling and spacing
        line.raw = ident + QLatin1Char('=') + v;
        line.asRead = false;
        line.key = ident;
        line.value = trimmed(v);
        return;
    }
    int pos = 0;
    for (int i = 0; i < s.lines.size(); ++i) {
        if (s.lines.at(i).isKey)
            pos = i + 1;
    }
    Line line;
    line.raw = ident + QLatin1Char('=') + v;
    line.eol = m_eol;
    line.isKey = true;
    line.key = ident;
    line.value = trimmed(v);
    s.lines.insert(pos, line);
    s.keys.insert(folded, pos);   // only non-key lines follow, so no other index moves
}

void TMemIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TMemIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::WriteFloat(const QString &section, const QString &ident, double value)
{
    WriteString(section, ident, TextConvert::FloatToStr(value));
}

void TMemIniFile::WriteDate(const QString &section, const QString &ident, TDateTime value)
{
    WriteString(section, ident, TextConvert::DateToStr(value));
}

void TMemIniFile::WriteTime(const QString &section, const QString &ident, TDateTime value)
{
    WriteString(section, ident, TextConvert::TimeToStr(value));
}

void TMemIniFile::WriteDateTime(const QString &section, const QString &ident, TDateTime value)
{
    WriteString(section, ident, TextConvert::DateTimeToStr(value));
}

void TMemIniFile::ReadSections(QStringList &sections) const
{
    sections.clear();
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sectionIndex.value(Name{m_sections.at(i).name}) == i)
            sections << m_sections.at(i).name;
    }
}

void TMemIniFile::ReadSection(const QString &section, QStringList &keys) const
{
    keys.clear();
    const int si = m_sectionIndex.value(Name{section}, -1);
    if (si < 0)
        return;
    const Section &s = m_sections.at(si);
    for (int i = 0; i < s.lines.size(); ++i) {
        if (s.lines.at(i).isKey && s.keys.value(Name{s.lines.at(i).key}) == i)
            keys << s.lines.at(i).key;
    }
}

void TMemIniFile::ReadSectionValues(const QString &section, QStringList &values) const
{
    QStringList keys;
    ReadSection(section, keys);
    values.clear();
    for (const QString &key : keys)
        values << key + QLatin1Char('=') + ReadString(section, key, QString());
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    const int si = m_sectionIndex.value(Name{section}, -1);
    return si >= 0 && !m_sections.at(si).keys.isEmpty();
}

bool TMemIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return findKey(section, ident) != nullptr;
}

void TMemIniFile::EraseSection(const QString &section)
{
    const int si = m_sectionIndex.value(Name{section}, -1);
    if (si < 0)
        return;
    m_sections.remove(si);
    rebuildSectionIndex();
}

void TMemIniFile::DeleteKey(const QString &section, const QString &ident)
{
    const int si = m_sectionIndex.value(Name{section}, -1);
    if (si < 0)
        return;
    Section &s = m_sections[si];
    const int li = s.keys.value(Name{ident}, -1);
    if (li < 0)
        return;
    s.lines.remove(li);
    rebuildKeyIndex(s);
}

void TMemIniFile::Clear()
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_finalEol = true;
}

void TMemIniFile::GetStrings(QStringList &lines) const
{
    lines.clear();
    for (const Line &l : m_preamble)
        lines << lineText(l);
    for (const Section &s : m_sections) {
        lines << lineText(s.header);
        for (const Line &l : s.lines)
            lines << lineText(l);
    }
}

void TMemIniFile::SetStrings(const QStringList &lines)
{
    const QString eol = m_eol;
    parse(lines.isEmpty() ? QByteArray() : (lines.join(eol) + eol).toUtf8());
    m_eol = eol;
}

bool TMemIniFile::UpdateFile()
{
    m_error.clear();
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("No file name");
        return false;
    }
    if (m_loadFailed) {
        // Writing now would replace a file whose content never made it into memory.
        m_error = QStringLiteral("The file could not be read: ") + m_fileName;
        return false;
    }
    const QByteArray out = bytes();
    if (out == m_savedBytes && (QFile::exists(m_fileName) || out.isEmpty()))
        return true;
    QSaveFile file(m_fileName);
    // Unbuffered, so that a write the disk refuses fails here and the old file stays: a
    // buffered one would only fail inside commit(), which then puts the cut-off file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = file.errorString();
        return false;
    }
    if (!writeAll(file, out) || !file.commit()) {
        if (m_error.isEmpty())
            m_error = file.errorString();
        return false;
    }
    m_savedBytes = out;
    return true;
}

// A disk with less room than the text takes part of it and says nothing; the rest, written
// again, fails with the cause ("No space left on device"), which is kept in ErrorString.
bool TMemIniFile::writeAll(QSaveFile &file, const QByteArray &out)
{
    qsizetype written = 0;
    while (written < out.size()) {
        errno = 0;
        const qint64 n = file.write(out.constData() + written, out.size() - written);
        if (n <= 0) {
            const int cause = errno;
            m_error = file.error() != QFileDevice::NoError ? file.errorString()
                      : cause != 0                          ? qt_error_string(cause)
                                   : QStringLiteral("only %1 of %2 bytes could be written")
                                         .arg(written).arg(out.size());
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    return true;
}

void TMemIniFile::RemoveInterruptedSaves(const QString &fileName)
{
    // A save writes "<name>.XXXXXX" beside the file and renames it into place; one that was
    // killed before the rename leaves it behind.
    const QFileInfo info(fileName);
    const QDir dir = info.absoluteDir();
    static const QRegularExpression pattern(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QString prefix = info.fileName();
    for (const QFileInfo &entry : dir.entryInfoList({prefix + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.fileName().startsWith(prefix)
            && pattern.match(entry.fileName().mid(prefix.size())).hasMatch() && !entry.isSymLink())
            QFile::remove(entry.absoluteFilePath());
    }
}
