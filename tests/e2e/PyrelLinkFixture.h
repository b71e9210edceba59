#pragma once

#include "PyrelImages.h"
#include "VarnikLinkFixture.h"

#include "platform/Timer.h"
#include "series/pyrel/PyrelRegistration.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceUI.h"

// The link fixture (a started connection to the simulator) with the Pyrel family registered for
// the test, and the family's previous class put back afterwards.
class PyrelLinkTest : public VarnikLinkTest
{
protected:
    explicit PyrelLinkTest(const QString &Image, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(Image, Kind)
    {
    }

    void SetUp() override
    {
        FPrevious = DeviceFamilyClass(dfPyrel);
        VarnikLinkTest::SetUp();
        RegisterPyrelFamily();
    }
    void TearDown() override
    {
        VarnikLinkTest::TearDown();
        RegisterDeviceFamily(dfPyrel, FPrevious);
    }

    // A saved device of the type (0..3) on the connection, as the main window restores it.
    TFormPyrelForm *AddPyrel(int DevTypeIndex, quint8 Addr, const QString &Memo)
    {
        return AddDevice<TFormPyrelForm>(DevTypeIndex, Addr, Memo);
    }

private:
    TDeviceFamilyClass FPrevious;
};
