// The Kelvon logging cycle: its reads by line, firmware and items, when none opens, and the
// values its answers leave, as the display texts show them.
#include "PrintedCaseName.h"
#include "KelvonTestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>

using namespace KelvonTest;

namespace {

// The values become register pairs, high word first, in the order given: 1.0625f is 0x3F880000 and
// yields 0x3F88, 0.
QVector<quint16> KelvonFloats(std::initializer_list<float> Values)
{
    QVector<quint16> Words;
    for (float Value : Values) {
        const quint32 Bits = std::bit_cast<quint32>(Value);
        Words << quint16(Bits >> 16) << quint16(Bits & 0xFFFF);
    }
    return Words;
}

// The cast to unsigned before the shift keeps the two's complement pattern of a negative value:
// -2500 becomes 0xFFFF, 0xF63C.
QVector<quint16> KelvonLongs(std::initializer_list<qint32> Values)
{
    QVector<quint16> Words;
    for (qint32 Value : Values)
        Words << quint16(quint32(Value) >> 16) << quint16(Value & 0xFFFF);
    return Words;
}

class KelvonLogging : public ::testing::Test
{
protected:
    // Firmware and log items are set directly on the form, so a test reaches its starting state
    // without an identification, which would queue reads of its own.
    std::unique_ptr<TFormKelvonForm> Window(int Model, const char *Firmware, bool RealTime,
                                            bool Energy)
    {
        auto Form = NewForm(Model, &Serial);
        Form->FirmwareText = QString::fromLatin1(Firmware);
        Form->LogItemFlags.LogRealTime = RealTime;
        Form->LogItemFlags.LogEnergy = Energy;
        return Form;
    }

    // The link is a member so that it outlives the forms that hold its address.
    Link Serial{false, true};
};

}  // namespace

TEST_F(KelvonLogging, TheFormIsSetUpForItsTemplate)
{
    auto Form = Window(kmB, "2.01", false, false);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Kelvon");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 3);
    // There is room for eight energies from the start, although older firmware and a Kelvon A
    // deliver fewer.
    EXPECT_EQ(Form->LogValues[liEnergy].size(), 8);
    EXPECT_FALSE(Form->DataLogPresent);
    EXPECT_EQ(Form->windowTitle(), "Kelvon B (COM4,5)");
}

TEST_F(KelvonLogging, ReadsOfACycleByLineFirmwareAndItems)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        bool RealTime, Energy;
        const char *Reads;
    };
    // Firmware changes only the energy read of a Kelvon B, 16 registers from 2.01 on and 8 before.
    // An item switched off drops its read.
    const Case Cases[] = {
        {kmB, "2.01", true, true, "0200x10 0300x16"},
        {kmB, "2.00", true, true, "0200x10 0300x8"},
        {kmB, "2.00", false, true, "0300x8"},
        {kmA, "2.01", true, true, "0200x8 0115x2"},
        {kmA, "1.10", true, false, "0200x8"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Reads);
        auto Form = Window(C.Model, C.Firmware, C.RealTime, C.Energy);
        const QStringList Reads = Requests(C.Reads);
        // The count is asked before the cycle starts and must agree with the reads then queued.
        EXPECT_EQ(Form->LogQueryCount(), Reads.size());
        EXPECT_TRUE(Form->StartLogCycle());
        EXPECT_TRUE(Form->InLogCycle);
        EXPECT_EQ(Form->PriorityQueue, Reads);
    }
}

TEST_F(KelvonLogging, NoCycleWithBothItemsOffOrAnUnknownModel)
{
    auto Off = Window(kmB, "2.01", false, false);
    EXPECT_EQ(Off->LogQueryCount(), 0);
    EXPECT_FALSE(Off->StartLogCycle());
    EXPECT_FALSE(Off->InLogCycle);
    EXPECT_TRUE(Off->PriorityQueue.isEmpty());

    auto Unknown = Window(kmB, "2.01", true, true);
    Unknown->ModelUnknown = true;
    // The flag is set beforehand to show that a refused start leaves the values of an earlier
    // cycle valid.
    Unknown->LogValid[liRealTime] = true;
    EXPECT_FALSE(Unknown->StartLogCycle());
    EXPECT_FALSE(Unknown->InLogCycle);
    EXPECT_TRUE(Unknown->PriorityQueue.isEmpty());
    EXPECT_TRUE(Unknown->LogValid[liRealTime]);
}

// The expected numbers match the rounded display texts. German texts have a decimal comma, so
// running under both locales shows that the logged numbers do not depend on it.
class KelvonLoggedValues : public KelvonLogging, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLatin1String(GetParam()))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(KelvonLoggedValues, RealTimeAndEnergiesAsTheirTextsShowThem)
{
    auto B = Window(kmB, "2.01", true, true);
    // Outside a cycle nothing is taken.
    B->HandleReadRegisters(0x0200, KelvonFloats({230.25f, 4.5f, 1.0625f, 0, 0}));
    EXPECT_FALSE(B->LogValid[liRealTime]);
    ASSERT_TRUE(B->StartLogCycle());
    // This answer has 14 registers, five floats and two counts, yet only voltage, current and
    // power are logged.
    B->HandleReadRegisters(0x0200, KelvonFloats({230.25f, 4.5f, 1.0625f, 0, 0}) + KelvonLongs({1, 2}));
    EXPECT_TRUE(B->LogValid[liRealTime]);
    // The logged values carry the rounding of the display: 230.25 has four digits there and
    // becomes 230.3, while power keeps five decimals and stays 1.0625.
    EXPECT_EQ(B->LogValues[liRealTime], QVector<double>({230.3, 4.5, 1.0625}));

    // The 7 marks entries the next answer must not touch: its eight registers fill four energies
    // and leave the other four.
    B->LogValues[liEnergy].fill(7.0);
    B->HandleReadRegisters(0x0300, KelvonLongs({123456, 250, 123706, -2500}));
    EXPECT_TRUE(B->LogValid[liEnergy]);
    EXPECT_EQ(B->LogValues[liEnergy], QVector<double>({1234.56, 2.5, 1237.06, -25, 7, 7, 7, 7}));
    B->HandleReadRegisters(0x0300, KelvonLongs({1, 2, 3, 4, 50, 1, 51, -49}));
    EXPECT_EQ(B->LogValues[liEnergy], QVector<double>({0.01, 0.02, 0.03, 0.04, 0.5, 0.01, 0.51, -0.49}));

    auto A = Window(kmA, "1.10", true, true);
    ASSERT_TRUE(A->StartLogCycle());
    A->HandleReadRegisters(0x0200, KelvonFloats({99.999f, 12.3456f, 5.0f, -2.5f}));
    // Power is the fourth float on a Kelvon A, so the analog output of 5.0 is passed over. 99.999
    // rounds to 100.0 and 12.3456 to 12.35.
    EXPECT_EQ(A->LogValues[liRealTime], QVector<double>({100.0, 12.35, -2.5}));
    A->HandleReadRegisters(0x0115, KelvonLongs({-1}));
    EXPECT_EQ(A->LogValues[liEnergy][0], -0.01);
    EXPECT_TRUE(A->LogValid[liEnergy]);
}

INSTANTIATE_TEST_SUITE_P(Locales, KelvonLoggedValues, ::testing::Values("en_US", "de_DE"),
                         PrintedCaseName());

TEST_F(KelvonLogging, AnItemNotLoggedTakesNothing)
{
    auto B = Window(kmB, "2.01", false, true);
    // The cycle is open for the energies, so only the switched-off item can keep the real-time
    // answer out.
    ASSERT_TRUE(B->StartLogCycle());
    B->HandleReadRegisters(0x0200, KelvonFloats({230.25f, 4.5f, 1.0625f, 0, 0}));
    EXPECT_FALSE(B->LogValid[liRealTime]);
    EXPECT_EQ(B->LogValues[liRealTime], QVector<double>(3, 0.0));
}
