/*
 * Lays out the alarm log page: a panel with two readings and two buttons above a list of numbered
 * rows. The click handlers hold no logic of their own. The reset goes to ResetVarnikAlarmLog with
 * the device form, and the save hands the list as it stands to SaveListViewByDialog.
 */
#include "series/varnik/frmQB_Alarm.h"

#include "series/varnik/VarnikPageCommands.h"
#include "shell/controls/RecordCellColours.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

// Sets how many numbered rows the list is created with; this class adds none later.
const int AlarmRecords = 16;

}  // namespace

// FForm is null when the device is of another class, and both click handlers pass it on as it is.
TFrameQB_Alarm::TFrameQB_Alarm(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_Alarm"));
    QFrame *Panel19 = AddPanel(this, "Panel19");
    AddReadings(Panel19, {{"Newest Alarm Record No.", "LabelAlarmPointer"},
                          {"New Alarm Record?", "LabelNewAlarm"}},
                1);
    // The two buttons share the panel's first row, in columns 4 and 5, to the right of the
    // readings.
    auto *Clear = AddButton(Panel19, FirstRow(Panel19), 4, "ButtonClearAlarmFlag",
                            QStringLiteral("Reset Alarm Log"));
    auto *Save = AddButton(Panel19, FirstRow(Panel19), 5, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddReportList(this, "ListViewAlarm",
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 40}, {"Alarm Channel", 114},
                           {"Value", 102}, {"Status", 64}, {"Limit ID", 64}},
                          NumberedCaptions(AlarmRecords));
    SetCellColours(FList, &AlarmCellColour);
    AddPanelButtom(this);
    FinishCreate({"Panel19", "ListViewAlarm"});
    connect(Clear, &QPushButton::clicked, this, &TFrameQB_Alarm::ButtonClearAlarmFlagClick);
    connect(Save, &QPushButton::clicked, this, &TFrameQB_Alarm::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQB_Alarm::ButtonClearAlarmFlagClick()
{
    ResetVarnikAlarmLog(FForm);
}

void TFrameQB_Alarm::ButtonSaveClick()
{
    SaveListViewByDialog(FForm, FList);
}
