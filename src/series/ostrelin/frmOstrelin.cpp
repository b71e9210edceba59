/*
 * Builds the pages of the meter's view and brings received data onto the current one. Coils and
 * inputs go straight to the labels of the digital page, while register blocks are first decoded
 * into a TOstrelinDisplay and then applied by ShowDisplay. The rules for connection, link state
 * and wiring are applied to CurrentPage, so a page made later needs them applied again.
 */
#include "series/ostrelin/frmOstrelin.h"

#include "series/ostrelin/OstrelinDisplay.h"
#include "series/ostrelin/OstrelinLinkState.h"
#include "series/ostrelin/OstrelinPageFactory.h"
#include "series/ostrelin/OstrelinPageTrees.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SettingsPage.h"
#include "shell/controls/StateLabels.h"

#include <QLabel>
#include <QRadioButton>

namespace {

const char *const OstrelinDIDOPage = "TFrameQA_DIDO";

}  // namespace

TFormOstrelin::TFormOstrelin(TFormDeviceLogic *AOwner) : TFamilyView(AOwner)
{
    setObjectName(QStringLiteral("FormOstrelin"));
}

void TFormOstrelin::BuildPageTrees()
{
    // The trees are built for the SubType the owner holds now; a later change of model needs them
    // built again.
    BuildOstrelinPageTrees(TreeViewData, TreeViewSettings, Owner()->SubType);
}

int TFormOstrelin::PageOfNode(bool Settings, const QTreeWidgetItem *Node)
{
    return OstrelinPageOfNode(Settings ? TOstrelinTree::Settings : TOstrelinTree::Readings, Node);
}

QWidget *TFormOstrelin::CreatePage(int PageIndex)
{
    return CreateOstrelinPage(this, PageIndex);
}

// The password controls of the General page follow the link it is shown on; without a
// connection the page keeps what it made.
void TFormOstrelin::PageCreated()
{
    TFormDeviceUI::PageCreated();
    ShowWiringPanels();
    // Without a connection only these rules are skipped; the wiring panels above are set either
    // way.
    if (Device()->Connection)
        ApplyOstrelinRules(CurrentPage, OstrelinConnectionRules(), *Device(), Polling());
}

void TFormOstrelin::UpdateLinkState()
{
    ApplyOstrelinRules(CurrentPage, OstrelinLinkStateRules(), *Device(), Polling());
}

void TFormOstrelin::ShowWiringPanels()
{
    ApplyOstrelinRules(CurrentPage, OstrelinWiringRules(), *Device(), Polling());
}

void TFormOstrelin::ShowCoils(quint16, const QVector<bool> &Values)
{
    // While another page is shown the states are dropped, as nothing here stores them.
    if (PageIsOfClass(CurrentPage, OstrelinDIDOPage))
        ShowOnOffStates(CurrentPage, {"LabelRO1", "LabelRO2"}, Values);
}

void TFormOstrelin::ShowInputs(quint16, const QVector<bool> &Values)
{
    if (PageIsOfClass(CurrentPage, OstrelinDIDOPage))
        ShowOnOffStates(CurrentPage, {"LabelDI1", "LabelDI2", "LabelDI3", "LabelDI4"}, Values);
}

void TFormOstrelin::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    // A fresh display for each block, so nothing decoded from an earlier one is applied again.
    TOstrelinDisplay Display;
    DecodeOstrelinBlock(*Device(), PageClassesOf(CurrentPage), StartAddr, Values, Display);
    ShowDisplay(Display);
}

void TFormOstrelin::ShowDisplay(const TOstrelinDisplay &Display)
{
    TFormOstrelinForm *Form = Device();
    // The angles are kept in the form as well as shown. A block without them leaves the earlier
    // values and the flag as they were.
    if (Display.PhaseAngles) {
        Form->PhaseAngleValues = *Display.PhaseAngles;
        Form->PhaseAnglesReceived = true;
    }
    ApplyPageDisplay(CurrentPage, Display.Page);
    // A reload can be asked for while the current page is no settings page; the null test then
    // skips it.
    if (Display.LoadSettings)
        if (TSettingsPage *Page = TSettingsPage::Of(CurrentPage))
            Page->LoadSettings();
    // Comes last, so the wiring rules have the final say over what the steps above put on the
    // page.
    if (Display.ShowWiringPanels)
        ShowWiringPanels();
}

const char *TFormOstrelin::SettingsPageClasses() const
{
    return "TFrameQA_BaseSettings TFrameQA_AlarmSettings";
}
