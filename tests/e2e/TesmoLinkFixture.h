#pragma once

// The link fixture (a started network connection "LAN1" to the simulator) with the Tesmo family
// registered, for Tesmo windows made by the device factory.
#include "VarnikLinkFixture.h"

#include "TesmoImages.h"

#include "series/tesmo/TesmoRegistration.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/frmDevice.h"
#include "shell/frmDeviceUI.h"
#include "platform/Timer.h"

class TesmoLinkTest : public VarnikLinkTest
{
protected:
    explicit TesmoLinkTest(const TTesmoSimMeter &Meter, const QString &MoreBlocks = QString())
        : VarnikLinkTest(TesmoMeterImage(Meter) + MoreBlocks)
    {
    }

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        RegisterTesmoFamily();
    }

    // A saved device of the type on LAN1, as the main window restores it.
    TFormTesmoForm *AddTesmo(int DevTypeIndex, quint8 Addr, const QString &Memo)
    {
        TDeviceWindowParams Params;
        Params.PortID = Link.ConnectionName;
        Params.DevTypeIndex = DevTypeIndex;
        Params.DevAddr = Addr;
        Params.DevMemo = Memo;
        Params.FromIni = true;
        auto *Form = qobject_cast<TFormTesmoForm *>(TFormDevice::CreateDeviceWindow(Params));
        EXPECT_TRUE(Form && WaitFor([&] {
                        return Form->View && !Form->View->TimerOnShow->isEnabled();
                    }));
        return Form;
    }
};
