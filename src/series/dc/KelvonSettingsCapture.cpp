/*
 * Decodes the register words read from a Kelvon meter into the form's settings image. The General
 * and voltage-sensor blocks go through DecodeBlock, driven by the layout tables; the input types
 * and data-log settings are unpacked by hand. Some results are also kept on the form beside the
 * image: the meter password, the counter flags and the raw data-log words. The divider unit code
 * is read from the form, so it has to be there before Kelvon A's General block arrives.
 */
#include "series/dc/KelvonSettingsCapture.h"

#include "comm/frmPModbus.h"
#include "comm/glbMain.h"
#include "series/dc/KelvonRegisterLayout.h"
#include "series/dc/frmKelvonForm.h"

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
    TDateTime Date = KelvonNoDate;
    // The fallback is returned by name, so it does not matter what a failed call leaves in Date.
    // An empty clock word gives month 0 and so 1 January 2000.
    return DateTime::TryEncodeDate(2000 + YearOf2000, Month, Day, Date) ? Date : KelvonNoDate;
}

// A time of day, midnight when it is none.
TDateTime KelvonPackedTime(int Hour, int Minute)
{
    TDateTime Time = 0;
    return DateTime::TryEncodeTime(Hour, Minute, 0, 0, Time) ? Time : 0;
}

}  // namespace

// The cast is unchecked: the object must be a TFormKelvonForm, and its members cannot be used
// while this base is still under construction.
TFormKelvonForm &TKelvonSettingsCapture::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

// 0 shows "0" whatever the word; 1 mV, 2 and 3 V, anything else mA.
QString TKelvonSettingsCapture::UmaxText(quint16 Word)
{
    // With code 1 the word 75 reads "75 mV", with code 2 the word 5 reads "5 V".
    const quint16 Code = Form().DividerUnitCode;
    if (Code == 0)
        return QStringLiteral("0");
    const char *Unit = Code == 1 ? " mV" : Code == 2 || Code == 3 ? " V" : " mA";
    return QString::number(Word) + QLatin1String(Unit);
}

// Values is indexed by the row's offset and must hold the whole block; at() checks the index by
// assertion only.
void TKelvonSettingsCapture::DecodeBlock(const TKelvonBlockLayout &Layout,
                                         const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    TKelvonSettings &Image = F.Settings;
    for (const TKelvonWordRow &Row : Layout.Rows) {
        const QString Key = QLatin1String(Row.Key);
        const quint16 Word = Values.at(Row.Word);
        switch (Row.Kind) {
        case K::Integer: Image.SetInt(Key, Word); break;
        case K::Number:
        case K::Address:
        case K::UnitNumber: Image.SetStr(Key, QString::number(Word)); break;
        // The raw word goes along with the text, since under unit code 0 the text "0" no longer
        // tells what the word was.
        case K::Umax: Image.SetShown(Key, UmaxText(Word), {Word}); break;
        case K::Password: {
            // Padded to four digits, so 42 becomes "0042"; a word above 9999 keeps its five
            // digits.
            const QString Password = QStringLiteral("%1").arg(Word, 4, 10, QLatin1Char('0'));
            F.DevicePassword = Password;
            // What was read over a network stays out of the image and its pages.
            Image.SetStr(Key, F.Connection && F.Connection->IsTcp ? QString() : Password);
            break;
        }
        case K::Setpoint:
        case K::Limit: {
            // Read back from the image, where an earlier row of this same loop has just put it.
            // With the pair's row first, the value would be read by the previous selector.
            const int Selector = Image.Int(QString::fromLatin1(Row.Selector));
            const quint16 Low = Values.at(Row.Word + 1);
            Image.SetShown(Key,
                           Row.Kind == K::Setpoint ? F.SetpointValueText(Selector, Word, Low)
                                                   : F.LimitValueText(Selector, Word, Low),
                           {Word, Low}, Selector);
            break;
        }
        }
    }
}

// The start address is not needed, as the layout fixes what the words mean.
void TKelvonSettingsCapture::CaptureGeneral(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(Form().SubType == kmA ? KelvonGeneralALayout : KelvonGeneralBLayout, Values);
}

void TKelvonSettingsCapture::CaptureVSensor(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(KelvonVSensorLayout, Values);
}

void TKelvonSettingsCapture::CaptureInputTypes(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    // Bit 0 belongs to DI1 and bit 1 to DI2: the word 2 makes only DI2 a counter.
    F.DI1IsCounter = Values.at(0) & 1;
    F.DI2IsCounter = Values.at(0) >> 1 & 1;
    F.Settings.SetInt(u"DI1Type", F.DI1IsCounter);
    F.Settings.SetInt(u"DI2Type", F.DI2IsCounter);
}

void TKelvonSettingsCapture::CaptureDataLogSettings(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    TKelvonSettings &Image = F.Settings;
    Image.SetBool(u"DataLogEnabled", Values.at(0) != 0);
    Image.SetInt(u"LoggingMode", Values.at(1));
    Image.SetStr(u"LoggingInterval", QString::number(Values.at(2)));
    // Year, month, day, hour and minute are packed as successive bytes across words 3 to 5:
    // 0x1805, 0x0F08, 0x1E00 give 15 May 2024, 08:30. The end time in words 6 to 8 is packed
    // alike.
    Image.SetDate(u"LogStartTime.Date",
                  KelvonPackedDate(HighByte(Values.at(3)), LowByte(Values.at(3)), HighByte(Values.at(4))));
    Image.SetTime(u"LogStartTime.Time", KelvonPackedTime(LowByte(Values.at(4)), HighByte(Values.at(5))));
    Image.SetDate(u"LogEndTime.Date",
                  KelvonPackedDate(HighByte(Values.at(6)), LowByte(Values.at(6)), HighByte(Values.at(7))));
    Image.SetTime(u"LogEndTime.Time", KelvonPackedTime(LowByte(Values.at(7)), HighByte(Values.at(8))));
    Image.SetTime(u"LogScheduling.Time", KelvonPackedTime(HighByte(Values.at(9)), LowByte(Values.at(9))));

    QStringList Entries;
    // Word 10 counts words, two to a channel, so 6 gives three entries at words 11, 13 and 15. The
    // second condition stops after 13 entries, the last at word 35, however large the count is.
    for (int J = 0; J < Values.at(10) / 2 && J * 2 < 25; ++J) {
        const QString Entry = F.ChannelListEntry(Values.at(11 + 2 * J));
        if (!Entry.isEmpty())
            Entries << Entry;
    }
    Image.SetStr(u"LoggingDestSet", Entries.join(QLatin1Char(',')));

    // Keeps the whole block as received, also the parts the image replaces, such as an invalid
    // date.
    QString Hex;
    for (quint16 Word : Values)
        Hex += FormatHexWord(Word);
    F.DataLogSettingsHex = Hex;
}
