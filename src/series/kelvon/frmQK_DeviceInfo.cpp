/*
 * Builds the device information page from three panels, then hides whatever the connected Kelvon
 * lacks. The constructor creates every control first, passes the panel names to FinishCreate,
 * connects the commands and runs LayOut last, because LayOut finds the controls by object name.
 * The Calibrate path runs from the clock group's button through ButtonCaliClockClick to the shared
 * SetDeviceClock, which receives CustomClockWrite as the builder of the custom-time request.
 */
#include "series/kelvon/frmQK_DeviceInfo.h"

#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "series/kelvon/KelvonPageCommands.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/ClockCommand.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/PageLayout.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace {

struct TKelvonInfoRow
{
    const char *Caption;
    const char *Name;
};

// The names become the object names of the value labels. LayOut looks up "ModifyDate" and
// "labelSerial" literally and uses the result without a null test, so a renamed row has to be
// changed there too.
const TKelvonInfoRow KelvonInfoRows[] = {
    {"Device Type", "LabelDevType"},       {"Software Version", "LabelSoftVersion"},
    {"Hardware Version", "LabelHardVersion"}, {"AO Type", "LabelAOType"},
    {"Release Date", "ModifyDate"},        {"Serial Number", "labelSerial"},
};

}  // namespace

// FForm is null when the page's device is not a TFormKelvonForm; LayOut allows for that.
TFrameQK_DeviceInfo::TFrameQK_DeviceInfo(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormKelvonForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQK_DeviceInfo"));
    using namespace PageLayout;
    QFrame *Panel147 = AddPanel(this, "Panel147");
    int Row = FirstRow(Panel147);
    for (const TKelvonInfoRow &Item : KelvonInfoRows) {
        const TReading Reading = AddReading(Panel147, Row++, 0, QLatin1String(Item.Caption), Item.Name);
        // The caption is named after its value label, "ModifyDate" giving "ModifyDateCaption", so
        // that LayOut can hide both halves of a row.
        Reading.Caption->setObjectName(QLatin1String(Item.Name) + QStringLiteral("Caption"));
    }
    QFrame *Panel116 = AddPanel(this, "Panel116");
    AddReading(Panel116, 0, 0, QStringLiteral("Device Run-Time"), "LabelDevRunTime");
    AddButton(Panel116, 0, 2, "ButtonClearRunTime", QStringLiteral("Reset Device Run-Time"));
    AddReading(Panel116, 1, 0, QStringLiteral("Load Run-Time"), "LabelLoadRunTime");
    AddButton(Panel116, 1, 2, "ButtonResetLoadTime", QStringLiteral("Reset Load Run-Time"));
    QFrame *PanelClock = AddPanel(this, "PanelClock");
    AddReading(PanelClock, 0, 0, QStringLiteral("Device Clock"), "LabelDeviceTime");
    FClock = new TClockGroup(PanelClock, QStringLiteral("GroupBoxClock"));
    GridOf(PanelClock)->addWidget(FClock, 1, 0, 1, -1, Qt::AlignLeft);
    connect(FClock->ButtonCaliClock, &QPushButton::clicked, this, &TFrameQK_DeviceInfo::ButtonCaliClockClick);
    AddPanelButtom(this);
    FinishCreate({"Panel147", "Panel116", "PanelClock"});
    ConnectKelvonCommands(this, FForm);
    LayOut();
}

// A Kelvon A has no release date, serial number, run times or clock; a Kelvon B has its clock
// from "2.01".
void TFrameQK_DeviceInfo::LayOut()
{
    // Without a Kelvon form the model is kmUnknown: the identification rows and the run times
    // stay, and only the clock panel is hidden.
    const int Model = FForm ? FForm->SubType : kmUnknown;
    if (Model == kmA) {
        for (const char *Name : {"ModifyDate", "labelSerial"}) {
            findChild<QWidget *>(QLatin1String(Name))->hide();
            findChild<QWidget *>(QLatin1String(Name) + QStringLiteral("Caption"))->hide();
        }
        findChild<QWidget *>(QStringLiteral("Panel116"))->hide();
    }
    // The null test has to come before FirmwareAtLeast, which is called through FForm.
    if (Model == kmA || !FForm || !FForm->FirmwareAtLeast(KelvonNewFirmware))
        findChild<QWidget *>(QStringLiteral("PanelClock"))->hide();
}

QString TFrameQK_DeviceInfo::CustomClockWrite(const TClockGroup &Group)
{
    // Function 0x10 writes from 0x0284: 00,06 is the register count and 0C the twelve data bytes.
    // The date and time texts appended below must fill exactly those six registers, date first.
    // The time is rebuilt from hour, minute and second, so a fraction of a second in the picker is
    // dropped.
    const QTime Time = Group.TimePickerCustomTime->time();
    return QStringLiteral("01,10,02,84,00,06,0C")
        + FormatHexDate(DateTime::FromQDate(Group.DatePickerCustomTime->date()))
        + FormatHexTime(DateTime::EncodeTime(Time.hour(), Time.minute(), Time.second()));
}

void TFrameQK_DeviceInfo::ButtonCaliClockClick()
{
    // The builder returns a list because SetDeviceClock takes requests in that form; here it holds
    // the single clock write.
    SetDeviceClock(FForm, FClock, [](const TClockGroup &Group) {
        return QStringList{CustomClockWrite(Group)};
    });
}
