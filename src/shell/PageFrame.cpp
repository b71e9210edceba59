/*
 * Common base of the device view's pages: it sits in the view's page host, reaches the device
 * through the view, and caps named panels at the width of "PanelButtom".
 */
#include "shell/PageFrame.h"

#include "shell/frmDeviceUI.h"
#include "shell/frmMain.h"


TPageFrame::TPageFrame(TFormDeviceUI *AView) : QWidget(AView->PageHost), FView(AView) {}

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
    // A page without that panel gives 0, and its panels stay uncapped.
    const int Width = PanelButtomWidth(Page);
    if (Width <= 0)
        return;
    for (const char *Name : Panels) {
        if (auto *Panel = Page->findChild<QWidget *>(QLatin1String(Name)))
            Panel->setMaximumWidth(Width);
    }
}

void TPageFrame::ShowBarValues(const QString &, const QVector<double> &) {}

void TPageFrame::FinishCreate(std::initializer_list<const char *> CappedPanels, bool TakeTextSize)
{
    // Comes before the capping, which reads the panel's current width.
    if (TakeTextSize)
        TFormZorletta::ApplyTextSize(this);
    CapPanelWidths(this, CappedPanels);
}
