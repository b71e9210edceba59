/*
 * Connects the Tesmo device form with the pages of its view. Model and firmware choose the trees
 * and pages, and a new page first gets the wiring rules, then the connection rules. Answers arrive
 * through ShowCoils, ShowInputs and ShowRegisters; the last decodes a block into a TTesmoDisplay,
 * which ShowDisplay spreads over the form, the current page and the message prompts. Sequence
 * components and the valid flags are kept in the form, where the pages read them.
 */
#include "series/tesmo/frmTesmo.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"
#include "series/tesmo/TesmoLinkState.h"
#include "series/tesmo/TesmoPageFactory.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageDisplay.h"
#include "shell/device/SettingsPage.h"
#include "shell/controls/StateLabels.h"
#include "shell/controls/ValueLabels.h"

#include <QLabel>

namespace {

const char *const NetModulePage = "TFrameQFN_NetModuleSettings";
// Only the first two outputs have a label; the null entries keep the array at four, like that of
// the inputs.
const char *const OutputLabels[4] = {"LabelDO1", "LabelDO2", nullptr, nullptr};
const char *const InputLabels[4] = {"LabelDI1", "LabelDI2", "LabelDI3", "LabelDI4"};

}  // namespace

TFormTesmo::TFormTesmo(TFormDeviceLogic *AOwner) : TFamilyView(AOwner)
{
    setObjectName(QStringLiteral("FormTesmo"));
}

TFormTesmoForm *TFormTesmo::DeviceOf(const TFormDeviceUI *AView)
{
    // Null for a null view and for an owner of another class, so callers must check the result.
    // Page constructors use it before their own members are set.
    return AView ? qobject_cast<TFormTesmoForm *>(AView->Owner()) : nullptr;
}

const char *TFormTesmo::TesmoSettingsPageClasses()
{
    // The adjacent literals form one string, so each part but the last must end in a blank, or two
    // class names would run together.
    return "TFrameQF_BaseSettings TFrameQC_BaseSettings TFrameQF3_BaseSettings "
           "TFrameQD_BaseSettings TFrameQF_OutputSettings TFrameQC_OutputSettings "
           "TFrameQF3_OutputSettings TFrameQC_TOUSettings TFrameQC_TOUHolidaySettings "
           "TFrameQFN_NetModuleSettings TFrameQFN_NetModuleSettings2 TFrameQC_PulseInputSettings";
}

void TFormTesmo::BuildPageTrees()
{
    BuildTesmoPageTrees(TreeViewData, TreeViewSettings, Owner()->SubType, Device()->FirmwareGen());
}

int TFormTesmo::PageOfNode(bool Settings, const QTreeWidgetItem *Node)
{
    // The model must be the one BuildPageTrees used, or a node could be taken for another page.
    return TesmoPageOfNode(Settings ? TTesmoTree::Settings : TTesmoTree::Readings, Node,
                           Owner()->SubType);
}

QWidget *TFormTesmo::CreatePage(int PageIndex)
{
    return CreateTesmoPage(this, PageIndex, Device()->FirmwareGen(), Owner()->SubType);
}

// The password controls and the MAC address follow the link the page is shown on; without a
// connection the page keeps what its form gives it.
void TFormTesmo::PageCreated()
{
    TFormDeviceUI::PageCreated();
    ShowWiringPanels();
    TFormTesmoForm *Form = Device();
    if (!Form->Connection)
        return;
    // Both flags follow the link: on one that is not TCP they become false. IsTcp is read through
    // Connection, hence the null check before.
    if (PageIsOfClass(CurrentPage, NetModulePage)) {
        Form->Settings.SetBool(u"MNet_ShowMACLabel", Form->Connection->IsTcp);
        Form->Settings.SetBool(u"MNet_ShowMACValue", Form->Connection->IsTcp);
    }
    ApplyTesmoRules(CurrentPage, TesmoConnectionRules(), *Form, Polling());
}

void TFormTesmo::UpdateLinkState()
{
    // Read once, so that the rules and the dashes act on the same polling state.
    const bool IsPolling = Polling();
    ApplyTesmoRules(CurrentPage, TesmoLinkStateRules(), *Device(), IsPolling);
    if (IsPolling)
        ShowModuleDashes();
}

void TFormTesmo::ShowModuleDashes()
{
    // Gathers the dashes of all rules that match the page, then writes them in one call.
    TPageDisplay Display;
    for (const TPageControlRule &Row : TesmoModuleDashRules()) {
        if (!PageIsOfAnyClass(CurrentPage, Row.PageClasses))
            continue;
        // Controls is one string of names separated by blanks.
        for (const QString &Name : QString::fromLatin1(Row.Controls).split(QLatin1Char(' ')))
            Display.SetText(Name, QStringLiteral("--"));
    }
    ApplyPageDisplay(CurrentPage, Display);
}

// The per-phase energies follow the wiring through the link state.
void TFormTesmo::ShowWiringPanels()
{
    ApplyTesmoRules(CurrentPage, TesmoWiringRules(), *Device(), Polling());
    if (PageIsOfClass(CurrentPage, "TFrameQC_RTEnergy"))
        Owner()->NotifyViewLinkState();
}

void TFormTesmo::ShowCoils(quint16, const QVector<bool> &Values)
{
    // Other pages have no output labels, so their answers are dropped.
    if (PageIsOfClass(CurrentPage, "TFrameQC_DIDO"))
        ShowOnOffStates(CurrentPage, OutputLabels, Values);
}

void TFormTesmo::ShowInputs(quint16, const QVector<bool> &Values)
{
    // TFrameQF_Base has these labels on every model, as its input panel is hidden and not left
    // out.
    if (PageIsOfAnyClass(CurrentPage, "TFrameQF_Base TFrameQC_DIDO"))
        ShowOnOffStates(CurrentPage, InputLabels, Values);
}

void TFormTesmo::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    // Declared outside the try block, so that the values decoded before a failure can still be
    // shown.
    TTesmoDisplay Display;
    try {
        DecodeTesmoBlock(*Device(), PageClassesOf(CurrentPage), StartAddr, Values, Display);
    } catch (...) {
        ShowDisplay(Display);
        // Passes the same exception on, so the caller still learns that the block was bad.
        throw;
    }
    ShowDisplay(Display);
}

// The form is updated before the page, because pages such as the sequence diagram draw from the
// form and would otherwise use the previous values.
void TFormTesmo::ShowDisplay(const TTesmoDisplay &Display)
{
    TFormTesmoForm *Form = Device();
    // A block without components leaves the kept ones and their flag as they were.
    if (Display.SequenceComponents) {
        Form->SequenceComponents = *Display.SequenceComponents;
        Form->SequenceValid = true;
    }
    // Only ever raised here: a later block without angles does not take the flag back.
    if (Display.PhaseAnglesValid)
        Form->PhaseAnglesValid = true;
    // The texts go in before the actions, since ShowProfibusAddress reads the module type from its
    // label.
    ApplyPageDisplay(CurrentPage, Display.Page);
    for (TTesmoViewAction Action : Display.Actions) {
        switch (Action) {
        case TTesmoViewAction::ShowWiringPanels:
            ShowWiringPanels();
            break;
        case TTesmoViewAction::ReloadSettingsPage:
            // The page may have changed since the request, so a page that is no settings page is
            // skipped.
            if (TSettingsPage *Page = TSettingsPage::Of(CurrentPage))
                Page->LoadSettings();
            break;
        case TTesmoViewAction::ShowProfibusAddress:
            ShowProfibusAddress(Display.ProfibusAddress);
            break;
        }
    }
    for (const TTesmoMessage &Message : Display.Messages)
        Prompt::postMessage(Message.Caption, Message.Text, PromptIcon::Information);
}

// The address belongs to a Pluvex-Profi module only: the module block, read before it, says
// which module the meter has.
void TFormTesmo::ShowProfibusAddress(const QString &Address)
{
    // No page, or a page without these labels, gives null, and the address is then dropped.
    const auto *Module = CurrentPage ? CurrentPage->findChild<QLabel *>(QStringLiteral("LabelModuleType")) : nullptr;
    auto *Label = CurrentPage ? CurrentPage->findChild<QLabel *>(QStringLiteral("LabelProfibusAddr")) : nullptr;
    // The label's text is the only source for the module type here. If the address comes before
    // the module block, the test fails and the address is not shown. Testing with contains allows
    // further text around the module's name.
    if (Module && Label && TValueLabels::TextOf(Module).contains(QStringLiteral("Pluvex-Profi")))
        Label->setText(Address);
}

const char *TFormTesmo::SettingsPageClasses() const
{
    // Returns the static list, so that calls with and without a view get the same classes.
    return TesmoSettingsPageClasses();
}
