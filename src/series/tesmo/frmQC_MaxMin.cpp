/*
 * Builds the list of maxima and minima with its reset and save buttons. The list is created with
 * the rows of the map from "3.01", and rows that older meters lack are then taken out by position.
 * Saving hands the list, as it stands after that, to the shared save dialog.
 */
#include "series/tesmo/frmQC_MaxMin.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

// The row constants below count positions in this table, from 0 "Volts AN" to 30 "I 4 (Demand)".
// Inserting or moving a channel means adapting them too.
const char *const Channels[] = {
    "Volts AN",            "Volts BN",           "Volts CN",          "Volts AB",
    "Volts BC",            "Volts CA",           "I A",               "I B",
    "I C",                 "I 4",                "Watt Total",        "VAR Total",
    "VA Total",            "Pwr Factor Total",   "Frequency",         "Unbalance V",
    "Unbalance I",         "THD Volts AN/AB",    "THD Volts BN/CA",   "THD Volts CN/BC",
    "THD I A",             "THD I B",            "THD I C",           "THD I 4",
    "Watt Total (Demand)", "VAR Total (Demand)", "VA Total (Demand)", "I A (Demand)",
    "I B (Demand)",        "I C (Demand)",       "I 4 (Demand)",
};

const int DemandRows = 7;   // the last rows: a demand has a maximum only
const QString NoMinimum = QStringLiteral("  --");
const int MinimumColumn = 3;
const int MinimumStampColumn = 4;

// Below "3.01": no "I 4 (Demand)", and none of "I 4" .. "THD I 4".
const int OldMapLastRow = 30;
// Both ends are removed: rows 9 to 23 are 15 rows, and with row 30 that leaves 31 - 16 = 15.
const int OldMapGapFirst = 9;
const int OldMapGapLast = 23;
const int OldMapListHeight = 257;

QTreeWidget *AddMaxMinList(QWidget *Page)
{
    QStringList Rows;
    for (const char *Channel : Channels)
        Rows << QLatin1String(Channel);
    QTreeWidget *List = AddReportList(Page, "ListViewMaxMin",
                                      {{"Channel", 130}, {"Maximum", 90}, {"Time Stamp", 126},
                                       {"Minimum", 90}, {"Time Stamp", 126}},
                                      Rows);
    // With 31 rows the loop starts at 31 - 7 = 24, "Watt Total (Demand)", and fills both minimum
    // columns down to the end.
    for (int Row = List->topLevelItemCount() - DemandRows; Row < List->topLevelItemCount(); ++Row) {
        List->topLevelItem(Row)->setText(MinimumColumn, NoMinimum);
        List->topLevelItem(Row)->setText(MinimumStampColumn, NoMinimum);
    }
    return List;
}

// Removes from the bottom up, because taking a row moves the ones below it up: row 30 goes first,
// then 23 down to 9, so each index still means its row in Channels. takeTopLevelItem gives up
// ownership of the item, hence the delete.
void KeepOldMapRows(QTreeWidget *List)
{
    delete List->takeTopLevelItem(OldMapLastRow);
    for (int Row = OldMapGapLast; Row >= OldMapGapFirst; --Row)
        delete List->takeTopLevelItem(Row);
    List->setFixedHeight(OldMapListHeight);
}

}  // namespace

TFrameQC_MaxMin::TFrameQC_MaxMin(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQC_MaxMin"));
    QFrame *Panel118 = AddPanel(this, "Panel118");
    AddButton(Panel118, FirstRow(Panel118), 0, "ButtonClearMaxandMin",
              QStringLiteral("Reset Max and Min "));
    auto *Save = AddButton(Panel118, FirstRow(Panel118), 1, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddMaxMinList(this);
    KeepRowSet(FList);
    SetCellColours(FList, &ValueCellColour);
    AddPanelButtom(this);

    auto *Form = qobject_cast<TFormTesmoForm *>(Device());
    // The dashes are already in the demand rows here, so the six that remain keep them.
    if (Form && Form->FirmwareGen() != fgFrom301)
        KeepOldMapRows(FList);
    FinishCreate({"Panel118", "ListViewMaxMin"});
    ConnectTesmoCommands(this, Form);
    connect(Save, &QPushButton::clicked, this, &TFrameQC_MaxMin::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQC_MaxMin::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
