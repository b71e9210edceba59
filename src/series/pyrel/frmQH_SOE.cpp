/*
 * Builds a report list with numbered rows, colours its cells through SOECellColour and saves it on
 * request. The constructor creates the list first, since the row, colour and save steps all work
 * on FList.
 */
#include "series/pyrel/frmQH_SOE.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Sets how many numbered rows the list is created with.
const int PyrelSOERecords = 20;

}  // namespace

TFrameQH_SOE::TFrameQH_SOE(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_SOE"));
    FList = PageLayout::AddReportList(this, "ListViewSOE",
                                      {{"No.", 36}, {"Time Stamp", 126}, {"ms", 48}, {"DI 1", 48}, {"DI 2", 48},
                                       {"DI 3", 48}, {"DI 4", 48}},
                                      PageLayout::NumberedCaptions(PyrelSOERecords));
    KeepRowSet(FList);
    // Passes the function itself, so the colour is chosen cell by cell rather than stored here.
    SetCellColours(FList, &SOECellColour);
    QFrame *Buttons = PageLayout::AddPanel(this, "PanelSOE");
    auto *Save = PageLayout::AddButton(Buttons, PageLayout::FirstRow(Buttons), 0, "ButtonSave",
                                       QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    PageLayout::AddPanelButtom(this);
    FinishCreate({"ListViewSOE", "PanelSOE"});
    connect(Save, &QPushButton::clicked, this, &TFrameQH_SOE::ButtonSaveClick);
    // Asks for a repaint of the viewport, the part of the list that draws the cells.
    FList->viewport()->update();
}

// The rows are saved as they stand, also while the link is stopped.
void TFrameQH_SOE::ButtonSaveClick()
{
    // Takes the rows from the list, with no request to the meter built here.
    SaveListViewByDialog(Device(), FList);
}
