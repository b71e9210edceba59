/*
 * Builds the rows and the clock group of the Tesmo Device Information pages and forms the request
 * that sets the clock. AddRows and AddClock share the next free row of each panel, so AddClock has
 * to come after the panel's rows. They also record the caption of each value label, by which
 * SetShown hides a row as a whole.
 */
#include "series/tesmo/TesmoMeterInfoPage.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/ClockCommand.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/PageLayout.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include <algorithm>

using namespace PageLayout;

// The cast gives null when the device is no Tesmo form; Model allows for that.
TTesmoMeterInfoPage::TTesmoMeterInfoPage(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
}

void TTesmoMeterInfoPage::AddRows(QWidget *Panel, int Column, std::initializer_list<TInfoRow> Rows)
{
    // Each call starts at the top, so column pairs stand side by side, and a second call for the
    // same column would land on the first.
    int Row = FirstRow(Panel);
    for (const TInfoRow &Item : Rows) {
        const TReading Reading = AddReading(Panel, Row, Column, QLatin1String(Item.Caption), Item.Name);
        FCaptions.insert(Reading.Value->objectName(), Reading.Caption);
        if (Item.Button)
            AddButton(Panel, Row, 2 * Column + 2, Item.Button, QLatin1String(Item.ButtonCaption));
        ++Row;
    }
    // Keeps the longest column: after columns of 5 and 3 rows the clock goes below the fifth.
    FNextRow[Panel] = std::max(FNextRow.value(Panel), Row);
}

void TTesmoMeterInfoPage::AddClock(QWidget *Panel, const char *ClockHead, bool WithWeekday)
{
    const int Row = std::max(FNextRow.value(Panel), FirstRow(Panel));
    const TReading Clock = AddReading(Panel, Row, 0, QStringLiteral("Device Clock"), "LabelDeviceTime");
    FCaptions.insert(Clock.Value->objectName(), Clock.Caption);
    auto *Group = new TClockGroup(Panel, QStringLiteral("GroupBox20"));
    GridOf(Panel)->addWidget(Group, Row + 1, 0, 1, -1, Qt::AlignLeft);
    FNextRow[Panel] = Row + 2;
    // Captures the pointer ClockHead, not its text, so the caller must pass a string that outlives
    // the page, such as a literal.
    QObject::connect(Group->ButtonCaliClock, &QPushButton::clicked, this, [this, Group, ClockHead, WithWeekday] {
        SetDeviceClock(FForm, Group, [ClockHead, WithWeekday](const TClockGroup &Picked) {
            return QStringList{TesmoClockWrite(ClockHead, Picked, WithWeekday)};
        });
    });
}

void TTesmoMeterInfoPage::SetShown(const char *Names, bool Shown)
{
    for (const QString &Name : QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (auto *Control = findChild<QWidget *>(Name))
            Control->setVisible(Shown);
        // Names without a recorded caption, such as buttons, are skipped here.
        if (QLabel *Caption = FCaptions.value(Name))
            Caption->setVisible(Shown);
    }
}

int TTesmoMeterInfoPage::Model() const
{
    return FForm ? FForm->SubType : lmUnknown;
}

QString TesmoClockWrite(const char *Head, const TClockGroup &Group, bool WithWeekday)
{
    QString Request = QLatin1String(Head) + TTesmoValueConversion::DatePickerToHexWords(Group.DatePickerCustomTime)
        + TTesmoValueConversion::TimePickerToHexWords(Group.TimePickerCustomTime);
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns 7 into 0 and leaves the others.
    if (WithWeekday)
        Request += FormatHexWord(quint16(Group.DatePickerCustomTime->date().dayOfWeek() % 7));
    return Request;
}
