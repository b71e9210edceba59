/*
 * Settles the name and format of an export file and hands the list to the device's matching
 * exporter. AskExportFile gets a name and a type from the dialog, ExportFileOf derives the format,
 * and ChooseExportFile asks before an appended extension replaces an existing file. An empty
 * optional from any of them ends the export before SaveListViewAs is called.
 */
#include "shell/device/SaveRule.h"

#include "platform/Prompt.h"
#include "shell/device/frmDeviceLogic.h"

#include <QFileInfo>

namespace {

struct TExportType
{
    const char *Extension;
    TExportFormat Format;
};

// In the order of the dialog's file types.
const TExportType Types[] = {
    {".txt", TExportFormat::Text},
    {".csv", TExportFormat::Csv},
    {".xls", TExportFormat::Excel},
};

}  // namespace

QString ExportFileFilter()
{
    // Must list the types in the order of Types: the dialog's index, counted from 1, picks the row
    // there.
    return QStringLiteral("Text file (*.txt)|*.txt|CSV file (*.csv)|*.csv|Excel file (*.xls)|*.xls");
}

std::optional<TExportFile> ExportFileOf(const QString &FileName, int FilterIndex)
{
    for (const TExportType &Type : Types) {
        if (FileName.endsWith(QLatin1String(Type.Extension), Qt::CaseInsensitive))
            return TExportFile{FileName, Type.Format, false};
    }
    // The index matters only for a name without a known extension: "a.CSV" with index 1 has
    // already been returned as Csv.
    if (FilterIndex < 1 || FilterIndex > int(std::size(Types)))
        return std::nullopt;
    const TExportType &Type = Types[FilterIndex - 1];
    return TExportFile{FileName + QLatin1String(Type.Extension), Type.Format, true};
}

std::optional<TExportFile> ChooseExportFile(const QString &FileName, int FilterIndex)
{
    std::optional<TExportFile> File = ExportFileOf(FileName, FilterIndex);
    // FileName includes the appended extension here, so the file looked for is the one that would
    // be written: "x.dat" with type 2 checks "x.dat.csv".
    if (!File || !File->ExtensionAppended || !QFileInfo::exists(File->FileName))
        return File;
    const QString Question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(File->FileName).fileName());
    if (Prompt::message(QStringLiteral("Confirm"), Question, PromptIcon::Warning,
                        PromptYes | PromptNo, PromptNo)
        != PromptYes)
        return std::nullopt;
    return File;
}

std::optional<TExportFile> AskExportFile(const QString &Proposed)
{
    QString FileName = Proposed;
    int FilterIndex = 1;
    if (!Prompt::saveFile(QStringLiteral("Save As"), ExportFileFilter(), FileName, FilterIndex))
        return std::nullopt;
    return ChooseExportFile(FileName, FilterIndex);
}

bool SaveListViewAs(TFormDeviceLogic *Device, QTreeWidget *ListView, const TExportFile &File)
{
    if (!Device || !ListView)
        return false;
    switch (File.Format) {
    case TExportFormat::Text: return Device->SaveListViewAsText(ListView, File.FileName);
    case TExportFormat::Csv: return Device->SaveListViewAsCsv(ListView, File.FileName);
    case TExportFormat::Excel: return Device->SaveListViewAsExcel(ListView, File.FileName);
    }
    // Reached only by a Format value that is none of the enumerators.
    return false;
}

void SaveListViewByDialog(TFormDeviceLogic *Device, QTreeWidget *ListView)
{
    if (const std::optional<TExportFile> File = AskExportFile())
        SaveListViewAs(Device, ListView, *File);
}
