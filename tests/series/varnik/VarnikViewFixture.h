#pragma once

// A Varnik window of a given model and firmware whose view makes stand-in pages (or, with the
// Varnik view class, the program's pages), shown on the offscreen screen, on a link stand-in
// that polls or not, its first pages shown on a fake clock.
#include "VarnikStandInPages.h"
#include "VarnikTestSupport.h"

#include "DeviceViewFixture.h"
#include "series/varnik/VarnikPollTables.h"

class VarnikViewTest : public TDeviceViewTest<TFormVarnikForm, VarnikTest::Link>
{
protected:
    void Open(int Model, const QString &Firmware, bool Tcp, bool Polling,
              TViewClass ViewClass = &NewView<StandIn::TVarnikView>)
    {
        OpenWindow(Model, Tcp, Polling, ViewClass,
                   [this, &Firmware](TFormVarnikForm &) { SetFirmware(Firmware); });
    }

    // As if the meter had been identified with Firmware ("" = not yet).
    void SetFirmware(const QString &Firmware)
    {
        Form->FirmwareText = Firmware;
        Form->FirmwareBelow210 = !Firmware.isEmpty() && VarnikFirmware::Below(Firmware, "2.10");
    }

    // What the device's request tables look at.
    TVarnikScheduleState State() const
    {
        return {Form->FirmwareText, Form->SubType, Form->FirmwareBelow210, Link->IsTcp};
    }

    TFormVarnik *View() const { return static_cast<TFormVarnik *>(Form->View); }
};
