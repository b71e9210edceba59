/*
 * Builds the event page from a panel, holding the newest record number and two buttons, and a list
 * of numbered rows. The controls are made first, then the page is finished and its commands are
 * connected; Save alone is connected in this class.
 */
#include "series/tesmo/frmQF3_PQEvent.h"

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

// The rows are made in advance, one per record, because the display decoder writes into existing
// rows.
const int EventRecords = 16;

}  // namespace

TFrameQF3_PQEvent::TFrameQF3_PQEvent(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQF3_PQEvent"));
    QFrame *Panel19 = AddPanel(this, "Panel19");
    AddReadings(Panel19, {{"Newest Event Record No.", "LabelPQEventPointer"}}, 1);
    AddButton(Panel19, FirstRow(Panel19), 2, "ButtonClearLog", QStringLiteral("Clear Log"));
    auto *Save = AddButton(Panel19, FirstRow(Panel19), 3, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddReportList(this, "ListViewPQEvent",
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 40}, {"Reason", 420}},
                          NumberedCaptions(EventRecords));
    SetCellColours(FList, &ValueCellColour);
    AddPanelButtom(this);
    FinishCreate({"Panel19", "ListViewPQEvent"});
    ConnectTesmoCommands(this, qobject_cast<TFormTesmoForm *>(Device()));
    connect(Save, &QPushButton::clicked, this, &TFrameQF3_PQEvent::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQF3_PQEvent::ButtonSaveClick()
{
    // Exports what the list holds at the click; no new reading is asked for here.
    SaveListViewByDialog(Device(), FList);
}
