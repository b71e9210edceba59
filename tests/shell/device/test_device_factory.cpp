/*
 * Creates device windows through the factory and checks what the user ends up with: a window with
 * its caption, settings and view, or a warning that says why something is missing. A test adds a
 * connection, may write a settings file under AppPath, then creates the window with a type index,
 * port, address and description. Those last three make up the caption, and the caption names the
 * settings file, so they must match the file written beforehand. Warnings reach the scripted
 * prompt through the event loop, so tests install the prompt before creating the window and
 * process events before reading it. Other tests change the model of an open window, by feeding it
 * an identification answer or by calling ChangeDeviceModel, and check what follows the new model.
 */
#include "DeviceAreaFixture.h"
#include "ScriptedPrompt.h"
#include "SmallTmpfs.h"

#include "comm/poller/frmPModbus.h"
#include "series/varnik/VarnikRegistration.h"
#include "series/varnik/frmVarnikForm.h"
#include "platform/DateTime.h"
#include "shell/device/DeviceSettingsFileName.h"
#include "shell/device/frmDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

// Two families are registered for these tests: the test series takes the classic one (types 12 and
// 13), the real Varnik code its own (types 8 and 9). Types of other families have a name but no
// window class here, and the refusal test depends on that.
class DeviceFactory : public DeviceAreaTest
{
protected:
    void SetUp() override
    {
        DeviceAreaTest::SetUp();
        RegisterVarnikFamily();
    }

    // RelativePath is appended to AppPath as it stands, so AppPath must end in a delimiter. A
    // failed ASSERT leaves this helper but not the calling test, which runs on without the file.
    void WriteFile(const QString &RelativePath, const QByteArray &Text)
    {
        const QString Path = AppPath + RelativePath;
        QDir().mkpath(QFileInfo(Path).path());
        // The local QFile is closed on return, so the text is on disk before the caller creates
        // the window that reads it.
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    }

    TTestFamilyRegistration Classic{dfClassic};   // the test series stands in for Ostrelin
};

// The identification block of a Varnik A meter, firmware 3.01.
QVector<quint16> VarnikAIdentification()
{
    // Eighteen characters make nine registers, the first character of a pair in the high byte:
    // "CB" becomes 0x4342 and " 2" becomes 0x2032.
    const QByteArray Text = "CB 2HW103.01230415";
    QVector<quint16> Words;
    // The bound I + 1 leaves out an odd last character instead of reading past the end. The casts
    // to quint8 keep a byte above 0x7F from being sign-extended into the other half of the word.
    for (int I = 0; I + 1 < Text.size(); I += 2)
        Words << quint16((quint8(Text[I]) << 8) | quint8(Text[I + 1]));
    return Words;
}

}  // namespace

// Every parameter gets a value that can be recognised on the window afterwards, so a field the
// factory forgets to copy shows up as its own failed line.
TEST_F(DeviceFactory, CreatesAttachesAndSetsUpTheWindow)
{
    TTestConnection *Com = AddConnection(QStringLiteral("COM2"), false);
    TDeviceWindowParams Params;
    Params.PortID = QStringLiteral("COM2");
    Params.DevTypeIndex = 13;
    Params.DevTypeName = QStringLiteral("Ostrelin S");
    Params.DevAddr = 4;
    Params.DevMemo = QStringLiteral("Feeder 3");
    Params.MonEnabled = true;
    Params.MonItems = QStringLiteral("1,0,1,0,1");
    Params.MonIntervalMin = 5;
    Params.MonUnitIsSec = true;
    Params.LogFileDurationFlag = true;
    Params.MonDays = 7;
    Params.LogFileFormat = 2;
    Params.LogColumnName = 0;
    Params.LogFileName = QStringLiteral("Feeder");
    Params.LogFilePath = QStringLiteral("/var/log/meters//");
    auto *Device = qobject_cast<TTestDevice *>(TFormDevice::CreateDeviceWindow(Connections, Params));
    ASSERT_NE(Device, nullptr);
    // The model is the position of the type within its family: 12 is the first classic type, so 13
    // gives model 1.
    EXPECT_EQ(Device->SubType, 1);
    EXPECT_EQ(Device->Connection, Com);
    EXPECT_TRUE(Com->Devices.contains(Device));
    EXPECT_EQ(Device->DevTypeIndex, 13);
    EXPECT_EQ(Device->DevTypeName, "Ostrelin S");
    EXPECT_EQ(Device->DevAddr, 4);
    EXPECT_EQ(Device->DevMemo, "Feeder 3");
    EXPECT_TRUE(Device->MonEnabled);
    EXPECT_EQ(Device->MonIntervalMin, 5);
    EXPECT_TRUE(Device->MonUnitIsSec);
    EXPECT_TRUE(Device->LogFileDurationFlag);
    EXPECT_EQ(Device->MonDays, 7);
    EXPECT_EQ(Device->LogFileFormat, 2);
    EXPECT_EQ(Device->LogColumnName, 0);
    EXPECT_EQ(Device->LogFileName, "Feeder");
    // Both trailing delimiters of "/var/log/meters//" are cut off, not just one.
    EXPECT_EQ(Device->LogFilePath, "/var/log/meters");
    // The caption is description, port and address; the star stands for logging, which MonEnabled
    // switched on.
    EXPECT_EQ(Device->windowTitle(), "Feeder 3 (COM2,4) *");
    ASSERT_NE(SubWindowOf(Device), nullptr);
    EXPECT_EQ(SubWindowOf(Device)->mdiArea(), Area.get());
    EXPECT_TRUE(SubWindowOf(Device)->isMaximized());
    // The frame in the MDI area carries its own title, so it is compared with the device's
    // separately.
    EXPECT_EQ(SubWindowOf(Device)->windowTitle(), Device->windowTitle());
    // MonItems of the classic family: Real-Time, Demand, THD, spectrum, Energy.
    EXPECT_TRUE(Device->LogItemFlags.LogRealTime);
    EXPECT_FALSE(Device->LogItemFlags.LogDemand);
    EXPECT_TRUE(Device->LogItemFlags.LogTHD);
    EXPECT_FALSE(Device->LogItemFlags.LogSpectrum);
    EXPECT_TRUE(Device->LogItemFlags.LogEnergy);
    // Not from the settings file: no import, the settings image keeps its address.
    EXPECT_TRUE(Device->Imported.isEmpty());
    EXPECT_EQ(Device->SettingsAddress, QString());

    // The root folder keeps its delimiter; an empty type name takes the type's own.
    Params.LogFilePath = QStringLiteral("/");
    Params.DevTypeName.clear();
    Params.DevAddr = 5;
    IDeviceWindow *Second = TFormDevice::CreateDeviceWindow(Connections, Params);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->LogFilePath, "/");
    EXPECT_EQ(Second->DevTypeName, "Ostrelin S");
    EXPECT_EQ(Windows(), QList<IDeviceWindow *>({Device, Second}));   // the newest on top
}

// The caption picks the file, so two devices that differ in address alone have different files:
// address 4 finds the one written here, address 6 looks for another name and imports nothing.
TEST_F(DeviceFactory, SavedDeviceImportsItsSettingsFileNamedAfterTheCaption)
{
    AddConnection(QStringLiteral("COM2"), false);
    // The address 9 differs from the device's 4, so that the check below can tell which of the two
    // won.
    WriteFile(QStringLiteral("PMT/Feeder 3 (COM2,4).pmt"), "[Test]\r\nAddress=9\r\n");
    // The last argument marks a saved device, the kind whose settings file is looked for and
    // imported at creation.
    auto *Device = qobject_cast<TTestDevice *>(NewDevice(12, QStringLiteral("COM2"), 4,
                                                         QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Device, nullptr);
    EXPECT_EQ(Device->windowTitle(), "Feeder 3 (COM2,4)");
    EXPECT_EQ(Device->Imported, QStringList({AppPath + "PMT/Feeder 3 (COM2,4).pmt"}));
    // The address of the settings file wins over the device settings file's.
    EXPECT_EQ(Device->SettingsAddress, "4");

    // A missing device settings file is no error; the address is still set.
    auto *Other = qobject_cast<TTestDevice *>(NewDevice(12, QStringLiteral("COM2"), 6,
                                                        QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Other, nullptr);
    EXPECT_TRUE(Other->Imported.isEmpty());
    EXPECT_EQ(Other->SettingsAddress, "6");
}

// The Fail key makes the test series' import end in a conversion error. That error must stay with
// the one device: its window remains, its address is set all the same, and the next saved device
// is created as usual.
TEST_F(DeviceFactory, UnreadableSettingsFileKeepsTheWindowAndTellsTheUser)
{
    AddConnection(QStringLiteral("COM2"), false);
    WriteFile(QStringLiteral("PMT/Feeder 3 (COM2,4).pmt"), "[Test]\r\nFail=x1\r\n");
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    auto *Device = qobject_cast<TTestDevice *>(NewDevice(12, QStringLiteral("COM2"), 4,
                                                         QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Device, nullptr);
    EXPECT_EQ(Device->SettingsAddress, "4");
    // The warning waits in the event queue, so it is counted after the queue has been processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Warning");
    EXPECT_EQ(Prompts.asked().at(0).text,
              "The device settings file \"" + AppPath + "PMT/Feeder 3 (COM2,4).pmt\" could not "
              "be read: 'x1' is not a valid integer value");
    // The next saved device still comes back.
    EXPECT_NE(NewDevice(12, QStringLiteral("COM2"), 5, QStringLiteral("Feeder 4"), true), nullptr);
    // Both windows count, the one whose import failed and the one created after it.
    EXPECT_EQ(Windows().size(), 2);
}

// A saved Varnik A whose settings file is a plain Varnik one: the import refuses it, and the file
// is moved aside so that the next close, which writes the window's settings there, costs the
// user nothing.
TEST_F(DeviceFactory, ARefusedSettingsFileOfASavedDeviceIsMovedAside)
{
    AddConnection(QStringLiteral("COM4"), false);
    const QByteArray Plain = "[Varnik]\r\nCT1=5\r\n\r\n[VarnikA]\r\nLog1_Sectors=2\r\n\r\n";
    const QString Saved = AppPath + QStringLiteral("PMT/Feeder 3 (COM4,5).pmt");
    WriteFile(QStringLiteral("PMT/Feeder 3 (COM4,5).pmt"), Plain);
    ScriptedPrompt Prompts;
    // Two boxes come up here, so a default answer is set instead of a single scripted one.
    Prompts.setDefault(PromptOK);
    auto *Device = qobject_cast<TFormVarnikForm *>(
        NewDevice(9, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Device, nullptr);
    QCoreApplication::processEvents();
    // The order matters to the reader: first why the file was refused, then where it went.
    EXPECT_EQ(Prompts.texts(),
              (QStringList{QStringLiteral("The device settings file \"%1\" holds the settings of a "
                                          "Varnik meter, not of a Varnik A meter.").arg(Saved),
                           QStringLiteral("The device settings file \"%1\" was moved to \"%1.refused\".")
                               .arg(Saved)}));
    EXPECT_FALSE(QFileInfo::exists(Saved));
    QFile Moved(Saved + QStringLiteral(".refused"));
    ASSERT_TRUE(Moved.open(QIODevice::ReadOnly));
    // The moved file must hold the same bytes, since it is the user's remaining copy of these
    // settings.
    EXPECT_EQ(Moved.readAll(), Plain);
    // The file says CT1=5, so an empty value shows that nothing of a refused file got into the
    // window's settings.
    EXPECT_EQ(Device->Settings.Str(u"CT1"), QString());
}

// Started with a parameter, nobody may read the boxes: they wait for nobody, and what they said
// stays on the window, which opens without the file's settings.
TEST_F(DeviceFactory, UnattendedASavedSettingsFileThatFailsIsNotedOnItsWindow)
{
    AddConnection(QStringLiteral("COM4"), false);
    NobodyThere = true;
    const QString Saved = AppPath + QStringLiteral("PMT/Feeder 3 (COM4,5).pmt");
    struct TCase
    {
        const char *Name;
        int DevTypeIndex;
        QByteArray Text;
        QString Note;
    };
    // The two ways to fail leave different notes. Type 9 is a Varnik A and refuses the plain
    // Varnik file, which is then moved; type 12 belongs to the test series, whose import breaks
    // off at Fail=x1, and its note speaks of no move.
    const TCase Cases[] = {
        {"refused", 9, "[Varnik]\r\nCT1=5\r\n",
         QStringLiteral("The device settings file \"%1\" was refused and moved to \"%1.refused\"; "
                        "the window started without its settings").arg(Saved)},
        {"unreadable", 12, "[Test]\r\nFail=x1\r\n",
         QStringLiteral("The device settings file \"%1\" could not be read: 'x1' is not a valid "
                        "integer value").arg(Saved)},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Clears away what an earlier refusal left, so that each case starts with just its own
        // file.
        QFile::remove(Saved + QStringLiteral(".refused"));
        WriteFile(QStringLiteral("PMT/Feeder 3 (COM4,5).pmt"), Case.Text);
        UnattendedPrompts Kept;
        ScriptedPrompt Prompts;   // fails the test on a box that waits
        IDeviceWindow *Device =
            NewDevice(Case.DevTypeIndex, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3"), true);
        ASSERT_NE(Device, nullptr);
        QCoreApplication::processEvents();
        // What was said must have been kept, and the boxes that did come up must be modeless: a
        // modal one would hold up the program with nobody there to close it.
        EXPECT_FALSE(Kept.kept().isEmpty());
        for (const PromptRequest &Asked : Prompts.asked())
            EXPECT_TRUE(Asked.modeless) << Asked.text.toStdString();
        EXPECT_EQ(Device->TroubleText(), Case.Note);
        // Deleting the frame deletes the device widget inside it, so the next case can open the
        // same port and address in an empty area.
        delete SubWindowOf(Device);
    }
}

// A refusal has to leave nothing behind: no window returned, no empty frame in the area, and
// exactly one warning that names the device and the reason.
TEST_F(DeviceFactory, NoWindowWithoutItsConnectionOrItsClassAndTheUserIsTold)
{
    AddConnection(QStringLiteral("COM2"), false);
    struct Case
    {
        const char *PortID;
        int DevTypeIndex;
        const char *Reason;
    };
    // The cases cover three reasons: a port no connection has, a type index outside the list (16
    // and -1), and a listed type whose family is not registered in this fixture (4 and 0).
    const Case Cases[] = {
        {"COM3", 8, "no connection is named \"COM3\""},
        {"com2", 8, "no connection is named \"com2\""},   // names match exactly
        {"COM2", 16, "the device type 16 is unknown"},
        {"COM2", -1, "the device type -1 is unknown"},
        {"COM2", 4, "devices of the type \"Tesmo A\" are not supported"},
        {"COM2", 0, "devices of the type \"Pyrel A\" are not supported"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.PortID + std::string(" ") + std::to_string(C.DevTypeIndex));
        // A new prompt for each case starts the list of asked boxes from zero, so the count of one
        // below holds for this case alone.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        EXPECT_EQ(NewDevice(C.DevTypeIndex, QString::fromLatin1(C.PortID), 7,
                            QStringLiteral("Feeder 3"), true),
                  nullptr);
        EXPECT_TRUE(Windows().isEmpty());
        QCoreApplication::processEvents();   // the message is posted
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, "Warning");
        // Type 16 on COM2 thus reads: The device "Feeder 3" (COM2, address 7) has no window: the
        // device type 16 is unknown.
        EXPECT_EQ(Prompts.asked().at(0).text,
                  QStringLiteral("The device \"Feeder 3\" (%1, address 7) has no window: %2.")
                      .arg(QString::fromLatin1(C.PortID), QString::fromLatin1(C.Reason)));
    }
}

// The description equals the type name "Varnik", so it counts as not edited and changes along with
// the type. The next test has the opposite case.
TEST_F(DeviceFactory, VarnikWindowFollowsTheIdentifiedModel)
{
    AddConnection(QStringLiteral("COM4"), false);
    WriteFile(QStringLiteral("PMT/Varnik (COM4,5).pmt"), "[Varnik]\r\nAddress=9\r\n");   // Address is never read
    auto *Form = qobject_cast<TFormVarnikForm *>(
        NewDevice(8, QStringLiteral("COM4"), 5, QStringLiteral("Varnik"), true));
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->SubType, 0);
    EXPECT_EQ(Form->windowTitle(), "Varnik (COM4,5)");
    EXPECT_EQ(Form->Settings.Str(u"Address"), "5");
    ASSERT_NE(Form->View, nullptr);

    // The answer is handed to the window directly, without a poller: nine registers from 0xF000
    // identify a Varnik A, which turns model 0 into model 1 and type 8 into type 9.
    Form->HandleReadRegisters(0xF000, VarnikAIdentification());
    // Ends the transaction. The model change has only marked the caption as out of date; the title
    // is rebuilt here, so the title checks must come after this call.
    Form->AfterResponse();
    EXPECT_EQ(Form->SubType, 1);
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_EQ(Form->DevMemo, "Varnik A");
    EXPECT_EQ(Form->windowTitle(), "Varnik A (COM4,5)");
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), "Varnik A (COM4,5)");
    EXPECT_NE(Form->View, nullptr);
}

// "Feeder 3" is not the old type name, so it is the user's own text: the type changes beneath it
// while description and caption stay.
TEST_F(DeviceFactory, ModelChangeKeepsAnEditedDescription)
{
    AddConnection(QStringLiteral("COM4"), false);
    auto *Form = qobject_cast<TFormVarnikForm *>(
        NewDevice(8, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3")));
    ASSERT_NE(Form, nullptr);
    Form->HandleReadRegisters(0xF000, VarnikAIdentification());
    Form->AfterResponse();
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_EQ(Form->DevMemo, "Feeder 3");
    EXPECT_EQ(Form->windowTitle(), "Feeder 3 (COM4,5)");
}

// A model the family lacks costs the window its view and nothing else. Model, type index and
// description keep their old values, and the caption is not marked for rebuilding.
TEST_F(DeviceFactory, ModelOutsideTheFamilyLeavesTheWindowWithoutView)
{
    AddConnection(QStringLiteral("COM2"), false);
    struct Case
    {
        int DevTypeIndex;
        int NewSubType;
    };
    // classic and DC have two models, Tesmo and Varnik four; -1 is a model no series knows.
    const Case Cases[] = {{12, 2}, {12, -1}, {13, 4}, {8, 4}, {9, -1}};
    for (const Case &C : Cases) {
        // Packs both numbers into one for the trace: type 12 with model 2 shows as 1202, type 9
        // with model -1 as 899.
        SCOPED_TRACE(C.DevTypeIndex * 100 + C.NewSubType);
        // For types 8 and 9 the test series takes the place of the Varnik code as well; it must be
        // registered before the window is created.
        TTestFamilyRegistration Varnik(dfVarnik);
        // The description is the type name on purpose: a change that went through would replace
        // it, so finding it unchanged below shows that the change was turned down.
        auto *Device = qobject_cast<TFormDeviceLogic *>(
            NewDevice(C.DevTypeIndex, QStringLiteral("COM2"), 3, DeviceTypeName(C.DevTypeIndex)));
        ASSERT_NE(Device, nullptr);
        ASSERT_NE(Device->View, nullptr);
        const int SubType = Device->SubType;
        TFormDevice::ChangeDeviceModel(Device, C.NewSubType);
        EXPECT_EQ(Device->View, nullptr);
        EXPECT_EQ(Device->SubType, SubType);
        EXPECT_EQ(Device->DevTypeIndex, C.DevTypeIndex);
        EXPECT_EQ(Device->DevMemo, DeviceTypeName(C.DevTypeIndex));
        EXPECT_FALSE(Device->CaptionDirty);
    }
    // Across the classic family: "Ostrelin" -> "Ostrelin S".
    auto *Device = qobject_cast<TFormDeviceLogic *>(
        NewDevice(12, QStringLiteral("COM2"), 9, QStringLiteral("Ostrelin")));
    ASSERT_NE(Device, nullptr);
    TFormDevice::ChangeDeviceModel(Device, 1);
    EXPECT_EQ(Device->DevTypeIndex, 13);
    EXPECT_EQ(Device->DevMemo, "Ostrelin S");
    // No transaction ends in this test, so the caption is merely marked; the title itself is not
    // checked.
    EXPECT_TRUE(Device->CaptionDirty);
    EXPECT_NE(Device->View, nullptr);
}

// Here the meter itself reports a code that no model has, whereas the test above passes a wrong
// model number. The type stays 9, the view goes and the caption gets a question mark.
TEST_F(DeviceFactory, UnknownMeterModelLeavesTheVarnikWindowWithoutView)
{
    AddConnection(QStringLiteral("COM4"), false);
    auto *Form = qobject_cast<TFormVarnikForm *>(
        NewDevice(9, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3")));
    ASSERT_NE(Form, nullptr);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    // The second word, 0x0031, is a zero byte followed by "1"; the zero is left out of the text,
    // so the message below names 'XY1'.
    const QVector<quint16> Unknown = {0x5859, 0x0031, 0x4857, 0x3130, 0x332E,
                                      0x3031, 0x3233, 0x3034, 0x3135};   // model code "XY"
    Form->HandleReadRegisters(0xF000, Unknown);
    Form->AfterResponse();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->View, nullptr);
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->windowTitle(), "Feeder 3 (COM4,5) ?");
    EXPECT_EQ(Prompts.texts(), QStringList({"Unknown device type 'XY1'"}));
}

namespace {

// Runs parallel to Values in the test below, index by index: dates at the even places, times at
// the odd ones. A key added here needs its value there.
const char16_t *const FactoryDateKeys[] = {u"Log1_StartDate", u"Log1_StartTime", u"Log2_EndDate",
                                           u"Log2_EndTime", u"Log3_StartDate", u"Log3_EndTime"};

QLocale FactoryLocale(const char *Name)
{
    return QLatin1String(Name) == QLatin1String("C") ? QLocale::c() : QLocale(QLatin1String(Name));
}

// The default locale belongs to the whole process. QLocale() takes a copy of the current default,
// and the destructor puts it back even when a failed ASSERT leaves the test early.
class FactoryLocaleGuard
{
public:
    FactoryLocaleGuard() : FSaved(QLocale()) {}
    ~FactoryLocaleGuard() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

}  // namespace

// A window's own file written at a close under one locale comes back whole at the next start
// under another: every date and time as it was, and not a word said.
TEST_F(DeviceFactory, AWindowsOwnFileComesBackWholeUnderAnotherLocale)
{
    AddConnection(QStringLiteral("COM4"), false);
    // WriteFile, which would make the folder, is not used in this test, so it is made here for the
    // export.
    ASSERT_TRUE(QDir().mkpath(AppPath + QStringLiteral("PMT")));
    const FactoryLocaleGuard Guard;
    // The values are ones a mix-up would change: 2 January could turn into 1 February, 13:04:05
    // loses its afternoon without a PM mark, and 0:00:01 and 23:59:59 lie at the two ends of the
    // day.
    const TDateTime Values[] = {DateTime::EncodeDate(2025, 1, 2), DateTime::EncodeTime(13, 4, 5),
                                DateTime::EncodeDate(2024, 6, 1), DateTime::EncodeTime(0, 0, 1),
                                DateTime::EncodeDate(2031, 12, 13), DateTime::EncodeTime(23, 59, 59)};
    for (const auto &[Writer, Reader] : {std::pair{"C", "en_US"}, std::pair{"en_US", "C"},
                                         std::pair{"zh_CN", "de_DE"}}) {
        SCOPED_TRACE(std::string(Writer) + " -> " + Reader);
        QLocale::setDefault(FactoryLocale(Writer));
        auto *First = qobject_cast<TFormVarnikForm *>(
            NewDevice(8, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3")));
        ASSERT_NE(First, nullptr);
        for (std::size_t I = 0; I < std::size(FactoryDateKeys); ++I)
            First->Settings.SetValue(First->Settings.IndexOf(FactoryDateKeys[I]), Values[I]);
        // Copied now because First is deleted before the comparison.
        const TVarnikSettings Written = First->Settings;
        // The file name comes from the caption; Next has the same description, port and address,
        // so it looks for this very file.
        First->ExportSettings(DeviceSettingsFileName(First->windowTitle()), false);
        delete SubWindowOf(First);

        // Must come before the next window is created, because the import runs during creation.
        QLocale::setDefault(FactoryLocale(Reader));
        ScriptedPrompt Quiet;   // fails the test on a box that waits
        auto *Next = qobject_cast<TFormVarnikForm *>(
            NewDevice(8, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3"), true));
        ASSERT_NE(Next, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Quiet.asked().isEmpty()) << Quiet.texts().join(" | ").toStdString();
        for (std::size_t I = 0; I < std::size(FactoryDateKeys); ++I)
            EXPECT_EQ(Next->Settings.Value(Next->Settings.IndexOf(FactoryDateKeys[I])),
                      Written.Value(Written.IndexOf(FactoryDateKeys[I])))
                << QString::fromUtf16(FactoryDateKeys[I]).toStdString();
        // A .refused file would mean that the import had turned the window's own file down.
        EXPECT_FALSE(QFileInfo::exists(DeviceSettingsFileName(Next->windowTitle()) + ".refused"));
        delete SubWindowOf(Next);
    }
}

// An own file written before, in the C locale's form, reads under any locale; a date that reads
// in no form takes 1 January 2000, the window keeps the rest and the user is told which key.
TEST_F(DeviceFactory, AnOwnFilesDateThatReadsInNoFormTakesItsDefaultAndIsTold)
{
    AddConnection(QStringLiteral("COM4"), false);
    const FactoryLocaleGuard Guard;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString Saved = AppPath + QStringLiteral("PMT/Feeder 3 (COM4,5).pmt");
    // The first date and the time can be read and must not be mentioned; 32/13/2024 has neither a
    // valid day nor a valid month in any order, so it alone falls back to the default.
    WriteFile(QStringLiteral("PMT/Feeder 3 (COM4,5).pmt"),
              "[Varnik]\r\nCT1=5\r\n\r\n[VarnikA]\r\nLog1_StartDate=1 Jun 2024\r\n"
              "Log1_StartTime=1:04:05 PM\r\nLog2_StartDate=32/13/2024\r\n");
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    auto *Device = qobject_cast<TFormVarnikForm *>(
        NewDevice(8, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Device, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Device->Settings.Str(u"CT1"), "5");
    EXPECT_EQ(Device->Settings.Date(u"Log1_StartDate"), DateTime::EncodeDate(2024, 6, 1));
    EXPECT_EQ(Device->Settings.Time(u"Log1_StartTime"), DateTime::EncodeTime(13, 4, 5));
    EXPECT_EQ(Device->Settings.Date(u"Log2_StartDate"), DateTime::EncodeDate(2000, 1, 1));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Warning");
    const QString Text = Prompts.asked().at(0).text;
    // Start and end of the text are checked separately, which leaves the wording between them
    // open.
    EXPECT_TRUE(Text.startsWith(QStringLiteral("The device settings file \"%1\" of the device "
                                               "\"Feeder 3\" was loaded with defaults: "
                                               "Log2_StartDate: '32/13/2024' is not a date")
                                    .arg(Saved)))
        << Text.toStdString();
    EXPECT_TRUE(Text.endsWith(QLatin1String("; 2000-01-01 was taken"))) << Text.toStdString();
    // A bad date does not make the file a refused one, so it stays under its own name.
    EXPECT_TRUE(QFileInfo::exists(Saved));
}

// A refused file that cannot be moved aside (a read-only disk) stays as it is: the window
// says so and will not write it at the close.
TEST_F(DeviceFactory, ARefusedFileThatCannotBeMovedAsideIsKeptAndNotWrittenOver)
{
    SmallTmpfs Disk(1 << 20);
    // Where the disk cannot be mounted the test is skipped with the reason, since a read-only disk
    // cannot be tried without it.
    if (!Disk.mounted())
        GTEST_SKIP() << Disk.why().toStdString();
    AddConnection(QStringLiteral("COM4"), false);
    const QString SavedAppPath = AppPath;
    // Points the factory at the small disk; the slash is needed because file names are appended
    // directly.
    AppPath = Disk.path() + QLatin1Char('/');
    const QByteArray Plain = "[Varnik]\r\nCT1=5\r\n\r\n[VarnikA]\r\nLog1_Sectors=2\r\n\r\n";
    const QString Saved = AppPath + QStringLiteral("PMT/Feeder 3 (COM4,5).pmt");
    WriteFile(QStringLiteral("PMT/Feeder 3 (COM4,5).pmt"), Plain);
    // Comes after the file is written and before the window is created: the import can still read
    // the file, but renaming it fails.
    ASSERT_TRUE(Disk.setReadOnly(true));
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    auto *Device = qobject_cast<TFormVarnikForm *>(
        NewDevice(9, QStringLiteral("COM4"), 5, QStringLiteral("Feeder 3"), true));
    ASSERT_NE(Device, nullptr);
    QCoreApplication::processEvents();
    const QString Kept = QStringLiteral("The device settings file \"%1\" of the device \"Feeder 3\" "
                                        "was refused and could not be moved aside; it is kept as "
                                        "it is and not written at the close.")
                             .arg(Saved);
    EXPECT_EQ(Device->SettingsFileKept, Kept);
    // The first box gives the refusal; the second takes the place of the notice that the file was
    // moved, and matches the text kept on the window.
    EXPECT_EQ(Prompts.texts().size(), 2);
    EXPECT_EQ(Prompts.texts().value(1), Kept);
    ASSERT_TRUE(Disk.setReadOnly(false));
    QFile File(Saved);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), Plain);
    File.close();
    delete SubWindowOf(Device);
    AppPath = SavedAppPath;
}
