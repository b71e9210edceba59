#pragma once

// A Tesmo window of a given model and firmware whose view makes stand-in pages (or, with the
// Tesmo view class, the program's pages), shown on the offscreen screen, on a link stand-in
// that polls or not, its first pages shown on a fake clock.
#include "TesmoStandInPages.h"
#include "TesmoTestSupport.h"

#include "DeviceViewFixture.h"
#include "shell/device/PageClasses.h"

class TesmoViewTest : public TDeviceViewTest<TFormTesmoForm>
{
protected:
    void Open(int Model, const QString &Firmware, bool Tcp, bool Polling,
              TViewClass ViewClass = &NewView<StandIn::TTesmoView>)
    {
        OpenWindow(Model, Tcp, Polling, ViewClass,
                   [&Firmware](TFormTesmoForm &F) { F.FirmwareText = Firmware; });
    }

    // The program's own pages.
    void OpenProgram(int Model, const QString &Firmware, bool Tcp = false, bool Polling = true)
    {
        Open(Model, Firmware, Tcp, Polling, &NewView<TFormTesmo>);
    }

    TFormTesmo *View() const { return static_cast<TFormTesmo *>(Form->View); }
    StandIn::TStandInPage *StandInPage() const
    {
        return qobject_cast<StandIn::TStandInPage *>(Page());
    }
};
