#include "series/varnik/VarnikSettingsPage.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/PageLayout.h"
#include "shell/SettingsImageFields.h"

#include <QFrame>
#include <QGridLayout>

TVarnikSettingsPage::TVarnikSettingsPage(TFormDeviceUI *AView)
    : TSettingsPage(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
}

QGridLayout *TVarnikSettingsPage::AddContent(const char *PanelName)
{
    return PageLayout::GridOf(PageLayout::AddPanel(this, PanelName));
}

void TVarnikSettingsPage::FinishPage(std::initializer_list<const char *> CappedPanels)
{
    PageLayout::AddPanelButtom(this);
    FinishCreate(CappedPanels);
}

void TVarnikSettingsPage::LoadBindings(std::span<const TFieldBinding> Bindings)
{
    if (FForm)
        LoadFieldBindings(this, Bindings, TSettingsImageFields(FForm->Settings));
}

void TVarnikSettingsPage::StoreBindings(std::span<const TFieldBinding> Bindings)
{
    if (!FForm)
        return;
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, Bindings, Fields);
}
