/*
 * Puts a meter's answers on the page on show and keeps the trees and that page in step with the
 * device. Registers are decoded into a TPyrelDisplay, which ShowDisplay works through in a fixed
 * order: state stored on the device form, page, actions, log block, tree stamps. Coils and inputs
 * skip the decoder and go straight to labels. Log blocks are passed to a TPyrelLogRetrieval made
 * for the one call.
 */
#include "series/pyrel/frmPyrel.h"

#include "series/pyrel/PyrelLinkState.h"
#include "series/pyrel/PyrelLogRetrieval.h"
#include "series/pyrel/PyrelPageFactory.h"
#include "series/pyrel/PyrelPageTrees.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageDisplay.h"
#include "shell/device/SettingsPage.h"
#include "shell/controls/StateLabels.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const char *const PyrelOutputLabels[4] = {"LabelDO1", "LabelDO2", nullptr, nullptr};
const char *const PyrelInputLabels[4] = {"LabelDI1", "LabelDI2", "LabelDI3", "LabelDI4"};

}  // namespace

TFormPyrel::TFormPyrel(TFormDeviceLogic *AOwner) : TFamilyView(AOwner)
{
    setObjectName(QStringLiteral("FormPyrel"));
}

const char *TFormPyrel::PyrelSettingsPageClasses()
{
    // The adjacent literals join into one space-separated list, so each line but the last must end
    // in a space, or two class names would run together.
    return "TFrameQH_BaseSettings TFrameQH_OutputSettings TFrameQH_DemandSettings "
           "TFrameQH_EnergySettings TFrameQH_TimeEnergyZone TFrameQH_AlarmSettings "
           "TFrameQH_VEligibilitySettings TFrameQH_OtherSettings";
}

const char *TFormPyrel::SettingsPageClasses() const
{
    return PyrelSettingsPageClasses();
}

void TFormPyrel::BuildPageTrees()
{
    BuildPyrelPageTrees(TreeViewData, TreeViewSettings, Owner()->SubType);
}

// The trees are expanded by then; the time-of-use branches stay folded.
void TFormPyrel::SelectFirstPages()
{
    CollapsePyrelTOUNodes(TreeViewData);
    TFormDeviceUI::SelectFirstPages();
}

int TFormPyrel::PageOfNode(bool Settings, const QTreeWidgetItem *Node)
{
    return PyrelPageOfNode(Settings ? TPyrelTree::Settings : TPyrelTree::Readings, Node);
}

QWidget *TFormPyrel::CreatePage(int PageIndex)
{
    return CreatePyrelPage(this, PageIndex);
}

void TFormPyrel::UpdateLinkState()
{
    ApplyPyrelRules(CurrentPage, PyrelLinkStateRules(), *Device(), Polling(),
                    Device()->LineToLineWiring);
    // Runs after the link rules, so the wiring rules have the last word on a control both sets
    // touch.
    ShowWiringPanels();
}

void TFormPyrel::ShowWiringPanels()
{
    ApplyPyrelRules(CurrentPage, PyrelWiringRules(), *Device(), Polling(),
                    Device()->LineToLineWiring);
}

void TFormPyrel::ShowCoils(quint16, const QVector<bool> &Values)
{
    // The answer goes to whichever page is on show when it arrives, so a page of another class is
    // left as it is.
    if (PageIsOfClass(CurrentPage, "TFrameQH_DIDO"))
        ShowOnOffStates(CurrentPage, PyrelOutputLabels, Values);
}

void TFormPyrel::ShowInputs(quint16, const QVector<bool> &Values)
{
    if (PageIsOfClass(CurrentPage, "TFrameQH_DIDO"))
        ShowOnOffStates(CurrentPage, PyrelInputLabels, Values);
}

void TFormPyrel::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    // Declared outside the try so that the handler can still show what the decoder filled in
    // before it threw.
    TPyrelDisplay Display;
    try {
        DecodePyrelBlock(*Device(), PageClassesOf(CurrentPage), StartAddr, Values, Display);
    } catch (...) {
        ShowDisplay(Display, StartAddr, Values);
        throw;
    }
    ShowDisplay(Display, StartAddr, Values);
}

void TFormPyrel::ShowDisplay(const TPyrelDisplay &Display, quint16 StartAddr,
                             const QVector<quint16> &Values)
{
    TFormPyrelForm *Form = Device();
    // Device state is stored before the page is touched, because the ShowWiringPanels action below
    // reads LineToLineWiring back from the device. A part the block did not carry is unset and
    // leaves the last stored value in place.
    if (Display.SequenceComponents) {
        Form->SequenceComponents = *Display.SequenceComponents;
        Form->SequenceValid = true;
    }
    if (Display.PhaseAngles) {
        Form->PhaseAngles = *Display.PhaseAngles;
        Form->PhaseAnglesValid = true;
    }
    if (Display.LineToLineWiring)
        Form->LineToLineWiring = *Display.LineToLineWiring;
    ApplyPageDisplay(CurrentPage, Display.Page);
    for (TPyrelViewAction Action : Display.Actions) {
        switch (Action) {
        case TPyrelViewAction::ShowWiringPanels:
            ShowWiringPanels();
            break;
        case TPyrelViewAction::ReloadSettingsPage:
            if (TSettingsPage *Page = TSettingsPage::Of(CurrentPage))
                Page->LoadSettings();
            break;
        }
    }
    // The display names only the kind of log block; the retrieval gets the raw words and their
    // start address to work on.
    if (Display.LogBlock != TPyrelLogBlock::None)
        ShowLogBlock(Display.LogBlock, StartAddr, Values);
    // Stamping comes last because a changed node text makes StampNodes rebuild the page, which
    // would otherwise happen in the middle of filling it.
    if (Display.NodeStamp)
        StampNodes(*Display.NodeStamp);
}

// Every matching Readings node takes the stamp; when one changed, the page on show is built
// again under its new path. The same stamp again changes nothing.
void TFormPyrel::StampNodes(const TPyrelNodeStamp &Stamp)
{
    const QString Base = QLatin1String(Stamp.BaseText);
    const QString Text = Base + QLatin1Char('(') + Stamp.Stamp + QLatin1Char(')');
    bool Changed = false;
    for (QTreeWidgetItemIterator It(TreeViewData); *It; ++It) {
        QTreeWidgetItem *Node = *It;
        // Matched by prefix, since a node stamped earlier already reads as the base text with an
        // older stamp in brackets; the whole text is then replaced, so stamps do not pile up.
        if (!Node->text(0).startsWith(Base))
            continue;
        // Without a Parent the base text alone decides; with one, a top-level node or a node under
        // another branch is passed over.
        if (Stamp.Parent
            && !(Node->parent() && Node->parent()->text(0) == QLatin1String(Stamp.Parent)))
            continue;
        if (Node->text(0) != Text) {
            Node->setText(0, Text);
            Changed = true;
        }
    }
    if (Changed)
        PageControlIndexChange();
}

void TFormPyrel::GoToSettingsPage(const QString &Name)
{
    if (Name.isEmpty())
        return;
    // Clears Navigating on every way out, including the early return when no node matches and an
    // exception from a page change.
    struct TPyrelNavigatingScope
    {
        bool &Flag;
        explicit TPyrelNavigatingScope(bool &F) : Flag(F) { Flag = true; }
        ~TPyrelNavigatingScope() { Flag = false; }
    } Scope(Navigating);
    {
        // Switching the tab here is not a user's switch: it shows no page by itself.
        QSignalBlocker Blocker(PageControlIndex);
        PageControlIndex->setCurrentWidget(TabSheetParaSet);
    }
    QTreeWidgetItem *Found = nullptr;
    // The loop does not stop at a match, so a later node with the same beginning replaces an
    // earlier one.
    for (QTreeWidgetItemIterator It(TreeViewSettings); *It; ++It) {
        if ((*It)->text(0).startsWith(Name))
            Found = *It;
    }
    if (!Found)
        return;
    // A node already selected is selected anew, so that its page replaces the one on show.
    if (TreeViewSettings->currentItem() == Found)
        TreeViewSettings->setCurrentItem(nullptr);
    TreeViewSettings->setCurrentItem(Found);
}

void TFormPyrel::ShowLogBlock(TPyrelLogBlock Kind, quint16 StartAddr, const QVector<quint16> &Values)
{
    // The retrieval object lasts for this call only, so progress between blocks has to be kept
    // elsewhere, as in the pending counts and collected texts of the device form.
    TPyrelLogRetrieval(*this).Take(Kind, StartAddr, Values);
}

void TFormPyrel::CheckLogRetrieval()
{
    TPyrelLogRetrieval(*this).Check();
}

bool TFormPyrel::LogReadGivenUp(const QString &Query)
{
    return TPyrelLogRetrieval(*this).ReadGivenUp(Query);
}
