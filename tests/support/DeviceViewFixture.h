#pragma once

// A device window of a series, of a given model, whose view is of the class the test gives
// (one that makes stand-in pages, or the program's own), shown on the offscreen screen, on a
// link stand-in that polls or not, its first pages shown on a fake clock. The series fixtures
// derive from it and say how their window takes its firmware.
#include "FakeClock.h"
#include "StandInLink.h"

#include "comm/poller/frmPModbus.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/frmDeviceUI.h"

#include <QColor>
#include <QStringList>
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
        Link = std::make_unique<TLink>(Tcp, Polling, Context);
        Form.reset(TFormDeviceLogic::Create<TForm>(Context, Model, ViewClass));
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
    // The texts of a list's column, top to bottom, and of its headers.
    static QStringList Column(QTreeWidget *List, int Column)
    {
        QStringList Out;
        for (int Row = 0; Row < List->topLevelItemCount(); ++Row)
            Out << List->topLevelItem(Row)->text(Column);
        return Out;
    }
    static QStringList Headers(QTreeWidget *List)
    {
        QStringList Out;
        for (int C = 0; C < List->columnCount(); ++C)
            Out << List->headerItem()->text(C);
        return Out;
    }
    // The colour the list draws a cell of the text in (its first row takes the text).
    static QColor Colour(QTreeWidget *List, int Column, const QString &Text)
    {
        List->topLevelItem(0)->setText(Column, Text);
        const auto *Delegate = qobject_cast<TCellColourDelegate *>(List->itemDelegate());
        return Delegate ? Delegate->ColourOf(List->model()->index(0, Column)) : QColor();
    }
    // "1" .. Count, as a numbered list's first column shows them.
    static QStringList RowNumbers(int Count)
    {
        QStringList Out;
        for (int N = 1; N <= Count; ++N)
            Out << QString::number(N);
        return Out;
    }
    // Shows the page of the index as the tree handlers do; false when no page came.
    bool Show(int PageIndex)
    {
        BaseView()->ShowPage(PageIndex);
        return Page() != nullptr && BaseView()->CurrentPageIndex == PageIndex;
    }

    FakeClock Clock;
    TProgramContext Context;   // the link's and the window's, as the test sets it
    std::unique_ptr<TLink> Link;
    std::unique_ptr<TForm> Form;
};
