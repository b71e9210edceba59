/*
 * Routes what arrives from the meter to the page on show and keeps that page's controls in step
 * with the device. Register blocks are decoded into a TVarnikDisplay, which ShowDisplay stores in
 * the device, paints on the page and then turns into view actions and messages. Control states
 * come from rule tables evaluated against the device form and the polling state. Calls meant for
 * one kind of page check its class first, since another page may be on show.
 */
#include "series/varnik/frmVarnik.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikIOModuleStates.h"
#include "series/varnik/VarnikLinkState.h"
#include "series/varnik/VarnikPageFactory.h"
#include "series/varnik/VarnikSettingsReload.h"
#include "series/varnik/frmQBG_DataLog.h"
#include "series/varnik/frmQBV_Waveform.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageDisplay.h"
#include "shell/device/SettingsPage.h"

#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

TFormVarnik::TFormVarnik(TFormDeviceLogic *AOwner) : TFamilyView(AOwner)
{
    setObjectName(QStringLiteral("FormVarnik"));
}

void TFormVarnik::BuildPageTrees()
{
    BuildVarnikPageTrees(TreeViewData, TreeViewSettings, Owner()->SubType);
}

int TFormVarnik::PageOfNode(bool Settings, const QTreeWidgetItem *Node)
{
    return VarnikPageOfNode(Settings ? TVarnikTree::Settings : TVarnikTree::Readings, Node);
}

// The read runs while its Stop button can be pressed.
bool TFormVarnik::DataLogReadRuns() const
{
    if (!PageIsOfClass(CurrentPage, "TFrameQBG_DataLog"))
        return false;
    const auto *Stop = CurrentPage->findChild<QWidget *>(QStringLiteral("ButtonStopReading"));
    // A page without the button counts as not reading.
    return Stop && Stop->isEnabled();
}

QWidget *TFormVarnik::CreatePage(int PageIndex)
{
    return CreateVarnikPage(this, PageIndex, Owner()->FirmwareText, Owner()->SubType);
}

void TFormVarnik::PageCreated()
{
    TFormDeviceUI::PageCreated();
    EnableIOModules1Page();
    EnableIOModules2Page();
    ShowWiringPanels();
    EnableModuleTypeCombos();
    // Without a connection object the page keeps the states set so far, and the connection rules
    // are not applied.
    if (!Owner()->Connection)
        return;
    // Taken once so that both rule sets below judge the same polling state.
    const bool IsPolling = Polling();
    ApplyVarnikFlagRules(CurrentPage, VarnikConnectionFlagRules(), *Device(), IsPolling);
    ApplyRules(VarnikConnectionRules(), IsPolling);
}

void TFormVarnik::UpdateLinkState()
{
    const bool IsPolling = Polling();
    if (CurrentPage)
        ApplyVarnikFlagRules(CurrentPage, VarnikLinkFlagRules(), *Device(), IsPolling);
    ApplyRules(VarnikLinkStateRules(), IsPolling);
    ApplyRules(VarnikEventReadRules(), IsPolling);
    ApplyRules(VarnikWaveformReadRules(), IsPolling);
}

void TFormVarnik::ApplyRules(std::span<const TPageControlRule> Rules, bool IsPolling)
{
    const TFormVarnikForm &Form = *Device();
    // A table row carries only a rule number; this callback turns it into a value from the form
    // and the polling state.
    ApplyPageControlRules(CurrentPage, Rules, [&Form, IsPolling](int Rule) {
        return VarnikControlRuleValue(Form, IsPolling, Rule);
    });
}

void TFormVarnik::EnableIOModules1Page()
{
    ApplyRules(VarnikIOModules1Rules(), Polling());
}

void TFormVarnik::EnableIOModules2Page()
{
    ApplyRules(VarnikIOModules2Rules(), Polling());
}

void TFormVarnik::EnableModuleTypeCombos()
{
    ApplyRules(VarnikModuleTypeRules(), Polling());
}

// The per-phase energies follow the wiring through the link state.
void TFormVarnik::ShowWiringPanels()
{
    ApplyRules(VarnikWiringRules(), Polling());
    // UpdateLinkState does not call ShowWiringPanels, so a notification that leads there does not
    // loop back here.
    if (PageIsOfClass(CurrentPage, "TFrameQB_Energy"))
        Owner()->NotifyViewLinkState();
}

void TFormVarnik::ShowCoils(quint16, const QVector<bool> &Values)
{
    ShowVarnikCoils(CurrentPage, Values);
}

void TFormVarnik::ShowInputs(quint16, const QVector<bool> &Values)
{
    ShowVarnikInputs(CurrentPage, Values, *Device());
}

void TFormVarnik::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    // The page's classes go to the decoder along with the block, so the result can depend on the
    // page on show.
    ShowDisplay(DecodeVarnikBlock(*Device(), PageClassesOf(CurrentPage), StartAddr, Values));
}

// The device's state first: the phasor boxes repainted with the page draw from it, and the
// controls of a read follow the read's state.
void TFormVarnik::ShowDisplay(const TVarnikDisplay &Display)
{
    StoreVarnikDisplay(*Device(), Display);
    ApplyPageDisplay(CurrentPage, Display.Page);
    for (TVarnikViewAction Action : Display.Actions)
        RunDisplayAction(Action, Display);
    // Posted last, when the device, the page and the actions are already up to date.
    for (const TVarnikMessage &Message : Display.Messages)
        Prompt::postMessage(Message.Caption, Message.Text, PromptIcon::Information);
}

void TFormVarnik::RunDisplayAction(TVarnikViewAction Action, const TVarnikDisplay &Display)
{
    switch (Action) {
    case TVarnikViewAction::EnableModulePages:
        EnableIOModules1Page();
        EnableIOModules2Page();
        EnableModuleTypeCombos();
        break;
    case TVarnikViewAction::ShowWiringPanels:
        ShowWiringPanels();
        break;
    case TVarnikViewAction::NotifyPageCreated:
        Owner()->NotifyViewPageCreated();
        break;
    case TVarnikViewAction::UpdateLinkState:
        UpdateLinkState();
        break;
    case TVarnikViewAction::ReloadSettingsPage:
        // Of gives null when the page on show is not a settings page, and the reload is then
        // skipped.
        if (TSettingsPage *Page = TSettingsPage::Of(CurrentPage))
            Page->LoadSettings();
        break;
    case TVarnikViewAction::KeepSettingsTree:
        KeepSettingsTree();
        break;
    case TVarnikViewAction::ShowDataLogBlock:
        // Needs both the data log page and a block in the display; if either is absent, nothing is
        // shown.
        if (auto *Page = qobject_cast<TFrameQBG_DataLog *>(CurrentPage); Page && Display.DataLog)
            Page->ShowDataLogBlock(*Display.DataLog);
        break;
    case TVarnikViewAction::EnableWaveformRead:
        if (auto *Page = qobject_cast<TFrameQBV_Waveform *>(CurrentPage))
            Page->EnableRead();
        break;
    case TVarnikViewAction::SelectWaveformRow:
        if (auto *Page = qobject_cast<TFrameQBV_Waveform *>(CurrentPage))
            Page->ListViewWaveSelectItem();
        break;
    case TVarnikViewAction::EndWaveformRetrieval:
        if (auto *Page = qobject_cast<TFrameQBV_Waveform *>(CurrentPage))
            Page->EndRetrieval();
        break;
    }
}

void TFormVarnik::KeepSettingsTree()
{
    QTreeWidget *Tree = TreeViewSettings;
    // A persistent index turns invalid when its node is deleted, whereas a plain index or item
    // pointer would be left dangling.
    const QPersistentModelIndex Current(Tree->currentIndex());
    // Noted before the tree is trimmed, because afterwards an invalid index could mean either a
    // deleted node or no selection at all.
    const bool HadCurrent = Current.isValid();
    {
        // The tree's own move to a neighbour of a deleted node is no user's choice.
        const QSignalBlocker Blocker(Tree);
        KeepVarnikSettingsTree(Tree, Owner()->FirmwareText, Owner()->SubType);
    }
    // Nothing to replace: either no node was current, or the current one survived.
    if (!HadCurrent || Current.isValid())
        return;
    const bool SettingsOnShow = PageControlIndex->currentWidget() == TabSheetParaSet;
    {
        const QSignalBlocker Blocker(Tree);
        // Dropping the neighbour the tree moved to makes the next selection a real change. Had
        // that neighbour been the first page, selecting it again would emit no change signal.
        Tree->setCurrentItem(nullptr);
        if (!SettingsOnShow)
            SelectFirstNode(Tree, -1);   // its page comes when the tab is shown
    }
    // Done outside the blocker so that the tree's signals go out and the page follows the
    // selection.
    if (SettingsOnShow)
        SelectFirstNode(Tree, -1);
}

const char *TFormVarnik::SettingsPageClasses() const
{
    return VarnikSettingsPageClasses();
}
