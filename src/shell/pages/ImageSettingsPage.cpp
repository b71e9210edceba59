/*
 * Hands binding tables to the shared field copiers, which move values between a page's controls
 * and the settings image, wrapped in a TSettingsImageFields for the call. A null image turns both
 * directions into no-ops. Derived constructors add their panels first and call FinishPage last.
 */
#include "shell/pages/ImageSettingsPage.h"

#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QFrame>
#include <QGridLayout>

TImageSettingsPage::TImageSettingsPage(TFormDeviceUI *AView, TSettingsImage *Image)
    : TSettingsPage(AView), FImage(Image)
{
}

QGridLayout *TImageSettingsPage::AddContent(const char *PanelName)
{
    return PageLayout::GridOf(PageLayout::AddPanel(this, PanelName));
}

void TImageSettingsPage::FinishPage(std::initializer_list<const char *> CappedPanels)
{
    PageLayout::AddPanelButtom(this);
    FinishCreate(CappedPanels);
}

void TImageSettingsPage::LoadBindings(std::span<const TFieldBinding> Bindings)
{
    if (FImage)
        LoadFieldBindings(this, Bindings, TSettingsImageFields(*FImage));
}

void TImageSettingsPage::StoreBindings(std::span<const TFieldBinding> Bindings)
{
    if (!FImage)
        return;
    // The field wrapper is a named local here because the store writes through it into the image.
    TSettingsImageFields Fields(*FImage);
    StoreFieldBindings(this, Bindings, Fields);
}
