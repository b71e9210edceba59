/*
 * Supplies the captions of the holiday codes and the field table of the rules, each built on first
 * use and then shared. HolidayCodeRules makes a separate image over that one table at each call.
 */
#include "tou/HolidayCode.h"

#include "shell/settingsfile/SettingsFieldTable.h"
#include "shell/settingsfile/SettingsImage.h"
#include "tou/TOUImageFields.h"

namespace {

const TSettingsFieldTable &BuildHolidayCodeTable()
{
    static TSettingsFieldTable Table(1);
    Table.Begin(TSettingsGroupId());
    AddHolidayCodeFields(Table);
    Table.End();
    return Table;
}

}  // namespace

const QStringList &HolidayCodeCaptions()
{
    // The position in the list is the code, so the order must follow THolidayCode.
    static const QStringList Captions = {
        QStringLiteral("0 - Holiday only occurs once"),
        QStringLiteral("1 - Holiday same date each year"),
        QStringLiteral("2 - First sunday on or after date"),
        QStringLiteral("3 - First monday on or after date"),
        QStringLiteral("4 - First thursday on or after date"),
        QStringLiteral("5 - Holiday moved from Sun. to  Mon."),
        QStringLiteral("6 - Holiday moved from Sat. to  Fri. or Sun. to Mon."),
    };
    return Captions;
}

const TSettingsFieldTable &HolidayCodeFieldTable()
{
    // The static reference makes the builder run once; a second run would add the fields to the
    // same table again.
    static const TSettingsFieldTable &Table = BuildHolidayCodeTable();
    return Table;
}

TSettingsImage HolidayCodeRules()
{
    return TSettingsImage(HolidayCodeFieldTable());
}
