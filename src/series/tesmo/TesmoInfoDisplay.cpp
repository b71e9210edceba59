// The device information blocks: identification, expansion module, serial number, vendor
// texts, frequency, temperature, run times, clock, and the wiring check, seal and tariff.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/TesmoTypes.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/settingsfile/ValueRules.h"

#include <QColor>

namespace {

QString Printable(const QString &Text)
{
    return TMeterIdentification::PrintableText(Text);
}

// Characters From (1-based) .. From + Count - 1 of the block, two per register, high byte first.
QString Chars(const QVector<quint16> &Words, int From, int Count)
{
    // From counts characters from 1 and mid() from 0, hence the minus one: From 33 starts at
    // register 16. A block that ends early gives a shorter text, not an error.
    return TMeterIdentification::FromRegisters(Words).mid(From - 1, Count);
}

QString UpToNul(const QString &Text)
{
    // A text without a NUL is kept whole, as when a name fills its field; a NUL in first place
    // gives an empty text.
    const qsizetype Nul = Text.indexOf(QChar(0));
    return Nul < 0 ? Text : Text.left(Nul);
}

// "20YY-MM-DD" of six characters YYMMDD, shown as received.
QString ReleaseDate(const QString &YYMMDD)
{
    // "240310" becomes "2024-03-10". The century is fixed and the characters are not checked, so
    // missing digits still leave the dashes in place.
    return QStringLiteral("20") + YYMMDD.mid(0, 2) + QLatin1Char('-') + YYMMDD.mid(2, 2)
        + QLatin1Char('-') + YYMMDD.mid(4, 2);
}

QString ModelNameOfIdent(const QString &Text)
{
    // The model is looked up from the whole identification text, not from the four type characters
    // shown before it.
    const TTesmoModel Model = TesmoModelOfIdent(Text);
    return Model == lmUnknown ? QStringLiteral("Unknown") : TesmoModelName(Model);
}

// The names of the identification labels on one page class.
struct TIdentLabels
{
    const char *Type;
    const char *Hardware;
    // True adds the model name in brackets after the type.
    bool WithModelName;
};

void PutIdentification(const TTesmoBlock &Block, TPageDisplay &Page, const TIdentLabels &Labels)
{
    // The text is laid out by position: characters 0..3 type, 4..7 hardware, 8..11 software,
    // 12..17 release date, which is nine registers in all.
    const QString Text = TMeterIdentification::FromRegisters(Block.Words);
    QString Type = Printable(Text.left(4));
    if (Labels.WithModelName)
        Type += QStringLiteral(" (") + ModelNameOfIdent(Text) + QLatin1Char(')');
    Page.SetText(QLatin1String(Labels.Type), Type);
    Page.SetText(QLatin1String(Labels.Hardware), Printable(Text.mid(4, 4)));
    // These two labels have the same name on each page class, so TIdentLabels does not carry them.
    Page.SetText(QStringLiteral("LabelSoftVersion"), Printable(Text.mid(8, 4)));
    Page.SetText(QStringLiteral("LabelReleaseDate"), ReleaseDate(Text.mid(12, 6)));
}

// The module name by the first character; empty for another.
QString ModuleName(QChar First)
{
    if (First == QLatin1Char('E'))
        return QStringLiteral("Pluvex-Net");
    if (First == QLatin1Char('P'))
        return QStringLiteral("Pluvex-Profi");
    // The empty name doubles as the "no module" answer both module decoders test for.
    return QString();
}

// A module version of three characters, "." after the first ("101" -> "1.01").
QString ModuleVersion(const QString &Three)
{
    QString Version = Printable(Three);
    // QString::insert pads a string shorter than the position with blanks, so without this test an
    // empty version would show as a blank and a point.
    if (!Version.isEmpty())
        Version.insert(1, QLatin1Char('.'));
    return Version;
}

// Both module blocks begin with the same eight characters: two of type, three of hardware version,
// three of software version. "E1101102" gives type "E1" with versions "1.01" and "1.02".
void PutModule(const QString &Text, const QString &Name, TPageDisplay &Page)
{
    const QString Type = Printable(Text.left(2));
    Page.SetText(QStringLiteral("LabelModuleType"),
                 Type.isEmpty() ? Type : Type + QStringLiteral(" (") + Name + QLatin1Char(')'));
    Page.SetText(QStringLiteral("LabelMoHardVersion"), ModuleVersion(Text.mid(2, 3)));
    Page.SetText(QStringLiteral("LabelMoSoftVersion"), ModuleVersion(Text.mid(5, 3)));
}

qint32 SignedPair(const QVector<quint16> &Words, int First)
{
    // Takes the registers First and First + 1; the cast reads the 32 bits as signed, so 0xFFFFFFFF
    // becomes -1.
    return qint32(ValueRules::U32(Words.at(First), Words.at(First + 1)));
}

// Divisor is a double so that the division keeps the fraction: 12345 with divisor 10 and one
// decimal gives "1234.5 Hours". Decimals and Divisor have to be chosen together, 1 with 10 and 2
// with 100.
QString Hours(const QVector<quint16> &Words, int First, int Decimals, double Divisor)
{
    return FormatFixed(SignedPair(Words, First) / Divisor, Decimals) + QStringLiteral(" Hours");
}

// Indexed by the weekday register, 0 being Sunday. The comma belongs to the entry, so a clock
// without a valid weekday ends cleanly after the seconds.
const char *const WeekdayTexts[] = {", SUN", ", MON", ", TUE", ", WED", ", THU", ", FRI", ", SAT"};

// Year, month, day, hour, minute, second, weekday from First: "2024-03-10 07:05:09, SUN".
QString ClockWithWeekday(const QVector<quint16> &W, int First)
{
    QString Text = QString::number(W.at(First)) + QLatin1Char('-')
        + TMeterTextHelpers::FormatTwoDigits(W.at(First + 1)) + QLatin1Char('-')
        + TMeterTextHelpers::FormatTwoDigits(W.at(First + 2)) + QLatin1Char(' ')
        + TMeterTextHelpers::FormatTwoDigits(W.at(First + 3)) + QLatin1Char(':')
        + TMeterTextHelpers::FormatTwoDigits(W.at(First + 4)) + QLatin1Char(':')
        + TMeterTextHelpers::FormatTwoDigits(W.at(First + 5));
    const int Weekday = W.at(First + 6);
    // The register is unsigned, so the upper bound is the only one to test; 7 and above leave the
    // weekday out.
    if (Weekday < 7)
        Text += QLatin1String(WeekdayTexts[Weekday]);
    return Text;
}

// The problems of the wiring check word, in the order shown.
const std::pair<int, const char *> WiringBits[] = {
    {14, "V A lacked phase"}, {13, "V B lacked phase"}, {12, "V C lacked phase"},
    {10, "V A wired error"},  {9, "V B wired error"},   {8, "V C wired error"},
    {6, "I A reversed"},      {5, "I B reversed"},      {4, "I C reversed"},
    {2, "I A wired error"},   {1, "I B wired error"},   {0, "I C wired error"},
};

// Indexed by the tariff register, codes 0..3; the bound in DecodeWiringSealAndTariff must follow
// the length of this table.
const char *const TariffTexts[] = {"Sharp", "Peak", "Valley", "Normal"};

const int SealedCode = 10;

}  // namespace

QString TesmoWiringCheckText(quint16 Word)
{
    QString Text;
    // Lines come in table order, not bit order, and each ends with a line break, the last
    // included. 0x4040 has bits 14 and 6 set and gives "V A lacked phase", then "I A reversed".
    for (const auto &[Bit, Problem] : WiringBits)
        if (Word & (1u << Bit))
            Text += QLatin1String(Problem) + QStringLiteral("\r\n");
    // Bits 3, 7, 11 and 15 have no entry, so a word with only those set also reads "OK".
    return Text.isEmpty() ? QStringLiteral("OK") : Text;
}

void DecodeIdentificationQF(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // On this page class the type goes to LabelDevName and the hardware characters to
    // LabelFirmVersion.
    PutIdentification(Block, Display.Page, {"LabelDevName", "LabelFirmVersion", true});
}

void DecodeIdentificationQC(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutIdentification(Block, Display.Page, {"LabelDevType", "LabelHardVersion", true});
}

void DecodeIdentificationQF3(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutIdentification(Block, Display.Page, {"LabelDevType", "LabelHardVersion", false});
}

// A first character naming no module leaves the labels as they are.
void DecodeModuleOld(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // Four registers. The block must hold at least one, because at(0) needs a character to exist.
    const QString Text = Chars(Block.Words, 1, 8);
    const QString Name = ModuleName(Text.at(0));
    if (!Name.isEmpty())
        PutModule(Text, Name, Display.Page);
}

// A first character naming no module shows "--" in the four labels.
void DecodeModuleNew(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // Seven registers: the eight characters PutModule reads, then six of release date.
    const QString Text = Chars(Block.Words, 1, 14);
    const QString Name = ModuleName(Text.at(0));
    TPageDisplay &Page = Display.Page;
    if (Name.isEmpty()) {
        // Overwriting all four labels keeps the data of a module shown earlier from remaining,
        // unlike in DecodeModuleOld.
        for (const char *Label : {"LabelModuleType", "LabelMoHardVersion", "LabelMoSoftVersion",
                                  "LabelMoReleaseDate"})
            Page.SetText(QLatin1String(Label), QStringLiteral("--"));
        return;
    }
    PutModule(Text, Name, Page);
    Page.SetText(QStringLiteral("LabelMoReleaseDate"), ReleaseDate(Text.mid(8, 6)));
}

void DecodeSerialNumber(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // Sixteen registers; the cut at the first NUL keeps the unused rest of the field off the
    // label.
    Display.Page.SetText(QStringLiteral("LabelSerialNo"), UpToNul(Chars(Block.Words, 1, 32)));
}

void DecodeVendorTexts(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    TPageDisplay &Page = Display.Page;
    // Three fields lie back to back: registers 0..15, 16..31 and 32..39, the last one half as long
    // as the others.
    Page.SetText(QStringLiteral("LabelManufacturer"), UpToNul(Chars(Block.Words, 1, 32)));
    Page.SetText(QStringLiteral("LabelModel"), UpToNul(Chars(Block.Words, 33, 32)));
    Page.SetText(QStringLiteral("LabelOptions"), UpToNul(Chars(Block.Words, 65, 16)));
}

void DecodeSystemFrequency(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // Only code 1 means 60 Hz; every other value shows 50 Hz.
    Display.Page.SetText(QStringLiteral("LabelSysFreq"),
                         Block.Words.at(0) == 1 ? QStringLiteral("60 Hz") : QStringLiteral("50 Hz"));
}

void DecodeDeviceTemperature(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // The register holds signed tenths of a degree: 253 shows as 25.3 and 0xFFF6 as -1.0.
    Display.Page.SetText(QStringLiteral("LabelDevTemp"),
                         FormatFixed(ValueRules::S16(Block.Words.at(0)) / 10.0, 1) + QLatin1Char(' ')
                             + DegreeCelsiusText());
}

// Shown by the view only while the module label names a Pluvex-Profi module.
void DecodeProfibusAddress(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // An empty block sets neither the address nor the action.
    if (Block.Words.isEmpty())
        return;
    // No label is set here: the address travels in Display and the action asks the view to show
    // it, since the condition depends on a label this decoder cannot read.
    Display.ProfibusAddress = QString::number(Block.Words.at(0));
    Display.Actions << TTesmoViewAction::ShowProfibusAddress;
}

void DecodeRunTimes(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // Two register pairs in tenths of an hour, the device's at 0 and the load's at 2.
    Display.Page.SetText(QStringLiteral("LabelDevRunTime"), Hours(Block.Words, 0, 1, 10));
    Display.Page.SetText(QStringLiteral("LabelLoadRunTime"), Hours(Block.Words, 2, 1, 10));
}

void DecodeDeviceRunTime(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelDevRunTime"), Hours(Block.Words, 0, 1, 10));
}

// Six registers: no weekday, the hour not padded.
void DecodeClockNoWeekday(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    // The precision in "%.2d" pads with zeros, so the same moment reads "2024-03-10 7:05:09" here
    // and has "07" in ClockWithWeekday.
    Display.Page.SetText(QStringLiteral("LabelDeviceTime"),
                         QString::asprintf("%.4d-%.2d-%.2d %d:%.2d:%.2d", W.at(0), W.at(1), W.at(2),
                                           W.at(3), W.at(4), W.at(5)));
}

void DecodeClock(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelDeviceTime"), ClockWithWeekday(Block.Words, 0));
}

void DecodeClockAndRunTimes(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // The clock takes registers 0..6 and three pairs in hundredths of an hour follow at 7, 9 and
    // 11, so the block must hold thirteen registers.
    TPageDisplay &Page = Display.Page;
    Page.SetText(QStringLiteral("LabelDeviceTime"), ClockWithWeekday(Block.Words, 0));
    Page.SetText(QStringLiteral("LabelDevTotalRunTime"), Hours(Block.Words, 7, 2, 100));
    Page.SetText(QStringLiteral("LabelLoadRunTime"), Hours(Block.Words, 9, 2, 100));
    Page.SetText(QStringLiteral("LabelDevRunTime"), Hours(Block.Words, 11, 2, 100));
}

void DecodeWiringSealAndTariff(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    TPageDisplay &Page = Display.Page;
    const QVector<quint16> &W = Block.Words;
    Page.SetText(QStringLiteral("MemoWiringCheck"), TesmoWiringCheckText(W.at(0)));
    // Any code other than SealedCode counts as open, and the colour follows the same test.
    const bool Sealed = W.at(1) == SealedCode;
    Page.SetText(QStringLiteral("LabelSealStatus"), Sealed ? QStringLiteral("Sealed") : QStringLiteral("Open"),
                 Sealed ? QColor(Qt::red) : QColor(Qt::blue));
    // The bound protects the table access; a code of 4 or more gives the label an empty text
    // instead of leaving the previous tariff standing.
    Page.SetText(QStringLiteral("LabelCurrentTariff"),
                 W.at(2) < 4 ? QString::fromLatin1(TariffTexts[W.at(2)]) : QString());
}
