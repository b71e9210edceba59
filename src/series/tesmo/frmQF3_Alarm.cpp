/*
 * Builds a page with the newest alarm number and two buttons above a list of 16 numbered rows. The
 * constructor creates the widgets, attaches the cell colouring and then connects the commands.
 * Saving is handled on the page itself, by passing the list to the shared save dialog.
 */
#include "series/tesmo/frmQF3_Alarm.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int AlarmRecords = 16;

}  // namespace

TFrameQF3_Alarm::TFrameQF3_Alarm(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQF3_Alarm"));
    QFrame *Panel19 = AddPanel(this, "Panel19");
    AddReadings(Panel19, {{"Newest Alarm Record No.", "LabelAlarmPointer"}}, 1);
    AddButton(Panel19, FirstRow(Panel19), 2, "ButtonClearLog", QStringLiteral("Clear Log"));
    auto *Save = AddButton(Panel19, FirstRow(Panel19), 3, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddReportList(this, "ListViewAlarm",
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 40}, {"Alarm Channel", 130},
                           {"Value", 102}, {"Status", 64}, {"Limit ID", 64}},
                          NumberedCaptions(AlarmRecords));
    SetCellColours(FList, &AlarmCellColour);
    AddPanelButtom(this);
    FinishCreate({"Panel19", "ListViewAlarm"});
    // Called once the buttons exist, since ButtonClearLog has no handler in this class. The cast
    // gives null when the device is no Tesmo form.
    ConnectTesmoCommands(this, qobject_cast<TFormTesmoForm *>(Device()));
    connect(Save, &QPushButton::clicked, this, &TFrameQF3_Alarm::ButtonSaveClick);
    // The list paints on its viewport, so the repaint is requested there.
    FList->viewport()->update();
}

void TFrameQF3_Alarm::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
