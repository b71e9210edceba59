/*
 * Builds the event record page: a panel with two readings and a Save button, then a list with a
 * fixed number of numbered rows whose cells are coloured by SOECellColour. No code here fills the
 * rows; a click on Save passes the list and its device to the save dialog.
 */
#include "series/varnik/frmQB_SOE.h"

#include "shell/controls/RecordCellColours.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"
#include "shell/device/frmDeviceLogic.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int SOERecords = 20;

}  // namespace

TFrameQB_SOE::TFrameQB_SOE(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQB_SOE"));
    QFrame *PanelPointer = AddPanel(this, "PanelPointer");
    AddReadings(PanelPointer, {{"Newest SOE Record No.", "LabelSOEPointer"},
                               {"SOE Records from", "LabelSOEModule"}},
                1);
    auto *Save = AddButton(PanelPointer, FirstRow(PanelPointer), 4, "ButtonSave",
                           QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    // Nine columns: the record number, the time stamp, its milliseconds and six input states.
    FList = AddReportList(this, "ListViewSOE",
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 48}, {"DI 1", 48}, {"DI 2", 48},
                           {"DI 3", 48}, {"DI 4", 48}, {"DI 5", 48}, {"DI 6", 48}},
                          NumberedCaptions(SOERecords));
    SetCellColours(FList, &SOECellColour);
    AddPanelButtom(this);
    // These strings repeat the names given to AddPanel and AddReportList above, so a rename must
    // change both.
    FinishCreate({"PanelPointer", "ListViewSOE"});
    connect(Save, &QPushButton::clicked, this, &TFrameQB_SOE::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQB_SOE::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
