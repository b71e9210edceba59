#include "platform/ListWidths.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <numeric>

TListWidths::TListWidths(QTreeWidget *List, const QVector<int> &Designed, const QList<int> &Tipped)
    : QObject(List), FList(List), FDesigned(Designed), FTipped(Tipped)
{
}

TListWidths *TListWidths::Install(QTreeWidget *List, const QVector<int> &Designed, const QList<int> &Tipped)
{
    QHeaderView *Header = List->header();
    // A title wraps at its blanks instead of being cut short.
    Header->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    Header->setTextElideMode(Qt::ElideNone);
    for (int C = 0; C < Designed.size(); ++C)
        if (Designed[C] == 0) {
            List->setColumnHidden(C, true);
            List->setColumnWidth(C, 0);
        }
    auto *Widths = new TListWidths(List, Designed, Tipped);
    List->installEventFilter(Widths);
    List->viewport()->installEventFilter(Widths);
    Widths->Fit();
    return Widths;
}

int TListWidths::TitleNeed(const QTreeWidget *List, int Column)
{
    const QString Title = List->headerItem()->text(Column);
    const QFontMetrics Metrics(List->header()->font());
    const int Whole = Metrics.horizontalAdvance(Title);
    const int Margins = std::max(List->header()->sectionSizeHint(Column) - Whole, 0);
    // The least width the header's own wrapping puts the title in two lines at.
    const auto Lines = [&](int Width) {
        const QRect Drawn = Metrics.boundingRect(QRect(0, 0, Width, 0x10000), Qt::AlignLeft | Qt::TextWordWrap, Title);
        return Drawn.width() <= Width ? Drawn.height() / std::max(Metrics.height(), 1) : INT_MAX;
    };
    int Least = 1, Most = Metrics.boundingRect(QRect(0, 0, 0x10000, 0x10000), Qt::AlignLeft, Title).width();
    while (Least < Most) {
        const int Middle = (Least + Most) / 2;
        if (Lines(Middle) <= 2)
            Most = Middle;
        else
            Least = Middle + 1;
    }
    return Most + Margins;
}

void TListWidths::Fit()
{
    if (FFitting)
        return;
    FFitting = true;
    QHeaderView *Header = FList->header();
    const auto *View = static_cast<const QAbstractItemView *>(FList);
    const int Count = Header->count();
    QVector<int> Need(Count, 0), Want(Count, 0);
    for (int C = 0; C < Count; ++C) {
        if (Header->isSectionHidden(C))
            continue;
        const bool Whole = FList->topLevelItemCount() > 0 && !FTipped.contains(C);
        const int Cells = Whole ? View->sizeHintForColumn(C) : 0;
        Need[C] = std::max(TitleNeed(FList, C), Cells);
        Want[C] = std::max({C < FDesigned.size() ? FDesigned[C] : 0, Header->sectionSizeHint(C), Need[C]});
    }
    const int Room = FList->viewport()->width();
    const int Wanted = std::accumulate(Want.begin(), Want.end(), 0);
    const int Needed = std::accumulate(Need.begin(), Need.end(), 0);
    // Between what the texts need and the designed widths, each column gets its share of the
    // room there is, by how much it would like beyond its need.
    // A list not shown yet has no width of its own: it is given the designed widths to open at.
    const double Share = !FList->isVisible() || Wanted <= Room ? 1.0 : Needed >= Room ? 0.0 : double(Room - Needed) / (Wanted - Needed);
    bool Wraps = false;
    for (int C = 0; C < Count; ++C) {
        if (Header->isSectionHidden(C))
            continue;
        const int Width = Need[C] + int((Want[C] - Need[C]) * Share);
        if (Header->sectionSize(C) != Width)
            Header->resizeSection(C, Width);
        Wraps |= Width < Header->sectionSizeHint(C);
    }
    // A title on two lines needs a header of two lines.
    Header->setMinimumHeight(0);
    if (Wraps)
        Header->setMinimumHeight(Header->sizeHint().height() + QFontMetrics(Header->font()).lineSpacing());
    FFitting = false;
}

bool TListWidths::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Resize && (Watched == FList || Watched == FList->viewport()))
        Fit();
    return QObject::eventFilter(Watched, Event);
}
