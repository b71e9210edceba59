// Pyrel logging cycles: the reads a cycle queues per switch and the "OnlyLogTHD" option, with
// their count; what opening a cycle resets and what a refused one leaves; a window whose model
// is unknown still logs; the reads go out at the window's address and the row is ready once the
// last of them is answered.
#include "PyrelTestSupport.h"
#include "IdentWords.h"
#include "ShortRequests.h"

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "logging/LogOptions.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

using namespace PyrelTest;

namespace {

using PyrelLogFlag = bool TLogItemFlags::*;

// The five switches of a Pyrel window.
const std::vector<PyrelLogFlag> PyrelAllFiveSwitches = {
    &TLogItemFlags::LogRealTime, &TLogItemFlags::LogDemand, &TLogItemFlags::LogTHD,
    &TLogItemFlags::LogSpectrum, &TLogItemFlags::LogEnergy,
};

// The six items of a Pyrel logger in their valid-flag order.
const LogItem PyrelLoggedItems[] = {liRealTime, liDemand, liTHD, liVHS, liIHS, liEnergy};

class PyrelLogging : public ::testing::Test
{
protected:
    ~PyrelLogging() override
    {
        QCoreApplication::processEvents();   // messages posted by an identification
    }

    // A window with the switches On and nothing queued.
    std::unique_ptr<TFormPyrelForm> Meter(const std::vector<PyrelLogFlag> &On, int Model = xmD)
    {
        auto Form = NewForm(Model, &Serial, nullptr);
        Form->PriorityQueue.clear();
        for (PyrelLogFlag F : On)
            Form->LogItemFlags.*F = true;
        return Form;
    }

    TProgramContext Context;   // the link's and so its windows'
    Link Serial{false, true, Context};
    ScriptedPrompt Prompts;
};

}  // namespace

TEST_F(PyrelLogging, EachSwitchQueuesItsReadsInTableOrderAsManyAsTheCountSays)
{
    struct Case
    {
        const char *Name;
        std::vector<PyrelLogFlag> On;
        bool OnlyLogTHD;
        const char *Reads;
    };
    const Case Cases[] = {
        {"nothing", {}, false, ""},
        {"Real-Time", {&TLogItemFlags::LogRealTime}, false, "4000x66"},
        {"Demand", {&TLogItemFlags::LogDemand}, false, "4124x108 4190x86"},
        {"THD with the harmonic blocks", {&TLogItemFlags::LogTHD}, false, "4042x8 404Ax102 40B0x99"},
        {"THD alone", {&TLogItemFlags::LogTHD}, true, "4042x8"},
        {"spectra", {&TLogItemFlags::LogSpectrum}, false, "404Ax102 40B0x99"},
        {"spectra, OnlyLogTHD", {&TLogItemFlags::LogSpectrum}, true, "404Ax102 40B0x99"},
        {"THD and spectra, OnlyLogTHD",
         {&TLogItemFlags::LogTHD, &TLogItemFlags::LogSpectrum}, true, "4042x8 404Ax102 40B0x99"},
        {"Energy", {&TLogItemFlags::LogEnergy}, false, "11B2x18"},
        {"Demand and Energy", {&TLogItemFlags::LogEnergy, &TLogItemFlags::LogDemand}, false,
         "4124x108 4190x86 11B2x18"},
        {"all five", PyrelAllFiveSwitches, false, "4000x66 4124x108 4190x86 4042x8 404Ax102 40B0x99 11B2x18"},
        {"all five, OnlyLogTHD", PyrelAllFiveSwitches, true,
         "4000x66 4124x108 4190x86 4042x8 404Ax102 40B0x99 11B2x18"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Context.LogOptions.OnlyLogTHD = C.OnlyLogTHD;
        auto Form = Meter(C.On);
        const QStringList Expected = ShortRequest::Requests(C.Reads);
        EXPECT_EQ(Form->LogQueryCount(), Expected.size());
        EXPECT_EQ(Form->StartLogCycle(), !Expected.isEmpty());
        EXPECT_EQ(Form->PriorityQueue.join(QLatin1Char(' ')).toStdString(),
                  Expected.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(Form->InLogCycle, !Expected.isEmpty());
    }
}

TEST_F(PyrelLogging, OpeningACycleZeroesTHDClearsTheSixFlagsAndStampsTheRow)
{
    FakeClock Clock(QDateTime(QDate(2024, 1, 5), QTime(10, 20, 37, 500)));
    Clock.install();
    for (bool Seconds : {false, true}) {
        SCOPED_TRACE(Seconds ? "seconds" : "minutes");
        auto Form = Meter({&TLogItemFlags::LogEnergy});
        Form->MonUnitIsSec = Seconds;
        for (LogItem Item : PyrelLoggedItems) {
            Form->LogValues[Item].fill(7.0);
            Form->LogValid[Item] = true;
        }
        Form->CycleLost = 3;
        Form->RowWritten = true;
        ASSERT_TRUE(Form->StartLogCycle());
        EXPECT_EQ(Form->LogValues[liTHD], QVector<double>(29, 0.0));
        for (LogItem Item : PyrelLoggedItems)
            EXPECT_FALSE(Form->LogValid[Item]) << LogItemName(Item).toStdString();
        // Only THD is zeroed: an item whose read is lost keeps no row of its own anyway.
        EXPECT_EQ(Form->LogValues[liRealTime], QVector<double>(32, 7.0));
        EXPECT_EQ(Form->CycleLost, 0);
        EXPECT_TRUE(Form->InLogCycle);
        EXPECT_FALSE(Form->RowWritten);
        EXPECT_EQ(DateTime::ToQDateTime(Form->RowTime),
                  QDateTime(QDate(2024, 1, 5), QTime(10, 20, Seconds ? 37 : 0)));
    }
}

TEST_F(PyrelLogging, NothingSwitchedOnOpensNoCycleAndChangesNothing)
{
    auto Form = Meter({});
    for (LogItem Item : PyrelLoggedItems) {
        Form->LogValues[Item].fill(7.0);
        Form->LogValid[Item] = true;
    }
    Form->CycleLost = 2;
    Form->RowWritten = true;
    Form->RowTime = 45000.5;
    EXPECT_FALSE(Form->StartLogCycle());
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    EXPECT_FALSE(Form->InLogCycle);
    EXPECT_EQ(Form->LogValues[liTHD], QVector<double>(29, 7.0));
    for (LogItem Item : PyrelLoggedItems)
        EXPECT_TRUE(Form->LogValid[Item]);
    EXPECT_EQ(Form->CycleLost, 2);
    EXPECT_TRUE(Form->RowWritten);
    EXPECT_EQ(Form->RowTime, 45000.5);
}

TEST_F(PyrelLogging, AWindowWhoseModelIsNotIdentifiedStillOpensACycle)
{
    Prompts.setDefault(PromptOK);
    // Never answered yet, and answered with a model code the window does not accept.
    auto Unanswered = Meter({&TLogItemFlags::LogRealTime});
    EXPECT_TRUE(Unanswered->StartLogCycle());
    auto Unknown = Meter({&TLogItemFlags::LogRealTime}, xmD);
    Unknown->HandleReadRegisters(0x0400, IdentWords("BC 51.02.5", 20));
    Unknown->PriorityQueue.clear();
    ASSERT_TRUE(Unknown->ModelUnknown);
    EXPECT_EQ(Unknown->LogQueryCount(), 1);
    EXPECT_TRUE(Unknown->StartLogCycle());
    EXPECT_EQ(Unknown->PriorityQueue, ShortRequest::Requests("4000x66"));
    EXPECT_TRUE(Unknown->InLogCycle);
}

// The reads go out at the window's address in queue order; the last answer makes the row ready,
// with the items that came.
TEST_F(PyrelLogging, TheRowIsReadyOnceTheLastReadIsAnswered)
{
    auto Form = Meter({&TLogItemFlags::LogRealTime, &TLogItemFlags::LogEnergy});
    Form->CurrentRow = 5;
    ASSERT_TRUE(Form->StartLogCycle());
    QSignalSpy Ready(Form.get(), &IDeviceWindow::LogRowReady);
    QStringList Sent;
    QString Request;
    while (Form->NextLogQuery(Request)) {
        Sent << Request;
        const bool RealTime = Request.contains(QLatin1String(",40,00,"));
        Form->HandleReadRegisters(RealTime ? 0x4000 : 0x11B2, QVector<quint16>(RealTime ? 66 : 18, 0));
        Form->AfterResponse();
    }
    EXPECT_EQ(Sent, QStringList({"0A,03,40,00,00,42", "0A,03,11,B2,00,12"}));
    EXPECT_FALSE(Form->InLogCycle);
    EXPECT_EQ(Form->LostLastLog, 0);
    ASSERT_TRUE(Ready.wait(20000));
    EXPECT_EQ(Ready.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    EXPECT_TRUE(Form->LogValid[liEnergy]);
    EXPECT_FALSE(Form->LogValid[liDemand]);
}
