// Import and Update of a Tesmo C at "3.01" on a real network connection to the simulated meter:
// the device settings file is imported and every group sent; a second window that never saw the
// file then reads the meter's settings back, and its export holds what the file held.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A Tesmo C at "3.01" with every settings block its groups write, all registers 0 but those of
// its identification and General, and the Real-Time Metering page it polls once identified. Its
// PT and CT ratios are those of the file: a digital output's alarm setpoint goes out scaled by
// the ratios the window read last, before the General group has changed them.
QString ZeroedMeterImage()
{
    return TesmoMeterImage(TesmoC301)
        + QStringLiteral("unit 5\n"
                         "hr 0x1006 = 1 34464 1000 500 5 200 5\n"   // PT 10000.0 / 100.0, CT
                         "hr 0x2180 = 0*98\n"     // Real-Time Metering
                         "hr 0x1100 = 0*778\n"    // time of use, the holiday range
                         "hr 0x1500 = 0*920\n"    // ten years of holidays
                         "hr 0xF600 = 0*150\n"    // holiday codes
                         "hr 0x1C02 = 0*14\n"     // network module: restart, IP settings
                         "hr 0x1D00 = 0*170\n");  // network module: description .. mail server
}

const QString RealTimePageRead = QStringLiteral("01,03,21,80,00,62");

QString GoldenFile(const char *Name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/tesmo/data/") + QLatin1String(Name);
}

// The lines of one section of a device settings file.
QStringList SectionLines(const QString &FileName, const QString &Section)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList Lines;
    bool In = false;
    for (const QString &Line : QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'))) {
        if (Line.startsWith(QLatin1Char('[')))
            In = Line == QLatin1Char('[') + Section + QLatin1Char(']');
        else if (In && !Line.isEmpty())
            Lines << Line;
    }
    return Lines;
}

class TesmoImportAndUpdateOnLink : public TesmoLinkTest
{
protected:
    TesmoImportAndUpdateOnLink() : TesmoLinkTest(ZeroedMeterImage()) {}
};

}  // namespace

TEST_F(TesmoImportAndUpdateOnLink, TheMeterHoldsWhatTheFileHeld)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234"; }));
    ASSERT_EQ(Form->FirmwareText, "3.01");

    const QString File = GoldenFile("TesmoC301Meter.pmt");
    // The file's voltage-fail level lies below the page's range (20..100): a window takes it
    // only as the level it holds, as one that read it from this meter does.
    Form->Settings.SetStr(u"VFailLevel", QStringLiteral("15"));
    ASSERT_TRUE(Form->ImportSettings(File));
    const qsizetype Queued = Form->CommandQueue.size();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234"));   // the gate, once
    Prompts.setDefault(PromptNo);                      // no module restarts
    Form->SendAllSettings();
    EXPECT_EQ(Prompts.texts().count("Input device password:"), 1);
    EXPECT_EQ(Form->SettingsPath, "Net Module 2");
    QStringList ReadBacks;
    for (const QString &Request : Form->CommandQueue.mid(Queued))
        if (Request.section(QLatin1Char(','), 1, 1) == QLatin1String("03"))
            ReadBacks << Request;
    ASSERT_FALSE(ReadBacks.isEmpty());
    Form->CommandQueue << RealTimePageRead;
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty(); }, 30000));
    EXPECT_EQ(Form->ErrorCount, 0);

    // A window of its own reads the meter's settings back.
    TFormTesmoForm *Check = AddTesmo(6, 5, QStringLiteral("Check"));
    ASSERT_NE(Check, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Check->FirmwareText == "3.01" && Check->PriorityQueue.isEmpty(); }));
    // A request is taken from the queue when it is sent: the page read after the read-backs
    // leaves the queue only once the last of them has been answered.
    Check->CommandQueue << ReadBacks << RealTimePageRead;
    ASSERT_TRUE(WaitFor([&] { return Check->CommandQueue.isEmpty(); }, 30000));
    EXPECT_EQ(Check->ErrorCount, 0);
    EXPECT_EQ(Check->Settings.Str(u"RatedU"), Form->Settings.Str(u"RatedU"));

    QTemporaryDir Dir;
    const QString ReadBack = Dir.filePath(QStringLiteral("readback.pmt"));
    Check->ExportSettings(ReadBack, false);
    const QStringList Expected = SectionLines(File, QStringLiteral("Tesmo C"));
    ASSERT_GT(Expected.size(), 800);
    const QStringList Got = SectionLines(ReadBack, QStringLiteral("Tesmo C"));
    QStringList Differing;
    for (const QString &Line : Expected)
        if (!Got.contains(Line))
            Differing << QStringLiteral("file: ") + Line;
    for (const QString &Line : Got)
        if (!Expected.contains(Line))
            Differing << QStringLiteral("meter: ") + Line;
    EXPECT_EQ(Differing.join(QLatin1Char('\n')).toStdString(), std::string());

    EXPECT_TRUE(Got == Expected) << "the keys come in another order";
}

namespace {

// The register writes (functions 0x10 and 0x6A) the simulator received, TCP frames with their
// MBAP header.
QStringList WritesReceived(const MeterSimulator &Sim)
{
    QStringList Writes;
    for (const QString &Frame : Sim.requests()) {
        const QString Function = Frame.section(QLatin1Char(' '), 7, 7);
        if (Function == QLatin1String("10") || Function == QLatin1String("6A"))
            Writes << Frame;
    }
    return Writes;
}

}  // namespace

// Send All is all or nothing on the wire: a group refused with its message, or a late group
// whose field does not convert, leaves the meter without a single write of any group.
TEST_F(TesmoImportAndUpdateOnLink, ARefusedGroupSendsNoWriteOfAnyGroup)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234"; }));
    const QString File = GoldenFile("TesmoC301Meter.pmt");
    struct Case
    {
        const char16_t *Key;
        const char *Value;
        const char *Group;
    };
    const Case Cases[] = {
        {u"Address", "248", "General"},
        {u"HolidayEndYear", "2035", "TOU Holiday"},
        {u"MNet_WebPort", "", "Net Module"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Group);
        Form->Settings.SetStr(u"VFailLevel", QStringLiteral("15"));   // as above
        ASSERT_TRUE(Form->ImportSettings(File));
        if (QString::fromUtf16(C.Key) == QLatin1String("HolidayEndYear"))
            Form->Settings.SetStr(u"HolidayStartYear", QStringLiteral("2020"));
        Form->Settings.SetStr(QString::fromUtf16(C.Key), QLatin1String(C.Value));
        Sim.clearRequests();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234"));   // the gate, once
        Prompts.setDefault(PromptNo);
        try {
            Form->SendAllSettings();
        } catch (const std::exception &) {
            // the unconvertible field: its error goes on to the command's box
        }
        EXPECT_EQ(Form->SettingsPath, C.Group);
        // Some turns of the page's reads after the command, then not one write.
        Form->CommandQueue << RealTimePageRead << RealTimePageRead;
        ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty(); }, 30000));
        EXPECT_EQ(WritesReceived(Sim), QStringList());
    }
}
