#pragma once

// A device window of a series, of a given model, whose view is of the class the test gives
// (one that makes stand-in pages, or the program's own), shown on the offscreen screen, on a
// link stand-in that polls or not, its first pages shown on a fake clock. The series fixtures
// derive from it and say how their window takes its firmware.
#include "FakeClock.h"
#include "StandInLink.h"

#include "comm/frmPModbus.h"
#include "shell/frmDeviceLogic.h"
#include "shell/frmDeviceUI.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

template <class TForm, class TLink = TStandInLink>
class TDeviceViewTest : public ::testing::Test
{
protected:
    // The window at address 5 on the link; Prepare runs before it is shown (the firmware).
    template <class TPrepare>
    void OpenWindow(int Model, bool Tcp, bool Polling, TViewClass ViewClass, TPrepare Prepare)
    {
        Clock.install();
        Link = std::make_unique<TLink>(Tcp, Polling);
        Form.reset(TFormDeviceLogic::Create<TForm>(Model, ViewClass));
        Form->DevAddr = 5;
        Form->Connection = Link.get();
        Prepare(*Form);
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

    void SetPolling(bool Polling)
    {
        Link->Started = Polling;
        Form->NotifyViewLinkState();   // what the connection does when it starts or stops
    }

    TFormDeviceUI *BaseView() const { return Form->View; }
    QWidget *Page() const { return BaseView()->CurrentPage; }
    template <class T = QWidget>
    T *Control(const char *Name) const
    {
        return Page() ? Page()->template findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    // The node at a path of a tree ("Energy > Real-Time").
    static QTreeWidgetItem *Node(QTreeWidget *Tree, const char *Path)
    {
        return TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path));
    }
    // Shows the page of the index as the tree handlers do; false when no page came.
    bool Show(int PageIndex)
    {
        BaseView()->ShowPage(PageIndex);
        return Page() != nullptr && BaseView()->CurrentPageIndex == PageIndex;
    }

    FakeClock Clock;
    std::unique_ptr<TLink> Link;
    std::unique_ptr<TForm> Form;
};
