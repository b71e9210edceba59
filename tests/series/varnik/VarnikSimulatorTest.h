#pragma once

// A Varnik window at unit 5 hung on a started network connection "LAN1", its requests served by
// the stand-in poller from the simulated meter over TCP, all on a fake clock.
#include "VarnikStandInPoller.h"
#include "VarnikTestSupport.h"

#include "FakeClock.h"
#include "MeterSimulator.h"

#include <gtest/gtest.h>

#include <memory>

class VarnikSimulatorTest : public ::testing::Test
{
protected:
    // Starts the meter on Image and makes the window of Model; call under
    // ASSERT_NO_FATAL_FAILURE.
    void Open(const QString &Image, int Model)
    {
        Clock.install();
        Sim = std::make_unique<MeterSimulator>(Image);
        ASSERT_TRUE(Sim->startTcp()) << Sim->errorText().toStdString();
        Poller = std::make_unique<StandInPoller>(Sim->port());
        ASSERT_TRUE(Poller->Connected);
        Form.reset(TFormVarnikForm::New(Link.Context, Model));
        Form->DevAddr = 5;
        Form->Connection = &Link;
    }

    FakeClock Clock;
    VarnikTest::Link Link{true, true};
    std::unique_ptr<MeterSimulator> Sim;
    std::unique_ptr<StandInPoller> Poller;
    std::unique_ptr<TFormVarnikForm> Form;
};
