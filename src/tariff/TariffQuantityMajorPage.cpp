/*
 * Lays out a scrolling page with two energy tables and a Save button below them. The base class
 * does the building: the scroll content comes first, then each panel, then what goes into it.
 */
#include "tariff/TariffQuantityMajorPage.h"

#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The two tables are taller than most windows: they scroll inside the page.
TTariffQuantityMajorPage::TTariffQuantityMajorPage(TFormDeviceUI *AView, const TTables &Tables)
    : TTariffPage(AView)
{
    QWidget *Content = AddScrollBox();
    QFrame *Panel4 = AddPanel(Content, "Panel4", new QVBoxLayout, true);
    AddQuantityMajorGroup(Panel4, "GroupBoxAccTOU", Tables.AccumulatedCaption, 0, Tables.AccumulatedClick);
    // Table number 1 puts the mark "2" into the label names, which keeps them distinct from those
    // of the table above.
    AddQuantityMajorGroup(Panel4, "GroupBoxIncTOU", Tables.IncrementalCaption, 1, Tables.IncrementalClick);
    QFrame *Panel1 = AddPanel(Content, "Panel1", new QHBoxLayout, true);
    AddSaveButton(Panel1);
    // Added after the button, the stretch takes the free width and keeps Save at the left.
    qobject_cast<QHBoxLayout *>(Panel1->layout())->addStretch(1);
    PageLayout::AddPanelButtom(Content);
}
