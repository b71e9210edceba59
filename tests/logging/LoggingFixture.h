#pragma once

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "TestSeries.h"

#include "comm/poller/LogItems.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TLogWorkbook;

#include <initializer_list>
#include <memory>
#include <vector>
#include <ostream>

inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// The bytes of a log file holding Texts as its lines.
inline QByteArray Lines(std::initializer_list<QString> Texts)
{
    QByteArray Bytes;
    for (const QString &Text : Texts)
        Bytes += Text.toUtf8() + "\r\n";
    return Bytes;
}

// A series that logs Real-Time (3 values), Demand (2 values), Counter (2 inputs), PulseInput and
// AnalogInput (2 channels each): one request per switched-on item.
class TLogTestDevice : public TTestDevice
{
    Q_OBJECT
public:
    using TTestDevice::TTestDevice;
    static TLogTestDevice *NewLogDevice(const TProgramContext &Context);

    bool StartLogCycle() override;
    int LogQueryCount() const override;
    QStringList LogRequests() const;
};

// A temporary program folder with templates ("Mon_Test": text, CSV and a workbook with a sheet
// per item, each with the header "Time,A,B,C"; the summary templates "Mon_Device" as the build
// makes them) and a log folder, the fake clock at 2024-01-05 10:00, and the program's context
// with the logging options at their defaults once the main window was shown, which the
// connection and the devices made here read.
class LoggingTest : public ::testing::Test
{
protected:
    LoggingTest();
    ~LoggingTest() override;

    // A logging device on Connection writing Text (0) or CSV (1) files named "Meter 1".
    std::unique_ptr<TLogTestDevice> NewDevice(int Format = 1);
    void WriteTemplate(const QString &Item, const QByteArray &Text);
    void WriteFile(const QString &Name, const QByteArray &Bytes);
    QByteArray LogBytes(const QString &Name) const;   // a file of the log folder
    QString LogPath(const QString &Name) const;
    // "Meter 1.20240105.<Item>.csv" (Csv) or ".txt"
    static QString LogName(const QString &Item, bool Csv = true, const QString &Date = "20240105");
    // The time stamp text of the clock's current time, seconds kept.
    QString Stamp() const;
    // One row cycle of a device: start, fill values as valid, accept the row.
    void FillRow(TLogTestDevice &Device, double Base);
    // Logs Count rows into the device's workbook, Step milliseconds apart, the values of each the
    // number of stamps before it, adds their stamps to Stamps, and waits for the writes.
    void LogWorkbookRows(TLogTestDevice &Device, QStringList &Stamps, int Count, qint64 Step = 1000);
    // "Meter 1.20240105.xls", or its successor "Meter 1.20240105.<Number>.xls".
    static QString BookName(int Number = 1, const QString &Date = "20240105");
    // Writes the device's log workbook file now (rows otherwise reach it at most once a minute)
    // and waits until no write runs in the background; fails the test after a deadline.
    static void WaitForSaves(const TLogTestDevice &Device);
    static void WaitForSaves(TLogWorkbook *Book);

    FakeClock Clock{QDateTime(QDate(2024, 1, 5), QTime(10, 0))};
    QTemporaryDir Dir;
    QString LogDir;
    TProgramContext Context;
    TTestConnection Connection{false, true, Context};
};

class TDataLogging;

// The logging part of the main window over devices the test adds.
class DataLoggingTest : public LoggingTest
{
protected:
    DataLoggingTest();
    ~DataLoggingTest() override;

    TLogTestDevice *Add(std::unique_ptr<TLogTestDevice> Device);
    // The connection serves the device's logging requests; each answer fills its values.
    void Serve(TLogTestDevice &Device, double Value);

    std::unique_ptr<TDataLogging> Logging;
    QList<IDeviceWindow *> Windows;
    std::vector<std::unique_ptr<TLogTestDevice>> Owned;
};
