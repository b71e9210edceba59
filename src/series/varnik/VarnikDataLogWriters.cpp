/*
 * Turns the settings of a data log into write requests and puts them in the form's command queue.
 * WriteDataLogSettings builds the register list, checks the counts and converts numbers, dates and
 * times before it touches the queue or the form's state, so a refused value leaves both as they
 * were. CheckDataLogFields applies the same number and entry checks to an encoder's settings image
 * and queues nothing. The writer takes its entries from DataLogRegisterLists, not from the
 * settings text, so the lists have to be set again when that text changes.
 */
#include "series/varnik/VarnikDataLogWriters.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

struct TLogRequests
{
    const char *Header;
    const char *List;
    const char *Schedule;
    const char *ReadBacks[3];
};

// Each write prefix states its size, so the data added must fill it exactly: 01,10,11,02,00,75,EA
// writes 0x75 = 117 registers from 0x1102 and needs 0xEA = 234 bytes.
const TLogRequests Requests[3] = {
    {"01,10,11,00,00,02,04", "01,10,11,02,00,75,EA", "01,10,11,B2,00,07,0E",
     {"01,03,11,00,00,02", "01,03,11,02,00,75", "01,03,11,B2,00,08"}},
    {"01,10,11,C0,00,02,04", "01,10,11,C2,00,75,EA", "01,10,12,72,00,07,0E",
     {"01,03,11,C0,00,02", "01,03,11,C2,00,75", "01,03,12,72,00,08"}},
    {"01,10,12,80,00,02,04", "01,10,12,82,00,75,EA", "01,10,13,32,00,07,0E",
     {"01,03,12,80,00,02", "01,03,12,82,00,75", "01,03,13,32,00,08"}},
};

// The window header with the logs' status, read back after new settings.
const char *const StatusHeaderRead = "01,03,60,00,00,04";

const QString RegistersWrongText = QStringLiteral(
    "The value of Registers is wrong. Please click the [Clear All] button, and try again.");
const QString TooManyText = QStringLiteral("Too many Data Log Parameters!");

// Logs count from 0 in the code and from 1 in the keys: index 0 and Registers give Log1_Registers.
QString Key(int LogIndex, const char *Name)
{
    return QStringLiteral("Log%1_%2").arg(LogIndex + 1).arg(QLatin1String(Name));
}

// The most a whole-number field of a log may hold as the writer sends it: a byte's, a word's, or
// the hour's or minute's of a time of day its page offers; 0 for the fields it sends otherwise.
int LogNumberMax(const TVarnikKeyRow &Row)
{
    switch (Row.Coding) {
    case TVarnikCoding::Byte: return 0xFF;
    case TVarnikCoding::Number: return 0xFFFF;
    case TVarnikCoding::ClockByte: return int(Row.Limit.Max);
    default: return 0;
    }
}

// The field's name in the writer's messages: its key's words without the log ("Scheduled Hour").
QString LogNumberLabel(const TVarnikKeyRow &Row)
{
    const QString Name = QString::fromLatin1(Row.Key).section(QLatin1Char('_'), 1);
    QString Label;
    for (const QChar C : Name) {
        if (C.isUpper() && !Label.isEmpty())
            Label += QLatin1Char(' ');
        Label += C;
    }
    return Label;
}

// A text read as a whole number within 0..Max; Field names it in messages.
int IntegerField(const QString &Field, const QString &Text, int Max)
{
    bool Ok = false;
    // Base 10 is fixed, so 0x10 is refused and 010 is ten; blanks around the number are dropped,
    // and an empty text fails.
    const int Value = Text.trimmed().toInt(&Ok, 10);
    if (!Ok)
        throw EConvertError(
            QStringLiteral("%1: '%2' is not a valid integer value").arg(Field, Text));
    if (Value < 0 || Value > Max)
        throw EConvertError(
            QStringLiteral("%1: %2 is out of range (0..%3)").arg(Field).arg(Value).arg(Max));
    return Value;
}

// A whole-number field of a log, as the writer reads it.
int LogNumber(const TVarnikSettings &S, int LogIndex, const char *Name)
{
    const TVarnikKeyRow &Row = VarnikDataLogRow(LogIndex, Name);
    return IntegerField(QStringLiteral("Data Log %1 %2").arg(LogIndex + 1).arg(LogNumberLabel(Row)),
                        S.Str(QString::fromLatin1(Row.Key)), LogNumberMax(Row));
}

}  // namespace

bool TVarnikDataLogWriters::WriteDataLog1Settings() { return WriteDataLogSettings(0); }
bool TVarnikDataLogWriters::WriteDataLog2Settings() { return WriteDataLogSettings(1); }
bool TVarnikDataLogWriters::WriteDataLog3Settings() { return WriteDataLogSettings(2); }

bool TVarnikDataLogWriters::WriteDataLogSettings(int LogIndex)
{
    TFormVarnikForm &F = Form();
    const TVarnikSettings &S = F.Settings;
    const int L = LogIndex;

    QString RegisterBytes;
    int Count = 0;
    for (const QString &Entry : F.DataLogRegisterLists[L])
        AppendDataLogRegister(Entry, RegisterBytes, Count);
    // A record holds at most 228 bytes of values (114 registers) so that it fits a window of
    // the log; the places of the list block after them stay 0.
    if (2 * Count > F.DataLogRecordBytes) {
        Prompt::message(QStringLiteral("Prompt"), TooManyText, PromptIcon::Warning);
        return false;
    }
    // The header sends this number while the list block is filled by Count; a difference would
    // make the two requests disagree.
    const int Registers = LogNumber(S, L, "Registers");
    if (Registers != Count) {
        Prompt::message(QStringLiteral("Prompt"), RegistersWrongText, PromptIcon::Warning);
        return false;
    }
    const int Sectors = LogNumber(S, L, "Sectors");
    const int Interval = LogNumber(S, L, "Interval");

    // From 3.01 the meter starts a scheduled log itself at the start time's hour and minute.
    const qint32 LoggingTimer = S.Int(Key(L, "LoggingTimer"));
    int Mode = LoggingTimer;
    // A local copy: a scheduled log replaces it below, and the settings get the new time only
    // after the last conversion.
    TDateTime StartTime = S.Time(Key(L, "StartTime"));
    // The scheduled hour and minute are read only in this case, so a wrong text in them does not
    // stop an unscheduled log.
    const bool Scheduled =
        F.FirmwareAtLeast("3.01") && LoggingTimer == 0 && S.Bool(Key(L, "ScheduledMode"));
    if (Scheduled) {
        Mode = 2;
        const int Hour = LogNumber(S, L, "ScheduledHour");
        const int Minute = LogNumber(S, L, "ScheduledMinute");
        StartTime = DateTime::EncodeTime(Hour, Minute, 0);
    }
    // Two bytes of mode and four groups of three make 14, the 0x0E that the Schedule prefix
    // announces.
    const QString Schedule = FormatHexWord(quint16(Mode))
        + DateToHexBytes(S.Date(Key(L, "StartDate"))) + TimeToHexBytes(StartTime)
        + DateToHexBytes(S.Date(Key(L, "EndDate"))) + TimeToHexBytes(S.Time(Key(L, "EndTime")));

    // Everything converted: from here on nothing raises.
    if (Scheduled)
        F.Settings.SetTime(Key(L, "StartTime"), StartTime);
    const TLogRequests &R = Requests[L];
    QStringList &Queue = F.WriteQueue();
    // One byte each for registers and sectors and two for the interval: the 04 of the prefix.
    Queue << QLatin1String(R.Header) + F.FormatHexByte(Registers)
            + F.FormatHexByte(Sectors) + FormatHexWord(quint16(Interval));
    // Zeros fill the block to 117 places: 10 registers give 20 bytes and 2 * 107 = 214 zeros, 234
    // in all. The limit of 114 checked above keeps the repeat count positive.
    Queue << QLatin1String(R.List) + RegisterBytes
            + QStringLiteral(",00").repeated(2 * (DataLogListPlaces - Count));
    Queue << QLatin1String(R.Schedule) + Schedule;
    for (const char *Read : R.ReadBacks)
        Queue << QLatin1String(Read);
    Queue << QLatin1String(StatusHeaderRead);

    // New settings erase the records of all three logs in the meter.
    F.DataLogSettingsWritten[L] = true;
    // The counts of the other two logs are cleared as well, though only log L is marked as
    // written.
    for (int Log = 0; Log < 3; ++Log) {
        F.DataLogUsedRecords[Log] = 0;
        F.DataLogRequestedOffset[Log] = -1;
    }
    return true;
}

void TVarnikDataLogWriters::AppendDataLogRegister(const QString &Entry, QString &RegisterBytes,
                                                  int &Count)
{
    // Takes what stands before the first colon; an entry without a colon is read whole, so a bare
    // 4000 is accepted.
    const QString Text = Entry.section(QLatin1Char(':'), 0, 0).trimmed();
    bool Ok = Text.size() == 4;
    const quint16 Address = Ok ? quint16(Text.toUInt(&Ok, 16)) : 0;
    // A sign would fit into the four characters and toUInt takes a plus, as in +400, so signs are
    // refused separately.
    if (!Ok || Text.startsWith(QLatin1Char('+')) || Text.startsWith(QLatin1Char('-')))
        throw EConvertError(
            QStringLiteral("'%1' is not a data-log register entry (no hex address)").arg(Entry));
    if (TFormVarnikForm::DataLogRegisterCount(Address) == 2) {
        // If 4000 belongs to a two-register quantity, it adds 4000 and 4001, and Count rises by 2:
        // it counts registers, not entries.
        for (int Register : {int(Address), Address + 1})
            RegisterBytes += TFormVarnikForm::HexWordTextToBytes(
                QStringLiteral("%1").arg(Register, 4, 16, QLatin1Char('0')).toUpper());
        Count += 2;
    } else {
        RegisterBytes += TFormVarnikForm::HexWordTextToBytes(Text);
        Count += 1;
    }
}

QString TVarnikDataLogWriters::DateToHexBytes(TDateTime Date)
{
    int Year, Month, Day;
    DateTime::DecodeDate(Date, Year, Month, Day);
    // 2024 % 100 gives 24. The three bytes here and in TimeToHexBytes are what the schedule's
    // fixed length counts on.
    return TFormVarnikForm::FormatHexByte(Year % 100) + TFormVarnikForm::FormatHexByte(Month)
        + TFormVarnikForm::FormatHexByte(Day);
}

QString TVarnikDataLogWriters::TimeToHexBytes(TDateTime Time)
{
    int Hour, Minute, Second, MSec;
    DateTime::DecodeTime(Time, Hour, Minute, Second, MSec);
    return TFormVarnikForm::FormatHexByte(Hour) + TFormVarnikForm::FormatHexByte(Minute)
        + TFormVarnikForm::FormatHexByte(Second);
}

void TVarnikDataLogWriters::CheckDataLogFields(const TVarnikRegisterEncoder &Encoder)
{
    const TSettingsImage &S = Encoder.Settings();
    for (int L = 0; L < 3; ++L) {
        for (const TVarnikKeyRow &Row : VarnikDataLogRows(L)) {
            const QString Field = QString::fromLatin1(Row.Key);
            // A maximum of 0 marks a field that LogNumberMax does not treat as a whole number; it
            // is passed over.
            if (LogNumberMax(Row) > 0 && !Encoder.Skips(Field))
                IntegerField(Field, S.Str(Field), LogNumberMax(Row));
        }
        const QString ListField = Key(L, "DataLogSet");
        QStringList Entries;
        TFormVarnikForm::SplitAtSemicolons(S.Str(ListField), Entries);
        // Started afresh for each log; the bytes are thrown away, since only the count and a
        // possible error are wanted.
        QString RegisterBytes;
        int Count = 0;
        for (const QString &Entry : Entries)
            TVarnikRegisterEncoder::Named(ListField,
                                          [&] { AppendDataLogRegister(Entry, RegisterBytes, Count); });
        CheckDataLogCount(S, L, Count);
    }
}

// What the writer refuses with its own message after the entries: a list longer than a record
// holds, and a register count other than the list's.
void TVarnikDataLogWriters::CheckDataLogCount(const TSettingsImage &S, int LogIndex, int Count)
{
    const QString ListField = Key(LogIndex, "DataLogSet");
    const int MostRegisters = TFormVarnikForm::DataLogRecordBytes / 2;
    if (Count > MostRegisters)
        throw EConvertError(QStringLiteral("%1: the list holds %2 registers, more than a record "
                                           "holds (0..%3)")
                                .arg(ListField)
                                .arg(Count)
                                .arg(MostRegisters));
    const QString CountField = Key(LogIndex, "Registers");
    // toInt gives 0 for a text that is no number, which cannot match the count of a list with
    // entries.
    if (S.Str(CountField).trimmed().toInt() != Count)
        throw EConvertError(QStringLiteral("%1: '%2' is not the %3 registers %4 holds")
                                .arg(CountField, S.Str(CountField).trimmed())
                                .arg(Count)
                                .arg(ListField));
}

void TVarnikDataLogWriters::SetDataLogRegisterList(int LogIndex, const QString &DataLogSet)
{
    TFormVarnikForm::SplitAtSemicolons(DataLogSet, Form().DataLogRegisterLists[LogIndex]);
}

void TVarnikDataLogWriters::LoadDataLogRegisterLists()
{
    for (int L = 0; L < 3; ++L)
        SetDataLogRegisterList(L, Form().Settings.Str(Key(L, "DataLogSet")));
}

TFormVarnikForm &TVarnikDataLogWriters::Form()
{
    // The cast holds only while this object is the base part of a TFormVarnikForm; a
    // TVarnikDataLogWriters standing alone must not reach it.
    return static_cast<TFormVarnikForm &>(*this);
}
