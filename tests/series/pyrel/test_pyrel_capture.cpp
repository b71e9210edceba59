// The Pyrel window's capture of its answers: each block at its read count and not at one less or
// one more, always shown on the view; the ratios and the password of the General block; a season
// whose time does not encode; the logging values at their positions, a value without a number,
// and Demand that counts only once both its blocks came; the adoption of a written address.
#include "PyrelTestSupport.h"
#include "IdentWords.h"

#include "ScriptedPrompt.h"
#include "series/pyrel/PyrelRegistration.h"
#include "shell/device/DeviceModels.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>

using namespace PyrelTest;

namespace {

// A Pyrel view that counts the answers it is shown.
class TPyrelShownCountingView : public TFormPyrel
{
public:
    using TFormPyrel::TFormPyrel;
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override
    {
        ++Shown;
        TFormPyrel::ShowRegisters(StartAddr, Values);
    }
    int Shown = 0;
};

// Count words of 1 (a valid time 01:01:01 and date 0001-01-01 wherever they lie).
QVector<quint16> PyrelOnes(int Count)
{
    return QVector<quint16>(Count, 1);
}

// A block of the row: the settings blocks as Ones, the reading blocks with values their texts
// do not round away.
QVector<quint16> PyrelRowWords(quint16 Start, int Count)
{
    return Start >= 0x4000 || Start == 0x11B2 ? QVector<quint16>(Count, 1000) : PyrelOnes(Count);
}

// The General block: password, address 10, 9600 Bd, wiring, PT1 (tenths, pair), PT2 (tenths),
// CT1, and the rest 0.
QVector<quint16> PyrelGeneral(quint16 Password, quint32 PT1, quint16 PT2, quint16 CT1,
                         quint16 Wiring = 0)
{
    QVector<quint16> W(19, 0);
    W[0] = Password;
    W[1] = 10;
    W[2] = 9600;
    W[3] = Wiring;
    W[5] = quint16(PT1 >> 16);
    W[6] = quint16(PT1 & 0xFFFF);
    W[7] = PT2;
    W[8] = CT1;
    return W;
}

// What a capture may leave in the window.
struct PyrelCaptured
{
    TPyrelSettings Settings;
    TLogItemArray<QVector<double>> Values;
    TLogItemArray<bool> Valid;
    QString Ident;
    QString Password;
    double Ratios[4];
    bool Wiring;
    int TrendInterval;
    bool Unknown;

    explicit PyrelCaptured(const TFormPyrelForm &F)
        : Settings(F.Settings), Values(F.LogValues), Valid(F.LogValid), Ident(F.IdentText),
          Password(F.DevicePassword), Ratios{F.PTRatio, F.CTRatio, F.Pt2Nominal, F.Ct2Nominal},
          Wiring(F.LineToLineWiring), TrendInterval(F.TrendInterval), Unknown(F.ModelUnknown)
    {
    }
    bool operator==(const PyrelCaptured &O) const
    {
        return Settings == O.Settings && Values == O.Values && Valid == O.Valid
            && Ident == O.Ident && Password == O.Password
            && std::equal(std::begin(Ratios), std::end(Ratios), std::begin(O.Ratios))
            && Wiring == O.Wiring && TrendInterval == O.TrendInterval && Unknown == O.Unknown;
    }
};

struct PyrelCaptureRowCase
{
    quint16 Start;
    int Count;
};

const PyrelCaptureRowCase PyrelCaptureRowCases[] = {
    {0x0400, 10}, {0x1000, 19}, {0x1009, 22}, {0x1013, 7},   {0x1015, 1},   {0x101A, 3},
    {0x101D, 8},  {0x1025, 1},  {0x1027, 2},  {0x1028, 20},  {0x103D, 1},   {0x103E, 2},
    {0x1040, 2},  {0x1086, 75}, {0x10D1, 76}, {0x111C, 75},  {0x1167, 76},  {0x14F0, 80},
    {0x32A8, 22}, {0x4000, 66}, {0x4042, 8},  {0x404A, 102}, {0x40B0, 99},  {0x4124, 108},
    {0x4190, 86}, {0x11B2, 18},
};

class PyrelCapture : public ::testing::Test
{
protected:
    void SetUp() override { Prompts.setDefault(PromptOK); }
    // Messages posted by a capture are shown before the next test.
    void TearDown() override { QCoreApplication::processEvents(); }

    std::unique_ptr<TFormPyrelForm> Window(bool Tcp = false)
    {
        Links.push_back(std::make_unique<Link>(Tcp, true));
        auto Form = NewForm(xmD, Links.back().get(), &NewView<TPyrelShownCountingView>);
        return Form;
    }
    static int Shown(const TFormPyrelForm &Form)
    {
        return static_cast<TPyrelShownCountingView *>(Form.View)->Shown;
    }
    // A logging cycle open for every item, as the cycle opens one.
    static void OpenCycle(TFormPyrelForm &Form)
    {
        Form.LogItemFlags.LogRealTime = Form.LogItemFlags.LogDemand = true;
        Form.LogItemFlags.LogTHD = Form.LogItemFlags.LogSpectrum = true;
        Form.LogItemFlags.LogEnergy = true;
        Form.TFormDeviceLogic::StartLogCycle();
        Form.BeginLogCapture();
    }
    QStringList Messages()
    {
        QCoreApplication::processEvents();
        return Prompts.texts();
    }

    ScriptedPrompt Prompts;
    std::vector<std::unique_ptr<Link>> Links;
};

}  // namespace

TEST_F(PyrelCapture, EachRowCapturesAtItsCountOnlyAndEveryAnswerIsShown)
{
    for (const PyrelCaptureRowCase &Row : PyrelCaptureRowCases) {
        SCOPED_TRACE(QString::number(Row.Start, 16).toStdString());
        auto Form = Window();
        OpenCycle(*Form);
        const PyrelCaptured Before(*Form);
        for (int Count : {Row.Count - 1, Row.Count + 1}) {
            EXPECT_FALSE(TPyrelResponseCapture::HasCapture(Row.Start, Count));
            Form->HandleReadRegisters(Row.Start, PyrelRowWords(Row.Start, Count));
            EXPECT_TRUE(PyrelCaptured(*Form) == Before);
        }
        EXPECT_TRUE(TPyrelResponseCapture::HasCapture(Row.Start, Row.Count));
        Form->HandleReadRegisters(Row.Start, PyrelRowWords(Row.Start, Row.Count));
        EXPECT_FALSE(PyrelCaptured(*Form) == Before);
        EXPECT_EQ(Shown(*Form), 3);
    }
}

TEST_F(PyrelCapture, AnAnswerWithoutCaptureIsShownAndChangesNothing)
{
    auto Form = Window();
    OpenCycle(*Form);
    const PyrelCaptured Before(*Form);
    Form->HandleReadRegisters(0x411E, PyrelOnes(6));
    EXPECT_TRUE(PyrelCaptured(*Form) == Before);
    EXPECT_EQ(Shown(*Form), 1);
}

// ---- General block: ratios and password ----

TEST_F(PyrelCapture, AOneAmpereInputAndCT1Of200GiveACTRatioOf200)
{
    auto Form = Window();
    Form->HandleReadRegisters(0x0400, IdentWords("BD 4", 20));
    EXPECT_EQ(Form->Ct2Nominal, 1.0);
    Form->HandleReadRegisters(0x1000, PyrelGeneral(0, 4000, 1000, 200));
    EXPECT_EQ(Form->CTRatio, 200.0);
}

TEST_F(PyrelCapture, APT1Of10000VoltsOverPT2Of100GivesAPTRatioOf100)
{
    auto Form = Window();
    Form->HandleReadRegisters(0x1000, PyrelGeneral(0, 0x000186A0, 1000, 5));
    EXPECT_EQ(Form->Pt2Nominal, 100.0);
    EXPECT_EQ(Form->PTRatio, 100.0);
    // Not identified yet: the CT ratio is not recomputed.
    EXPECT_EQ(Form->Ct2Nominal, 0.0);
    EXPECT_EQ(Form->CTRatio, 1.0);
    EXPECT_FALSE(Form->LineToLineWiring);
    Form->HandleReadRegisters(0x1000, PyrelGeneral(0, 4000, 1000, 5, 2));
    EXPECT_TRUE(Form->LineToLineWiring);
}

TEST_F(PyrelCapture, APasswordOfFewDigitsIsPaddedAndOverTcpKeptOutOfTheImage)
{
    auto Serial = Window(false);
    Serial->HandleReadRegisters(0x1000, PyrelGeneral(42, 4000, 1000, 5));
    EXPECT_EQ(Serial->Settings.Str(u"Password"), "0042");
    EXPECT_EQ(Serial->DevicePassword, "0042");

    auto Tcp = Window(true);
    Tcp->HandleReadRegisters(0x1000, PyrelGeneral(42, 4000, 1000, 5));
    EXPECT_EQ(Tcp->Settings.Str(u"Password"), "");
    EXPECT_EQ(Tcp->DevicePassword, "0042");
    EXPECT_EQ(Tcp->Settings.Str(u"CT1"), "5");
}

TEST_F(PyrelCapture, AGeneralAnswerOneShortChangesNothingAndIsShown)
{
    auto Form = Window();
    const PyrelCaptured Before(*Form);
    Form->HandleReadRegisters(0x1000, PyrelGeneral(42, 0x000186A0, 1000, 5).mid(0, 18));
    EXPECT_TRUE(PyrelCaptured(*Form) == Before);
    EXPECT_EQ(Form->DevicePassword, "");
    EXPECT_EQ(Shown(*Form), 1);
}

// A ratio that cannot scale (a PT1 of 0 or below) shows and logs nothing of what it scales; the
// rest is logged.
TEST_F(PyrelCapture, APT1OfZeroOrBelowLeavesTheVoltagesUnloggedAndLogsTheRest)
{
    for (quint32 PT1 : {0u, 0xFFFFF060u}) {
        SCOPED_TRACE(PT1);
        auto Form = Window();
        Form->HandleReadRegisters(0x0400, IdentWords("BD 5", 20));
        Form->HandleReadRegisters(0x1000, PyrelGeneral(0, PT1, 1000, 5));
        EXPECT_LE(Form->PTRatio, 0.0);
        EXPECT_EQ(Form->FormatVoltageWord(2200), "");
        OpenCycle(*Form);
        QVector<quint16> RealTime(66, 0);
        RealTime[0] = 0x4248;   // 50.0 Hz
        RealTime[2] = 0x4348;   // 200.0 V
        RealTime[18] = 0x3F80;  // 1.0 A
        Form->HandleReadRegisters(0x4000, RealTime);
        const QVector<double> &Logged = Form->LogValues[liRealTime];
        EXPECT_TRUE(std::isnan(Logged[0]));
        EXPECT_TRUE(std::isnan(Logged[12]));   // kW scale by both ratios
        EXPECT_DOUBLE_EQ(Logged[8], 1.0);
        EXPECT_DOUBLE_EQ(Logged[28], 50.0);
        EXPECT_TRUE(Form->LogValid[liRealTime]);
    }
}

// ---- a time that does not encode ----

TEST_F(PyrelCapture, ASeasonWithHour24ChangesNothingAndTellsOncePerAnswer)
{
    auto Form = Window();
    QVector<quint16> Season(76, 1);
    Season[2] = 15;   // from day
    Form->HandleReadRegisters(0x10D1, Season);
    ASSERT_EQ(Form->Settings.Str(u"TOUSeason2FromDay"), "15");
    ASSERT_TRUE(Messages().isEmpty());
    const TPyrelSettings Before = Form->Settings;

    QVector<quint16> Bad = Season;
    Bad[2] = 20;
    Bad[8] = 24;      // the to-time's hour
    Bad[14] = 3;      // a sector time after it
    Form->HandleReadRegisters(0x10D1, Bad);
    EXPECT_TRUE(Form->Settings == Before);
    ASSERT_EQ(Messages(), QStringList{"Invalid argument to time/date encode"});
    EXPECT_EQ(Prompts.asked().at(0).caption, "Conversion Error");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
    EXPECT_EQ(Shown(*Form), 2);

    Form->HandleReadRegisters(0x10D1, Bad);
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Form->Settings == Before);
}

TEST_F(PyrelCapture, TheTrendSettingsGiveTheIntervalAsANumber)
{
    auto Form = Window();
    Form->HandleReadRegisters(0x1027, {15, 0});
    EXPECT_EQ(Form->TrendInterval, 15);
    EXPECT_EQ(Form->Settings.Str(u"TrendRecordTimeInterval"), "15");
}

// ---- logging values ----

TEST_F(PyrelCapture, DemandCountsOnlyOnceBothItsBlocksOfTheCycleCame)
{
    auto Form = Window();
    OpenCycle(*Form);
    QVector<quint16> Records(108, 0);
    for (int R = 0; R < 12; ++R)
        Records[9 * R + 1] = quint16(10 * (R + 1));
    QVector<quint16> Totals(86, 0);
    Totals[1] = 7;
    Totals[46] = 2000;
    Totals[85] = 900;

    Form->HandleReadRegisters(0x4124, Records);
    EXPECT_FALSE(Form->LogValid[liDemand]);
    Form->HandleReadRegisters(0x4190, Totals);
    EXPECT_TRUE(Form->LogValid[liDemand]);

    // The positions take records 0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11: kW for 0..5, kvar after.
    const int Order[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
    const QVector<double> &Logged = Form->LogValues[liDemand];
    for (int I = 0; I < 12; ++I) {
        SCOPED_TRACE(I);
        const int Raw = 10 * (Order[I] + 1);
        EXPECT_EQ(Logged[I], LoggedNumber(Order[I] < 6 ? Form->FormatKwWord(Raw)
                                                       : Form->FormatKvarWord(Raw)));
    }
    EXPECT_EQ(Logged[12], LoggedNumber(Form->FormatKwWord(7)));
    EXPECT_EQ(Logged[21], LoggedNumber(Form->FormatKvaWord(900)));
    EXPECT_EQ(Logged[22], LoggedNumber(Form->FormatCurrentWord(2000)));

    // The next cycle loses its record block: the totals alone do not make Demand current.
    OpenCycle(*Form);
    Form->HandleReadRegisters(0x4190, Totals);
    EXPECT_FALSE(Form->LogValid[liDemand]);
    OpenCycle(*Form);
    Form->HandleReadRegisters(0x4124, Records);
    EXPECT_FALSE(Form->LogValid[liDemand]);
}

TEST_F(PyrelCapture, AValueWithoutANumberLeavesOnlyItselfEmpty)
{
    auto Form = Window();
    OpenCycle(*Form);
    QVector<quint16> RealTime(66, 0);
    RealTime[2] = 0x7FC0;   // not a number
    RealTime[4] = 0x4348;   // 200.0 V
    RealTime[60] = 0x3F00;  // 0.5 -> 50.0 %
    Form->HandleReadRegisters(0x4000, RealTime);
    const QVector<double> &Logged = Form->LogValues[liRealTime];
    EXPECT_TRUE(std::isnan(Logged[0]));
    EXPECT_DOUBLE_EQ(Logged[1], 200.0);
    EXPECT_DOUBLE_EQ(Logged[30], 50.0);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
}

TEST_F(PyrelCapture, TheTHDSpectraAndEnergyFollowTheirPositions)
{
    auto Form = Window();
    OpenCycle(*Form);
    QVector<quint16> Voltage(102, 0), Current(99, 0), Energy(18, 0);
    for (int I = 0; I < 102; ++I)
        Voltage[I] = quint16(100 + I);
    for (int I = 0; I < 99; ++I)
        Current[I] = quint16(500 + I);
    for (int I = 0; I < 18; I += 2)
        Energy[I + 1] = quint16(I + 1);
    Form->HandleReadRegisters(0x4042, QVector<quint16>(8, 250));
    Form->HandleReadRegisters(0x404A, Voltage);
    Form->HandleReadRegisters(0x40B0, Current);
    Form->HandleReadRegisters(0x11B2, Energy);

    const QVector<double> &THD = Form->LogValues[liTHD];
    EXPECT_DOUBLE_EQ(THD[7], 2.5);
    EXPECT_DOUBLE_EQ(THD[10], LoggedNumber(Form->FormatHarmonicWord(133)));
    EXPECT_DOUBLE_EQ(THD[11], 0.132);                     // crest factor of word 32
    EXPECT_DOUBLE_EQ(THD[15], 0.166);                     // word 66
    EXPECT_DOUBLE_EQ(THD[22], 53.2);                      // K factor of word 32
    EXPECT_DOUBLE_EQ(THD[28], 59.8);                      // K factor of word 98
    EXPECT_DOUBLE_EQ(Form->LogValues[liVHS][30], 1.34);   // phase B's first: word 34
    EXPECT_DOUBLE_EQ(Form->LogValues[liIHS][89], 5.95);   // phase C's last: word 95
    const QVector<double> &Kwh = Form->LogValues[liEnergy];
    EXPECT_DOUBLE_EQ(Kwh[0], 0.1);
    EXPECT_DOUBLE_EQ(Kwh[4], 1.7);                        // kVAh of words 16, 17
    EXPECT_DOUBLE_EQ(Kwh[5], 0.9);                        // words 8, 9
    EXPECT_DOUBLE_EQ(Kwh[8], 1.5);
    for (LogItem Item : {liTHD, liVHS, liIHS, liEnergy})
        EXPECT_TRUE(Form->LogValid[Item]) << Item;
}

TEST_F(PyrelCapture, NothingIsLoggedOutsideACycleOrForAnItemSwitchedOff)
{
    auto Form = Window();
    Form->HandleReadRegisters(0x4042, QVector<quint16>(8, 250));
    EXPECT_FALSE(Form->LogValid[liTHD]);
    EXPECT_EQ(Form->LogValues[liTHD][0], 0.0);
    OpenCycle(*Form);
    Form->LogItemFlags.LogTHD = false;
    Form->HandleReadRegisters(0x4042, QVector<quint16>(8, 250));
    EXPECT_FALSE(Form->LogValid[liTHD]);
}

// ---- the address a General write sends ----

TEST_F(PyrelCapture, TheGeneralWriteMovesTheDeviceToItsAddressAndHoldsThePolling)
{
    auto Form = Window();
    Form->PendingAddress = 10;   // the address it has
    Form->HandleWriteRegisters(0x1000, 19);
    EXPECT_EQ(Form->DevAddr, 10);
    EXPECT_TRUE(Form->PollingHeld());
    EXPECT_TRUE(Form->CaptionDirty);

    auto Other = Window();
    Other->PendingAddress = 12;
    Other->HandleWriteRegisters(0x1013, 1);
    EXPECT_EQ(Other->DevAddr, 10);
    EXPECT_FALSE(Other->PollingHeld());
    Other->HandleWriteRegisters(0x1000, 19);
    EXPECT_EQ(Other->DevAddr, 12);
    // An address no meter answers at is not taken.
    Other->PendingAddress = 0;
    Other->HandleWriteRegisters(0x1000, 19);
    EXPECT_EQ(Other->DevAddr, 12);
}

// A device restored with its settings file gets the address it is configured at in its image.
TEST_F(PyrelCapture, TheFactorySetsTheAddressOfTheImage)
{
    const TDeviceFamilyClass Previous = DeviceFamilyClass(dfPyrel);
    RegisterPyrelFamily();
    auto Form = Window();
    const TDeviceFamilyClass Registered = DeviceFamilyClass(dfPyrel);
    RegisterDeviceFamily(dfPyrel, Previous);
    ASSERT_NE(Registered.SetSettingsAddress, nullptr);
    Registered.SetSettingsAddress(Form.get(), QStringLiteral("12"));
    EXPECT_EQ(Form->Settings.Str(u"Address"), "12");
}
