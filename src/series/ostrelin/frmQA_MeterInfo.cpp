/*
 * Builds a page of device readings and a group for setting the device clock. The constructor fills
 * three panels and keeps two pointers, the device form and the clock group. A click on the group's
 * button passes both to SetDeviceClock, together with a function that turns the chosen date and
 * time into the write.
 */
#include "series/ostrelin/frmQA_MeterInfo.h"

#include "series/ostrelin/OstrelinPageCommands.h"
#include "series/ostrelin/OstrelinPageLayout.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/ClockCommand.h"
#include "shell/controls/ClockGroup.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

using namespace PageLayout;

TFrameQA_MeterInfo::TFrameQA_MeterInfo(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormOstrelinForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQA_MeterInfo"));
    QFrame *Temperature = AddPanel(this, "PanelTemperature");
    OstrelinBlueValues(AddReadings(Temperature, {{"Device Temperature", "LabelDevTemp"}}, 1));
    QFrame *Info = AddPanel(this, "Panel147");
    OstrelinBlueValues(AddReadings(Info,
                                   {{"Software Version", "LabelSoftVersion"},
                                    {"Device Type", "LabelDevType"},
                                    {"Default Frequency", "LabelSysFreq"}},
                                   3));
    QFrame *Clock = AddPanel(this, "PanelClock");
    const TReading DeviceClock = AddReading(Clock, 0, 0, QStringLiteral("Device Clock"), "LabelDeviceTime");
    OstrelinBlueValue(DeviceClock.Value);
    // Works on a copy of the label's font, so the enlarged copy must be set back; a size of 8
    // points becomes 10.
    QFont Larger = DeviceClock.Value->font();
    Larger.setPointSizeF(Larger.pointSizeF() * 1.25);
    DeviceClock.Value->setFont(Larger);
    FClock = new TClockGroup(Clock, QStringLiteral("GroupBoxClock"));
    // A column span of -1 stretches the group's cell to the right edge of the grid.
    GridOf(Clock)->addWidget(FClock, 1, 0, 1, -1, Qt::AlignLeft);
    connect(FClock->ButtonCaliClock, &QPushButton::clicked, this, &TFrameQA_MeterInfo::ButtonCaliClockClick);
    AddPanelButtom(this);
    FinishCreate({"PanelTemperature", "Panel147", "PanelClock"});
}

void TFrameQA_MeterInfo::ButtonCaliClockClick()
{
    // The lambda reads the pickers only when it is called, and wraps the single clock write in a
    // list of one.
    SetDeviceClock(
        FForm, FClock,
        [](const TClockGroup &Group) {
            return QStringList{OstrelinCustomClockWrite(Group.DatePickerCustomTime->date(),
                                                        Group.TimePickerCustomTime->time())};
        },
        OstrelinPromptCaption);
}
