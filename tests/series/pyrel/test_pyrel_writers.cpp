// The Pyrel settings writers and Send All: golden requests of every group, the conversions of
// single fields, the address and password rules, fields that do not convert, round trips
// (what a meter holds is what the writers send back), and Send All by model.
#include "PyrelKeys.h"
#include "PyrelGoldenRequests.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace PyrelTest;

namespace {

class PyrelWriters : public ::testing::Test
{
protected:
    Link Serial{false, true};
    Link Network{true, true};
    ScriptedPrompt Prompts;
};

using TPyrelWriter = void (TPyrelSettingsWriters::*)();

struct TPyrelWriterCase
{
    const char *Group;
    TPyrelWriter Writer;
    const QStringList *Golden;
};

const TPyrelWriterCase PyrelWriterCases[] = {
    {"Digital I/O", &TPyrelSettingsWriters::WriteDigitalIOSettings, &GoldenDigitalIO},
    {"Demand", &TPyrelSettingsWriters::WriteDemandSettings, &GoldenDemand},
    {"Energy", &TPyrelSettingsWriters::WriteEnergySettings, &GoldenEnergy},
    {"TOU Schedules", &TPyrelSettingsWriters::WriteTOUSettings, &GoldenTOU},
    {"Alarm", &TPyrelSettingsWriters::WriteAlarmSettings, &GoldenAlarm},
    {"Voltage Eligibility Ratio", &TPyrelSettingsWriters::WriteVoltageEligibilitySettings,
     &GoldenEligibility},
    {"Other", &TPyrelSettingsWriters::WriteOtherSettings, &GoldenOther},
};

// The words of the write at Start in Requests, as "HHHH" texts.
QStringList PyrelWrittenAt(const QStringList &Requests, int Start, int Count)
{
    const QMap<int, int> Words = WriterTest::WrittenWords(Requests);
    QStringList Out;
    for (int I = 0; I < Count; ++I)
        Out << QString::asprintf("%04X", Words.value(Start + I, -1));
    return Out;
}

// Runs Writer, expecting a refusal that names Field and nothing queued.
void ExpectPyrelRefused(TFormPyrelForm &Form, const std::function<void()> &Writer, const char *Field)
{
    try {
        Writer();
        ADD_FAILURE() << "not refused: " << Field;
    } catch (const EConvertError &Error) {
        EXPECT_TRUE(Error.message().startsWith(QLatin1String(Field))) << Error.message().toStdString();
    }
    EXPECT_TRUE(Form.CommandQueue.isEmpty());
}

}  // namespace

TEST_F(PyrelWriters, EveryGroupWritesTheGoldenRequests)
{
    auto Form = SettingsWindow(xmD, &Serial);
    EXPECT_TRUE(Form->WriteGeneralSettings());
    EXPECT_EQ(Form->CommandQueue, GoldenGeneral);
    EXPECT_EQ(Form->PendingAddress, 5);
    for (const TPyrelWriterCase &Case : PyrelWriterCases) {
        SCOPED_TRACE(Case.Group);
        Form->CommandQueue.clear();
        (Form.get()->*Case.Writer)();
        EXPECT_EQ(Form->CommandQueue, *Case.Golden);
    }
}

// What a meter holds goes back unchanged, group by group, and the read-backs bring the same
// image back.
TEST_F(PyrelWriters, RoundTripsKeepEveryWord)
{
    const WriterTest::RegisterImage Meter = SettingsMeter();
    auto Form = SettingsWindow(xmD, &Serial, Meter);
    const TPyrelSettings Before = Form->Settings;
    ASSERT_TRUE(Form->WriteGeneralSettings());
    for (const TPyrelWriterCase &Case : PyrelWriterCases)
        (Form.get()->*Case.Writer)();
    const QStringList Requests = Form->CommandQueue;
    EXPECT_EQ(WriterTest::Differences(WriterTest::WrittenWords(Requests), Meter), QStringList());

    TPyrelSettings After = Before;
    TPyrelSettingsCapture Capture(After, *Form, false);
    for (const QString &Request : Requests) {
        quint16 Start = 0;
        int Count = 0;
        if (WriterTest::ParseRead(Request, Start, Count)) {
            EXPECT_TRUE(Capture.Capture(Start, Meter.Block(Start, Count))) << Request.toStdString();
        }
    }
    EXPECT_TRUE(After == Before);
}

TEST_F(PyrelWriters, SingleFieldConversions)
{
    auto Form = SettingsWindow(xmD, &Serial);
    Form->Settings.SetStr(u"PT1", QStringLiteral("10000.0"));
    Form->Settings.SetStr(u"PT2", QStringLiteral("100.0"));
    Form->Settings.SetStr(u"CT1", QStringLiteral("5"));
    ASSERT_TRUE(Form->WriteGeneralSettings());
    EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x1005, 4),
              (QStringList{"0001", "86A0", "03E8", "0005"}));

    Form->CommandQueue.clear();
    Form->Settings.SetInt(u"DemandCalculationMethod", 3);
    Form->WriteDemandSettings();
    EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x1018, 1), QStringList{"0008"});

    for (auto [Text, Word] : {std::pair{"90", "0004"}, {"0", "0000"}, {"100", "0005"}}) {
        SCOPED_TRACE(Text);
        Form->CommandQueue.clear();
        Form->Settings.SetStr(u"DOPulseWidth", QLatin1String(Text));
        Form->WriteDigitalIOSettings();
        EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x100C, 1), QStringList{QLatin1String(Word)});
    }
    // Below one step the width would go out as 0: it is refused with its range instead.
    Form->CommandQueue.clear();
    Form->Settings.SetStr(u"DOPulseWidth", QStringLiteral("19"));
    EXPECT_THROW(Form->WriteDigitalIOSettings(), EConvertError);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Form->Settings.SetStr(u"DOPulseWidth", QStringLiteral("100"));

    // An alarm target of quantity 9 at CT ratios 1 and 40: rule 2, whose quantity the meter
    // holds as 0, so that its text is read anew rather than sent as the meter's word.
    Form->Settings.SetInt(u"AlarmRule2Items", 9);
    Form->Settings.SetStr(u"AlarmRule2TargetValue", QStringLiteral("5.000"));
    for (auto [Ratio, Word] : {std::pair{1.0, "1388"}, {40.0, "007D"}}) {
        SCOPED_TRACE(Ratio);
        Form->CommandQueue.clear();
        Form->CTRatio = Ratio;
        Form->WriteAlarmSettings();
        EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x14F7, 1), QStringList{QLatin1String(Word)});
    }
    // Rule 1 holds quantity 9 and 5000, shown "5.000": left as shown, it goes back as 5000 at
    // either ratio.
    for (double Ratio : {1.0, 40.0}) {
        SCOPED_TRACE(Ratio);
        Form->CommandQueue.clear();
        Form->CTRatio = Ratio;
        Form->WriteAlarmSettings();
        EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x14F2, 1), QStringList{"1388"});
    }
}

TEST_F(PyrelWriters, AlarmMasksAndTriggerPairs)
{
    auto Form = SettingsWindow(xmD, &Serial);
    for (int Rule = 1; Rule <= 16; ++Rule)
        Form->Settings.SetBool(PyrelAlarmRuleKey(Rule, "ToRO1"), Rule == 2 || Rule == 16);
    Form->Settings.SetBool(PyrelAlarmPairKey(8), true);
    Form->Settings.SetInt(PyrelTriggerKey(4), 3);
    Form->WriteAlarmSettings();
    EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x1022, 3), (QStringList{"8002", "8000", "0081"}));
    EXPECT_EQ(PyrelWrittenAt(Form->CommandQueue, 0x1025, 1), QStringList{"00F9"});

    // A trigger beyond two bits is refused, not masked into its neighbour.
    Form->CommandQueue.clear();
    Form->Settings.SetInt(PyrelTriggerKey(2), 4);
    ExpectPyrelRefused(*Form, [&] { Form->WriteAlarmSettings(); }, "DI2TriggerWaveformCapture");
}

TEST_F(PyrelWriters, AnAddressOutside1To247IsToldAndNothingQueued)
{
    for (const char *Address : {"0", "248", "", "x"}) {
        SCOPED_TRACE(Address);
        auto Form = SettingsWindow(xmD, &Serial);
        Form->PendingAddress = 9;
        Form->Settings.SetStr(u"Address", QLatin1String(Address));
        ScriptedPrompt Told;
        Told.reply(PromptOK);
        EXPECT_FALSE(Form->WriteGeneralSettings());
        ASSERT_EQ(Told.asked().size(), 1);
        EXPECT_EQ(Told.asked().last().caption, "Prompt");
        EXPECT_EQ(Told.asked().last().text, "Invalid device address");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_EQ(Form->PendingAddress, 9);
    }
    for (const char *Address : {"1", "247"}) {
        auto Form = SettingsWindow(xmD, &Serial);
        Form->Settings.SetStr(u"Address", QLatin1String(Address));
        EXPECT_TRUE(Form->WriteGeneralSettings());
        EXPECT_EQ(Form->PendingAddress, QString::fromLatin1(Address).toInt());
    }
}

TEST_F(PyrelWriters, OverTheNetworkTheMetersOwnPasswordGoesOut)
{
    auto Form = SettingsWindow(xmD, &Network);
    EXPECT_EQ(Form->Settings.Str(u"Password"), "");
    ASSERT_TRUE(Form->WriteGeneralSettings());
    EXPECT_EQ(Form->CommandQueue, GoldenGeneral);

    // On a serial link the image's password goes out; it is never quoted in a refusal.
    auto Serial2 = SettingsWindow(xmD, &Serial);
    Serial2->Settings.SetStr(u"Password", QStringLiteral("0042"));
    ASSERT_TRUE(Serial2->WriteGeneralSettings());
    EXPECT_EQ(PyrelWrittenAt(Serial2->CommandQueue, 0x1000, 1), QStringList{"002A"});
    Serial2->CommandQueue.clear();
    Serial2->Settings.SetStr(u"Password", QStringLiteral("12345"));
    try {
        Serial2->WriteGeneralSettings();
        ADD_FAILURE() << "not refused";
    } catch (const EConvertError &Error) {
        EXPECT_FALSE(Error.message().contains(QLatin1String("12345")));
    }
    EXPECT_TRUE(Serial2->CommandQueue.isEmpty());
}

// Every field is checked before anything is queued: a bad field late in a group queues nothing
// of it and names the field.
TEST_F(PyrelWriters, AFieldThatDoesNotConvertQueuesNothingOfItsGroup)
{
    const struct
    {
        const char *Field;
        const char *Text;
        std::function<void(TFormPyrelForm &)> Write;
    } Cases[] = {
        {"BacklightTime", "x", [](TFormPyrelForm &F) { F.WriteGeneralSettings(); }},
        {"PT1", "", [](TFormPyrelForm &F) { F.WriteGeneralSettings(); }},
        {"PT2", "-1", [](TFormPyrelForm &F) { F.WriteGeneralSettings(); }},
        {"CT1", "70000", [](TFormPyrelForm &F) { F.WriteGeneralSettings(); }},
        {"RO2MomentaryOnTime", "1.5", [](TFormPyrelForm &F) { F.WriteDigitalIOSettings(); }},
        {"DemandSubperiod", "abc", [](TFormPyrelForm &F) { F.WriteDemandSettings(); }},
        {"TOUClearAssignedDay", "", [](TFormPyrelForm &F) { F.WriteEnergySettings(); }},
        {"TOUSeason4ToDay", "z", [](TFormPyrelForm &F) { F.WriteTOUSettings(); }},
        {"AlarmRule16Delay", "slow", [](TFormPyrelForm &F) { F.WriteAlarmSettings(); }},
        {"AlarmRule16TargetValue", "high", [](TFormPyrelForm &F) { F.WriteAlarmSettings(); }},
        {"UcEligibleLowerLimit", "low", [](TFormPyrelForm &F) { F.WriteVoltageEligibilitySettings(); }},
        {"TrendRecordTimeInterval", "-1", [](TFormPyrelForm &F) { F.WriteOtherSettings(); }},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Field);
        auto Form = SettingsWindow(xmD, &Serial);
        Form->Settings.SetStr(QString::fromLatin1(C.Field), QLatin1String(C.Text));
        ExpectPyrelRefused(*Form, [&] { C.Write(*Form); }, C.Field);
    }
    // A method beyond the five the meter knows; a condition below the first.
    for (auto [Field, Value] : {std::pair{"DemandCalculationMethod", 5}, {"DISyncDemandCondition", -2}}) {
        SCOPED_TRACE(Field);
        auto Form = SettingsWindow(xmD, &Serial);
        Form->Settings.SetInt(QString::fromLatin1(Field), Value);
        ExpectPyrelRefused(*Form, [&] { Form->WriteDemandSettings(); }, Field);
    }
}

TEST_F(PyrelWriters, SendAllWritesTheGroupsOfEachModel)
{
    const QStringList AllGroups = GoldenGeneral + GoldenDigitalIO + GoldenDemand + GoldenEnergy;
    const struct
    {
        int Model;
        QStringList Requests;
        const char *LastPath;
    } Cases[] = {
        {xmA, AllGroups + GoldenTOU, "TOU Schedules"},
        {xmB, AllGroups + GoldenAlarm + GoldenEligibility + GoldenOther, "Other"},
        {xmC, AllGroups + GoldenAlarm + GoldenOther, "Other"},
        {xmD, AllGroups + GoldenTOU + GoldenAlarm + GoldenEligibility + GoldenOther, "Other"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Model);
        auto Form = SettingsWindow(C.Model, &Serial);
        Form->SendAllSettings();
        EXPECT_EQ(Form->CommandQueue, C.Requests);
        EXPECT_EQ(Form->SettingsPath, C.LastPath);
        EXPECT_EQ(Form->PendingAddress, 5);
        EXPECT_EQ(Form->SendAllGathered, nullptr);
    }
}

TEST_F(PyrelWriters, SendAllOverTheNetworkPassesThePasswordGateFirst)
{
    auto Form = SettingsWindow(xmC, &Network);
    Prompts.replyText(QStringLiteral("9999")).reply(PromptOK);
    Form->SendAllSettings();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->PendingAddress, 0);
    EXPECT_EQ(Prompts.texts().last(), "Password is wrong. Can't send these parameters to the device!");

    Prompts.replyText(QStringLiteral("1234"));
    Form->SendAllSettings();
    EXPECT_EQ(Form->CommandQueue.size(), GoldenGeneral.size() + GoldenDigitalIO.size()
                                             + GoldenDemand.size() + GoldenEnergy.size()
                                             + GoldenAlarm.size() + GoldenOther.size());
}

// A refused address: nothing of any group goes out (a meter half configured is worse than one
// left alone), and the General page is shown.
TEST_F(PyrelWriters, SendAllQueuesNothingWhenTheGeneralGroupIsRefused)
{
    auto Form = SettingsWindow(xmC, &Serial);
    Form->Settings.SetStr(u"Address", QStringLiteral("248"));
    Prompts.reply(PromptOK);
    Form->SendAllSettings();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->PendingAddress, 0);
    EXPECT_EQ(Form->SettingsPath, "General");
    EXPECT_EQ(Form->SendAllGathered, nullptr);
}

// A field that does not convert: nothing is queued, not even the groups before it, the address
// the General group adopted is put back, its page is the settings path, and the error goes on.
TEST_F(PyrelWriters, SendAllStopsAtAFieldThatDoesNotConvert)
{
    auto Form = SettingsWindow(xmD, &Serial);
    Form->Settings.SetStr(u"TOUSeason2FromDay", QStringLiteral("first"));
    EXPECT_THROW(Form->SendAllSettings(), EConvertError);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->PendingAddress, 0);
    EXPECT_EQ(Form->SettingsPath, "TOU Schedules");
    EXPECT_EQ(Form->SendAllGathered, nullptr);
}
