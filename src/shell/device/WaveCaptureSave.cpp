/*
 * Picks the table writer for the chosen export format and hands its result back; a format outside
 * the three cases writes nothing and returns false.
 */
#include "shell/device/WaveCaptureSave.h"

#include "platform/TableExport.h"

bool SaveWaveCapture(const TExportFile &File, const QList<QStringList> &Rows)
{
    switch (File.Format) {
    case TExportFormat::Text:
        return TTableExport::SaveAsLines(Rows, File.FileName, QLatin1Char('\t'));
    case TExportFormat::Csv:
        return TTableExport::SaveAsLines(Rows, File.FileName, QLatin1Char(','));
    case TExportFormat::Excel:
        return TTableExport::SaveAsWorkbook(Rows, File.FileName, TWorkbookCells::AllText);
    }
    return false;
}
