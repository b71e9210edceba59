/*
 * Builds a fixed list of numbered alarm record rows and colours each cell from its column and
 * text. The Save button is the page's one action and passes the whole list to the device's save
 * dialog.
 */
#include "series/ostrelin/frmQA_Alarm.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/device/SaveRule.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int OstrelinAlarmLogRows = 9;
// Counted from 0, so it has to follow the heading order in the constructor: "No." is 0, "Value" is
// 3, "Status" is 4. A column put in before "Status" moves this number too.
const int OstrelinAlarmStatusColumn = 4;

}  // namespace

TFrameQA_Alarm::TFrameQA_Alarm(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQA_Alarm"));
    QFrame *Buttons = AddPanel(this, "PanelAlarm");
    auto *Save = AddButton(Buttons, FirstRow(Buttons), 0, "ButtonSave", QStringLiteral("Save"));
    Save->setToolTip(QStringLiteral("Save to File"));
    FList = AddReportList(this, "ListViewAlarm",
                          {{"No.", 36}, {"Time Stamp", 126}, {"Alarm Channel", 114}, {"Value", 102},
                           {"Status", 64}},
                          NumberedCaptions(OstrelinAlarmLogRows));
    KeepRowSet(FList);
    SetCellColours(FList, &TFrameQA_Alarm::CellColour);
    AddPanelButtom(this);
    FinishCreate({"PanelAlarm", "ListViewAlarm"});
    connect(Save, &QPushButton::clicked, this, &TFrameQA_Alarm::ButtonSaveClick);
}

void TFrameQA_Alarm::ButtonSaveClick()
{
    SaveListViewByDialog(Device(), FList);
}

QColor TFrameQA_Alarm::CellColour(int Column, const QString &Text)
{
    // The match is case-sensitive, and text without "Out" turns lime, an empty status included.
    if (Column == OstrelinAlarmStatusColumn)
        return Text.contains(QLatin1String("Out")) ? QColor(Qt::red) : QColor(0, 255, 0);
    return ValueCellColour(Column, Text);
}
