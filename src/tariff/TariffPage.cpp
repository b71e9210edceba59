/*
 * Builds the tables of a tariff page as grids of labels and saves what those labels show. NewGroup
 * starts a group box with its column captions, AddRowCaption opens each row, and the Add functions
 * then append the row's value labels. All of them record their labels in FGroups, and ExportGroups
 * later reads the texts back from there, so a label missing from FGroups is not saved. Groups are
 * saved in the order they were added.
 */
#include "tariff/TariffPage.h"

#include "shell/controls/EnergyLabel.h"
#include "shell/device/SaveRule.h"
#include "shell/fit/PageScrollBox.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"
#include "tariff/TariffQuantityMajorTable.h"
#include "shell/controls/ValueLabels.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Texts(const QLabel *Label)
{
    return TValueLabels::TextOf(Label);
}

QLabel *NewLabel(QWidget *Parent, const QString &Name, const QString &Text = QString())
{
    auto *Label = new QLabel(Text, Parent);
    Label->setObjectName(Name);
    Label->setMinimumWidth(90);
    return Label;
}

}  // namespace

TTariffPage::TTariffPage(TFormDeviceUI *AView) : TPageFrame(AView) {}

// The returned reference points into FGroups and may dangle once another group is appended, so a
// caller finishes one group before it starts the next. Grid row 0 takes the column captions and
// grid column 0 is left for the row captions, hence the 1 + T.
TTariffPage::TGroup &TTariffPage::NewGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                           int Tariffs)
{
    auto *Box = new QGroupBox(Caption, Panel);
    Box->setObjectName(QLatin1String(Name));
    auto *Grid = new QGridLayout(Box);
    Grid->setHorizontalSpacing(12);
    TGroup &Group = FGroups.emplace_back(TGroup{Box, {}, {}, {}});
    // A shape of four tariffs stops after Normal and gets no Total column; the second condition
    // keeps a larger count within the enum.
    for (int T = tfSharp; T < Tariffs && T <= tfTotal; ++T) {
        QLabel *Column = NewLabel(Box, QString(), TariffCaption(TTariff(T)));
        Grid->addWidget(Column, 0, 1 + T);
        Group.Columns << Column;
    }
    // Without a layout on Panel the box is still its child, but the caller has to place it.
    if (Panel->layout())
        Panel->layout()->addWidget(Box);
    return Group;
}

// Adds a caption and an empty value list together, so RowCaptions and Values keep the same length
// and index. Callers append to Values.last(), so this must run before the row's first value label
// is added. It relies on the QGridLayout that NewGroup gave the box.
QLabel *TTariffPage::AddRowCaption(TGroup &Group, int GridRow, const QString &Caption)
{
    QLabel *Label = NewLabel(Group.Box, QString(), Caption);
    qobject_cast<QGridLayout *>(Group.Box->layout())->addWidget(Label, GridRow, 0);
    Group.RowCaptions << Label;
    Group.Values.append(QList<QLabel *>());
    return Label;
}

QGroupBox *TTariffPage::AddEnergyGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                       const char *Suffix,
                                       const std::function<void(TEnergyLabel *)> &OnClick)
{
    // The standard shape with a tag base of 0 makes each Tag the plain register offset.
    return AddEnergyGroup(Panel, Name, Caption, TTariffEnergyTable::Shape(), Suffix, 0, OnClick);
}

QGroupBox *TTariffPage::AddEnergyGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                       const TTariffEnergyShape &Shape, const char *Suffix, int TagBase,
                                       const std::function<void(TEnergyLabel *)> &OnClick)
{
    TGroup &Group = NewGroup(Panel, Name, Caption, Shape.Tariffs);
    auto *Grid = qobject_cast<QGridLayout *>(Group.Box->layout());
    for (int Q = 0; Q < Shape.QuantityCount(); ++Q) {
        AddRowCaption(Group, 1 + Q, QLatin1String(Shape.Quantities[std::size_t(Q)].Caption));
        for (int T = tfSharp; T < Shape.Tariffs; ++T) {
            const QString LabelName = Shape.LabelName(Q, TTariff(T), Suffix);
            QLabel *Value = nullptr;
            if (OnClick) {
                // With TagBase 100 and five quantities, Valley and quantity 1 give 100 + 2 x (5 x
                // 2 + 1) = 122. A base of its own keeps the tags of several groups on a page
                // apart.
                auto *Label = new TEnergyLabel(Group.Box, LabelName,
                                               TagBase + Shape.RegisterOffset(TTariff(T), Q));
                // The lambda keeps its own copy of OnClick, since the parameter is a reference
                // that may be gone by the time of the click.
                connect(Label, &TEnergyLabel::Clicked, this,
                        [OnClick](TEnergyLabel *Clicked) { OnClick(Clicked); });
                Value = Label;
            } else {
                Value = NewLabel(Group.Box, LabelName);
                QPalette Blue = Value->palette();
                Blue.setColor(QPalette::WindowText, QColor(Qt::blue));
                Value->setPalette(Blue);
            }
            Value->setMinimumWidth(90);
            Grid->addWidget(Value, 1 + Q, 1 + T);
            Group.Values.last() << Value;
        }
    }
    return Group.Box;
}

QGroupBox *TTariffPage::AddQuantityMajorGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                              int Group,
                                              const std::function<void(TEnergyLabel *)> &OnClick)
{
    using Table = TTariffQuantityMajorTable;
    // Here Grid is the group's record and Layout its grid, because Group already means the number
    // of the table.
    TGroup &Grid = NewGroup(Panel, Name, Caption);
    auto *Layout = qobject_cast<QGridLayout *>(Grid.Box->layout());
    // NewGroup leaves the column captions unnamed; they get their names here because these depend
    // on the table's number.
    for (int T = tfSharp; T <= tfTotal; ++T)
        Grid.Columns.at(T)->setObjectName(Table::ColumnCaptionName(TTariff(T), Group));
    for (int Row = 0; Row < Table::RowCount; ++Row) {
        AddRowCaption(Grid, 1 + Row, Table::RowCaption(Row))
            ->setObjectName(Table::RowCaptionName(Row, Group));
        for (int T = tfSharp; T <= tfTotal; ++T) {
            auto *Label = new TEnergyLabel(Grid.Box, Table::ValueLabelName(Row, TTariff(T), Group),
                                           Table::CellIndex(Row, TTariff(T)));
            Label->setMinimumWidth(90);
            QFont Plain;   // blue like every value, but no link look
            Plain.setUnderline(false);
            Label->setFont(Plain);
            if (OnClick)
                connect(Label, &TEnergyLabel::Clicked, this, [OnClick](TEnergyLabel *Clicked) { OnClick(Clicked); });
            else
                Label->ShowValueOnly();
            Layout->addWidget(Label, 1 + Row, 1 + T);
            Grid.Values.last() << Label;
        }
    }
    return Grid.Box;
}

// OnClear must hold a function: the buttons call it without a check, whereas the energy groups
// accept an empty handler.
QGroupBox *TTariffPage::AddDemandGroup(QWidget *Panel, const char *Name, const QString &Caption,
                                       const TTariffDemandTable &Table,
                                       const std::function<void(TTariff)> &OnClear)
{
    TGroup &Group = NewGroup(Panel, Name, Caption);
    auto *Grid = qobject_cast<QGridLayout *>(Group.Box->layout());
    for (int T = tfSharp; T <= tfTotal; ++T)
        Group.Columns.at(T)->setObjectName(Table.ColumnLabelName(TTariff(T)));
    const int RowCount = int(Table.Rows.size());
    for (int R = 0; R < RowCount; ++R) {
        // Each demand row takes three grid rows for value, date and time: row 0 uses 1 to 3, row 1
        // uses 4 to 6.
        const int GridRow = 1 + 3 * R;
        AddRowCaption(Group, GridRow, QLatin1String(Table.Rows[R].Caption))
            ->setObjectName(Table.CaptionLabelName(R));
        for (int T = tfSharp; T <= tfTotal; ++T) {
            QLabel *Value = NewLabel(Group.Box, Table.LabelName(R, TTariff(T)));
            QPalette Blue = Value->palette();
            Blue.setColor(QPalette::WindowText, QColor(Qt::blue));
            Value->setPalette(Blue);
            Grid->addWidget(Value, GridRow, 1 + T);
            Grid->addWidget(NewLabel(Group.Box, Table.LabelName(R, TTariff(T), TTariffDemandPart::Date)),
                            GridRow + 1, 1 + T);
            Grid->addWidget(NewLabel(Group.Box, Table.LabelName(R, TTariff(T), TTariffDemandPart::Time)),
                            GridRow + 2, 1 + T);
            // Only the value label is recorded, so date and time appear on the page but not in the
            // export.
            Group.Values.last() << Value;
        }
    }
    for (int T = tfSharp; T <= tfTotal; ++T) {
        const QString Tariff = TariffCaption(TTariff(T));
        auto *Button = new QPushButton(QStringLiteral("Clear ") + Tariff, Group.Box);
        Button->setObjectName(QStringLiteral("ButtonClear") + Tariff);
        // The first grid row below the cells: with two demand rows this is 1 + 3 x 2 = 7, each
        // button under its tariff's column.
        Grid->addWidget(Button, 1 + 3 * RowCount, 1 + T);
        connect(Button, &QPushButton::clicked, this, [OnClear, T] { OnClear(TTariff(T)); });
    }
    return Group.Box;
}

QPushButton *TTariffPage::AddSaveButton(QWidget *Parent)
{
    auto *Button = new QPushButton(QStringLiteral("Save"), Parent);
    Button->setObjectName(QStringLiteral("ButtonSave"));
    Button->setToolTip(QStringLiteral("Save to File"));
    if (Parent->layout())
        Parent->layout()->addWidget(Button);
    connect(Button, &QPushButton::clicked, this, &TTariffPage::ButtonSaveClick);
    return Button;
}

QWidget *TTariffPage::AddScrollBox()
{
    TPageScrollBox *Scroll = TPageScrollBox::Fill(this, QStringLiteral("ScrollBox1"));
    auto *Content = new QWidget(Scroll);
    // Constructed with Content as parent, the layout installs itself there; AddPanel depends on it
    // to stack the panels.
    new QVBoxLayout(Content);
    Scroll->setWidget(Content);
    return Content;
}

QFrame *TTariffPage::AddPanel(QWidget *Content, const char *Name, QBoxLayout *Layout, bool Sunken)
{
    auto *Panel = new QFrame(Content);
    Panel->setObjectName(QLatin1String(Name));
    // The panel takes ownership of Layout, so pass a new one that belongs to no other widget. It
    // also has to be set before groups or buttons are added, as they are placed only if the panel
    // has a layout.
    Panel->setLayout(Layout);
    if (Sunken)
        Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (Content->layout())
        Content->layout()->addWidget(Panel);
    return Panel;
}

// Every group's header carries the tariff captions of the first group.
QList<TTariffExportGroup> TTariffPage::ExportGroups() const
{
    QList<TTariffExportGroup> Groups;
    // Taking first() of an empty list is not allowed, so a page without groups returns here.
    if (FGroups.isEmpty())
        return Groups;
    QStringList Columns;
    for (const QLabel *Column : FGroups.first().Columns)
        Columns << Texts(Column);
    for (const TGroup &Group : FGroups) {
        // Visibility is judged relative to the page: a group hidden on the page is left out, but
        // the others are still saved when the page itself is not on screen.
        if (!Group.Box->isVisibleTo(this))
            continue;
        TTariffExportGroup &Saved = Groups.emplace_back(TTariffExportGroup{Group.Box->title(), Columns, {}});
        // A saved row is the caption followed by its values in column order, so Fields is one
        // longer than Columns.
        for (int R = 0; R < Group.RowCaptions.size(); ++R) {
            QStringList Fields{Texts(Group.RowCaptions.at(R))};
            for (const QLabel *Value : Group.Values.at(R))
                Fields << Texts(Value);
            Saved.Rows << Fields;
        }
    }
    return Groups;
}

bool TTariffPage::SaveTableAsText(const QString &FileName) const
{
    return TariffTableExport::SaveTableAsText(TariffTableExport::Lines(ExportGroups()), FileName);
}

bool TTariffPage::SaveTableAsCsv(const QString &FileName) const
{
    return TariffTableExport::SaveTableAsCsv(TariffTableExport::Lines(ExportGroups()), FileName);
}

bool TTariffPage::SaveTableAsExcel(const QString &FileName) const
{
    return TariffTableExport::SaveTableAsExcel(Device(), TariffTableExport::Lines(ExportGroups()),
                                               FileName);
}

void TTariffPage::ButtonSaveClick()
{
    // An empty result means there is no file to write, and nothing is saved.
    const std::optional<TExportFile> File = AskExportFile();
    if (!File)
        return;
    switch (File->Format) {
    case TExportFormat::Text: SaveTableAsText(File->FileName); break;
    case TExportFormat::Csv: SaveTableAsCsv(File->FileName); break;
    case TExportFormat::Excel: SaveTableAsExcel(File->FileName); break;
    }
}
