// The reading of the event log as a state machine: the Read button and each 0x8CFD block take
// the state, give the rows, the progress and the windows to ask for next.
#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikEventLog.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace VarnikEventLog;

struct TWindow
{
    int First, Count;
    bool operator==(const TWindow &) const = default;
};

std::ostream &operator<<(std::ostream &Out, const TWindow &W)
{
    return Out << "(" << W.First << "," << W.Count << ")";
}

// The window a display asks for: the selection write followed by the window read.
std::optional<TWindow> AskedWindow(const TVarnikDisplay &D)
{
    if (D.Requests.isEmpty())
        return std::nullopt;
    EXPECT_EQ(D.Requests.size(), 2);
    EXPECT_EQ(D.Requests.value(1), "01,03,8C,FD,00,53");
    const QStringList Bytes = D.Requests.first().split(QLatin1Char(','));
    EXPECT_EQ(Bytes.mid(0, 7).join(QLatin1Char(',')), "01,10,8C,FE,00,02,04");
    const auto Word = [&](int At) { return (Bytes.value(At).toInt(nullptr, 16) << 8) | Bytes.value(At + 1).toInt(nullptr, 16); };
    return TWindow{Word(7), Word(9)};
}

// The meter's answer to a window: record r has the milliseconds r and the reason 1.
QVector<quint16> WindowBlock(int Newest, int First, int Count, int CountWord = -1)
{
    QVector<quint16> W = {quint16(Newest), quint16(First), quint16(CountWord < 0 ? Count : CountWord)};
    for (int K = 0; K < Count; ++K)
        W << 0x1A03 << 0x0405 << 0x0607 << quint16(First + K) << 1 << 230 << 90 << 12;
    W.resize(WindowWords);
    return W;
}

struct TStep
{
    TVarnikEventState State;
    TVarnikDisplay Display;
};

TStep ReadStep(const TVarnikEventState &State, int Mode, const QString &Start = QStringLiteral("1"))
{
    TStep S{State, {}};
    Read(State, Mode, Start, S.Display);
    if (S.Display.EventState)
        S.State = *S.Display.EventState;
    return S;
}

TStep BlockStep(const TVarnikEventState &State, int Mode, const QVector<quint16> &Words, bool From301 = true)
{
    TStep S{State, {}};
    DecodeBlock(State, Mode, Words, From301, S.Display);
    if (S.Display.EventState)
        S.State = *S.Display.EventState;
    return S;
}

int Progress(const TVarnikDisplay &D)
{
    const TPageProgress *P = D.Page.ProgressFor(QStringLiteral("ProgressBar1"));
    return P ? P->Position : -1;
}

bool UpdatesLinkState(const TVarnikDisplay &D)
{
    return D.Actions.contains(TVarnikViewAction::UpdateLinkState);
}

TVarnikEventState Idle(int Newest)
{
    TVarnikEventState S;
    S.Newest = Newest;
    return S;
}

}  // namespace

// A read runs window by window, as the meter answers, to its end.
TEST(VarnikEventReading, ReadsRunInWindowsToTheirEnd)
{
    struct Case
    {
        const char *Name;
        int Newest, Mode;
        const char *Start;
        std::vector<TWindow> Windows;
        std::vector<int> Progress;
    };
    const Case Cases[] = {
        {"newest 50 of 105", 105, 1, "1", {{56, 10}, {66, 10}, {76, 10}, {86, 10}, {96, 10}}, {20, 40, 60, 80, 100}},
        {"1000 from 25 of 30", 30, 2, "25", {{25, 6}}, {100}},
        {"newest 50 of 23", 23, 1, "1", {{1, 10}, {11, 10}, {21, 3}}, {43, 87, 100}},
        {"1000 from 0 of 12", 12, 2, "0", {{1, 10}, {11, 2}}, {83, 100}},
        {"1000 from text of 12", 12, 2, "x", {{1, 10}, {11, 2}}, {83, 100}},
        {"1000 from the newest", 12, 2, " 12 ", {{12, 1}}, {100}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        TStep S = ReadStep(Idle(C.Newest), C.Mode, QLatin1String(C.Start));
        EXPECT_EQ(S.Display.Page.ClearedLists, QStringList{"ListViewEvent"});
        EXPECT_EQ(Progress(S.Display), 0);
        EXPECT_TRUE(UpdatesLinkState(S.Display));
        EXPECT_GT(S.State.ToRead, 0);
        int Rows = 0;
        for (size_t I = 0; I < C.Windows.size(); ++I) {
            SCOPED_TRACE(I);
            const std::optional<TWindow> Asked = AskedWindow(S.Display);
            ASSERT_TRUE(Asked);
            EXPECT_EQ(*Asked, C.Windows[I]);
            S = BlockStep(S.State, C.Mode, WindowBlock(C.Newest, Asked->First, Asked->Count));
            EXPECT_EQ(Progress(S.Display), C.Progress[I]);
            for (int K = 0; K < Asked->Count; ++K) {   // appended below the rows read before
                const TPageListCell *Caption = S.Display.Page.CellFor("ListViewEvent", Rows + K, 0);
                ASSERT_NE(Caption, nullptr);
                EXPECT_EQ(Caption->Text, QString::number(Asked->First + K));
            }
            Rows += Asked->Count;
        }
        EXPECT_FALSE(AskedWindow(S.Display));
        EXPECT_TRUE(UpdatesLinkState(S.Display));
        EXPECT_EQ(S.State.ToRead, 0);
        EXPECT_FALSE(S.State.Stop);
        // A late window of no read is not shown.
        EXPECT_TRUE(BlockStep(S.State, C.Mode, WindowBlock(C.Newest, 1, 10)).Display.Page.Cells.isEmpty());
    }
}

TEST(VarnikEventReading, ReadsThatDoNotStart)
{
    struct Case
    {
        const char *Name;
        int Newest, Mode;
        const char *Start;
    };
    const Case Cases[] = {
        {"start above the newest", 30, 2, "31"},
        {"live mode", 30, 0, "1"},
        {"no events", 0, 1, "1"},
        // Right after Clear Log the newest is -1: a window count of 0xFFFF would be asked for
        // and the read would wait for ever.
        {"log just cleared", -1, 1, "1"},
        {"log just cleared, from a start", -1, 2, "1"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const TStep S = ReadStep(Idle(C.Newest), C.Mode, QLatin1String(C.Start));
        EXPECT_EQ(S.Display.Page.ClearedLists, QStringList{"ListViewEvent"});
        EXPECT_TRUE(S.Display.Requests.isEmpty());
        EXPECT_EQ(S.State, Idle(C.Newest));
        EXPECT_FALSE(UpdatesLinkState(S.Display));
    }
}

// Stop takes effect with the next window decoded; nothing is asked after it.
TEST(VarnikEventReading, StopEndsWithTheWindowInFlight)
{
    TStep S = ReadStep(Idle(105), 1);
    S.State.Stop = true;   // the Stop button
    S = BlockStep(S.State, 1, WindowBlock(105, 56, 10));
    EXPECT_EQ(Progress(S.Display), 20);
    EXPECT_EQ(S.Display.Page.Cells.size(), 10 * 7);
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_TRUE(UpdatesLinkState(S.Display));
    EXPECT_EQ(S.State.ToRead, 0);
    EXPECT_FALSE(S.State.Stop);
}

// The newest ten of live mode may still be on their way when a read begins: that window is
// neither shown nor counted, and the read goes on with the window it selected.
TEST(VarnikEventReading, AReadTakesOnlyTheWindowItSelected)
{
    TStep S = ReadStep(Idle(105), 1);
    const TVarnikEventState Reading = S.State;
    S = BlockStep(S.State, 1, WindowBlock(105, 96, 10));
    EXPECT_TRUE(S.Display.Page.Cells.isEmpty());
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_EQ(S.State, Reading);
    S = BlockStep(S.State, 1, WindowBlock(105, 56, 10));
    EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", 0, 0)->Text, "56");
    EXPECT_EQ(AskedWindow(S.Display), (TWindow{66, 10}));
}

// The meter's count word is not trusted beyond the ten records an answer holds; a window with
// no records ends the read rather than asking for the same window again and again.
TEST(VarnikEventReading, WindowsAreReadNoFurtherThanTheyHold)
{
    for (const int CountWord : {11, 0xFFFF}) {
        SCOPED_TRACE(CountWord);
        TStep Live = BlockStep(Idle(105), 0, WindowBlock(105, 96, 10, CountWord));
        EXPECT_EQ(Live.Display.Page.Cells.size(), 10 * 7);
        TStep S = ReadStep(Idle(105), 1);
        S = BlockStep(S.State, 1, WindowBlock(105, 56, 10, CountWord));
        EXPECT_EQ(S.State.Read, 10);
        EXPECT_EQ(AskedWindow(S.Display), (TWindow{66, 10}));
    }
    TStep S = ReadStep(Idle(105), 1);
    S = BlockStep(S.State, 1, WindowBlock(105, 56, 0));
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_EQ(S.State.ToRead, 0);
    EXPECT_TRUE(UpdatesLinkState(S.Display));
}

// In live mode every block asks for the newest ten again; rows are updated in place.
TEST(VarnikEventReading, LiveModeKeepsTheNewestTenOnShow)
{
    TStep S = BlockStep(Idle(-1), 0, {7});
    EXPECT_EQ(S.Display.Page.TextOf("LabelEventPointer"), "7");
    EXPECT_EQ(S.Display.Page.ClearedLists, QStringList{"ListViewEvent"});   // the first pointer
    EXPECT_EQ(AskedWindow(S.Display), (TWindow{1, 7}));
    EXPECT_EQ(S.State.Newest, 7);
    S = BlockStep(S.State, 0, WindowBlock(7, 1, 7));
    EXPECT_TRUE(S.Display.Page.ClearedLists.isEmpty());
    EXPECT_EQ(AskedWindow(S.Display), (TWindow{1, 7}));
    for (int Row = 0; Row < 7; ++Row) {
        ASSERT_NE(S.Display.Page.CellFor("ListViewEvent", Row, 0), nullptr);
        EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", Row, 0)->Text, QString::number(Row + 1));
        EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", Row, 2)->Text, QString::number(Row + 1));
    }
    EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", 0, 1)->Text, "2026-03-04 05:06:07");
    EXPECT_EQ(AskedWindow(BlockStep(S.State, 0, {105}).Display), (TWindow{96, 10}));
    EXPECT_FALSE(AskedWindow(BlockStep(S.State, 0, {0}).Display));
    // Other modes without a read show nothing and ask nothing.
    const TStep Other = BlockStep(Idle(7), 1, WindowBlock(7, 1, 7));
    EXPECT_TRUE(Other.Display.Page.Cells.isEmpty());
    EXPECT_TRUE(Other.Display.Requests.isEmpty());
}

TEST(VarnikEventReading, ReasonTexts)
{
    struct Case
    {
        quint16 Reason;
        bool From301;
        const char *Text;
    };
    const Case Cases[] = {
        {1, false, "Voltage Sag"},
        {2, false, "Voltage Swell"},
        {3, false, ""},
        {0, false, ""},
        {0x0B, true, "Voltage Sag (A/B); Voltage Swell (A)"},
        {0x07, true, "Voltage Sag (A/B/C)"},
        {0x30, true, "Voltage Swell (B/C)"},
        {0x04, true, "Voltage Sag (C)"},
        {0x00, true, ""},
        {0xC0, true, ""},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(ReasonText(C.Reason, C.From301), C.Text) << C.Reason << " " << C.From301;
    // In a row, with the record's other values as unsigned decimals.
    QVector<quint16> W = WindowBlock(1, 1, 1);
    W[3 + 4] = 0x0B;
    W[3 + 5] = 65535;
    const TStep S = BlockStep(Idle(1), 0, W);
    EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", 0, 3)->Text, "Voltage Sag (A/B); Voltage Swell (A)");
    EXPECT_EQ(S.Display.Page.CellFor("ListViewEvent", 0, 4)->Text, "65535");
}
