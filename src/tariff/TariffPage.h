#pragma once

#include "shell/device/PageFrame.h"
#include "tariff/Tariff.h"
#include "tariff/TariffTableExport.h"

#include <QList>

#include <functional>

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TEnergyLabel;
class TTariffDemandTable;
struct TTariffEnergyShape;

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
    // An energy table of the series' own shape in Panel: a column per tariff of the shape, a
    // row per quantity, its value labels named by the shape with Suffix. With OnClick they are
    // click targets going there, each Tag TagBase + the register offset of its cell; without,
    // plain blue labels that only show their values.
    QGroupBox *AddEnergyGroup(QWidget *Panel, const char *Name, const QString &Caption,
                              const TTariffEnergyShape &Shape, const char *Suffix, int TagBase,
                              const std::function<void(TEnergyLabel *)> &OnClick);
    // A demand table in Panel: value, date and time labels per cell (captions and headers named
    // where the table names them), and under the grid the buttons "Clear Sharp" .. "Clear Total"
    // ("ButtonClearSharp" ..), each going to OnClear.
    QGroupBox *AddDemandGroup(QWidget *Panel, const char *Name, const QString &Caption,
                              const TTariffDemandTable &Table,
                              const std::function<void(TTariff)> &OnClear);
    // A quantity-major energy table (TTariffQuantityMajorTable) in Panel, of the table's Group
    // (0 accumulated, 1 incremental): named column captions, row captions and value labels, each
    // Tag the cell index. With OnClick its value labels are click targets going there; without,
    // they show their values only.
    QGroupBox *AddQuantityMajorGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                     int Group, const std::function<void(TEnergyLabel *)> &OnClick);
    // "Save" (hint "Save to File") in Parent's layout.
    QPushButton *AddSaveButton(QWidget *Parent);

    // "ScrollBox1", filling the page and scrolling the tables inside it; the returned content
    // widget stacks the panels added to it from the top.
    QWidget *AddScrollBox();
    // A panel named Name stacked in Content, its controls laid out by Layout; sunken where the
    // page's panel has a lowered bevel.
    static QFrame *AddPanel(QWidget *Content, const char *Name, QBoxLayout *Layout, bool Sunken);

private:
    struct TGroup
    {
        QGroupBox *Box;
        QList<QLabel *> Columns;
        QList<QLabel *> RowCaptions;
        QList<QList<QLabel *>> Values;
    };
    TGroup &NewGroup(QWidget *Panel, const char *Name, const QString &Caption,
                     int Tariffs = TariffCount);
    static QLabel *AddRowCaption(TGroup &Group, int GridRow, const QString &Caption);

    QList<TGroup> FGroups;
};
