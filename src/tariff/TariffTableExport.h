#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TFormDeviceLogic;

// One table of a tariff page as it is saved: the group's caption, the five tariff captions, and
// per row its caption and the five value texts as shown.
struct TTariffExportGroup
{
    QString Caption;
    QStringList Columns;
    QList<QStringList> Rows;   // caption, then the values from Sharp to Total
};

// The saved form of the tables of a tariff page: a grid of lines of fields, written as text
// (TAB), CSV (",", fields quoted where they hold the separator) or as a workbook whose row n and
// column k hold field k of line n.
class TariffTableExport
{
public:
    // Per group, top to bottom: "(caption)" and the tariff captions, then its rows; one empty
    // line between two groups, none at the end. The caller passes the visible groups only.
    static QList<QStringList> Lines(const QList<TTariffExportGroup> &Groups);

    static bool SaveTableAsText(const QList<QStringList> &Lines, const QString &FileName);
    static bool SaveTableAsCsv(const QList<QStringList> &Lines, const QString &FileName);
    // Nothing is written when the device's workbook layer is not available (it has said so).
    static bool SaveTableAsExcel(TFormDeviceLogic *Device, const QList<QStringList> &Lines,
                                 const QString &FileName);
};
