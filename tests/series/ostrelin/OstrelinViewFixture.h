#pragma once

// An Ostrelin window of a given model with the program's view and pages, shown on the offscreen
// screen, on a link stand-in that polls or not, its first pages shown on a fake clock.
#include "OstrelinTestSupport.h"

#include "DeviceViewFixture.h"
#include "shell/device/PageClasses.h"

#include <QLocale>

class OstrelinViewTest : public TDeviceViewTest<TFormOstrelinForm>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override
    {
        TDeviceViewTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // The window closed, for a test that opens another.
    void Close() { TDeviceViewTest::TearDown(); }

    // With LineToLine the window has read a "2LL" wiring before its view was made.
    void Open(int Model, bool Tcp = false, bool Polling = true, bool LineToLine = false)
    {
        OpenWindow(Model, Tcp, Polling, &NewView<TFormOstrelin>, [LineToLine](TFormOstrelinForm &F) {
            F.LineToLineWiring = LineToLine;
            F.PTRatio = 4.0;
            F.CTRatio = 100.0;
        });
    }

    // A window with its page on show and nothing queued; on a network link the password gate
    // asks for "1234".
    void OpenPage(int Model, int PageIndex, bool Tcp = false)
    {
        Open(Model, Tcp);
        Form->DevicePassword = QStringLiteral("1234");
        ASSERT_TRUE(Show(PageIndex));
        Form->CommandQueue.clear();
    }

    TFormOstrelin *View() const { return static_cast<TFormOstrelin *>(Form->View); }
    void Select(QTreeWidget *Tree, const char *Path) { Tree->setCurrentItem(Node(Tree, Path)); }
};
