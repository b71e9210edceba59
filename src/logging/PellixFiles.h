#pragma once

#include "comm/poller/ProgramContext.h"
#include "logging/PellixCells.h"
#include "logging/TextLogFile.h"
#include "platform/DateTime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class IDeviceWindow;
class TLogWorkbook;

// The summary files of the main window: the logging devices that share interval, unit, file
// duration, format and folder form a group, and per row time one line holds each member's
// energy or demand side by side and their sum. Text and CSV files per item
// (Path/yyyymmdd.EP_IMP.csv ...) or one workbook (Path/yyyymmdd.xls), from the "Mon_Device"
// templates.
class TPellixFiles
{
public:
    static constexpr int MaxMembers = MaxSummaryColumns - 2;

    // Options: the logging options the files follow; they outlive the object.
    explicit TPellixFiles(const TLogOptions &Options);
    ~TPellixFiles();
    TPellixFiles(const TPellixFiles &) = delete;
    TPellixFiles &operator=(const TPellixFiles &) = delete;

    const TLogOptions &Options;

    // The group of a logging run, in window order.
    QList<IDeviceWindow *> PellixMembers;
    int PellixReportedCount = 0;   // members whose row of the cycle was written; -9999 after
                                   // the summary row
    bool PellixLogsEnergy = false;
    bool PellixLogsDemand = false;
    int PellixFormat = 0;          // 0 Text, 1 CSV, 2 workbook
    QString PellixPath;
    QString PellixFileDate;        // "yyyymmdd"
    TDateTime PellixRowTime = 0;
    int PellixRow = 0;
    bool PellixRowWritten = false;
    std::array<TTextLogFile, PellixItemCount> PellixBuffers;   // EP_IMP, EP_EXP, EP_TOTAL, DMD_P
    std::unique_ptr<TLogWorkbook> PellixWorkbook;   // saved in the background, as a device's

    // Forms the group from the device windows (with the summary option set): logging devices
    // that log Energy or Demand and match the first of them, at most MaxMembers.
    void FormPellixGroup(const QList<IDeviceWindow *> &Devices);

    // Opens the group's files for PellixFileDate: today's continued with Resume, else new ones.
    // A template that cannot be read raises ELogFileError.
    void OpenPellixFiles(bool Resume);
    void OpenPellixTextFiles(bool Resume);
    void OpenPellixWorkbook(bool Resume);
    // Writes the summary row of the cycle (once per cycle, when Row is the group's row); raises
    // ELogFileError when a file could not be written.
    void WritePellixRow(int Row);
    void WriteTextPellixRow(int Row);
    void WriteExcelPellixRow(int Row);
    void ClosePellixWorkbook();
    void ClearPellixBuffers();

    // The items the group has files of, in order.
    QList<TPellixItem> GroupItems() const;
    // "Time", each member's log file name, "Sum".
    QStringList HeaderTitles() const;

private:
    // Holds the workbook and tells what it says once: today's left (Note), another program's
    // save taken, or left for the next workbook, which then takes the rows.
    void WatchPellixWorkbook(std::unique_ptr<TLogWorkbook> Book, const QString &Note);
    bool AcceptPellixRow(int &Row);
    bool Matches(const IDeviceWindow &First, const IDeviceWindow &Candidate) const;

    QObject FContext;   // for calls after the workbook's own call has returned
};
