#pragma once

#include <QString>

#include <optional>

class QTreeWidget;
class TFormDeviceLogic;

// How the list and table exports of the pages choose their file and format. A save dialog
// offers the three file types of ExportFileFilter; the name's extension decides the format,
// without regard to case; any other name gets the extension of the type chosen in the dialog
// appended ("x.dat" as text becomes "x.dat.txt"). The dialog asks before a typed name replaces
// a file, but an appended extension can name another existing file: then the rule asks too.

enum class TExportFormat { Text, Csv, Excel };

struct TExportFile
{
    QString FileName;
    TExportFormat Format;
    bool ExtensionAppended = false;
};

// "Text file (*.txt)|*.txt|CSV file (*.csv)|*.csv|Excel file (*.xls)|*.xls": types 1, 2, 3.
QString ExportFileFilter();

// The file and format for the name chosen and the type index (1..3) of the dialog. Without a
// known extension and with a type outside 1..3 there is none. Decides only; asks nothing.
std::optional<TExportFile> ExportFileOf(const QString &FileName, int FilterIndex);

// The save rule: ExportFileOf, and when it appended an extension and a file of that name
// exists, "Confirm" with Yes and No whether to replace it. None: nothing to write (no format,
// or the user keeps the file).
std::optional<TExportFile> ChooseExportFile(const QString &FileName, int FilterIndex);

// The save dialog of the exports (prompt service), proposing the name Proposed, then the save
// rule. None when the dialog is cancelled or the rule gives no file.
std::optional<TExportFile> AskExportFile(const QString &Proposed = QString());

// A report list saved through the device's list exporters in the file's format; false when the
// file was not written (the exporter has said why).
bool SaveListViewAs(TFormDeviceLogic *Device, QTreeWidget *ListView, const TExportFile &File);

// The Save button of the list pages: dialog, rule, export. Nothing when the dialog is cancelled.
void SaveListViewByDialog(TFormDeviceLogic *Device, QTreeWidget *ListView);
