/*
 * Holds the behaviour common to device windows: the logging interval, the trouble texts, and the
 * link to the MDI sub-window around the widget. Changes to notes end in NotifyLogTrouble, which
 * compares the composed text with the one last announced before it refreshes anything. Activation
 * arrives as a state change of the sub-window, which event() starts to watch whenever the widget
 * gets a new parent. The log item queries here are defaults for windows that log nothing.
 */
#include "comm/poller/DeviceWindow.h"

#include "comm/poller/PollerHost.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>
#include <array>

QString CommStateText(TCommState State)
{
    static const std::array<const char *, 3> Texts = {"Unknown", "Normal", "Failure"};
    const int i = int(State);
    // Texts follows the order of TCommState; a value outside it reads as "Unknown" instead of
    // indexing past the array.
    return QString::fromLatin1(i >= 0 && i < int(Texts.size()) ? Texts[i] : Texts[0]);
}

IDeviceWindow::IDeviceWindow(const TProgramContext &Context, QWidget *parent)
    : QWidget(parent), Context(Context)
{
}

IDeviceWindow::~IDeviceWindow() = default;

bool IDeviceWindow::ImportSettings(const QString &FileName, QStringList *Missing)
{
    TSettingsImport Import;
    const bool Imported = ImportSettingsFile(FileName, Import);
    // A refused file yields an empty list, whatever the import had noted before it gave up.
    if (Missing)
        *Missing = Imported ? Import.Missing : QStringList();
    return Imported;
}

TSettingsImport IDeviceWindow::ImportOwnSettings(const QString &FileName)
{
    TSettingsImport Import;
    Import.Own = true;
    Import.Loaded = ImportSettingsFile(FileName, Import);
    return Import;
}

// The five counters go together: Reset Counters zeroes all of them.
void IDeviceWindow::ResetCounters()
{
    SentCount = 0;
    ErrorCount = 0;
    NoResponseCount = 0;
    LostCount = 0;
    LostLastLog = 0;
}

int IDeviceWindow::LogIntervalSeconds() const
{
    // The default of 15 with MonUnitIsSec false gives 900 seconds; an interval of 0 or less counts
    // as 1 second.
    const int Seconds = MonUnitIsSec ? MonIntervalMin : MonIntervalMin * 60;
    return Seconds < 1 ? 1 : Seconds;
}

IDeviceWindow::TLogInterval IDeviceWindow::ChosenLogInterval() const
{
    return OwnLogInterval.value_or(TLogInterval{MonIntervalMin, MonUnitIsSec});
}

void IDeviceWindow::RaiseLogIntervalForRun(int Seconds)
{
    static constexpr int MonIntervalHigh = 1440;
    if (LogIntervalSeconds() >= Seconds)
        return;
    // Only the first raise of a run saves the interval. A second one would otherwise save the
    // raised value as the user's own.
    if (!OwnLogInterval)
        OwnLogInterval = TLogInterval{MonIntervalMin, MonUnitIsSec};
    // A window set to 15 seconds and raised to 90 stays in seconds and takes 90.
    if (MonUnitIsSec && Seconds <= MonIntervalHigh) {
        MonIntervalMin = Seconds;
        return;
    }
    // Minutes are rounded up, so the interval is not shorter than asked: 2000 seconds become (2000
    // + 59) / 60 = 34 minutes, or 2040 seconds. Anything above 1440 minutes is held at 1440, which
    // is then less than Seconds asked for.
    MonUnitIsSec = false;
    MonIntervalMin = std::min(MonIntervalHigh, (Seconds + 59) / 60);
}

void IDeviceWindow::RestoreChosenLogInterval()
{
    if (!OwnLogInterval)
        return;
    MonIntervalMin = OwnLogInterval->Min;
    MonUnitIsSec = OwnLogInterval->UnitIsSec;
    // Emptying it marks the run as over: ChosenLogInterval reads the live fields again, and the
    // next raise saves afresh.
    OwnLogInterval.reset();
}

bool IDeviceWindow::LogsItem(LogItem) const
{
    return false;
}

bool IDeviceWindow::LogItemValid(LogItem) const
{
    return false;
}

QVector<double> IDeviceWindow::LogItemValues(LogItem) const
{
    return {};
}

QString IDeviceWindow::MeterFirmwareText() const
{
    return QString();
}

namespace {

QString Rows(int Count, const char *What)
{
    return QStringLiteral("%1 %2 %3")
        .arg(Count)
        .arg(Count == 1 ? QStringLiteral("row") : QStringLiteral("rows"), QLatin1String(What));
}

}  // namespace

QString IDeviceWindow::LogTroubleText() const
{
    QStringList Counts;
    // With an error text the waiting count is given even at zero. "Disk full" with 3 rows waiting
    // and 1 lost gives "Disk full (3 rows waiting, 1 row lost)".
    if (const int Waiting = LogRowsWaiting(); Waiting > 0 || !LogErrorText.isEmpty())
        Counts << Rows(Waiting, "waiting");
    if (LogRowsLost > 0)
        Counts << Rows(LogRowsLost, "lost");
    if (Counts.isEmpty())
        return LogErrorText;
    const QString List = Counts.join(QStringLiteral(", "));
    return LogErrorText.isEmpty() ? List : LogErrorText + QStringLiteral(" (") + List + QLatin1Char(')');
}

IDeviceWindow::TStatusShare IDeviceWindow::StatusShare() const
{
    // The values follow the field order of TStatusShare: State, Logs, LogFails.
    return {CommState, MonEnabled && Connection, LostLastLog > 0 || !LogErrorText.isEmpty()};
}

QString IDeviceWindow::TroubleText() const
{
    QString Log = LogTroubleText();
    if (DeviceNotes.isEmpty())
        return Log;   // the usual case, asked of every device after every answer
    QStringList Parts = DeviceNotes;
    if (!Log.isEmpty())
        Parts << Log;
    return Parts.join(QStringLiteral("; "));
}

void IDeviceWindow::AddDeviceNote(const QString &Note)
{
    if (DeviceNotes.contains(Note))
        return;
    DeviceNotes << Note;
    NotifyLogTrouble();
}

void IDeviceWindow::RemoveDeviceNotes(const QString &Start)
{
    if (DeviceNotes.removeIf([&](const QString &Note) { return Note.startsWith(Start); }) > 0)
        NotifyLogTrouble();
}

void IDeviceWindow::NotifyLogTrouble()
{
    const QString Text = TroubleText();
    if (Text == FLogTroubleShown)
        return;
    // Stored before the signal goes out, so a receiver that leads back here with the same text
    // ends at the comparison above.
    FLogTroubleShown = Text;
    emit DeviceRowChanged();
    if (IPollerHost *Host = IPollerHost::Current())
        Host->UpdateStatusCounters();
}

void IDeviceWindow::PostLogRowReady(int Row)
{
    // Posted to the window itself: a window closed before the call runs takes the call with it.
    QMetaObject::invokeMethod(this, [this, Row] { emit LogRowReady(Row); }, Qt::QueuedConnection);
}

bool IDeviceWindow::event(QEvent *Event)
{
    if (Event->type() == QEvent::ParentChange)
        WatchSubWindow();
    else if (Event->type() == QEvent::WindowTitleChange) {
        // Set for a title change from any source; Caption is copied in the same step so that both
        // describe the same title.
        CaptionWritten = true;
        Caption = windowTitle();
    }
    return QWidget::event(Event);
}

void IDeviceWindow::WatchSubWindow()
{
    auto *Sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!Sub)
        return;
    // UniqueConnection keeps a return to the same sub-window from connecting twice, which would
    // report each activation twice. Leaving a sub-window does not disconnect it; the slot sorts
    // out its signals by sender.
    connect(Sub, &QMdiSubWindow::windowStateChanged, this, &IDeviceWindow::SubWindowStateChanged,
            Qt::UniqueConnection);
}

void IDeviceWindow::SubWindowStateChanged(Qt::WindowStates Old, Qt::WindowStates New)
{
    if (sender() != parentWidget())
        return;   // a sub-window this widget has left
    // Only a flip of the active flag counts: maximizing a window that stays active calls neither
    // handler.
    if (!(Old & Qt::WindowActive) && (New & Qt::WindowActive))
        FormActivate();
    else if ((Old & Qt::WindowActive) && !(New & Qt::WindowActive))
        FormDeactivate();
}

void IDeviceWindow::FormActivate()
{
    emit Activated();
}

void IDeviceWindow::FormDeactivate()
{
    emit Deactivated();
}
