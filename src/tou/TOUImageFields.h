#pragma once

#include <QString>
#include <QStringList>

#include <span>

struct TFieldLimit;

class TSettingsFieldTable;

// The fields of the time-of-use records in a settings image, the same keys in every series:
// TTOUSettings (counts, enable, billing, seasons, holidays, day schedules, daylight saving),
// TTenYearHolidays (header and ten years of holidays) and THolidayCodeTable (fifty rules). Each
// adds the record's fields, in image order, to the group the table is building.
void AddTOUSettingsFields(TSettingsFieldTable &Table);
void AddTenYearHolidayFields(TSettingsFieldTable &Table);
void AddHolidayCodeFields(TSettingsFieldTable &Table);

// The same records' keys as a device settings file holds them, in file order: the time of use
// with the billing type before the billing time, the ten-year holidays, the holiday codes.
// Fields a file never holds (the fault status word, the page's button state) are left out.
const QStringList &TOUSettingsFileKeys();
const QStringList &TenYearHolidayFileKeys();
const QStringList &HolidayCodeFileKeys();
// The section that holds the holiday codes in every series' file and in a holiday-code file.
QString HolidayCodeFileSection();   // "Tesmo C"

// The limits of those keys for an import: the pages' ranges and what a meter's word gives
// beyond them; entries of seasons, schedules and holidays are texts their writers check.
std::span<const TFieldLimit> TOUFileLimits();
