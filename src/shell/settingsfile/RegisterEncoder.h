#pragma once

#include "platform/EConvertError.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class TSettingsImage;

// How settings-image fields become register words for the settings writers of every series. Every encoder
// checks its value and raises EConvertError naming the field when the value is no number, does
// not fit its register, or a text is longer than its registers hold: nothing is ever wrapped or
// cut. Password fields are named but their values never appear in a message.

enum class TRegisterEncoding {
    Zero,         // the word 0
    Integer,      // an Integer field plus Arg
    IntegerOrNone, // an Integer field, none (-1) as FFFF
    Flag,         // a Boolean field: 1 or 0
    Number,       // a numeric text field
    Scaled,       // a number text times Arg, rounded half to even
    SignedScaled, // the same read as a signed word (-32768..32767)
    Scaled32,     // the same in two registers, high word first
    Text,         // a text of Arg registers, two characters each, zero padded
    Address,      // an IPv4 address text in two registers
    Bits,         // bit n-1 := the field numbered n (n = First .. First + Arg - 1)
    Pairs,        // the same with two bits per field
    Triples,      // Arg fields of three registers from "MM-DD ID" / "HH:MM ID" texts
    AlarmItem,    // Arg texts converted as the alarm item held in the Integer field Other
    Analog,       // Arg texts converted as the analog type held in the Integer field Other
    AlarmDelay,   // an alarm delay text
};

// One field (or a run of numbered fields) at its register. In Key and Other, "%1" stands for the
// caller's prefix and "%2" for the number of a field within its run.
struct TRegisterRow
{
    quint16 Register;
    const char *Key;
    TRegisterEncoding Encoding;
    int Arg = 0;
    const char *Other = nullptr;
    int First = 1;
};

// The series' own conversions of setpoint and delay texts that the encoder calls for the rows
// that name them. Each raises EConvertError for a text it cannot convert.
class IRegisterTextConversion
{
public:
    virtual ~IRegisterTextConversion() = default;
    // A setpoint text of the alarm item (or channel) Item.
    virtual qint32 AlarmItemTextToRaw(int Item, const QString &Text) const = 0;
    // An analog-output point text of the analog type Type.
    virtual qint32 AnalogTextToRaw(int Type, const QString &Text) const = 0;
    virtual qint32 AlarmDelayTextToRaw(const QString &Text) const = 0;
    // Whether the meter's ratios that set-points convert by are known: read from the meter. Before,
    // an import checks a set-point's form alone (the file may be meant for a meter of other ratios).
    virtual bool RatiosKnown() const { return true; }
};

class TRegisterEncoder
{
public:
    TRegisterEncoder(const TSettingsImage &Settings, const IRegisterTextConversion &Conversion);

    // The encoder that checks the values a device settings file brings (Image) with the
    // writers' own encodings before the import takes them. Texts left empty are not checked
    // (a window that never read its meter writes them so); decimal texts written with the other
    // decimal separator are brought to this computer's in Image; the alarm and analog output
    // values convert as the writers convert them, by the item or type the file selects for them
    // and the meter's ratios (while these are not known, only their form is checked), and a value
    // beyond its register is refused naming the range the item takes.
    static TRegisterEncoder ForImport(TSettingsImage &Image,
                                      const IRegisterTextConversion &Conversion);
    // The same for a series without alarm or analog text conversions of its own (rows of those
    // encodings are then a program error), and its writers' encoder.
    static TRegisterEncoder ForImport(TSettingsImage &Image);
    static TRegisterEncoder ForWriters(const TSettingsImage &Settings);
    const TSettingsImage &Settings() const { return FSettings; }
    // Whether Key's text is left unchecked (in the import's check only).
    bool Skips(const QString &Key) const;
    // In the import's check: a decimal text written with the other decimal separator takes
    // this computer's; NumberText also refuses a text that is not empty and no number (a unit
    // after it allowed), for the texts the writers convert later with the meter's ratios. The
    // writers' own encoders do nothing here.
    void DecimalText(const QString &Key) const;
    void NumberText(const QString &Key) const;

    // The encoded words by register.
    QMap<quint16, quint16> Words;
    // When not empty, rows whose first register is not listed are left out (not converted).
    QSet<quint16> Wanted;

    // Encodes Rows into Words, each row's register moved by Offset.
    void Encode(const TRegisterRow *Rows, int Count, const QString &Prefix = QString(),
                int Offset = 0);
    template <std::size_t N>
    void Encode(const TRegisterRow (&Rows)[N], const QString &Prefix = QString(),
                int Offset = 0)
    {
        Encode(Rows, int(N), Prefix, Offset);
    }
    void Put(quint16 Register, const QVector<quint16> &Values);

    // Field encoders. IntegerOrNone: the field, or FFFF for none (NoChoice), which a page
    // stores where it has a choice of "none" or none of its choices is taken.
    static constexpr qint32 NoChoice = -1;
    quint16 Integer(const QString &Key, int Add = 0) const;
    quint16 IntegerOrNone(const QString &Key) const;
    quint16 Flag(const QString &Key) const;
    quint16 Number(const QString &Key) const;
    qint64 Scaled(const QString &Key, double Factor, qint64 Max, qint64 Min = 0) const;
    // A number text the register holds in whole steps of Step ("90" ms as 4 steps of 20): 0, or
    // one step to as many as a word counts (what any meter word shows). A number out of that
    // range is refused, never cut to a step or wrapped.
    quint16 Steps(const QString &Key, int Step) const;
    // The largest number Steps takes for Step.
    static constexpr int StepsMax(int Step) { return Step * 0xFFFF; }
    QVector<quint16> Text(const QString &Key, int Registers) const;
    QVector<quint16> Address(const QString &Key) const;
    quint16 Bits(const QStringList &Keys, int Width = 1) const;
    // The words Key was shown from while it still holds what they showed and Context is the one
    // it was shown by (TSettingsImage::SetShown): a value nobody changed goes back as the meter
    // sent it. Else the words Convert makes of the field's value.
    QVector<quint16> Shown(const QString &Key, qint32 Context,
                           const std::function<QVector<quint16>()> &Convert) const;
    // A "MM-DD ID", "HH:MM ID" or "DD HH:MM:SS" text as its fields, one per register (Registers
    // 3 or 4); a text that is not exactly that many fields of one or two digits is refused.
    QVector<quint16> PackedWords(const QString &Key, int Registers) const;

    // Plain texts, for callers that pick a text themselves. Field names the value in messages.
    static qint64 IntegerText(const QString &Text, const QString &Field);   // no range
    static quint16 Word(qint64 Value, const QString &Field);                 // 0..65535
    static QVector<quint16> TextWords(const QString &Text, int Registers, const QString &Field);
    // The password texts of the images, which messages never quote.
    static bool IsSecret(const QString &Key);
    // Runs a converter that raises EConvertError without naming the field, and names it.
    template <typename TFn>
    static auto Named(const QString &Field, TFn &&Fn) -> decltype(Fn())
    {
        try {
            return Fn();
        } catch (const EConvertError &Error) {
            throw NamedError(Field, Error);
        }
    }
    static EConvertError NamedError(const QString &Field, const EConvertError &Error);
    // The same for an import's check: a value beyond its register names the range of texts it
    // takes, and For (" for AlarmRule3Items 5", the key it converts by) follows the problem.
    static EConvertError ImportError(const QString &Field, const EConvertError &Error,
                                     const QString &For = QString());
    // ",HH,LL,HH,LL" as words.
    static QVector<quint16> HexWords(const QString &HexBytes);

    // The words Start .. Start + Count - 1, which must all have been encoded.
    QVector<quint16> Run(quint16 Start, int Count) const;

private:
    void EncodeRow(const TRegisterRow &Row, const QString &Prefix, int Offset);

    const TSettingsImage &FSettings;
    const IRegisterTextConversion &FConversion;
    TSettingsImage *FImport = nullptr;   // the same image, in the import's check
};

// Request texts with the address pair "01": a write of Words from Start with function Function
// ("10", or the meter's own "B0" and "6A"), and a function-03 read.
QString RegisterWriteRequest(const char *Function, quint16 Start, const QVector<quint16> &Words);
QString RegisterReadRequest(quint16 Start, int Count);

// A request of a writer: a write of encoded words, or a read-back.
struct TRegisterStep
{
    enum TKind { Write, Read };
    TKind Kind;
    quint16 Start;
    int Count;
};

// The registers the writes of Steps cover, and the requests of Steps from the encoded words
// (writes with Function).
QSet<quint16> RegisterStepsWritten(const QVector<TRegisterStep> &Steps);
QStringList RegisterStepRequests(const QVector<TRegisterStep> &Steps,
                                 const TRegisterEncoder &Encoder, const char *Function = "10");
