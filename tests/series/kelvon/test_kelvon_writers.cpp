// Kelvon settings: the General blocks and the data-log settings read into the image, and the
// three writers' frames per line and firmware, their checks and the clear-log question.
#include "KelvonTestSupport.h"

#include "ScriptedPrompt.h"

#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace KelvonTest;

namespace {

// The blocks of the simulated meters (tests/support/KelvonImages.cpp) as words.
const QVector<quint16> KelvonAGeneral = {1234, 5, 9600, 500, 75, 1, 500, 2, 1000, 1, 10,
                                         1, 1, 5, 2, 0x437A, 0x8000, 0x4080, 0, 0x41A0, 0};
// 34 words against the 21 of KelvonAGeneral; the two blocks share the start 0x0100, and the length
// tells them apart. The writer sends words 0 to 8 in KelvonBFrame1 and words 9 to 33 in
// KelvonBFrame2.
const QVector<quint16> KelvonBGeneral = {1234, 5, 19200, 3, 500, 75, 0, 600, 0, 0, 0, 0,
                                         0, 100, 1, 0, 20, 0, 80, 2, 500, 1, 1, 5,
                                         0x437A, 0x8000, 0, 1000, 2, 0, 10, 0x4148, 0, 3};

// The 37 words from 0x0500: enable, mode and interval, then start and end packed two values to a
// word, the schedule time, the number of register words and the registers. 0x180C 0x1F17 0x3B00 is
// year 24, month 12, day 31, 23:59:00. Word 10 is 6 because a channel takes two registers, so 3
// channels fill words 11 to 16.
QVector<quint16> KelvonDataLogWords()
{
    QVector<quint16> Words = {1, 1, 15, 0x1801, 0x0100, 0, 0x180C, 0x1F17, 0x3B00, 0, 6,
                              0x0200, 0x0201, 0x0202, 0x0203, 0x0300, 0x0301};
    // 11 leading words and room for 13 channels of two words make 37; places without a channel
    // hold 0xFFFF.
    while (Words.size() < 37)
        Words << 0xFFFF;
    return Words;
}

// Modbus write of 0x11 = 17 words from 0x0100, 0x22 = 34 data bytes, as hex text without a
// checksum. 25,80 is the baud rate 9600, and the last two words are the setpoint 250.5.
const QString KelvonAFrame1 = QStringLiteral(
    "01,10,01,00,00,11,22,04,D2,00,05,25,80,01,F4,00,4B,00,01,01,F4,00,02,03,E8,00,01,00,0A,00,01,"
    "00,01,00,05,00,02,43,7A,80,00");
// The remaining 4 of the 21 words, from 0x0111: the limits 4.0 and 20.0 as floats.
const QString KelvonAFrame2 = QStringLiteral("01,10,01,11,00,04,08,40,80,00,00,41,A0,00,00");
const QString KelvonBFrame1 = QStringLiteral(
    "01,10,01,00,00,09,12,04,D2,00,05,4B,00,00,03,01,F4,00,4B,00,00,02,58,00,00");
// Starts at 0x0109, right behind the 9 words of the first frame, and carries 0x19 = 25 words, so
// that both frames together cover the 34 of the block.
const QString KelvonBFrame2 = QStringLiteral(
    "01,10,01,09,00,19,32,00,00,00,00,00,00,00,00,00,64,00,01,00,00,00,14,00,00,00,50,00,02,01,F4,"
    "00,01,00,01,00,05,43,7A,80,00,00,00,03,E8,00,02,00,00,00,0A,41,48,00,00,00,03");
// Announces 0x25 = 37 words but lists 17; KelvonDataLogFrame must add the other 20 to make it a
// whole frame.
const QString KelvonDataLogHead = QStringLiteral(
    "01,10,05,00,00,25,4A,00,01,00,01,00,0F,18,01,01,00,00,00,18,0C,1F,17,3B,00,00,00,00,06,02,00,"
    "02,01,02,02,02,03,03,00,03,01");
const QString KelvonDataLogRead = QStringLiteral("01,03,05,00,00,25");

// Each filler word brings its own leading comma, so the head must end without one. The 20 words
// fit a head with three channels and no other.
QString KelvonDataLogFrame(const QString &Head)
{
    return Head + QStringLiteral(",FF,FF").repeated(20);
}

class KelvonWriters : public ::testing::Test
{
protected:
    // Gives a form of the wanted line and firmware on its own link. Further calls in one test give
    // independent windows, which some tests use to compare two of them.
    std::unique_ptr<TFormKelvonForm> Window(int Model, const char *Firmware, bool Tcp = false)
    {
        // The form gets a raw pointer to this link. Holding links by unique_ptr keeps that pointer
        // good when the vector grows with a later window.
        Links.push_back(std::make_unique<Link>(Tcp, true));
        auto Form = NewForm(Model, Links.back().get());
        Form->FirmwareText = QString::fromLatin1(Firmware);
        return Form;
    }

    // Owns the links. As a fixture member it outlives the forms, which are locals of the test
    // bodies and so are destroyed first.
    std::vector<std::unique_ptr<Link>> Links;
};

}  // namespace

// Reads the two blocks that make up the General settings of a Kelvon A and checks the texts an
// editor would show, including numbers joined from two words.
TEST_F(KelvonWriters, KelvonAGeneralReadIntoTheImage)
{
    auto Form = Window(kmA, "1.10");
    // Set before the block arrives, since the Umax text takes its unit from this code: word 4 is
    // 75 and code 1 makes it 75 mV.
    Form->DividerUnitCode = 1;
    Form->HandleReadRegisters(0x0100, KelvonAGeneral);
    Form->HandleReadRegisters(0x0117, {600, 5});
    const TKelvonSettings &S = Form->Settings;
    EXPECT_EQ(S.Str(u"Password"), "1234");
    EXPECT_EQ(Form->DevicePassword, "1234");
    EXPECT_EQ(S.Str(u"Address"), "5");
    EXPECT_EQ(S.Str(u"Baudrate"), "9600");
    EXPECT_EQ(S.Str(u"Umax"), "75 mV");
    EXPECT_EQ(S.Int(u"RO2Output"), 2);
    EXPECT_EQ(S.Str(u"RO2MomentaryOnTime"), "1000");
    EXPECT_EQ(S.Int(u"AOObject"), 1);
    EXPECT_EQ(S.Str(u"AlarmSetpoint"), "250.5");
    // Three decimals here and two for 20.00 below: with AOObject 1 the limits are shown as
    // currents, which lose a decimal from 10 upwards.
    EXPECT_EQ(S.Str(u"LowLimit"), "4.000");
    EXPECT_EQ(S.Str(u"HighLimit"), "20.00");
    EXPECT_EQ(S.Int(u"AlarmOutput"), 2);
    EXPECT_EQ(S.Str(u"VSensorInput"), "600");
    EXPECT_EQ(S.Str(u"VSensorOutput"), "5");
    // Another line's length is not decoded.
    Form->HandleReadRegisters(0x0100, KelvonBGeneral);
    // The 34 words of the other line hold 19200 in word 2, so an unchanged 9600 shows that the
    // block was dropped whole.
    EXPECT_EQ(S.Str(u"Baudrate"), "9600");
}

TEST_F(KelvonWriters, UmaxShowsTheUnitOfTheDividerCode)
{
    // Codes 2 and 3 share the volt, and the 9 stands for codes past the list, which show mA like
    // 4. Code 0 hides the number itself, although the word is still 75.
    const std::pair<int, const char *> Cases[] = {
        {0, "0"}, {1, "75 mV"}, {2, "75 V"}, {3, "75 V"}, {4, "75 mA"}, {9, "75 mA"}};
    for (const auto &[Code, Text] : Cases) {
        SCOPED_TRACE(Code);
        auto Form = Window(kmA, "1.10");
        Form->DividerUnitCode = quint16(Code);
        Form->HandleReadRegisters(0x0100, KelvonAGeneral);
        EXPECT_EQ(Form->Settings.Str(u"Umax"), Text);
    }
}

// On both links the password word is kept in DevicePassword, padded to four digits, but on a
// network link the image's Password stays empty.
TEST_F(KelvonWriters, APasswordReadOverTheNetworkStaysOutOfTheImage)
{
    QVector<quint16> Block = KelvonAGeneral;
    Block[0] = 7;
    auto Serial = Window(kmA, "1.10");
    Serial->HandleReadRegisters(0x0100, Block);
    EXPECT_EQ(Serial->Settings.Str(u"Password"), "0007");
    EXPECT_EQ(Serial->DevicePassword, "0007");

    auto Network = Window(kmA, "1.10", true);
    Network->HandleReadRegisters(0x0100, Block);
    // The General writer also sends the two words at 0x0117, so they are read before it is called.
    Network->HandleReadRegisters(0x0117, {600, 5});
    EXPECT_EQ(Network->Settings.Str(u"Password"), "");
    EXPECT_EQ(Network->DevicePassword, "0007");
    ASSERT_TRUE(Network->WriteGeneralSettingsA());
    // The password is the first word of the block and cannot be left out of the write. With the
    // image empty it has to come from DevicePassword, here 00,07.
    EXPECT_TRUE(Network->CommandQueue.at(0).startsWith(QLatin1String("01,10,01,00,00,11,22,00,07,00,05")));
}

// Fixes the order of the queue: both parts of the main block, its read-back of 0x15 = 21 words,
// then the two words at 0x0117 and their read-back.
TEST_F(KelvonWriters, KelvonAGeneralFrames)
{
    auto Form = Window(kmA, "1.10");
    Form->DividerUnitCode = 1;
    Form->HandleReadRegisters(0x0100, KelvonAGeneral);
    Form->HandleReadRegisters(0x0117, {600, 5});
    // The new address travels as data in word 1, while every queued frame still opens with 01, the
    // address the meter has until the write is done.
    Form->Settings.SetStr(u"Address", QStringLiteral("9"));
    ASSERT_TRUE(Form->WriteGeneralSettingsA());
    QString First = KelvonAFrame1;
    First.replace(QLatin1String("04,D2,00,05"), QLatin1String("04,D2,00,09"));
    EXPECT_EQ(Form->CommandQueue,
              QStringList({First, KelvonAFrame2, QStringLiteral("01,03,01,00,00,15"),
                           QStringLiteral("01,10,01,17,00,02,04,02,58,00,05"),
                           QStringLiteral("01,03,01,17,00,02")}));
    // The new address is kept aside here at queueing time and not yet used to address the meter.
    EXPECT_EQ(Form->PendingAddress, 9);
}

// An alarm channel "None" sends the single 0.0 whatever its text. With a divider code 0 every
// Umax shows "0": left so it goes back as the meter's word, typed "0" it sends 0.
TEST_F(KelvonWriters, KelvonASetpointOfNoChannelAndUmaxOfNoDivider)
{
    // DividerUnitCode is left alone, so the code is 0 and Umax shows 0 although its word is 75.
    auto Form = Window(kmA, "1.10");
    Form->HandleReadRegisters(0x0100, KelvonAGeneral);
    Form->HandleReadRegisters(0x0117, {600, 5});
    Form->Settings.SetInt(u"AlarmItems", 0);
    Form->Settings.SetStr(u"AlarmSetpoint", QStringLiteral("not a number"));
    ASSERT_EQ(Form->Settings.Str(u"Umax"), "0");
    ASSERT_TRUE(Form->WriteGeneralSettingsA());
    const QString First = Form->CommandQueue.at(0);
    // The setpoint fills the last two words of this frame, so 0.0 shows as four zero bytes at its
    // end.
    EXPECT_TRUE(First.endsWith(QLatin1String("00,00,00,00"))) << First.toStdString();
    EXPECT_TRUE(First.startsWith(QLatin1String("01,10,01,00,00,11,22,04,D2,00,05,25,80,01,F4,00,4B,")))
        << First.toStdString();

    Form->CommandQueue.clear();
    // The trailing space makes the text differ from the shown 0, which is how the writer can tell
    // an entry from an untouched field. It still parses to 0.
    Form->Settings.SetStr(u"Umax", QStringLiteral("0 "));   // typed
    ASSERT_TRUE(Form->WriteGeneralSettingsA());
    EXPECT_TRUE(Form->CommandQueue.at(0).startsWith(QLatin1String("01,10,01,00,00,11,22,04,D2,00,05,25,80,01,F4,00,00,")));
}

// Both firmwares get the same main block. From 2.01 the word at 0x0125 is written and read back
// too; 2.00 gets no such frame even though the form was handed that word.
TEST_F(KelvonWriters, KelvonBGeneralFramesByFirmware)
{
    for (const char *Firmware : {"2.00", "2.01"}) {
        SCOPED_TRACE(Firmware);
        auto Form = Window(kmB, Firmware);
        Form->HandleReadRegisters(0x0100, KelvonBGeneral);
        Form->HandleReadRegisters(0x0125, {1});
        ASSERT_TRUE(Form->WriteGeneralSettingsB());
        QStringList Expected = {KelvonBFrame1, KelvonBFrame2, QStringLiteral("01,03,01,00,00,22")};
        if (QLatin1String(Firmware) == QLatin1String("2.01"))
            Expected << QStringLiteral("01,10,01,25,00,01,02,00,01") << QStringLiteral("01,03,01,25,00,01");
        EXPECT_EQ(Form->CommandQueue, Expected);
        EXPECT_EQ(Form->PendingAddress, 5);
    }
}

// The valid addresses are 1 to 247, and the cases sit just outside both ends. Empty and
// non-numeric texts take the same path: a message and a false result, not an EConvertError.
TEST_F(KelvonWriters, AnAddressOutsideTheRangeQueuesNothing)
{
    for (const char *Address : {"0", "248", "", "x"}) {
        SCOPED_TRACE(Address);
        auto Form = Window(kmB, "2.01");
        Form->HandleReadRegisters(0x0100, KelvonBGeneral);
        Form->Settings.SetStr(u"Address", QLatin1String(Address));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        EXPECT_FALSE(Form->WriteGeneralSettingsB());
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).text, "Invalid device address");
        EXPECT_EQ(Prompts.asked().at(0).caption, "Prompt");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        // 0 means that no change of address is pending; a refused write must leave it so.
        EXPECT_EQ(Form->PendingAddress, 0);
    }
}

// Unlike a bad address, a bad field throws, and the message starts with the field's name. The
// queue must still be empty, so all fields have to be converted before the first frame is queued.
TEST_F(KelvonWriters, AFieldThatDoesNotConvertQueuesNothingAndIsNamed)
{
    auto Form = Window(kmB, "2.01");
    Form->HandleReadRegisters(0x0100, KelvonBGeneral);
    Form->Settings.SetStr(u"RO2MomentaryOnTime", QString());
    try {
        Form->WriteGeneralSettingsB();
        FAIL() << "no error";
    } catch (const EConvertError &Error) {
        EXPECT_TRUE(Error.message().startsWith(QLatin1String("RO2MomentaryOnTime"))) << Error.message().toStdString();
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->PendingAddress, 0);
}

// Unpacks a regular block and then one with impossible values, which must fall back to defaults
// without an error.
TEST_F(KelvonWriters, DataLogSettingsReadIntoTheImage)
{
    auto Form = Window(kmB, "2.01");
    Form->HandleReadRegisters(0x0500, KelvonDataLogWords());
    const TKelvonSettings &S = Form->Settings;
    EXPECT_TRUE(S.Bool(u"DataLogEnabled"));
    EXPECT_EQ(S.Int(u"LoggingMode"), 1);
    EXPECT_EQ(S.Str(u"LoggingInterval"), "15");
    // 0x1801 is year 24 and month 1, counted from 2000; the high byte of the next word, 0x0100, is
    // the day and its low byte the hour.
    EXPECT_EQ(S.Date(u"LogStartTime.Date"), DateTime::EncodeDate(2024, 1, 1));
    EXPECT_EQ(S.Time(u"LogStartTime.Time"), 0.0);
    EXPECT_EQ(S.Date(u"LogEndTime.Date"), DateTime::EncodeDate(2024, 12, 31));
    EXPECT_EQ(S.Time(u"LogEndTime.Time"), DateTime::EncodeTime(23, 59, 0));
    EXPECT_EQ(S.Time(u"LogScheduling.Time"), 0.0);
    EXPECT_EQ(S.Str(u"LoggingDestSet"), "0200: Voltage,0202: Current,0300: E_imp");
    // Seven header bytes take 20 characters without the last comma, so mid(20) starts at the comma
    // before the first data word. The form keeps the data words in just this shape.
    EXPECT_EQ(Form->DataLogSettingsHex, KelvonDataLogFrame(KelvonDataLogHead).mid(20));

    // No date or time in the words: 2000-01-01 and midnight; unnamed registers give no entry.
    QVector<quint16> Odd = KelvonDataLogWords();
    Odd[3] = 0x1800;       // month 0
    Odd[9] = 0x1A3C;       // 26:60
    Odd[10] = 30;          // more than 13 channels: the first 13 are taken
    Odd[11] = 0x0700;
    Form->HandleReadRegisters(0x0500, Odd);
    // 36526 is 2000-01-01 as a count of days from 1899-12-30.
    EXPECT_EQ(S.Date(u"LogStartTime.Date"), 36526.0);
    EXPECT_EQ(S.Time(u"LogScheduling.Time"), 0.0);
    // 0x0700 has replaced the register of the first channel, so its entry is missing. The count of
    // 30 is cut to 26 words, and the 0xFFFF pairs among them name no channel.
    EXPECT_EQ(S.Str(u"LoggingDestSet"), "0202: Current,0300: E_imp");
}

// The window never read the settings: the question comes whatever the image holds.
TEST_F(KelvonWriters, DataLogWriteOfAWindowThatNeverReadAlwaysAsks)
{
    auto Form = Window(kmB, "2.01");
    Form->HandleReadRegisters(0x0500, KelvonDataLogWords());
    const TKelvonSettings Image = Form->Settings;
    auto Fresh = Window(kmB, "2.01");
    // Copies the image alone. DataLogSettingsHex of this window stays as it was created, so there
    // is nothing read from the meter to compare the new block with.
    Fresh->Settings = Image;
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Fresh->WriteDataLogSettings();
    ASSERT_EQ(Prompts.asked().size(), 1);
    const PromptRequest &Asked = Prompts.asked().at(0);
    EXPECT_EQ(Asked.text, "Notice: This operation will clear data log. Are you sure you want to continue?");
    EXPECT_EQ(Asked.caption, "Confirm");
    EXPECT_EQ(Asked.icon, PromptIcon::Warning);
    EXPECT_EQ(Asked.buttons, PromptYes | PromptNo);
    EXPECT_EQ(Asked.defaultButton, PromptNo);
    // The 3-channel layout: word 10 is 6, six register words, twenty words 0xFFFF.
    EXPECT_EQ(Fresh->CommandQueue,
              QStringList({KelvonDataLogFrame(KelvonDataLogHead), KelvonDataLogRead}));
}

TEST_F(KelvonWriters, DataLogWriteAnsweredNoQueuesNothing)
{
    auto Form = Window(kmB, "2.01");
    Form->HandleReadRegisters(0x0500, KelvonDataLogWords());
    // A real change is needed here, as an unchanged block would be left out without a question and
    // the answer would not be tested.
    Form->Settings.SetStr(u"LoggingInterval", QStringLiteral("30"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptNo);
    Form->WriteDataLogSettings();
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// Covers the two cases without a question: a block equal to the one read is not written at all,
// just read again, and a change in the enable word alone goes out directly.
TEST_F(KelvonWriters, DataLogUnchangedOrOnlySwitchedAsksNothing)
{
    auto Form = Window(kmB, "2.01");
    Form->HandleReadRegisters(0x0500, KelvonDataLogWords());
    ScriptedPrompt Prompts;   // any question fails the test
    Form->WriteDataLogSettings();
    EXPECT_EQ(Form->CommandQueue, QStringList{KelvonDataLogRead});

    // Switched off alone: the block goes out without the question.
    Form->CommandQueue.clear();
    Form->Settings.SetBool(u"DataLogEnabled", false);
    Form->WriteDataLogSettings();
    QString Off = KelvonDataLogFrame(KelvonDataLogHead);
    // The byte count 4A is part of the pattern to pin it to the enable word, as 00,01 occurs at
    // other places in the frame.
    Off.replace(QLatin1String("4A,00,01,00,01"), QLatin1String("4A,00,00,00,01"));
    EXPECT_EQ(Form->CommandQueue, QStringList({Off, KelvonDataLogRead}));
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

// A bad channel list must throw with the field's name before the user is asked and before a frame
// is queued. The end of the test checks that the full list of 13 is still accepted.
TEST_F(KelvonWriters, DataLogChannelListsTheMeterCannotHoldAreRefused)
{
    QStringList All;
    for (int I = 0; I < TFormKelvonForm::ChannelCount; ++I)
        All << TFormKelvonForm::ChannelListEntry(TFormKelvonForm::ChannelRegister(I));
    const QStringList Refused[] = {
        All + QStringList{All.first()},                                           // 14 channels
        {All.at(0), All.at(1), All.at(0)},                                        // twice
        {All.at(0), QStringLiteral("0201: Voltage")},                             // unknown
        {QStringLiteral("Voltage")},                                              // no register
    };
    for (const QStringList &Set : Refused) {
        SCOPED_TRACE(Set.join(QLatin1Char(',')).toStdString());
        auto Form = Window(kmB, "2.01");
        // This window has read no settings, so the interval is given a number; the refusal should
        // come from the channel list.
        Form->Settings.SetStr(u"LoggingInterval", QStringLiteral("15"));
        Form->Settings.SetStr(u"LoggingDestSet", Set.join(QLatin1Char(',')));
        ScriptedPrompt Prompts;   // refused before any question
        try {
            Form->WriteDataLogSettings();
            // ADD_FAILURE records the failure and lets the loop go on to the remaining sets, where
            // FAIL would leave the test.
            ADD_FAILURE() << "not refused";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String("LoggingDestSet:")));
        }
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }

    // All 13 fit: twenty-six register words, no filler.
    auto Form = Window(kmB, "2.01");
    Form->Settings.SetStr(u"LoggingInterval", QStringLiteral("15"));
    Form->Settings.SetStr(u"LoggingDestSet", All.join(QLatin1Char(',')));
    EXPECT_FALSE(Form->DataLogSettingsWords().contains(QLatin1String("FF,FF")));
    // Each channel gives its own register and the next one, so the last channel 0x030E ends the
    // block with 030E and 030F.
    EXPECT_TRUE(Form->DataLogSettingsWords().endsWith(QLatin1String(",03,0E,03,0F")));
}

// Checks by frame count which groups each line and firmware gets, with settings that were read and
// not changed.
TEST_F(KelvonWriters, SendAllWritesTheGroupsOfTheLine)
{
    auto B = Window(kmB, "2.01");
    B->DataLogPresent = true;
    B->HandleReadRegisters(0x0100, KelvonBGeneral);
    B->HandleReadRegisters(0x0125, {1});
    B->HandleReadRegisters(0x0500, KelvonDataLogWords());
    B->SendAllSettings();
    // Five General frames, input types included, and the data-log read. The log settings are
    // unchanged, so their block is not written and no question comes.
    EXPECT_EQ(B->CommandQueue.size(), 6);
    EXPECT_EQ(B->CommandQueue.last(), KelvonDataLogRead);

    auto Old = Window(kmB, "2.00");
    Old->HandleReadRegisters(0x0100, KelvonBGeneral);
    Old->SendAllSettings();
    // Two write frames and the read-back; 2.00 has neither the input types nor the data log.
    EXPECT_EQ(Old->CommandQueue.size(), 3);

    auto A = Window(kmA, "1.10");
    A->HandleReadRegisters(0x0100, KelvonAGeneral);
    A->HandleReadRegisters(0x0117, {600, 5});
    A->SendAllSettings();
    EXPECT_EQ(A->CommandQueue.size(), 5);
}

// All or nothing across groups: the General settings are valid, yet a refusal in the data-log
// group must keep them out of the queue as well. SettingsPath then names the group that was
// refused.
TEST_F(KelvonWriters, SendAllWithARefusedGroupQueuesNothing)
{
    auto B = Window(kmB, "2.01");
    B->DataLogPresent = true;
    B->HandleReadRegisters(0x0100, KelvonBGeneral);
    B->Settings.SetStr(u"LoggingInterval", QStringLiteral("15"));
    B->Settings.SetStr(u"LoggingDestSet", QStringLiteral("0201: Voltage"));
    EXPECT_THROW(B->SendAllSettings(), EConvertError);
    EXPECT_TRUE(B->CommandQueue.isEmpty());
    EXPECT_EQ(B->PendingAddress, 0);
    EXPECT_EQ(B->SettingsPath, "Data Log");
}

// The enable word is compared as a number: a meter holding neither 0 nor 1 there is asked
// about as any other change, whether the image switches the log on or off.
TEST_F(KelvonWriters, DataLogOfAMeterWhoseEnableWordIsNeitherOffNorOnAsks)
{
    for (const bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        auto Form = Window(kmB, "2.01");
        QVector<quint16> Meter = KelvonDataLogWords();
        // Taken as a flag, 2 would pass for on, and the write would look unchanged or merely
        // switched off, which asks nothing.
        Meter[0] = 2;
        Form->HandleReadRegisters(0x0500, Meter);
        Form->Settings.SetBool(u"DataLogEnabled", Enabled);
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        Form->WriteDataLogSettings();
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
}

// A Kelvon B from "2.01" that keeps no data log is asked nothing about clearing one and sent no
// data-log block, whatever the image holds for it.
TEST_F(KelvonWriters, SendAllLeavesOutTheDataLogOfAMeterWithoutOne)
{
    // DataLogPresent is not set here, and that, not the firmware, decides whether the data-log
    // group takes part.
    auto B = Window(kmB, "2.01");
    B->HandleReadRegisters(0x0100, KelvonBGeneral);
    B->HandleReadRegisters(0x0125, {1});
    B->Settings.SetStr(u"LoggingInterval", QStringLiteral("15"));
    ScriptedPrompt Prompts;   // any question fails the test
    B->SendAllSettings();
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_EQ(B->CommandQueue.size(), 5);   // the General group and the input types
    for (const QString &Request : std::as_const(B->CommandQueue))
        EXPECT_FALSE(Request.startsWith(QLatin1String("01,10,05,00"))) << Request.toStdString();
}
