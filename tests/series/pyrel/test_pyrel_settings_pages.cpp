// The Pyrel settings pages edited through binding tables: each gives back the image it loaded
// (every field of its group, also those a Pyrel B hides), "Update Device" queues the writer's
// requests only after the gate and Yes, a field the writer cannot convert is named and queues
// nothing, the Energy page's commands, the radio pairs, the up-downs and the model's hiding.
#include "PyrelKeys.h"
#include "PyrelSettingsPageFixture.h"

#include "platform/UpDown.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/frmQH_AlarmSettings.h"
#include "series/pyrel/frmQH_BaseSettings.h"
#include "series/pyrel/frmQH_DemandSettings.h"
#include "series/pyrel/frmQH_EnergySettings.h"
#include "series/pyrel/frmQH_OtherSettings.h"
#include "series/pyrel/frmQH_OutputSettings.h"
#include "series/pyrel/frmQH_TimeEnergyZone.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/SettingsFileSections.h"
#include "shell/fit/TextSize.h"
#include <QCoreApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeEdit>

namespace {

struct PyrelPageCase
{
    int Page;
    TPyrelGroup Group;
    const char *Button;
    const QStringList *Golden;
};

const PyrelPageCase PyrelPageCases[] = {
    {qhGeneralSettings, TPyrelGroup::General, "ButtonSetBaseSettings", &PyrelTest::GoldenGeneral},
    {qhDigitalIOSettings, TPyrelGroup::DigitalIO, "ButtonSetOutputSettings", &PyrelTest::GoldenDigitalIO},
    {qhDemandSettings, TPyrelGroup::Demand, "ButtonSetDemandSettings", &PyrelTest::GoldenDemand},
    {qhEnergySettings, TPyrelGroup::Energy, "ButtonSetEnergySettings", &PyrelTest::GoldenEnergy},
    {qhTOUSchedules, TPyrelGroup::TOU, "ButtonSetTimeEnergyZone", &PyrelTest::GoldenTOU},
    {qhAlarmSettings, TPyrelGroup::Alarm, "ButtonSetAlarmSettings", &PyrelTest::GoldenAlarm},
    {qhOtherSettings, TPyrelGroup::Other, "ButtonSetOtherSettings", &PyrelTest::GoldenOther},
};

// The fields a page's tables name: its bindings and its radio pairs.
QSet<QString> PyrelBoundFields(std::span<const TFieldBinding> Bindings, std::span<const TPyrelRadioPair> Pairs = {})
{
    QSet<QString> Fields;
    for (const TFieldBinding &Row : Bindings)
        Fields << QLatin1String(Row.Field);
    for (const TPyrelRadioPair &Pair : Pairs)
        Fields << QLatin1String(Pair.Field);
    return Fields;
}

// The meter's codes that no control of the pages shows (a freeze mode of 2, the tariff code 4):
// kept while the page is left alone, they cannot come back from the controls alone.
QSet<QString> PyrelUnshownCodes()
{
    QSet<QString> Keys = {QStringLiteral("EnergyFreezeMode")};
    for (int S = 1; S <= PyrelSeasonCount; ++S) {
        Keys << PyrelSectorKey(S, 4, "Tariff");
        Keys << PyrelSectorKey(S, 8, "Tariff");
    }
    return Keys;
}

QSet<QString> PyrelGroupKeys(TPyrelGroup Group)
{
    QSet<QString> Keys;
    const TSettingsFieldRange Range = PyrelFieldTable().GroupFields(Group);
    for (int I = Range.First; I < Range.End(); ++I)
        Keys << PyrelFieldTable().Fields().at(I).Key;
    return Keys;
}

}  // namespace

// Each page's tables name every field of its group once.
TEST(PyrelSettingsPageTables, EachPageBindsEveryFieldOfItsGroup)
{
    EXPECT_EQ(TFrameQH_AlarmSettings::Bindings().size(), 174u);
    EXPECT_EQ(TFrameQH_TimeEnergyZone::Bindings().size(), 156u);
    const std::pair<TPyrelGroup, QSet<QString>> Cases[] = {
        {TPyrelGroup::General, PyrelBoundFields(TFrameQH_BaseSettings::Bindings())},
        {TPyrelGroup::DigitalIO,
         PyrelBoundFields(TFrameQH_OutputSettings::Bindings(), TFrameQH_OutputSettings::RadioPairs())},
        {TPyrelGroup::Demand, PyrelBoundFields(TFrameQH_DemandSettings::Bindings())},
        {TPyrelGroup::Energy,
         PyrelBoundFields(TFrameQH_EnergySettings::Bindings(), TFrameQH_EnergySettings::RadioPairs())},
        {TPyrelGroup::TOU, PyrelBoundFields(TFrameQH_TimeEnergyZone::Bindings())},
        {TPyrelGroup::Alarm, PyrelBoundFields(TFrameQH_AlarmSettings::Bindings())},
        {TPyrelGroup::Other, PyrelBoundFields(TFrameQH_OtherSettings::Bindings())},
    };
    for (const auto &[Group, Bound] : Cases) {
        SCOPED_TRACE(PyrelGroupName(Group).toStdString());
        EXPECT_EQ(Bound, PyrelGroupKeys(Group));
    }
}

// Stored unchanged, a page gives back the image exactly; stored over an emptied group, it puts
// every field back from its controls, the hidden ones of a Pyrel B included.
TEST_F(PyrelSettingsPageTest, EveryPageGivesBackTheImageItLoaded)
{
    for (int Model : {int(xmB), int(xmD)}) {
        for (const PyrelPageCase &C : PyrelPageCases) {
            SCOPED_TRACE(PyrelModelName(Model).toStdString() + " " + PyrelGroupName(C.Group).toStdString());
            OpenFilled(Model);
            ASSERT_TRUE(ShowSettings(C.Page));
            const TPyrelSettings Loaded = Form->Settings;
            Settings()->StoreSettings();
            EXPECT_TRUE(Form->Settings == Loaded);

            const TPyrelSettings Fresh;
            const TSettingsFieldRange Range = PyrelFieldTable().GroupFields(C.Group);
            for (int I = Range.First; I < Range.End(); ++I)
                Form->Settings.SetValue(I, Fresh.Value(I));
            Settings()->StoreSettings();
            for (int I = Range.First; I < Range.End(); ++I) {
                const QString Key = PyrelFieldTable().Fields().at(I).Key;
                if (!PyrelUnshownCodes().contains(Key)) {
                    EXPECT_EQ(Form->Settings.Value(I), Loaded.Value(I)) << Key.toStdString();
                }
            }
            TearDown();
        }
    }
}

// "Update Device" on a serial link: the question, then the writer's requests of the group.
TEST_F(PyrelSettingsPageTest, UpdateDeviceQueuesTheGroupsGoldenRequests)
{
    for (const PyrelPageCase &C : PyrelPageCases) {
        SCOPED_TRACE(PyrelGroupName(C.Group).toStdString());
        OpenFilled(xmD);
        ASSERT_TRUE(ShowSettings(C.Page));
        EXPECT_EQ(Click(C.Button, {PromptYes}), QStringList{TSettingsPage::UpdateQuestion()});
        EXPECT_EQ(Form->CommandQueue, *C.Golden);
        TearDown();
    }
}

// "No" and a refused gate store and queue nothing; the meter's password opens the gate.
TEST_F(PyrelSettingsPageTest, NoOrARefusedGateQueuesNothing)
{
    OpenFilled(xmD, true);
    ASSERT_TRUE(ShowSettings(qhOtherSettings));
    Control<QLineEdit>("EditRecordInterval")->setText(QStringLiteral("30"));
    const TPyrelSettings Before = Form->Settings;
    Click("ButtonSetOtherSettings", {PromptCancel});
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Click("ButtonSetOtherSettings", {}, QStringLiteral("4321"));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Click("ButtonSetOtherSettings", {PromptNo}, QStringLiteral("1234")),
              (QStringList{"Input device password:", TSettingsPage::UpdateQuestion()}));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_TRUE(Form->Settings == Before);
    Click("ButtonSetOtherSettings", {PromptYes}, QStringLiteral("1234"));
    ASSERT_EQ(Form->CommandQueue.size(), PyrelTest::GoldenOther.size());
    EXPECT_EQ(Form->CommandQueue.at(1), "01,10,10,27,00,01,02,00,1E");
    EXPECT_EQ(Form->Settings.Str(u"TrendRecordTimeInterval"), "30");
}

// A value the writer cannot convert is named in an "Error" box by the caption the page shows
// for it, with the text as typed; nothing of its group goes, the settings image stays as it was
// before the click, and the page keeps what was typed.
TEST_F(PyrelSettingsPageTest, AFieldTheWriterCannotConvertIsNamedAndNothingQueued)
{
    struct BadCase
    {
        int Page;
        const char *Button;
        const char *Edit;
        const char *Typed;
        const char *Message;
    };
    const BadCase Cases[] = {
        {qhAlarmSettings, "ButtonSetAlarmSettings", "EditAlarmTarget16", "abc",
         "Setpoint #16: \"abc\" is not a number."},
        {qhAlarmSettings, "ButtonSetAlarmSettings", "EditAlarmDelay3", "abc",
         "Delay (ms) #3: \"abc\" is not a whole number."},
        {qhDemandSettings, "ButtonSetDemandSettings", "EditDemandTime", "abc",
         "Averaging Interval Window: \"abc\" is not a whole number."},
        {qhDigitalIOSettings, "ButtonSetOutputSettings", "EditDOPulseConst", "x",
         "1 Pulse: \"x\" is not a whole number."},
        {qhTOUSchedules, "ButtonSetTimeEnergyZone", "EditTimeEnergyZone4End_D", "",
         "TOU Schedule #4 End Time Day: \"\" is not a whole number."},
    };
    for (const BadCase &C : Cases) {
        SCOPED_TRACE(C.Edit);
        OpenFilled(xmD);
        ASSERT_TRUE(ShowSettings(C.Page));
        const TPyrelSettings Before = Form->Settings;
        Control<QLineEdit>(C.Edit)->setText(QLatin1String(C.Typed));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Control<QPushButton>(C.Button)->click();
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
        EXPECT_EQ(Prompts.asked().at(1).text, QLatin1String(C.Message)) << Prompts.asked().at(1).text.toStdString();
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_TRUE(Form->Settings == Before);
        EXPECT_EQ(Control<QLineEdit>(C.Edit)->text(), QLatin1String(C.Typed));
        TearDown();
    }
}

// A refused edit, then the program closed and started again: the device settings file written
// on close holds the settings as they were before the edit, so the next start loads it and the
// window shows what the user had saved, not defaults. The meter holds an energy freeze mode
// that neither radio button offers: the window's own file keeps it, and so does the same file
// imported by hand into a window that never saw that meter (a meter of the model sent it).
TEST_F(PyrelSettingsPageTest, ARefusedEditThenCloseThenStartKeepsTheSavedSettings)
{
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhDemandSettings));
    const QString Saved = Form->Settings.Str(u"DemandPeriod");
    ASSERT_FALSE(Saved.isEmpty());
    Control<QLineEdit>("EditDemandTime")->setText(QStringLiteral("abc"));
    const QStringList Boxes = Click("ButtonSetDemandSettings", {PromptYes});
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("Feeder (COM1,5).pmt"));
    Form->ExportSettings(File, false);   // as the program closes
    TearDown();

    Open(xmD, false, true);   // a window that never read this meter
    {
        ScriptedPrompt Quiet;   // fails the test on any box
        EXPECT_TRUE(Form->ImportSettings(File));
        EXPECT_EQ(Form->Settings.Int(u"EnergyFreezeMode"), 2);
    }
    TearDown();

    Open(xmD, false, true);   // the next start: a new window that imports its own file
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    EXPECT_TRUE(Form->ImportOwnSettings(File).Loaded);
    EXPECT_EQ(Prompts.texts(), QStringList()) << Prompts.texts().join('\n').toStdString();
    EXPECT_EQ(Form->Settings.Str(u"DemandPeriod"), Saved);
    EXPECT_EQ(Form->Settings.Int(u"EnergyFreezeMode"), 2);
    ASSERT_TRUE(ShowSettings(qhDemandSettings));
    EXPECT_EQ(Control<QLineEdit>("EditDemandTime")->text(), Saved);
}

// A Baudrate that is none of the items selects none, and goes back as the meter's own.
TEST_F(PyrelSettingsPageTest, ABaudRateMissingFromTheListSelectsNothing)
{
    OpenFilled(xmD);
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("115200"));
    ASSERT_TRUE(ShowSettings(qhGeneralSettings));
    EXPECT_EQ(Control<QComboBox>("ComboDevBaud")->currentIndex(), -1);
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "115200");
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("4800"));
    Settings()->LoadSettings();
    EXPECT_EQ(Control<QComboBox>("ComboDevBaud")->currentText(), "4800");
}

// The Energy page's commands: each question, then its requests; No sends nothing. Freezing and
// resetting TOU write "At Once" whatever mode the page shows.
TEST_F(PyrelSettingsPageTest, TheEnergyCommandsQueueTheirRequestsAfterYes)
{
    struct EnergyCommandCase
    {
        const char *Button;
        const char *Question;
        QStringList Requests;
    };
    const EnergyCommandCase Cases[] = {
        {"ButtonEnergyFreeze", "Are you sure you want to start freezing energy?",
         {"01,10,10,30,00,02,04,00,00,00,01", "01,03,10,28,00,14"}},
        {"ButtonRTEnergyClear", "Are you sure you want to reset real-time energy?", {"01,10,10,2A,00,01,02,00,01"}},
        {"ButtonTimeEnergyZoneSettingsDefault",
         "Are you sure you want to restore TOU schedules settings to factory defaults?", {"01,10,10,29,00,01,02,00,01"}},
        {"ButtonTimeEnergyClear", "Are you sure you want to reset all Time of Use registers?",
         {"01,10,10,35,00,02,04,00,00,00,01", "01,03,10,28,00,14"}},
    };
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhEnergySettings));
    Control<QRadioButton>("RadioButtonEnergyFreezeMode1")->setChecked(true);
    Control<QRadioButton>("RadioButtonTimeEnergyClearMode1")->setChecked(true);
    for (const EnergyCommandCase &C : Cases) {
        SCOPED_TRACE(C.Button);
        Form->CommandQueue.clear();
        EXPECT_EQ(Click(C.Button, {PromptNo}), QStringList{QLatin1String(C.Question)});
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        Click(C.Button, {PromptYes});
        EXPECT_EQ(Form->CommandQueue, C.Requests);
    }
    // the page's choices are left as they were
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonEnergyFreezeMode1")->isChecked());
}

// Pyrel B and C have no freezing and no time of use; a Pyrel B no trending log and no waveform
// captures.
TEST_F(PyrelSettingsPageTest, TheModelHidesWhatItDoesNotHave)
{
    struct HideCase
    {
        int Model;
        int Page;
        const char *Hidden;
        const char *Shown;
    };
    const HideCase Cases[] = {
        {xmB, qhEnergySettings, "GroupBoxEnergyFreezeMode GroupBoxTimeEnergyZone GroupBoxTimeEnergy",
         "RadioGroupEnergyMeasureMode RadioGroupSPowerMode ButtonRTEnergyClear ButtonSetEnergySettings"},
        {xmC, qhEnergySettings, "GroupBoxEnergyFreezeMode GroupBoxTimeEnergyZone GroupBoxTimeEnergy",
         "RadioGroupSPowerMode ButtonSetEnergySettings"},
        {xmD, qhEnergySettings, "", "GroupBoxEnergyFreezeMode GroupBoxTimeEnergyZone GroupBoxTimeEnergy"},
        {xmA, qhEnergySettings, "", "GroupBoxEnergyFreezeMode GroupBoxTimeEnergy"},
        {xmB, qhOtherSettings, "GroupBoxTrend", "RadioGroupMaxMinStat ButtonSetOtherSettings"},
        {xmC, qhOtherSettings, "", "GroupBoxTrend"},
        {xmB, qhAlarmSettings, "PanelAlarmSetWave1 PanelAlarmSetWave2", "PanelAlarmSetAlarm ButtonSetAlarmSettings"},
        {xmC, qhAlarmSettings, "", "PanelAlarmSetWave1 PanelAlarmSetWave2"},
    };
    for (const HideCase &C : Cases) {
        SCOPED_TRACE(PyrelModelName(C.Model).toStdString() + " " + std::to_string(C.Page));
        OpenFilled(C.Model);
        ASSERT_TRUE(ShowSettings(C.Page));
        for (const QString &Name : QString::fromLatin1(C.Hidden).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(Page()->findChild<QWidget *>(Name)->isHidden()) << Name.toStdString();
        for (const QString &Name : QString::fromLatin1(C.Shown).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(Page()->findChild<QWidget *>(Name)->isVisibleTo(Page())) << Name.toStdString();
        TearDown();
    }
}

// 0 checks the first, 1 or more the second, a negative value leaves them; none checked is -1.
TEST_F(PyrelSettingsPageTest, TheRadioPairRule)
{
    OpenFilled(xmD);
    Form->Settings.SetInt(u"RO1Output", -1);
    ASSERT_TRUE(ShowSettings(qhDigitalIOSettings));
    auto *Latch = Control<QRadioButton>("RadioButtonRO1Output0");
    auto *Momentary = Control<QRadioButton>("RadioButtonRO1Output1");
    EXPECT_FALSE(Latch->isChecked() || Momentary->isChecked());
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"RO1Output"), -1);
    // The value loaded, the button then checked (0 the first, 1 the second), what is stored: a
    // pair that shows its field keeps it (the meter's 2), one that shows otherwise stores itself.
    const std::tuple<int, int, int> Cases[] = {{0, 0, 0},  {2, 1, 2}, {-1, 1, 1},
                                               {1, 1, 1},  {0, 0, 0}, {-5, 0, 0}};
    for (const auto &[Value, Checked, Stored] : Cases) {
        SCOPED_TRACE(Value);
        Form->Settings.SetInt(u"RO1Output", Value);
        Settings()->LoadSettings();
        EXPECT_EQ(Latch->isChecked(), Checked == 0);
        EXPECT_EQ(Momentary->isChecked(), Checked == 1);
        Settings()->StoreSettings();
        EXPECT_EQ(Form->Settings.Int(u"RO1Output"), Stored);
    }
    Momentary->setChecked(true);
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"RO1Output"), 1);
}

// The shared helpers the pairs are made of: 0 checks the first, 2 the second, -1 changes
// nothing; neither checked reads -1.
TEST(PyrelRadioPair, SetAndGet)
{
    QWidget Parent;
    QRadioButton First(&Parent), Second(&Parent);
    EXPECT_EQ(TMeterTextHelpers::GetRadioPair(&First, &Second), -1);
    TMeterTextHelpers::SetRadioPair(-1, &First, &Second);
    EXPECT_FALSE(First.isChecked() || Second.isChecked());
    TMeterTextHelpers::SetRadioPair(0, &First, &Second);
    EXPECT_TRUE(First.isChecked());
    EXPECT_EQ(TMeterTextHelpers::GetRadioPair(&First, &Second), 0);
    TMeterTextHelpers::SetRadioPair(2, &First, &Second);
    EXPECT_TRUE(Second.isChecked() && !First.isChecked());
    EXPECT_EQ(TMeterTextHelpers::GetRadioPair(&First, &Second), 1);
    TMeterTextHelpers::SetRadioPair(-1, &First, &Second);
    EXPECT_TRUE(Second.isChecked());
}

// The up-downs wrap at their bounds; a value typed beyond them reaches the writer as typed.
TEST_F(PyrelSettingsPageTest, TheUpDownsWrapAndTypedValuesReachTheWriter)
{
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhDemandSettings));
    auto *Edit = Control<QLineEdit>("EditDemandTime");
    auto *UpDown = Control<TUpDown>("UpDownDemandTime");
    Edit->setText(QStringLiteral("60"));
    UpDown->stepUp();
    EXPECT_EQ(Edit->text(), "1");
    UpDown->stepDown();
    EXPECT_EQ(Edit->text(), "60");
    Edit->setText(QStringLiteral("75"));
    Click("ButtonSetDemandSettings", {PromptYes});
    ASSERT_FALSE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->CommandQueue.at(0), "01,10,10,13,00,01,02,00,4B");

    ASSERT_TRUE(ShowSettings(qhTOUSchedules));
    auto *Day = Control<QLineEdit>("EditTimeEnergyZone3Begin_D");
    Day->setText(QStringLiteral("31"));
    Control<TUpDown>("UpDownTimeEnergyZone3Begin_D")->stepUp();
    EXPECT_EQ(Day->text(), "1");
    Control<TUpDown>("UpDownTimeEnergyZone3Begin_D")->stepDown();
    EXPECT_EQ(Day->text(), "31");
}

// The schedules: a section ending before it starts is stored as shown, a disabled schedule keeps
// its period and sections, a tariff code outside the list selects none and is kept until one is
// chosen.
TEST_F(PyrelSettingsPageTest, TheSchedulesStoreWhatTheyShow)
{
    OpenFilled(xmD);
    Form->Settings.SetInt(u"TOUSeason2Sector3Tariff", 7);
    ASSERT_TRUE(ShowSettings(qhTOUSchedules));
    EXPECT_EQ(Control<QComboBox>("ComboTimeEnergyZone2Per3Charge")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("ComboTimeEnergyZone1Per2Charge")->currentText(), "Valley");
    EXPECT_EQ(Control<QComboBox>("ComboTimeEnergyZone2Begin_M")->currentText(), "Apr");
    EXPECT_EQ(Control<QTimeEdit>("TimePickerTimeEnergyZone1Per2Begin")->time(), QTime(3, 15, 0));
    EXPECT_FALSE(Control<QCheckBox>("CheckEnabledTimeEnergyZone3")->isChecked());
    Control<QTimeEdit>("TimePickerTimeEnergyZone1Per1Begin")->setTime(QTime(22, 0, 0));
    Control<QTimeEdit>("TimePickerTimeEnergyZone1Per1End")->setTime(QTime(6, 30, 5));
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"TOUSeason2Sector3Tariff"), 7);
    Control<QComboBox>("ComboTimeEnergyZone2Per3Charge")->setCurrentIndex(3);
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"TOUSeason2Sector3Tariff"), 3);
    EXPECT_EQ(Form->Settings.Time(u"TOUSeason1Sector1FromTime"), DateTime::EncodeTime(22, 0, 0));
    EXPECT_EQ(Form->Settings.Time(u"TOUSeason1Sector1ToTime"), DateTime::EncodeTime(6, 30, 5));
    EXPECT_EQ(Form->Settings.Int(u"TOUSeason3FromMonth"), 6);
    EXPECT_EQ(Form->Settings.Str(u"TOUSeason3ToDay"), "30");
}

// The rule lists: the 247 quantities with their units, and the three comparisons.
TEST_F(PyrelSettingsPageTest, TheAlarmRulesListTheQuantities)
{
    const QStringList Items = TFrameQH_AlarmSettings::QuantityItems();
    ASSERT_EQ(Items.size(), PyrelAlarmQuantityCount);
    for (int Q = 0; Q < PyrelAlarmQuantityCount; ++Q) {
        const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Q);
        EXPECT_EQ(Items.at(Q), Row->Unit.isEmpty() ? Row->Name : Row->Name + " (" + Row->Unit + ")") << Q;
    }
    OpenFilled(xmC);
    ASSERT_TRUE(ShowSettings(qhAlarmSettings));
    auto *Var16 = Control<QComboBox>("ComboAlarmVar16");
    ASSERT_NE(Var16, nullptr);
    EXPECT_EQ(Var16->count(), PyrelAlarmQuantityCount);
    EXPECT_EQ(Control<QComboBox>("ComboAlarmVar1")->currentIndex(), 9);
    const QStringList Conditions = {"  >", "  =", "  <"};
    auto *Condition = Control<QComboBox>("ComboAlarmCondition4");
    ASSERT_EQ(Condition->count(), 3);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Condition->itemText(I), Conditions.at(I));
    EXPECT_EQ(Condition->currentIndex(), 0);   // the meter's 1
    EXPECT_EQ(Control<QLineEdit>("EditAlarmDelay3")->text(), "200");
    EXPECT_EQ(Control<QComboBox>("ComboDI3Wave")->currentText(), "Any Change");
    EXPECT_TRUE(Control<QCheckBox>("CheckEnabledAlarm1And2")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("CheckEnabledAlarm15And16")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("CheckEnabledAlarmOutputRO2_16")->isChecked());
}

// A rule's waveform trigger box stands level with the rule, at the designed text size and at a
// large one: the user ticks the box of the rule beside it.
TEST_F(PyrelSettingsPageTest, EachRulesWaveformTriggerIsLevelWithItsRule)
{
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhAlarmSettings));
    const auto Middle = [this](const char *Stem, int Rule) {
        auto *Box = Control<QWidget>(QByteArray(Stem + QByteArray::number(Rule)).constData());
        return Box ? Box->mapTo(Page(), Box->rect().center()).y() : -1;
    };
    for (int Size : {1, 4}) {
        SCOPED_TRACE(TextSizeCaption(Size));
        ApplyTextSizeTo(Page(), Size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (int Rule = 1; Rule <= 16; ++Rule) {
            EXPECT_GE(Middle("CheckEnabledAlarmWave", Rule), 0) << Rule;
            EXPECT_EQ(Middle("CheckEnabledAlarmWave", Rule), Middle("CheckEnabledAlarmCh", Rule)) << Rule;
        }
    }
}
