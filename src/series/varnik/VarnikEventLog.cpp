#include "series/varnik/VarnikEventLog.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikDisplay.h"
#include "shell/device/ReasonText.h"

#include <algorithm>
#include <cmath>

namespace VarnikEventLog {

namespace {

const char *const List = "ListViewEvent";

// The groups of the reason bits from "3.01".
const TReasonGroup ReasonGroups[] = {
    {"Voltage Sag", 0, "A B C"},
    {"Voltage Swell", 3, "A B C"},
};

// No., Time Stamp, ms, Reason, Rating (V), Threshold (%), Half-cycle.
QStringList RecordTexts(int Number, const QVector<quint16> &W, int At, bool From301)
{
    return {QString::number(Number),
            FormatPackedTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2)),
            QString::number(W.at(At + 3)),
            ReasonText(W.at(At + 4), From301),
            QString::number(W.at(At + 5)),
            QString::number(W.at(At + 6)),
            QString::number(W.at(At + 7))};
}

// The records a window holds: what its count word says, but never more than ten nor more than
// the answer carries.
int RecordsIn(const QVector<quint16> &Words)
{
    const int Carried = (int(Words.size()) - 3) / RecordWords;
    return std::clamp(int(Words.at(2)), 0, std::min(WindowRecords, Carried));
}

void EndRead(TVarnikEventState &State, TVarnikDisplay &Display)
{
    State.Stop = false;
    State.ToRead = 0;
    Display.Actions << TVarnikViewAction::UpdateLinkState;
}

// A window of a running read: progress, then the next window unless Stop was asked or all is
// read. An empty window ends the read: asking for it again would never get further.
void ContinueRead(TVarnikEventState &State, int Records, TVarnikDisplay &Display)
{
    State.Read += Records;
    Display.Page.SetProgress(QStringLiteral("ProgressBar1"),
                             int(std::nearbyint(100.0 * State.Read / State.ToRead)));
    if (State.Stop)
        return;
    if (State.Read < State.ToRead && Records > 0) {
        State.Start += Records;
        Display.Requests << WindowRequests(State.Start,
                                           std::min(State.ToRead - State.Read, WindowRecords));
    } else {
        State.Stop = true;
    }
}

}  // namespace

QStringList WindowRequests(int First, int Count)
{
    return {QStringLiteral("01,10,8C,FE,00,02,04") + FormatHexWord(quint16(First))
                + FormatHexWord(quint16(Count)),
            QStringLiteral("01,03,8C,FD,00,53")};
}

bool IsWindowRequest(const QString &Query)
{
    const QStringView Body = RequestBody(Query);
    return Body == u"03,8C,FD,00,53" || Body.startsWith(u"10,8C,FE,00,02,04");
}

QString ReasonText(quint16 Reason, bool From301)
{
    if (!From301) {
        switch (Reason) {
        case 1: return QStringLiteral("Voltage Sag");
        case 2: return QStringLiteral("Voltage Swell");
        default: return QString();
        }
    }
    return ReasonGroupsText(Reason, ReasonGroups);
}

void DecodeBlock(const TVarnikEventState &Before, int CountMode, const QVector<quint16> &Words,
                 bool From301, TVarnikDisplay &Display)
{
    if (Words.isEmpty())
        return;
    TVarnikEventState State = Before;
    const int Newest = Words.at(0);
    Display.Page.SetText(QStringLiteral("LabelEventPointer"), QString::number(Newest));
    if (State.Newest < 0)
        Display.Page.ClearList(QLatin1String(List));
    State.Newest = Newest;

    if (Newest > 0 && CountMode == 0) {
        const int First = std::max(Newest - (WindowRecords - 1), 1);
        Display.Requests << WindowRequests(First, Newest - First + 1);
    }

    if (Words.size() == WindowWords) {
        // A read takes only the window it selected: a live window still in flight when the
        // read began holds other records.
        const bool Reading = CountMode > 0 && State.ToRead > 0 && Words.at(1) == State.Start;
        const int Records = RecordsIn(Words);
        for (int K = 0; K < Records && (CountMode == 0 || Reading); ++K) {
            const int Row = CountMode == 0 ? K : State.Read + K;
            Display.Page.SetRow(QLatin1String(List), Row,
                                RecordTexts(Words.at(1) + K, Words, 3 + RecordWords * K, From301));
        }
        if (Reading)
            ContinueRead(State, Records, Display);
    }

    if (State.Stop)
        EndRead(State, Display);
    Display.EventState = State;
}

void Read(const TVarnikEventState &Before, int CountMode, const QString &StartText,
          TVarnikDisplay &Display)
{
    Display.Page.ClearList(QLatin1String(List));
    // Without records (none yet, or the log just cleared) there is nothing to read.
    if (Before.Newest <= 0 || (CountMode != 1 && CountMode != 2))
        return;
    TVarnikEventState State = Before;
    if (CountMode == 1) {
        State.ToRead = NewestRecords;
        State.Start = State.Newest - (NewestRecords - 1);
    } else {
        State.ToRead = MostRecords;
        bool Ok = false;
        State.Start = StartText.trimmed().toInt(&Ok);
        if (!Ok)
            State.Start = 0;
        if (State.Start > State.Newest)
            return;
    }
    State.Start = std::max(State.Start, 1);
    const int Left = State.Newest - State.Start + 1;
    State.ToRead = std::min(State.ToRead, Left);
    State.Read = 0;
    Display.Requests << WindowRequests(State.Start, std::min(Left, WindowRecords));
    Display.Page.SetProgress(QStringLiteral("ProgressBar1"), 0);
    Display.Actions << TVarnikViewAction::UpdateLinkState;
    Display.EventState = State;
}

}  // namespace VarnikEventLog
