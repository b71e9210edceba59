#pragma once

#include <QObject>
#include <QVector>

class QTreeWidget;

// The columns of a report list share the list's width: each takes its designed width (widened
// for its title and its cells) while the list has room for them all; in a narrower list they
// give up the room beyond what their texts need, a title then taking two lines, so that every
// column still shows its title and its cells whole. Only a list too narrow even for that
// scrolls sideways. Fitted again whenever the list's width changes and when told that the
// cells changed.
class TListWidths : public QObject
{
    Q_OBJECT
public:
    // Width 0 hides a column for good. The cells of the Tipped columns may be cut short (their
    // whole texts are in their tips): only their titles count.
    static TListWidths *Install(QTreeWidget *List, const QVector<int> &Designed,
                                const QList<int> &Tipped = {});
    void Fit();

    // The least width a column's title needs on at most two lines, with the header's margins.
    static int TitleNeed(const QTreeWidget *List, int Column);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TListWidths(QTreeWidget *List, const QVector<int> &Designed, const QList<int> &Tipped);

    QTreeWidget *FList;
    QVector<int> FDesigned;
    QList<int> FTipped;
    bool FFitting = false;
};
