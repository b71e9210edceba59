/*
 * Turns the form's settings into register words and queues them as write requests, with reads of
 * the same registers after them. A layout table drives one encoder for the general and sensor
 * blocks, and the data-log block is built as text because its channel list varies in length.
 * EncodeKelvonFileFields runs the same encoders for an import and drops the words, so both ways
 * refuse a value by the same conversions. Each writer finishes its encoding before it queues a
 * request, so an exception thrown while encoding leaves the queue as it was.
 */
#include "series/dc/KelvonSettingsWriters.h"

#include "comm/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/dc/KelvonRegisterLayout.h"
#include "series/dc/frmKelvonForm.h"
#include "shell/DeviceWriteChecks.h"
#include "shell/RegisterEncoder.h"

#include <bit>
#include <optional>

namespace {

using K = TKelvonWordKind;
using TEnc = TRegisterEncoder;

// Kelvon A sends its General block in two writes: up to the alarm setpoint, then the limits.
constexpr int KelvonGeneralAFirstWrite = 17;
// Kelvon B: the serial and input settings, then the outputs.
constexpr int KelvonGeneralBFirstWrite = 9;
// Thirteen channels of two registers each; with the 11 words ahead of them they make up the
// block's 37 words.
constexpr int KelvonDataLogTailWords = 26;
// The leading comma counts, so left(6) is exactly the first word and mid(6) begins at the comma of
// the second.
constexpr int KelvonEnableWordChars = 6;   // ",00,01"

const QString KelvonClearLogQuestion = QStringLiteral(
    "Notice: This operation will clear data log. Are you sure you want to continue?");

// Splits the single-precision bit pattern, high word first: 1.0 is 0x3F800000 and gives 0x3F80,
// 0x0000. The value is narrowed to float before that, so digits beyond about the seventh are lost.
QVector<quint16> KelvonFloatWords(double Value)
{
    const quint32 Bits = std::bit_cast<quint32>(float(Value));
    return {quint16(Bits >> 16), quint16(Bits & 0xFFFF)};
}

QString KelvonHexWords(const QVector<quint16> &Words)
{
    // Each formatted word brings its own leading comma, so the result can be appended straight to
    // a request text, and an empty list adds nothing.
    QString Text;
    for (quint16 Word : Words)
        Text += FormatHexWord(Word);
    return Text;
}

// A number text the meter takes as a word or a float; in an import's check an empty text is
// passed over and the decimal separator is this computer's first.
template <typename TParse>
auto KelvonParsedText(const TEnc &Encoder, const QString &Key, TParse &&Parse)
    -> std::optional<decltype(Parse(QString()))>
{
    Encoder.DecimalText(Key);
    // No value is not an error here: the callers put zero in its place, so the block keeps its
    // size.
    if (Encoder.Skips(Key))
        return std::nullopt;
    const QString Text = Encoder.Settings().Str(Key);
    return TEnc::Named(Key, [&] { return Parse(Text); });
}

// The block's words from the encoder's image, with the password and address words given.
QVector<quint16> KelvonEncodeBlock(const TEnc &Encoder, const TKelvonBlockLayout &Layout,
                                   quint16 Password, quint16 Address)
{
    const TSettingsImage &Image = Encoder.Settings();
    // A register that no row names goes out as 0. Rows must keep Row.Word below Layout.Count, and
    // Row.Word + 1 as well for the two-word kinds, since operator[] checks its index in debug
    // builds only.
    QVector<quint16> Words(Layout.Count, 0);
    for (const TKelvonWordRow &Row : Layout.Rows) {
        const QString Key = QLatin1String(Row.Key);
        switch (Row.Kind) {
        case K::Password: Words[Row.Word] = Password; break;
        case K::Address: Words[Row.Word] = Address; break;
        case K::Integer: Words[Row.Word] = Encoder.Integer(Key); break;
        case K::Number: Words[Row.Word] = Encoder.Number(Key); break;
        case K::UnitNumber:
        case K::Umax:
            // A value nobody changed goes back as the meter's own word.
            Words[Row.Word] = Encoder.Shown(Key, 0, [&]() -> QVector<quint16> {
                const auto Value = KelvonParsedText(Encoder, Key, TKelvonValueText::ParseIntSetting);
                return {Value ? TEnc::Word(*Value, Key) : quint16(0)};
            }).at(0);
            break;
        case K::Setpoint:
        case K::Limit: {
            // What the text means depends on the selector, so it goes to the parser and to Shown
            // alike.
            const int Selector = Image.Int(QString::fromLatin1(Row.Selector));
            const QVector<quint16> Pair = Encoder.Shown(Key, Selector, [&] {
                const auto Value = KelvonParsedText(Encoder, Key, [&](const QString &Text) {
                    return Row.Kind == K::Setpoint ? TKelvonValueText::ParseSetpoint(Selector, Text)
                                                   : TKelvonValueText::ParseLimit(Selector, Text);
                });
                return KelvonFloatWords(Value.value_or(0.0));
            });
            // The high word takes the lower register, in the order KelvonFloatWords gives.
            Words[Row.Word] = Pair.at(0);
            Words[Row.Word + 1] = Pair.at(1);
            break;
        }
        }
    }
    return Words;
}

// The channels of LoggingDestSet by register; a list the meter cannot hold is refused.
QVector<quint16> KelvonDataLogChannelRegisters(const TSettingsImage &Image)
{
    const QString Field = QStringLiteral("LoggingDestSet");
    // Empty parts are skipped, so an empty setting is a log without channels: a count word of 0
    // and 26 fill words.
    const QStringList Entries = Image.Str(Field).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // One channel more would push the text past the 37 words that the header in
    // WriteDataLogSettings announces.
    if (Entries.size() > TKelvonChannels::ChannelCount)
        throw EConvertError(QStringLiteral("%1: %2 channels are more than the %3 a data log holds")
                                .arg(Field).arg(Entries.size()).arg(TKelvonChannels::ChannelCount));
    QVector<quint16> Registers;
    for (const QString &Entry : Entries) {
        // Only the first four characters count, so "0200: Voltage" and "0200" are the same channel
        // and together are refused as listed twice. A text that does not read gives NoChannel,
        // which the next check refuses.
        const quint16 Register = TKelvonChannels::ChannelEntryRegister(Entry.trimmed());
        if (TKelvonChannels::ChannelIndex(Register) < 0)
            throw EConvertError(QStringLiteral("%1: '%2' is no data-log channel").arg(Field, Entry.trimmed()));
        if (Registers.contains(Register))
            throw EConvertError(QStringLiteral("%1: '%2' is listed twice").arg(Field, Entry.trimmed()));
        Registers << Register;
    }
    return Registers;
}

// The 37 data-log words from the enable word on.
QString KelvonDataLogWords(const TEnc &Encoder)
{
    const TSettingsImage &Image = Encoder.Settings();
    const QVector<quint16> Channels = KelvonDataLogChannelRegisters(Image);
    // Words 0 to 10 in register order, with three words for each date and time. The last one
    // counts registers and not channels, so 3 channels give 6; TKelvonDataLogRead::Layout reads it
    // back the same way.
    QString Text = FormatHexWord(Encoder.Flag(QStringLiteral("DataLogEnabled")))
        + FormatHexWord(Encoder.Integer(QStringLiteral("LoggingMode")))
        + FormatHexWord(Encoder.Number(QStringLiteral("LoggingInterval")))
        + TKelvonValueText::FormatHexPackedDateTime(Image.Date(u"LogStartTime.Date"),
                                                    Image.Time(u"LogStartTime.Time"))
        + TKelvonValueText::FormatHexPackedDateTime(Image.Date(u"LogEndTime.Date"),
                                                    Image.Time(u"LogEndTime.Time"))
        + TKelvonValueText::FormatHexHourMinute(Image.Time(u"LogScheduling.Time"))
        + FormatHexWord(quint16(2 * Channels.size()));
    // Each channel lists its register and the one after it: 0x0200 adds 0200 and 0201. Places left
    // over are filled with NoChannel to keep the block at its fixed length.
    QVector<quint16> Tail;
    for (quint16 Register : Channels)
        Tail << Register << quint16(Register + 1);
    while (Tail.size() < KelvonDataLogTailWords)
        Tail << TKelvonChannels::NoChannel;
    return Text + KelvonHexWords(Tail);
}

// The enable word of a data-log request text (",00,01..."); -1 when there is none.
int KelvonEnableWord(const QString &Words)
{
    // The -1 differs from both off and on, which sends WriteDataLogSettings down the path that
    // asks first.
    const QVector<quint16> Enable = TEnc::HexWords(Words.left(KelvonEnableWordChars));
    return Enable.isEmpty() ? -1 : Enable.first();
}

}  // namespace

// The downcast is unchecked: it holds only while each object of this class is the base part of a
// TFormKelvonForm.
TFormKelvonForm &TKelvonSettingsWriters::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

const TFormKelvonForm &TKelvonSettingsWriters::Form() const
{
    return static_cast<const TFormKelvonForm &>(*this);
}

// Encodes for the exceptions alone. Password and address are passed as 0 because nothing is sent,
// and a model other than kmA is treated as B.
void TKelvonSettingsWriters::EncodeKelvonFileFields(const TRegisterEncoder &Encoder, int Model)
{
    if (Model == kmA) {
        KelvonEncodeBlock(Encoder, KelvonGeneralALayout, 0, 0);
        KelvonEncodeBlock(Encoder, KelvonVSensorLayout, 0, 0);
        return;
    }
    KelvonEncodeBlock(Encoder, KelvonGeneralBLayout, 0, 0);
    KelvonDataLogWords(Encoder);
}

QVector<quint16> TKelvonSettingsWriters::EncodeBlock(const TKelvonBlockLayout &Layout,
                                                     quint16 Password, quint16 Address) const
{
    const TFormKelvonForm &F = Form();
    return KelvonEncodeBlock(TEnc::ForWriters(F.Settings), Layout, Password, Address);
}

// Returns false with nothing queued when the address is refused.
bool TKelvonSettingsWriters::WriteGeneralSettingsA()
{
    TFormKelvonForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    const quint16 Password = DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"));
    const QVector<quint16> General = EncodeBlock(KelvonGeneralALayout, Password, quint16(Address));
    const QVector<quint16> Sensor = EncodeBlock(KelvonVSensorLayout, 0, 0);
    const int Rest = KelvonGeneralALayout.Count - KelvonGeneralAFirstWrite;
    // The block at 0x0100 goes out as words 0 to 16 and then the rest from 0x0111, and one read
    // covers both parts. The second start and length derive from the same constant, so the parts
    // can neither overlap nor leave a gap.
    F.WriteQueue() << RegisterWriteRequest("10", 0x0100, General.mid(0, KelvonGeneralAFirstWrite))
                   << RegisterWriteRequest("10", 0x0100 + KelvonGeneralAFirstWrite,
                                           General.mid(KelvonGeneralAFirstWrite, Rest))
                   << RegisterReadRequest(0x0100, KelvonGeneralALayout.Count)
                   << RegisterWriteRequest("10", KelvonVSensorLayout.Start, Sensor)
                   << RegisterReadRequest(KelvonVSensorLayout.Start, KelvonVSensorLayout.Count);
    // Set only after the requests are queued, so a refused write leaves the pending address alone.
    F.PendingAddress = quint8(Address);
    return true;
}

// Works as the model A writer does, with the second part starting at 0x0109 and one more register
// for newer firmware.
bool TKelvonSettingsWriters::WriteGeneralSettingsB()
{
    TFormKelvonForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    const quint16 Password = DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"));
    const QVector<quint16> General = EncodeBlock(KelvonGeneralBLayout, Password, quint16(Address));
    // Decides both the encoding and the queueing of register 0x0125, so older firmware is never
    // sent that register.
    const bool WithInputTypes = F.FirmwareAtLeast(KelvonNewFirmware);
    const QString TypesKey = QStringLiteral("DI1Type/DI2Type");
    // Packs two settings into one word: 0 and 1 give 2, 1 and 1 give 3. The sum is taken in 64
    // bits, so a large setting cannot overflow before Word gets it.
    const quint16 InputTypes =
        WithInputTypes ? TEnc::Word(qint64(F.Settings.Int(u"DI1Type")) + 2 * qint64(F.Settings.Int(u"DI2Type")), TypesKey)
                       : 0;
    const int Rest = KelvonGeneralBLayout.Count - KelvonGeneralBFirstWrite;
    F.WriteQueue() << RegisterWriteRequest("10", 0x0100, General.mid(0, KelvonGeneralBFirstWrite))
                   << RegisterWriteRequest("10", 0x0100 + KelvonGeneralBFirstWrite,
                                           General.mid(KelvonGeneralBFirstWrite, Rest))
                   << RegisterReadRequest(0x0100, KelvonGeneralBLayout.Count);
    if (WithInputTypes)
        F.WriteQueue() << RegisterWriteRequest("10", 0x0125, {InputTypes})
                       << RegisterReadRequest(0x0125, 1);
    F.PendingAddress = quint8(Address);
    return true;
}

QString TKelvonSettingsWriters::DataLogSettingsWords() const
{
    return KelvonDataLogWords(TEnc::ForWriters(Form().Settings));
}

// Compares the new words with the block text last held for the meter. A difference beyond the
// enable word is written only after a confirmation, a changed enable word alone is written without
// asking, and with no difference only the read-back is queued.
void TKelvonSettingsWriters::WriteDataLogSettings()
{
    TFormKelvonForm &F = Form();
    const QString Words = DataLogSettingsWords();
    const QString &Read = F.DataLogSettingsHex;
    // Start 0x0500, 0x25 = 37 words, 0x4A = 74 bytes. These counts are fixed, so Words must always
    // hold exactly 37 words.
    const QString Write = QStringLiteral("01,10,05,00,00,25,4A") + Words;
    const QString ReadBack = RegisterReadRequest(0x0500, 37);
    // A meter whose enable word is neither off nor on is asked about as any other change.
    const int MeterEnable = KelvonEnableWord(Read);
    // This is a text comparison, so both sides need the same separators and letter case; a mere
    // difference in format would count as a change.
    if (Words.mid(KelvonEnableWordChars) != Read.mid(KelvonEnableWordChars)
        || (MeterEnable != 0 && MeterEnable != 1)) {
        // No is the default button, and any answer but Yes returns without queueing even the
        // read-back.
        if (Prompt::message(QStringLiteral("Confirm"), KelvonClearLogQuestion, PromptIcon::Warning,
                            PromptYes | PromptNo, PromptNo)
            != PromptYes)
            return;
        F.WriteQueue() << Write << ReadBack;
        return;
    }
    // Switching the log on or off alone keeps what it holds.
    if (KelvonEnableWord(Words) != MeterEnable)
        F.WriteQueue() << Write;
    F.WriteQueue() << ReadBack;
}
