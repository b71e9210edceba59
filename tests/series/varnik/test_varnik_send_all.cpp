// Send All per model and firmware, a failing group, and the acknowledgements of writes: the new
// address after a pause of polling, the pause after the holiday tables, cleared logs.
#include "VarnikWriterTestSupport.h"

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// The group a write request belongs to, by its start register.
QString GroupOf(const QString &Request)
{
    // The keys are the opening bytes of a request as text: unit address 01, the function, then the
    // start register with its high byte first. "01,10,10,9E" is thus a write starting at 109E.
    // Because the address is part of the key, a request for another unit matches nothing. A group
    // can have several starts, and Net Module 2 is also recognised by function B0, so a writer
    // that starts a block elsewhere needs a new row here.
    static const std::pair<const char *, const char *> Starts[] = {
        {"01,10,0F,FF", "General"},   {"01,10,10,00", "General"}, {"01,10,0F,FE", "General"},
        {"01,10,10,9E", "I/O Modules *1"}, {"01,10,10,B0", "I/O Modules *2"},
        {"01,10,10,4E", "Alarm"},     {"01,10,01,02", "Net Module"}, {"01,10,02,00", "Net Module 2"},
        {"01,B0,02,00", "Net Module 2"}, {"01,10,04,00", "BACnet Module"},
        {"01,10,11,00", "Data Log 1"}, {"01,10,11,C0", "Data Log 2"}, {"01,10,12,80", "Data Log 3"},
        {"01,10,78,00", "TOU"},       {"01,10,10,39", "Ten Years Holiday"},
        {"01,10,80,01", "Waveform"}};
    for (const auto &[Start, Group] : Starts)
        if (Request.startsWith(QLatin1String(Start)))
            return QLatin1String(Group);
    // Reads and module restarts end up here: "01,03,40,00,00,48" has function 03, and
    // "01,10,10,1A,..." starts at a register the table does not hold. The empty name makes Groups
    // pass them over, so a group list says nothing about such requests.
    return QString();
}

QStringList Groups(const QStringList &Queue)
{
    // Names stand in the order of their first request, and a group sent in several blocks counts
    // once. A comparison therefore checks the order of the groups, but not how many requests a
    // group has or whether two groups are interleaved.
    QStringList Out;
    for (const QString &Request : Queue) {
        const QString Group = GroupOf(Request);
        if (!Group.isEmpty() && !Out.contains(Group))
            Out << Group;
    }
    return Out;
}

}  // namespace

TEST(VarnikSendAll, GroupsByModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        QStringList Groups;
    };
    const QStringList Base = {"General", "I/O Modules *1", "I/O Modules *2", "Alarm", "Net Module"};
    const QStringList Logs = {"Data Log 1", "Data Log 2", "Data Log 3"};
    // Net Module 2 is missing for firmware 2.00 alone, and BACnet Module appears in the 3.x rows.
    // The data logs are in the rows of the models other than imBase, TOU and Ten Years Holiday in
    // those of imB, Waveform in that of imC. The two imB rows differ in nothing but firmware, so
    // they show where BACnet Module slips in: between Net Module 2 and the logs.
    const Case Cases[] = {
        {imBase, "2.00", Base},
        {imBase, "3.05", Base + QStringList{"Net Module 2", "BACnet Module"}},
        {imA, "2.05", Base + QStringList{"Net Module 2"} + Logs},
        {imB, "2.50", Base + QStringList{"Net Module 2"} + Logs + QStringList{"TOU", "Ten Years Holiday"}},
        {imB, "3.01", Base + QStringList{"Net Module 2", "BACnet Module"} + Logs
                          + QStringList{"TOU", "Ten Years Holiday"}},
        {imC, "3.05", Base + QStringList{"Net Module 2", "BACnet Module"} + Logs + QStringList{"Waveform"}},
    };
    Link Serial(false, true);
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " model " + std::to_string(C.Model));
        auto F = NewForm(C.Model, QLatin1String(C.Firmware), &Serial);
        // The writers need values they can convert; otherwise Send All would throw or refuse, and
        // the queue would stay empty.
        FillValidImage(F->Settings);
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptNo);   // no module restarts
        F->SendAllSettings();
        EXPECT_EQ(Groups(F->CommandQueue), C.Groups);
        EXPECT_EQ(F->SettingsPath, "Power Meter > " + C.Groups.last());
        // A refusal also arrives as a prompt, so accepting nothing but restart questions shows
        // that no writer objected. A question about resetting energy would fail here too.
        for (const QString &Text : Prompts.texts())
            EXPECT_TRUE(Text.startsWith("Are you sure you want to restart")) << Text.toStdString();
    }
}

// A group that does not convert sends nothing at all: not its own requests, not those of the
// groups gathered before it. Its page is shown, the error goes on to the caller, and what the
// writers before it changed (an adopted energy reading type, the address to take on, the
// data-log state, the image) is as it was. The error names the field by its caption on the page.
TEST(VarnikSendAll, AFailingGroupShowsItsPageAndQueuesNothingOfAnyGroup)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Key;
        const char *Page;
        const char *LastGroup;
        const char *Message;
    };
    // The first case fails midway: General and both I/O module groups come before Alarm, so their
    // requests have to be discarded as well. LastGroup differs from Page there, because the
    // repeated run goes on to Ten Years Holiday.
    const Case Cases[] = {
        {imB, "3.01", "AlarmRule9Delay", "Alarm", "Ten Years Holiday",
         "Delay (ms) #9: \"ten\" is not a whole number."},
        // The last group: every other one went through.
        {imC, "3.05", "RatedUWave", "Waveform", "Waveform", "Rated Voltage: \"ten\" is not a whole number."},
    };
    Link Serial(false, true);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Page);
        auto F = NewForm(C.Model, QLatin1String(C.Firmware), &Serial);
        ASSERT_NE(F->View, nullptr);
        auto *Root = new QTreeWidgetItem(F->View->TreeViewSettings, {QStringLiteral("Power Meter")});
        // The parent given to the constructor inserts the item and owns it from then on. The
        // failing pages must be among these names, since the check further down looks for the
        // current item by its text.
        for (const char *Page : {"General", "Alarm", "TOU", "Waveform"})
            new QTreeWidgetItem(Root, {QLatin1String(Page)});
        FillValidImage(F->Settings);
        // Type 1 in the image against kind 0 in the form makes Send All ask about resetting
        // energy. A Yes lets it adopt the new kind, which gives the later failure something to
        // undo.
        F->Settings.SetInt(u"EnergyReadingType", 1);
        F->Settings.SetStr(QString::fromLatin1(C.Key), QStringLiteral("ten"));
        F->EnergyReadingKind = 0;
        // Three different non-zero counts, so that a reset or a swap would show.
        F->DataLogUsedRecords = {5, 6, 7};
        const QStringList PageReads = {QStringLiteral("01,03,40,00,00,48")};
        F->CommandQueue = PageReads;
        // Taken once the bad value is in, so the comparison after the failure expects "ten" to be
        // there still: the image goes back to what it held before the call, not to a valid one.
        const TVarnikSettings Before = F->Settings;

        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptYes);   // reset energy, restart the modules
        try {
            F->SendAllSettings();
            // Reached when nothing was thrown; without this line a missing exception would go
            // unnoticed by the catch block.
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_EQ(Error.message(), QLatin1String(C.Message));
        }
        // The question proves that an earlier writer had run and got its Yes before the failure.
        // Otherwise the unchanged state checked below would prove little.
        EXPECT_TRUE(Prompts.texts().contains("Are you sure you want to reset energy?"));
        EXPECT_EQ(F->SettingsPath, "Power Meter > " + QLatin1String(C.Page));
        ASSERT_NE(F->View->TreeViewSettings->currentItem(), nullptr);
        EXPECT_EQ(F->View->TreeViewSettings->currentItem()->text(0), QLatin1String(C.Page));
        EXPECT_EQ(F->CommandQueue, PageReads);
        EXPECT_EQ(F->EnergyReadingKind, 0);
        EXPECT_EQ(F->PendingDeviceAddress, 0);
        EXPECT_EQ(F->DataLogUsedRecords, (std::array<qint64, 3>{5, 6, 7}));
        EXPECT_EQ(F->DataLogSettingsWritten, (std::array<bool, 3>{}));
        EXPECT_TRUE(F->Settings == Before);

        // Mended, the same command sends every group behind what was queued before.
        F->Settings.SetStr(QString::fromLatin1(C.Key), QStringLiteral("10"));
        // The same form is used again, which also shows that the failed attempt left nothing
        // behind to block a second one. The value "10" converts in both fields.
        F->SendAllSettings();
        EXPECT_EQ(F->CommandQueue.mid(0, 1), PageReads);
        EXPECT_EQ(Groups(F->CommandQueue).last(), QLatin1String(C.LastGroup));
    }
}

namespace {

// Answers every question Yes and notes what the window had queued when it was asked: a real
// box runs the event loop, and with it the poller, which takes whatever is queued.
class QueueAtEachQuestion : public PromptResponder
{
public:
    // The previous responder is read in the initialiser list, before setResponder replaces it. The
    // other way round the object would remember itself, and the destructor would put back a
    // pointer to a dead object.
    explicit QueueAtEachQuestion(const TFormVarnikForm &Form)
        : FForm(Form), FPrevious(Prompt::responder())
    {
        Prompt::setResponder(this);
    }
    ~QueueAtEachQuestion() override { Prompt::setResponder(FPrevious); }

    // Stores copies taken at the moment of asking, so later changes to the form's queue do not
    // alter them. Asked and Queues grow together: the same index means the same question.
    PromptReply respond(const PromptRequest &Request) override
    {
        Asked << Request.text;
        Queues << FForm.CommandQueue;
        return {PromptYes, QString()};
    }

    QStringList Asked;
    QList<QStringList> Queues;

private:
    // Held by reference, so the form must outlive this object. In the test below the watcher is
    // declared after the form and is therefore destroyed first.
    const TFormVarnikForm &FForm;
    PromptResponder *FPrevious;
};

}  // namespace

TEST(VarnikSendAll, NothingIsQueuedWhileTheGroupsAsk)
{
    Link Serial(false, true);
    auto F = NewForm(imC, QStringLiteral("3.05"), &Serial);
    FillValidImage(F->Settings);
    F->Settings.SetInt(u"EnergyReadingType", 1);
    const QStringList PageReads = {QStringLiteral("01,03,40,00,00,48")};
    F->CommandQueue = PageReads;
    QueueAtEachQuestion Watch(*F);
    F->SendAllSettings();
    // Asserted first, because the loop after it would pass on an empty list without comparing
    // anything.
    ASSERT_EQ(Watch.Asked.size(), 4);   // energy reset, three module restarts
    // By the later questions several groups have been gathered already, yet the queue still has to
    // hold just the earlier read: the new requests are kept apart until the last group is through.
    for (const QStringList &Queue : Watch.Queues)
        EXPECT_EQ(Queue, PageReads);
    EXPECT_EQ(F->CommandQueue.first(), PageReads.first());
    EXPECT_EQ(Groups(F->CommandQueue),
              QStringList({"General", "I/O Modules *1", "I/O Modules *2", "Alarm", "Net Module",
                           "Net Module 2", "BACnet Module", "Data Log 1", "Data Log 2",
                           "Data Log 3", "Waveform"}));
    // The restarts the user agreed to go out with their groups.
    EXPECT_EQ(F->CommandQueue.count("01,10,10,1A,00,01,02,00,01"), 2);
    // Two restarts at 101A and this one at 040F make up the three that were asked about. Each
    // request writes one register, two bytes, value 0001. The group list above cannot show them,
    // as GroupOf knows neither start.
    EXPECT_EQ(F->CommandQueue.count("01,10,04,0F,00,01,02,00,01"), 1);
    EXPECT_EQ(F->EnergyReadingKind, 1);
}

// A writer that refuses its group with its own message stops Send All: nothing of any group is
// queued, the form is as it was, and the view shows the refusing group's page.
TEST(VarnikSendAll, AGroupRefusedWithItsMessageQueuesNothingOfAnyGroup)
{
    struct Case
    {
        const char *Key;
        const char *Value;
        const char *Page;
        const char *Message;
    };
    // 248 is one above 247, the highest address of a single Modbus unit. The holiday row ends in
    // 2035 after a start in 2020, which is 16 years counted inclusively, against 10 for 2020 to
    // 2029.
    const Case Cases[] = {
        {"Address", "248", "General", "Invalid device address"},
        {"Log2_Registers", "3", "Data Log 2",
         "The value of Registers is wrong. Please click the [Clear All] button, and try again."},
        {"HolidayEndYear", "2035", "Ten Years Holiday",
         "The scope of Holiday-setting is more than 10!"},
    };
    Link Serial(false, true);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Page);
        auto F = NewForm(imB, QStringLiteral("3.01"), &Serial);
        ASSERT_NE(F->View, nullptr);
        auto *Root = new QTreeWidgetItem(F->View->TreeViewSettings, {QStringLiteral("Power Meter")});
        for (const char *Page : {"General", "Alarm", "Data Log 2", "Ten Years Holiday"})
            new QTreeWidgetItem(Root, {QLatin1String(Page)});
        FillValidImage(F->Settings);
        // Both years go in before the case's own value, so the holiday row replaces the end year
        // alone. In the other rows the span stays at ten years, and the refusal comes from the
        // field under test.
        F->Settings.SetStr(u"HolidayStartYear", QStringLiteral("2020"));
        F->Settings.SetStr(u"HolidayEndYear", QStringLiteral("2029"));
        F->Settings.SetInt(u"EnergyReadingType", 1);
        F->EnergyReadingKind = 0;
        F->Settings.SetStr(QString::fromLatin1(C.Key), QLatin1String(C.Value));
        const QStringList PageReads = {QStringLiteral("01,03,40,00,00,48")};
        F->CommandQueue = PageReads;

        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptYes);
        // The refusal is told by a prompt and Send All returns normally. An exception leaving this
        // call would fail the test, unlike in the conversion test above.
        F->SendAllSettings();
        EXPECT_TRUE(Prompts.texts().contains(QLatin1String(C.Message)));
        // Being the last text, the message shows that no group asked anything after the refusal.
        EXPECT_EQ(Prompts.texts().last(), QLatin1String(C.Message));
        EXPECT_EQ(F->CommandQueue, PageReads);
        EXPECT_EQ(F->SettingsPath, "Power Meter > " + QLatin1String(C.Page));
        ASSERT_NE(F->View->TreeViewSettings->currentItem(), nullptr);
        EXPECT_EQ(F->View->TreeViewSettings->currentItem()->text(0), QLatin1String(C.Page));
        EXPECT_EQ(F->EnergyReadingKind, 0);
        EXPECT_EQ(F->PendingDeviceAddress, 0);
        EXPECT_EQ(F->DataLogSettingsWritten, (std::array<bool, 3>{}));
    }
}

namespace {

// Qt takes a plain function as message handler, with no room for an object, so the messages are
// collected at namespace scope. The list outlives a test and has to be cleared before use.
QStringList LoggedMessages;

// Passes nothing on to the handler it replaced, so messages stay out of the test output while it
// is installed.
void KeepMessage(QtMsgType, const QMessageLogContext &, const QString &Message)
{
    LoggedMessages << Message;
}

}  // namespace

// Nothing the writers do, succeed or fail, puts a password into the program's log.
TEST(VarnikSendAll, NoPasswordReachesTheLog)
{
    LoggedMessages.clear();
    const QtMessageHandler Previous = qInstallMessageHandler(KeepMessage);
    Link Network(true, true);
    auto F = NewForm(imB, QStringLiteral("3.01"), &Network);
    FillValidImage(F->Settings);
    F->DevicePassword = QStringLiteral("4321");
    F->Settings.SetStr(u"MNet2_Password", QStringLiteral("web-secret"));
    F->Settings.SetStr(u"MNet2_SMTPUserPassword", QStringLiteral("smtp-secret"));
    {
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptNo);
        F->SendAllSettings();
        // Plays the acknowledgements of writes, so that the handling of replies is searched for
        // secrets as well: 0FFE is a start of General, 0200 one of Net Module 2.
        for (quint16 Start : {0x0FFE, 0x0200, 0x0261})
            F->HandleWriteRegisters(Start, 1);
        // Five digits make the conversion throw, which adds the failing path. The text still
        // contains 4321, so the search below would find this password too.
        F->DevicePassword = QStringLiteral("43210");
        EXPECT_THROW(F->WriteGeneralSettings(), EConvertError);
    }
    // Left installed, KeepMessage would go on swallowing the messages of later tests.
    qInstallMessageHandler(Previous);
    const QString Log = LoggedMessages.join(QLatin1Char('\n'));
    // Encoded forms count as well: 4321 is 10E1 in hex (4096 + 225), and 77,65,62 are the ASCII
    // codes of "web", the start of one password. A logged request would be caught even where the
    // plain text does not appear.
    for (const char *Secret : {"4321", "10,E1", "web-secret", "smtp-secret", "77,65,62"})
        EXPECT_FALSE(Log.contains(QLatin1String(Secret))) << Secret;
}

namespace {

// Members are destroyed in reverse order, so the form goes before the link it points to, and the
// fake clock goes last. Time moves when a test advances the clock, which lets the pauses be
// checked to the millisecond without waiting.
class VarnikWriteAcknowledgement : public ::testing::Test
{
protected:
    FakeClock Clock;
    Link Serial{false, true};
    std::unique_ptr<TFormVarnikForm> F = NewForm(imA, QStringLiteral("2.50"), &Serial);

    void SetUp() override
    {
        Clock.install();
        F->DevMemo = QStringLiteral("Meter");
        F->setWindowTitle(F->BuildCaption(F->windowTitle()));
    }
    // One step of display polling: fetches the next request and reports it as answered at once, so
    // that the next call does not meet an open exchange. Empty text means there was nothing to
    // send.
    QString NextDisplay()
    {
        QString Text;
        F->NextDisplayQuery(Text);
        F->AfterResponse();
        return Text;
    }
};

}  // namespace

TEST_F(VarnikWriteAcknowledgement, NewAddressAfterAPauseOfPolling)
{
    EXPECT_EQ(F->windowTitle(), "Meter (COM4,5)");
    F->PendingDeviceAddress = 10;
    // Queued texts begin with 01, yet they leave with the address the form has when sending: 0A
    // for 10 here, 05 in the holiday test. A change of address therefore needs no rewriting of
    // what is waiting.
    F->CommandQueue = {"01,03,0F,FF,00,01", "01,03,10,00,00,1D"};
    F->PriorityQueue = {"01,03,40,00,00,48"};
    F->InLogCycle = true;
    F->HandleWriteRegisters(0x0FFF, 30);
    F->AfterResponse();
    EXPECT_EQ(F->DevAddr, 10);
    EXPECT_EQ(F->windowTitle(), "Meter (COM4,10)");

    // For two seconds the meter gets nothing, and the logging cycle stays open.
    Clock.advance(1999);
    QString Log;
    EXPECT_FALSE(F->NextLogQuery(Log));
    EXPECT_TRUE(F->InLogCycle);
    EXPECT_EQ(NextDisplay(), QString());
    EXPECT_EQ(F->CommandQueue.size(), 2);
    EXPECT_EQ(F->CommState, csNormal);

    // This completes 2000 ms, so the pause ends exactly there. The log side then takes the
    // priority read, and the display side the first entry of the command queue.
    Clock.advance(1);
    EXPECT_TRUE(F->NextLogQuery(Log));
    EXPECT_EQ(Log, "0A,03,40,00,00,48");
    EXPECT_EQ(NextDisplay(), "0A,03,0F,FF,00,01");
}

TEST_F(VarnikWriteAcknowledgement, EveryStartOfTheGeneralBlockAdoptsTheAddress)
{
    for (quint16 Start : {0x0FFE, 0x0FFF, 0x1000}) {
        F->DevAddr = 5;
        F->PendingDeviceAddress = 9;
        F->HandleWriteRegisters(Start, 1);
        EXPECT_EQ(F->DevAddr, 9);
        EXPECT_TRUE(F->PollingHeld());
        // Lets the pause run out, so that PollingHeld in the next round is true because of that
        // round's own write.
        Clock.advance(2000);
    }
    // Without a pending address the window keeps its own.
    F->PendingDeviceAddress = 0;
    F->HandleWriteRegisters(0x1000, 1);
    EXPECT_EQ(F->DevAddr, 9);
}

TEST_F(VarnikWriteAcknowledgement, HolidayTablesPauseWithoutAnAddressChange)
{
    // An address is left pending to show that a write at 1039, outside the General block, does not
    // adopt it: the form stays at 5 and its caption is not marked for renewal.
    F->PendingDeviceAddress = 10;
    F->CommandQueue = {"01,10,7A,EA,00,03,06,00,01,07,E8,07,F1"};
    F->HandleWriteRegisters(0x1039, 1);
    EXPECT_EQ(F->DevAddr, 5);
    EXPECT_FALSE(F->CaptionDirty);
    EXPECT_EQ(NextDisplay(), QString());
    Clock.advance(2000);
    EXPECT_EQ(NextDisplay(), "05,10,7A,EA,00,03,06,00,01,07,E8,07,F1");

    // Other windows on the link are not held.
    auto Other = NewForm(imA, QStringLiteral("2.50"), &Serial);
    // The first pause has run out by now, so this write starts a new one. Both forms share the
    // link, which shows that the pause belongs to the form.
    F->HandleWriteRegisters(0x1039, 1);
    EXPECT_TRUE(F->PollingHeld());
    EXPECT_FALSE(Other->PollingHeld());
}

TEST_F(VarnikWriteAcknowledgement, ClearingALogDropsOnlyItsStaleReads)
{
    // The first entry writes 13 registers from 8001 to 800D: count 0D, 26 bytes as 1A, and
    // thirteen times ",00,00". The acknowledged starts 800E and 800F lie right behind it. All five
    // requests must survive both clearings.
    const QStringList UserWrites = {"01,10,80,01,00,0D,1A" + QStringLiteral(",00,00").repeated(13),
                                    "01,03,80,01,00,0D", "01,10,80,00,00,01,02,00,AA",
                                    "01,10,10,1D,00,01,02,00,01", "01,03,40,00,00,48"};
    // Writes are among these too, so function 10 alone does not mark a request as the user's. 8E00
    // lies above the event starts 8CFD and 8CFE, so one cut between lower and higher registers
    // could not separate the two logs.
    const QStringList WaveformReads = {"01,10,80,1F,00,01,02,00,03", "01,03,80,1E,00,12",
                                       "01,03,80,30,00,40", "01,03,8B,F0,00,40",
                                       "01,10,8E,00,00,02,04,00,01,00,00", "01,03,8E,00,00,44"};
    const QStringList EventReads = {"01,10,8C,FE,00,02,04,00,01,00,0A", "01,03,8C,FD,00,53"};

    F->WaveformNewest = 12;
    F->CommandQueue = UserWrites + WaveformReads + EventReads;
    F->HandleWriteRegisters(0x800E, 1);
    EXPECT_EQ(F->WaveformNewest, -1);
    EXPECT_EQ(F->CommandQueue, UserWrites + EventReads);

    F->EventNewest = 40;
    // The requests to drop now stand at the head of the queue, where the first round had them in
    // the middle. In both rounds the rest keeps its order.
    F->CommandQueue = EventReads + UserWrites + WaveformReads;
    F->HandleWriteRegisters(0x800F, 1);
    EXPECT_EQ(F->EventNewest, -1);
    EXPECT_EQ(F->CommandQueue, UserWrites + WaveformReads);
    EXPECT_FALSE(F->PollingHeld());
}
