#pragma once

// A Pyrel window of a given model with the program's view, shown on the offscreen screen, on a
// link stand-in that polls or not, its first pages shown on a fake clock.
#include "DeviceViewFixture.h"
#include "shell/device/PageClasses.h"

#include "series/pyrel/frmPyrel.h"
#include "series/pyrel/frmPyrelForm.h"

#include <QLocale>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

class PyrelViewTest : public TDeviceViewTest<TFormPyrelForm>
{
protected:
    void Open(int Model, bool Tcp = true, bool Polling = true)
    {
        OpenWindow(Model, Tcp, Polling, &NewView<TFormPyrel>, [](TFormPyrelForm &) {});
    }

    TFormPyrel *View() const { return static_cast<TFormPyrel *>(Form->View); }

    // Every node of a tree as its path, in tree order.
    static QStringList Paths(QTreeWidget *Tree)
    {
        QStringList All;
        for (QTreeWidgetItemIterator It(Tree); *It; ++It)
            All << TFormDeviceUI::GetNodePath(*It);
        return All;
    }
};

// The view's pages under an English locale (numbers with a dot), restored after the test.
class PyrelEnglishPagesTest : public PyrelViewTest
{
protected:
    void SetUp() override
    {
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        PyrelViewTest::TearDown();
        QLocale::setDefault(FSaved);
    }

    void ShowPath(const char *Path)
    {
        View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, Path));
    }

private:
    QLocale FSaved;
};
