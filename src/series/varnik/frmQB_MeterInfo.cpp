/*
 * Builds the device information page: six captioned values with an eight-row module list beneath
 * them, both left empty for later filling. The firmware check at the end only changes whether the
 * last value is visible.
 */
#include "series/varnik/frmQB_MeterInfo.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QGridLayout>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int ModuleSlots = 8;

}  // namespace

TFrameQB_MeterInfo::TFrameQB_MeterInfo(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQB_MeterInfo"));
    QFrame *Panel120 = AddPanel(this, "Panel120");
    const QVector<TReading> Info = AddReadings(
        Panel120,
        {{"Device Type", "LabelDevName"}, {"Hardware Version", "LabelFirmVersion"},
         {"Software Version", "LabelSoftVersion"}, {"Serial Number", "LabelSerialNo"},
         {"Release Date", "LabelReleaseDate"}, {"Default Frequency", "LabelSysFreq"}},
        6);
    QTreeWidget *Modules = NewReportList(
        Panel120, "ListViewModule",
        {{"Module Type", 294}, {"Hardware Version", 126}, {"Software Version", 126}});
    for (int Slot = 0; Slot < ModuleSlots; ++Slot)
        Modules->addTopLevelItem(new QTreeWidgetItem(Modules));
    Modules->setMinimumHeight(220);
    // The six readings fill the rows up to FirstRow + 5, so the list starts at the next one and
    // spans both columns.
    GridOf(Panel120)->addWidget(Modules, FirstRow(Panel120) + 6, 0, 1, 2);
    AddPanelButtom(this);
    FinishCreate({"Panel120"});

    // Meters from "3.01" give no default frequency.
    const auto *Form = qobject_cast<TFormVarnikForm *>(Device());
    // This relies on "Default Frequency" being the last reading above; one added after it would be
    // hidden in its place. Without a form it stays visible.
    Info.last().SetVisible(!(Form && Form->FirmwareAtLeast("3.01")));
    Modules->viewport()->update();
}
