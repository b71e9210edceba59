/*
 * Builds a page with a list of maxima and minima, one row per channel name, and two buttons. The
 * rows are laid down once in the constructor. Save goes to this class's own handler, which passes
 * the list to the save dialog, while the finished page is handed to ConnectOstrelinCommands for
 * its commands.
 */
#include "series/ostrelin/frmQA_MaxMin.h"

#include "series/ostrelin/OstrelinDisplay.h"
#include "series/ostrelin/OstrelinPageCommands.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

TFrameQA_MaxMin::TFrameQA_MaxMin(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQA_MaxMin"));
    QFrame *Buttons = AddPanel(this, "PanelMaxMin");
    AddButton(Buttons, FirstRow(Buttons), 0, "ButtonClearMaxMin", QStringLiteral("Reset Max and Min"));
    auto *Save = AddButton(Buttons, FirstRow(Buttons), 1, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    QStringList Rows;
    for (const char *Channel : OstrelinMaxMinChannels())
        Rows << QLatin1String(Channel);
    // Two columns share the title "Time Stamp", so only position tells them apart: the first
    // follows Maximum, the second Minimum.
    FList = AddReportList(this, "ListViewMaxMin",
                          {{"Channel", 114}, {"Maximum", 90}, {"Time Stamp", 126}, {"Minimum", 90},
                           {"Time Stamp", 126}},
                          Rows);
    KeepRowSet(FList);
    SetCellColours(FList, &ValueCellColour);
    AddPanelButtom(this);
    FinishCreate({"PanelMaxMin", "ListViewMaxMin"});
    // The cast yields null when the device view is not a TFormOstrelinForm.
    ConnectOstrelinCommands(this, qobject_cast<TFormOstrelinForm *>(Device()));
    connect(Save, &QPushButton::clicked, this, &TFrameQA_MaxMin::ButtonSaveClick);
}

void TFrameQA_MaxMin::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}
