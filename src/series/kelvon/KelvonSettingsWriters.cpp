#include "series/kelvon/KelvonSettingsWriters.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"

#include <bit>
#include <optional>

namespace {

using K = TKelvonWordKind;
using TEnc = TRegisterEncoder;

// Kelvon A sends its General block in two writes: up to the alarm setpoint, then the limits.
constexpr int KelvonGeneralAFirstWrite = 17;
// Kelvon B: the serial and input settings, then the outputs.
constexpr int KelvonGeneralBFirstWrite = 9;
constexpr int KelvonDataLogTailWords = 26;
constexpr int KelvonEnableWordChars = 6;   // ",00,01"

const QString KelvonClearLogQuestion = QStringLiteral(
    "Notice: This operation will clear data log. Are you sure you want to continue?");

QVector<quint16> KelvonFloatWords(double Value)
{
    const quint32 Bits = std::bit_cast<quint32>(float(Value));
    return {quint16(Bits >> 16), quint16(Bits & 0xFFFF)};
}

QString KelvonHexWords(const QVector<quint16> &Words)
{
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
    if (Encoder.Skips(Key))
        return std::nullopt;
    const QString Text = Encoder.Settings().Str(Key);
    return TEnc::Named(Key, [&] { return Parse(Text); });
}

// Puts Value into byte Index of Words, counted from the high byte of the first word.
void KelvonSetByte(QVector<quint16> &Words, int Index, int Value)
{
    quint16 &Word = Words[Index / 2];
    Word = Index % 2 == 0 ? quint16((Word & 0x00FF) | (Value & 0xFF) << 8)
                          : quint16((Word & 0xFF00) | (Value & 0xFF));
}

// A date as year of 2000, month and day from byte Index on.
void KelvonPutDate(QVector<quint16> &Words, int Index, TDateTime Date)
{
    int Year = 0, Month = 0, Day = 0;
    DateTime::DecodeDate(Date, Year, Month, Day);
    KelvonSetByte(Words, Index, Year % 100);
    KelvonSetByte(Words, Index + 1, Month);
    KelvonSetByte(Words, Index + 2, Day);
}

// A time of day as hour and minute from byte Index on.
void KelvonPutTime(QVector<quint16> &Words, int Index, TDateTime Time)
{
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
    DateTime::DecodeTime(Time, Hour, Minute, Second, MSec);
    KelvonSetByte(Words, Index, Hour);
    KelvonSetByte(Words, Index + 1, Minute);
}

// The channels of LoggingDestSet by register; a list the meter cannot hold is refused.
QVector<quint16> KelvonDataLogChannelRegisters(const TSettingsImage &Image, const QString &Field)
{
    const QStringList Entries = Image.Str(Field).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (Entries.size() > TKelvonChannels::ChannelCount)
        throw EConvertError(QStringLiteral("%1: %2 channels are more than the %3 a data log holds")
                                .arg(Field).arg(Entries.size()).arg(TKelvonChannels::ChannelCount));
    QVector<quint16> Registers;
    for (const QString &Entry : Entries) {
        const quint16 Register = TKelvonChannels::ChannelEntryRegister(Entry.trimmed());
        if (TKelvonChannels::ChannelIndex(Register) < 0)
            throw EConvertError(QStringLiteral("%1: '%2' is no data-log channel").arg(Field, Entry.trimmed()));
        if (Registers.contains(Register))
            throw EConvertError(QStringLiteral("%1: '%2' is listed twice").arg(Field, Entry.trimmed()));
        Registers << Register;
    }
    return Registers;
}

// The channel list's words: twice the count, then each channel's register pair, the rest none.
QVector<quint16> KelvonChannelWords(const TSettingsImage &Image, const QString &Field)
{
    const QVector<quint16> Channels = KelvonDataLogChannelRegisters(Image, Field);
    QVector<quint16> Words{quint16(2 * Channels.size())};
    for (quint16 Register : Channels)
        Words << Register << quint16(Register + 1);
    while (Words.size() < 1 + KelvonDataLogTailWords)
        Words << TKelvonChannels::NoChannel;
    return Words;
}

// A float pair the selector's code reads; a value nobody changed goes back as the meter's words.
QVector<quint16> KelvonPairWords(const TEnc &Encoder, const TKelvonKeyRow &Row)
{
    const QString Key = QLatin1String(Row.Key);
    const int Selector = Encoder.Settings().Int(QString::fromLatin1(Row.Selector));
    return Encoder.Shown(Key, Selector, [&] {
        const auto Value = KelvonParsedText(Encoder, Key, [&](const QString &Text) {
            return Row.Coding == K::Setpoint ? TKelvonValueText::ParseSetpoint(Selector, Text)
                                             : TKelvonValueText::ParseLimit(Selector, Text);
        });
        return KelvonFloatWords(Value.value_or(0.0));
    });
}

// A whole number shown with a unit; a value nobody changed goes back as the meter's own word.
quint16 KelvonUnitWord(const TEnc &Encoder, const QString &Key)
{
    return Encoder.Shown(Key, 0, [&]() -> QVector<quint16> {
        const auto Value = KelvonParsedText(Encoder, Key, TKelvonValueText::ParseIntSetting);
        return {Value ? TEnc::Word(*Value, Key) : quint16(0)};
    }).at(0);
}

// The bit fields of Rows as their word; a sum beyond a word names them all.
quint16 KelvonBitsWord(const TSettingsImage &Image, const QVector<TKelvonKeyRow> &Rows)
{
    qint64 Sum = 0;
    QStringList Keys;
    for (const TKelvonKeyRow &Row : Rows) {
        Sum += qint64(Image.Int(QString::fromLatin1(Row.Key))) << Row.Part;
        Keys << QLatin1String(Row.Key);
    }
    return TEnc::Word(Sum, Keys.join(QLatin1Char('/')));
}

// Puts Row's field into Words, the words of Block.
void KelvonEncodeRow(const TEnc &Encoder, const TKelvonKeyRow &Row, const TSettingsBlock &Block,
                     QVector<quint16> &Words)
{
    const TSettingsImage &Image = Encoder.Settings();
    const QString Key = QLatin1String(Row.Key);
    const int At = Row.Register - Block.Start;
    const int Byte = 2 * At + Row.Part;
    switch (Row.Coding) {
    case K::Password:
    case K::Address:
    case K::Bit: break;   // given by the caller
    case K::Integer: Words[At] = Encoder.Integer(Key); break;
    case K::Flag: Words[At] = Encoder.Flag(Key); break;
    case K::Number: Words[At] = Encoder.Number(Key); break;
    case K::UnitNumber:
    case K::Umax: Words[At] = KelvonUnitWord(Encoder, Key); break;
    case K::Setpoint:
    case K::Limit: {
        const QVector<quint16> Pair = KelvonPairWords(Encoder, Row);
        Words[At] = Pair.at(0);
        Words[At + 1] = Pair.at(1);
        break;
    }
    case K::PackedDate: KelvonPutDate(Words, Byte, Image.Date(Key)); break;
    case K::PackedTime: KelvonPutTime(Words, Byte, Image.Time(Key)); break;
    case K::Channels: {
        const QVector<quint16> Channels = KelvonChannelWords(Image, Key);
        std::copy(Channels.begin(), Channels.end(), Words.begin() + At);
        break;
    }
    }
}

// The words of the line Model's rows in Block from the encoder's image, with the password and
// address words given.
QVector<quint16> KelvonEncodeBlock(const TEnc &Encoder, int Model, const TSettingsBlock &Block,
                                   quint16 Password = 0, quint16 Address = 0)
{
    const auto Rows = SettingsKeyRows::InBlock(KelvonKeyRows(Model), Block);
    QVector<quint16> Words(Block.Count, 0);
    QVector<TKelvonKeyRow> Bits;
    for (const TKelvonKeyRow &Row : Rows) {
        const int At = Row.Register - Block.Start;
        if (Row.Coding == K::Password)
            Words[At] = Password;
        else if (Row.Coding == K::Address)
            Words[At] = Address;
        else if (Row.Coding == K::Bit)
            Bits << Row;
        KelvonEncodeRow(Encoder, Row, Block, Words);
    }
    if (!Bits.isEmpty())
        Words[Bits.first().Register - Block.Start] = KelvonBitsWord(Encoder.Settings(), Bits);
    return Words;
}

// The 37 data-log words from the enable word on.
QString KelvonDataLogWords(const TEnc &Encoder)
{
    return KelvonHexWords(KelvonEncodeBlock(Encoder, kmB, KelvonDataLogBlock));
}

// The enable word of a data-log request text (",00,01..."); -1 when there is none.
int KelvonEnableWord(const QString &Words)
{
    const QVector<quint16> Enable = TEnc::HexWords(Words.left(KelvonEnableWordChars));
    return Enable.isEmpty() ? -1 : Enable.first();
}

}  // namespace

TFormKelvonForm &TKelvonSettingsWriters::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

const TFormKelvonForm &TKelvonSettingsWriters::Form() const
{
    return static_cast<const TFormKelvonForm &>(*this);
}

void TKelvonSettingsWriters::EncodeKelvonFileFields(const TRegisterEncoder &Encoder, int Model)
{
    if (Model == kmA) {
        KelvonEncodeBlock(Encoder, kmA, KelvonGeneralABlock);
        KelvonEncodeBlock(Encoder, kmA, KelvonVSensorBlock);
        return;
    }
    KelvonEncodeBlock(Encoder, kmB, KelvonGeneralBBlock);
    KelvonDataLogWords(Encoder);
}

QVector<quint16> TKelvonSettingsWriters::EncodeBlock(const TSettingsBlock &Block, quint16 Password,
                                                     quint16 Address) const
{
    const TFormKelvonForm &F = Form();
    return KelvonEncodeBlock(TEnc::ForWriters(F.Settings), F.SubType, Block, Password, Address);
}

// The General block's words, the address Address gives back: -1 when the address is refused
// (its message shown).
QVector<quint16> TKelvonSettingsWriters::GeneralWords(const TSettingsBlock &Block, int &Address) const
{
    const TFormKelvonForm &F = Form();
    Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return {};
    const quint16 Password = DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"));
    return EncodeBlock(Block, Password, quint16(Address));
}

// The General block in two writes, split at FirstWrite, and its read-back.
void TKelvonSettingsWriters::QueueGeneral(const TSettingsBlock &Block, int FirstWrite,
                                          const QVector<quint16> &Words, int Address)
{
    TFormKelvonForm &F = Form();
    F.WriteQueue() << RegisterWriteRequest("10", Block.Start, Words.mid(0, FirstWrite))
                   << RegisterWriteRequest("10", Block.Start + FirstWrite, Words.mid(FirstWrite))
                   << RegisterReadRequest(Block.Start, Block.Count);
    F.PendingAddress = quint8(Address);
}

// A block in one write and its read-back.
void TKelvonSettingsWriters::QueueBlock(const TSettingsBlock &Block, const QVector<quint16> &Words)
{
    Form().WriteQueue() << RegisterWriteRequest("10", Block.Start, Words)
                        << RegisterReadRequest(Block.Start, Block.Count);
}

bool TKelvonSettingsWriters::WriteGeneralSettingsA()
{
    int Address = -1;
    const QVector<quint16> General = GeneralWords(KelvonGeneralABlock, Address);
    if (Address < 0)
        return false;
    const QVector<quint16> Sensor = EncodeBlock(KelvonVSensorBlock);
    QueueGeneral(KelvonGeneralABlock, KelvonGeneralAFirstWrite, General, Address);
    QueueBlock(KelvonVSensorBlock, Sensor);
    return true;
}

bool TKelvonSettingsWriters::WriteGeneralSettingsB()
{
    int Address = -1;
    const QVector<quint16> General = GeneralWords(KelvonGeneralBBlock, Address);
    if (Address < 0)
        return false;
    const bool WithInputTypes = Form().FirmwareAtLeast(KelvonNewFirmware);
    const QVector<quint16> InputTypes = WithInputTypes ? EncodeBlock(KelvonInputTypesBlock) : QVector<quint16>();
    QueueGeneral(KelvonGeneralBBlock, KelvonGeneralBFirstWrite, General, Address);
    if (WithInputTypes)
        QueueBlock(KelvonInputTypesBlock, InputTypes);
    return true;
}

QString TKelvonSettingsWriters::DataLogSettingsWords() const
{
    return KelvonDataLogWords(TEnc::ForWriters(Form().Settings));
}

void TKelvonSettingsWriters::WriteDataLogSettings()
{
    TFormKelvonForm &F = Form();
    const QString Words = DataLogSettingsWords();
    const QString &Read = F.DataLogSettingsHex;
    const QString Write = QStringLiteral("01,10,05,00,00,25,4A") + Words;
    const QString ReadBack = RegisterReadRequest(0x0500, 37);
    // A meter whose enable word is neither off nor on is asked about as any other change.
    const int MeterEnable = KelvonEnableWord(Read);
    if (Words.mid(KelvonEnableWordChars) != Read.mid(KelvonEnableWordChars)
        || (MeterEnable != 0 && MeterEnable != 1)) {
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
