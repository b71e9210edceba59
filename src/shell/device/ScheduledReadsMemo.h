#pragma once

#include <QList>
#include <QStringList>

// A page's reads are asked for before every poll, and they change only with the page or with
// the meter's state (model, firmware, link): the reads last worked out from each table are kept
// and given again while the page and the state stay the same. A table is known by its address:
// the tables are the program's constant ones.
template <class TState>
class TScheduledReadsMemo
{
public:
    template <class TMake>
    QStringList Reads(const void *Table, int Page, const TState &State, TMake &&Make)
    {
        for (TEntry &Entry : FEntries) {
            if (Entry.Table != Table)
                continue;
            if (Entry.Page != Page || !(Entry.State == State))
                Entry = {Table, Page, State, Make()};
            return Entry.Reads;
        }
        FEntries.append({Table, Page, State, Make()});
        return FEntries.last().Reads;
    }

private:
    struct TEntry
    {
        const void *Table;
        int Page;
        TState State;
        QStringList Reads;
    };
    QList<TEntry> FEntries;
};
