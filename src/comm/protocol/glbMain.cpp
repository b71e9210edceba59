/*
 * Implements small text helpers that share a few local functions. Values for request texts are
 * split into 16-bit words and written byte by byte through AppendHexByte, high byte first. The cut
 * functions take such texts apart again one field at a time, shortening the caller's string. The
 * name cleaners differ in the character set they pass to CleanName, and the degree texts depend on
 * whether the locale is Chinese in China.
 */
#include "comm/protocol/glbMain.h"

#include "platform/Prompt.h"

#include <cstring>

QString AppPath;
QStringList InstanceSlots;

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// The comma comes first on every byte, so pieces can be joined without further separators: 0x0A
// gives ",0A".
void AppendHexByte(QString &out, quint8 b)
{
    out.append(QLatin1Char(','));
    out.append(QLatin1Char(kHexDigits[b >> 4]));
    out.append(QLatin1Char(kHexDigits[b & 0x0F]));
}

// Repeated calls walk through the fields: "01,03,00" returns "01" and leaves "03,00". A trailing
// separator is lost, as "a," and "a" both return "a" and leave an empty text, so a loop that runs
// until Value is empty misses a last empty field.
QString CutField(QString &Value, QChar separator)
{
    const qsizetype at = Value.indexOf(separator);
    QString field;
    if (at < 0) {
        field = Value;
        Value.clear();
    } else {
        field = Value.left(at);
        Value.remove(0, at + 1);
    }
    return field;
}

// Trims characters up to the blank at both ends, then deletes every character of the set.
QString CleanName(const QString &Text, const char *set)
{
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text[first].unicode() <= ' ')
        ++first;
    while (last > first && Text[last - 1].unicode() <= ' ')
        --last;
    QString out;
    out.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        const ushort c = Text[i].unicode();
        // Characters from 128 up are kept without a lookup, because narrowing to char could turn
        // them into one of the set: U+013A would become ":". strchr also finds the terminating
        // zero, so a null character inside the text is deleted whatever the set.
        if (c >= 128 || !std::strchr(set, char(c)))
            out.append(Text[i]);
    }
    return out;
}

bool ChinaSystem(const QLocale &locale)
{
    // Both parts must match: a Chinese locale of another territory gets the two-character forms.
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

}  // namespace

QString FormatHexWord(quint16 Value)
{
    QString out;
    out.reserve(6);
    AppendHexByte(out, quint8(Value >> 8));
    AppendHexByte(out, quint8(Value & 0xFF));
    return out;
}

QString FormatHexDWord(quint32 Value)
{
    // 0x12345678 gives ",12,34,56,78".
    return FormatHexWord(quint16(Value >> 16)) + FormatHexWord(quint16(Value & 0xFFFF));
}

QString FormatHexSingle(float Value)
{
    quint32 bits;
    static_assert(sizeof(bits) == sizeof(Value));
    // Copying the bytes reads the bit pattern without converting the number: 1.0 is 0x3F800000 and
    // gives ",3F,80,00,00".
    std::memcpy(&bits, &Value, sizeof(bits));
    return FormatHexDWord(bits);
}

QString FormatHexTime(TDateTime Value)
{
    int hour, minute, second, msec;
    DateTime::DecodeTime(Value, hour, minute, second, msec);
    // Milliseconds are left out. 13:05:30 gives ",00,0D,00,05,00,1E".
    return FormatHexWord(quint16(hour)) + FormatHexWord(quint16(minute)) +
           FormatHexWord(quint16(second));
}

QString FormatHexDate(TDateTime Value)
{
    int year, month, day;
    DateTime::DecodeDate(Value, year, month, day);
    // 15 March 2024 gives ",07,E8,00,03,00,0F".
    return FormatHexWord(quint16(year)) + FormatHexWord(quint16(month)) +
           FormatHexWord(quint16(day));
}

QString FormatHexText(const QString &Text, int RegCount)
{
    QString out;
    if (RegCount <= 0)
        return out;
    // One byte per character, as the meters store texts.
    const QByteArray bytes = Text.toLatin1();
    // The length follows the registers, not the text: "AB" in two registers gives ",41,42,00,00",
    // and "ABC" in one is cut to ",41,42". Each byte takes three characters, hence the reserve.
    const qsizetype count = qsizetype(RegCount) * 2;
    out.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        AppendHexByte(out, i < bytes.size() ? quint8(bytes[i]) : 0);
    return out;
}

QStringView RequestBody(QStringView Request)
{
    // Without a comma indexOf gives -1, so mid starts at 0 and returns the whole text. The result
    // is a view and is valid only as long as the text behind Request.
    return Request.mid(Request.indexOf(QLatin1Char(',')) + 1);
}

QString CutCommaField(QString &Value)
{
    return CutField(Value, QLatin1Char(','));
}

QString CutSemicolonField(QString &Value)
{
    return CutField(Value, QLatin1Char(';'));
}

QString HexDumpText(QByteArrayView Data)
{
    QString Text;
    AppendHexDump(Text, Data);
    return Text;
}

// Written in place: the traffic panels dump every frame of a link polled as fast as it goes.
void AppendHexDump(QString &Text, QByteArrayView Data)
{
    const qsizetype From = Text.size();
    Text.resize(From + Data.size() * 3);
    // Taken after the resize, which may move the text to a new buffer. The loop fills exactly the
    // three characters per byte added there.
    QChar *At = Text.data() + From;
    for (const char c : Data) {
        *At++ = QLatin1Char(kHexDigits[quint8(c) >> 4]);
        *At++ = QLatin1Char(kHexDigits[quint8(c) & 0x0F]);
        *At++ = QLatin1Char(' ');
    }
}

QString ColumnLetters(int Column)
{
    QString out;
    while (Column > 0) {
        // There is no letter for zero, so one is taken off before each division. 28 becomes 27,
        // giving "B" and 1 left over; that becomes 0 and gives "A", so the result is "AB". 26
        // becomes 25 and gives "Z" alone.
        --Column;
        out.prepend(QLatin1Char(char('A' + Column % 26)));
        Column /= 26;
    }
    return out;
}

QString CleanDeviceMemo(const QString &Text)
{
    // Unlike a file name, a memo also loses its parentheses: "Meter (2)" becomes "Meter 2".
    return CleanName(Text, "()*/:<>?[\\]|\"");
}

QString CleanFileName(const QString &Text)
{
    return CleanName(Text, "*/:<>?[\\]|\"");
}

QString CleanConnectionName(const QString &Text)
{
    return CleanName(Text, "()*+,/:;<=>?[\\]|\"");
}

QString CleanHostName(const QString &Text)
{
    // The set contains the blank, so blanks inside the name go as well as those at the ends.
    return CleanName(Text, " !#$%&'()*+,/:;<=>?[\\]^{|}~@`\"");
}

// A blank the deleted characters leave at either end goes as well: a name travels through
// settings files, which keep no blanks there.
QString CleanItemName(const QString &Text)
{
    // The second pass has an empty set and is there for its trimming: "a *" becomes "a " in the
    // first pass and "a" in the second.
    return CleanName(CleanName(Text, "!*+,.:;<=>?[\\]|\""), "");
}

QString DegreeSignText(const QLocale &SystemLocale)
{
    Q_UNUSED(SystemLocale);   // the same sign either way once texts are Unicode
    return QStringLiteral("\u00B0");
}

QString DegreeCelsiusText(const QLocale &SystemLocale)
{
    // U+2103 is a single character, while the other form is the degree sign followed by "C"; the
    // length of the text therefore depends on the locale.
    return ChinaSystem(SystemLocale) ? QStringLiteral("\u2103") : QStringLiteral("\u00B0C");
}

QString DegreeFahrenheitText(const QLocale &SystemLocale)
{
    return ChinaSystem(SystemLocale) ? QStringLiteral("\u2109") : QStringLiteral("\u00B0F");
}

QString DegreeSignText()
{
    return DegreeSignText(QLocale::system());
}

QString DegreeCelsiusText()
{
    // Asks for the system's locale, not the default QLocale(), so a number format set for the
    // program does not change the sign.
    return DegreeCelsiusText(QLocale::system());
}

QString DegreeFahrenheitText()
{
    return DegreeFahrenheitText(QLocale::system());
}

bool InputQueryWithFont(const QString &Caption, const QString &Prompt, QString &Value)
{
    // The parameter Prompt does not get in the way of Prompt::input, because a name before "::" is
    // looked up among namespaces and types only.
    return Prompt::input(Caption, Prompt, Value, 255);
}
