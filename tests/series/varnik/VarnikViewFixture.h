#pragma once

// A Varnik window of a given model and firmware whose view makes stand-in pages (or, with the
// Varnik view class, the program's pages), shown on the offscreen screen, on a link stand-in
// that polls or not, its first pages shown on a fake clock.
#include "VarnikStandInPages.h"
#include "VarnikTestSupport.h"

#include "FakeClock.h"
#include "series/varnik/VarnikPollTables.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

class VarnikViewTest : public ::testing::Test
{
protected:
    void Open(int Model, const QString &Firmware, bool Tcp, bool Polling,
              TViewClass ViewClass = &NewView<StandIn::TVarnikView>)
    {
        Clock.install();
        Link = std::make_unique<VarnikTest::Link>(Tcp, Polling);
        Form.reset(TFormDeviceLogic::Create<TFormVarnikForm>(Model, ViewClass));
        Form->DevAddr = 5;
        Form->Connection = Link.get();
        SetFirmware(Firmware);
        Form->resize(900, 700);
        Form->show();
        Clock.advance(100);   // the view selects its first pages
    }

    void TearDown() override
    {
        if (Form)
            Form->Connection = nullptr;
        Form.reset();
    }

    // As if the meter had been identified with Firmware ("" = not yet).
    void SetFirmware(const QString &Firmware)
    {
        Form->FirmwareText = Firmware;
        Form->FirmwareBelow210 = !Firmware.isEmpty() && VarnikFirmware::Below(Firmware, "2.10");
    }

    void SetPolling(bool Polling)
    {
        Link->Started = Polling;
        Form->NotifyViewLinkState();   // what the connection does when it starts or stops
    }

    // What the device's request tables look at.
    TVarnikScheduleState State() const
    {
        return {Form->FirmwareText, Form->SubType, Form->FirmwareBelow210, Link->IsTcp};
    }

    TFormVarnik *View() const { return static_cast<TFormVarnik *>(Form->View); }
    QWidget *Page() const { return View()->CurrentPage; }
    template <class T = QWidget>
    T *Control(const char *Name) const
    {
        return Page() ? Page()->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    // The node at a path of a tree ("Energy > Real-Time").
    static QTreeWidgetItem *Node(QTreeWidget *Tree, const char *Path)
    {
        return TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path));
    }
    // Shows the page of the index as the tree handlers do; false when no page came.
    bool Show(int PageIndex)
    {
        View()->ShowPage(PageIndex);
        return Page() != nullptr && View()->CurrentPageIndex == PageIndex;
    }

    FakeClock Clock;
    std::unique_ptr<VarnikTest::Link> Link;
    std::unique_ptr<TFormVarnikForm> Form;
};
