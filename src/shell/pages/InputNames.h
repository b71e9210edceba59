#pragma once

#include "shell/device/DeviceWindowHost.h"

#include <QStringList>

class TMemIniFile;

// The names offered for pulse inputs ("PulseInput") and analog inputs ("AnalogInput"): a list of
// categories and a list of units, each kept in the settings file as a count and numbered keys.
enum class TInputNameSection { PulseInput, AnalogInput };

// Reads both lists. When no category is stored the section's default categories are taken and
// its default units are appended to the units read.
void ReadInputNames(const TMemIniFile &Ini, TInputNameSection Which, QStringList &Categories,
                    QStringList &Units);
// Writes "CategoryCount", "UnitCount", then "Category<i>" and "Unit<i>".
void WriteInputNames(TMemIniFile &Ini, TInputNameSection Which, const QStringList &Categories,
                     const QStringList &Units);

// The lists every device window offers on its input pages: the main window's; without a main
// window (a page or dialog made on its own) lists of the program's own, holding the defaults.
TInputNameLists SharedInputNames(TInputNameSection Which);
