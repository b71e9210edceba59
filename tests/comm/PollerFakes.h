/*
 * Stands in for the two sides the poller talks to, so that a test can script its input and check
 * what it did. TFakeDevice supplies requests from its public fields and notes most poller
 * callbacks in a journal; several devices can share one journal, which then shows their order
 * across devices. TFakeHost keeps the status panels in plain arrays and registers itself as the
 * host while it lives. The remaining overrides do nothing or give a fixed answer.
 */
#pragma once

#include "TestContext.h"

#include "comm/poller/PollerHost.h"
#include "comm/poller/DeviceWindow.h"

#include <QStringList>
#include <stdexcept>

// A device window that hands out scripted requests and writes what the poller asks of it into a
// shared journal: "A log", "A display", "A f03 4096 2", "A error 1", "A after".
class TFakeDevice : public IDeviceWindow
{
    Q_OBJECT
public:
    TFakeDevice(const QString &Name, quint8 Address, QStringList *Journal,
                const TProgramContext &Context = DefaultContext())
        : IDeviceWindow(Context), Name(Name), Journal(Journal)
    {
        DevAddr = Address;
        DevMemo = Name;
    }

    QString Name;
    // Not owned, so it must outlive the device; with null nothing is noted.
    QStringList *Journal;
    QStringList Priority;          // requests NextLogQuery gives, first first
    // Given again at every display query, whereas a Priority entry is used up.
    QString Display = QStringLiteral("01,03,40,00,00,02");
    bool Unit254 = false;
    bool ThrowOnRegisters = false;
    bool ThrowOnDisplay = false;
    bool ThrowOnAfter = false;
    // Set by the test; NextLogQuery does not change it.
    int LogQueries = 0;
    int AfterCount = 0;

    bool NextLogQuery(QString &FmtData) override
    {
        // With nothing queued FmtData stays as it was and no line is written, so the journal shows
        // only the log queries that gave a request.
        if (Priority.isEmpty())
            return false;
        Note(QStringLiteral("log"));
        FmtData = Priority.takeFirst();
        return true;
    }
    void NextDisplayQuery(QString &FmtData) override
    {
        // Noted before the throw, so the journal shows the attempt even when it fails.
        Note(QStringLiteral("display"));
        if (ThrowOnDisplay)
            throw std::runtime_error("display request failed");
        FmtData = Display;
    }
    void HandleResponseError(bool NoResponse) override
    {
        // The flag is written as a number: 1 for no response, 0 for any other error.
        Note(QStringLiteral("error %1").arg(int(NoResponse)));
    }
    void HandleExceptionResponse(quint8 FuncCode, int Code) override
    {
        Note(QStringLiteral("exception %1 %2").arg(FuncCode).arg(Code));
    }
    void HandleReadCoils(quint16 A, const QVector<bool> &V) override
    {
        Note(QStringLiteral("f01 %1 %2").arg(A).arg(V.size()));
    }
    void HandleReadInputs(quint16 A, const QVector<bool> &V) override
    {
        Note(QStringLiteral("f02 %1 %2").arg(A).arg(V.size()));
    }
    void HandleReadRegisters(quint16 A, const QVector<quint16> &V) override
    {
        // The start address and the number of values are noted, not the values: two registers from
        // 0x1000 give "f03 4096 2". The note precedes the throw here as well.
        Note(QStringLiteral("f03 %1 %2").arg(A).arg(V.size()));
        if (ThrowOnRegisters)
            throw std::runtime_error("capture failed");
    }
    void HandleWriteRegisters(quint16 A, quint16 N) override
    {
        Note(QStringLiteral("f10 %1 %2").arg(A).arg(N));
    }
    void AfterResponse() override
    {
        // Leaves a count instead of a journal line, and counts the call even when it then throws.
        ++AfterCount;
        if (ThrowOnAfter)
            throw std::runtime_error("after-response failed");
    }
    bool QueueInitialQueries() override { return true; }
    // Drops the scripted requests, so a test that polls again after a stop has to fill Priority
    // anew.
    void PollingStopped() override { Priority.clear(); }
    void NotifyViewLinkState() override {}
    bool AcceptsUnit254() const override { return Unit254; }
    QString BuildCaption(const QString &) const override
    {
        // Shows in the caption whether Connection is set, so a test can check the link through the
        // text.
        return Name + (Connection ? QStringLiteral(" (linked)") : QStringLiteral(" (free)"));
    }
    bool CheckPassword() override { return true; }
    bool ImportSettingsFile(const QString &, TSettingsImport &) override { return true; }
    void ExportSettings(const QString &, bool) override {}
    bool SendAllSettings() override { return true; }
    void FreeView() override {}
    bool StartLogCycle() override { return true; }
    void EndLogCycle() override {}
    int LogQueryCount() const override { return LogQueries; }
    void OpenLogFiles(bool) override {}
    void WriteLogRow(int) override {}
    void CloseLogWorkbook() override {}
    void ClearLogBuffers() override {}
    std::array<bool, 10> MonItemChoice() const override { return {}; }
    void SetMonItemChoice(const std::array<bool, 10> &) override {}
    void RequestClockSync() override {}
    void DropQueuedReads() override {}
    void ShowFirstReadingPage() override {}

    void Activate() { FormActivate(); }

private:
    void Note(const QString &What)
    {
        if (Journal)
            Journal->append(Name + QLatin1Char(' ') + What);
    }
};

// The main window's part: the active device window and the four status panels.
class TFakeHost : public IPollerHost
{
public:
    // The destructor installs null whatever host is current, so hosts should not overlap: the end
    // of one would also remove the other.
    TFakeHost() { Install(this); }
    ~TFakeHost() override { Install(nullptr); }

    IDeviceWindow *Active = nullptr;
    // Panel numbers index these arrays unchecked and must be 0 to 3.
    QString Panels[4];
    TTrafficText Traffic[4];
    int CounterUpdates = 0;

    IDeviceWindow *ActiveDeviceWindow() const override { return Active; }
    QString StatusPanelText(int Panel) const override { return Panels[Panel]; }
    void SetStatusPanelText(int Panel, const QString &Text) override
    {
        // Goes through the traffic setter so that Panels and Traffic change together, with an
        // empty frame for plain text.
        SetStatusPanelTraffic(Panel, TTrafficText{Text, {}, false});
    }
    // The panel's text is read back from Panels (which a test may set): its frame is that
    // text's.
    TTrafficText StatusPanelTraffic(int Panel) const override
    {
        // If a test sets Panels[1] directly, Traffic[1] no longer matches; the answer is then
        // built from the new text with an empty frame instead of the old one.
        return Traffic[Panel].Text() == Panels[Panel] ? Traffic[Panel]
                                                      : TTrafficText{Panels[Panel], {}, false};
    }
    void SetStatusPanelTraffic(int Panel, const TTrafficText &Text) override
    {
        Traffic[Panel] = Text;
        Panels[Panel] = Text.Text();
    }
    void SetStatusPanelTrafficBeforeAnswer(int Panel, const TTrafficText &Text) override
    {
        // Stored like any other traffic, so a test cannot tell from the panels which of the two
        // calls was made.
        SetStatusPanelTraffic(Panel, Text);
    }
    void UpdateStatusCounters() override { ++CounterUpdates; }
};
