// The status bar of the main window: panel 0 shows the hint under the mouse, panels 1 and 2 the
// traffic of the active window's connection, panel 3 the failure summary (LabelError).
#include "shell/main/frmMain.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "shell/controls/StatusPanelTexts.h"
#include "shell/controls/ValueLabel.h"
#include "shell/controls/ValueLabels.h"
#include "shell/main/frmDeviceManager.h"
#include "platform/Timer.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include <algorithm>

namespace {

const int PanelCount = 4;
const int PanelGap = 4;           // between a panel and the next
const int LabelErrorInset = 20;   // the failure label is this much narrower than its panel
const int StatusCountersDueMs = 1000;
const QString LabelErrorHint = QStringLiteral("Click the Device Manager menu/button to view details");

// The failure label's tip: its hint, then every device that the start could not serve, whose log
// files cannot be written just now or that lost rows, with the reasons and the rows waiting and
// lost.
QString FailureHint(const QList<IDeviceWindow *> &Devices)
{
    QString Hint = LabelErrorHint;
    for (const IDeviceWindow *Device : Devices) {
        const QString Trouble = Device->TroubleText();
        if (!Trouble.isEmpty())
            Hint += QLatin1Char('\n') + Device->windowTitle() + QStringLiteral(": ") + Trouble;
    }
    return Hint;
}

void ShowFailureCounts(QLabel *Label, const TStatusCounters &Counters)
{
    const QString Text = QStringLiteral("Com Failure= %1, Log Failure= %2")
                             .arg(Counters.CommFailure)
                             .arg(Counters.LogFailure);
    if (Text == Label->text())
        return;
    Label->setText(Text);
    const bool Failing = Counters.CommFailure > 0 || Counters.LogFailure > 0;
    Label->setStyleSheet(Failing ? QStringLiteral("color: red;") : QString());
}

}  // namespace

void TFormZorletta::BuildStatusBar()
{
    QStatusBar *Bar = statusBar();
    Bar->setObjectName(QStringLiteral("StatusBar"));
    for (int Panel = 0; Panel < int(StatusPanels.size()); ++Panel) {
        auto *Label = new TValueLabel(Bar);
        StatusPanels[Panel] = Label;
        Label->setObjectName(QStringLiteral("StatusPanel%1").arg(Panel));
        Label->setTextFormat(Qt::PlainText);
        // Of fixed height as of fixed width (LayoutStatusPanels): a new traffic text then
        // repaints its panel without laying out the bar and the main window again.
        Label->setFixedHeight(Label->sizeHint().height());
        // Opaque, so that repainting a panel does not repaint the bar and the window behind it.
        Label->SetFillsGround(true);
        if (Panel > 0)
            TValueLabels::DrawUnshaped(Label);   // frames in hex
    }
    LabelError = new QLabel(Bar);
    LabelError->setObjectName(QStringLiteral("LabelError"));
    LabelError->setToolTip(LabelErrorHint);
    // Hints replace the normal widget (panel 0) while they are shown; the others stay.
    Bar->addWidget(StatusPanels[0], 1);
    Bar->addPermanentWidget(StatusPanels[1], 1);
    Bar->addPermanentWidget(StatusPanels[2], 1);
    Bar->addPermanentWidget(LabelError, 1);
    Bar->installEventFilter(this);
    PanelTexts = new TStatusPanelTexts({StatusPanels.begin(), StatusPanels.end()}, this);
}

// Four panels of a quarter of the bar each, whatever their texts; panel 0 gives its room to the
// hint while one is shown.
void TFormZorletta::LayoutStatusPanels()
{
    const int Panel = statusBar()->width() / PanelCount;
    for (QLabel *Label : StatusPanels)
        Label->setFixedWidth(std::max(Panel - PanelGap, 0));
    LabelError->setFixedWidth(std::max(Panel - LabelErrorInset, 0));
    if (PanelTexts)
        PanelTexts->ShowElided();
}

bool TFormZorletta::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == statusBar() && Event->type() == QEvent::Resize)
        LayoutStatusPanels();
    if (Watched == MdiArea->viewport()
        && (Event->type() == QEvent::ChildAdded || Event->type() == QEvent::ChildPolished
            || Event->type() == QEvent::ChildRemoved)) {
        FDeviceWindows.reset();
        ActionsDue();   // the device windows counted
    }
    return QMainWindow::eventFilter(Watched, Event);
}

// The traffic panels change with every transaction; they are repainted (and their frames made
// into text) once a second.
QString TFormZorletta::StatusPanelText(int Panel) const
{
    return PanelTexts->Text(Panel);
}

void TFormZorletta::SetStatusPanelText(int Panel, const QString &Text)
{
    PanelTexts->SetText(Panel, Text);
}

TTrafficText TFormZorletta::StatusPanelTraffic(int Panel) const
{
    return PanelTexts->Traffic(Panel);
}

void TFormZorletta::SetStatusPanelTraffic(int Panel, const TTrafficText &Traffic)
{
    PanelTexts->SetText(Panel, Traffic);
}

void TFormZorletta::SetStatusPanelTrafficBeforeAnswer(int Panel, const TTrafficText &Traffic)
{
    PanelTexts->SetTextBeforeAnswer(Panel, Traffic);
}

void TFormZorletta::UpdateStatusCounters()
{
    const QList<IDeviceWindow *> Devices = DeviceWindows();
    const TStatusCounters Before = StatusCounters;
    StatusCounters = CountStatus(Devices);
    for (IDeviceWindow *Device : Devices)
        Device->CountedShare = Device->StatusShare();
    if (StatusCountersDue)
        StatusCountersDue->stop();
    if (const QString Hint = FailureHint(Devices); Hint != LabelError->toolTip())
        LabelError->setToolTip(Hint);
    // Asked after every answer: the text is made again only when a count changed or it is not
    // shown yet.
    if (!Context.Connections.AnyStarted())
        LabelError->clear();
    else if (LabelError->text().isEmpty() || StatusCounters != Before)
        ShowFailureCounts(LabelError, StatusCounters);
    if (DeviceManager)
        DeviceManager->UpdateTotals();
}

// After every transaction: counting every window is a work that grows with the windows, so
// the answering device's share changes the counters by itself: its share as counted leaves them
// and the new one comes in (every window's state changes at the first answers after a start).
// Only a change of whether its logging fails, or of whether it is in Failure (its caption, which
// the label's tip names it by, changes with it), counts every window at once, as does a label
// that does not show the counts yet. A turn may also change other
// windows (a logging cycle closed as the priority pass went by, requests dropped); they are
// counted within a second.
void TFormZorletta::UpdateStatusCountersAfter(IDeviceWindow *Device)
{
    const IDeviceWindow::TStatusShare Share =
        Device ? Device->StatusShare() : IDeviceWindow::TStatusShare{};
    if (!Device || Share.LogFails != Device->CountedShare.LogFails
        || (Share.State == csFailure) != (Device->CountedShare.State == csFailure)
        || LabelError->text().isEmpty() || !Context.Connections.AnyStarted()) {
        UpdateStatusCounters();
        return;
    }
    if (Share != Device->CountedShare) {
        CountShare(StatusCounters, Device->CountedShare, -1);
        CountShare(StatusCounters, Share, 1);
        Device->CountedShare = Share;
        ShowFailureCounts(LabelError, StatusCounters);
        if (DeviceManager)
            DeviceManager->UpdateTotals();
    }
    if (!StatusCountersDue) {
        StatusCountersDue = new TTimer(this);
        StatusCountersDue->setSingleShot(true);
        StatusCountersDue->setInterval(StatusCountersDueMs);
        StatusCountersDue->OnTimer = [this] { UpdateStatusCounters(); };
    }
    if (!StatusCountersDue->isEnabled())
        StatusCountersDue->start();
}
