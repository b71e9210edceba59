#pragma once

#include "TesmoImages.h"
#include "VarnikLinkFixture.h"

#include "platform/Timer.h"
#include "series/tesmo/TesmoRegistration.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/frmDevice.h"
#include "shell/frmDeviceUI.h"

// The link fixture (a started connection to the simulator) with the Tesmo family registered.
class TesmoLinkTest : public VarnikLinkTest
{
protected:
    explicit TesmoLinkTest(const TTesmoSimMeter &Meter, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(TesmoMeterImage(Meter), Kind)
    {
    }
    explicit TesmoLinkTest(const QString &Image, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(Image, Kind)
    {
    }

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        RegisterTesmoFamily();
    }

    // A saved device of the type on the connection, as the main window restores it.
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
