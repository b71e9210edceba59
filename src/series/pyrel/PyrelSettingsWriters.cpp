/*
 * Turns a group of the settings image into register words and queues them as requests. The row
 * table drives the work: each row of the group is converted by its coding and put into a register
 * encoder, rows that share a word as bits are gathered and put last, and the group's fixed step
 * list then makes the requests out of the encoder. The queue is touched only after all this, so an
 * exception on the way queues nothing of the group. The same encoding, run over all groups without
 * queuing, checks an imported file.
 */
#include "series/pyrel/PyrelSettingsWriters.h"

#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"


namespace {

using PyrelEnc = TRegisterEncoding;
using PyrelStep = TRegisterStep;
using K = TPyrelCoding;
using G = TPyrelGroup;

// Methods 0 to 4 give the words 1, 2, 4, 8 and 16.
const int PyrelLastDemandMethod = 4;

// ---- the requests of each group, in the order they go out ----

const QVector<PyrelStep> PyrelGeneralSteps = {
    {PyrelStep::Write, 0x1000, 9}, {PyrelStep::Write, 0x1012, 1}, {PyrelStep::Write, 0x101A, 3},
    {PyrelStep::Read, 0x1000, 19}, {PyrelStep::Read, 0x101A, 3},
};
// A step is its kind, the first register and the number of registers. The read of 22 from 0x1009
// ends at 0x101E and so covers both writes.
const QVector<PyrelStep> PyrelDigitalIOSteps = {
    {PyrelStep::Write, 0x1009, 9}, {PyrelStep::Write, 0x101E, 1}, {PyrelStep::Read, 0x1009, 22},
};
const QVector<PyrelStep> PyrelDemandSteps = {
    {PyrelStep::Write, 0x1013, 1}, {PyrelStep::Write, 0x1018, 2}, {PyrelStep::Write, 0x1040, 2},
    {PyrelStep::Read, 0x1013, 7},  {PyrelStep::Read, 0x1040, 2},
};
// The writes leave out 0x1029, 0x102A, 0x1031 and 0x1036. The read of 20 registers runs across
// these gaps, from 0x1028 to 0x103B, and takes in the first four writes at once.
const QVector<PyrelStep> PyrelEnergySteps = {
    {PyrelStep::Write, 0x1028, 1}, {PyrelStep::Write, 0x102B, 6}, {PyrelStep::Write, 0x1032, 4},
    {PyrelStep::Write, 0x1037, 5}, {PyrelStep::Write, 0x103E, 2}, {PyrelStep::Read, 0x1028, 20},
    {PyrelStep::Read, 0x103E, 2},
};
// Seasons 2 and 4 are read back with one register more, as the meter's settings pages read them.
const QVector<PyrelStep> PyrelTOUSteps = {
    {PyrelStep::Write, 0x1086, 75}, {PyrelStep::Write, 0x10D1, 75}, {PyrelStep::Write, 0x111C, 75},
    {PyrelStep::Write, 0x1167, 75}, {PyrelStep::Read, 0x1086, 75},  {PyrelStep::Read, 0x10D1, 76},
    {PyrelStep::Read, 0x111C, 75},  {PyrelStep::Read, 0x1167, 76},
};
// The read of 8 from 0x101D covers the writes at 0x101D and 0x101F..0x1024. It also passes over
// 0x101E, which the digital I/O steps write.
const QVector<PyrelStep> PyrelAlarmSteps = {
    {PyrelStep::Write, 0x103D, 1},  {PyrelStep::Write, 0x1025, 1}, {PyrelStep::Write, 0x14F0, 80},
    {PyrelStep::Write, 0x101F, 6},  {PyrelStep::Write, 0x101D, 1}, {PyrelStep::Read, 0x101D, 8},
    {PyrelStep::Read, 0x103D, 1},   {PyrelStep::Read, 0x14F0, 80}, {PyrelStep::Read, 0x1025, 1},
};
// The writes skip 0x32AF and 0x32B7; the single read spans 0x32A8..0x32BD, gaps included.
const QVector<PyrelStep> PyrelEligibilitySteps = {
    {PyrelStep::Write, 0x32A8, 7}, {PyrelStep::Write, 0x32B0, 7}, {PyrelStep::Write, 0x32B8, 6},
    {PyrelStep::Read, 0x32A8, 22},
};
const QVector<PyrelStep> PyrelOtherSteps = {
    {PyrelStep::Write, 0x1015, 1}, {PyrelStep::Write, 0x1027, 1},
    {PyrelStep::Read, 0x1015, 1},  {PyrelStep::Read, 0x1027, 2},
};

// ---- the keys of the rows ----

void PyrelPutTime(TRegisterEncoder &Encoder, quint16 Register, const QString &Key)
{
    // Fills three registers in a row and drops the milliseconds: 13:05:09 goes out as 13, 5, 9.
    int Hour = 0, Minute = 0, Second = 0, Msec = 0;
    DateTime::DecodeTime(Encoder.Settings().Time(Key), Hour, Minute, Second, Msec);
    Encoder.Put(Register, {quint16(Hour), quint16(Minute), quint16(Second)});
}

// A date the meter held as zero words, shown as 1 January 2000 and left so, goes back as zeros.
void PyrelPutDate(TRegisterEncoder &Encoder, quint16 Register, const QString &Key)
{
    Encoder.Put(Register, Encoder.Shown(Key, 0, [&]() -> QVector<quint16> {
        int Year = 0, Month = 0, Day = 0;
        DateTime::DecodeDate(Encoder.Settings().Date(Key), Year, Month, Day);
        // Only the year needs the range check of Word, which gets the key to name the field; a
        // month or day fits a register anyway.
        return {TRegisterEncoder::Word(Year, Key), quint16(Month), quint16(Day)};
    }));
}

// How the register encoder takes a coding; Zero for those with rules of their own.
TRegisterRow PyrelRegisterRow(const TPyrelKeyRow &Row)
{
    const auto Enc = [&Row](PyrelEnc Encoding, int Arg = 0) {
        return TRegisterRow{Row.Register, Row.Key, Encoding, Arg, Row.Selector};
    };
    // The number after an encoding is its argument: 1 makes a held 0 the meter's 1 for CodeFrom1,
    // and 10 makes "12.5" the word 125 for Tenths.
    switch (Row.Coding) {
    case K::Code: return Enc(PyrelEnc::Integer);
    case K::CodeOrNone: return Enc(PyrelEnc::IntegerOrNone);
    case K::CodeFrom1: return Enc(PyrelEnc::Integer, 1);
    case K::Number: return Enc(PyrelEnc::Number);
    case K::Flag: return Enc(PyrelEnc::Flag);
    case K::Tenths: return Enc(PyrelEnc::Scaled, 10);
    case K::Tenths32: return Enc(PyrelEnc::Scaled32, 10);
    case K::AlarmTarget: return Enc(PyrelEnc::AlarmItem, 1);
    case K::AlarmDelay: return Enc(PyrelEnc::AlarmDelay);
    // The codings that end here have their own case in PyrelEncodeRow and do not come this way
    // from it. A new coding needs a case in one of the two switches, or it is encoded as Zero
    // without any error.
    default: return Enc(PyrelEnc::Zero);
    }
}

// The method register holds one bit: 2 to the power of the method.
void PyrelPutDemandMethod(TRegisterEncoder &Encoder, const TPyrelKeyRow &Row)
{
    const QString Key = QLatin1String(Row.Key);
    const qint32 Method = Encoder.Settings().Int(Key);
    // Checked before the shift, as shifting by a negative count is undefined. Method 3 gives 1 <<
    // 3 = 8.
    if (Method < 0 || Method > PyrelLastDemandMethod)
        throw EConvertError(QStringLiteral("%1: '%2' is out of range (0..%3)")
                                .arg(Key).arg(Method).arg(PyrelLastDemandMethod));
    Encoder.Put(Row.Register, {quint16(1 << Method)});
}

// The password and the address follow the General writer's own rules, after the password gate.
void PyrelEncodeRow(TRegisterEncoder &Encoder, const TPyrelKeyRow &Row)
{
    const QString Key = QLatin1String(Row.Key);
    switch (Row.Coding) {
    // Nothing is put for these four here. WriteGeneralSettings adds the password and the address;
    // PyrelEncodeRows puts the bit rows, since several of them make up one word.
    case K::Password:
    case K::Address:
    case K::Bit:
    case K::BitPair: break;
    // A width of 100 ms goes out as 5 steps of 20 ms.
    case K::PulseWidth: Encoder.Put(Row.Register, {Encoder.Steps(Key, PyrelPulseWidthStepMs)}); break;
    case K::DemandMethod: PyrelPutDemandMethod(Encoder, Row); break;
    case K::Time: PyrelPutTime(Encoder, Row.Register, Key); break;
    case K::Date: PyrelPutDate(Encoder, Row.Register, Key); break;
    // Checks only that the text is a number and puts no word; EncodeVoltageLimits does that, as it
    // needs the PT ratio.
    case K::VoltageLimit: Encoder.NumberText(Key); break;
    default: {
        const TRegisterRow One = PyrelRegisterRow(Row);
        Encoder.Encode(&One, 1);
        break;
    }
    }
}

// The bit rows of Group by register, each word's in bit order, and their width.
struct TPyrelBitWord
{
    // The place in this list decides the bit, as the row's Part is not passed on: with Width 2 the
    // third key takes bits 4 and 5. Rows of one register must therefore stand in bit order in the
    // table and share one coding.
    QStringList Keys;
    int Width = 1;
};

void PyrelEncodeRows(TRegisterEncoder &Encoder, TPyrelGroup Group)
{
    QMap<quint16, TPyrelBitWord> Bits;
    for (const TPyrelKeyRow &Row : PyrelKeyRows()) {
        if (Row.Group != Group)
            continue;
        PyrelEncodeRow(Encoder, Row);
        if (Row.Coding == K::Bit || Row.Coding == K::BitPair) {
            TPyrelBitWord &Word = Bits[Row.Register];
            Word.Keys << QLatin1String(Row.Key);
            Word.Width = Row.Coding == K::Bit ? 1 : 2;
        }
    }
    // Put only after the loop, when each word has all its keys.
    for (auto It = Bits.cbegin(); It != Bits.cend(); ++It)
        Encoder.Put(It.key(), {Encoder.Bits(It->Keys, It->Width)});
}

}  // namespace

TFormPyrelForm &TPyrelSettingsWriters::Form()
{
    return static_cast<TFormPyrelForm &>(*this);
}

void TPyrelSettingsWriters::EncodePyrelFileFields(TRegisterEncoder &Encoder)
{
    // All groups go into one encoder. The password and the address are passed over, and a voltage
    // limit is checked only as a number.
    for (int Group = 0; Group < PyrelGroupCount; ++Group)
        PyrelEncodeRows(Encoder, TPyrelGroup(Group));
}

void TPyrelSettingsWriters::QueueGroup(const QVector<TRegisterStep> &Steps, TPyrelGroup Group)
{
    TFormPyrelForm &F = Form();
    TRegisterEncoder Encoder(F.Settings, F);
    PyrelEncodeRows(Encoder, Group);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
}

bool TPyrelSettingsWriters::WriteGeneralSettings()
{
    TFormPyrelForm &F = Form();
    // Checked before anything is encoded, so a refused address, answered as a negative number,
    // leaves the queue alone.
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    TRegisterEncoder Encoder(F.Settings, F);
    PyrelEncodeRows(Encoder, G::General);
    // Adds the two words PyrelEncodeRows left out; they must be in the encoder before the requests
    // are built from it.
    for (const TPyrelKeyRow &Row : PyrelKeyRows()) {
        if (Row.Coding == K::Password)
            Encoder.Put(Row.Register, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
        else if (Row.Coding == K::Address)
            Encoder.Put(Row.Register, {quint16(Address)});
    }
    F.WriteQueue() << RegisterStepRequests(PyrelGeneralSteps, Encoder);
    // Set last, so that an exception above leaves the pending address as it was. The checked range
    // of 1..247 fits the cast.
    F.PendingAddress = quint8(Address);
    return true;
}

void TPyrelSettingsWriters::WriteDigitalIOSettings()
{
    QueueGroup(PyrelDigitalIOSteps, G::DigitalIO);
}

void TPyrelSettingsWriters::WriteDemandSettings()
{
    QueueGroup(PyrelDemandSteps, G::Demand);
}

void TPyrelSettingsWriters::WriteEnergySettings()
{
    QueueGroup(PyrelEnergySteps, G::Energy);
}

void TPyrelSettingsWriters::WriteTOUSettings()
{
    QueueGroup(PyrelTOUSteps, G::TOU);
}

void TPyrelSettingsWriters::WriteAlarmSettings()
{
    QueueGroup(PyrelAlarmSteps, G::Alarm);
}

void TPyrelSettingsWriters::WriteVoltageEligibilitySettings()
{
    TFormPyrelForm &F = Form();
    TRegisterEncoder Encoder(F.Settings, F);
    // QueueGroup would not do here, as the group's rows put no words for the limits. Both calls
    // must fill the encoder before the requests are made.
    EncodeVoltageLimits(Encoder, F.Settings, F, false);
    PyrelEncodeRows(Encoder, G::VoltageEligibility);
    F.WriteQueue() << RegisterStepRequests(PyrelEligibilitySteps, Encoder);
}

void TPyrelSettingsWriters::EncodeVoltageLimits(TRegisterEncoder &Encoder, const TSettingsImage &Settings,
                                                const TPyrelValueConversion &Conversion, bool Import)
{
    for (const TPyrelKeyRow &Row : PyrelKeyRows()) {
        if (Row.Coding != K::VoltageLimit)
            continue;
        const QString Key = QLatin1String(Row.Key);
        const QString Text = Settings.Str(Key);
        // Only an import passes over an empty limit; a write hands the text on to the conversion.
        if (Import && Text.trimmed().isEmpty())
            continue;   // a window that never read its meter writes it so
        Encoder.Put(Row.Register, Encoder.Shown(Key, 0, [&]() -> QVector<quint16> {
            qint32 Raw = 0;
            try {
                Raw = Conversion.ParseVoltageSetpoint(Text);
            } catch (const EConvertError &Error) {
                // The conversion sees just the text, so its error is thrown again with the key to
                // tell the user which field is meant.
                throw Import ? TRegisterEncoder::ImportError(Key, Error) : TRegisterEncoder::NamedError(Key, Error);
            }
            return {TRegisterEncoder::Word(Raw, Key)};
        }));
    }
}

void TPyrelSettingsWriters::WriteOtherSettings()
{
    QueueGroup(PyrelOtherSteps, G::Other);
}
