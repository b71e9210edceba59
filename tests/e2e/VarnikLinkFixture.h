#pragma once

#include "MeterSimulator.h"

#include "comm/frmPModbus.h"
#include "shell/DeviceWindowHost.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TFormVarnikForm;

// Varnik windows made by the device factory in an MDI area of their own, attached to a real
// network connection "LAN1" that talks to the meter simulator, on the system clock.
class VarnikLinkTest : public ::testing::Test, public IDeviceWindowHost
{
protected:
    explicit VarnikLinkTest(const QString &Image) : Sim(Image) {}

    void SetUp() override;
    void TearDown() override;

    QMdiArea *DeviceArea() const override { return Area.get(); }

    // A saved device of the type on LAN1, as the main window restores it.
    TFormVarnikForm *AddVarnik(int DevTypeIndex, quint8 Addr, const QString &Memo);
    // The unit and the rest of every request frame the simulator received since Mark.
    QStringList Requests(int Mark = 0) const;
    // Waits until the predicate holds; false after the deadline.
    static bool WaitFor(const std::function<bool()> &Condition, int Ms = 10000);

    MeterSimulator Sim;
    TFormPModbus Link;
    std::unique_ptr<QMdiArea> Area;

private:
    QTemporaryDir FAppDir;
    QString FSavedAppPath;
};
