#pragma once

class TSettingsFieldTable;

// The fields of the time-of-use records in a settings image, the same keys in every series:
// TTOUSettings (counts, enable, billing, seasons, holidays, day schedules, daylight saving),
// TTenYearHolidays (header and ten years of holidays) and THolidayCodeTable (fifty rules). Each
// adds the record's fields, in image order, to the group the table is building.
void AddTOUSettingsFields(TSettingsFieldTable &Table);
void AddTenYearHolidayFields(TSettingsFieldTable &Table);
void AddHolidayCodeFields(TSettingsFieldTable &Table);
