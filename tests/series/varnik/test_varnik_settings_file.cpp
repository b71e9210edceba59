// The device settings file: a golden export, export -> import -> export, passwords, the address,
// foreign sections, reading rules, and imports that are refused.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so two unreadable
// files would compare equal. The golden test also looks for known lines in what it read, and an
// empty result fails there.
QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves only this helper: the test is marked failed but
// runs on. Without the Text flag the bytes go out as given, so each test chooses CRLF or bare LF
// itself. The file is closed when File goes out of scope.
void WriteAll(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// The path is joined from adjacent literals at compile time, so TOLVEXAN_SOURCE_DIR must be
// defined as a quoted string.
QString GoldenFile()
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/varnik/data/VarnikA.pmt");
}

// A model A image with every kind of value, passwords included.
void FillKnownImage(TFormVarnikForm &F)
{
    TVarnikSettings &S = F.Settings;
    // The base image comes first because the values below overwrite parts of it. Changing any
    // value here that a file holds also changes the expected golden file, and several tests quote
    // these values directly.
    FillValidImage(S);
    // The golden test searches the whole file for "1234" and "secret", so no other value in this
    // image may contain either text.
    S.SetStr(u"Password", QStringLiteral("1234"));
    S.SetStr(u"MNet2_Password", QStringLiteral("web-secret"));
    S.SetStr(u"MNet2_SMTPUserPassword", QStringLiteral("smtp-secret"));
    S.SetStr(u"Address", QStringLiteral("17"));
    S.SetStr(u"PT1", QStringLiteral("10000.0"));
    // Type 1 makes an input count. M11_DI1Type belongs to DI111 and M21_DI4Type to DI214; DI224
    // gets a category and a unit below but no counting type, which the channel descriptor test
    // relies on.
    S.SetInt(u"M11_DI1Type", 1);
    S.SetInt(u"M21_DI4Type", 1);
    S.SetInt(u"BalanceType", 1);
    S.SetBool(u"AlarmRule3And4", true);
    S.SetStr(u"Log1_DataLogSet", QStringLiteral("4000: Frequency;4002: Volts AN;"));
    S.SetDate(u"Log1_StartDate", DateTime::EncodeDate(2024, 3, 9));
    S.SetTime(u"Log1_StartTime", DateTime::EncodeTime(6, 30, 0));
    S.SetFloat(u"DI111_Ratio", 0.5);
    S.SetFloat(u"DI214_Ratio", 12.125);
    S.SetStr(u"DI214_Name", QStringLiteral("Water"));
    S.SetStr(u"DI214_Category", QStringLiteral("Flow"));
    S.SetStr(u"DI214_Unit", QStringLiteral("m3"));
    S.SetStr(u"DI224_Category", QStringLiteral("Gas"));
    S.SetStr(u"DI224_Unit", QStringLiteral("Nm3"));
    // Small enough to be written with an exponent: the descriptor test expects it back as "1E-7".
    S.SetFloat(u"AI311_Ratio", 1e-7);
    S.SetFloat(u"AI311_Offset", -4.25);
    S.SetStr(u"NetModuleMACText", QStringLiteral("00-11-22-33-44-55"));   // no file holds it
}

// Each test gets a fresh fixture, and so an empty folder that is removed afterwards. The windows
// hold a pointer to Serial; as a fixture member it outlives those created in a test body.
class VarnikSettingsFile : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    Link Serial{false, true};

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    std::unique_ptr<TFormVarnikForm> Form(int Model = imA)
    {
        return NewForm(Model, QStringLiteral("3.01"), &Serial);
    }
};

}  // namespace

TEST_F(VarnikSettingsFile, ExportOfAKnownImageMatchesTheGoldenFile)
{
    auto F = Form();
    FillKnownImage(*F);
    F->ExportSettings(Path("a.pmt"), false);
    const QByteArray Written = ReadAll(Path("a.pmt"));
    EXPECT_EQ(Written, ReadAll(GoldenFile()));
    // Exporting again over its own file changes nothing.
    F->ExportSettings(Path("a.pmt"), false);
    EXPECT_EQ(ReadAll(Path("a.pmt")), Written);

    // Seven sections, model and data-log sections in one; no password anywhere.
    const TMemIniFile Ini(Path("a.pmt"));
    QStringList Sections;
    Ini.ReadSections(Sections);
    // The list comparison fixes the order of the sections in the file as well as their names.
    EXPECT_EQ(Sections, QStringList({"VarnikA", "VarnikB", "Tesmo C", "VarnikC",
                                     "Varnik_PulseInput", "Varnik_AnalogInput"}));
    // A field added to or removed from a section changes its count here and the golden file. The
    // 112 pulse keys are 28 inputs with four keys each: name, category, unit and ratio.
    const std::pair<const char *, int> Counts[] = {{"VarnikA", 385}, {"VarnikB", 596}, {"Tesmo C", 150},
                                                   {"VarnikC", 23}, {"Varnik_PulseInput", 112},
                                                   {"Varnik_AnalogInput", 20}};
    for (const auto &[Section, Count] : Counts) {
        QStringList Keys;
        Ini.ReadSection(QLatin1String(Section), Keys);
        EXPECT_EQ(Keys.size(), Count) << Section;
    }
    // Searching the raw bytes finds a password under any key or section, which a lookup by key
    // would miss.
    EXPECT_FALSE(Written.contains("secret"));
    EXPECT_FALSE(Written.contains("1234"));
    // The line ends on both sides pin the whole line: neither "Address2=17" nor "Address=170"
    // would match. They also fix CRLF as the file's line ending.
    EXPECT_TRUE(Written.contains("\r\nAddress=17\r\n"));
    EXPECT_TRUE(Written.contains("\r\nResetInitialization=0\r\nBalanceType=1\r\nBalanceTime="));
}

TEST_F(VarnikSettingsFile, ExportImportExportIsByteIdentical)
{
    for (int Model : {imBase, imA, imC}) {
        SCOPED_TRACE(Model);
        auto F = Form(Model);
        FillKnownImage(*F);
        F->Settings.SetStr(u"Log1_Registers", QStringLiteral("4"));   // as its list holds
        // The import refuses values outside the ranges of the settings pages, so the image is
        // brought into them before it is exported. The golden test can do without this because it
        // never imports.
        PutInPageRanges(F->Settings);
        // The folder is shared by the three passes, so from the second model on this export goes
        // over the previous model's file, and so does the second one. The byte comparison
        // therefore also covers sections left from an earlier pass.
        F->ExportSettings(Path("first.pmt"), false);

        auto G = Form(Model);
        // Values the file must not replace: the address is never imported, and the file holds no
        // password, so "kept" has to survive.
        G->Settings.SetStr(u"Address", QStringLiteral("99"));
        G->Settings.SetStr(u"MNet2_Password", QStringLiteral("kept"));
        ASSERT_TRUE(G->ImportSettings(Path("first.pmt")));
        // The import left 99 in place. Without this line the second export would write Address=99
        // and differ from the first, and the field loop below would fail on Address too.
        G->Settings.SetStr(u"Address", QStringLiteral("17"));
        G->ExportSettings(Path("second.pmt"), false);
        EXPECT_EQ(ReadAll(Path("second.pmt")), ReadAll(Path("first.pmt")));

        // Every field a file holds came back, but the passwords; the rest kept its value.
        const auto Fresh = Form(Model);
        // Fresh shows what an untouched window holds. F has its own passwords and MAC text, so a
        // value that leaked through the file would differ from Fresh.
        for (int I = 0; I < VarnikFieldCount(); ++I) {
            const TVarnikFieldInfo &Field = VarnikSettingsFields().at(I);
            if (Field.Key == "MNet2_Password")
                EXPECT_EQ(G->Settings.Str(u"MNet2_Password"), "kept");
            else if (Field.Key == "Password" || Field.Key == "MNet2_SMTPUserPassword" || !Field.InFile)
                EXPECT_EQ(G->Settings.Value(I), Fresh->Settings.Value(I))
                    << Field.Key.toStdString();
            else
                EXPECT_EQ(G->Settings.Value(I), F->Settings.Value(I)) << Field.Key.toStdString();
        }
        // The import also splits the text at the semicolons into the list the writers send; the
        // trailing semicolon adds no empty entry.
        EXPECT_EQ(G->DataLogRegisterLists[0], QStringList({"4000: Frequency", "4002: Volts AN"}));
    }
}

// Import and Update sends the register lists the file holds, not those last read from the meter.
TEST_F(VarnikSettingsFile, SendingAfterAnImportSendsTheImportedRegisterLists)
{
    auto F = Form();
    FillKnownImage(*F);   // log 1: Frequency and Volts AN, four registers
    PutInPageRanges(F->Settings);
    F->Settings.SetStr(u"Log1_Registers", QStringLiteral("4"));
    F->Settings.SetStr(u"Log3_DataLogSet", QStringLiteral("405A: THD Volts AN/AB;"));
    F->Settings.SetStr(u"Log3_Registers", QStringLiteral("1"));
    F->ExportSettings(Path("lists.pmt"), false);

    auto G = Form();
    // Given by hand, since the file carries no password and the import passes over its address.
    G->Settings.SetStr(u"Password", QStringLiteral("1234"));
    G->Settings.SetStr(u"Address", QStringLiteral("17"));
    QVector<quint16> MeterList(117, 0);
    MeterList[0] = 0x4349;
    // Plays the meter's answers for the three logs: two leading words at Base, then the 117-word
    // list at Base + 2. For log 1 that is 0x1102, the address its list is later written to.
    for (quint16 Base : {0x1100, 0x11C0, 0x1280}) {
        G->HandleReadRegisters(Base, {0x0200, 1});
        G->HandleReadRegisters(quint16(Base + 2), MeterList);
    }
    // Makes sure the meter's list is really in place, or the test could not tell whether the
    // import replaced it.
    ASSERT_EQ(G->DataLogRegisterLists[0], QStringList{"4349: DI 111"});
    ASSERT_TRUE(G->ImportSettings(Path("lists.pmt")));

    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptNo);   // no module restarts
    G->SendAllSettings();
    QStringList Lists;
    for (const QString &Request : G->CommandQueue)
        if (Request.startsWith("01,10,11,02") || Request.startsWith("01,10,11,C2")
            || Request.startsWith("01,10,12,82"))
            Lists << Request;
    const QString Zero = QStringLiteral(",00");
    // Each request writes 0x75 = 117 registers, so 0xEA = 234 data bytes. Log 1 expands its two
    // entries to 4000 to 4003: 8 bytes and 226 zeros. Log 3 has one register: 2 bytes and 232
    // zeros. Log 2 is empty in the file and goes out as 234 zeros, which overwrites the meter's
    // 4349.
    EXPECT_EQ(Lists, QStringList({"01,10,11,02,00,75,EA,40,00,40,01,40,02,40,03" + Zero.repeated(226),
                                  "01,10,11,C2,00,75,EA" + Zero.repeated(234),
                                  "01,10,12,82,00,75,EA,40,5A" + Zero.repeated(232)}));
}

TEST_F(VarnikSettingsFile, RewritingAFileDropsPasswordsAndKeepsOtherSeries)
{
    WriteAll(Path("old.pmt"), "[Tesmo A]\r\nPT1=100\r\n\r\n"
                              "[Varnik]\r\nPassword=1111\r\nCT1=5\r\n\r\n"
                              "[VarnikA]\r\nMNet2_Password=pw\r\nMNet2_SMTPUserPassword=pw2\r\n"
                              "Address=3\r\n\r\n"
                              "[Tesmo C]\r\nActualDate1=12/25/2023\r\nHolidayCode1=3\r\n");
    auto F = Form();
    FillKnownImage(*F);
    F->ExportSettings(Path("old.pmt"), false);
    const TMemIniFile Ini(Path("old.pmt"));
    EXPECT_EQ(Ini.ReadString("Tesmo A", "PT1", QString()), "100");
    EXPECT_EQ(Ini.ReadString("Varnik", "CT1", QString()), "5");
    // Passwords go from [Varnik] too, the section of another model, although its other keys such
    // as CT1 stay.
    for (const char *Section : {"Varnik", "VarnikA"})
        for (const char *Key : {"Password", "MNet2_Password", "MNet2_SMTPUserPassword"})
            EXPECT_FALSE(Ini.ValueExists(QLatin1String(Section), QLatin1String(Key))) << Section << Key;
    EXPECT_EQ(Ini.ReadString("VarnikA", "Address", QString()), "17");
    // [Tesmo C] is one of the sections this export writes, so its old values are replaced, unlike
    // those of [Tesmo A].
    EXPECT_EQ(Ini.ReadString("Tesmo C", "ActualDate1", QString()), "01/01/2024");
    EXPECT_EQ(Ini.ReadString("Tesmo C", "HolidayCode1", QString()), "0");
    QStringList Keys;
    Ini.ReadSection("VarnikA", Keys);
    EXPECT_EQ(Keys.first(), "Address");   // replaced in place
    EXPECT_EQ(Keys.size(), 385);
}

TEST_F(VarnikSettingsFile, ImportReadsPasswordsOnlyWhereGivenAndNeverTheAddress)
{
    WriteAll(Path("pw.pmt"), "[VarnikA]\nPassword=0042\nAddress=200\nMNet2_Password=web\nCT1=5\n");
    auto F = Form();
    F->Settings.SetStr(u"Address", QStringLiteral("7"));
    F->Settings.SetStr(u"MNet2_SMTPUserPassword", QStringLiteral("mine"));
    ASSERT_TRUE(F->ImportSettings(Path("pw.pmt")));
    // Passwords are text: as a number, "0042" would lose its leading zeros.
    EXPECT_EQ(F->Settings.Str(u"Password"), "0042");
    EXPECT_EQ(F->Settings.Str(u"MNet2_Password"), "web");
    // A password key missing from the file keeps the window's value, where other missing keys take
    // a default.
    EXPECT_EQ(F->Settings.Str(u"MNet2_SMTPUserPassword"), "mine");
    EXPECT_EQ(F->Settings.Str(u"Address"), "7");
    EXPECT_EQ(F->Settings.Str(u"CT1"), "5");
}

TEST_F(VarnikSettingsFile, ReadingRulesOfValues)
{
    WriteAll(Path("v.pmt"),
             "[VarnikA]\nMNet2_Language=0x1\nAlarmEnabled=2\nMNet_IPAddr=10.10.0.100\n"
             "MNet_SubnetMask=255.255.255.0\nMBACnet_Gateway=192.168.100.200\n"
             "Log1_StartDate=2024-03-09\nLog1_StartTime=0.25\n"
             "[Varnik_AnalogInput]\nAI311_Offset=-4,5\nAI312_Ratio=2.5\n");
    auto F = Form();
    // A value other than the file's and the default, so that -4.5 below can only come from the
    // file.
    F->Settings.SetFloat(u"AI311_Offset", 3.0);
    ASSERT_TRUE(F->ImportSettings(Path("v.pmt")));
    const TVarnikSettings &S = F->Settings;
    EXPECT_EQ(S.Int(u"MNet2_Language"), 1);
    EXPECT_TRUE(S.Bool(u"AlarmEnabled"));
    EXPECT_EQ(S.Str(u"MNet_IPAddr"), "    10.10.0.100");
    EXPECT_EQ(S.Str(u"MNet_SubnetMask"), "  255.255.255.0");
    EXPECT_EQ(S.Str(u"MBACnet_Gateway"), "192.168.100.200");
    EXPECT_EQ(S.Str(u"MNet_DNS1"), QString(15, QLatin1Char(' ')));
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_StartDate"), DateTime::EncodeDate(2024, 3, 9));
    // A bare number is a fraction of a day: 0.25 of 24 hours is 6:00.
    EXPECT_DOUBLE_EQ(S.Time(u"Log1_StartTime"), DateTime::EncodeTime(6, 0, 0));
    // Dates count days from 1899-12-30, so 36526 is 2000-01-01.
    EXPECT_DOUBLE_EQ(S.Date(u"Log1_EndDate"), 36526);   // missing
    EXPECT_DOUBLE_EQ(S.Float(u"AI311_Ratio"), 1.0);     // missing
    EXPECT_DOUBLE_EQ(S.Float(u"AI311_Offset"), -4.5);
    EXPECT_DOUBLE_EQ(S.Float(u"AI312_Ratio"), 2.5);
    EXPECT_DOUBLE_EQ(S.Float(u"DI111_Ratio"), 1.0);   // section without the key
    EXPECT_EQ(F->AnalogInputChannels[1].Ratio, "2.5");
}

TEST_F(VarnikSettingsFile, ChannelDescriptorsFollowInputTypesAndModules)
{
    auto F = Form();
    FillKnownImage(*F);   // DI111 and DI214 count; DI224 does not
    F->Settings.SetStr(u"Log1_Registers", QStringLiteral("4"));   // as its list holds
    PutInPageRanges(F->Settings);
    F->Settings.SetStr(u"DI111_Name", QStringLiteral("Main"));
    F->Settings.SetStr(u"AI321_Name", QStringLiteral("Temp"));
    F->ExportSettings(Path("d.pmt"), false);
    auto G = Form();
    // Must be set before the import, which fills the channel descriptors according to the modules
    // present.
    G->ModulePresent = {false, false, true, false, false, true};   // IO21 and IO32 fitted
    ASSERT_TRUE(G->ImportSettings(Path("d.pmt")));
    // Channels run IO11 (6 inputs), IO21 (4), IO31 (4), then IO12, IO22 and IO32 likewise. DI214
    // is 6 + 3 = 9, and DI224 is 14 + 6 + 3 = 23. ModulePresent has another order, with IO21 at
    // index 2.
    const int DI111 = 0, DI214 = 9, DI224 = 23;
    EXPECT_EQ(G->PulseInputChannels[DI111].Name, QString());   // IO11 missing
    EXPECT_EQ(G->PulseInputChannels[DI214].Name, "Water");
    EXPECT_EQ(G->PulseInputChannels[DI214].Category, "Flow");
    EXPECT_EQ(G->PulseInputChannels[DI214].Unit, "m3");
    EXPECT_EQ(G->PulseInputChannels[DI214].Ratio, "12.125");
    EXPECT_EQ(G->PulseInputChannels[DI224].Name, QString());   // typed State
    // Category and unit reach the descriptor even for an input that does not count.
    EXPECT_EQ(G->PulseInputChannels[DI224].Category, "Gas");
    EXPECT_EQ(G->PulseInputChannels[DI224].Unit, "Nm3");
    EXPECT_EQ(G->Settings.Str(u"DI111_Name"), "Main");          // the image keeps every name
    EXPECT_EQ(G->AnalogInputChannels[2].Name, "Temp");
    // IO31 is not fitted here, yet the ratio and offset of its inputs are still filled in.
    EXPECT_EQ(G->AnalogInputChannels[0].Offset, "-4.25");
    EXPECT_EQ(G->AnalogInputChannels[0].Ratio, "1E-7");
}

TEST_F(VarnikSettingsFile, RefusedImportsChangeNothing)
{
    // Holds [Varnik] but no [VarnikA], so the refusal can name the model the file belongs to. The
    // next file has no section of this series and gets the more general message.
    WriteAll(Path("plain.pmt"), "[Varnik]\nCT1=5\n[VarnikB]\nTariffNo.=4\n");
    WriteAll(Path("other.pmt"), "[Tesmo A]\nCT1=5\n");
    struct Case
    {
        QString File;
        QString Message;
    };
    const Case Cases[] = {
        {Path("missing.pmt"),
         QStringLiteral("The device settings file \"%1\" does not exist.").arg(Path("missing.pmt"))},
        {Path("plain.pmt"),
         QStringLiteral("The device settings file \"%1\" holds the settings of a Varnik meter, "
                        "not of a Varnik A meter.").arg(Path("plain.pmt"))},
        {Path("other.pmt"),
         QStringLiteral("The device settings file \"%1\" holds no settings of a Varnik A meter "
                        "(no section [VarnikA]).").arg(Path("other.pmt"))},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.File.toStdString());
        auto F = Form();
        FillKnownImage(*F);
        const TVarnikSettings Before = F->Settings;
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        EXPECT_FALSE(F->ImportSettings(C.File));
        // Comparing the whole list also proves that exactly one box was shown.
        EXPECT_EQ(Prompts.texts(), QStringList{C.Message});
        EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
        EXPECT_TRUE(F->Settings == Before);
    }
    // The plain model reads the same file.
    auto Plain = Form(imBase);
    ASSERT_TRUE(Plain->ImportSettings(Path("plain.pmt")));
    EXPECT_EQ(Plain->Settings.Str(u"CT1"), "5");
    EXPECT_EQ(Plain->Settings.Str(u"TariffNo."), "4");
}

TEST_F(VarnikSettingsFile, AFileThatCannotBeWrittenRaisesAndStays)
{
    auto F = Form();
    FillKnownImage(*F);
    // The export does not create missing folders. It reports failure by an exception, where a
    // refused import shows a box and returns false.
    EXPECT_THROW(F->ExportSettings(Path("no/such/folder/x.pmt"), false), std::runtime_error);
}

// The holiday years are checked as the other fields are: a span over the meter's ten years
// refuses the file, naming the last year, and the window keeps what it had.
TEST_F(VarnikSettingsFile, AHolidaySpanOverTenYearsRefusesTheFile)
{
    const QString File = Path("span.pmt");
    {
        auto Writer = Form(imB);
        FillKnownImage(*Writer);
        // Keeps the register count in step with the list, so that it gives the import no reason of
        // its own to refuse the file.
        Writer->Settings.SetStr(u"Log1_Registers", QStringLiteral("4"));   // as its list holds
        Writer->Settings.SetStr(u"HolidayStartYear", QStringLiteral("2020"));
        Writer->Settings.SetStr(u"HolidayEndYear", QStringLiteral("2035"));
        // The export writes the span from 2020 to 2035 without objecting; the check comes at the
        // import.
        Writer->ExportSettings(File, false);
    }
    auto F = Form(imB);
    FillKnownImage(*F);
    const TVarnikSettings Before = F->Settings;
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(F->ImportSettings(File));
    ASSERT_EQ(Prompts.texts().size(), 1);
    EXPECT_TRUE(Prompts.texts().first().contains(QStringLiteral("HolidayEndYear")))
        << Prompts.texts().first().toStdString();
    EXPECT_TRUE(F->Settings == Before);
}
