#include "shell/device/ScheduledReadsMemo.h"

#include <gtest/gtest.h>

namespace {

struct TState
{
    int Model = 0;
    QString Firmware;
    bool operator==(const TState &) const = default;
};

// The reads are worked out again exactly when the page or the state changed, and each table
// keeps its own: a poll table and a one-shot table asked in turn never give each other's reads.
TEST(ScheduledReadsMemo, WorksTheReadsOutAgainOnlyWhenThePageOrTheStateChanged)
{
    TScheduledReadsMemo<TState> Memo;
    const int PollTable = 0, OneShotTable = 0;
    int Made = 0;
    auto Reads = [&](const int &Table, int Page, const TState &State) {
        return Memo.Reads(&Table, Page, State, [&] {
            ++Made;
            return QStringList{QStringLiteral("%1 %2 %3 %4")
                                   .arg(&Table == &PollTable ? "poll" : "once")
                                   .arg(Page)
                                   .arg(State.Model)
                                   .arg(State.Firmware)};
        });
    };
    const TState Old{1, QStringLiteral("2.01")};
    const TState New{1, QStringLiteral("3.01")};
    const struct
    {
        const int *Table;
        int Page;
        TState State;
        const char *Expected;
        int MadeAfter;
    } Steps[] = {
        {&PollTable, 0, Old, "poll 0 1 2.01", 1},
        {&PollTable, 0, Old, "poll 0 1 2.01", 1},
        {&OneShotTable, 0, Old, "once 0 1 2.01", 2},
        {&PollTable, 0, Old, "poll 0 1 2.01", 2},
        {&PollTable, 0, New, "poll 0 1 3.01", 3},
        {&PollTable, 2, New, "poll 2 1 3.01", 4},
        {&PollTable, 2, New, "poll 2 1 3.01", 4},
        {&OneShotTable, 0, Old, "once 0 1 2.01", 4},
    };
    for (const auto &Step : Steps) {
        EXPECT_EQ(Reads(*Step.Table, Step.Page, Step.State), QStringList{Step.Expected});
        EXPECT_EQ(Made, Step.MadeAfter) << Step.Expected;
    }
}

}  // namespace
