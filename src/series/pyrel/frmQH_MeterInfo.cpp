/*
 * Lays out the device readings above the clock panel and turns a click in the clock group into a
 * clock write. The constructor builds both panels and connects the button; the handler gives
 * SetDeviceClock the form, the group and a function that builds the write from the group's date
 * and time fields.
 */
#include "series/pyrel/frmQH_MeterInfo.h"

#include "series/pyrel/PyrelPageCommands.h"
#include "series/pyrel/PyrelPageLayout.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/ClockCommand.h"
#include "shell/controls/ClockGroup.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QTimeEdit>

// FForm is null when the device form is not a TFormPyrelForm.
TFrameQH_MeterInfo::TFrameQH_MeterInfo(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_MeterInfo"));
    QFrame *Info = PageLayout::AddPanel(this, "PanelInfo");
    PyrelBlueValues(PageLayout::AddReadings(Info,
                                            {{"Device Type", "LabelDevName"},
                                             {"Hardware Version", "LabelFirmVersion"},
                                             {"Software Version", "LabelSoftVersion"},
                                             {"Default Frequency", "LabelSysFreq"}},
                                            4));
    QFrame *Clock = PageLayout::AddPanel(this, "PanelClock");
    PyrelBlueValue(PageLayout::AddReading(Clock, 0, 0, QStringLiteral("Device Clock"), "LabelDevClock").Value);
    FClock = new TClockGroup(Clock, QStringLiteral("GroupBoxClock"));
    // Row 1, below the clock reading of row 0; the column span of -1 reaches the last column.
    PageLayout::GridOf(Clock)->addWidget(FClock, 1, 0, 1, -1, Qt::AlignLeft);
    connect(FClock->ButtonCaliClock, &QPushButton::clicked, this, &TFrameQH_MeterInfo::ButtonCaliClockClick);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"PanelInfo", "PanelClock"});
}

void TFrameQH_MeterInfo::ButtonCaliClockClick()
{
    // The request is built from the Group handed to the function, so it captures nothing of this
    // page.
    SetDeviceClock(FForm, FClock, [](const TClockGroup &Group) {
        return QStringList{
            PyrelCustomClockWrite(Group.DatePickerCustomTime->date(), Group.TimePickerCustomTime->time())};
    });
}
