/*
 * Decodes the settings blocks a Kelvon meter answers with into the form's settings image. Each
 * capture method picks the block, DecodeBlock finds the key rows lying in it, and DecodeRow turns
 * the words of one row into a value by the row's coding. Some answers also set form state outside
 * the image: the input counter flags and the hex text of the data-log block.
 */
#include "series/kelvon/KelvonSettingsCapture.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/DeviceWriteChecks.h"

namespace {

using K = TKelvonWordKind;

const TDateTime KelvonNoDate = 36526;   // 1 January 2000, as a settings file without one reads

int HighByte(quint16 Word)
{
    return Word >> 8;
}

int LowByte(quint16 Word)
{
    return Word & 0xFF;
}

// A date the meter packed; a meter that holds none valid (month 0 and the like) gives the
// date a settings file without one gives.
TDateTime KelvonPackedDate(int YearOf2000, int Month, int Day)
{
    // Month 0 makes TryEncodeDate fail, and KelvonNoDate is returned whatever Date holds by then.
    TDateTime Date = KelvonNoDate;
    return DateTime::TryEncodeDate(2000 + YearOf2000, Month, Day, Date) ? Date : KelvonNoDate;
}

// A time of day, midnight when it is none.
TDateTime KelvonPackedTime(int Hour, int Minute)
{
    TDateTime Time = 0;
    return DateTime::TryEncodeTime(Hour, Minute, 0, 0, Time) ? Time : 0;
}

// A byte of Values, counted from the high byte of the first word.
int KelvonByte(const QVector<quint16> &Values, int Index)
{
    // Index 3, for example, is the low byte of word 1.
    const quint16 Word = Values.at(Index / 2);
    return Index % 2 == 0 ? HighByte(Word) : LowByte(Word);
}

}  // namespace

TFormKelvonForm &TKelvonSettingsCapture::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

// 0 shows "0" whatever the word; 1 mV, 2 and 3 V, anything else mA.
QString TKelvonSettingsCapture::UmaxText(quint16 Word)
{
    // The unit comes from the form and not from this answer: a word of 75 reads "75 mV" under code
    // 1 and "75 V" under code 2.
    const quint16 Code = Form().DividerUnitCode;
    if (Code == 0)
        return QStringLiteral("0");
    const char *Unit = Code == 1 ? " mV" : Code == 2 || Code == 3 ? " V" : " mA";
    return QString::number(Word) + QLatin1String(Unit);
}

void TKelvonSettingsCapture::DecodeRow(const TKelvonKeyRow &Row, const TSettingsBlock &Block,
                                       const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    TKelvonSettings &Image = F.Settings;
    const QString Key = QLatin1String(Row.Key);
    // The row's register must lie in the block, as Values.at does no clamping; set-points and
    // limits also need the word after it. AlarmSetpoint at 0x010F in a block from 0x0100 takes
    // words 15 and 16.
    const int At = Row.Register - Block.Start;
    const quint16 Word = Values.at(At);
    // Used by the packed codings only, which may start in the middle of a word. LogStartTime.Time
    // (0x0504, Part 1) in the block from 0x0500 gives 2 * 4 + 1 = 9: the hour is the low byte of
    // word 4 and the minute the high byte of word 5.
    const int Byte = 2 * At + Row.Part;
    switch (Row.Coding) {
    case K::Integer: Image.SetInt(Key, Word); break;
    // The shift binds tighter than the mask, so this is bit Part of the word.
    case K::Bit: Image.SetInt(Key, Word >> Row.Part & 1); break;
    case K::Flag: Image.SetBool(Key, Word != 0); break;
    case K::Number:
    case K::Address:
    case K::UnitNumber: Image.SetStr(Key, QString::number(Word)); break;
    case K::Umax: Image.SetShown(Key, UmaxText(Word), {Word}); break;
    case K::Password: Image.SetStr(Key, DeviceWriteChecks::CapturedPassword(F, Word)); break;
    case K::Setpoint:
    case K::Limit: {
        // Reads the code from the image, where it must already stand for this answer; the order of
        // passes in DecodeBlock sees to that when the selector's row lies in the same block.
        const int Selector = Image.Int(QString::fromLatin1(Row.Selector));
        const quint16 Low = Values.at(At + 1);
        Image.SetShown(Key,
                       Row.Coding == K::Setpoint ? F.SetpointValueText(Selector, Word, Low)
                                                 : F.LimitValueText(Selector, Word, Low),
                       {Word, Low}, Selector);
        break;
    }
    case K::PackedDate:
        Image.SetDate(Key, KelvonPackedDate(KelvonByte(Values, Byte), KelvonByte(Values, Byte + 1),
                                            KelvonByte(Values, Byte + 2)));
        break;
    case K::PackedTime:
        Image.SetTime(Key, KelvonPackedTime(KelvonByte(Values, Byte), KelvonByte(Values, Byte + 1)));
        break;
    // Passes on everything from the count word to the end of the answer, not just this one word.
    case K::Channels: Image.SetStr(Key, ChannelListText(Values.mid(At))); break;
    }
}

// Rows with a selector are read after the rest, whose codes they read by.
void TKelvonSettingsCapture::DecodeBlock(int Model, const TSettingsBlock &Block,
                                         const QVector<quint16> &Values)
{
    const auto Rows = SettingsKeyRows::InBlock(KelvonKeyRows(Model), Block);
    for (bool Selected : {false, true})
        for (const TKelvonKeyRow &Row : Rows)
            if ((Row.Selector != nullptr) == Selected)
                DecodeRow(Row, Block, Values);
}

// The channel list of the data-log words from the count word on.
QString TKelvonSettingsCapture::ChannelListText(const QVector<quint16> &Words)
{
    QStringList Entries;
    // The count word counts registers, two to a channel: a count of 6 gives three entries, from
    // words 1, 3 and 5. The second test stops a larger count at 13 entries, whose last index, 25,
    // is still inside the 27 words that a 37-word answer leaves from 0x050A on.
    for (int J = 0; J < Words.at(0) / 2 && J * 2 < 25; ++J) {
        const QString Entry = Form().ChannelListEntry(Words.at(1 + 2 * J));
        if (!Entry.isEmpty())
            Entries << Entry;
    }
    return Entries.join(QLatin1Char(','));
}

void TKelvonSettingsCapture::CaptureGeneral(quint16, const QVector<quint16> &Values)
{
    const int Model = Form().SubType;
    DecodeBlock(Model, Model == kmA ? KelvonGeneralABlock : KelvonGeneralBBlock, Values);
}

void TKelvonSettingsCapture::CaptureVSensor(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(kmA, KelvonVSensorBlock, Values);
}

void TKelvonSettingsCapture::CaptureInputTypes(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    // The same two bits also reach the image as DI1Type and DI2Type through DecodeBlock; the
    // form's flags are kept beside them.
    F.DI1IsCounter = Values.at(0) & 1;
    F.DI2IsCounter = Values.at(0) >> 1 & 1;
    DecodeBlock(kmB, KelvonInputTypesBlock, Values);
}

void TKelvonSettingsCapture::CaptureDataLogSettings(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(kmB, KelvonDataLogBlock, Values);
    // Built from the raw words and not from the image, so it also covers bits that no row decodes,
    // such as the low byte of 0x0505.
    QString Hex;
    for (quint16 Word : Values)
        Hex += FormatHexWord(Word);
    Form().DataLogSettingsHex = Hex;
}
