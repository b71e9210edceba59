/*
 * Shows the frozen counters in the layout of the live page by walking the same PyrelEnergyRows
 * table, but with plain readings instead of energy labels.
 */
#include "series/pyrel/frmQH_RTEnergyFreeze.h"

#include "series/pyrel/frmQH_RTEnergy.h"
#include "series/pyrel/PyrelPageLayout.h"
#include "shell/controls/PageLayout.h"

#include <QLabel>

TFrameQH_RTEnergyFreeze::TFrameQH_RTEnergyFreeze(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_RTEnergyFreeze"));
    QFrame *Panel = PageLayout::AddPanel(this, "Panel1");
    const int First = PageLayout::FirstRow(Panel);
    for (int I = 0; I < 9; ++I) {
        const TPyrelEnergyRow &Row = PyrelEnergyRows[I];
        // The suffix keeps these names apart from the live page's: LabelEs becomes LabelEs_frz.
        const QByteArray Name = QByteArray(Row.Name) + "_frz";
        const PageLayout::TReading Reading = PageLayout::AddReading(
            Panel, First + I % 5, I / 5, QLatin1String(Row.Caption), Name.constData());
        PyrelBlueValue(Reading.Value);
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1"});
}
