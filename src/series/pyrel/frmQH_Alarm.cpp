/*
 * Builds the alarm log page: a list with numbered rows whose cells take their colours from
 * AlarmCellColour, and a panel with the button that saves the list. The constructor creates the
 * controls, gives their names to FinishCreate and then connects the button; no code here fills the
 * rows.
 */
#include "series/pyrel/frmQH_Alarm.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Sets how many numbered captions the list is built with, and so its starting rows.
const int PyrelAlarmRecords = 16;

}  // namespace

TFrameQH_Alarm::TFrameQH_Alarm(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_Alarm"));
    FList = PageLayout::AddReportList(this, "ListViewAlarm",
                                      {{"No.", 36}, {"Time Stamp", 126}, {"ms", 40}, {"Alarm Channel", 114},
                                       {"Value", 102}, {"Status", 64}, {"Limit ID", 64}},
                                      PageLayout::NumberedCaptions(PyrelAlarmRecords));
    KeepRowSet(FList);
    SetCellColours(FList, &AlarmCellColour);
    QFrame *Buttons = PageLayout::AddPanel(this, "Panel24");
    auto *Save = PageLayout::AddButton(Buttons, PageLayout::FirstRow(Buttons), 0, "ButtonSave",
                                       QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    PageLayout::AddPanelButtom(this);
    FinishCreate({"ListViewAlarm", "Panel24"});
    connect(Save, &QPushButton::clicked, this, &TFrameQH_Alarm::ButtonSaveClick);
    // Only schedules a repaint; the painting itself happens once control is back in the event
    // loop.
    FList->viewport()->update();
}

// The rows are saved as they stand, also while the link is stopped.
void TFrameQH_Alarm::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
