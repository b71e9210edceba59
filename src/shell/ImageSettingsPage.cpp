/*
 * Moves values between a settings page's controls and a settings image, as a table of field
 * bindings directs. Derived pages add panels, finish the page, then load and store through the
 * helpers here, which do nothing when the page has no image. One way of storing also preserves
 * codes that a list or radio group has no item for.
 */
#include "shell/ImageSettingsPage.h"

#include "platform/RadioGroup.h"
#include "shell/PageLayout.h"
#include "shell/SettingsImage.h"
#include "shell/SettingsImageFields.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>

#include <utility>
#include <vector>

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
    TSettingsImageFields Fields(*FImage);
    StoreFieldBindings(this, Bindings, Fields);
}

namespace {

// The index a list or radio group shows (-1: none) and how many items it has.
std::pair<int, int> ShownChoice(const QWidget *Control)
{
    if (auto *Group = qobject_cast<const TRadioGroup *>(Control))
        return {Group->ItemIndex(), Group->Count()};
    if (auto *Combo = qobject_cast<const QComboBox *>(Control))
        return {Combo->currentIndex(), Combo->count()};
    // With a count of 0, a code of 0 or more behind any other kind of control counts as out of
    // range and is kept.
    return {-1, 0};
}

}  // namespace

void TImageSettingsPage::StoreKeepingCodes(const QWidget *Page, std::span<const TFieldBinding> Bindings,
                                           TSettingsImage &Image)
{
    // Collected before the store below, which may overwrite these codes in the image. With 5
    // items, none shown and a code of 7, the 7 is kept; a code of 2 is not, since an item exists
    // for it.
    std::vector<std::pair<QString, int>> Kept;
    for (const TFieldBinding &Row : Bindings) {
        const auto *Control = Page->findChild<const QWidget *>(QLatin1String(Row.Control));
        if (Row.Hold != TFieldHold::ItemIndex || !Control)
            continue;
        const QString Key = QString::fromLatin1(Row.Field);
        const auto [Shown, Count] = ShownChoice(Control);
        if (Shown < 0 && Image.Int(Key) >= Count)
            Kept.emplace_back(Key, Image.Int(Key));
    }
    TSettingsImageFields Fields(Image);
    StoreFieldBindings(Page, Bindings, Fields);
    // Must follow the store, so that the kept codes have the last word.
    for (const auto &[Key, Code] : Kept)
        Image.SetInt(Key, Code);
}

void TImageSettingsPage::StoreBindingsKeepingCodes(std::span<const TFieldBinding> Bindings)
{
    if (FImage)
        StoreKeepingCodes(this, Bindings, *FImage);
}
