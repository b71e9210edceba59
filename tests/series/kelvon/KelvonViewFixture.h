#pragma once

// A Kelvon window of a given line, firmware and data log whose view makes the program's pages
// (with a stand-in for the Data Log page, which its own page replaces), shown on the offscreen
// screen, on a link stand-in that polls or not, its first pages shown on a fake clock.
#include "KelvonTestSupport.h"

#include "DeviceViewFixture.h"
#include "StandInPage.h"
#include "shell/device/PageClasses.h"

namespace KelvonTest {

class TFrameQKB_DataLog : public StandIn::TStandInPage
{
    Q_OBJECT
public:
    using TStandInPage::TStandInPage;
};

// The Kelvon view with the stand-in Data Log page.
class TStandInView : public TFormKelvon
{
public:
    using TFormKelvon::TFormKelvon;
    QWidget *CreatePage(int PageIndex) override
    {
        if (PageIndex != qkDataLog)
            return TFormKelvon::CreatePage(PageIndex);
        auto *Page = new TFrameQKB_DataLog(this);
        Page->AddNamedControls({QStringLiteral("ButtonClearDataLog")});
        return Page;
    }
};

}  // namespace KelvonTest

class KelvonViewTest : public TDeviceViewTest<TFormKelvonForm>
{
protected:
    // The view is made anew once the firmware and the data log are set, as the identification
    // would have it rebuilt.
    void Open(int Model, const char *Firmware, bool DataLog, bool Tcp = false, bool Polling = true)
    {
        OpenWindow(Model, Tcp, Polling, &NewView<KelvonTest::TStandInView>,
                   [Firmware, DataLog](TFormKelvonForm &F) {
                       F.FirmwareText = QLatin1String(Firmware);
                       F.DataLogPresent = DataLog;
                       F.FreeView();
                       F.CreateView();
                   });
    }

    TFormKelvon *View() const { return static_cast<TFormKelvon *>(Form->View); }
    // The page of the Readings or Settings node, selected as the user does.
    void Select(QTreeWidget *Tree, const char *Path) { Tree->setCurrentItem(Node(Tree, Path)); }
};
