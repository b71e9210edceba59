/*
 * Turns the fields of a settings image into 16-bit register words and builds the hex request texts
 * that carry them. Encode walks a table of rows, EncodeRow picks the conversion for each row, and
 * the results collect in Words, from which Run takes the stretch a write request needs. Encoding
 * therefore has to come before RegisterStepRequests. The same conversions serve as an import check
 * when FImport is set: empty texts then count as zero, decimal separators are corrected in the
 * image itself, and a value that does not fit raises EConvertError naming its field.
 */
#include "shell/settingsfile/RegisterEncoder.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/SettingsImage.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

QString KeyOf(const char *Pattern, const QString &Prefix, int Number)
{
    // Both markers are replaced by name, so a pattern may leave out either one; QString::arg would
    // put the prefix into a lone "%2". With number 3, "AlarmRule%2Items" becomes
    // "AlarmRule3Items".
    QString Key = QLatin1String(Pattern);
    Key.replace(QLatin1String("%1"), Prefix);
    Key.replace(QLatin1String("%2"), QString::number(Number));
    return Key;
}

// A message about Field's value, which names the value unless it is a password.
[[noreturn]] void Refuse(const QString &Field, const QString &Text, const QString &Problem)
{
    throw EConvertError::OfField(Field, Text, Problem, TRegisterEncoder::IsSecret(Field));
}

QString HexByteText(int Value)
{
    return QStringLiteral(",%1").arg(Value, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Keeps references only, so the image and the conversion must outlive the encoder.
TRegisterEncoder::TRegisterEncoder(const TSettingsImage &Settings,
                                   const IRegisterTextConversion &Conversion)
    : FSettings(Settings), FConversion(Conversion)
{
}

TRegisterEncoder TRegisterEncoder::ForImport(TSettingsImage &Image,
                                             const IRegisterTextConversion &Conversion)
{
    TRegisterEncoder Encoder(Image, Conversion);
    // FImport points at the same image FSettings refers to, so a text corrected through it is what
    // the following FSettings.Str call reads.
    Encoder.FImport = &Image;
    return Encoder;
}

namespace {

// The conversions of a series that has no alarm or analog texts for the rows to convert.
class TNoRegisterTextConversion : public IRegisterTextConversion
{
public:
    qint32 AlarmItemTextToRaw(int, const QString &) const override { return Missing(); }
    qint32 AnalogTextToRaw(int, const QString &) const override { return Missing(); }
    qint32 AlarmDelayTextToRaw(const QString &) const override { return Missing(); }

private:
    [[noreturn]] static qint32 Missing()
    {
        // A logic_error passes through the handlers for EConvertError in Named and EncodeRow, so a
        // wrongly built row table surfaces as a program error and not as a refused value.
        throw std::logic_error("this series converts no alarm or analog texts");
    }
};

const TNoRegisterTextConversion NoRegisterTextConversion;

}  // namespace

TRegisterEncoder TRegisterEncoder::ForImport(TSettingsImage &Image)
{
    return ForImport(Image, NoRegisterTextConversion);
}

TRegisterEncoder TRegisterEncoder::ForWriters(const TSettingsImage &Settings)
{
    return TRegisterEncoder(Settings, NoRegisterTextConversion);
}

bool TRegisterEncoder::Skips(const QString &Key) const
{
    // A text of blanks counts as empty. Without an import the answer is false, so a writer's empty
    // text goes on to its conversion instead of becoming 0.
    return FImport && FSettings.Str(Key).trimmed().isEmpty();
}

void TRegisterEncoder::DecimalText(const QString &Key) const
{
    if (FImport)
        FImport->SetStr(Key, TextConvert::WithLocalDecimalPoint(FSettings.Str(Key)));
}

void TRegisterEncoder::NumberText(const QString &Key) const
{
    DecimalText(Key);
    if (!FImport || Skips(Key))
        return;
    const QString Text = FSettings.Str(Key);
    // Only whether the conversion throws matters; the number is dropped. The error is raised anew
    // to carry the field's name.
    try {
        ValueTextToFloat(Text);
    } catch (const EConvertError &) {
        Refuse(Key, Text, QStringLiteral("is not a valid number"));
    }
}

EConvertError TRegisterEncoder::NamedError(const QString &Field, const EConvertError &Error)
{
    // This test has to come first: both returns below pass on wording from the converter, which
    // may contain the value.
    if (IsSecret(Field))
        return EConvertError::OfField(Field, QString(), QStringLiteral("is not valid"), true);
    if (Error.quotesText())
        return EConvertError::OfField(Field, Error.text(), Error.problem());
    return EConvertError::OfFieldMessage(Field, Error.message());
}

EConvertError TRegisterEncoder::ImportError(const QString &Field, const EConvertError &Error,
                                            const QString &For)
{
    if (!Error.range().isEmpty())
        return EConvertError::OfField(Field, Error.text(),
                                      QStringLiteral("is out of range (%1)").arg(Error.range()) + For);
    if (Error.quotesText())
        return EConvertError::OfField(Field, Error.text(), Error.problem() + For);
    return EConvertError::OfFieldMessage(Field, Error.message() + For);
}

QVector<quint16> TRegisterEncoder::HexWords(const QString &HexBytes)
{
    // Skipping empty parts drops the leading comma, so ",12,34" gives the single word 1234 hex. A
    // byte left without a partner is ignored.
    const QStringList Bytes = HexBytes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVector<quint16> Words;
    for (int I = 0; I + 1 < Bytes.size(); I += 2)
        Words << quint16(Bytes.at(I).toUInt(nullptr, 16) << 8 | Bytes.at(I + 1).toUInt(nullptr, 16));
    return Words;
}

bool TRegisterEncoder::IsSecret(const QString &Key)
{
    // Names are compared whole and with case, so a new password field has to be listed here, or
    // Refuse and NamedError will quote its text.
    static const char *const Secrets[] = {"Password", "MNet2_Password", "MNet2_SMTPUserPassword",
                                          "MNet_Password", "MNet_SMTPUserPassword"};
    for (const char *Secret : Secrets)
        if (Key == QLatin1String(Secret))
            return true;
    return false;
}

qint64 TRegisterEncoder::IntegerText(const QString &Text, const QString &Field)
{
    int Value = 0;
    if (!TextConvert::TryStrToInt(Text.trimmed(), Value))
        Refuse(Field, Text, QStringLiteral("is not a valid integer value"));
    return Value;
}

// Takes 64 bits so that a sum or a parsed number arrives unnarrowed: 65536 is refused here, where
// a plain cast would make it 0.
quint16 TRegisterEncoder::Word(qint64 Value, const QString &Field)
{
    if (Value < 0 || Value > 0xFFFF)
        Refuse(Field, QString::number(Value), QStringLiteral("is out of range (0..65535)"));
    return quint16(Value);
}

QVector<quint16> TRegisterEncoder::TextWords(const QString &Text, int Registers,
                                                   const QString &Field)
{
    // Two characters share a register, the first in the high byte: "ABC" in two registers gives
    // 4142 and 4300 hex, the unused byte staying 0.
    if (Text.size() > 2 * Registers)
        Refuse(Field, Text, QStringLiteral("is longer than %1 characters").arg(2 * Registers));
    QVector<quint16> Words(Registers, 0);
    for (int I = 0; I < Text.size(); ++I) {
        const char16_t Code = Text.at(I).unicode();
        if (Code > 0xFF)
            Refuse(Field, Text, QStringLiteral("holds a character the meter cannot store"));
        Words[I / 2] |= I % 2 == 0 ? quint16(Code << 8) : quint16(Code);
    }
    return Words;
}

quint16 TRegisterEncoder::Integer(const QString &Key, int Add) const
{
    return Word(qint64(FSettings.Int(Key)) + Add, Key);
}

quint16 TRegisterEncoder::IntegerOrNone(const QString &Key) const
{
    return FSettings.Int(Key) == NoChoice ? quint16(0xFFFF) : Integer(Key);
}

quint16 TRegisterEncoder::Flag(const QString &Key) const
{
    return FSettings.Bool(Key) ? 1 : 0;
}

quint16 TRegisterEncoder::Number(const QString &Key) const
{
    if (Skips(Key))
        return 0;
    return Word(IntegerText(FSettings.Str(Key), Key), Key);
}

quint16 TRegisterEncoder::Steps(const QString &Key, int Step) const
{
    // A width the meter sent goes back as its own word, also through a file into a sister
    // window: the range is the word's, not the one a page suggests.
    return Shown(Key, 0, [&]() -> QVector<quint16> {
        if (Skips(Key))
            return {0};
        const qint64 Value = IntegerText(FSettings.Str(Key), Key);
        const int Max = StepsMax(Step);
        // With Step 20 the range is 20 to 1310700. 90 gives 90 / 20 = 4, and 10 is refused because
        // the division would turn it into 0.
        if (Value != 0 && (Value < Step || Value > Max))
            Refuse(Key, FSettings.Str(Key),
                   QStringLiteral("is out of range (%1..%2, or 0)").arg(Step).arg(Max));
        return {quint16(Value / Step)};
    }).at(0);
}

qint64 TRegisterEncoder::Scaled(const QString &Key, double Factor, qint64 Max, qint64 Min) const
{
    // Has to run before the text is read, as it may rewrite it in the image.
    DecimalText(Key);
    if (Skips(Key))
        return 0;
    const QString Text = FSettings.Str(Key);
    double Value = 0;
    if (!TryTextToFloat(Text.trimmed(), Value))
        Refuse(Key, Text, QStringLiteral("is not a valid number"));
    // Rounding comes before the range check, so the limits apply to the number that is stored. By
    // default nearbyint takes halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double Rounded = std::nearbyint(Value * Factor);
    // Not-a-number compares false with both limits and would slip through, hence the isfinite
    // test.
    if (!std::isfinite(Rounded) || Rounded < double(Min) || Rounded > double(Max))
        Refuse(Key, Text, QStringLiteral("is out of range"));
    return qint64(Rounded);
}

QVector<quint16> TRegisterEncoder::Text(const QString &Key, int Registers) const
{
    return TextWords(FSettings.Str(Key), Registers, Key);
}

// Four dotted octets, blanks allowed around each, every octet 0..255.
QVector<quint16> TRegisterEncoder::Address(const QString &Key) const
{
    if (Skips(Key))
        return {0, 0};
    const QString Text = FSettings.Str(Key);
    const std::array<int, 4> Octets =
        Named(Key, [&] { return TMeterTextHelpers::IPTextToOctets(Text); });
    return {quint16(Octets[0] << 8 | Octets[1]), quint16(Octets[2] << 8 | Octets[3])};
}

quint16 TRegisterEncoder::Bits(const QStringList &Keys, int Width) const
{
    // Each field gets Width bits, the first one lowest. With Width 2 a field may hold 0 to 3, and
    // the fields 1, 0, 2 give 1 + 0 + 32 = 33. The number of keys times Width must stay within 16,
    // the size of the word.
    const int Max = (1 << Width) - 1;
    quint16 Result = 0;
    for (int I = 0; I < Keys.size(); ++I) {
        const QString &Key = Keys.at(I);
        const qint32 Value =
            FSettings.IsBoolean(Key) ? (FSettings.Bool(Key) ? 1 : 0) : FSettings.Int(Key);
        if (Value < 0 || Value > Max)
            Refuse(Key, QString::number(Value), QStringLiteral("is out of range (0..%1)").arg(Max));
        Result |= quint16(Value << (I * Width));
    }
    return Result;
}

QVector<quint16> TRegisterEncoder::Shown(const QString &Key, qint32 Context,
                                         const std::function<QVector<quint16>()> &Convert) const
{
    // Words recorded from the meter win over a conversion, so Convert and the range checks inside
    // it do not run for an unchanged value.
    if (const std::optional<QVector<quint16>> Words = FSettings.ShownWords(Key, Context))
        return *Words;
    return Convert();
}

QVector<quint16> TRegisterEncoder::PackedWords(const QString &Key, int Registers) const
{
    if (Skips(Key))
        return QVector<quint16>(Registers, 0);
    const QString Text = FSettings.Str(Key);
    const QVector<int> Fields =
        Named(Key, [&] { return TMeterTextHelpers::EntryFields(Text, Registers); });
    QVector<quint16> Words;
    for (int Field : Fields)
        Words << quint16(Field);
    return Words;
}

void TRegisterEncoder::Put(quint16 Register, const QVector<quint16> &Values)
{
    for (int I = 0; I < Values.size(); ++I)
        Words.insert(quint16(Register + I), Values.at(I));
}

void TRegisterEncoder::Encode(const TRegisterRow *Rows, int Count,
                                    const QString &Prefix, int Offset)
{
    // Wanted is compared with a row's first register after Offset is added, so a row spanning
    // several registers is encoded whole or left out whole.
    for (int I = 0; I < Count; ++I)
        if (Wanted.isEmpty() || Wanted.contains(quint16(Rows[I].Register + Offset)))
            EncodeRow(Rows[I], Prefix, Offset);
}

void TRegisterEncoder::EncodeRow(const TRegisterRow &Row, const QString &Prefix,
                                       int Offset)
{
    using E = TRegisterEncoding;
    const quint16 At = quint16(Row.Register + Offset);
    const QString Key = Row.Key ? KeyOf(Row.Key, Prefix, Row.First) : QString();
    auto Numbered = [&](int I) { return KeyOf(Row.Key, Prefix, Row.First + I); };
    // Fills Arg registers in a row, one from each numbered field paired with the field of the same
    // number that Other names; Other must therefore be set for AlarmItem and Analog rows.
    auto Each = [&](auto &&WordOf) {
        for (int I = 0; I < Row.Arg; ++I)
            Words.insert(quint16(At + I), WordOf(Numbered(I), KeyOf(Row.Other, Prefix, Row.First + I)));
    };
    switch (Row.Encoding) {
    case E::Zero: Put(At, {0}); return;
    case E::Integer: Put(At, {Integer(Key, Row.Arg)}); return;
    case E::IntegerOrNone: Put(At, {IntegerOrNone(Key)}); return;
    case E::Flag: Put(At, {Flag(Key)}); return;
    case E::Number: Put(At, {Number(Key)}); return;
    case E::Scaled:
        Put(At, Shown(Key, 0, [&]() -> QVector<quint16> { return {quint16(Scaled(Key, Row.Arg, 0xFFFF))}; }));
        return;
    case E::SignedScaled: Put(At, {quint16(Scaled(Key, Row.Arg, 0x7FFF, -0x8000))}); return;
    case E::Scaled32:
        Put(At, Shown(Key, 0, [&]() -> QVector<quint16> {
                // A pair a meter holds as a signed number reads so too (a negative primary).
                const quint32 Value = quint32(Scaled(Key, Row.Arg, 0xFFFFFFFFu, INT32_MIN));
                // 70000 is 11170 hex and goes out as 0001 and 1170; -1 becomes FFFF twice.
                return {quint16(Value >> 16), quint16(Value & 0xFFFF)};
            }));
        return;
    case E::Text: Put(At, Text(Key, Row.Arg)); return;
    case E::Address: Put(At, Address(Key)); return;
    case E::Bits:
    case E::Pairs: {
        QStringList Keys;
        for (int I = 0; I < Row.Arg; ++I)
            Keys << Numbered(I);
        Put(At, {Bits(Keys, Row.Encoding == E::Pairs ? 2 : 1)});
        return;
    }
    case E::Triples:
        for (int I = 0; I < Row.Arg; ++I)
            Put(quint16(At + 3 * I), PackedWords(Numbered(I), 3));
        return;
    case E::AlarmItem:
    case E::Analog:
        Each([&](const QString &Field, const QString &SelectorKey) {
            // An import checks the form of the value first. The check ends there with 0 for an
            // empty text, or while the ratios needed to convert it are not known.
            if (FImport) {
                NumberText(Field);
                if (Skips(Field) || !FConversion.RatiosKnown())
                    return quint16(0);
            }
            const QString Text = FSettings.Str(Field);
            const int Selector = FSettings.Int(SelectorKey);
            if (FImport) {
                // What Send All makes of it, by the item the file selects: a value beyond the
                // item's register names the range the item takes, and the key that selects it.
                try {
                    // A value left as the meter showed it goes back as the meter's own words.
                    Shown(Field, Selector, [&]() -> QVector<quint16> {
                        return {quint16(Row.Encoding == E::AlarmItem ? FConversion.AlarmItemTextToRaw(Selector, Text)
                                                                     : FConversion.AnalogTextToRaw(Selector, Text))};
                    });
                } catch (const EConvertError &Error) {
                    throw ImportError(Field, Error, QStringLiteral(" for %1 %2").arg(SelectorKey).arg(Selector));
                }
                // The check lies in whether the conversion throws; its word is dropped, so an
                // import leaves 0 in Words for these rows.
                return quint16(0);
            }
            // The selector is passed as the context, so picking another item makes the value
            // convert anew even when its text is the same.
            const QVector<quint16> Words = Shown(Field, Selector, [&]() -> QVector<quint16> {
                return {quint16(Named(Field, [&] {
                    return Row.Encoding == E::AlarmItem ? FConversion.AlarmItemTextToRaw(Selector, Text)
                                                        : FConversion.AnalogTextToRaw(Selector, Text);
                }))};
            });
            return Words.value(0);
        });
        return;
    case E::AlarmDelay: {
        if (Skips(Key)) {
            Put(At, {0});
            return;
        }
        const QString Text = FSettings.Str(Key);
        Put(At, {quint16(Named(Key, [&] { return FConversion.AlarmDelayTextToRaw(Text); }))});
        return;
    }
    }
}

QVector<quint16> TRegisterEncoder::Run(quint16 Start, int Count) const
{
    QVector<quint16> Result;
    for (int I = 0; I < Count; ++I) {
        const auto Found = Words.constFind(quint16(Start + I));
        // A gap means the rows encoded, or Wanted, do not match the step; throwing here keeps an
        // invented word from going out.
        if (Found == Words.constEnd())
            throw std::logic_error(
                QStringLiteral("register %1 was not encoded").arg(Start + I, 4, 16).toStdString());
        Result << *Found;
    }
    return Result;
}

QString RegisterWriteRequest(const char *Function, quint16 Start, const QVector<quint16> &Words)
{
    const int Count = int(Words.size());
    // The byte count has two hex digits: 127 registers make 254 bytes, FE, while 128 would make
    // 256 and need a third digit.
    if (Count < 1 || Count > 127)
        throw std::logic_error("a write request holds 1 to 127 registers");
    QString Text = QStringLiteral("01,") + QLatin1String(Function) + FormatHexWord(Start)
        + FormatHexWord(quint16(Count)) + HexByteText(2 * Count);
    for (quint16 Word : Words)
        Text += FormatHexWord(Word);
    return Text;
}

QString RegisterReadRequest(quint16 Start, int Count)
{
    return QStringLiteral("01,03") + FormatHexWord(Start) + FormatHexWord(quint16(Count));
}

QSet<quint16> RegisterStepsWritten(const QVector<TRegisterStep> &Steps)
{
    QSet<quint16> Registers;
    for (const TRegisterStep &Step : Steps)
        if (Step.Kind == TRegisterStep::Write)
            for (int I = 0; I < Step.Count; ++I)
                Registers.insert(quint16(Step.Start + I));
    return Registers;
}

QStringList RegisterStepRequests(const QVector<TRegisterStep> &Steps,
                                 const TRegisterEncoder &Encoder, const char *Function)
{
    QStringList Requests;
    // Requests keep the order of Steps, so a read-back placed after its write stays there. Every
    // register of a write step must be encoded by now, or Run throws.
    for (const TRegisterStep &Step : Steps)
        Requests << (Step.Kind == TRegisterStep::Write
                         ? RegisterWriteRequest(Function, Step.Start, Encoder.Run(Step.Start, Step.Count))
                         : RegisterReadRequest(Step.Start, Step.Count));
    return Requests;
}
