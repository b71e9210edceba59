#include "series/varnik/VarnikDataLogCapture.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

QString Key(int LogIndex, const char *Name)
{
    return QStringLiteral("Log%1_%2").arg(LogIndex + 1).arg(QLatin1String(Name));
}

QString Decimal(int Value) { return QString::number(Value); }

// Stores the keys of the log of LogIndex of the Codings given that lie in the block read from
// Start, each as its row reads its word.
void StoreLogWords(TVarnikSettings &S, int LogIndex, quint16 Start, const QVector<quint16> &Values,
                   std::initializer_list<TVarnikCoding> Codings)
{
    using K = TVarnikCoding;
    for (const TVarnikKeyRow &Row : VarnikDataLogRows(LogIndex)) {
        const int At = int(Row.Register) - Start;
        if (Row.Register == 0 || At < 0 || At >= Values.size()
            || std::find(Codings.begin(), Codings.end(), Row.Coding) == Codings.end())
            continue;
        const quint16 Word = Values.at(At);
        const QString Field = QString::fromLatin1(Row.Key);
        if (Row.Coding == K::Code)
            S.SetInt(Field, Word);
        else if (Row.Coding == K::Byte || Row.Coding == K::ClockByte)
            S.SetStr(Field, Decimal(Row.Part == 0 ? Word >> 8 : Word & 0xFF));
        else
            S.SetStr(Field, Decimal(Word));
    }
}

// The log (0..2) whose header a request text reads (function 03 at the header's register,
// whatever the unit); -1 for any other request.
int HeaderReadLog(const QString &Query)
{
    // Asked for every request sent: the three header reads are written out once.
    static const std::array<QString, 3> Reads = [] {
        std::array<QString, 3> Texts;
        for (int L = 0; L < 3; ++L) {
            const quint16 Base = TVarnikDataLogCapture::DataLogBase[L];
            Texts[L] = QStringLiteral("03,%1,%2,")
                           .arg(Base >> 8, 2, 16, QLatin1Char('0'))
                           .arg(Base & 0xFF, 2, 16, QLatin1Char('0'))
                           .toUpper();
        }
        return Texts;
    }();
    const QStringView Body = RequestBody(Query);
    for (int L = 0; L < 3; ++L) {
        if (Body.startsWith(Reads[L]))
            return L;
    }
    return -1;
}

}  // namespace

int TVarnikDataLogCapture::DataLogIndexOf(quint16 StartAddr)
{
    return qBound(0, (int(StartAddr) - DataLogBase[0]) / DataLogStride, 2);
}

void TVarnikDataLogCapture::CaptureDataLogHeader(quint16 StartAddr, const QVector<quint16> &Values)
{
    const int L = DataLogIndexOf(StartAddr);
    TVarnikSettings &S = Form().Settings;
    StoreLogWords(S, L, StartAddr, Values, {TVarnikCoding::Byte, TVarnikCoding::Number});
    DataLogRegisterTotal[L] = S.Str(Key(L, "Registers")).toInt();
    // The track bars show where each log's sectors end in the shared memory.
    const int Sectors = S.Str(Key(L, "Sectors")).toInt();
    const int SectorEnd = L == 0 ? Sectors : Sectors + S.Int(Key(L - 1, "TrackBar"));
    DataLogSectorEnd[L] = SectorEnd;
    S.SetInt(Key(L, "TrackBar"), SectorEnd);
    DataLogCaptureTarget = L + 1;
    DataLogTotalUnknown[L] = false;
    if (L == 2)
        DataLogHeadersRead = true;
}

void TVarnikDataLogCapture::DataLogQueryAsked(const QString &Query)
{
    const int L = HeaderReadLog(Query);
    if (L >= 0)
        DataLogTotalUnknown[L] = true;
}

// The list goes to the log of the block itself, whichever header was read last. Without a
// known total the list would be cut to a count that may be old, and a cut list would pass the
// writer's count check: it is left as it was.
void TVarnikDataLogCapture::CaptureDataLogRegisterList(quint16 StartAddr,
                                                       const QVector<quint16> &Values)
{
    const int L = DataLogIndexOf(StartAddr);
    if (DataLogTotalUnknown[L])
        return;
    QStringList &List = Form().DataLogRegisterLists[L];
    List.clear();
    for (int I = 0; I < Values.size() && I < DataLogRegisterTotal[L]; ++I)
        AddDataLogRegisterEntry(L, Values.at(I));
    Form().Settings.SetStr(Key(L, "DataLogSet"), Form().JoinWithSemicolons(List));
}

void TVarnikDataLogCapture::CaptureDataLogSchedule(quint16 StartAddr,
                                                   const QVector<quint16> &Values)
{
    const int L = DataLogIndexOf(StartAddr);
    TFormVarnikForm &F = Form();
    TVarnikSettings &S = F.Settings;
    StoreLogWords(S, L, StartAddr, Values, {TVarnikCoding::Code});
    S.SetDate(Key(L, "StartDate"), F.DecodeLogDate(Values.at(1), Values.at(2)));
    S.SetTime(Key(L, "StartTime"), F.DecodeLogTime(Values.at(2), Values.at(3)));
    S.SetDate(Key(L, "EndDate"), F.DecodeLogDate(Values.at(4), Values.at(5)));
    S.SetTime(Key(L, "EndTime"), F.DecodeLogTime(Values.at(5), Values.at(6)));
    S.SetStr(Key(L, "BytesUsed"), Decimal(2 * DataLogRegisterTotal[L]));
    DataLogBytesFree[L] = DataLogRecordBytes - 2 * DataLogRegisterTotal[L];
    S.SetStr(Key(L, "BytesRemaining"), Decimal(DataLogBytesFree[L]));
    // The meter's mode 2 (start at a time of day) is the page's mode 0 with the schedule set.
    const bool Scheduled = Values.at(0) == 2;
    if (Scheduled)
        S.SetInt(Key(L, "LoggingTimer"), 0);
    S.SetBool(Key(L, "ScheduledMode"), Scheduled);
    StoreLogWords(S, L, StartAddr, Values, {TVarnikCoding::ClockByte});
}

void TVarnikDataLogCapture::AddDataLogRegisterEntry(int LogIndex, quint16 Address)
{
    TFormVarnikForm &F = Form();
    F.DataLogListInUse = &F.DataLogRegisterLists[LogIndex];
    if (Address != 0 && !F.DataLogQuantityName(Address).isEmpty())
        F.DataLogListInUse->append(VarnikDataLogRegisterEntry(Address));
}

TFormVarnikForm &TVarnikDataLogCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
