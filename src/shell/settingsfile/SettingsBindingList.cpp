/*
 * Builds binding rows at run time, keeping the Latin-1 names that the rows point to alive.
 */
#include "shell/settingsfile/SettingsBindingList.h"

void TFieldBindingList::Add(const QString &Control, const QString &Field, TFieldHold Hold)
{
    FRows.push_back({Keep(Control), Keep(Field), Hold});
}

const char *TFieldBindingList::Keep(const QString &Name)
{
    FNames.push_back(Name.toLatin1());
    return FNames.back().constData();
}
