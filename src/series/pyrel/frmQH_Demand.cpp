/*
 * Builds the demand page: a panel with the end of the prior period and three command buttons, and
 * below it a list with one row per channel. The row captions come from DemandChannels, which turns
 * a fixed table into a string list. The constructor leaves the buttons' actions to
 * ConnectPyrelCommands and fills in no values itself.
 */
#include "series/pyrel/frmQH_Demand.h"

#include "series/pyrel/PyrelPageCommands.h"
#include "series/pyrel/PyrelPageLayout.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/RecordCellColours.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The order of the names is the order of the list's rows, so a name that is moved or inserted
// shifts the captions after it against the values written by row.
const char *const PyrelDemandChannelNames[] = {
    "Delivered Watt A",      "Received Watt A",       "Delivered VAR A",       "Received VAR A",
    "Delivered Watt B",      "Received Watt B",       "Delivered VAR B",       "Received VAR B",
    "Delivered Watt C",      "Received Watt C",       "Delivered VAR C",       "Received VAR C",
    "Delivered Watt Total",  "Received Watt Total",   "Delivered VAR Total",   "Received VAR Total",
    "VA Total",              "Pred. Del. Watt Total", "Pred. Rec. Watt Total", "Pred. Del. VAR Total",
    "Pred. Rec. VAR Total",  "Pred. VA Total",        "I A",                   "I B",
    "I C",                   "I Average",
};

}  // namespace

QStringList TFrameQH_Demand::DemandChannels()
{
    QStringList Channels;
    for (const char *Channel : PyrelDemandChannelNames)
        Channels << QLatin1String(Channel);
    return Channels;
}

TFrameQH_Demand::TFrameQH_Demand(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_Demand"));
    QFrame *Period = PageLayout::AddPanel(this, "PanelDemand");
    const int Row = PageLayout::FirstRow(Period);
    // AddReading returns the controls it made, and only the value label is coloured, not its
    // caption.
    PyrelBlueValue(PageLayout::AddReading(Period, Row, 0, QStringLiteral("Prior Period ended at"),
                                          "LabelLastDemandRecTime")
                       .Value);
    PageLayout::AddButton(Period, Row + 1, 0, "ButtonClearDemandMemory",
                          QStringLiteral("Reset Demands (inc. Peak)"));
    PageLayout::AddButton(Period, Row + 1, 1, "ButtonClearDemandPeak", QStringLiteral("Reset Peak Demand"));
    PageLayout::AddButton(Period, Row + 1, 2, "ButtonSyncDemand", QStringLiteral("Synchronize Demand"));
    FList = PageLayout::AddReportList(this, "ListViewDemand",
                                      {{"Channel", 150}, {"Prior Period", 100}, {"Current", 100},
                                       {"Peak", 100}, {"Time Stamp", 126}},
                                      DemandChannels());
    KeepRowSet(FList);
    SetCellColours(FList, &ValueCellColour);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"PanelDemand", "ListViewDemand"});
    // Called once the buttons exist, as nothing else in this class connects them. The form
    // argument is null if the device is not a TFormPyrelForm.
    ConnectPyrelCommands(this, qobject_cast<TFormPyrelForm *>(Device()));
    FList->viewport()->update();
}
