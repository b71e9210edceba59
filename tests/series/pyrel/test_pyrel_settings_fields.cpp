// The Pyrel settings image: its fields in the order of the device settings file's keys, their
// groups and types, and the values a new image starts with.
#include "PyrelKeys.h"
#include "PyrelTestLocale.h"

#include "series/pyrel/PyrelSettings.h"
#include "series/pyrel/PyrelSettingsFields.h"

#include <QSet>

namespace {

using T = TSettingsFieldType;

// Counts the fields of one type by adding the comparison, which is 1 for a match and 0 otherwise.
int PyrelCountOf(T Type)
{
    int N = 0;
    for (const TSettingsFieldInfo &Field : PyrelFieldTable().Fields())
        N += Field.Type == Type;
    return N;
}

// Gives the key at a position of the table. The tests use positions because the order of the
// fields is the order of the keys in the file.
QString PyrelKeyAt(int Index)
{
    return PyrelFieldTable().Fields().at(Index).Key;
}

}  // namespace

TEST(PyrelSettingsFields, CountsByType)
{
    const TSettingsFieldTable &Table = PyrelFieldTable();
    // The five counts below add up to this total (62 + 99 + 143 + 77 + 2 = 383), so a field of a
    // further type could not slip in unnoticed.
    EXPECT_EQ(Table.Count(), 383);
    EXPECT_EQ(PyrelCountOf(T::String), 62);
    EXPECT_EQ(PyrelCountOf(T::Integer), 99);
    EXPECT_EQ(PyrelCountOf(T::Boolean), 143);
    EXPECT_EQ(PyrelCountOf(T::Time), 77);
    EXPECT_EQ(PyrelCountOf(T::Date), 2);
    // The set drops duplicates, so two keys that differ only in case would leave fewer than 383
    // entries.
    QSet<QString> Keys;
    for (const TSettingsFieldInfo &Field : Table.Fields())
        Keys.insert(Field.Key.toLower());
    EXPECT_EQ(Keys.size(), 383) << "keys match regardless of case in the file";
}

TEST(PyrelSettingsFields, GroupsInFileOrder)
{
    // What is expected of one group: its name, its number of fields, and the keys at its two ends.
    struct Group
    {
        TPyrelGroup Id;
        const char *Name;
        int Count;
        const char *First;
        const char *Last;
    };
    // The larger counts follow from the numbered keys. TOU has 4 seasons of 7 + 8 * 4 = 39 fields,
    // 156 in all. Alarm has 16 rules of 10, 8 pairs and 4 triggers, 172, and two fields more.
    const Group Groups[] = {
        {TPyrelGroup::General, "General", 12, "Password", "BacklightTime"},
        {TPyrelGroup::DigitalIO, "Digital I/O", 10, "DOType", "RO2MomentaryOnTime"},
        {TPyrelGroup::Demand, "Demand", 5, "DemandPeriod", "DISyncDemandCondition"},
        {TPyrelGroup::Energy, "Energy", 12, "EnergyMode", "TOUClearAssignedTime"},
        {TPyrelGroup::TOU, "TOU Schedules", 156, "TOUSeason1Enabled", "TOUSeason4Sector8Tariff"},
        {TPyrelGroup::Alarm, "Alarm", 174, "AlarmEnabled", "DI4TriggerWaveformCapture"},
        {TPyrelGroup::VoltageEligibility, "Voltage Eligibility Ratio", 12,
         "UaEligibleUpperLimit", "VoltageEligibilityFreezeAssignedTime"},
        {TPyrelGroup::Other, "Other", 2, "MaxMinStatisticMode", "TrendRecordTimeInterval"},
    };
    // Next carries the end of one group to the start of the following one. With the first group at
    // 0 and the last ending at 383, the groups cover the table with no gap and no overlap.
    int Next = 0;
    for (const Group &G : Groups) {
        SCOPED_TRACE(G.Name);
        const TSettingsFieldRange Range = PyrelFieldTable().GroupFields(G.Id);
        EXPECT_EQ(PyrelGroupName(G.Id), QLatin1String(G.Name));
        EXPECT_EQ(Range.First, Next);
        EXPECT_EQ(Range.Count, G.Count);
        EXPECT_EQ(PyrelKeyAt(Range.First), QLatin1String(G.First));
        EXPECT_EQ(PyrelKeyAt(Range.End() - 1), QLatin1String(G.Last));
        Next = Range.End();
    }
    EXPECT_EQ(Next, 383);
}

// The numbered keys stand together as the file writes them: a season's own seven keys, then
// its sectors four by four; a rule's ten keys; then the AND pairs and the triggers.
TEST(PyrelSettingsFields, NumberedKeysInOrder)
{
    const TSettingsFieldTable &Table = PyrelFieldTable();
    const int Season2 = Table.IndexOf(u"TOUSeason2Enabled");
    const QStringList SeasonKeys = {
        "TOUSeason2Enabled", "TOUSeason2FromMonth", "TOUSeason2FromDay", "TOUSeason2FromTime",
        "TOUSeason2ToMonth", "TOUSeason2ToDay", "TOUSeason2ToTime",
        "TOUSeason2Sector1Enabled", "TOUSeason2Sector1FromTime", "TOUSeason2Sector1ToTime",
        "TOUSeason2Sector1Tariff", "TOUSeason2Sector2Enabled",
    };
    // The twelve keys run through the season's own seven and all four of sector 1 into sector 2,
    // so the step from one sector to the next is checked as well.
    for (int I = 0; I < SeasonKeys.size(); ++I)
        EXPECT_EQ(PyrelKeyAt(Season2 + I), SeasonKeys.at(I));
    // Season 1 takes the first 39 places of the group, which puts season 2 at offset 39.
    EXPECT_EQ(Season2, Table.GroupFields(TPyrelGroup::TOU).First + 39);

    const int Rule12 = Table.IndexOf(u"AlarmRule12Enabled");
    const QStringList RuleKeys = {
        "AlarmRule12Enabled", "AlarmRule12Items", "AlarmRule12Operator",
        "AlarmRule12TargetValue", "AlarmRule12Delay", "AlarmRule12ToDO1", "AlarmRule12ToDO2",
        "AlarmRule12ToRO1", "AlarmRule12ToRO2", "AlarmRule12CaptureWaveform",
        "AlarmRule13Enabled",
    };
    // The eleventh key already belongs to rule 13, which shows that a rule has ten keys and no
    // more.
    for (int I = 0; I < RuleKeys.size(); ++I)
        EXPECT_EQ(PyrelKeyAt(Rule12 + I), RuleKeys.at(I));
    const int Pairs = Table.IndexOf(u"AlarmRule1And2");
    // The pairs follow the last key of rule 16 directly. The eight pairs take offsets 0 to 7, and
    // the triggers begin at 8.
    EXPECT_EQ(PyrelKeyAt(Pairs - 1), QStringLiteral("AlarmRule16CaptureWaveform"));
    EXPECT_EQ(PyrelKeyAt(Pairs + 7), QStringLiteral("AlarmRule15And16"));
    EXPECT_EQ(PyrelKeyAt(Pairs + 8), QStringLiteral("DI1TriggerWaveformCapture"));
}

TEST(PyrelSettingsFields, KeyHelpersNameTableFields)
{
    const TSettingsFieldTable &Table = PyrelFieldTable();
    // The capture tests reach numbered fields through these helpers, so each helper is checked
    // here to build a key that the table knows.
    EXPECT_GE(Table.IndexOf(PyrelSeasonKey(4, "ToTime")), 0);
    EXPECT_GE(Table.IndexOf(PyrelSectorKey(2, 5, "Tariff")), 0);
    EXPECT_GE(Table.IndexOf(PyrelAlarmRuleKey(12, "Delay")), 0);
    EXPECT_GE(Table.IndexOf(PyrelAlarmPairKey(8)), 0);
    EXPECT_GE(Table.IndexOf(PyrelTriggerKey(3)), 0);
    EXPECT_EQ(PyrelSectorKey(2, 5, "Tariff"), QStringLiteral("TOUSeason2Sector5Tariff"));
    // Pair n joins rules 2n - 1 and 2n, so pair 6 is rules 11 and 12.
    EXPECT_EQ(PyrelAlarmPairKey(6), QStringLiteral("AlarmRule11And12"));
}

TEST(PyrelSettingsFields, NewImageStartsEmpty)
{
    const TPyrelSettings Image;
    EXPECT_EQ(Image.Str(u"Password"), QString());
    EXPECT_EQ(Image.Int(u"DemandCalculationMethod"), 0);
    EXPECT_FALSE(Image.Bool(u"AlarmRule1Enabled"));
    EXPECT_EQ(Image.Time(u"TOUSeason1Sector1FromTime"), 0.0);
    // Day 0 stands for a date never set. The settings file replaces it with 1 January 2000 on
    // import and export, but a new image still holds 0.
    EXPECT_EQ(Image.Date(u"VoltageEligibilityClearAssignedDate"), 0.0);
    EXPECT_EQ(Image.Int(u"DI1TriggerWaveformCapture"), 0);
    // Two new images compare equal, which the capture tests need when they check against a new
    // image that nothing was stored.
    EXPECT_TRUE(Image == TPyrelSettings());
}
