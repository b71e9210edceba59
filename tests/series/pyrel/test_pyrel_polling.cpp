// The Pyrel request scheduling: the rotation of every reading page with its wrap, the restarts
// after a page change and after a command, the settings pages that poll nothing, the one-shot
// reads of a page, the reads that start the polling, the clock-set write and the broadcast
// between two commands. Requests are written short (ShortRequests.h) at unit 01 and compared
// at the window's address 10.
#include "PrintedCaseName.h"
#include "PyrelTestSupport.h"
#include "ShortRequests.h"

#include "FakeClock.h"
#include "series/pyrel/PyrelPollTables.h"

#include <gtest/gtest.h>

#include <vector>

using namespace PyrelTest;

namespace {

// Short request lists at the window's address.
QStringList At10(const char *Short)
{
    // The requests come back at unit 01; the address pair is replaced by decimal 10, written 0A.
    // So "1000x19" ends up as "0A,03,10,00,00,13".
    QStringList Texts;
    for (const QString &Text : ShortRequest::Requests(Short))
        Texts << TFormDeviceLogic::SubstituteAddress(Text, 10);
    return Texts;
}

// One page and its full polling cycle, in short notation.
struct RotationCase
{
    int Page;
    const char *Rotation;   // the page's reads in order; the test expects the first again after
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RotationCase; without it a failing case would be printed as raw bytes.
void PrintTo(const RotationCase &C, std::ostream *Out)
{
    *Out << "page " << C.Page;
}

// Each read is a hexadecimal start address, "x" and a decimal register count, so "4000x66" asks
// for 0x42 registers from 0x4000. Function 03 is implied; a prefix such as "F01:" selects another
// one. The order within a string matters, because the test compares the requests one by one.
const RotationCase RotationCases[] = {
    {qhRealTimeMetering, "4000x66"},
    {qhDigitalIO, "F01:0000x2 F02:0000x4"},
    {qhDemand, "411Ex6 4124x108 4190x86"},
    {qhTHD, "4042x8 404Ax102 40B0x99"},
    {qhVoltageSpectrum, "404Ax102"},
    {qhCurrentSpectrum, "40B0x99"},
    {qhSequenceComponent, "403Cx4 44A8x12"},
    {qhPhaseAngles, "44B4x9"},
    {qhEnergyRealTime, "11B2x18"},
    {qhCurrentMonthTOU, "13F8x50"},
    {qhCurrentMonthTOUA, "1398x32"},
    {qhCurrentMonthTOUB, "13B8x32"},
    {qhCurrentMonthTOUC, "13D8x32"},
    {qhPriorMonthTOU, "1300x6 1366x50"},
    {qhPriorMonthTOUA, "1300x6 1306x32"},
    {qhPriorMonthTOUB, "1300x6 1326x32"},
    {qhPriorMonthTOUC, "1300x6 1346x32"},
    {qhCumulativeTOU, "148Ax50"},
    {qhCumulativeTOUA, "142Ax32"},
    {qhCumulativeTOUB, "144Ax32"},
    {qhCumulativeTOUC, "146Ax32"},
    {qhFrozenEnergyRealTime, "11C4x6 12EEx18"},
    {qhFrozenCurrentMonthTOU, "11C4x6 12BCx50"},
    {qhFrozenCurrentMonthTOUA, "11C4x6 125Cx32"},
    {qhFrozenCurrentMonthTOUB, "11C4x6 127Cx32"},
    {qhFrozenCurrentMonthTOUC, "11C4x6 129Cx32"},
    {qhFrozenCumulativeTOU, "11C4x6 122Ax50"},
    {qhFrozenCumulativeTOUA, "11C4x6 11CAx32"},
    {qhFrozenCumulativeTOUB, "11C4x6 11EAx32"},
    {qhFrozenCumulativeTOUC, "11C4x6 120Ax32"},
    {qhMaxMinCurrent, "41E6x91 4241x84 4295x91 42F0x84"},
    {qhMaxMinPrior, "4344x6 434Ax91 43A5x84 43F9x91 4454x84"},
    {qhVoltageEligibilityDaily, "32CEx10 32F6x8 3394x6 335Ex10 337Cx8"},
    {qhVoltageEligibilityMonthly, "32D8x10 32FEx8 339Ax6 3368x10 3384x8"},
    {qhVoltageEligibilityYearly, "32E2x10 3306x8 33A0x6 3372x10 338Cx8"},
    {qhVoltageEligibilityCumulative, "32ECx10 330Ex8"},
    {qhVoltageEligibilityFrozen,
     "33ACx6 3316x10 333Ex8 3320x10 3346x8 332Ax10 334Ex8 3334x10 3356x8"},
    {qhSOELog, "15E0x80 1630x81"},
    {qhAlarmLog, "1540x80 1590x81"},
    {qhWaveformLog, "1680x10 1A4Ax11 1E14x10 21DEx11 25A8x12"},
    {qhTrendingLog, "1027x2"},
    {qhSystemStatus, "1046x1 1078x7"},
    {qhDeviceInformation, "0400x10 1080x6"},
};

// The reads a page queues once when it is shown, apart from its rotation; an empty list stands for
// a page that queues none.
struct PageEntryCase
{
    int Page;
    const char *Reads;
};

void PrintTo(const PageEntryCase &C, std::ostream *Out)
{
    *Out << "page " << C.Page;
}

// Reading pages appear here too: the device information page has a one-shot read as well as a
// rotation, while the metering, demand and waveform pages have only their rotation.
const PageEntryCase PageEntryCases[] = {
    {qhRealTimeMetering, ""},
    {qhDemand, ""},
    {qhWaveformLog, ""},
    {qhDeviceInformation, "052Dx3"},
    {qhGeneralSettings, "1000x19 101Ax3"},
    {qhDigitalIOSettings, "1009x22"},
    {qhDemandSettings, "1013x7 1040x2"},
    {qhEnergySettings, "1028x20 103Ex2"},
    {qhTOUSchedules, "1086x75 10D1x76 111Cx75 1167x76"},
    {qhAlarmSettings, "101Dx8 103Dx1 14F0x80 1025x1"},
    {qhVoltageEligibilitySettings, "32A8x22"},
    {qhOtherSettings, "1015x1 1027x2"},
};

// A window on a link (polling unless said otherwise) with the page of that index on show.
class PyrelScheduling : public ::testing::Test
{
protected:
    std::unique_ptr<TFormPyrelForm> Window(int Page, bool Polling = true)
    {
        // The form gets only a raw pointer, so the fixture keeps the link. Holding it by
        // unique_ptr keeps its address stable when a test opens several windows and the vector
        // grows.
        Links.push_back(std::make_unique<Link>(true, Polling));
        auto Form = NewForm(xmD, Links.back().get());
        // Setting the index alone queues no one-shot reads; a test that wants them calls
        // QueuePageQueries itself.
        Form->View->CurrentPageIndex = Page;
        return Form;
    }

    // Takes the next Count requests as the poll would, one per call. A turn with nothing to send
    // adds an empty string, so idle turns are visible to the comparison.
    static QStringList Sent(TFormPyrelForm &Form, int Count)
    {
        QStringList Out;
        for (int I = 0; I < Count; ++I)
            Out << NextDisplay(Form);
        return Out;
    }

    // Destroyed with the fixture, after the forms local to a test body, so no form outlives its
    // link.
    std::vector<std::unique_ptr<Link>> Links;
};

class PyrelRotations : public PyrelScheduling, public ::testing::WithParamInterface<RotationCase>
{
};

class PyrelPageEntry : public PyrelScheduling, public ::testing::WithParamInterface<PageEntryCase>
{
};

}  // namespace

TEST_P(PyrelRotations, ThePageRotatesThroughItsReadsAndStartsOver)
{
    const RotationCase &C = GetParam();
    auto Form = Window(C.Page);
    QStringList Expected = At10(C.Rotation);
    // One request more than the rotation holds proves the wrap; a page with a single read must
    // simply repeat it.
    Expected << Expected.first();
    EXPECT_EQ(Sent(*Form, int(Expected.size())), Expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, PyrelRotations, ::testing::ValuesIn(RotationCases),
                         PrintedCaseName());

TEST_F(PyrelScheduling, EveryReadingPageHasItsRotationAndNoSettingsPageHasOne)
{
    // Ties the poll table to the page order: indexes below PyrelFirstSettingsPage must have blocks
    // and those from it on none, so a page added on the wrong side fails here.
    for (int Page = 0; Page < PyrelPageCount; ++Page)
        EXPECT_EQ(PyrelPollBlocks(Page).isEmpty(), Page >= PyrelFirstSettingsPage) << Page;
    // An index just outside either end must give an empty list.
    EXPECT_TRUE(PyrelPollBlocks(-1).isEmpty());
    EXPECT_TRUE(PyrelPollBlocks(PyrelPageCount).isEmpty());
}

TEST_F(PyrelScheduling, TheDigitalIOPageAlternatesCoilsAndInputsStartingWithTheCoils)
{
    auto Form = Window(qhDigitalIO);
    EXPECT_EQ(Sent(*Form, 5), At10("F01:0000x2 F02:0000x4 F01:0000x2 F02:0000x4 F01:0000x2"));
}

TEST_F(PyrelScheduling, ASettingsPageWithoutCommandsGivesNoRequest)
{
    for (int Page = PyrelFirstSettingsPage; Page < PyrelPageCount; ++Page) {
        SCOPED_TRACE(Page);
        auto Form = Window(Page);
        EXPECT_EQ(Sent(*Form, 2), QStringList({"", ""}));
        // A queued command is the only traffic of a settings page: it goes out once with 01 turned
        // into 0A, and the next turn is empty again.
        Form->CommandQueue << QStringLiteral("01,03,10,00,00,13");
        EXPECT_EQ(Sent(*Form, 2), QStringList({"0A,03,10,00,00,13", ""}));
    }
}

TEST_F(PyrelScheduling, APageChangeStartsTheNewPagesRotationAtItsFirstRead)
{
    auto Form = Window(qhDemand);
    EXPECT_EQ(Sent(*Form, 2), At10("411Ex6 4124x108"));
    Form->View->CurrentPageIndex = qhTHD;
    EXPECT_EQ(Sent(*Form, 2), At10("4042x8 404Ax102"));
    // The demand page was left after two of its three reads; coming back starts at 411E, not at
    // the pending 4190.
    Form->View->CurrentPageIndex = qhDemand;
    EXPECT_EQ(Sent(*Form, 1), At10("411Ex6"));
}

TEST_F(PyrelScheduling, ACommandRestartsThePagesRotationAtItsFirstRead)
{
    auto Form = Window(qhMaxMinPrior);
    EXPECT_EQ(Sent(*Form, 3), At10("4344x6 434Ax91 43A5x84"));
    // Three of five reads are done, so 43F9 would be next; the command makes the page begin again
    // at 4344.
    Form->CommandQueue << QStringLiteral("01,10,10,27,00,01,02,00,05");
    EXPECT_EQ(Sent(*Form, 3),
              QStringList({"0A,10,10,27,00,01,02,00,05", At10("4344x6").first(),
                           At10("434Ax91").first()}));
}

TEST_F(PyrelScheduling, TheClockWriteWaitsForTheCommandsAndLeavesTheRotationWhereItWas)
{
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(3, 45, 7)));
    Fake.install();
    // Six registers from 0x1080, 12 data bytes: 07E8 is 2024, then month 3, day 9, hour 3, minute
    // 2D (45) and second 7, matching the fake clock.
    const QString ClockWrite = QStringLiteral("0A,10,10,80,00,06,0C,07,E8,00,03,00,09,00,03,00,2D,00,07");
    auto Form = Window(qhDemand);
    EXPECT_EQ(Sent(*Form, 1), At10("411Ex6"));
    Form->ClockSyncPending = true;
    // Unlike a command, the clock write keeps the position: 4124 follows 411E. Sending it also
    // clears the flag, so it goes out once.
    EXPECT_EQ(Sent(*Form, 2), QStringList({ClockWrite, At10("4124x108").first()}));
    EXPECT_FALSE(Form->ClockSyncPending);
    // A command waiting goes first (and starts the rotation over).
    Form->ClockSyncPending = true;
    // With both waiting, the order is command, clock write, rotation. The last read is 411E
    // instead of 4190 because the command reset the position.
    Form->CommandQueue << QStringLiteral("01,03,05,2D,00,03");
    EXPECT_EQ(Sent(*Form, 3),
              QStringList({"0A,03,05,2D,00,03", ClockWrite, At10("411Ex6").first()}));
}

TEST_F(PyrelScheduling, ABroadcastBetweenTwoCommandsKeepsUnitZeroAndTheCommandsTheAddress)
{
    auto Form = Window(qhDemand);
    // The address is substituted per frame as it is taken: 01 becomes 0A, while the 00 in the
    // middle must survive, or only one meter would get the broadcast.
    Form->CommandQueue << QStringLiteral("01,10,10,13,00,01,02,00,0F")
                       << QStringLiteral("00,10,80,00,00,01,02,FF,00")
                       << QStringLiteral("01,03,10,13,00,07");
    EXPECT_EQ(Sent(*Form, 4),
              QStringList({"0A,10,10,13,00,01,02,00,0F", "00,10,80,00,00,01,02,FF,00",
                           "0A,03,10,13,00,07", At10("411Ex6").first()}));
}

TEST_P(PyrelPageEntry, ShowingThePageOnAPollingLinkQueuesItsOneShotReads)
{
    const PageEntryCase &C = GetParam();
    auto Form = Window(C.Page);
    // The result is true even for a page with no one-shot reads, so it tells that the link polls,
    // not that something was queued.
    EXPECT_TRUE(Form->QueuePageQueries());
    // The queue still holds unit 01; the window's address goes in only when a request is taken.
    EXPECT_EQ(Form->CommandQueue, ShortRequest::Requests(C.Reads));
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    // Taken at the window's address, in the order queued.
    for (const QString &Read : At10(C.Reads))
        EXPECT_EQ(NextDisplay(*Form), Read);
}

INSTANTIATE_TEST_SUITE_P(Pages, PyrelPageEntry, ::testing::ValuesIn(PageEntryCases),
                         PrintedCaseName());

TEST_F(PyrelScheduling, ALinkThatDoesNotPollGetsNoOneShotReads)
{
    auto Form = Window(qhGeneralSettings, false);
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // A form without a link must behave like one whose link does not poll: false, and nothing
    // queued.
    Form->Connection = nullptr;
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(PyrelScheduling, ThePollingStartsWithTheIdentificationAndGeneralReadsFirst)
{
    auto Form = Window(qhOtherSettings);
    EXPECT_TRUE(Form->QueueInitialQueries());
    // The identification and general reads go to the priority queue, the shown page's own reads to
    // the command queue.
    EXPECT_EQ(Form->PriorityQueue, ShortRequest::Requests("0400x10 1000x19"));
    EXPECT_EQ(Form->CommandQueue, ShortRequest::Requests("1015x1 1027x2"));
    QString Query;
    EXPECT_TRUE(Form->NextLogQuery(Query));
    EXPECT_EQ(Query, "0A,03,04,00,00,0A");
    EXPECT_TRUE(Form->NextLogQuery(Query));
    EXPECT_EQ(Query, "0A,03,10,00,00,13");
    // NextLogQuery draws on the priority queue alone: it reports false after the two reads
    // although the page's reads are still waiting in CommandQueue.
    EXPECT_FALSE(Form->NextLogQuery(Query));
}
