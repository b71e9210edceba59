// The Tesmo request scheduling: the one-shot reads of every page per register map, model and
// link, the rotations of the cyclic reads with their steps, and the clock-set write.
#include "PrintedCaseName.h"
#include "ShortRequests.h"
#include "TesmoTestSupport.h"

#include "FakeClock.h"
#include "series/tesmo/TesmoPage.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace TesmoTest;
using ShortRequest::Requests;

namespace {

// Each entry is a hexadecimal start register, then a decimal count: 0820x36 ends just before 0844,
// since 36 is 24 hex. Blocks of 43 start 42 registers before the next block, so they read its
// first register too: 0844x43 reaches 086E. The order is part of what is tested.
const QString TOUOld = QStringLiteral(
    "0700x24 0800x15 0820x36 0844x43 086Ex42 0898x43 08C2x42 08ECx43 0916x42 0940x43 096Ax42 "
    "0994x43 09BEx42 09E8x43 0A12x42 0A3Cx43 0A66x42 0A90x46 0ABDx45");
// The same counts as in TOUOld at other addresses: the first block moves up by A00 hex (0700 to
// 1100), the others by 920 hex (0844 to 1164, 0ABD to 13DD).
const QString TOUNew = QStringLiteral(
    "1100x24 1120x15 1140x36 1164x43 118Ex42 11B8x43 11E2x42 120Cx43 1236x42 1260x43 128Ax42 "
    "12B4x43 12DEx42 1308x43 1332x42 135Cx43 1386x42 13B0x46 13DDx45");
// The three registers at 0AEA follow directly on TOUOld's last block, 0ABDx45. The blocks of 93
// and 92 start 92 registers (5C hex) apart, so each block of 93 also reads the first register of
// the next one.
const QString HolidaysOld = QStringLiteral(
    "0AEAx3 0B00x93 0B5Cx92 0BB8x93 0C14x92 0C70x93 0CCCx92 0D28x93 0D84x92 0DE0x93 0E3Cx92 "
    "F600x100 F664x50");
// The long blocks lie A00 hex above those of HolidaysOld, while the two from F600 keep their
// place. The three-register read at 112F follows directly on 1120x15 of TOUNew.
const QString HolidaysNew = QStringLiteral(
    "112Fx3 1500x93 155Cx92 15B8x93 1614x92 1670x93 16CCx92 1728x93 1784x92 17E0x93 183Cx92 "
    "F600x100 F664x50");

// One row of the page entry table: the window to set up and the one-shot reads it must queue. A
// row with no reads states that the queue stays empty, which is tested like the others.
struct PageCase
{
    // A negative index makes Window leave the view without a page.
    int Page;
    const char *Firmware;
    int Model;
    // The link type changes the list on the net module page: its TCP rows end with the extra read
    // fe:F060x3, which the serial rows lack.
    bool Tcp;
    QString Reads;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PageCase &C, std::ostream *Out)
{
    *Out << "page " << C.Page << " firmware '" << C.Firmware << "' model " << C.Model
         << (C.Tcp ? " TCP" : " serial");
}

// Pages appear several times where firmware or model changes the answer. lpMaxAndMin on lmD, for
// example, queues nothing at 2.00, 0100x20 at 2.01 and 1000x45 at 3.01, so a moved version limit
// shows up in the row next to it.
const PageCase PageCases[] = {
    {lpRealTimeMetering, "2.00", lmA, false, "0100x13"},
    {lpRealTimeMetering, "2.00", lmB, false, "0100x13"},
    {lpRealTimeMetering, "", lmC, false, "0100x20"},
    {lpRealTimeMetering, "1.50", lmD, false, "0100x19"},
    {lpRealTimeMetering, "2.01", lmD, false, "0100x20"},
    {lpRealTimeMetering, "3.01", lmC, false, ""},
    {lpDigitalIO, "2.50", lmC, false, ""},
    {lpEnergyRealTime, "2.50", lmB, false, ""},
    {lpEnergyRealTime, "3.01", lmB, false, "1000x45"},
    {lpCurrentMonthTOU, "2.00", lmC, false, "0100x20"},
    {lpCurrentMonthTOU, "3.20", lmC, false, "1000x45"},
    {lpPriorMonthTOU, "2.50", lmC, false, ""},
    {lpPriorMonthTOU, "3.01", lmC, false, "1000x45"},
    {lpMaxAndMin, "2.00", lmB, false, "0100x13"},
    {lpMaxAndMin, "2.00", lmC, false, "0100x20"},
    {lpMaxAndMin, "2.00", lmD, false, ""},
    {lpMaxAndMin, "2.01", lmD, false, "0100x20"},
    {lpMaxAndMin, "3.01", lmD, false, "1000x45"},
    {lpDeviceInformation, "2.00", lmA, false, "F000x9 F040x16 F100x3"},
    {lpDeviceInformation, "2.50", lmA, false, "F000x9 F040x16"},
    {lpDeviceInformation, "3.01", lmA, false, "F000x9 F040x16 F068x40"},
    {lpGeneralSettings, "2.00", lmA, false, "0100x13"},
    {lpGeneralSettings, "2.00", lmC, false, "0100x20"},
    {lpGeneralSettings, "2.00", lmD, false, "0100x19"},
    {lpGeneralSettings, "2.50", lmD, false, "F080x6 0100x20"},
    {lpGeneralSettings, "3.01", lmA, true, "F0C0x6 1000x45 1080x6"},
    {lpDigitalIOSettings, "2.00", lmC, false, "03C0x13 03CDx3 03D0x2"},
    {lpDigitalIOSettings, "2.00", lmA, false, "03C0x14"},
    {lpDigitalIOSettings, "2.00", lmD, false, "03C0x14"},
    {lpDigitalIOSettings, "2.50", lmA, false, "03C0x13 03CDx3 03D0x2"},
    {lpDigitalIOSettings, "3.01", lmA, false, "1900x17"},
    {lpTOUSettings, "2.00", lmC, false, TOUOld},
    {lpTOUSettings, "2.50", lmC, false, TOUOld},
    {lpTOUSettings, "3.01", lmC, false, TOUNew},
    {lpTOUHolidaySettings, "2.50", lmC, false, HolidaysOld},
    {lpTOUHolidaySettings, "3.01", lmC, false, HolidaysNew},
    {lpPulseInputSettings, "2.00", lmC, false, "03D0x2"},
    {lpPulseInputSettings, "3.01", lmC, false, "1900x17"},
    {lpNetModuleSettings, "2.00", lmB, false, "2002x13"},
    {lpNetModuleSettings, "2.00", lmB, true, "2002x13 fe:F060x3"},
    {lpNetModuleSettings, "3.01", lmB, false, "1C03x13"},
    {lpNetModuleSettings, "3.01", lmB, true, "1C03x13 fe:F060x3"},
    {lpNetModule2Settings, "2.50", lmB, false, "2100x15 210Fx7 2116x75 2161x63"},
    {lpNetModule2Settings, "3.01", lmB, false, "1D00x15 1D0Fx7 1D16x75 1D61x73"},
    {lpMaximumDemand, "3.01", lmC, false, "1000x45"},
    {lpAlarmLog, "2.00", lmC, false, "1000x45"},
    {lpSequenceComponent, "3.01", lmD, false, "1000x45"},
    {lpPhaseAngles, "3.01", lmB, false, "1000x45"},
    {lpEnergyAndHarmonics, "3.01", lmB, false, ""},
    {lpVoltageSpectrum, "3.01", lmB, false, ""},
    {lpTHD, "3.01", lmB, false, ""},
    {-1, "3.01", lmB, false, ""},
};

struct RotationCase
{
    // Becomes part of the GoogleTest name, so it must be unique in the table and hold just letters
    // and digits.
    const char *Name;
    int Page;
    const char *Firmware;
    int Model;
    const char *Sent;   // the first requests after a page change, in order
};

void PrintTo(const RotationCase &C, std::ostream *Out)
{
    *Out << C.Name;
}

// Most rows run on until the first read comes round again, which proves the length of the rotation
// as well as its order. For VoltageSpectrum301 the fourth request is 23E1x62 again, so there are
// three steps. Blocks there join without a gap: 23E1 plus 62 (3E hex) is 241F. A page with one
// read simply repeats it.
const RotationCase RotationCases[] = {
    {"VoltageSpectrum201", lpVoltageSpectrum, "2.01", lmB, "0400x6 0406x91 0400x6 0406x91 0400x6"},
    {"VoltageSpectrumB200", lpVoltageSpectrum, "2.00", lmB, "0406x73 0406x73 0406x73"},
    {"VoltageSpectrumC200", lpVoltageSpectrum, "2.00", lmC, "0406x43 0406x43"},
    {"VoltageSpectrum301", lpVoltageSpectrum, "3.01", lmC, "23E1x62 241Fx62 245Dx62 23E1x62"},
    {"CurrentSpectrum201", lpCurrentSpectrum, "2.01", lmA, "0400x6 0460x90 0400x6"},
    {"CurrentSpectrumB200", lpCurrentSpectrum, "2.00", lmB, "044Ex72 044Ex72"},
    {"CurrentSpectrumA200", lpCurrentSpectrum, "2.00", lmA, "0430x42 0430x42"},
    {"CurrentSpectrum301", lpCurrentSpectrum, "3.01", lmA,
     "249Bx62 24D9x62 2517x62 2555x62 249Bx62"},
    {"DeviceInformationA250", lpDeviceInformation, "2.50", lmA,
     "0184x7 0180x4 0184x7 0180x4 0184x7 0180x4"},
    {"DeviceInformationB250", lpDeviceInformation, "2.50", lmB,
     "0184x7 0180x4 F010x4 F025x4 FF00x1 0184x7"},
    {"DeviceInformationA200", lpDeviceInformation, "2.00", lmA, "F009x1 047Cx2 F009x1"},
    {"DeviceInformationB200", lpDeviceInformation, "2.00", lmB, "0184x6 0180x4 0184x6"},
    {"DeviceInformationC200", lpDeviceInformation, "2.00", lmC, "0184x7 0180x4 0184x7"},
    {"DeviceInformationD200", lpDeviceInformation, "2.00", lmD, "0180x4 0180x4"},
    {"DeviceInformation301", lpDeviceInformation, "3.01", lmD, "2280x13 22C0x3 F025x7 2280x13"},
    {"RealTimeB200", lpRealTimeMetering, "2.00", lmB, "0130x37 F02:0000x4 0130x37 F02:0000x4"},
    {"RealTimeA200", lpRealTimeMetering, "2.00", lmA, "0130x37 0130x37 0130x37"},
    {"RealTimeB201", lpRealTimeMetering, "2.01", lmB, "0130x37 0130x37"},
    {"RealTime301", lpRealTimeMetering, "3.01", lmB, "2180x98 2180x98"},
    {"DigitalIO200", lpDigitalIO, "2.00", lmC, "F02:0000x4 03A0x8 F02:0000x4"},
    {"DigitalIO250", lpDigitalIO, "2.50", lmC, "F01:0000x2 F02:0000x4 03A0x8 F01:0000x2"},
    {"DigitalIO301", lpDigitalIO, "3.01", lmC, "F01:0000x2 F02:0000x4 2160x8 F01:0000x2"},
    {"EnergyA200", lpEnergyRealTime, "2.00", lmA, "0156x10 0160x30 0156x10"},
    {"EnergyC250", lpEnergyRealTime, "2.50", lmC, "0156x10 0160x30 03A0x8 0156x10"},
    {"EnergyD250", lpEnergyRealTime, "2.50", lmD, "0156x10 0156x10"},
    {"EnergyB301", lpEnergyRealTime, "3.01", lmB, "2080x84 2160x8 2080x84"},
    {"EnergyD301", lpEnergyRealTime, "3.01", lmD, "2080x84 2080x84"},
    {"CurrentMonthTOU250", lpCurrentMonthTOU, "2.50", lmC, "0200x50 0500x120 0200x50"},
    {"CurrentMonthTOU301", lpCurrentMonthTOU, "3.01", lmC,
     "3500x80 3550x80 35A0x80 3800x80 3850x80 38A0x80 3500x80"},
    {"PriorMonthTOU200", lpPriorMonthTOU, "2.00", lmC, "0232x50 0232x50"},
    {"PriorMonthTOU301", lpPriorMonthTOU, "3.01", lmC,
     "35F0x80 3640x80 3690x80 38F0x80 3940x80 3990x80 35F0x80"},
    {"MaxAndMinA200", lpMaxAndMin, "2.00", lmA, "0460x25 0460x25"},
    {"MaxAndMinC200", lpMaxAndMin, "2.00", lmC, "1000x96 1000x96"},
    {"MaxAndMinD250", lpMaxAndMin, "2.50", lmD, "1000x96"},
    {"MaxAndMin301", lpMaxAndMin, "3.01", lmD, "3000x124 307Cx96 3000x124"},
    {"SOELog200", lpSOELog, "2.00", lmB, "0385x1 0300x51 0332x50 0385x1"},
    {"SOELog301", lpSOELog, "3.01", lmB, "32C5x1 3200x51 3232x50 32C5x1"},
    {"EnergyAndHarmonics", lpEnergyAndHarmonics, "3.01", lmB, "0156x10 0400x6 0156x10"},
    {"MaximumDemand", lpMaximumDemand, "3.01", lmB, "3B00x100 3B64x100 3B00x100"},
    {"THD", lpTHD, "3.01", lmB, "23C0x33 23C0x33"},
    {"AlarmLog", lpAlarmLog, "3.01", lmB, "22C3x1 3300x112 22C3x1"},
    {"PQEventLog", lpPQEventLog, "3.01", lmB, "22C4x1 3400x80 22C4x1"},
    {"SequenceComponent", lpSequenceComponent, "3.01", lmB, "2020x2 2380x12 2020x2"},
    {"PhaseAngles", lpPhaseAngles, "3.01", lmB, "238Cx5 238Cx5"},
};

// A window on a polling link with the page on show (a view that shows a page of that index).
class TesmoScheduling : public ::testing::Test
{
protected:
    // Builds a form by hand instead of opening a page: scheduling is driven here by the firmware
    // text, the model, the link and the view's page index. The form gets a bare pointer to its
    // link, so the fixture keeps the link alive.
    std::unique_ptr<TFormTesmoForm> Window(int Page, const char *Firmware, int Model, bool Tcp)
    {
        // The second argument makes this a polling link; PageReadsNeedAPollingLink passes false
        // there to get the opposite.
        Links.push_back(std::make_unique<Link>(Tcp, true));
        auto Form = NewForm(Model, Links.back().get());
        Form->FirmwareText = QString::fromLatin1(Firmware);
        if (Page >= 0) {
            // A plain widget is enough, as the tests set the index themselves. The view is its
            // parent and deletes it.
            Form->View->CurrentPage = new QWidget(Form->View);
            Form->View->CurrentPageIndex = Page;
        }
        return Form;
    }

    // Requests the poller would send now, n times, with the base's page-change reset.
    static QStringList Sent(TFormTesmoForm &Form, int Count)
    {
        QStringList Out;
        for (int I = 0; I < Count; ++I) {
            QString Query;
            // Goes through NextDisplayQuery, not GetPollQuery, so that a changed page index
            // restarts the rotation. Each call moves the rotation on, so calling Sent twice on one
            // form continues where the first call stopped.
            Form.NextDisplayQuery(Query);
            // The address has to be filled in before the text can be compared with the expected
            // requests.
            Out << TFormDeviceLogic::SubstituteAddress(Query, 1);
        }
        return Out;
    }

    // Owns the links of the forms a test makes. Forms are locals of the test body and go before
    // the fixture's members, so a link outlives its form. Holding pointers keeps the addresses
    // valid when the vector grows, as it does in tests that call Window in a loop.
    std::vector<std::unique_ptr<Link>> Links;
};

class TesmoPageEntry : public TesmoScheduling, public ::testing::WithParamInterface<PageCase>
{
};

class TesmoRotations : public TesmoScheduling, public ::testing::WithParamInterface<RotationCase>
{
};

}  // namespace

TEST_P(TesmoPageEntry, EnteringThePageQueuesItsOneShotReads)
{
    const PageCase &C = GetParam();
    auto Form = Window(C.Page, C.Firmware, C.Model, C.Tcp);
    // True is expected even where the row lists no reads, and for page -1: the result does not say
    // whether anything was queued. It is false on an idle link.
    ASSERT_TRUE(Form->QueuePageQueries());
    // Joined into one string, so that a failure shows both lists whole and a wrong order counts as
    // a mismatch.
    EXPECT_EQ(Form->CommandQueue.join(QLatin1Char(' ')).toStdString(),
              Requests(C.Reads.toLatin1().constData()).join(QLatin1Char(' ')).toStdString());
    // Page reads belong in the ordinary queue; the priority queue is where the first probe goes.
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pages, TesmoPageEntry, ::testing::ValuesIn(PageCases),
                         PrintedCaseName());

TEST_P(TesmoRotations, ThePageRotatesThroughItsReads)
{
    const RotationCase &C = GetParam();
    auto Form = Window(C.Page, C.Firmware, C.Model, false);
    const QStringList Expected = Requests(C.Sent);
    // The number of polls comes from the row itself, so lengthening a row's list is all it takes
    // to follow a rotation further.
    EXPECT_EQ(Sent(*Form, int(Expected.size())).join(QLatin1Char(' ')).toStdString(),
              Expected.join(QLatin1Char(' ')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Pages, TesmoRotations, ::testing::ValuesIn(RotationCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// Both pages start with 0400x6, so the step is what tells them apart. One request leaves the
// current spectrum at its second step; if that step were carried over, the voltage spectrum would
// open with 0406x91 instead of 0400x6.
TEST_F(TesmoScheduling, APageChangeStartsTheNewPagesRotationAtItsFirstRead)
{
    auto Form = Window(lpCurrentSpectrum, "2.50", lmC, false);
    EXPECT_EQ(Sent(*Form, 1), Requests("0400x6"));
    // The page widget stays the same: the change of index alone has to restart the rotation.
    Form->View->CurrentPageIndex = lpVoltageSpectrum;
    EXPECT_EQ(Sent(*Form, 3), Requests("0400x6 0406x91 0400x6"));
}

// GetPollQuery is called directly here, so PolledPage is set by hand to match the page on show.
// The step of 5 would reveal both a reset and an advance.
TEST_F(TesmoScheduling, ASettingsPageGivesNoCyclicReadAndKeepsTheStep)
{
    for (int Page : {lpGeneralSettings, lpDigitalIOSettings, lpTOUSettings, lpTOUHolidaySettings,
                     lpPulseInputSettings, lpNetModuleSettings, lpNetModule2Settings}) {
        SCOPED_TRACE(Page);
        auto Form = Window(Page, "3.01", lmC, true);
        Form->PolledPage = Page;
        Form->PollStep = 5;
        // Filled beforehand to prove that the call empties the query rather than leaving the
        // caller's text in place.
        QString Query = QStringLiteral("junk");
        Form->GetPollQuery(Query);
        EXPECT_EQ(Query, "");
        EXPECT_EQ(Form->PollStep, 5);
    }
    // Without a page on show there is nothing to read either.
    auto Form = Window(-1, "3.01", lmC, false);
    QString Query;
    Form->GetPollQuery(Query);
    EXPECT_EQ(Query, "");
}

// A pending clock write takes the place of one poll and must not cost the page a step. It also
// goes out on settings pages, which have no cyclic read of their own.
TEST_F(TesmoScheduling, TheClockWriteGoesBeforeThePageAndLeavesTheStep)
{
    // The written bytes hold the current time, so the clock is fixed before any query is built.
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(3, 45, 7)));   // a Saturday
    Fake.install();
    struct Case
    {
        int Page;
        const char *Firmware;
        int Model;
        const char *Write;
    };
    // The frame is a Modbus write of several registers (function 10 hex): 2280 or 0184 as start,
    // the register count, the byte count, then the values. 07E8 is 2024, then come 3, 9, 3, 2D for
    // minute 45, 7 seconds and 6 for Saturday. The 2.00 row for lmB writes six registers, 0C or 12
    // bytes, and leaves the weekday out; the others write seven, 0E or 14 bytes.
    const Case Cases[] = {
        {lpGeneralSettings, "3.01", lmA,
         "01,10,22,80,00,07,0E,07,E8,00,03,00,09,00,03,00,2D,00,07,00,06"},
        {lpRealTimeMetering, "2.01", lmA,
         "01,10,01,84,00,07,0E,07,E8,00,03,00,09,00,03,00,2D,00,07,00,06"},
        {lpRealTimeMetering, "1.50", lmC,
         "01,10,01,84,00,07,0E,07,E8,00,03,00,09,00,03,00,2D,00,07,00,06"},
        {lpTOUSettings, "2.00", lmB, "01,10,01,84,00,06,0C,07,E8,00,03,00,09,00,03,00,2D,00,07"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Write);
        auto Form = Window(C.Page, C.Firmware, C.Model, false);
        Form->PolledPage = C.Page;
        // Not zero, so that a reset to the first step would be noticed as well as an advance.
        Form->PollStep = 1;
        Form->ClockSyncPending = true;
        QString Query;
        Form->GetPollQuery(Query);
        EXPECT_EQ(Query, C.Write);
        // The flag is cleared as the write is handed out, so the following poll returns to the
        // page's reads.
        EXPECT_FALSE(Form->ClockSyncPending);
        EXPECT_EQ(Form->PollStep, 1);
    }
}

TEST_F(TesmoScheduling, PageReadsNeedAPollingLink)
{
    // Declared before the form that points to it, so it is destroyed after it.
    Link Idle(false, false);
    auto Form = NewForm(lmC, &Idle);
    Form->View->CurrentPage = new QWidget(Form->View);
    // This page has reads in each of its PageCases rows, so an empty queue here comes from the
    // idle link and not from the page.
    Form->View->CurrentPageIndex = lpGeneralSettings;
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(TesmoScheduling, TheFirstQueriesAreTheProbeThenThePagesReads)
{
    auto Form = Window(lpDeviceInformation, "3.01", lmC, false);
    ASSERT_TRUE(Form->QueueInitialQueries());
    // The probe reads nine registers from F000. The page's own list starts with the same block,
    // and that read is still queued: the two queues are not merged.
    EXPECT_EQ(Form->PriorityQueue, QStringList{"99,03,F0,00,00,09"});
    EXPECT_EQ(Form->CommandQueue, Requests("F000x9 F040x16 F068x40"));
}
