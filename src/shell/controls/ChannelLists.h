#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;

// Moving channels between the two lists of a data-log settings page: the channels a meter can
// log (the source) and the ones it logs (the destination). A channel is listed once however
// often it is added; the pages say how an entry is written and what it takes of the log.
namespace ChannelLists {

struct TAddSteps
{
    // The destination entry of the source row.
    std::function<QString(int Row)> Entry;
    // What makes two entries one channel; the whole text when not given.
    std::function<QString(const QString &Entry)> Key;
    // The channel of a source row, as Key gives it of an entry; Key of the row's entry when not
    // given.
    std::function<QString(int Row)> RowKey;
    // Asked before an entry is added (the log may be full); false ends the walk.
    std::function<bool(int Row)> Admit;
    // After an entry was added.
    std::function<void(int Row)> Added;
};

// Whether List has an entry of that key.
bool Holds(const QListWidget *List, const QString &Key,
           const std::function<QString(const QString &Entry)> &KeyOf = {});

// Each selected row of Source, in list order, appended to Dest as its entry, unless Dest
// already holds that channel. Returns how many were added.
int AddSelected(const QListWidget *Source, QListWidget *Dest, const TAddSteps &Steps);

// Removes the selected entries of List; returns their texts, last row first.
QStringList RemoveSelected(QListWidget *List);

}  // namespace ChannelLists
