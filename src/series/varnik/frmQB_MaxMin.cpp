/*
 * Builds the list of recorded extremes with one fixed row per channel, plus the reset and save
 * buttons above it. The constructor creates the rows from the Channels table, then blanks some
 * captions according to the firmware, and connects the buttons last. Saving hands the list as it
 * stands to SaveListViewByDialog.
 */
#include "series/varnik/frmQB_MaxMin.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikPageCommands.h"
#include "shell/controls/RecordCellColours.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

// A channel's place here is its row in the list. The three current demands must stay last, since
// the constructor picks them by counting back from the end.
const char *const Channels[] = {
    "Volts AN",         "Volts BN",          "Volts CN",          "Volts AB",
    "Volts BC",         "Volts CA",          "I A",               "I B",
    "I C",              "Watt Total",        "VAR Total",         "VA Total",
    "Pwr Factor Total", "Frequency",         "Watt Total (Demand)", "VAR Total (Demand)",
    "VA Total (Demand)", "Unbalance V",      "Unbalance I",       "THD Volts AN/AB",
    "THD Volts BN/CA",  "THD Volts CN/BC",   "THD I A",           "THD I B",
    "THD I C",          "I A (Demand)",      "I B (Demand)",      "I C (Demand)",
};

const int DemandRows = 3;   // the last rows: the current demand maxima

}  // namespace

TFrameQB_MaxMin::TFrameQB_MaxMin(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQB_MaxMin"));
    QFrame *Panel118 = AddPanel(this, "Panel118");
    AddButton(Panel118, FirstRow(Panel118), 0, "ButtonClearMaxMin",
              QStringLiteral("Reset Max and Min"));
    auto *Save = AddButton(Panel118, FirstRow(Panel118), 1, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    QStringList Rows;
    for (const char *Channel : Channels)
        Rows << QLatin1String(Channel);
    FList = AddReportList(this, "ListViewMaxMin",
                          {{"Channel", 114}, {"Maximum", 90}, {"Time Stamp", 126}, {"Minimum", 90},
                           {"Time Stamp", 126}},
                          Rows);
    KeepRowSet(FList);
    SetCellColours(FList, &ValueCellColour);
    AddPanelButtom(this);
    FinishCreate({"Panel118", "ListViewMaxMin"});

    auto *Form = qobject_cast<TFormVarnikForm *>(Device());
    // Only the captions are cleared, so the row count and the other rows' positions stay the same:
    // with 28 rows, 28 - 3 = 25 and rows 25 to 27 go blank. Without a form all captions remain.
    if (Form && VarnikFirmware::Below(VarnikFirmware::OfIdentText(Form->VarnikIdentText), "1.40")) {
        for (int Row = FList->topLevelItemCount() - DemandRows; Row < FList->topLevelItemCount(); ++Row)
            FList->topLevelItem(Row)->setText(0, QString());
    }
    ConnectVarnikCommands(this, Form);
    connect(Save, &QPushButton::clicked, this, &TFrameQB_MaxMin::ButtonSaveClick);
    FList->viewport()->update();
}

void TFrameQB_MaxMin::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
