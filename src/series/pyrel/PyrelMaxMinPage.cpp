/*
 * Builds the common layout of the maximum and minimum pages: a button panel and a report list with
 * one row for each channel name. A derived class chooses the object name, the list name and
 * whether there is a reset button through the protected constructor. No readings are filled in
 * here.
 */
#include "series/pyrel/PyrelMaxMinPage.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The position of a name is its row: Volts AN is row 0 and THD I C is row 24. A name inserted in
// between moves all the later rows down.
const char *const PyrelMaxMinChannelNames[] = {
    "Volts AN",        "Volts BN",        "Volts CN",
    "Volts AB",        "Volts BC",        "Volts CA",
    "I A",             "I B",             "I C",
    "Watt Total",      "VAR Total",       "VA Total",
    "Pwr Factor Total", "Frequency",
    "Del. Watt Total (Demand)", "Del. VAR Total (Demand)", "VA Total (Demand)",
    "Unbalance V",     "Unbalance I",
    "THD Volts AN/AB", "THD Volts BN/CA", "THD Volts CN/BC",
    "THD I A",         "THD I B",         "THD I C",
};

}  // namespace

QStringList TPyrelMaxMinPage::MaxMinChannels()
{
    QStringList Channels;
    for (const char *Channel : PyrelMaxMinChannelNames)
        Channels << QLatin1String(Channel);
    return Channels;
}

TPyrelMaxMinPage::TPyrelMaxMinPage(TFormDeviceUI *AView, const char *ObjectName, const char *ListName,
                                   bool WithReset)
    : TPageFrame(AView)
{
    setObjectName(QLatin1String(ObjectName));
    QFrame *Buttons = PageLayout::AddPanel(this, "PanelMaxMin");
    const int Row = PageLayout::FirstRow(Buttons);
    // The click is not connected here: ConnectPyrelCommands finds the button by this name on the
    // TFrameQH_MaxMin page, so the name must match the command table. Without the button, Save
    // still keeps column 1.
    if (WithReset)
        PageLayout::AddButton(Buttons, Row, 0, "ButtonClearMaxMin", QStringLiteral("Reset Max and Min"));
    auto *Save = PageLayout::AddButton(Buttons, Row, 1, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = PageLayout::AddReportList(this, ListName,
                                      {{"Channel", 160}, {"Maximum", 100}, {"Time Stamp", 126},
                                       {"Minimum", 100}, {"Time Stamp", 126}},
                                      MaxMinChannels());
    KeepRowSet(FList);
    SetCellColours(FList, &ValueCellColour);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"PanelMaxMin", ListName});
    connect(Save, &QPushButton::clicked, this, &TPyrelMaxMinPage::ButtonSaveClick);
    FList->viewport()->update();
}

void TPyrelMaxMinPage::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
