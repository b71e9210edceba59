// The Tesmo response decoder: the dispatch by start register and exact length, and the
// captures of the settings blocks into the settings image and the ratios.
#include "TesmoTestSupport.h"

#include "series/tesmo/TesmoRegisterBlocks.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// What a capture can change.
struct Snapshot
{
    // Compared with its own operator==, so a changed key of the image counts as a decoded block.
    TTesmoSettings Settings;
    // The single values of the form flattened into one text, so that one string comparison covers
    // them. A new form field that a capture writes has to be added in Of(), or its block would
    // look as if it had not been decoded.
    QString Numbers;
    // Kept apart from Numbers because these entries may be NaN and need the comparison by text
    // below.
    TLogItemArray<QVector<double>> LogValues;
    TLogItemArray<bool> LogValid;

    // Copies the state by value, so a snapshot taken before a block keeps the old values while the
    // form changes.
    static Snapshot Of(const TFormTesmoForm &F)
    {
        QString Numbers = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                              .arg(F.PTRatio).arg(F.CTRatio).arg(F.I4Ratio).arg(F.PT2Value)
                              .arg(F.CT2Value).arg(F.CT42Value).arg(F.CT2Type).arg(F.LLWiring)
                              .arg(F.DeviceEnergyReadingType);
        // Appended after the arg() chain, so a percent sign in either text cannot be taken for a
        // place marker.
        Numbers += F.DevicePassword + F.IdentText;
        for (int Angle : F.PhaseAngleWords)
            Numbers += QStringLiteral(" %1").arg(Angle);
        for (bool Part : F.LogPartsReceived)
            Numbers += Part ? QLatin1Char('1') : QLatin1Char('0');
        for (bool Counter : F.CounterIsCounter)
            Numbers += Counter ? QLatin1Char('c') : QLatin1Char('s');
        // Filled by position: the order here has to follow the order of the members above.
        return {F.Settings, Numbers, F.LogValues, F.LogValid};
    }

    // NaN entries compare by their text, so an unchanged NaN is unchanged.
    bool operator==(const Snapshot &O) const
    {
        // The cheap comparisons come first. The log values are left to the loop, because a NaN is
        // unequal even to itself and a plain comparison would report a change where there is none.
        if (!(Settings == O.Settings) || Numbers != O.Numbers || LogValid != O.LogValid)
            return false;
        for (int Item = 0; Item < LogItemCount; ++Item) {
            // A changed length is a change in itself, and the check also keeps the loop below from
            // reading past the end of the shorter array.
            if (LogValues[Item].size() != O.LogValues[Item].size())
                return false;
            for (int I = 0; I < LogValues[Item].size(); ++I)
                if (QString::number(LogValues[Item][I]) != QString::number(O.LogValues[Item][I]))
                    return false;
        }
        return true;
    }
};

// Register values that every capture takes without complaint, with a character in the high
// byte so that texts are not empty.
QVector<quint16> Pattern(quint16 Start, int Length)
{
    QVector<quint16> Values;
    // The identification block gets a real identification first, since arbitrary words would not
    // name a model. The words after it are filled up like any other block.
    if (Start == 0xF000)
        Values = IdentOf("FC 3", "", "HW10");   // a "Tesmo A" before its firmware is known
    // Starts after the words already present and cycles through 0x3101 to 0x3109. The high byte is
    // the character "1", and the low byte is small and never zero. If the identification is
    // already longer than Length, nothing is added.
    for (int I = int(Values.size()); I < Length; ++I)
        Values << quint16(0x3100 + 1 + I % 9);
    // Cuts a block that began longer than asked for, so the result has exactly Length words for
    // the tests one word short of a block.
    return Values.mid(0, Length);
}

// The links are members and the windows are locals of the tests, so each window is gone before the
// link it points to.
class TesmoDecoder : public ::testing::Test
{
protected:
    // A window in a logging cycle with every item on and the longer arrays of the new map,
    // filled with a value no capture gives.
    std::unique_ptr<TFormTesmoForm> Logging(int Model, const char *Firmware)
    {
        // Without a view only the captures into the form are exercised, and no pages are made.
        auto Form = NewForm(Model, &Serial, nullptr);
        // The same layout as IdentOf(): code, hardware, firmware, date. An empty Firmware gives
        // "FC 3HW10230415", a device whose firmware is not known yet.
        Form->IdentText = QStringLiteral("FC 3HW10%1230415").arg(QLatin1String(Firmware));
        Form->FirmwareText = QString::fromLatin1(Firmware);
        // Every item is on because Decodes() can only see a block that leaves a trace. A block
        // ignored for a switched-off item would look like one of the wrong length.
        TLogItemFlags &Flags = Form->LogItemFlags;
        Flags.LogRealTime = Flags.LogDemand = Flags.LogEnergy = Flags.LogEnergyTOU = true;
        Flags.LogPulseInput = Flags.LogCounter = Flags.LogTHD = Flags.LogSpectrum = true;
        Flags.LogSpectrum32 = Flags.LogPhaseAngle = true;
        Form->InLogCycle = true;
        // The layout is that of the new map whatever Firmware says, so the arrays are sized the
        // same in every window.
        const TTesmoLogLayout &Layout = TesmoLogLayout(fgFrom301);
        for (int Item = 0; Item < LogItemCount; ++Item)
            Form->LogValues[Item] = QVector<double>(Layout.Counts[Item], 7777.0);
        return Form;
    }

    // Tells whether a block of Length words at Start was taken, judged only by whether something
    // in the snapshot changed. Use a fresh window for each call: the same block sent twice would
    // change nothing the second time and read as not decoded.
    bool Decodes(TFormTesmoForm &Form, quint16 Start, int Length)
    {
        const Snapshot Before = Snapshot::Of(Form);
        Form.HandleReadRegisters(Start, Pattern(Start, Length));
        return !(Snapshot::Of(Form) == Before);
    }

    Link Serial{false, false};
    Link Network{true, false};
};

}  // namespace

TEST_F(TesmoDecoder, EveryBlockDecodesAtItsLengthAndNotOneShorterOrLonger)
{
    // Counts blocks and not table rows, as one row can describe a run of several.
    int Rows = 0;
    for (const TTesmoRegisterBlock &Row : TesmoRegisterBlocks) {
        for (int K = 0; K < Row.Blocks; ++K) {
            // Block K of a run starts K strides after the first, so with K = 0 this is the row's
            // own start register.
            const quint16 Start = quint16(Row.Start + K * Row.Stride);
            // The length is asked for the group and model that the windows below have: lmA with an
            // empty firmware, which counts as before 2.01.
            const int Length = TesmoBlockLength(Row, K, fgBefore201, lmA);
            SCOPED_TRACE(QStringLiteral("0x%1 x%2").arg(Start, 4, 16, QLatin1Char('0')).arg(Length)
                             .toStdString());
            // The lengths on either side must leave no trace at all, which shows that the decoder
            // compares lengths exactly and does not just require a minimum.
            for (int Delta : {-1, 0, 1}) {
                auto Form = Logging(lmA, "");
                EXPECT_EQ(Decodes(*Form, Start, Length + Delta), Delta == 0) << "delta " << Delta;
            }
            ++Rows;
        }
    }
    // Guards against a table that loses rows, which would otherwise make the loop pass by testing
    // less. Adding a block to the table means raising this number.
    EXPECT_EQ(Rows, 108);   // every start register the decoder knows, runs counted per block
}

TEST_F(TesmoDecoder, BlocksOfModelDependentLengthDecodeOnlyAtTheModelsLength)
{
    // One firmware and model with the length it takes at a register, and the lengths that belong
    // to other devices at the same register.
    struct Case
    {
        const char *Firmware;
        int Model;
        quint16 Start;
        int Decoded;
        std::vector<int> NotDecoded;
    };
    // At 0x0100 on firmware 2.00, lmA and lmB take 13 words and lmC takes 20, while lmD on 1.50
    // takes 19. From 2.01 the model no longer matters there: lmA on 2.01 and lmD on 2.50 both take
    // 20. 0x0406 goes the same way, from 73 words for lmB and 43 for lmC on 2.00 to 91 later.
    const Case Cases[] = {
        {"", lmC, 0x0100, 20, {13, 19}},
        {"2.00", lmA, 0x0100, 13, {19, 20}},
        {"2.00", lmB, 0x0100, 13, {19, 20}},
        {"2.00", lmC, 0x0100, 20, {13, 19}},
        {"1.50", lmD, 0x0100, 19, {13, 20}},
        {"2.01", lmA, 0x0100, 20, {13, 19}},
        {"2.50", lmD, 0x0100, 20, {13, 19}},
        {"2.00", lmA, 0x03C0, 14, {13}},
        {"2.00", lmD, 0x03C0, 14, {13}},
        {"2.00", lmC, 0x03C0, 13, {14}},
        {"2.50", lmA, 0x03C0, 13, {14}},
        {"2.00", lmB, 0x0406, 73, {43, 91}},
        {"2.00", lmC, 0x0406, 43, {73, 91}},
        {"2.50", lmB, 0x0406, 91, {43, 73}},
        {"3.01", lmA, 0x0406, 91, {43, 73}},
        {"2.00", lmA, 0x0460, 90, {25}},
        {"3.01", lmA, 0x1000, 45, {96}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("'%1' model %2 0x%3").arg(C.Firmware).arg(C.Model)
                         .arg(C.Start, 4, 16, QLatin1Char('0')).toStdString());
        auto Form = Logging(C.Model, C.Firmware);
        EXPECT_TRUE(Decodes(*Form, C.Start, C.Decoded));
        for (int Length : C.NotDecoded) {
            // A new window for every refused length, so that nothing left by the accepted block or
            // by an earlier length affects the result.
            auto Other = Logging(C.Model, C.Firmware);
            EXPECT_FALSE(Decodes(*Other, C.Start, Length)) << Length;
        }
    }
}

TEST_F(TesmoDecoder, ALowSignalInputDividesByOneButTheImageShowsTheRegister)
{
    // New map: CT 100 / 5 and the fourth current 50 / 5 on a 333 mV input.
    auto Form = NewForm(lmC, &Serial, nullptr);
    Form->FirmwareText = QStringLiteral("3.01");
    // Sent ahead of the general block, because the input type has to be known when the ratios are
    // worked out. The 333 is in the sixth word.
    Form->HandleReadRegisters(0xF0C0, {0, 0, 0, 0, 0, 333});
    QVector<quint16> General(45, 0);
    // The voltage ratio is 4000 / 1000 = 4. It does not depend on the current input type.
    General[6] = 0; General[7] = 4000; General[8] = 1000;
    General[9] = 100; General[10] = 5; General[11] = 50; General[12] = 5;
    Form->HandleReadRegisters(0x1000, General);
    // 100 / 1 and not 100 / 5 = 20, and below it 50 and not 10: the secondary of 5 is left out of
    // the division.
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_EQ(Form->I4Ratio, 50.0);
    EXPECT_EQ(Form->PTRatio, 4.0);
    // The image keeps the 5 from the register, so the settings show what the device holds and not
    // the 1 used for the ratio.
    EXPECT_EQ(Form->Settings.Str(u"CT2"), "5");
    EXPECT_EQ(Form->Settings.Str(u"CT42"), "5");

    // The old map's long block does so from "2.01"; below, the register divides.
    for (const char *Firmware : {"2.50", "2.00"}) {
        // The model and the 20-word block are the same in both rounds, so the firmware alone
        // decides between the two ratios.
        SCOPED_TRACE(Firmware);
        auto Old = NewForm(lmC, &Serial, nullptr);
        Old->FirmwareText = QString::fromLatin1(Firmware);
        // Set directly here instead of through a block, as only the general block is under test.
        Old->CT2Type = 333;
        Old->HandleReadRegisters(0x0100, {1, 5, 9600, 0, 0, 0, 4000, 1000, 100, 5, 0, 5, 15,
                                          0, 0, 0, 0, 0, 0, 0});
        // 2.50 gives 100 / 1 = 100, and 2.00 gives 100 / 5 = 20 although the input type is 333
        // there too.
        EXPECT_EQ(Old->CTRatio, QLatin1String(Firmware) == "2.50" ? 100.0 : 20.0);
        EXPECT_EQ(Old->Settings.Str(u"CT2"), "5");
    }
}

TEST_F(TesmoDecoder, AZeroSecondaryLeavesTheRatio)
{
    auto Form = NewForm(lmA, &Serial, nullptr);
    Form->FirmwareText = QStringLiteral("2.00");
    // Sets ratios other than 1 first: 4000 / 1000 = 4 and 500 / 5 = 100. Without this the check
    // after the second block could not tell a kept ratio from a default one.
    Form->HandleReadRegisters(0x0100, {1, 5, 9600, 2, 0, 0, 4000, 1000, 500, 5, 0, 5, 15});
    EXPECT_EQ(Form->PTRatio, 4.0);
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_TRUE(Form->LLWiring);   // 2 is line to line on the short block
    // The same window gets zero for both secondaries. Dividing by them is impossible, so the
    // ratios of the block before stay in force while the rest of the block is taken, as the
    // changed wiring shows.
    Form->HandleReadRegisters(0x0100, {1, 5, 9600, 1, 0, 0, 4000, 0, 500, 0, 0, 5, 15});
    EXPECT_EQ(Form->PTRatio, 4.0);
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_FALSE(Form->LLWiring);
    // The image follows the registers even where the ratio does not: 4000 tenths read as "400.0",
    // and the zero secondaries show as "0.0" and "0".
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "400.0");
    EXPECT_EQ(Form->Settings.Str(u"PT2"), "0.0");
    EXPECT_EQ(Form->Settings.Str(u"CT2"), "0");
}

TEST_F(TesmoDecoder, ThePasswordIsPaddedAndKeptOffTheImageOnANetworkLink)
{
    for (Link *L : {&Serial, &Network}) {
        SCOPED_TRACE(L->IsTcp ? "TCP" : "serial");
        // The general block of either map, each at its own length, 20 or 45 words. The firmware
        // text stays the same, so the start register tells the two apart.
        for (quint16 Start : {quint16(0x0100), quint16(0x1000)}) {
            auto Form = NewForm(lmC, L, nullptr);
            Form->FirmwareText = QStringLiteral("2.50");
            QVector<quint16> Block(Start == 0x0100 ? 20 : 45, 0);
            Block[0] = 7;
            Form->HandleReadRegisters(Start, Block);
            // The number 7 is padded to four digits. The form itself takes the password on both
            // kinds of link, and only the image leaves it out on TCP.
            EXPECT_EQ(Form->DevicePassword, "0007");
            EXPECT_EQ(Form->Settings.Str(u"Password"), L->IsTcp ? "" : "0007");
        }
    }
}

TEST_F(TesmoDecoder, TheOldGeneralBlockTakesWhatItsLengthHolds)
{
    // Each row is the block of another model, with the values expected from it. Fields that a
    // shorter block does not hold are expected at their empty or zero value.
    struct Case
    {
        int Model;
        QVector<quint16> Block;
        // Word 12 on the blocks of 13 and 20 words. The 19-word block has 15 in that place too,
        // but there it is not taken as the interval, so the text stays empty.
        const char *Demand;
        // Word 18, which the 13-word block does not reach.
        int Parity;
        // Word 19, the last one of the 20-word block, so the two shorter blocks leave it at 0.
        int VARPF;
        bool LineToLine;
    };
    // Wiring 1 is line to line on the long blocks only.
    const Case Cases[] = {
        {lmA, {1, 5, 9600, 1, 0, 0, 4000, 1000, 500, 5, 0, 5, 15}, "15", 0, 0, false},
        {lmD, {1, 5, 9600, 1, 0, 0, 4000, 1000, 500, 5, 0, 5, 15, 0, 0, 0, 0, 0, 2}, "", 2, 0,
         true},
        {lmC, {1, 5, 9600, 1, 0, 0, 4000, 1000, 500, 5, 0, 5, 30, 0, 0, 0, 0, 0, 1, 1}, "30", 1, 1,
         true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Model);
        auto Form = NewForm(C.Model, &Serial, nullptr);
        // Below 2.01 the length depends on the model, which is what lets one firmware text cover
        // all three blocks.
        Form->FirmwareText = QStringLiteral("1.50");
        Form->HandleReadRegisters(0x0100, C.Block);
        EXPECT_EQ(Form->Settings.Str(u"DemandWndInterval"), C.Demand);
        EXPECT_EQ(Form->Settings.Int(u"Parity"), C.Parity);
        EXPECT_EQ(Form->Settings.Int(u"VARPF"), C.VARPF);
        EXPECT_EQ(Form->LLWiring, C.LineToLine);
        // The address, baud rate and backlight time are expected alike from all three lengths.
        EXPECT_EQ(Form->Settings.Str(u"Address"), "5");
        EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "9600");
        EXPECT_EQ(Form->Settings.Str(u"BacklightTime"), "5");
    }
}

TEST_F(TesmoDecoder, TheNewGeneralBlockWithSealsWiringCheckAndPowerQuality)
{
    auto Form = NewForm(lmC, &Serial, nullptr);
    Form->FirmwareText = QStringLiteral("3.01");
    QVector<quint16> Block(45, 0);
    // Seals are single bits of word 15. 0b10101 has bits 0, 2 and 4 set, so the first, third and
    // fifth seal below are on, and the gaps show that neighbouring bits are not mixed up.
    Block[3] = 2; Block[4] = 1; Block[15] = 0b10101; Block[19] = 1; Block[21] = 15;
    Block[22] = 3; Block[37] = 60; Block[39] = 6; Block[40] = 9600; Block[41] = 2;
    // Negative values travel as 16-bit two's complement: -500 goes out as 65036 and must come back
    // signed, in thousandths, as "-0.500".
    Block[42] = 10; Block[43] = 'L'; Block[44] = quint16(-500);
    Form->HandleReadRegisters(0x1000, Block);
    // A reference to the live settings, so the checks after each later block see the new values
    // without fetching them again.
    const TTesmoSettings &S = Form->Settings;
    EXPECT_TRUE(Form->LLWiring);
    EXPECT_EQ(Form->DeviceEnergyReadingType, 1);
    EXPECT_EQ(S.Int(u"Parity"), 2);
    EXPECT_EQ((std::vector<bool>{S.Bool(u"SealsCommCh1"), S.Bool(u"SealsCommCh2"),
                                 S.Bool(u"SealsDeviceRunTime"), S.Bool(u"SealsDICounters"),
                                 S.Bool(u"SealsClockandTOU")}),
              (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(S.Str(u"DemandWndInterval"), "15");
    EXPECT_EQ(S.Str(u"DemandSubCycle"), "3");
    EXPECT_EQ(S.Str(u"BacklightTime"), "60");
    EXPECT_EQ(S.Str(u"Address2"), "6");
    EXPECT_EQ(S.Str(u"Baudrate2"), "9600");
    EXPECT_EQ(S.Int(u"Parity2"), 2);
    EXPECT_TRUE(S.Bool(u"WiringCheckEnabled"));
    EXPECT_EQ(S.Int(u"WiringCheckLoadType"), 1);
    EXPECT_EQ(S.Str(u"WiringCheckPF"), "-0.500");

    // The register holds the letter's character code and the image an index in the order R, L, C.
    // An unknown letter and a zero both give -1, no selection, and not the first entry.
    const std::pair<quint16, int> LoadTypes[] = {{'R', 0}, {'L', 1}, {'C', 2}, {'X', -1}, {0, -1}};
    for (const auto &[Code, Index] : LoadTypes) {
        Block[43] = Code;
        Form->HandleReadRegisters(0x1000, Block);
        EXPECT_EQ(S.Int(u"WiringCheckLoadType"), Index) << Code;
    }
    // A nonzero word is not enough to switch the check on: 10 did above, and 1 does not.
    Block[42] = 1;
    Form->HandleReadRegisters(0x1000, Block);
    EXPECT_FALSE(S.Bool(u"WiringCheckEnabled"));

    // The fourth word is signed thousandths: -5000 is sent as 60536 and reads "-5", without
    // trailing zeros, while 1234 below reads "1.234".
    Form->HandleReadRegisters(0x1080, {220, 90, 80, quint16(-5000), 120, 10});
    EXPECT_EQ(S.Str(u"RatedU"), "220");
    EXPECT_EQ(S.Str(u"RatedI"), "-5");
    EXPECT_EQ(S.Str(u"SAGHalfcycle"), "10");
    Form->HandleReadRegisters(0x1080, {220, 90, 80, 1234, 120, 10});
    EXPECT_EQ(S.Str(u"RatedI"), "1.234");
}

TEST_F(TesmoDecoder, InputTypesNameOnlyTheCountingChannels)
{
    for (quint16 Start : {quint16(0x03D0), quint16(0x1900)}) {
        SCOPED_TRACE(Start);
        auto Form = NewForm(lmC, &Serial, nullptr);
        const char *Names[] = {"Flow", "Gas", "Water", "Heat"};
        // The names are put into the image first, since the block carries only the types and the
        // channel names are looked up when it is decoded.
        for (int I = 1; I <= 4; ++I)
            Form->Settings.SetStr(TesmoPulseInputKey(I, "Name"), QLatin1String(Names[I - 1]));
        QVector<quint16> Block(Start == 0x03D0 ? 2 : 17, 0);
        // One bit per input, the lowest for input 1: 0b0101 makes inputs 1 and 3 counters, and 2
        // and 4 plain status inputs.
        Block[0] = 0b0101;
        Block[1] = 3200;
        Form->HandleReadRegisters(Start, Block);
        QStringList Channels;
        for (const TPulseInputChannel &Channel : Form->PulseInputChannels)
            Channels << Channel.Name;
        // A channel that does not count stays in the list with an empty name, so a position in the
        // list still matches the input number.
        EXPECT_EQ(Channels, (QStringList{"Flow", "", "Water", ""}));
        EXPECT_EQ(Form->CounterIsCounter, (QVector<bool>{true, false, true, false}));
        EXPECT_EQ(Form->Settings.Int(u"DI1Type"), 1);
        EXPECT_EQ(Form->Settings.Int(u"DI2Type"), 0);
        EXPECT_EQ(Form->Settings.Str(u"DIPulseConst"), "3200");
    }
}

TEST_F(TesmoDecoder, DigitalOutputsOfBothMapsAndTheSecondChannel)
{
    auto Form = NewForm(lmA, &Serial, nullptr);
    Form->FirmwareText = QStringLiteral("2.00");
    // The 14-word form of the block, which lmA takes on 2.00. Its last word is the second
    // channel's baud rate, 19200.
    Form->HandleReadRegisters(0x03C0, {1, 2, 1000, 4, 1, 0, 10, 3, 1, 2200, 4, 2, 150, 19200});
    TTesmoSettings &S = Form->Settings;
    EXPECT_EQ(S.Int(u"DO1Type"), 1);
    EXPECT_EQ(S.Int(u"DO2Type"), 2);
    EXPECT_EQ(S.Str(u"DOPulseConst"), "1000");
    // The width register counts steps of 20: 4 gives "80" here, and 5 gives "100" on the new map.
    EXPECT_EQ(S.Str(u"DOPulseWidth"), "80");
    // Delay and set points are compared with the form's own formatters. This test is about the
    // right word reaching the right field, and the set point needs its own output's alarm item, 3
    // or 4, to be scaled.
    EXPECT_EQ(S.Str(u"DOAlarmDelay"), Form->FormatAlarmDelay(10));
    EXPECT_EQ(S.Str(u"DO1AlarmSetpoint"), Form->FormatAlarmSetpoint(3, 2200));
    EXPECT_EQ(S.Str(u"DO2AlarmSetpoint"), Form->FormatAlarmSetpoint(4, 150));
    EXPECT_EQ(S.Int(u"DO2AlarmOperator"), 2);
    EXPECT_EQ(S.Str(u"Baudrate2"), "19200");

    // 0x03CD is 0x03C0 + 13, the register of the last word above, now read as a block of its own.
    // The 4800 must therefore replace the 19200 already in the image.
    Form->HandleReadRegisters(0x03CD, {4800, 1, 1});
    EXPECT_EQ(S.Str(u"Baudrate2"), "4800");
    EXPECT_EQ(S.Int(u"Parity2"), 1);
    EXPECT_EQ(S.Int(u"AlarmBacklight"), 1);

    auto New = NewForm(lmA, &Serial, nullptr);
    New->FirmwareText = QStringLiteral("3.01");
    // Here each output has its alarm channel, operator and set point in a row: 12, 0, 900 and then
    // 13, 1, 40. The final word is the alarm backlight.
    New->HandleReadRegisters(0x1900, {0, 100, 9, 2, 1, 500, 5, 0, 1, 3, 12, 0, 900, 13, 1, 40, 0});
    TTesmoSettings &N = New->Settings;
    EXPECT_EQ(N.Int(u"DO1Type"), 2);
    EXPECT_EQ(N.Str(u"DOPulseWidth"), "100");
    EXPECT_EQ(N.Str(u"DOAlarmDelay"), New->FormatAlarmDelay(3));
    EXPECT_EQ(N.Str(u"DO1AlarmSetpoint"), New->FormatAlarmSetpoint(12, 900));
    EXPECT_EQ(N.Str(u"DO2AlarmSetpoint"), New->FormatAlarmSetpoint(13, 40));
    EXPECT_EQ(N.Int(u"AlarmBacklight"), 0);
}

TEST_F(TesmoDecoder, NetworkModuleAddressesMacAndTexts)
{
    auto Form = NewForm(lmB, &Network, nullptr);
    // An address takes two words, one octet per byte: 0xC0A8 0x0001 is 192.168.0.1. Octets are
    // padded with spaces to three places, and an address of zeros is shown as zeros and not as an
    // empty text.
    Form->HandleReadRegisters(0x2002, {1, 0xC0A8, 0x0001, 0xFFFF, 0xFF00, 0xC0A8, 0x00FE,
                                       0x0808, 0x0808, 0, 0, 502, 80});
    TTesmoSettings &S = Form->Settings;
    EXPECT_TRUE(S.Bool(u"MNet_AutoIP"));
    EXPECT_EQ(S.Str(u"MNet_IPAddr"), "192.168.  0.  1");
    EXPECT_EQ(S.Str(u"MNet_SubnetMask"), "255.255.255.  0");
    EXPECT_EQ(S.Str(u"MNet_DNS2"), "  0.  0.  0.  0");
    EXPECT_EQ(S.Str(u"MNet_ModbusPort"), "502");
    EXPECT_EQ(S.Str(u"MNet_WebPort"), "80");

    // Checked before the block arrives, so the two flags below are known to come from the block
    // itself.
    EXPECT_FALSE(S.Bool(u"MNet_ShowMACLabel"));
    // Six bytes from three words, high byte first. The leading zero byte has to stay visible as
    // "00".
    Form->HandleReadRegisters(0xF060, {0x00AB, 0xCDEF, 0x0123});
    EXPECT_EQ(S.Str(u"MNet_MACAddr"), "00-AB-CD-EF-01-23");
    EXPECT_TRUE(S.Bool(u"MNet_ShowMACLabel"));
    EXPECT_TRUE(S.Bool(u"MNet_ShowMACValue"));

    // A 30-character description without a zero byte is taken whole; a first zero byte is empty.
    const QByteArray Thirty = "Substation 7 feeder north side";
    ASSERT_EQ(Thirty.size(), 30);
    Form->HandleReadRegisters(0x1D00, IdentWords(Thirty));
    EXPECT_EQ(S.Str(u"MNet_DeviceDescription"), QLatin1String(Thirty));
    // The first byte is zero and characters follow it, so the text ends before it begins. The
    // description from the block above must be cleared and not kept.
    Form->HandleReadRegisters(0x2100, QVector<quint16>{0x0041} + QVector<quint16>(14, 0x4142));
    EXPECT_EQ(S.Str(u"MNet_DeviceDescription"), "");

    Form->HandleReadRegisters(0x210F, QVector<quint16>{2} + IdentWords("web1") + QVector<quint16>(4, 0));
    EXPECT_EQ(S.Int(u"MNet_Language"), 2);
    EXPECT_EQ(S.Str(u"MNet_Password"), "web1");

    // The sender has 15 words and each of the three recipients 20, two characters to a word,
    // padded with zeros. That makes 15 + 3 * 20 = 75.
    QVector<quint16> Mail = IdentWords("from@x.org") + QVector<quint16>(10, 0);
    Mail += IdentWords("one@xy.org") + QVector<quint16>(20 - 5, 0);
    Mail += QVector<quint16>(20, 0) + IdentWords("three@x.org ") + QVector<quint16>(14, 0);
    ASSERT_EQ(Mail.size(), 75);
    Form->HandleReadRegisters(0x2116, Mail);
    EXPECT_EQ(S.Str(u"MNet_MailFrom"), "from@x.org");
    EXPECT_EQ(S.Str(u"MNet_MailTo1"), "one@xy.org");
    EXPECT_EQ(S.Str(u"MNet_MailTo2"), "");
    // The trailing space survives: the text ends at a zero byte and is not trimmed.
    EXPECT_EQ(S.Str(u"MNet_MailTo3"), "three@x.org ");
}

TEST_F(TesmoDecoder, MailServerBlocksOfBothMaps)
{
    auto Form = NewForm(lmB, &Network, nullptr);
    TTesmoSettings &S = Form->Settings;
    S.SetBool(u"MNet_Mail_PQEvent", true);   // no bit of the old block: stays

    // Subject 15 words, server 20, user name 20, password 6, then the interval and the flag word:
    // 63 in all. The password fills its field to the last byte and so has no closing zero.
    QVector<quint16> Old = IdentWords("Report") + QVector<quint16>(12, 0);
    Old += IdentWords("smtp.x.org") + QVector<quint16>(15, 0);
    Old += IdentWords("meter1") + QVector<quint16>(17, 0);
    Old += IdentWords("secret123456");
    Old << 60 << quint16(0x8801);
    ASSERT_EQ(Old.size(), 63);
    Form->HandleReadRegisters(0x2161, Old);
    EXPECT_EQ(S.Str(u"MNet_MailSubject"), "Report");
    EXPECT_EQ(S.Str(u"MNet_MailServer"), "smtp.x.org");
    EXPECT_EQ(S.Str(u"MNet_SMTPUserName"), "meter1");
    EXPECT_EQ(S.Str(u"MNet_SMTPUserPassword"), "secret123456");
    EXPECT_EQ(S.Str(u"MNet_MailInterval"), "60");
    EXPECT_TRUE(S.Bool(u"MNet_Mail_RealTimeMetering"));
    EXPECT_FALSE(S.Bool(u"MNet_Mail_Energy"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_SOERecord"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_SOEEvent"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_PQEvent"));

    // The first 55 words, 15 + 20 + 20, are laid out as in the old block. The password then grows
    // from 6 to 16 words, which gives 55 + 16 + 2 = 73.
    QVector<quint16> New = Old.mid(0, 55) + IdentWords("a-thirty-two-character-password!");
    New << 30 << quint16(0x0105);
    ASSERT_EQ(New.size(), 73);
    Form->HandleReadRegisters(0x1D61, New);
    EXPECT_EQ(S.Str(u"MNet_SMTPUserPassword"), "a-thirty-two-character-password!");
    EXPECT_EQ(S.Str(u"MNet_MailInterval"), "30");
    // Bit 0 is set in the flag words of both blocks, yet this setting is on only after the old
    // one, so the two maps number their flags differently. It also shows that a block clears
    // settings as well as setting them.
    EXPECT_FALSE(S.Bool(u"MNet_Mail_RealTimeMetering"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_PQRecord"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_AlarmEvent"));
    EXPECT_FALSE(S.Bool(u"MNet_Mail_SOEEvent"));
    EXPECT_TRUE(S.Bool(u"MNet_Mail_PQEvent"));
}

TEST_F(TesmoDecoder, TimeOfUseBlocksOfBothMapsFillTheSameFields)
{
    struct Case
    {
        quint16 Seasons;
        quint16 SecondSchedule;
        quint16 SecondYear;
    };
    // The start registers of both maps. The schedule lies 0x4E after the seasons in both, but the
    // year blocks do not share one distance, so each register is spelled out.
    for (const Case &C : {Case{0x0820, 0x086E, 0x0B5C}, Case{0x1140, 0x118E, 0x155C}}) {
        SCOPED_TRACE(C.Seasons);
        auto Form = NewForm(lmC, &Serial, nullptr);
        QVector<quint16> Seasons(36, 0);
        // The first three words make one entry, month, day and schedule number: 3, 8, 5 reads
        // "03-08 05".
        Seasons[0] = 3; Seasons[1] = 8; Seasons[2] = 5;
        Form->HandleReadRegisters(C.Seasons, Seasons);
        EXPECT_EQ(Form->Settings.Str(u"TimeZone1"), "03-08 05");
        QVector<quint16> Schedule(42, 0);
        Schedule[0] = 7; Schedule[1] = 30; Schedule[2] = 2;
        // The overlong block has to come before the correct one. Afterwards the field would be
        // filled already, and a wrongly accepted block could not be told from a refused one.
        Form->HandleReadRegisters(C.SecondSchedule, Schedule + QVector<quint16>{0});   // 43: no
        EXPECT_EQ(Form->Settings.Str(u"DayTime2_1"), "");
        Form->HandleReadRegisters(C.SecondSchedule, Schedule);
        EXPECT_EQ(Form->Settings.Str(u"DayTime2_1"), "07:30 02");
        QVector<quint16> Year(92, 0);
        // The year stands near the end of the 92-word block, at word 90, and is a plain number.
        Year[90] = 2031;
        Form->HandleReadRegisters(C.SecondYear, Year);
        EXPECT_EQ(Form->Settings.Str(u"YearSettings2"), "2031");
    }
}

namespace {

// A view that records every block it is given.
class RecordingView : public TFormTesmo
{
public:
    using TFormTesmo::TFormTesmo;
    // Does not call the base class, so the blocks are noted and no page is updated.
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override
    {
        Shown << QStringLiteral("%1x%2").arg(StartAddr, 4, 16, QLatin1Char('0')).arg(Values.size());
    }
    QStringList Shown;
};

}  // namespace

TEST_F(TesmoDecoder, EveryBlockReachesTheViewDecodedOrNot)
{
    auto Form = NewForm(lmC, &Serial, &NewView<RecordingView>);
    // The form made the view from the class passed to NewForm. The cast gives null if it is of
    // another class, and the ASSERT then stops the test before the pointer is used.
    auto *View = dynamic_cast<RecordingView *>(Form->View);
    ASSERT_NE(View, nullptr);
    // lmC takes 20 words here, so these 13 are not captured, but the view must still be given
    // them.
    Form->HandleReadRegisters(0x0100, QVector<quint16>(13, 0));   // the wrong length here
    Form->HandleReadRegisters(0x0100, QVector<quint16>(20, 0));
    Form->HandleReadRegisters(0x3300, QVector<quint16>(112, 0));   // the view's only
    // The list fixes the order as well, and that each block is passed on exactly once.
    EXPECT_EQ(View->Shown, (QStringList{"0100x13", "0100x20", "3300x112"}));
}
