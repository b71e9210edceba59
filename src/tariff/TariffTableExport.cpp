/*
 * Flattens the tariff groups into one grid of lines and hands such a grid to the shared writer, so
 * the text and CSV forms differ only in the separator. Each save returns whether it succeeded.
 */
#include "tariff/TariffTableExport.h"

#include "platform/TableExport.h"
#include "shell/device/frmDeviceLogic.h"

QList<QStringList> TariffTableExport::Lines(const QList<TTariffExportGroup> &Groups)
{
    QList<QStringList> Result;
    for (const TTariffExportGroup &Group : Groups) {
        if (!Result.isEmpty())
            Result.append(QStringList());
        Result.append(QStringList{QLatin1Char('(') + Group.Caption + QLatin1Char(')')} + Group.Columns);
        Result += Group.Rows;
    }
    return Result;
}

bool TariffTableExport::SaveTableAsText(const QList<QStringList> &Lines, const QString &FileName)
{
    return TTableExport::SaveAsLines(Lines, FileName, QLatin1Char('\t'));
}

bool TariffTableExport::SaveTableAsCsv(const QList<QStringList> &Lines, const QString &FileName)
{
    return TTableExport::SaveAsLines(Lines, FileName, QLatin1Char(','));
}

bool TariffTableExport::SaveTableAsExcel(TFormDeviceLogic *Device, const QList<QStringList> &Lines,
                                         const QString &FileName)
{
    // The order counts: a null Device or a failed connection stops the chain before the workbook
    // is saved.
    return Device && Device->ConnectExcel() && TTableExport::SaveAsWorkbook(Lines, FileName);
}
