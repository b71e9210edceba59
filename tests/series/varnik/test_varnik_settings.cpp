/*
 * Pins down the table of settings fields and the image of values that goes with it. The table is
 * made of one run of fields per group, and a field's index there is also its index in the image.
 * Access by key finds the field and checks its type before touching the value. Counts, spellings
 * and offsets are written out by hand, so a field that is added, renamed or moved must be entered
 * here as well.
 */
#include "VarnikTestPrint.h"
#include "series/varnik/VarnikSettings.h"

#include <QSet>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(VarnikSettings, GroupsInOrderWithTheirFieldCounts)
{
    const int Counts[VarnikGroupCount] = {34, 98, 170, 11, 23, 3, 11, 274, 324, 150, 45, 23, 112, 20};
    // Holds where the next group has to begin. The first 34 fields fill 0 to 33, so the second
    // group starts at 34, and its 98 fields put the third at 132. That the last end equals the
    // field count rules out gaps and fields outside a group.
    int Next = 0;
    for (int G = 0; G < VarnikGroupCount; ++G) {
        SCOPED_TRACE(G);
        const TVarnikFieldRange Range = VarnikGroupFields(TVarnikGroup(G));
        EXPECT_EQ(Range.First, Next);
        EXPECT_EQ(Range.Count, Counts[G]);
        for (int I = Range.First; I < Range.End(); ++I)
            EXPECT_EQ(VarnikSettingsFields().at(I).Group, TVarnikGroup(G));
        Next = Range.End();
    }
    EXPECT_EQ(Next, VarnikFieldCount());
}

TEST(VarnikSettings, KeysAreUniqueAndNineAreKeptOutOfFiles)
{
    QSet<QString> Keys;
    QStringList NotInFile;
    for (const TVarnikFieldInfo &Field : VarnikSettingsFields()) {
        EXPECT_FALSE(Keys.contains(Field.Key)) << Field.Key.toStdString();
        Keys.insert(Field.Key);
        if (!Field.InFile)
            NotInFile << Field.Key;
    }
    // Compared as a list, so the order matters too: the keys stand as the table has them.
    const QStringList Expected = {
        "NetModuleMACText",     "NetModuleMACLabelVisible", "NetModuleMACTextVisible",
        "NetModuleWriteEnabled", "NetModule2WriteEnabled",  "Baudrate2Enabled",
        "BACnetModuleMACText",  "TOUFaultStatusWord",       "HolidaySettingEnabled"};
    EXPECT_EQ(NotInFile, Expected);
}

TEST(VarnikSettings, KeysAsFilesSpellThem)
{
    struct Case
    {
        const char *Key;
        TVarnikGroup Group;
        TVarnikFieldType Type;
    };
    using G = TVarnikGroup;
    using T = TVarnikFieldType;
    // Odd spellings are part of the keys, such as the dot in "YearTimeZoneNo." and the "Hiliday"
    // in "Year0Hiliday1". Tidying one up would make the lookup of the existing key fail.
    const Case Cases[] = {
        {"Password", G::General, T::String},          {"SealsClockandTOU", G::General, T::Boolean},
        {"M11_DI6Type", G::IOModules, T::Integer},    {"M22_AO2OutputPoint4", G::IOModules, T::String},
        {"M32_AIType", G::IOModules, T::Integer},     {"AlarmRule16ToRO", G::Alarm, T::Integer},
        {"AlarmRule15And16", G::Alarm, T::Boolean},   {"MNet_WebPort", G::NetModule, T::String},
        {"MNet2_Mail_TOUBillEvent", G::NetModule2, T::Boolean},
        {"Baudrate2Enabled", G::PageState, T::Boolean},
        {"MBACnet_MaxInfoFrames", G::BACnetModule, T::String},
        {"YearTimeZoneNo.", G::TOU, T::String},       {"DayTime14_14", G::TOU, T::String},
        {"EditDSTStartMinute1", G::TOU, T::String},   {"DSTEndWeekNum2", G::TOU, T::Integer},
        {"BalanceType", G::TOU, T::Integer},          {"Year0Hiliday1", G::TenYearHolidays, T::String},
        {"HolidayNum10", G::TenYearHolidays, T::String},
        {"Sched50", G::HolidayCodes, T::Integer},     {"Log3_DataLogSet", G::DataLogs, T::String},
        {"Log2_StartDate", G::DataLogs, T::Date},     {"Log2_EndTime", G::DataLogs, T::Time},
        {"DI314Wave", G::Waveform, T::Integer},       {"OverCurrentValue", G::Waveform, T::String},
        {"DI324_Unit", G::PulseInputs, T::String},    {"AI322_Offset", G::AnalogInputs, T::Float},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        const int Index = VarnikFieldIndex(QString::fromLatin1(C.Key));
        // Stops the test before an index of -1 reaches at(), which requires a valid position.
        ASSERT_GE(Index, 0);
        EXPECT_EQ(VarnikSettingsFields().at(Index).Group, C.Group);
        EXPECT_EQ(VarnikSettingsFields().at(Index).Type, C.Type);
    }
    // Neither corrected spellings nor other cases exist.
    for (const char *Key : {"YearTimeZoneNo", "Year0Holiday1", "DSTStartMinute1", "password",
                            "DI111Wave ", "M41_DI1Type", "DI121Wave"})
        EXPECT_EQ(VarnikFieldIndex(QString::fromLatin1(Key)), -1) << Key;
}

TEST(VarnikSettings, FieldOrderWithinGroups)
{
    const QVector<TVarnikFieldInfo> &F = VarnikSettingsFields();
    // The offset is added to the group's first index without a check against its count, so one
    // that is too large would name a field of a following group.
    auto KeyAt = [&](TVarnikGroup G, int Offset) { return F.at(VarnikGroupFields(G).First + Offset).Key; };
    EXPECT_EQ(KeyAt(TVarnikGroup::IOModules, 0), "M11_DI1Type");
    EXPECT_EQ(KeyAt(TVarnikGroup::IOModules, 10), "M21_DI1Type");
    EXPECT_EQ(KeyAt(TVarnikGroup::IOModules, 40), "M31_DI1Type");
    // The second digit is the outer loop: M11, M21 and M31 fill 49 fields before M12 begins, and
    // two such sets make the 98 fields of the group.
    EXPECT_EQ(KeyAt(TVarnikGroup::IOModules, 49), "M12_DI1Type");
    EXPECT_EQ(KeyAt(TVarnikGroup::Alarm, 2), "AlarmRule1Enabled");
    // Two fields come first, then 16 rules of 10 fields: 2 + 160 = 162. The eight pairs from 1And2
    // to 15And16 follow and bring the group to 170.
    EXPECT_EQ(KeyAt(TVarnikGroup::Alarm, 162), "AlarmRule1And2");
    EXPECT_EQ(KeyAt(TVarnikGroup::TOU, 54), "DayTime1_1");
    EXPECT_EQ(KeyAt(TVarnikGroup::TOU, 55), "DayTime1_2");
    // The day times form a 14 by 14 table from offset 54, with the second number running fastest:
    // 54 + 196 = 250.
    EXPECT_EQ(KeyAt(TVarnikGroup::TOU, 250), "DSTEnable");
    EXPECT_EQ(KeyAt(TVarnikGroup::TenYearHolidays, 34), "YearSettings1");
    EXPECT_EQ(KeyAt(TVarnikGroup::TenYearHolidays, 36), "Year1Hiliday1");
    // The fields go by property and not by input: the names of all 28 inputs come first, then the
    // ratios, so DI111_Ratio is at 28. DI211_Name is at 6 because DI211 is the seventh input.
    EXPECT_EQ(KeyAt(TVarnikGroup::PulseInputs, 28), "DI111_Ratio");
    EXPECT_EQ(KeyAt(TVarnikGroup::PulseInputs, 6), "DI211_Name");
    // Here a property takes four places, one per analog input, so offset 8 opens the third.
    EXPECT_EQ(KeyAt(TVarnikGroup::AnalogInputs, 8), "AI311_Offset");
}

TEST(VarnikSettings, NewImageHoldsTheInitialValues)
{
    const TVarnikSettings S;
    for (int I = 0; I < VarnikFieldCount(); ++I) {
        const TVarnikFieldInfo &Field = VarnikSettingsFields().at(I);
        SCOPED_TRACE(Field.Key.toStdString());
        const TVarnikValue &V = S.Value(I);
        const bool IsRatio = Field.Key.endsWith(QLatin1String("_Ratio"));
        // std::get throws if the variant holds another alternative, so each case also checks that
        // the stored kind fits the declared type.
        switch (Field.Type) {
        case TVarnikFieldType::String: EXPECT_EQ(std::get<QString>(V), QString()); break;
        case TVarnikFieldType::Integer: EXPECT_EQ(std::get<qint32>(V), 0); break;
        case TVarnikFieldType::Boolean: EXPECT_FALSE(std::get<bool>(V)); break;
        case TVarnikFieldType::Float:
            // A Float field is either a ratio starting at 1.0 or an offset starting at 0.0. A key
            // with any other ending fails the check that follows, so a new sort of Float field
            // needs its initial value stated here.
            EXPECT_EQ(std::get<double>(V), IsRatio ? 1.0 : 0.0);
            EXPECT_TRUE(IsRatio || Field.Key.endsWith(QLatin1String("_Offset")));
            break;
        case TVarnikFieldType::Date:
        case TVarnikFieldType::Time: EXPECT_EQ(std::get<double>(V), 0.0); break;
        }
    }
    EXPECT_EQ(S.Float(u"DI324_Ratio"), 1.0);
    EXPECT_EQ(S.Float(u"AI322_Ratio"), 1.0);
    EXPECT_EQ(S.Float(u"AI311_Offset"), 0.0);
}

TEST(VarnikSettings, AccessByKeyChecksNameAndType)
{
    TVarnikSettings S;
    S.SetStr(u"PT1", QStringLiteral("10000.0"));
    S.SetInt(u"Parity2", 3);
    S.SetBool(u"AlarmRule7ToDO3", true);
    S.SetFloat(u"DI211_Ratio", 0.25);
    S.SetDate(u"Log1_StartDate", 45000);
    S.SetTime(u"Log1_StartTime", 0.5);
    EXPECT_EQ(S.Str(u"PT1"), "10000.0");
    EXPECT_EQ(S.Int(u"Parity2"), 3);
    EXPECT_TRUE(S.Bool(u"AlarmRule7ToDO3"));
    EXPECT_EQ(S.Float(u"DI211_Ratio"), 0.25);
    EXPECT_EQ(S.Date(u"Log1_StartDate"), 45000);
    EXPECT_EQ(S.Time(u"Log1_StartTime"), 0.5);
    EXPECT_EQ(std::get<QString>(S.Value(VarnikFieldIndex(u"PT1"))), "10000.0");

    EXPECT_THROW(S.Str(u"PT3"), std::logic_error);            // no such field
    EXPECT_THROW(S.Int(u"PT1"), std::logic_error);            // a String field
    EXPECT_THROW(S.SetBool(u"Parity1", true), std::logic_error);
    // Dates and times are both stored as double, so the variant could not tell them apart; the
    // refusal has to come from the declared type of the field.
    EXPECT_THROW(S.Date(u"Log1_StartTime"), std::logic_error); // Time, not Date
    EXPECT_THROW(S.SetValue(VarnikFieldIndex(u"PT1"), qint32(5)), std::logic_error);
    EXPECT_THROW(S.Value(-1), std::logic_error);
    // Valid indices run from 0 to the count less one, so the count itself is already outside.
    EXPECT_THROW(S.Value(VarnikFieldCount()), std::logic_error);
    EXPECT_EQ(S.Str(u"PT1"), "10000.0");   // a refused write changes nothing

    TVarnikSettings Copy = S;
    EXPECT_EQ(Copy, S);
    // Changing the copy must leave the original alone; if they shared their values, the two would
    // still compare equal.
    Copy.SetValue(VarnikFieldIndex(u"YearTimeZoneNo."), QStringLiteral("4"));
    EXPECT_FALSE(Copy == S);
}

TEST(VarnikSettings, InputNames)
{
    const QStringList &DI = VarnikPulseInputNames();
    // The order is that of the pulse input fields: six inputs DI111 to DI116, then four each from
    // DI211 and DI311, which makes 14. DI121 opens the second set at index 14, and two sets give
    // 28.
    ASSERT_EQ(DI.size(), 28);
    EXPECT_EQ(DI.first(), "DI111");
    EXPECT_EQ(DI.at(5), "DI116");
    EXPECT_EQ(DI.at(6), "DI211");
    EXPECT_EQ(DI.at(10), "DI311");
    EXPECT_EQ(DI.at(14), "DI121");
    EXPECT_EQ(DI.last(), "DI324");
    EXPECT_EQ(VarnikAnalogInputNames(), QStringList({"AI311", "AI312", "AI321", "AI322"}));
}
