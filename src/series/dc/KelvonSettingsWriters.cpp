#include "series/dc/KelvonSettingsWriters.h"

#include "comm/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/dc/KelvonRegisterLayout.h"
#include "series/dc/frmKelvonForm.h"
#include "shell/DeviceWriteChecks.h"
#include "shell/RegisterEncoder.h"

#include <bit>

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

}  // namespace

TFormKelvonForm &TKelvonSettingsWriters::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

const TFormKelvonForm &TKelvonSettingsWriters::Form() const
{
    return static_cast<const TFormKelvonForm &>(*this);
}

QVector<quint16> TKelvonSettingsWriters::EncodeBlock(const TKelvonBlockLayout &Layout,
                                                     quint16 Password, quint16 Address) const
{
    const TFormKelvonForm &F = Form();
    const TKelvonSettings &Image = F.Settings;
    QVector<quint16> Words(Layout.Count, 0);
    for (const TKelvonWordRow &Row : Layout.Rows) {
        const QString Key = QLatin1String(Row.Key);
        switch (Row.Kind) {
        case K::Password: Words[Row.Word] = Password; break;
        case K::Address: Words[Row.Word] = Address; break;
        case K::Integer: Words[Row.Word] = TEnc::Word(Image.Int(Key), Key); break;
        case K::Number: Words[Row.Word] = TEnc::Word(TEnc::IntegerText(Image.Str(Key), Key), Key); break;
        case K::UnitNumber:
        case K::Umax:
            Words[Row.Word] = TEnc::ShownOr(Image, Key, 0, [&]() -> QVector<quint16> {
                return {TEnc::Word(TEnc::Named(Key, [&] { return F.ParseIntSetting(Image.Str(Key)); }), Key)};
            }).at(0);
            break;
        case K::Setpoint:
        case K::Limit: {
            const int Selector = Image.Int(QString::fromLatin1(Row.Selector));
            const QVector<quint16> Pair = TEnc::ShownOr(Image, Key, Selector, [&] {
                return KelvonFloatWords(TEnc::Named(Key, [&] {
                    return Row.Kind == K::Setpoint ? F.ParseSetpoint(Selector, Image.Str(Key))
                                                   : F.ParseLimit(Selector, Image.Str(Key));
                }));
            });
            Words[Row.Word] = Pair.at(0);
            Words[Row.Word + 1] = Pair.at(1);
            break;
        }
        }
    }
    return Words;
}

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
    F.WriteQueue() << RegisterWriteRequest("10", 0x0100, General.mid(0, KelvonGeneralAFirstWrite))
                   << RegisterWriteRequest("10", 0x0100 + KelvonGeneralAFirstWrite,
                                           General.mid(KelvonGeneralAFirstWrite, Rest))
                   << RegisterReadRequest(0x0100, KelvonGeneralALayout.Count)
                   << RegisterWriteRequest("10", KelvonVSensorLayout.Start, Sensor)
                   << RegisterReadRequest(KelvonVSensorLayout.Start, KelvonVSensorLayout.Count);
    F.PendingAddress = quint8(Address);
    return true;
}

bool TKelvonSettingsWriters::WriteGeneralSettingsB()
{
    TFormKelvonForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    const quint16 Password = DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"));
    const QVector<quint16> General = EncodeBlock(KelvonGeneralBLayout, Password, quint16(Address));
    const bool WithInputTypes = F.FirmwareAtLeast(KelvonNewFirmware);
    const QString TypesKey = QStringLiteral("DI1Type/DI2Type");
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

// The channels of LoggingDestSet by register; a list the meter cannot hold is refused.
QVector<quint16> TKelvonSettingsWriters::DataLogChannelRegisters() const
{
    const TFormKelvonForm &F = Form();
    const QString Field = QStringLiteral("LoggingDestSet");
    const QStringList Entries = F.Settings.Str(Field).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (Entries.size() > TFormKelvonForm::ChannelCount)
        throw EConvertError(QStringLiteral("%1: %2 channels are more than the %3 a data log holds")
                                .arg(Field).arg(Entries.size()).arg(TFormKelvonForm::ChannelCount));
    QVector<quint16> Registers;
    for (const QString &Entry : Entries) {
        const quint16 Register = F.ChannelEntryRegister(Entry.trimmed());
        if (F.ChannelIndex(Register) < 0)
            throw EConvertError(QStringLiteral("%1: '%2' is no data-log channel").arg(Field, Entry.trimmed()));
        if (Registers.contains(Register))
            throw EConvertError(QStringLiteral("%1: '%2' is listed twice").arg(Field, Entry.trimmed()));
        Registers << Register;
    }
    return Registers;
}

QString TKelvonSettingsWriters::DataLogSettingsWords() const
{
    const TFormKelvonForm &F = Form();
    const TKelvonSettings &Image = F.Settings;
    const QVector<quint16> Channels = DataLogChannelRegisters();
    const QString Interval = QStringLiteral("LoggingInterval");
    QString Text = FormatHexWord(Image.Bool(u"DataLogEnabled") ? 1 : 0)
        + FormatHexWord(TEnc::Word(Image.Int(u"LoggingMode"), QStringLiteral("LoggingMode")))
        + FormatHexWord(TEnc::Word(TEnc::IntegerText(Image.Str(Interval), Interval), Interval))
        + F.FormatHexPackedDateTime(Image.Date(u"LogStartTime.Date"), Image.Time(u"LogStartTime.Time"))
        + F.FormatHexPackedDateTime(Image.Date(u"LogEndTime.Date"), Image.Time(u"LogEndTime.Time"))
        + F.FormatHexHourMinute(Image.Time(u"LogScheduling.Time"))
        + FormatHexWord(quint16(2 * Channels.size()));
    QVector<quint16> Tail;
    for (quint16 Register : Channels)
        Tail << Register << quint16(Register + 1);
    while (Tail.size() < KelvonDataLogTailWords)
        Tail << TFormKelvonForm::NoChannel;
    return Text + KelvonHexWords(Tail);
}

void TKelvonSettingsWriters::WriteDataLogSettings()
{
    TFormKelvonForm &F = Form();
    const QString Words = DataLogSettingsWords();
    const QString &Read = F.DataLogSettingsHex;
    const QString Write = QStringLiteral("01,10,05,00,00,25,4A") + Words;
    const QString ReadBack = RegisterReadRequest(0x0500, 37);
    if (Words.mid(KelvonEnableWordChars) != Read.mid(KelvonEnableWordChars)) {
        if (Prompt::message(QStringLiteral("Confirm"), KelvonClearLogQuestion, PromptIcon::Warning,
                            PromptYes | PromptNo, PromptNo)
            != PromptYes)
            return;
        F.WriteQueue() << Write << ReadBack;
        return;
    }
    // Switching the log on or off alone keeps what it holds.
    if (Words.left(KelvonEnableWordChars) != Read.left(KelvonEnableWordChars))
        F.WriteQueue() << Write;
    F.WriteQueue() << ReadBack;
}
