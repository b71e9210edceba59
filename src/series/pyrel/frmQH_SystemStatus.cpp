/*
 * Builds a page of status readings, each a caption, a blue value and, on some rows, a reset
 * button. The constructor makes all panels whatever the model, passes the outer ones to
 * FinishCreate, then hides what the connected model lacks and connects the commands last. Hiding
 * finds the panels by object name, so the names given while building tie the two steps together.
 * Where only the alarm rows remain, the panel heights are worked out again at each change of text
 * size.
 */
#include "series/pyrel/frmQH_SystemStatus.h"

#include "series/pyrel/PyrelPageCommands.h"
#include "series/pyrel/PyrelPageLayout.h"
#include "series/pyrel/frmPyrelForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

namespace {

// A panel inside Outer, below its rows, with a grid of its own.
QFrame *PyrelStatusInnerPanel(QFrame *Outer, const char *Name)
{
    auto *Inner = new QFrame(Outer);
    Inner->setObjectName(QLatin1String(Name));
    auto *Grid = new QGridLayout(Inner);
    // Margins of its own would indent the nested rows against those of the outer panel.
    Grid->setContentsMargins(0, 0, 0, 0);
    QGridLayout *OuterGrid = PageLayout::GridOf(Outer);
    // rowCount() is the first index past the rows in use, so the outer row must be added before
    // this panel. The column span of -1 stretches it to the right edge.
    OuterGrid->addWidget(Inner, OuterGrid->rowCount(), 0, 1, -1);
    return Inner;
}

// One reading in blue with its reset button beside it.
void PyrelStatusRow(QWidget *Panel, int Row, const char *Caption, const char *Value, const char *Button,
                    const char *ButtonCaption)
{
    PyrelBlueValue(PageLayout::AddReading(Panel, Row, 0, QLatin1String(Caption), Value).Value);
    // ButtonCaption is read only with a Button, so rows without a reset pass null for both.
    if (Button)
        PageLayout::AddButton(Panel, Row, 2, Button, QLatin1String(ButtonCaption));
}

}  // namespace

TFrameQH_SystemStatus::TFrameQH_SystemStatus(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_SystemStatus"));
    QFrame *RunTime = PageLayout::AddPanel(this, "PanelDevRunTime");
    PyrelStatusRow(RunTime, PageLayout::FirstRow(RunTime), "Device Run-Time", "LabelDevRunTime",
                   "ButtonDevRunTimeClear", "Reset Device Run-Time");
    QFrame *TOU = PageLayout::AddPanel(this, "PanelTimeZoneSettings");
    PyrelStatusRow(TOU, PageLayout::FirstRow(TOU), "TOU Schedules Settings?", "LabelTimeZoneSettingsIsRight",
                   nullptr, nullptr);

    QFrame *Flags = PageLayout::AddPanel(this, "PanelAlarmWaveFlag");
    PyrelStatusRow(Flags, PageLayout::FirstRow(Flags), "New Alarm Record?", "LabelNewAlarm",
                   "ButtonClearAlarmFlag", "Reset Alarm Log");
    // These three rows share an inner panel so that a model with the alarm log alone can hide them
    // together and keep the alarm row above. Its own grid counts rows from 0.
    QFrame *LogFlags = PyrelStatusInnerPanel(Flags, "PanelSOEWaveTrendFlag");
    PyrelStatusRow(LogFlags, 0, "New SOE Record?", "LabelNewSOE", "ButtonClearSOEFlag", "Reset SOE Log");
    PyrelStatusRow(LogFlags, 1, "New Waveform Record?", "LabelNewWave", "ButtonClearWaveFlag",
                   "Reset Waveform Log");
    PyrelStatusRow(LogFlags, 2, "New Trending Record?", "LabelNewTimeRec", "ButtonTimeRecStat",
                   "Reset Trending Log");

    QFrame *Pointers = PageLayout::AddPanel(this, "PanelAlarmWavePointer");
    PyrelStatusRow(Pointers, PageLayout::FirstRow(Pointers), "Newest Alarm Record No.", "LabelAlarmPointer",
                   nullptr, nullptr);
    QFrame *LogPointers = PyrelStatusInnerPanel(Pointers, "PanelSOEWaveTrendPointer");
    PyrelStatusRow(LogPointers, 0, "Newest SOE Record No.", "LabelSOEPointer", nullptr, nullptr);
    PyrelStatusRow(LogPointers, 1, "Newest Waveform Record No.", "LabelWavePointer", nullptr, nullptr);
    PyrelStatusRow(LogPointers, 2, "Newest Trending Record No.", "LabelTimeRecPointer", nullptr, nullptr);

    PageLayout::AddPanelButtom(this);
    FinishCreate({"PanelDevRunTime", "PanelTimeZoneSettings", "PanelAlarmWaveFlag", "PanelAlarmWavePointer"});
    auto *Form = qobject_cast<TFormPyrelForm *>(Device());
    // With any other device the model is unknown and all panels stay visible.
    if (Form)
        FitToModel(Form->Model());
    ConnectPyrelCommands(this, Form);
}

// A "Pyrel A" keeps no logs; a "Pyrel B" keeps only the alarm log and no time-of-use schedules;
// a "Pyrel C" has no time-of-use schedules either.
void TFrameQH_SystemStatus::FitToModel(int Model)
{
    // findChild searches nested children too, so it also reaches the inner panels. Each name here
    // has to be one that the constructor gave.
    const auto Hide = [this](const char *Panel) { findChild<QWidget *>(QLatin1String(Panel))->hide(); };
    switch (Model) {
    case xmA:
        Hide("PanelAlarmWaveFlag");
        Hide("PanelAlarmWavePointer");
        break;
    case xmB:
        Hide("PanelSOEWaveTrendFlag");
        Hide("PanelSOEWaveTrendPointer");
        Hide("PanelTimeZoneSettings");
        // Set before the call below, which returns at once while the flag is false.
        FAlarmOnly = true;
        FitToTextSize();
        break;
    case xmC:
        Hide("PanelTimeZoneSettings");
        break;
    default:
        break;
    }
}

// The designed height, or what the row needs at a larger text size.
void TFrameQH_SystemStatus::FitToTextSize()
{
    // On other models the layout alone decides the heights.
    if (!FAlarmOnly)
        return;
    for (const char *Panel : {"PanelAlarmWaveFlag", "PanelAlarmWavePointer"}) {
        auto *Alarm = findChild<QWidget *>(QLatin1String(Panel));
        // Lifts the height fixed by an earlier call before the new one is set.
        Alarm->setMinimumHeight(0);
        Alarm->setMaximumHeight(QWIDGETSIZE_MAX);
        // Hidden widgets do not count in a layout's size hint, so the inner panels must be hidden
        // before this. A hint of 30 gives 44, a hint of 60 gives 60.
        Alarm->setFixedHeight(std::max(AlarmOnlyPanelHeight, Alarm->sizeHint().height()));
    }
}
