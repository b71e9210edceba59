/*
 * Converts between register words, the texts pages show and edit, and the comma-led hex bytes of a
 * request. Typed entries pass through PackEntryText, which refuses empty fields before
 * PackTwoDigitGroups pads each field, and EntryFields then reads the result in fixed pairs.
 * Formatting out of registers does no range check, while the functions that read typed text or
 * build request bytes raise EConvertError on input they refuse. The radio helpers translate
 * between a register code and two buttons and keep a code that the buttons cannot tell apart.
 */
#include "shell/settingsfile/MeterTextHelpers.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/controls/PageLayout.h"

#include <QAbstractButton>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

int High(quint16 Word) { return Word >> 8; }
int Low(quint16 Word) { return Word & 0xFF; }

// The decimal number in characters From..From+Length-1 (1-based) of Text.
int DecimalField(const QString &Text, int From, int Length)
{
    // A text that ends early gives a short or empty field: "5" still reads as 5, but an empty
    // field fails the conversion and raises.
    const QString Field = Text.mid(From - 1, Length);
    bool Ok = false;
    const int Value = Field.toInt(&Ok, 10);
    if (!Ok)
        throw EConvertError::OfText(Field, QStringLiteral("is not a valid integer value"));
    return Value;
}

int PairField(const QString &Text, int From)
{
    return DecimalField(Text, From, 2);
}

QString HexWordOf(int Value)
{
    if (Value < 0 || Value > 0xFFFF)
        throw EConvertError::OfText(QString::number(Value), QStringLiteral("is out of range (0..65535)"));
    return FormatHexWord(quint16(Value));
}


bool IsGroupSeparator(QChar C)
{
    return C == QLatin1Char(' ') || C == QLatin1Char(':') || C == QLatin1Char('-')
        || C == QLatin1Char('/');
}

// Only a single character is padded to a pair. An empty group becomes one "0" and a longer group
// keeps its length, so a reader that cuts fixed pairs has to rule out both first.
QString PaddedGroup(const QString &Group)
{
    const QString Trimmed = Group.trimmed();
    return Trimmed.size() < 2 ? QLatin1Char('0') + Trimmed : Trimmed;
}

}  // namespace

QString TMeterTextHelpers::FormatTwoDigits(int Value)
{
    const QString Text = QString::number(Value);
    return Text.size() == 1 ? QLatin1Char('0') + Text : Text;
}

QString TMeterTextHelpers::FormatMonthDayId(int Month, int Day, int Id)
{
    return FormatTwoDigits(Month) + QLatin1Char('-') + FormatTwoDigits(Day) + QLatin1Char(' ')
        + FormatTwoDigits(Id);
}

QString TMeterTextHelpers::FormatHourMinuteId(int Hour, int Minute, int Id)
{
    return FormatTwoDigits(Hour) + QLatin1Char(':') + FormatTwoDigits(Minute) + QLatin1Char(' ')
        + FormatTwoDigits(Id);
}

// 0x0309 and 0x1800 give "03/09/2024"; the low byte of R2 is ignored.
QString TMeterTextHelpers::FormatPackedDateMDY(quint16 R1, quint16 R2)
{
    return FormatTwoDigits(High(R1)) + QLatin1Char('/') + FormatTwoDigits(Low(R1))
        + QLatin1Char('/') + QString::number(High(R2) + 2000);
}

QString TMeterTextHelpers::FormatStampDate(quint16 R1, quint16 R2)
{
    return QString::number(High(R1) + 2000) + QLatin1Char('-') + FormatTwoDigits(Low(R1))
        + QLatin1Char('-') + FormatTwoDigits(High(R2));
}

// R2 is the same middle register FormatStampDate takes its day from; here its low byte is the
// hour. 0x0F0A holds day 15 and hour 10, and with 0x1E05 it gives "10:30:05".
QString TMeterTextHelpers::FormatStampTime(quint16 R2, quint16 R3)
{
    return FormatTwoDigits(Low(R2)) + QLatin1Char(':') + FormatTwoDigits(High(R3))
        + QLatin1Char(':') + FormatTwoDigits(Low(R3));
}

QString TMeterTextHelpers::FormatLogTimeStamp(quint16 R1, quint16 R2, quint16 R3)
{
    return FormatPackedTimeStamp(R1, R2, R3);
}


TDateTime TMeterTextHelpers::DecodeLogDate(quint16 R1, quint16 R2)
{
    TDateTime Date = 0;
    // Years 2000..2099 only: the year byte is the year's last two digits.
    if (High(R1) <= 99 && DateTime::TryEncodeDate(2000 + High(R1), Low(R1), High(R2), Date))
        return Date;
    return DateTime::EncodeDate(2000, 1, 1);
}

TDateTime TMeterTextHelpers::DecodeLogTime(quint16 R2, quint16 R3)
{
    return DateTime::EncodeTime(Low(R2), High(R3), Low(R3), 0);
}

// Fields are cut at fixed positions, so leading zeros are required: "3/9/2024" yields "3/" as its
// month and raises.
TDateTime TMeterTextHelpers::ParseDateMDY(const QString &Text)
{
    return DateTime::EncodeDate(DecimalField(Text, 7, 4), DecimalField(Text, 1, 2),
                                DecimalField(Text, 4, 2));
}

QString TMeterTextHelpers::FormatDateMDY(TDateTime Date)
{
    int Year, Month, Day;
    DateTime::DecodeDate(Date, Year, Month, Day);
    return FormatTwoDigits(Month) + QLatin1Char('/') + FormatTwoDigits(Day) + QLatin1Char('/')
        + QString::number(Year);
}

QString TMeterTextHelpers::FormatHexByte(int Value)
{
    // The width of 2 below is only a minimum, so 256 would come out as three digits and spoil the
    // byte text.
    if (Value < 0 || Value > 0xFF)
        throw EConvertError::OfText(QString::number(Value), QStringLiteral("is out of range (0..255)"));
    return QStringLiteral(",%1").arg(Value, 2, 16, QLatin1Char('0')).toUpper();
}

QString TMeterTextHelpers::HexWordTextToBytes(const QString &Text)
{
    bool Ok = Text.size() == 4;
    if (Ok)
        Text.toUInt(&Ok, 16);
    // toUInt accepts a leading plus sign, so "+123" has four characters and would pass the tests
    // above.
    if (!Ok || Text.startsWith(QLatin1Char('+')) || Text.startsWith(QLatin1Char('-')))
        throw EConvertError::OfText(Text, QStringLiteral("is not a valid hexadecimal word"));
    return QLatin1Char(',') + Text.left(2) + QLatin1Char(',') + Text.mid(2);
}

// Characters 5-6 are skipped, which drops the century of a packed date: "03092024" gives
// ",03,09,18", since 24 is hex 18.
QString TMeterTextHelpers::ThreePairsToHexBytes(const QString &Text)
{
    return FormatHexByte(PairField(Text, 1)) + FormatHexByte(PairField(Text, 3))
        + FormatHexByte(PairField(Text, 7));
}



QString TMeterTextHelpers::PackTwoDigitGroups(const QString &Text)
{
    QString Rest = Text;
    QString Result;
    // Working from the back, each separator closes the group to its right, which is then cut off
    // Rest. "3-5 7" yields "07", then "05", and the "3" left over is padded after the loop.
    for (int I = Rest.size() - 1; I >= 0; --I) {
        if (!IsGroupSeparator(Rest.at(I)))
            continue;
        Result.prepend(PaddedGroup(Rest.mid(I + 1)));
        Rest.truncate(I);
    }
    return PaddedGroup(Rest) + Result;
}

QString TMeterTextHelpers::PackEntryText(const QString &Text)
{
    // Outer blanks are separators too, so without trimming they would count as empty fields.
    const QString Entry = Text.trimmed();
    bool FieldOpen = false;   // a field has begun since the last separator
    for (QChar C : Entry) {
        if (!IsGroupSeparator(C)) {
            FieldOpen = true;
            continue;
        }
        // Leaving here keeps FieldOpen false, so the single test after the loop catches a leading,
        // doubled or trailing separator as well as an empty text.
        if (!FieldOpen)
            break;
        FieldOpen = false;
    }
    if (!FieldOpen)
        throw EConvertError::OfText(Text, QStringLiteral("has an empty field"));
    return PackTwoDigitGroups(Entry);
}

QVector<int> TMeterTextHelpers::EntryFields(const QString &Text, int Count)
{
    const QString Packed = PackEntryText(Text);
    // Each group packs to at least two characters, so "12-31 140" gives seven where three fields
    // need six. The digit test matters because toInt below would silently turn a pair it cannot
    // read into 0.
    bool Exact = Packed.size() == 2 * Count;
    for (QChar C : Packed)
        Exact = Exact && C >= QLatin1Char('0') && C <= QLatin1Char('9');
    if (!Exact)
        throw EConvertError::OfText(Text, QStringLiteral("is not %1 fields of one or two digits").arg(Count));
    QVector<int> Fields;
    for (int I = 0; I < Count; ++I)
        Fields << Packed.mid(2 * I, 2).toInt();
    return Fields;
}

std::array<int, 4> TMeterTextHelpers::IPTextToOctets(const QString &Text)
{
    const QStringList Octets = Text.split(QLatin1Char('.'));
    std::array<int, 4> Values{};
    bool Ok = Octets.size() == 4;
    // Ok is tested first, so a text with fewer than four parts never reaches Octets.at.
    for (int I = 0; Ok && I < 4; ++I) {
        const QString Octet = Octets.at(I).trimmed();
        Values[I] = Octet.toInt(&Ok, 10);
        // toInt takes signed numbers, and "+1" or "-0" would pass the upper limit. Refusing signs
        // also rules out negative values, so no lower limit is needed.
        Ok = Ok && !Octet.startsWith(QLatin1Char('+')) && !Octet.startsWith(QLatin1Char('-'))
            && Values[I] <= 255;
    }
    if (!Ok)
        throw EConvertError::OfText(Text, QStringLiteral("is not a valid IP address"));
    return Values;
}



void TMeterTextHelpers::SetRadioPair(int Value, QAbstractButton *First, QAbstractButton *Second)
{
    // A negative value means no known choice; both buttons stay as they are.
    if (Value < 0)
        return;
    QAbstractButton *On = Value == 0 ? First : Second;
    QAbstractButton *Off = Value == 0 ? Second : First;
    // Checking comes first because Qt refuses to uncheck the checked button of an exclusive group;
    // once the other is on, the second call is harmless.
    On->setChecked(true);
    Off->setChecked(false);
}

int TMeterTextHelpers::GetRadioPair(const QAbstractButton *First, const QAbstractButton *Second)
{
    return CheckedRadioAt({First, Second});
}

int TMeterTextHelpers::StoredRadioPair(int Held, const QAbstractButton *First,
                                       const QAbstractButton *Second)
{
    return StoredChoice(Held, 2, GetRadioPair(First, Second));
}

// With Count 2, a held 3 shows as button 1: Shown 1 returns 3 unchanged, Shown 0 returns 0. A
// negative Held matches only Shown -1, where no button is checked.
int TMeterTextHelpers::StoredChoice(int Held, int Count, int Shown)
{
    const int ShownForHeld = Held < 0 ? -1 : std::min(Held, Count - 1);
    return Shown == ShownForHeld ? Held : Shown;
}

QString TMeterTextHelpers::RegisterText(const QVector<quint16> &Values, int First, int Count)
{
    // mid clips to the registers present, so a block that is too short gives a shorter text.
    const QString Text = TMeterIdentification::FromRegisters(Values.mid(First, Count));
    const int Zero = Text.indexOf(QChar(0));
    return Zero < 0 ? Text : Text.left(Zero);
}

// Octets are padded with blanks, not zeros; IPTextToOctets trims each octet, so this text can be
// read back.
QString TMeterTextHelpers::IPAddressText(quint16 High, quint16 Low)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(High >> 8, 3)
        .arg(High & 0xFF, 3)
        .arg(Low >> 8, 3)
        .arg(Low & 0xFF, 3);
}
