/*
 * Builds a page with the newest record number above a list of 20 numbered rows, and exports that
 * list on request. The constructor lays out the header panel and the list, attaches the cell
 * colouring and connects the Save button. The button's handler passes the same list to the shared
 * save dialog, so the export works on the rows that the page shows.
 */
#include "series/tesmo/frmQC_SOE.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int SOERecords = 20;

}  // namespace

TFrameQC_SOE::TFrameQC_SOE(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQC_SOE"));
    QFrame *PanelPointer = AddPanel(this, "PanelPointer");
    const QVector<TReading> Pointer =
        AddReadings(PanelPointer, {{"Newest SOE Record No.", "LabelSOEPointer"}}, 1);
    // The palette is copied, changed and set back on this one label, so no other label turns blue.
    QPalette Blue = Pointer.first().Value->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Pointer.first().Value->setPalette(Blue);
    auto *Save = AddButton(PanelPointer, FirstRow(PanelPointer), 2, "ButtonSave",
                           QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddReportList(this, "ListViewSOE",
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 48}, {"DI 1", 48}, {"DI 2", 48},
                           {"DI 3", 48}, {"DI 4", 48}},
                          NumberedCaptions(SOERecords));
    SetCellColours(FList, &SOECellColour);
    AddPanelButtom(this);
    FinishCreate({"PanelPointer", "ListViewSOE"});
    connect(Save, &QPushButton::clicked, this, &TFrameQC_SOE::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQC_SOE::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
