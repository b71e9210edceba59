// Send All of a Tesmo window: the groups of each model and register map (the settings pages the
// view's tree keeps), the password gate asked once, a group a writer refuses, a field that does
// not convert, and an older file imported into a "3.01" meter.
#include "TesmoTestSupport.h"
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"
#include "series/tesmo/TesmoPageTrees.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

QString GoldenFile(const char *Name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/tesmo/data/") + QLatin1String(Name);
}

// The meter's voltage-fail level lies below the page's range (20..100): a window takes it from a
// file only as the level it holds, as one that read it from this meter does.
void HoldMeterLevels(TTesmoSettings &Image)
{
    Image.SetStr(u"VFailLevel", QStringLiteral("15"));
}

// The settings a Tesmo C at "3.01" holds, as its device settings file has them, with the
// password and the address its General block gives (no file brings them): every writer takes
// them.
const TTesmoSettings &MeterImage()
{
    static const TTesmoSettings Image = [] {
        Link Serial{false, false};
        auto F = NewForm(lmC, &Serial, nullptr);
        F->FirmwareText = QStringLiteral("3.01");
        HoldMeterLevels(F->Settings);
        EXPECT_TRUE(F->ImportSettings(GoldenFile("TesmoC301Meter.pmt")));
        F->Settings.SetStr(u"Password", QStringLiteral("1234"));
        F->Settings.SetStr(u"Address", QStringLiteral("5"));
        return F->Settings;
    }();
    return Image;
}

// The writers Send All is expected to call, by the name the cases give them.
using TWriter = void (*)(TFormTesmoForm &);
const std::pair<const char *, TWriter> Writers[] = {
    {"General", [](TFormTesmoForm &F) { F.WriteGeneralSettings(); }},
    {"GeneralLD", [](TFormTesmoForm &F) { F.WriteGeneralSettingsLD(); }},
    {"Digital I/O", [](TFormTesmoForm &F) { F.WriteDigitalIOSettings(); }},
    {"TOU", [](TFormTesmoForm &F) { F.WriteTOUSettings(); }},
    {"TOU Holiday", [](TFormTesmoForm &F) { F.WriteTOUHolidaySettings(); }},
    {"Net Module", [](TFormTesmoForm &F) { F.WriteNetModuleSettings(); }},
    {"Net Module 2", [](TFormTesmoForm &F) { F.WriteNetModuleSettings2(); }},
};

// What the named writers queue when called one after the other on Twin.
QStringList QueuedBy(TFormTesmoForm &Twin, const QStringList &Groups)
{
    for (const QString &Group : Groups)
        for (const auto &[Name, Writer] : Writers)
            if (Group == QLatin1String(Name))
                Writer(Twin);
    return Twin.CommandQueue;
}

// The top-level captions of the settings tree the view builds for the model and firmware.
QStringList SettingsTreeCaptions(int Model, const QString &Firmware)
{
    QTreeWidget Readings, Settings;
    BuildTesmoPageTrees(&Readings, &Settings, Model, TesmoFirmwareGenOf(Firmware));
    QStringList Captions;
    for (int I = 0; I < Settings.topLevelItemCount(); ++I)
        Captions << Settings.topLevelItem(I)->text(0);
    return Captions;
}

class TesmoSendAll : public ::testing::Test
{
protected:
    Link Serial{false, false};
    Link Network{true, false};

    std::unique_ptr<TFormTesmoForm> Form(int Model, const char *Firmware, TFormPModbus *On = nullptr)
    {
        auto F = NewForm(Model, On ? On : &Serial, nullptr);
        F->FirmwareText = QLatin1String(Firmware);
        F->DevicePassword = QStringLiteral("1234");
        F->Settings = MeterImage();
        return F;
    }
};

}  // namespace

// Empty firmware (a meter not yet identified) counts as below "2.01"; any model past Tesmo C is
// written as a Tesmo D. The groups are the settings pages of the view's tree but "Pulse Input".
TEST_F(TesmoSendAll, GroupsByModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Groups;
    };
    const Case Cases[] = {
        {lmA, "", "General"},
        {lmA, "2.50", "General"},
        {lmA, "3.01", "General|Digital I/O|Net Module|Net Module 2"},
        {lmB, "", "General|Digital I/O"},
        {lmB, "2.00", "General|Digital I/O"},
        {lmB, "2.01", "General|Digital I/O|Net Module|Net Module 2"},
        {lmC, "", "General|Digital I/O|TOU|TOU Holiday"},
        {lmC, "1.50", "General|Digital I/O|TOU|TOU Holiday"},
        {lmC, "2.01", "General|Digital I/O|TOU|TOU Holiday|Net Module|Net Module 2"},
        {lmC, "3.01", "General|Digital I/O|TOU|TOU Holiday|Net Module|Net Module 2"},
        {lmD, "", "GeneralLD"},
        {lmD, "1.50", "GeneralLD"},
        {lmD, "2.01", "General"},
        {lmD, "3.01", "General"},
        {lmD + 1, "", "GeneralLD"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("model %1 '%2'").arg(C.Model).arg(QLatin1String(C.Firmware)).toStdString());
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptNo);   // no module restarts, no energy reset
        auto F = Form(C.Model, C.Firmware);
        F->SendAllSettings();
        auto Twin = Form(C.Model, C.Firmware);
        const QStringList Groups = QString::fromLatin1(C.Groups).split(QLatin1Char('|'));
        const QStringList Expected = QueuedBy(*Twin, Groups);
        EXPECT_FALSE(Expected.isEmpty());
        EXPECT_EQ(F->CommandQueue, Expected);
        QStringList Captions = Groups;
        Captions.replaceInStrings(QStringLiteral("GeneralLD"), QStringLiteral("General"));
        EXPECT_EQ(F->SettingsPath, Captions.last());
        QStringList Tree = SettingsTreeCaptions(C.Model, QLatin1String(C.Firmware));
        Tree.removeAll(QStringLiteral("Pulse Input"));
        EXPECT_EQ(Tree, Captions);
    }
}

// On a network link the gate asks once for the whole command; a wrong password queues nothing
// and leaves SettingsPath as it was. Within Import and Update the main window has asked already.
TEST_F(TesmoSendAll, TheNetworkPasswordIsAskedOnceAndAWrongOneQueuesNothing)
{
    {
        auto F = Form(lmC, "3.01", &Network);
        F->SettingsPath = QStringLiteral("before");
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("0000")).reply(PromptOK);
        F->SendAllSettings();
        EXPECT_EQ(Prompts.texts(), QStringList({"Input device password:",
                                                "Password is wrong. Can't send the parameters to "
                                                "the device!"}));
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_EQ(F->SettingsPath, "before");
    }
    for (bool AskedByTheCommand : {false, true}) {
        SCOPED_TRACE(AskedByTheCommand ? "gate passed by the command" : "gate of its own");
        auto F = Form(lmC, "3.01", &Network);
        F->SetPasswordGatePassed(AskedByTheCommand);
        ScriptedPrompt Prompts;
        if (!AskedByTheCommand)
            Prompts.reply(PromptOK, QStringLiteral("1234"));
        Prompts.setDefault(PromptNo);
        F->SendAllSettings();
        EXPECT_EQ(Prompts.texts().count("Input device password:"), AskedByTheCommand ? 0 : 1);
        EXPECT_EQ(F->SettingsPath, "Net Module 2");
        auto Twin = Form(lmC, "3.01", &Network);
        ScriptedPrompt TwinPrompts;
        TwinPrompts.setDefault(PromptNo);
        EXPECT_EQ(F->CommandQueue, QueuedBy(*Twin, {"General", "Digital I/O", "TOU", "TOU Holiday",
                                                    "Net Module", "Net Module 2"}));
    }
}

namespace {

// Answers every question Yes and notes what the window had queued when it was asked: a real box
// runs the event loop, and with it the poller, which takes whatever is queued.
class QueueAtEachQuestion : public PromptResponder
{
public:
    explicit QueueAtEachQuestion(const TFormTesmoForm &Form) : FForm(Form), FPrevious(Prompt::responder())
    {
        Prompt::setResponder(this);
    }
    ~QueueAtEachQuestion() override { Prompt::setResponder(FPrevious); }

    PromptReply respond(const PromptRequest &Request) override
    {
        Asked << Request.text;
        Queues << FForm.CommandQueue;
        return {PromptYes, QString()};
    }

    QStringList Asked;
    QList<QStringList> Queues;

private:
    const TFormTesmoForm &FForm;
    PromptResponder *FPrevious;
};

}  // namespace

TEST_F(TesmoSendAll, NothingIsQueuedWhileTheGroupsAsk)
{
    auto F = Form(lmC, "3.01");
    F->Settings.SetInt(u"EnergyReadingType", 1);
    F->DeviceEnergyReadingType = 0;
    const QStringList PageReads = {QStringLiteral("01,03,21,80,00,62")};
    F->CommandQueue = PageReads;
    {
        QueueAtEachQuestion Watch(*F);
        F->SendAllSettings();
        EXPECT_EQ(Watch.Asked, QStringList({"Are you sure you want to reset energy?",
                                            "Are you sure you want to restart Pluvex-Net module?",
                                            "Are you sure you want to restart Pluvex-Net module?"}));
        for (const QStringList &Queue : Watch.Queues)
            EXPECT_EQ(Queue, PageReads);
    }
    EXPECT_EQ(F->DeviceEnergyReadingType, 1);
    auto Twin = Form(lmC, "3.01");
    Twin->Settings.SetInt(u"EnergyReadingType", 1);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptYes);
    EXPECT_EQ(F->CommandQueue, PageReads + QueuedBy(*Twin, {"General", "Digital I/O", "TOU",
                                                            "TOU Holiday", "Net Module",
                                                            "Net Module 2"}));
}

namespace {

class TesmoSendAllOnAView : public TesmoViewTest
{
protected:
    void OpenMeter(const QString &Firmware)
    {
        Open(lmC, Firmware, false, false);
        // The view of the firmware's register map, as the identification makes it anew.
        Form->FreeView();
        Form->CreateView();
        Clock.advance(100);
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings = MeterImage();
    }
    QString SelectedSettingsNode() const
    {
        const QTreeWidgetItem *Node = BaseView()->TreeViewSettings->currentItem();
        return Node ? Node->text(0) : QString();
    }
};

}  // namespace

// A field that does not convert ends Send All at its group: nothing of any group is queued (a
// meter left with part of a configuration is worse off than one left untouched), the view shows
// the group's page, and the error goes on naming the field.
TEST_F(TesmoSendAllOnAView, AFieldThatDoesNotConvertStopsAtItsGroup)
{
    struct Case
    {
        const char16_t *Key;
        const char *Group;
    };
    const Case Cases[] = {
        {u"PT1", "General"},
        {u"DOPulseConst", "Digital I/O"},
        {u"TariffNo.", "TOU"},
        {u"MNet_WebPort", "Net Module"},   // a late group: every one before it was through
    };
    ASSERT_NO_FATAL_FAILURE(OpenMeter(QStringLiteral("3.01")));
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Group);
        Form->CommandQueue.clear();
        Form->Settings = MeterImage();
        const QString Key = QString::fromUtf16(C.Key);
        Form->Settings.SetStr(Key, QString());
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptNo);
        try {
            Form->SendAllSettings();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(Key + QStringLiteral(": ")))
                << Error.message().toStdString();
        }
        EXPECT_EQ(Form->SettingsPath, C.Group);
        EXPECT_EQ(SelectedSettingsNode(), C.Group);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
}

// A writer that refuses its group with its own message stops Send All: nothing of any group is
// queued, the view shows that group's page, and the energy type a Yes adopted is put back.
TEST_F(TesmoSendAllOnAView, AGroupRefusedWithItsMessageQueuesNothingOfAnyGroup)
{
    struct Case
    {
        const char16_t *Key;
        const char *Value;
        const char *Group;
        const char *Message;
    };
    const Case Cases[] = {
        {u"Address", "248", "General", "Invalid device address"},
        {u"Address", "0", "General", "Invalid device address"},
        {u"Address", "", "General", "Invalid device address"},
        {u"HolidayEndYear", "2035", "TOU Holiday", "The scope of Holiday-setting is more than 10!"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenMeter(QStringLiteral("3.01")));
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Group) + " " + C.Value);
        const QStringList PageReads = {QStringLiteral("01,03,40,00,00,48")};
        Form->CommandQueue = PageReads;
        Form->Settings = MeterImage();
        Form->Settings.SetStr(u"HolidayStartYear", QStringLiteral("2020"));
        Form->Settings.SetStr(u"HolidayEndYear", QStringLiteral("2029"));
        Form->Settings.SetStr(QString::fromUtf16(C.Key), QLatin1String(C.Value));
        const int EnergyType = Form->DeviceEnergyReadingType;
        const quint8 Pending = Form->PendingAddress;
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptYes);
        Form->SendAllSettings();
        ASSERT_FALSE(Prompts.texts().isEmpty());
        EXPECT_EQ(Prompts.texts().last(), QLatin1String(C.Message));
        EXPECT_EQ(Form->SettingsPath, C.Group);
        EXPECT_EQ(SelectedSettingsNode(), C.Group);
        EXPECT_EQ(Form->CommandQueue, PageReads);
        EXPECT_EQ(Form->DeviceEnergyReadingType, EnergyType);
        EXPECT_EQ(Form->PendingAddress, Pending);
    }
}

// A file an older meter wrote lacks the keys only meters from "3.01" have; imported into such a
// meter they are empty, and Send All stops at "General" naming the first of them, with nothing
// queued.
TEST_F(TesmoSendAllOnAView, AnOlderFileImportedAt301StopsAtGeneralNamingTheFirstEmptyField)
{
    QTemporaryDir Dir;
    const QString Old = Dir.filePath(QStringLiteral("old.pmt"));
    {
        TesmoTest::Link Serial{false, false};
        auto Older = NewForm(lmC, &Serial, nullptr);
        Older->FirmwareText = QStringLiteral("2.50");
        Older->Settings = MeterImage();
        Older->ExportSettings(Old, false);
    }
    ASSERT_NO_FATAL_FAILURE(OpenMeter(QStringLiteral("3.01")));
    ASSERT_TRUE(Form->ImportSettings(Old));
    EXPECT_EQ(Form->Settings.Str(u"CT41"), QString());
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptNo);
    try {
        Form->SendAllSettings();
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError &Error) {
        EXPECT_TRUE(Error.message().startsWith(QStringLiteral("CT41: "))) << Error.message().toStdString();
    }
    EXPECT_EQ(Form->SettingsPath, "General");
    EXPECT_EQ(SelectedSettingsNode(), "General");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}
