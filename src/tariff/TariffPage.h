#pragma once

#include "shell/PageFrame.h"
#include "tariff/Tariff.h"
#include "tariff/TariffTableExport.h"

#include <QList>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TEnergyLabel;
class TTariffDemandTable;

// The skeleton every energy-by-tariff page shares: group boxes of energy and maximum-demand
// tables with their caption labels, the clear buttons under a demand table, and the Save button
// that writes the visible tables as text, CSV or a workbook. A page holds no data of its own:
// the view's decoder writes the value labels and Save reads them back.
class TTariffPage : public TPageFrame
{
    Q_OBJECT
public:
    explicit TTariffPage(TFormDeviceUI *AView);

    // The save dialog, the save rule, and the writer of the format chosen.
    void ButtonSaveClick();
    // The visible tables, top to bottom, as they are saved.
    QList<TTariffExportGroup> ExportGroups() const;

    bool SaveTableAsText(const QString &FileName) const;
    bool SaveTableAsCsv(const QString &FileName) const;
    bool SaveTableAsExcel(const QString &FileName) const;

protected:
    // An energy table in Panel: its value labels named with Suffix, each Tag the register
    // offset of its cell, every click going to OnClick.
    QGroupBox *AddEnergyGroup(QWidget *Panel, const char *Name, const QString &Caption,
                              const char *Suffix, const std::function<void(TEnergyLabel *)> &OnClick);
    // A demand table in Panel: value, date and time labels per cell (captions and headers named
    // where the table names them), and under the grid the buttons "Clear Sharp" .. "Clear Total"
    // ("ButtonClearSharp" ..), each going to OnClear.
    QGroupBox *AddDemandGroup(QWidget *Panel, const char *Name, const QString &Caption,
                              const TTariffDemandTable &Table,
                              const std::function<void(TTariff)> &OnClear);
    // "Save" (hint "Save to File") in Parent's layout.
    QPushButton *AddSaveButton(QWidget *Parent);
    // The frame of the pages whose tables scroll (a demand table alone is taller than most
    // windows): "ScrollBox1" fills the page and holds, stacked from the top, "Panel4" (sunken)
    // for the tables, "Panel1" with the Save button, and the bottom panel whose width caps both.
    // Returns Panel4.
    QFrame *AddScrolledTables();

private:
    struct TGroup
    {
        QGroupBox *Box;
        QList<QLabel *> Columns;
        QList<QLabel *> RowCaptions;
        QList<QList<QLabel *>> Values;
    };
    TGroup &NewGroup(QWidget *Panel, const char *Name, const QString &Caption);
    static QLabel *AddRowCaption(TGroup &Group, int GridRow, const QString &Caption);

    QList<TGroup> FGroups;
};
