/*
 * Checks how a Varnik window turns register answers into its state. The lookups (model codes, page
 * paths, identification texts, register block lengths) are tested alone first. The fixture then
 * builds a window on a fake clock and hands it words as if a meter had replied, and the tests read
 * back the model, the firmware flags, the queued reads and the view. Since the window may delete
 * and rebuild its view while it handles an answer, the blocks a view receives go into one list
 * outside the views, which is emptied before each fixture test.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "IdentWords.h"
#include "VarnikTestSupport.h"
#include "series/varnik/frmVarnikForm.h"

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "comm/poller/frmPModbus.h"
#include "series/varnik/VarnikIdentification.h"
#include "platform/EConvertError.h"
#include "series/varnik/VarnikRegisterBlocks.h"
#include "series/varnik/frmVarnik.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every block the views of the test were given, as "F000 9".
QStringList ShownBlocks;

// Stands in for the real view and does not pass blocks on to TFormVarnik, so no page display runs
// here. The window creates it through NewView, which is why it records into a list of the
// namespace instead of a member: the list still holds the entry after the view that wrote it is
// gone.
class RecordingView : public TFormVarnik
{
public:
    using TFormVarnik::TFormVarnik;
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override
    {
        // The upper-casing comes before the second arg and so touches the hex address only. A
        // start of 0xF000 with nine words gives "F000 9". The width of 4 pads with spaces, so an
        // address below 0x1000 would begin with a blank, not a zero.
        ShownBlocks << QStringLiteral("%1 %2").arg(StartAddr, 4, 16).toUpper().arg(Values.size());
    }
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override
    {
        ShownBlocks << QStringLiteral("inputs %1 %2").arg(StartAddr).arg(Values.size());
    }
};

using VarnikTest::Link;

// Model code "CB" (Varnik A), hardware "HW10", firmware as given, release date 2023-04-15.
QVector<quint16> IdentOf(const char *Code, const char *Firmware, const char *Hardware = "HW10",
                         const char *Date = "230415")
{
    // The parts have fixed lengths: 4 characters of code, 4 of hardware, 4 of firmware and 6 of
    // date make 18, which is nine words at two characters each. A part of another length would
    // change the word count, and a block at 0xF000 with other than nine words is not captured.
    return IdentWords(QByteArray(Code) + Hardware + Firmware + Date);
}

// Each text is a Modbus read: unit, function 03, start address and word count, high byte first.
// "01,03,10,1D,00,01" asks for one word at 0x101D. The expected unit byte is 01 although the
// fixture sets DevAddr to 5. The order counts, because the tests compare whole lists.
const QStringList SettingsReads = {"01,03,10,00,00,1D", "01,03,10,1D,00,01",
                                   "01,03,10,2E,00,0A", "01,03,10,9E,00,28"};
// Asks for nine words at 0xF000, the one length the identification capture accepts.
const QString Probe = QStringLiteral("99,03,F0,00,00,09");

class VarnikIdentificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake clock goes in before the window exists, so that the timers started while the
        // window and its view are built already run on it.
        Clock.install();
        ShownBlocks.clear();
        Form.reset(TFormDeviceLogic::Create<TFormVarnikForm>(DefaultContext(), 0,
                                                             &NewView<RecordingView>));
        Form->DevTypeIndex = 8;
        Form->DevAddr = 5;
        Form->DevTypeName = Form->DevMemo = QStringLiteral("Varnik");
        Form->setWindowTitle(QStringLiteral("Varnik (COM4,5)"));
        Form->Connection = &Serial;
    }
    void TearDown() override { Form.reset(); }

    void Answer(quint16 StartAddr, const QVector<quint16> &Values)
    {
        // Goes straight to the window's handler, past link and queue. An answer therefore takes
        // nothing out of PriorityQueue, and tests that look at the queue after a second answer
        // clear it themselves.
        Form->HandleReadRegisters(StartAddr, Values);
    }

    FakeClock Clock;
    Link Serial{false, true};
    Link Network{true, true};
    // Declared last and so destroyed first: the window holds a bare pointer to one of the links
    // above and must not outlive them. TearDown already resets it before the members go.
    std::unique_ptr<TFormVarnikForm> Form;
};

}  // namespace

TEST(VarnikModelCodes, TableRowsInOrder)
{
    struct Case
    {
        const char *Ident;
        TVarnikModel Model;
    };
    // For codes such as "CA", "CB" or "CH" the letters settle the model, and "CB" followed by
    // blanks is still Varnik A. "CP" and "CU" need the digit as well: 1 gives the base, 2 A, 3 B
    // and 4 C in the rows here, while 0, 5 or no digit gives unknown. Lower case does not match.
    const Case Cases[] = {
        {"CA x", imBase}, {"CD 9", imBase}, {"CB  ", imA}, {"CC 1", imA},  {"CG 2", imB},
        {"CH 4", imB},    {"CM 1", imC},    {"CN 3", imC}, {"CP 1", imBase}, {"CU 2", imA},
        {"CP 3", imB},    {"CU 4", imC},    {"CP 5", imUnknown}, {"CU 0", imUnknown},
        {"ca 1", imUnknown}, {"CX 1", imUnknown}, {"XY 2", imUnknown}, {"cp 3", imUnknown},
        {"CP", imUnknown}, {"", imUnknown},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Ident);
        EXPECT_EQ(VarnikModelOfIdent(QString::fromLatin1(C.Ident)), C.Model);
    }
}

TEST(VarnikModelsAndPages, NamesAndTreePaths)
{
    const std::pair<int, const char *> Models[] = {
        {imBase, "Varnik"}, {imA, "Varnik A"}, {imB, "Varnik B"}, {imC, "Varnik C"},
        {imUnknown, ""},    {4, ""}};
    for (const auto &[Model, Name] : Models)
        EXPECT_EQ(VarnikModelName(Model), QLatin1String(Name)) << Model;

    // The rows stand in the order of the enum, not of the tree, which is why some Readings pages
    // follow the settings pages at the end.
    const std::pair<TVarnikPage, const char *> Pages[] = {
        {qbRealTimeMetering, "Readings > Real-Time Metering"},
        {qbEnergyRealTime, "Readings > Energy > Real-Time"},
        {qbCurrentMonthTOU, "Readings > Energy > Current Month TOU"},
        {qbPriorMonthTOU, "Readings > Energy > Prior Month TOU"},
        {qbTHD, "Readings > Harmonics > THD"},
        {qbVoltageSpectrum, "Readings > Harmonics > Voltage Spectrum"},
        {qbCurrentSpectrum, "Readings > Harmonics > Current Spectrum"},
        {qbSequenceComponent, "Readings > Sequence Component"},
        {qbPhaseAngles, "Readings > Phase Angles"},
        {qbIOModules1, "Readings > I/O Modules *1"},
        {qbIOModules2, "Readings > I/O Modules *2"},
        {qbMaxAndMin, "Readings > Max and Min"},
        {qbSOELog, "Readings > SOE Log"},
        {qbAlarmLog, "Readings > Alarm Log"},
        {qbDataLog, "Readings > Data Log"},
        {qbSystemStatus, "Readings > System Status"},
        {qbDeviceInformation, "Readings > Device Information"},
        {qbGeneralSettings, "Settings > Power Meter > General"},
        {qbIOModules1Settings, "Settings > Power Meter > I/O Modules *1"},
        {qbIOModules2Settings, "Settings > Power Meter > I/O Modules *2"},
        {qbAlarmSettings, "Settings > Power Meter > Alarm"},
        {qbNetModuleSettings, "Settings > Power Meter > Net Module"},
        {qbNetModule2Settings, "Settings > Power Meter > Net Module 2"},
        {qbDataLog1Settings, "Settings > Power Meter > Data Log 1"},
        {qbDataLog2Settings, "Settings > Power Meter > Data Log 2"},
        {qbDataLog3Settings, "Settings > Power Meter > Data Log 3"},
        {qbTOUSettings, "Settings > Power Meter > TOU"},
        {qbTenYearsHoliday, "Settings > Power Meter > Ten Years Holiday"},
        {qbPulseInputSettings, "Settings > Pulse Input"},
        {qbAnalogInputSettings, "Settings > Analog Input"},
        {qbWaveformLog, "Readings > Waveform Log"},
        {qbEventLog, "Readings > Event Log"},
        {qbWaveformSettings, "Settings > Power Meter > Waveform"},
        {qbBACnetModuleSettings, "Settings > Power Meter > BACnet Module"},
    };
    // Index ties each row to its enum value, and after the loop it must equal VarnikPageCount. A
    // page added to the enum needs its row at the same position here, or one of the two checks
    // fails. The indexes just outside the range, -1 and the count itself, give an empty path.
    int Index = 0;
    for (const auto &[Page, Path] : Pages) {
        EXPECT_EQ(int(Page), Index++);
        EXPECT_EQ(VarnikPagePath(Page), QLatin1String(Path)) << Page;
    }
    EXPECT_EQ(Index, VarnikPageCount);
    EXPECT_EQ(VarnikPagePath(-1), QString());
    EXPECT_EQ(VarnikPagePath(VarnikPageCount), QString());
}

TEST(VarnikModelCodes, TextsOfTheIdentification)
{
    const QString Text = TVarnikIdentification::FromRegisters(IdentOf("CB 2", "3.01"));
    EXPECT_EQ(Text, "CB 2HW103.01230415");
    EXPECT_EQ(TVarnikIdentification::FirmwareVersion(Text), "3.01");
    EXPECT_EQ(VarnikMacText({0x00AB, 0xCDEF, 0x0123}), "00-AB-CD-EF-01-23");
    // Two characters per word, high byte first: 0x5859 is "XY" and 0x0031 is a zero byte and "1".
    // The zero byte does not show up in the message, which reads XY1.
    EXPECT_EQ(VarnikUnknownDeviceText(TVarnikIdentification::FromRegisters({0x5859, 0x0031})),
              "Unknown device type 'XY1'");
}

TEST(VarnikRegisterBlockTable, RowsRunsAndLengths)
{
    struct Case
    {
        quint16 Start;
        int Length;
        bool Found;
        bool Fits;
    };
    // Found tells whether a block starts at the address, Fits whether the length is one it can
    // have. Some starts take two lengths, such as 63 or 73 words at 0x0261, but nothing between,
    // as 68 shows. In the repeated blocks the length depends on the run: 0x7844 takes 43 words,
    // the next run 42 words further on takes 42 and refuses 43. An address inside a run, such as
    // 0x7844 + 21, is not found.
    const Case Cases[] = {
        {0xF000, 9, true, true},   {0xF000, 8, true, false},  {0xF000, 10, true, false},
        {0xF112, 1, true, true},   {0xF112, 3, true, false},  {0x0261, 63, true, true},
        {0x0261, 73, true, true},  {0x0261, 68, true, false}, {0x101D, 1, true, true},
        {0x101D, 3, true, true},   {0x102F, 4, true, true},   {0x102F, 2, true, false},
        {0x1038, 1, true, true},   {0x1034, 1, false, false}, {0x11C0, 2, true, true},
        {0x1282, 117, true, true}, {0x1332, 8, true, true},   {0x13F2, 8, false, false},
        {0x4560, 96, true, true},  {0x7844, 43, true, true},  {0x7844 + 42, 42, true, true},
        {0x7844 + 42, 43, true, false}, {0x7844 + 42 * 13, 42, true, true},
        {0x7844 + 21, 43, false, false},
        {0x7844 + 42 * 14, 46, true, true}, {0x7B00 + 92 * 8, 93, true, true},
        {0x7B00 + 92 * 9, 92, true, true}, {0x7B00 + 92 * 10, 93, false, false},
        {0x7B01, 93, false, false}, {0x6000, 4, false, false}, {0xF764, 50, true, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 x%2").arg(C.Start, 4, 16).arg(C.Length).toStdString());
        int RunIndex = -1;
        // The lookup also fills RunIndex, and the length check needs it because runs of one block
        // can differ in length. It must therefore be called first, and its index used only when a
        // row came back.
        const TVarnikRegisterBlock *Row = FindVarnikRegisterBlock(C.Start, RunIndex);
        EXPECT_EQ(Row != nullptr, C.Found);
        if (Row) {
            EXPECT_EQ(VarnikBlockLengthFits(*Row, RunIndex, C.Length), C.Fits);
        }
    }
}

TEST_F(VarnikIdentificationTest, NewWindowState)
{
    EXPECT_EQ(Form->windowTitle(), "Varnik (COM4,5)");
    EXPECT_FALSE(Form->FirmwareBelow210);
    EXPECT_EQ(Form->PTRatio, 1.0);
    EXPECT_EQ(Form->CTRatio, 1.0);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Varnik");
    // One length per log item, in the order of the item constants. If LogItemCount grows without a
    // new entry here, the missing length is 0 and the size check fails unless the new item really
    // is empty.
    const int Lengths[LogItemCount] = {32, 6, 24, 25, 28, 28, 4, 29, 90, 90, 96, 96, 6};
    for (int Item = 0; Item < LogItemCount; ++Item)
        EXPECT_EQ(Form->LogValues[Item].size(), Lengths[Item]) << Item;
    EXPECT_EQ(Form->CounterIsCounter, QVector<bool>(28, true));
    ASSERT_EQ(Form->PulseInputChannels.size(), 28);
    EXPECT_EQ(Form->PulseInputChannels.last().Ratio, "1");
    ASSERT_EQ(Form->AnalogInputChannels.size(), 4);
    EXPECT_EQ(Form->AnalogInputChannels.first().Offset, "0");
    EXPECT_EQ(Form->Settings.Float(u"DI111_Ratio"), 1.0);
    EXPECT_TRUE(Form->AcceptsUnit254());
    EXPECT_EQ(Form->PendingDeviceAddress, 0);
    EXPECT_FALSE(Form->SequenceWordsPresent);
    EXPECT_FALSE(Form->PhaseAnglesPresent);
    EXPECT_EQ(Form->CurrentInputKind, 0);
    EXPECT_EQ(Form->FrequencyResolution, 0);
    for (bool Present : Form->ModulePresent)
        EXPECT_FALSE(Present);
    // Every gate takes its oldest branch before the first identification.
    EXPECT_TRUE(Form->FirmwareBelow("1.40"));
    // Even the lowest version is not reached while no firmware is known, so a missing version
    // counts as older than all others instead of as 0.00.
    EXPECT_FALSE(Form->FirmwareAtLeast("0.00"));
}

TEST_F(VarnikIdentificationTest, ViewStartsTheIdentificationOnAPollingLink)
{
    Clock.advanceToNextTimer();   // the view selects its first pages
    EXPECT_EQ(Form->PriorityQueue, QStringList({Probe}));
    Form->PriorityQueue.clear();
    // Without a connection the call reports false, yet it still queues the probe. The return value
    // therefore does not tell whether something was queued.
    Form->Connection = nullptr;
    EXPECT_FALSE(Form->QueueInitialQueries());
    EXPECT_EQ(Form->PriorityQueue, QStringList({Probe}));
}

TEST_F(VarnikIdentificationTest, KnownModelSwitchesTheWindowAndQueuesTheReads)
{
    // The QPointer turns null when the view is destroyed. Checked right after the answer with no
    // event loop run in between, it shows that the old view is deleted within the call, not later.
    QPointer<TFormDeviceUI> OldView = Form->View;
    Answer(0xF000, IdentOf("CB 2", "3.01"));
    EXPECT_EQ(ShownBlocks, QStringList({"F000 9"}));   // the view had the block first
    EXPECT_EQ(Form->IdentText, "CB 2HW103.01230415");
    EXPECT_EQ(Form->VarnikIdentText, Form->IdentText);
    EXPECT_EQ(Form->FirmwareText, "3.01");
    EXPECT_EQ(Form->DetectedSubType, imA);
    EXPECT_EQ(Form->SubType, imA);
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_TRUE(OldView.isNull());
    ASSERT_NE(Form->View, nullptr);
    // From firmware 3.01 on, the reads of 0xF1F0 and 0xF112 come ahead of the settings reads.
    // Their answers fill CurrentInputKind and FrequencyResolution. The probe is absent because the
    // clock has not been advanced to the view's timer.
    QStringList Expected = {"01,03,F1,F0,00,02", "01,03,F1,12,00,01"};
    EXPECT_EQ(Form->PriorityQueue, Expected + SettingsReads);
    EXPECT_TRUE(Form->Settings.Bool(u"Baudrate2Enabled"));
    EXPECT_TRUE(Form->Settings.Bool(u"NetModule2WriteEnabled"));

    // Another hardware version or release date keeps pages and view.
    QPointer<TFormDeviceUI> View = Form->View;
    Form->PriorityQueue.clear();
    Answer(0xF000, IdentOf("CB 2", "3.01", "HW11", "240101"));
    EXPECT_FALSE(Form->ViewRebuildPending);
    EXPECT_EQ(Form->View, View.data());
    EXPECT_EQ(Form->IdentText, "CB 2HW113.01240101");
    // Another firmware rebuilds it.
    Answer(0xF000, IdentOf("CB 2", "3.02"));
    EXPECT_TRUE(View.isNull());
    EXPECT_NE(Form->View, nullptr);
}

TEST_F(VarnikIdentificationTest, FirmwareDecidesFlagsAndReads)
{
    struct Case
    {
        const char *Firmware;
        bool Tcp;
        bool Below210, NetModule2Write, Baudrate2;
        bool InputReads;
    };
    // The rows sit on both sides of the limits: Baudrate2 starts at 2.01, FirmwareBelow210 ends at
    // 2.10 and the input reads start at 3.01, not 3.00. For 2.09 the link decides as well:
    // NetModule2 writing is off over TCP and on over serial. All rows run on one window, so the
    // flags must also change back from what the row before left.
    const Case Cases[] = {
        {"2.00", false, true, true, false, false},
        {"2.01", true, true, false, true, false},
        {"2.09", true, true, false, true, false},
        {"2.09", false, true, true, true, false},
        {"2.10", true, false, true, true, false},
        {"3.00", false, false, true, true, false},
        {"3.01", true, false, true, true, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + (C.Tcp ? " TCP" : " serial"));
        Form->Connection = C.Tcp ? &Network : &Serial;
        Form->PriorityQueue.clear();
        // Values other than 0 are planted first so that a reset can be seen. Firmware without the
        // input reads sets both back to 0, while 3.01 leaves them for the coming answers to
        // replace.
        Form->CurrentInputKind = 333;
        Form->FrequencyResolution = 3;
        Answer(0xF000, IdentOf("CA 1", C.Firmware));
        EXPECT_EQ(Form->FirmwareBelow210, C.Below210);
        EXPECT_EQ(Form->Settings.Bool(u"NetModule2WriteEnabled"), C.NetModule2Write);
        EXPECT_EQ(Form->Settings.Bool(u"Baudrate2Enabled"), C.Baudrate2);
        EXPECT_EQ(Form->PriorityQueue.size(), C.InputReads ? 6 : 4);
        EXPECT_EQ(Form->PriorityQueue.mid(Form->PriorityQueue.size() - 4), SettingsReads);
        EXPECT_EQ(Form->CurrentInputKind, C.InputReads ? 333 : 0);
        EXPECT_EQ(Form->FrequencyResolution, C.InputReads ? 3 : 0);
    }
}

TEST_F(VarnikIdentificationTest, WrongLengthCapturesNothingButTheBaseStillRuns)
{
    for (int Words : {8, 10}) {
        SCOPED_TRACE(Words);
        QVector<quint16> Values = IdentOf("CB 2", "3.01");
        // Eight words cut off the last two characters of the date, ten add a zero word. Both are
        // refused as a whole, although the model code at the front is intact.
        Values.resize(Words);
        Answer(0xF000, Values);
        EXPECT_EQ(Form->IdentText, QString());
        EXPECT_EQ(Form->DetectedSubType, imBase);
        EXPECT_TRUE(Form->PriorityQueue.isEmpty());
        EXPECT_FALSE(Form->ViewRebuildPending);
    }
    EXPECT_EQ(ShownBlocks, QStringList({"F000 8", "F000 10"}));
    // The base still compares the models.
    Form->DetectedSubType = imC;
    Answer(0xF000, QVector<quint16>(8));
    EXPECT_EQ(Form->SubType, imC);
    EXPECT_EQ(Form->DevTypeName, "Varnik C");
}

// A capture that raises (a schedule with hour 24) still lets the base pass the block on and
// compare the models; the error then goes on to the caller.
TEST_F(VarnikIdentificationTest, ACaptureThatRaisesStillReachesTheBase)
{
    // Gives the base a model change to make. SubType still is imBase, so finding imB afterwards
    // proves that the comparison ran in spite of the exception.
    Form->DetectedSubType = imB;
    const QVector<quint16> Hour24 = {2, 0x1705, 0x0118, 0x0000, 0x180C, 0x1F17, 0x3B3A, 0};
    EXPECT_THROW(Answer(0x11B2, Hour24), EConvertError);
    EXPECT_EQ(ShownBlocks, QStringList({"11B2 8"}));
    EXPECT_EQ(Form->SubType, imB);
    EXPECT_EQ(Form->DevTypeName, "Varnik B");
    // Function 02 answers reach the view too, whether logging or not.
    ShownBlocks.clear();
    Form->LogItemFlags.LogCounter = true;
    Form->InLogCycle = true;
    Form->HandleReadInputs(0, QVector<bool>(28, true));
    ASSERT_NE(Form->View, nullptr);
    EXPECT_EQ(ShownBlocks, QStringList({"inputs 0 28"}));
    EXPECT_TRUE(Form->LogPartReceived[4]);
}

// Taking the view away and giving it back (the open-window limit) keeps the window's state.
TEST_F(VarnikIdentificationTest, RemovingTheViewKeepsTheState)
{
    Answer(0xF000, IdentOf("CB 2", "2.09"));
    // The 29 words are the answer to the first settings read, whose count is 0x1D. The ratios
    // follow from them: 4000 / 1000 gives PTRatio 4.0 and 50 / 5 gives CTRatio 10.0. Word 0
    // becomes the password, padded to four digits as "0042".
    Answer(0x1000, [] {
        QVector<quint16> W(29, 0);
        W[0] = 42;
        W[6] = 4000;   // PT1 400.0
        W[7] = 1000;   // PT2 100.0
        W[8] = 50;     // CT1
        W[9] = 5;      // CT2
        return W;
    }());
    Form->LogPartReceived[2] = true;
    Form->SequenceWords[11] = 77;
    Form->SequenceWordsPresent = true;
    const TVarnikSettings Image = Form->Settings;
    Form->FreeView();
    ASSERT_EQ(Form->View, nullptr);
    Form->CreateView();
    ASSERT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->IdentText, "CB 2HW102.09230415");
    EXPECT_EQ(Form->VarnikIdentText, Form->IdentText);
    EXPECT_EQ(Form->FirmwareText, "2.09");
    EXPECT_TRUE(Form->FirmwareBelow210);
    EXPECT_EQ(Form->SubType, imA);
    EXPECT_DOUBLE_EQ(Form->PTRatio, 4.0);
    EXPECT_DOUBLE_EQ(Form->CTRatio, 10.0);
    EXPECT_EQ(Form->DevicePassword, "0042");
    EXPECT_TRUE(Form->LogPartReceived[2]);
    EXPECT_EQ(Form->SequenceWords[11], 77);
    EXPECT_TRUE(Form->SequenceWordsPresent);
    EXPECT_EQ(Form->Settings, Image);
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 32);
}

TEST_F(VarnikIdentificationTest, UnknownModelTwiceGivesOneMessageAndParksTheProbe)
{
    ScriptedPrompt Prompts;
    // A single reply is scripted for two unknown answers, so a second message would find none
    // left.
    Prompts.reply(PromptOK);
    Form->setWindowTitle(QStringLiteral("Feeder 3 (COM4,5)"));
    const QVector<quint16> Unknown = {0x5859, 0x0031, 0x4857, 0x3130, 0x332E,
                                      0x3031, 0x3233, 0x3034, 0x3135};   // "XY\0" "1"
    Answer(0xF000, Unknown);
    EXPECT_TRUE(Prompts.asked().isEmpty());   // not inside the response handling
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_TRUE(Form->CaptionDirty);
    EXPECT_EQ(Form->DetectedSubType, imUnknown);
    EXPECT_EQ(Form->SubType, imBase);
    EXPECT_EQ(Form->View, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Feeder 3 (COM4,5)");
    EXPECT_EQ(Prompts.asked().at(0).text, "Unknown device type 'XY1'");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);

    // Cleared by hand so that the second unknown answer can show that it does not mark the caption
    // again: only the change to unknown does.
    Form->CaptionDirty = false;
    Answer(0xF000, Unknown);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_FALSE(Form->CaptionDirty);
    // The probe waits for its interval instead of going out again at once.
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    EXPECT_EQ(Form->ParkedProbe, Probe);

    // A known answer clears the mark and brings the view back.
    Answer(0xF000, IdentOf("CA 1", "3.00"));
    // SubType stayed imBase throughout, so "CA 1" brings no change of model. The view has to come
    // back because the unknown mark is lifted.
    EXPECT_FALSE(Form->ModelUnknown);
    EXPECT_TRUE(Form->CaptionDirty);
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->PriorityQueue, SettingsReads);
    // The caption is not rewritten while the answer is handled but here, where "Feeder 3" gives
    // way to the device name.
    Form->AfterResponse();
    EXPECT_EQ(Form->windowTitle(), "Varnik (COM4,5)");
}

TEST_F(VarnikIdentificationTest, UnknownModelWithoutAViewShowsNoMessage)
{
    Form->FreeView();
    // With no view the message is left out, but the window is still marked, and the probe is
    // parked after this first answer already.
    Answer(0xF000, IdentOf("ZZ 1", "3.01"));
    QCoreApplication::processEvents();   // the strict prompt fails on any message
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_EQ(Form->ParkedProbe, Probe);
}

TEST_F(VarnikIdentificationTest, ModuleAddressAndInputBlocks)
{
    Answer(0xF060, {0x00AB, 0xCDEF, 0x0123});
    EXPECT_EQ(Form->Settings.Str(u"NetModuleMACText"), "00-AB-CD-EF-01-23");
    EXPECT_TRUE(Form->Settings.Bool(u"NetModuleMACLabelVisible"));
    EXPECT_TRUE(Form->Settings.Bool(u"NetModuleMACTextVisible"));
    Answer(0xF060, {0x1111, 0x2222});   // too short: kept
    EXPECT_EQ(Form->Settings.Str(u"NetModuleMACText"), "00-AB-CD-EF-01-23");

    Answer(0xF112, {3});
    EXPECT_EQ(Form->FrequencyResolution, 3);
    Answer(0xF112, {1, 2, 3});   // the Device Information page's own read
    EXPECT_EQ(Form->FrequencyResolution, 3);
    Answer(0xF1F0, {333, 7});
    EXPECT_EQ(Form->CurrentInputKind, 333);
    Answer(0xF1F0, {200});
    EXPECT_EQ(Form->CurrentInputKind, 333);
    // Two answers for each of the three addresses. The view is given the blocks whose length the
    // capture refused as well.
    EXPECT_EQ(ShownBlocks.size(), 6);   // every block reached the view
}
