// The Tesmo settings image: its groups and fields as data, the time-of-use groups shared with
// the Varnik image, the window's initial state, and the pulse-input channel names.
#include "TesmoTestSupport.h"

#include "series/varnik/VarnikSettingsFields.h"
#include "tou/TOUWriterRows.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// Returns the keys in table order, so two lists that compare equal agree in names and in sequence,
// not just in content.
QStringList GroupKeys(const TSettingsFieldTable &Table, TSettingsGroupId Group)
{
    QStringList Keys;
    const TSettingsFieldRange Range = Table.GroupFields(Group);
    for (int I = Range.First; I < Range.End(); ++I)
        Keys << Table.Fields().at(I).Key;
    return Keys;
}

}  // namespace

// Proves that the groups tile the table: each begins where the one before it ended, in enum order,
// with no gap or overlap. Code that turns a group and an offset into a field index rests on this.
TEST(TesmoSettings, GroupsInImageOrder)
{
    const TSettingsFieldTable &Table = TesmoFieldTable();
    // One count for each group in enum order. The running start goes 0, 38, 59, 70, 93, 367, 691,
    // 841 and ends at 857, so a field added to a group needs its count raised here and shifts
    // every later group.
    const int Counts[TesmoGroupCount] = {38, 21, 11, 23, 274, 324, 150, 16};
    int Next = 0;
    for (int G = 0; G < TesmoGroupCount; ++G) {
        SCOPED_TRACE(G);
        const TSettingsFieldRange Range = Table.GroupFields(TTesmoGroup(G));
        EXPECT_EQ(Range.First, Next);
        EXPECT_EQ(Range.Count, Counts[G]);
        for (int I = Range.First; I < Range.End(); ++I)
            EXPECT_EQ(Table.Fields().at(I).Group, TTesmoGroup(G));
        Next = Range.End();
    }
    // Catches fields left behind the last group, which the loop alone would not visit.
    EXPECT_EQ(Next, Table.Count());
}

// Pins key, group, type and position for samples of each group. A position matters as much as a
// name, because the groups are ranges of indexes.
TEST(TesmoSettings, FieldsByKeyWithTheirKinds)
{
    using G = TTesmoGroup;
    using T = TSettingsFieldType;
    struct Case
    {
        const char *Key;
        G Group;
        T Type;
        int Offset;   // within the group; -1: not checked
    };
    // Several offsets mark the edge of a group: OverILevel at 37 is the last of 38 General fields
    // and DIPulseConst at 20 the last of 21. Sched1 at 100 follows ActualDate50 at 49 with room
    // for another run of fifty between them.
    const Case Cases[] = {
        {"Password", G::General, T::String, 0},
        {"VoltageWiring", G::General, T::Integer, 3},
        {"Parity", G::General, T::Integer, 5},
        {"DemandWndInterval", G::General, T::String, 12},
        {"VARPF", G::General, T::Integer, 13},
        {"SealsClockandTOU", G::General, T::Boolean, 25},
        {"WiringCheckPF", G::General, T::String, 29},
        {"OverILevel", G::General, T::String, 37},
        {"DO1Type", G::DigitalIO, T::Integer, 0},
        {"DOAlarmDelay", G::DigitalIO, T::String, 12},
        {"Baudrate2", G::DigitalIO, T::String, 14},
        {"Parity2", G::DigitalIO, T::Integer, 15},
        {"DI4Type", G::DigitalIO, T::Integer, 19},
        {"DIPulseConst", G::DigitalIO, T::String, 20},
        {"MNet_AutoIP", G::NetModule, T::Boolean, 0},
        {"MNet_MACAddr", G::NetModule, T::String, 8},
        {"MNet_Password", G::NetModule2, T::String, 2},
        {"MNet_Mail_PQEvent", G::NetModule2, T::Boolean, 22},
        {"YearTimeZoneNo.", G::TOU, T::String, 0},
        {"TOUFaultStatusWord", G::TOU, T::String, -1},
        {"BalanceType", G::TOU, T::Integer, -1},
        {"EditDSTStartMinute1", G::TOU, T::String, -1},
        {"DSTEndMinute1", G::TOU, T::String, -1},
        {"DayTime14_14", G::TOU, T::String, -1},
        {"HoliSetEnable", G::TenYearHolidays, T::Boolean, 0},
        {"HolidaySettingEnabled", G::TenYearHolidays, T::Boolean, 1},
        {"Year0Hiliday1", G::TenYearHolidays, T::String, 4},
        {"YearSettings1", G::TenYearHolidays, T::String, 34},
        {"HolidayNum1", G::TenYearHolidays, T::String, 35},
        {"ActualDate50", G::HolidayCodes, T::String, 49},
        {"Sched1", G::HolidayCodes, T::Integer, 100},
        {"DI1_Name", G::PulseInputs, T::String, 0},
        {"DI1_Ratio", G::PulseInputs, T::Float, 4},
        {"DI4_Unit", G::PulseInputs, T::String, 15},
    };
    const TSettingsFieldTable &Table = TesmoFieldTable();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        const int Index = Table.IndexOf(QString::fromLatin1(C.Key));
        // An unknown key gives -1, which must not reach Fields().at(), so a missing key ends the
        // test here instead of failing an expectation.
        ASSERT_GE(Index, 0);
        EXPECT_EQ(Table.Fields().at(Index).Group, C.Group);
        EXPECT_EQ(Table.Fields().at(Index).Type, C.Type);
        if (C.Offset >= 0) {
            // The table index counts from the start of the image. Taking off the group's first
            // index keeps the expected offset valid when an earlier group grows.
            EXPECT_EQ(Index - Table.GroupFields(C.Group).First, C.Offset);
        }
    }
    // Near misses of real keys: "YearTimeZoneNo" lacks the final dot and "DSTStartMinute1" the
    // "Edit" in front. The lookup has to match the whole key and answer -1 otherwise.
    for (const char *Key :
         {"DSTStartMinute1", "YearTimeZoneNo", "MNet2_Password", "Parity1", "DI111_Name"})
        EXPECT_EQ(Table.IndexOf(QString::fromLatin1(Key)), -1) << Key;

    // Fields that live in the image but have no place in a settings file. The passwords are not
    // among them: an import still takes them from a file, and it is the export that leaves them
    // out.
    QStringList NotInFile;
    for (const TSettingsFieldInfo &Field : Table.Fields())
        if (!Field.InFile)
            NotInFile << Field.Key;
    EXPECT_EQ(NotInFile, (QStringList{"MNet_MACAddr", "MNet_ShowMACLabel", "MNet_ShowMACValue",
                                      "TOUFaultStatusWord", "HolidaySettingEnabled"}));
}

// The time-of-use records are one set of fields in both series' images.
TEST(TesmoSettings, TimeOfUseGroupsHoldTheVarnikKeys)
{
    // The enum values of the two series are separate types, so each pair is spelled out. What has
    // to agree is the key list inside the group, not where the group lies in its image.
    const std::pair<TTesmoGroup, TVarnikGroup> Groups[] = {
        {TTesmoGroup::TOU, TVarnikGroup::TOU},
        {TTesmoGroup::TenYearHolidays, TVarnikGroup::TenYearHolidays},
        {TTesmoGroup::HolidayCodes, TVarnikGroup::HolidayCodes}};
    for (const auto &[Tesmo, Varnik] : Groups)
        EXPECT_EQ(GroupKeys(TesmoFieldTable(), Tesmo), GroupKeys(VarnikFieldTable(), Varnik));
}

// The state of a window before anything was read from a meter or a file. Later code relies on it:
// ratios of 1 leave values unscaled, and the lists for the four inputs already have their full
// size.
TEST(TesmoSettings, ANewWindow)
{
    Link Serial(false, false);
    auto Form = NewForm(lmB, &Serial);
    EXPECT_EQ(Form->PTRatio, 1.0);
    EXPECT_EQ(Form->CTRatio, 1.0);
    EXPECT_EQ(Form->I4Ratio, 1.0);
    // No firmware text was set here, and that counts as the oldest register map.
    EXPECT_EQ(Form->FirmwareGen(), fgBefore201);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
    EXPECT_EQ(Form->LogValues[liEnergyTOU].size(), 25);
    EXPECT_TRUE(Form->LogValues[liPhaseAngle].isEmpty());
    EXPECT_EQ(Form->CounterIsCounter, QVector<bool>(4, true));
    EXPECT_EQ(Form->CounterInputState, QVector<bool>(4, false));
    ASSERT_EQ(Form->PulseInputChannels.size(), 4);
    for (const TPulseInputChannel &Channel : Form->PulseInputChannels)
        EXPECT_EQ(Channel.Ratio, "1");
    const TTesmoSettings &S = Form->Settings;
    // Checks every field, so a new one is covered without a change here. Float fields start at 1.0
    // instead of their type's usual initial value; the pulse-input ratios are such fields.
    for (int I = 0; I < TesmoFieldTable().Count(); ++I) {
        const TSettingsFieldInfo &Field = TesmoFieldTable().Fields().at(I);
        SCOPED_TRACE(Field.Key.toStdString());
        const TSettingsValue Expected = Field.Type == TSettingsFieldType::Float
            ? TSettingsValue(1.0) : InitialSettingsValue(Field.Type);
        EXPECT_TRUE(S.Value(I) == Expected);
    }
    EXPECT_TRUE(S == TTesmoSettings());
    EXPECT_FALSE(Form->StartLogCycle());   // no logging reads yet: no cycle opens
}

// The channels are a second copy of the pulse-input settings, made by RebuildPulseInputChannels.
// The test fills the image by key, rebuilds, and checks what is carried over and what is blanked.
TEST(TesmoSettings, PulseInputChannelsFollowTheImage)
{
    Link Serial(false, false);
    auto Form = NewForm(lmC, &Serial);
    TTesmoSettings &S = Form->Settings;
    const char *Names[] = {"Water", "Gas", "Heat", "Steam"};
    for (int I = 1; I <= 4; ++I) {
        S.SetStr(TesmoPulseInputKey(I, "Name"), QLatin1String(Names[I - 1]));
        S.SetStr(TesmoPulseInputKey(I, "Category"), QStringLiteral("Cat%1").arg(I));
        S.SetStr(TesmoPulseInputKey(I, "Unit"), QStringLiteral("m3"));
        // Gives 2.5, 5, 0.001 and 10. The rebuilt texts must be the shortest form, "10" without
        // decimals and "0.001" without an exponent.
        S.SetFloat(TesmoPulseInputKey(I, "Ratio"), I == 3 ? 0.001 : 2.5 * I);
        // Input 2 becomes a state input, the one kind whose channel loses its name.
        S.SetInt(TesmoInputTypeKey(I), I == 2 ? 0 : 1);
    }
    S.SetInt(u"DI4Type", -1);   // no item chosen counts as not a state input
    Form->RebuildPulseInputChannels();
    ASSERT_EQ(Form->PulseInputChannels.size(), 4);
    const TPulseInputChannel &Water = Form->PulseInputChannels.at(0);
    EXPECT_EQ(Water.Name, "Water");
    EXPECT_EQ(Water.Category, "Cat1");
    EXPECT_EQ(Water.Ratio, "2.5");
    EXPECT_EQ(Water.Unit, "m3");
    // Only the name is blanked for a state input; its unit is still carried over, as the next line
    // checks.
    EXPECT_TRUE(Form->PulseInputChannels.at(1).Name.isEmpty());   // a state input
    EXPECT_EQ(Form->PulseInputChannels.at(1).Unit, "m3");
    EXPECT_EQ(Form->PulseInputChannels.at(2).Ratio, "0.001");
    EXPECT_EQ(Form->PulseInputChannels.at(3).Name, "Steam");
    EXPECT_EQ(Form->PulseInputChannels.at(3).Ratio, "10");
}

// The time-of-use blocks of the two maps, as the reads of the shared rows name them.
TEST(TesmoSettings, TimeOfUseBlocksOfBothMaps)
{
    // Each text is a Modbus read in hex: device, function 03, two bytes of start register, two
    // bytes of register count. "01,03,08,00,00,0F" reads 15 registers from 0x0800.
    const QStringList Old = TOUWriterRows::TOUSettingsReads(TesmoTOUBlocks(fgFrom201));
    EXPECT_EQ(Old.first(), "01,03,08,00,00,0F");
    EXPECT_EQ(Old.at(15), "01,03,0A,66,00,2A");   // schedule 14
    EXPECT_EQ(Old.last(), "01,03,07,00,00,18");
    const QStringList New = TOUWriterRows::TOUSettingsReads(TesmoTOUBlocks(fgFrom301));
    EXPECT_EQ(New.mid(0, 4), (QStringList{"01,03,11,20,00,0F", "01,03,11,40,00,24",
                                          "01,03,11,64,00,2B", "01,03,11,8E,00,2A"}));
    EXPECT_EQ(New.at(16), "01,03,13,B0,00,2E");
    // On the "3.01" map these reads start at 0x112F, right behind the 15 registers from 0x1120
    // that the first time-of-use read covers. The tenth year is entry 10, since entry 0 is the
    // short read of three registers.
    const QStringList Years = TOUWriterRows::TenYearHolidayReads(TesmoTOUBlocks(fgFrom301));
    EXPECT_EQ(Years.first(), "01,03,11,2F,00,03");
    EXPECT_EQ(Years.at(9), "01,03,17,E0,00,5D");
    EXPECT_EQ(Years.at(10), "01,03,18,3C,00,5C");
    EXPECT_EQ(TOUWriterRows::TenYearHolidayReads(TesmoTOUBlocks(fgBefore201)).at(10),
              "01,03,0E,3C,00,5C");
    // The holiday codes lie at the same registers in all three maps. The reads take 0x64 = 100 and
    // 0x32 = 50 registers, and the second starts where the first ends, which makes 150 in all.
    for (TTesmoFirmwareGen Gen : {fgBefore201, fgFrom201, fgFrom301})
        EXPECT_EQ(TOUWriterRows::HolidayCodeReads(TesmoTOUBlocks(Gen)),
                  (QStringList{"01,03,F6,00,00,64", "01,03,F6,64,00,32"}));
}
