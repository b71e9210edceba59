#include "series/kelvon/frmKelvon.h"

#include "series/kelvon/KelvonDisplay.h"
#include "series/kelvon/KelvonLinkState.h"
#include "series/kelvon/KelvonPageFactory.h"
#include "series/kelvon/KelvonPageTrees.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/kelvon/frmQKB_DataLog.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SettingsPage.h"
#include "shell/controls/StateLabels.h"

#include <QLabel>
#include <QRadioButton>

namespace {

const char *const KelvonRTPages = "TFrameQKA_RTMetering TFrameQKB_RTMetering";

}  // namespace

TFormKelvon::TFormKelvon(TFormDeviceLogic *AOwner) : TFamilyView(AOwner)
{
    setObjectName(QStringLiteral("FormKelvon"));
}

// A new view ends any data-log read: the page that ran it is gone.
void TFormKelvon::BuildPageTrees()
{
    TFormKelvonForm *Form = Device();
    Form->DataLogReading = false;
    BuildKelvonPageTrees(TreeViewData, TreeViewSettings, Form->SubType,
                         Form->FirmwareAtLeast(KelvonNewFirmware), Form->DataLogPresent);
}

int TFormKelvon::PageOfNode(bool Settings, const QTreeWidgetItem *Node)
{
    return Settings ? KelvonSettingsPageOfNode(Node) : KelvonReadingsPageOfNode(Node);
}

bool TFormKelvon::DataLogReadRuns() const
{
    return Device()->DataLogReading && CurrentPage && CurrentPageIndex == qkDataLog;
}

QWidget *TFormKelvon::CreatePage(int PageIndex)
{
    return CreateKelvonPage(this, PageIndex, Owner()->SubType);
}

// The password controls of the General pages follow the link the page is shown on; without a
// connection the page keeps what it made. A data-log read still running lost its page, whatever
// replaced it (a failed send-all going to its settings page and the like): it ends as Stop ends
// it, so that no request of it is left waiting for a page that will never take its answer.
void TFormKelvon::PageCreated()
{
    TFormKelvonForm *Form = Device();
    if (Form->DataLogReading)
        Form->StopDataLogRead();
    TFormDeviceUI::PageCreated();
    if (Form->Connection)
        ApplyKelvonRules(CurrentPage, KelvonConnectionRules(), *Form, Polling());
}

void TFormKelvon::UpdateLinkState()
{
    const bool IsPolling = Polling();
    if (!IsPolling)
        Device()->DataLogReading = false;
    ApplyKelvonRules(CurrentPage, KelvonLinkStateRules(), *Device(), IsPolling);
    if (auto *Page = qobject_cast<TFrameQKB_DataLog *>(CurrentPage))
        Page->UpdateReadControls();
}

void TFormKelvon::ShowCoils(quint16, const QVector<bool> &Values)
{
    if (PageIsOfAnyClass(CurrentPage, KelvonRTPages))
        ShowOnOffStates(CurrentPage, {"LabelRO1", "LabelRO2"}, Values);
}

// On a Kelvon B an input that counts shows its count (from the register answers) instead.
void TFormKelvon::ShowInputs(quint16, const QVector<bool> &Values)
{
    if (PageIsOfClass(CurrentPage, "TFrameQKA_RTMetering")) {
        ShowOnOffStates(CurrentPage, {"LabelDI1", "LabelDI2", "LabelDI3", "LabelDI4"}, Values);
        return;
    }
    if (!PageIsOfClass(CurrentPage, "TFrameQKB_RTMetering"))
        return;
    const TFormKelvonForm *Form = Device();
    const struct
    {
        const char *Label;
        const char *Reset;
        int IsCounter;
    } Inputs[] = {{"LabelDI1", "SpeedClearDI1", Form->DI1IsCounter},
                  {"LabelDI2", "SpeedClearDI2", Form->DI2IsCounter}};
    for (int I = 0; I < 2 && I < Values.size(); ++I) {
        if (Inputs[I].IsCounter != 0)
            continue;
        ShowOnOffState(CurrentPage->findChild<QLabel *>(QLatin1String(Inputs[I].Label)), Values.at(I));
        if (auto *Reset = CurrentPage->findChild<QWidget *>(QLatin1String(Inputs[I].Reset)))
            Reset->hide();
    }
}

void TFormKelvon::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    if (auto *Page = qobject_cast<TFrameQKB_DataLog *>(CurrentPage)) {
        Page->ShowDataLogBlock(StartAddr, Values);
        return;
    }
    TKelvonDisplay Display;
    DecodeKelvonBlock(*Device(), PageClassesOf(CurrentPage), StartAddr, Values, Display);
    ShowDisplay(Display);
}

void TFormKelvon::ShowDisplay(const TKelvonDisplay &Display)
{
    ApplyPageDisplay(CurrentPage, Display.Page);
    if (Display.LoadSettings)
        if (TSettingsPage *Page = TSettingsPage::Of(CurrentPage))
            Page->LoadSettings();
}

const char *TFormKelvon::SettingsPageClasses() const
{
    return "TFrameQKA_GeneralSettings TFrameQKB_GeneralSettings TFrameQKB_DataLogSettings";
}
