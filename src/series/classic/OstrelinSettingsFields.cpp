/*
 * Turns the row tables below into one field table for the Ostrelin settings image and derives key
 * names from it. The file's key list is taken from the table, so the row order here sets the order
 * of keys in a settings file. A rule's rows are written once with a placeholder and expanded by
 * rule number.
 */
#include "series/classic/OstrelinSettingsFields.h"

namespace {

using OstrelinFieldType = TSettingsFieldType;

// The texts the pages edit as text, the list indexes (-1 for none) as integers.
const TSettingsFieldRow OstrelinGeneralRows[] = {
    {"Password", OstrelinFieldType::String},      {"Address", OstrelinFieldType::String},       {"Baudrate", OstrelinFieldType::String},
    {"VoltageWiring", OstrelinFieldType::Integer}, {"CurrentWiring", OstrelinFieldType::Integer}, {"PT1", OstrelinFieldType::String},
    {"PT2", OstrelinFieldType::String},           {"CT1", OstrelinFieldType::String},           {"DOWorking", OstrelinFieldType::Integer},
    {"DO1Output", OstrelinFieldType::Integer},    {"DO2Output", OstrelinFieldType::Integer},    {"PulseWidth", OstrelinFieldType::String},
    {"PulseConst", OstrelinFieldType::String},    {"RO1Output", OstrelinFieldType::Integer},    {"RO1OnTime", OstrelinFieldType::String},
    {"RO2Output", OstrelinFieldType::Integer},    {"RO2OnTime", OstrelinFieldType::String},     {"BacklightTime", OstrelinFieldType::String},
    {"DemandWndInterval", OstrelinFieldType::String},
};

// One rule's fields, "%1" the rule's number.
const TSettingsFieldRow OstrelinRuleRows[] = {
    {"AlarmRule%1Enabled", OstrelinFieldType::Boolean}, {"AlarmRule%1Items", OstrelinFieldType::Integer},
    {"AlarmRule%1Operator", OstrelinFieldType::Integer}, {"AlarmRule%1TargetValue", OstrelinFieldType::String},
    {"AlarmRule%1ToDO1", OstrelinFieldType::Boolean},   {"AlarmRule%1ToDO2", OstrelinFieldType::Boolean},
};

TSettingsFieldTable BuildOstrelinTable()
{
    TSettingsFieldTable B(OstrelinGroupCount);
    B.Begin(TOstrelinGroup::General);
    B.AddRows(OstrelinGeneralRows);
    B.End();
    B.Begin(TOstrelinGroup::Alarm);
    // Puts the rule number into "%1", so rule 2 gives "AlarmRule2Enabled" to "AlarmRule2ToDO2".
    // The delay is added after the loop because it comes last in the file.
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule)
        B.AddRows(OstrelinRuleRows, QString(), Rule);
    B.Add(QStringLiteral("AlarmDelay"), OstrelinFieldType::Integer);
    B.End();
    return B;
}

}  // namespace

const TSettingsFieldTable &OstrelinFieldTable()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static const TSettingsFieldTable Table = BuildOstrelinTable();
    return Table;
}

QString OstrelinRuleKey(int Rule, const char *Field)
{
    return QStringLiteral("AlarmRule%1%2").arg(Rule).arg(QLatin1String(Field));
}

QStringList OstrelinFileKeys()
{
    QStringList Keys;
    // The table has 19 General, 9 x 6 rule and 1 delay fields, 74 in all; without the password 73
    // remain.
    for (const TSettingsFieldInfo &Field : OstrelinFieldTable().Fields())
        if (Field.Key != QLatin1String("Password"))
            Keys << Field.Key;
    return Keys;
}
