/*
 * Checks the tables that tie a device type index to its name, family and model number, and the
 * conversion between a family's comma-separated MonItems text and the switches in TLogItemFlags.
 * The table test compares sample rows with literal values, then sweeps the index range to see that
 * the per-index and per-family tables agree. The text tests run strings through ReadMonItems,
 * flatten the result with SwitchText for comparison, and send switches back through MonItemsText.
 */
#include "shell/device/DeviceModels.h"

#include <gtest/gtest.h>

TEST(DeviceModelTable, FamiliesModelsAndNames)
{
    struct Row
    {
        int Index;
        const char *Name;
        TDeviceFamily Family;
        int Model;   // what the window constructor takes
        // Start of the family's block of indices: index 9 lies in the block 8 to 11, because 8 + 4
        // = 12 is the first index past it.
        int FirstIndex;
        int ModelCount;
    };
    // Indices 1, 2, 5, 6 and 10 have no row here; the sweep below checks their family and model,
    // but not their names.
    const Row Rows[] = {
        {0, "Pyrel A", dfPyrel, 1, 0, 4},     {3, "Pyrel D", dfPyrel, 4, 0, 4},
        {4, "Tesmo A", dfTesmo, 0, 4, 4},     {7, "Tesmo D", dfTesmo, 3, 4, 4},
        {8, "Varnik", dfVarnik, 0, 8, 4},     {9, "Varnik A", dfVarnik, 1, 8, 4},
        {11, "Varnik C", dfVarnik, 3, 8, 4},  {12, "Ostrelin", dfClassic, 0, 12, 2},
        {13, "Ostrelin S", dfClassic, 1, 12, 2}, {14, "Kelvon A", dfDC, 0, 14, 2},
        {15, "Kelvon B", dfDC, 1, 14, 2},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Name);
        EXPECT_EQ(DeviceTypeName(R.Index), QString::fromLatin1(R.Name));
        EXPECT_EQ(DeviceModelTable[R.Index].Model, R.Model);
        const TDeviceFamilyInfo *Family = DeviceFamilyOfIndex(R.Index);
        // Ends the test before the null pointer would be read below; the rows after it are then
        // not checked either.
        ASSERT_NE(Family, nullptr);
        EXPECT_EQ(Family->Family, R.Family);
        EXPECT_EQ(int(DeviceFamilyTable[R.Index]), int(R.Family));
        EXPECT_EQ(Family->FirstIndex, R.FirstIndex);
        EXPECT_EQ(Family->ModelCount, R.ModelCount);
    }
    // Every index agrees with its family's range, and the model is the index within it.
    for (int Index = 0; Index < DeviceModelCount; ++Index) {
        SCOPED_TRACE(Index);
        const TDeviceFamilyInfo *Family = DeviceFamilyOfIndex(Index);
        ASSERT_NE(Family, nullptr);
        EXPECT_EQ(DeviceModelTable[Index].Family, Family->Family);
        EXPECT_GE(Index, Family->FirstIndex);
        EXPECT_LT(Index, Family->FirstIndex + Family->ModelCount);
        // Pyrel models count from 1, the others from 0: index 3 gives 3 - 0 + 1 = 4, index 7 gives
        // 7 - 4 + 0 = 3.
        const int Base = Family->Family == dfPyrel ? 1 : 0;
        EXPECT_EQ(DeviceModelTable[Index].Model, Index - Family->FirstIndex + Base);
    }
    // The last family covers 14 and 15, so 16 is the first index past the table and -1 the one
    // just below it.
    for (int Outside : {-1, 16, 255}) {
        EXPECT_EQ(DeviceFamilyOfIndex(Outside), nullptr);
        EXPECT_EQ(DeviceTypeName(Outside), QString());
    }
    EXPECT_EQ(DeviceTypeName(DefaultDevTypeIndex), "Varnik");
}

namespace {

// The switches as one text in TLogItemFlags order: real-time, demand, energy, energy(TOU),
// pulse input, counter, analog input, THD, spectrum, spectrum 32, phase angle.
std::string SwitchText(const TLogItemFlags &F)
{
    std::string Text;
    // The order of this list is the order of the digits, counted from 0: LogEnergyTOU is digit 3,
    // LogSpectrum32 digit 9 and LogPhaseAngle digit 10.
    for (bool On : {F.LogRealTime, F.LogDemand, F.LogEnergy, F.LogEnergyTOU, F.LogPulseInput,
                    F.LogCounter, F.LogAnalogInput, F.LogTHD, F.LogSpectrum, F.LogSpectrum32,
                    F.LogPhaseAngle})
        Text += On ? '1' : '0';
    return Text;
}

}  // namespace

TEST(MonItems, FieldsInTheFamilyOrder)
{
    struct Case
    {
        TDeviceFamily Family;
        const char *MonItems;
        const char *Switches;   // SwitchText order
    };
    // A field's meaning depends on the family: a 1 in the eighth field sets LogEnergyTOU for Tesmo
    // but LogPhaseAngle for Varnik.
    const Case Cases[] = {
        // Real-Time, Demand, THD, spectrum, Energy
        {dfPyrel, "1,0,0,0,0", "10000000000"},
        {dfPyrel, "0,1,1,1,1", "01100001100"},
        {dfClassic, "0,0,1,0,1", "00100001000"},
        // Tesmo: ..., PulseInput, Counter, Energy(TOU), PhaseAngle
        {dfTesmo, "0,0,0,0,0,0,0,1,0", "00010000000"},
        {dfTesmo, "0,0,0,0,0,1,1,0,1", "00001100001"},
        // Varnik: ..., PulseInput, Counter, PhaseAngle, AnalogInput, Energy(TOU)
        {dfVarnik, "0,0,0,0,0,0,0,1,0,0", "00000000001"},
        {dfVarnik, "0,0,0,0,0,0,0,0,1,0", "00000010000"},
        {dfVarnik, "0,0,0,0,0,0,0,0,0,1", "00010000000"},
        {dfVarnik, "1,1,1,1,1,1,1,1,1,1", "11111111101"},
        // Kelvon: Real-Time, Energy; a third field is ignored
        {dfDC, "1,0,1", "10000000000"},
        {dfDC, "0,1", "00100000000"},
        // Boolean texts; anything else and missing fields are False
        {dfDC, "True,false", "10000000000"},
        {dfDC, "true,TRUE", "10100000000"},
        {dfDC, "2,yes", "00000000000"},
        {dfDC, " 1 , 1 ", "10100000000"},
        {dfVarnik, "1", "10000000000"},
        {dfVarnik, ",,,,,,,,,1", "00010000000"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.MonItems);
        TLogItemFlags Switches;
        Switches.LogSpectrum32 = true;   // never a MonItems field
        ReadMonItems(DeviceFamilyInfo(C.Family), QString::fromLatin1(C.MonItems), Switches);
        std::string Expected = C.Switches;
        // Digit 9 is LogSpectrum32, set before the read; the rows carry 0 there because their text
        // says nothing about it.
        Expected[9] = '1';
        EXPECT_EQ(SwitchText(Switches), Expected);
    }
}

TEST(MonItems, EmptyTextKeepsTheSwitchesAndTextRoundTrips)
{
    TLogItemFlags Switches;
    // One switch set beforehand tells "kept" apart from "cleared".
    Switches.LogDemand = true;
    ReadMonItems(DeviceFamilyInfo(dfVarnik), QString(), Switches);
    EXPECT_EQ(SwitchText(Switches), "01000000000");

    struct Case
    {
        TDeviceFamily Family;
        const char *Text;
    };
    // Each text has its family's full number of fields. A short one could not round-trip, since
    // "1" and "1,0,0,0,0,0,0,0,0,0" read into the same Varnik switches.
    const Case Cases[] = {{dfPyrel, "1,0,1,0,1"}, {dfTesmo, "0,1,0,1,0,1,0,1,1"},
                          {dfVarnik, "1,0,0,1,1,0,1,1,0,1"}, {dfClassic, "0,0,0,1,0"},
                          {dfDC, "0,1"}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        TLogItemFlags Read;
        ReadMonItems(DeviceFamilyInfo(C.Family), QString::fromLatin1(C.Text), Read);
        EXPECT_EQ(MonItemsText(DeviceFamilyInfo(C.Family), Read), QString::fromLatin1(C.Text));
    }
}
