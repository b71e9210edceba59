// The Kelvon request scheduling: the one-shot reads of every page per line and firmware, the
// rotations of the cyclic reads, and the clock-set write in place of a page's read.
#include "PrintedCaseName.h"
#include "KelvonTestSupport.h"

#include "FakeClock.h"

#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

using namespace KelvonTest;

namespace {

// Compares the requests of a Kelvon window with tables written in a shorthand, where 0100x34 is a
// read of 34 registers from 0x0100. Window builds a form on a polling link, gives it a firmware
// and shows a page. QueuePageQueries then fills CommandQueue with the one-shot reads, while Sent
// takes the next requests turn by turn and so shows the rotation. Setting ClockSyncPending puts a
// clock write into one of those turns. Requests and RequestText turn the shorthand into the
// request texts compared.
struct KelvonPageCase
{
    int Page;
    int Model;
    const char *Firmware;
    const char *Reads;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// struct. The quotes keep an empty firmware visible.
void PrintTo(const KelvonPageCase &C, std::ostream *Out)
{
    *Out << "page " << C.Page << " model " << C.Model << " firmware '" << C.Firmware << "'";
}

// An empty firmware reads like "2.00": F200x9, not the F200x10 of "2.01". Rows with empty Reads,
// page 7 among them, still expect QueuePageQueries to return true, with nothing queued.
const KelvonPageCase KelvonPageCases[] = {
    {qkRealTimeMetering, kmB, "2.01", ""},
    {qkDeviceInformation, kmB, "2.00", "F000x9 F040x16 F200x9"},
    {qkDeviceInformation, kmB, "2.01", "F000x9 F040x16 F200x10"},
    {qkDeviceInformation, kmB, "", "F000x9 F040x16 F200x9"},
    {qkDeviceInformation, kmA, "2.01", "F000x9 F200x6"},
    {qkGeneralSettings, kmB, "2.00", "0100x34"},
    {qkGeneralSettings, kmB, "2.01", "0100x34 0125x1"},
    {qkGeneralSettings, kmA, "1.10", "0100x21 0117x2"},
    {qkDataLog, kmB, "2.01", "0500x37"},
    {qkDataLogSettings, kmB, "2.00", "0500x37"},
    {qkDataLogSettings, kmA, "1.10", "0500x37"},
    {7, kmB, "2.01", ""},
};

struct KelvonRotationCase
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *Name;
    int Page;
    int Model;
    const char *Firmware;
    const char *Sent;   // the first requests after the page is shown, in order
};

void PrintTo(const KelvonRotationCase &C, std::ostream *Out)
{
    *Out << C.Name;
}

// Each list that is not empty runs past the end of its rotation to show where it starts again:
// RealTimeB201 has six reads, so its seventh is 0200x14 once more. An empty list means that the
// page has no cyclic read.
const KelvonRotationCase KelvonRotationCases[] = {
    {"RealTimeB201", qkRealTimeMetering, kmB, "2.01",
     "0200x14 F01:0000x2 F02:0000x2 0300x16 0400x15 0460x15 0200x14 F01:0000x2"},
    {"RealTimeB200", qkRealTimeMetering, kmB, "2.00",
     "0200x10 F01:0000x2 F02:0000x2 0300x8 0200x10 F01:0000x2 F02:0000x2 0300x8 0200x10"},
    {"RealTimeA", qkRealTimeMetering, kmA, "2.01",
     "0200x8 F01:0000x2 F02:0000x4 0115x2 0200x8 F01:0000x2"},
    {"DeviceInformationB201", qkDeviceInformation, kmB, "2.01", "0280x4 0284x6 0280x4 0284x6"},
    {"DeviceInformationB200", qkDeviceInformation, kmB, "2.00", "0280x4 0280x4 0280x4"},
    {"DeviceInformationA", qkDeviceInformation, kmA, "1.10", ""},
    {"DataLogB", qkDataLog, kmB, "2.01", "0700x16 0700x16"},
    {"GeneralSettings", qkGeneralSettings, kmB, "2.01", ""},
    {"DataLogSettings", qkDataLogSettings, kmB, "2.01", ""},
};

class KelvonScheduling : public ::testing::Test
{
protected:
    std::unique_ptr<TFormKelvonForm> Window(int Page, int Model, const char *Firmware)
    {
        auto Form = NewForm(Model, &Polling);
        // Set before the page is shown, so that whatever ShowPage takes from the firmware is that
        // of the case.
        Form->FirmwareText = QString::fromLatin1(Firmware);
        ShowPage(*Form, Page);
        return Form;
    }

    // The second flag sets this link apart from Idle(false, false) below, on which
    // QueuePageQueries returns false. As a member it outlives the forms that the test bodies
    // create on it.
    Link Polling{false, true};
};

// The parameter is added here and not in KelvonScheduling, so that the plain TEST_F cases can use
// Window as well.
class KelvonPageEntry : public KelvonScheduling, public ::testing::WithParamInterface<KelvonPageCase>
{
};

class KelvonRotations : public KelvonScheduling,
                        public ::testing::WithParamInterface<KelvonRotationCase>
{
};

}  // namespace

TEST_P(KelvonPageEntry, QueuesTheOneShotReadsOfThePage)
{
    const KelvonPageCase &C = GetParam();
    auto Form = Window(C.Page, C.Model, C.Firmware);
    EXPECT_TRUE(Form->QueuePageQueries());
    EXPECT_EQ(Form->CommandQueue, Requests(C.Reads));
}

INSTANTIATE_TEST_SUITE_P(Pages, KelvonPageEntry, ::testing::ValuesIn(KelvonPageCases),
                         PrintedCaseName());

TEST_P(KelvonRotations, RotatesTheCyclicReadsOfThePage)
{
    const KelvonRotationCase &C = GetParam();
    auto Form = Window(C.Page, C.Model, C.Firmware);
    const QStringList Expected = Requests(C.Sent);
    // With nothing expected, three turns are still taken; taking none would pass whatever the page
    // sends. A turn without a request gives an empty text, hence the list of three empty strings
    // below.
    const QStringList Got = Sent(*Form, int(Expected.isEmpty() ? 3 : Expected.size()));
    if (Expected.isEmpty())
        EXPECT_EQ(Got, QStringList(3, QString()));
    else
        EXPECT_EQ(Got, Expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, KelvonRotations, ::testing::ValuesIn(KelvonRotationCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(KelvonScheduling, BelowTheNewFirmwareNoMaximaOrMinimaAreEverRead)
{
    auto Form = Window(qkRealTimeMetering, kmB, "2.00");
    // Forty turns are ten rounds of the four reads this page has on "2.00". The two filters look
    // for the start of the reads at 0400 and 0460, which "2.01" adds.
    const QStringList Got = Sent(*Form, 40);
    EXPECT_TRUE(Got.filter(QStringLiteral("01,03,04,00")).isEmpty());
    EXPECT_TRUE(Got.filter(QStringLiteral("01,03,04,60")).isEmpty());
}

TEST_F(KelvonScheduling, NothingQueuedOnALinkThatDoesNotPoll)
{
    Link Idle(false, false);
    auto Form = NewForm(kmB, &Idle);
    // The table above has one-shot reads for this page on a Kelvon B, so an empty queue here comes
    // from the link and not from the page.
    ShowPage(*Form, qkGeneralSettings);
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(KelvonScheduling, TheInitialQueriesAreTheProbeAndThePageReads)
{
    auto Form = Window(qkGeneralSettings, kmA, "");
    EXPECT_TRUE(Form->QueueInitialQueries());
    // The probe has a queue of its own, apart from the page reads, and starts with 99 where the
    // other requests start with 01.
    EXPECT_EQ(Form->PriorityQueue, QStringList{QStringLiteral("99,03,F0,00,00,09")});
    EXPECT_EQ(Form->CommandQueue, Requests("0100x21 0117x2"));
}

// The clock write takes the turn of the status read, which then follows.
TEST_F(KelvonScheduling, TheClockWriteGoesOutInPlaceOfTheStatusRead)
{
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(3, 45, 7)));
    Fake.install();
    // This page rotates a single read, so the write can only displace that one.
    auto Form = Window(qkDataLog, kmB, "2.01");
    EXPECT_EQ(Sent(*Form, 1), Requests("0700x16"));
    Form->ClockSyncPending = true;
    // 2024 is 07E8, and 45 minutes are 2D. The second turn is the read again, so one setting of
    // the flag gives one write.
    EXPECT_EQ(Sent(*Form, 2),
              QStringList({QStringLiteral("01,10,02,84,00,06,0C,07,E8,00,03,00,09,00,03,00,2D,00,07"),
                           RequestText(QStringLiteral("0700x16"))}));
    EXPECT_FALSE(Form->ClockSyncPending);
}

// A day of the fake clock with the daily clock setting on: only a Kelvon B from "2.01" keeps the
// time and gets the write, once; a Kelvon A and an older Kelvon B, which would refuse it every
// night, are sent none.
TEST_F(KelvonScheduling, OnlyALineWithAClockGetsTheDailyClockWrite)
{
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(12, 0)));
    Fake.install();
    const struct
    {
        int Model;
        const char *Firmware;
        int Writes;
    } Cases[] = {{kmA, "1.10", 0}, {kmB, "2.00", 0}, {kmB, "2.01", 1}};
    // Forms owns the windows and Windows holds plain pointers to them. Growth of the vector moves
    // the unique_ptrs but not the forms, so the pointers stay valid.
    std::vector<std::unique_ptr<TFormKelvonForm>> Forms;
    QList<IDeviceWindow *> Windows;
    for (const auto &Case : Cases) {
        Forms.push_back(Window(qkDeviceInformation, Case.Model, Case.Firmware));
        Windows << Forms.back().get();
    }
    TProgramContext Context;
    Context.LogOptions.AutoTime = true;
    TDataLogging Logging(Context);
    // The lambda below refers to Windows, which is declared earlier and so outlives Logging.
    Logging.DeviceWindows = [&Windows] { return Windows; };
    Logging.LoggingActive = true;
    Logging.MonitoringTimer->start();
    std::vector<int> Writes(std::size(Cases), 0);
    // From noon to noon in steps of one minute, 1440 in all, so midnight is passed once. Each
    // window gets one turn after each step, in which a pending clock write would go out.
    for (int Minute = 0; Minute < 24 * 60; ++Minute) {
        Fake.advance(60 * 1000);
        for (std::size_t I = 0; I < Forms.size(); ++I)
            if (Sent(*Forms[I], 1).value(0).startsWith(QLatin1String("01,10,02,84")))
                ++Writes[I];
    }
    Logging.MonitoringTimer->stop();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        SCOPED_TRACE(Cases[I].Firmware);
        EXPECT_EQ(Writes[I], Cases[I].Writes);
        // Also checked for the windows that expect no write: an order left waiting there would be
        // missed by the count alone.
        EXPECT_FALSE(Forms[I]->ClockSyncPending);
    }
}

TEST_F(KelvonScheduling, TheClockWriteKeepsTheRotationWhereItWas)
{
    auto Form = Window(qkRealTimeMetering, kmB, "2.01");
    // Two turns leave F02 as the next read. A rotation of several reads is needed here, since a
    // page with one read could not show a skipped step.
    EXPECT_EQ(Sent(*Form, 2), Requests("0200x14 F01:0000x2"));
    Form->ClockSyncPending = true;
    const QStringList Next = Sent(*Form, 2);
    // Only the start is compared, because no fake clock is installed and the time words vary from
    // run to run.
    EXPECT_TRUE(Next.at(0).startsWith(QLatin1String("01,10,02,84,00,06,0C")));
    EXPECT_EQ(Next.at(1), RequestText(QStringLiteral("F02:0000x2")));
}
