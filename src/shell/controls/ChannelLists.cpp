/*
 * Copies selected rows between two lists without doubling a channel, and takes selected rows out.
 * AddSelected has Holds compare keys against the growing destination; RemoveSelected works on one
 * list alone.
 */
#include "shell/controls/ChannelLists.h"

#include <QListWidget>

namespace ChannelLists {

bool Holds(const QListWidget *List, const QString &Key,
           const std::function<QString(const QString &Entry)> &KeyOf)
{
    for (int E = 0; E < List->count(); ++E) {
        const QString Text = List->item(E)->text();
        if ((KeyOf ? KeyOf(Text) : Text) == Key)
            return true;
    }
    return false;
}

int AddSelected(const QListWidget *Source, QListWidget *Dest, const TAddSteps &Steps)
{
    int Count = 0;
    for (int Row = 0; Row < Source->count(); ++Row) {
        if (!Source->item(Row)->isSelected())
            continue;
        QString RowKey;
        if (Steps.RowKey)
            RowKey = Steps.RowKey(Row);
        else
            RowKey = Steps.Key ? Steps.Key(Steps.Entry(Row)) : Steps.Entry(Row);
        // Asked before Admit, so a channel already listed is passed over and can't end the walk.
        if (Holds(Dest, RowKey, Steps.Key))
            continue;
        if (Steps.Admit && !Steps.Admit(Row))
            break;
        Dest->addItem(Steps.Entry(Row));
        ++Count;
        if (Steps.Added)
            Steps.Added(Row);
    }
    return Count;
}

QStringList RemoveSelected(QListWidget *List)
{
    QStringList Removed;
    // Walks backwards because taking out row 2 moves row 3 to its place, which a forward walk
    // would skip.
    for (int E = List->count() - 1; E >= 0; --E) {
        if (!List->item(E)->isSelected())
            continue;
        Removed << List->item(E)->text();
        // takeItem hands the item over to the caller, who has to delete it.
        delete List->takeItem(E);
    }
    return Removed;
}

}  // namespace ChannelLists
