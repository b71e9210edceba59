#pragma once

#include <QStringList>

// One import of a device settings file into a window: whether the file is the window's own, and
// what the import took otherwise than the file has it.
//
// A window's own file is the one it saved for itself at its last close. It holds what the meter
// sent, codes and values beyond what a page lets a user type included (they go back to the meter
// unchanged), so only a value that does not read in its form refuses it: a window that could not
// take its own file would start without its settings at every start. A date or time of it that
// reads in no form takes its default (1 January 2000, 00:00:00) instead.
struct TSettingsImport
{
    bool Own = false;
    bool Loaded = false;
    // Each value taken otherwise than it stands, with its key: a date or time of an own file
    // that took its default, a date that reads both ways round taken in this computer's order.
    QStringList Defaulted;
    // The keys of the window's model that a file the user chose lacks: they took their defaults.
    QStringList Missing;
};
