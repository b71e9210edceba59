/*
 * Common construction steps of the device pages: taking the device window's text size, fitting
 * columns and edits, and capping panel widths. FinishCreate has to come after the page has built
 * its controls, because it installs the fits on the children it finds at that moment. The text
 * size is applied before the fits, and FitToTextSize runs at the end and again on the later
 * signals of TPageSizing.
 */
#include "shell/device/PageFrame.h"

#include "shell/fit/ColumnAlign.h"
#include "shell/fit/ColumnFit.h"
#include "shell/fit/EditFit.h"
#include "shell/device/frmDeviceUI.h"
#include "shell/fit/PanelCap.h"
#include "shell/fit/TextSize.h"
#include "shell/device/frmDeviceLogic.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// An edit the page placed itself, not one that a spin box, a combo box or a list holds.
bool IsPagesOwnEdit(const QLineEdit *Edit, const QWidget *Page)
{
    // Climbs from the edit's parent to the page, so an edit is also recognised as held when other
    // widgets lie between it and its combo box or list.
    for (const QWidget *W = Edit->parentWidget(); W && W != Page; W = W->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(W) || qobject_cast<const QComboBox *>(W)
            || qobject_cast<const QAbstractItemView *>(W))
            return false;
    return true;
}

}  // namespace


TPageFrame::TPageFrame(TFormDeviceUI *AView) : TPageWidget(AView->PageHost), FView(AView) {}

TFormDeviceLogic *TPageFrame::Device() const
{
    return FView->Owner();
}

int TPageFrame::PanelButtomWidth(const QWidget *Page)
{
    const auto *Reference = Page->findChild<const QWidget *>(QStringLiteral("PanelButtom"));
    return Reference ? Reference->width() : 0;
}

void TPageFrame::CapPanelWidths(QWidget *Page, std::initializer_list<const char *> Panels)
{
    auto *Bottom = Page->findChild<QWidget *>(QStringLiteral("PanelButtom"));
    // The bottom panel's width is the cap, so without a positive one nothing is installed.
    if (!Bottom || Bottom->width() <= 0)
        return;
    QList<QWidget *> Capped;
    for (const char *Name : Panels) {
        if (auto *Panel = Page->findChild<QWidget *>(QLatin1String(Name)))
            Capped << Panel;
    }
    TPanelCap::Install(Bottom, Capped);
}

void TPageFrame::FinishCreate(std::initializer_list<const char *> CappedPanels, bool TakeTextSize)
{
    if (TakeTextSize) {
        ApplyTextSizeTo(this, Device()->TextSize());
        if (TPageSizing *Sizing = TPageSizing::Of(this)) {
            connect(Sizing, &TPageSizing::FontsApplied, this, &TPageFrame::FitToTextSize);
            connect(Sizing, &TPageSizing::SizeApplied, this, &TPageFrame::FitToTextSize);
        }
    }
    for (QAbstractItemView *List : findChildren<QAbstractItemView *>())
        TColumnFit::Install(List);
    for (QLineEdit *Edit : findChildren<QLineEdit *>())
        if (IsPagesOwnEdit(Edit, this))
            TEditFit::Install(Edit);
    CapPanelWidths(this, CappedPanels);
    TColumnAlign::Install(this);
    // Comes last so that an override finds the text size applied and the fits installed. Called
    // from a page's constructor, it reaches that class's override, not one of a class derived from
    // it.
    if (TakeTextSize)
        FitToTextSize();
}
