/*
 * Turns one block of registers read from the device into label texts, table cells and a reload
 * flag for the page on show. DecodeKelvonBlock asks FindKelvonDisplayRow for the table row that
 * fits the start register, word count, line and page class, and calls that row's decoder, which
 * writes into the caller's TKelvonDisplay. The exact counts in the table are also the decoders'
 * bounds check: they index Words directly, so a row must not admit a count shorter than its
 * decoder reads.
 */
#include "series/kelvon/KelvonDisplay.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/device/PageClasses.h"
#include "shell/settingsfile/ValueRules.h"

#include <algorithm>

namespace {

using TKelvonText = QString (*)(quint16 Hi, quint16 Lo);
using KV = TKelvonValueText;

// Each line owns the bit at its model number, the same bit FindKelvonDisplayRow tests, so kmA and
// kmB must stay distinct and below the width of unsigned.
constexpr unsigned KelvonRowA = 1u << kmA, KelvonRowB = 1u << kmB;
constexpr unsigned KelvonRowAny = KelvonRowA | KelvonRowB;

const QColor KelvonCounterColour(Qt::blue);

// Word is an index into the block, not a register address: Word 6 in a block that starts at 0x0200
// means the registers 0x0206 and 0x0207, high word first.
void KelvonPair(TPageDisplay &Page, const char *Label, const QVector<quint16> &Words, int Word,
                TKelvonText Text, const QColor &Colour = QColor())
{
    Page.SetText(QLatin1String(Label), Text(Words.at(Word), Words.at(Word + 1)), Colour);
}

void KelvonAnalogPair(const TKelvonBlock &Block, TPageDisplay &Page, const char *Label, int Word)
{
    Page.SetText(QLatin1String(Label),
                 Block.Device.AnalogOutputRegText(Block.Words.at(Word), Block.Words.at(Word + 1)));
}

// Ignores the words: the page takes its values from the settings image, which must hold the new
// block before the flag is acted on.
void KelvonLoadSettings(const TKelvonBlock &, TKelvonDisplay &Display)
{
    Display.LoadSettings = true;
}

void KelvonEnergyA(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    KelvonPair(Display.Page, "LabelEp_total", Block.Words, 0, &KV::EnergyRegText);
}

void KelvonRealTimeA(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    TPageDisplay &Page = Display.Page;
    KelvonPair(Page, "LabelVa", Block.Words, 0, &KV::VoltageRegText);
    KelvonPair(Page, "LabelIa", Block.Words, 2, &KV::CurrentRegText);
    KelvonAnalogPair(Block, Page, "LabelAO", 4);
    KelvonPair(Page, "LabelPsum", Block.Words, 6, &KV::PowerRegText);
}

// A counter input shows its count (with its reset); a state input is left to the input answers.
void KelvonRealTimeB(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    TPageDisplay &Page = Display.Page;
    KelvonPair(Page, "LabelVa", Block.Words, 0, &KV::VoltageRegText);
    KelvonPair(Page, "LabelIa", Block.Words, 2, &KV::CurrentRegText);
    KelvonPair(Page, "LabelPsum", Block.Words, 4, &KV::PowerRegText);
    KelvonAnalogPair(Block, Page, "LabelAO1", 6);
    KelvonAnalogPair(Block, Page, "LabelAO2", 8);
    // The table admits 10 or 14 words. A block of 10 ends after the second analog output, so
    // reading the counters at 10 to 13 would run past its end.
    if (Block.Words.size() < 14)
        return;
    const TFormKelvonForm &Device = Block.Device;
    if (Device.DI1IsCounter == 1) {
        KelvonPair(Page, "LabelDI1", Block.Words, 10, &KV::CounterRegText, KelvonCounterColour);
        Page.SetShown(QStringLiteral("SpeedClearDI1"), true);
    }
    if (Device.DI2IsCounter == 1) {
        KelvonPair(Page, "LabelDI2", Block.Words, 12, &KV::CounterRegText, KelvonCounterColour);
        Page.SetShown(QStringLiteral("SpeedClearDI2"), true);
    }
}

void KelvonRunTimes(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const char *const Labels[] = {"LabelDevRunTime", "LabelLoadRunTime"};
    for (int I = 0; I < 2; ++I) {
        // The pair counts hundredths of an hour: a combined value of 12345 is shown as 123.45
        // Hours. Dividing by 100.0 keeps the fraction that an integer division would drop.
        const double Hours = ValueRules::U32(Block.Words.at(2 * I), Block.Words.at(2 * I + 1)) / 100.0;
        Display.Page.SetText(QLatin1String(Labels[I]), FormatFixed(Hours, 2) + QStringLiteral(" Hours"));
    }
}

// One register per field, padded with zeros by the precision: the words 2024, 3, 7, 9, 5, 0 give
// 2024-03-07 09:05:00.
void KelvonDeviceClock(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    Display.Page.SetText(QStringLiteral("LabelDeviceTime"),
                         QString::asprintf("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", W.at(0), W.at(1), W.at(2),
                                           W.at(3), W.at(4), W.at(5)));
}

void KelvonEnergiesB(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const char *const Energies[] = {"LabelE_imp", "LabelE_exp", "LabelE_total", "LabelE_net"};
    const char *const Charges[] = {"LabelQ_imp", "LabelQ_exp", "LabelQ_total", "LabelQ_net"};
    for (int I = 0; I < 4; ++I)
        KelvonPair(Display.Page, Energies[I], Block.Words, 2 * I, &KV::EnergyRegText);
    // A block of 8 words holds just the energies, and the charge labels get no new text. With 16
    // words the charge pairs follow from index 8, the last at 14 and 15.
    if (Block.Words.size() < 16)
        return;
    for (int I = 0; I < 4; ++I)
        KelvonPair(Display.Page, Charges[I], Block.Words, 8 + 2 * I, &KV::ChargeRegText);
}

// Three channels of five words: the float value, then the packed time stamp. The maxima fill
// the columns 1 and 2 of the rows, the minima 3 and 4.
void KelvonMaxMin(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const TKelvonText Texts[] = {&KV::VoltageRegText, &KV::CurrentRegText, &KV::PowerRegText};
    // The start register alone tells maxima from minima. For 0x0460, channel 1 has Base 5: words 5
    // and 6 give the current in column 3, words 7 to 9 its time in column 4.
    const int Column = Block.Start == 0x0400 ? 1 : 3;
    const QVector<quint16> &W = Block.Words;
    for (int Channel = 0; Channel < 3; ++Channel) {
        const int Base = 5 * Channel;
        const QString List = QStringLiteral("ListViewMaxMin");
        Display.Page.SetCell(List, Channel, Column, Texts[Channel](W.at(Base), W.at(Base + 1)));
        Display.Page.SetCell(List, Channel, Column + 1,
                             FormatPackedTimeStamp(W.at(Base + 2), W.at(Base + 3), W.at(Base + 4)));
    }
}

void KelvonIdentification(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const QString Text = TMeterIdentification::FromRegisters(Block.Words);
    auto Piece = [&Text](int From, int Length) {
        return TMeterIdentification::PrintableText(Text.mid(From, Length));
    };
    TPageDisplay &Page = Display.Page;
    Page.SetText(QStringLiteral("LabelDevType"), KelvonDeviceTypeText(Text));
    Page.SetText(QStringLiteral("LabelHardVersion"), Piece(4, 4));
    Page.SetText(QStringLiteral("LabelSoftVersion"), Piece(8, 4));
    Page.SetText(QStringLiteral("ModifyDate"), QStringLiteral("20") + Piece(12, 6));
}

void KelvonSerialNumber(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    QString Serial = TMeterIdentification::FromRegisters(Block.Words);
    const qsizetype Nul = Serial.indexOf(QChar(0));
    // truncate treats a negative position as zero, so without this test a serial number that has
    // no NUL would be emptied.
    if (Nul >= 0)
        Serial.truncate(Nul);
    Display.Page.SetText(QStringLiteral("labelSerial"), Serial);
}

// Word 0 chooses current or voltage, word 1 whether the range starts above zero: 1 and 0 give 0 ~
// 20mA, 0 and 1 give 1 ~ 5V. Any value other than 1 counts as 0.
void KelvonAOTypeB(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    const bool Current = Block.Words.at(0) == 1;
    const bool Offset = Block.Words.at(1) == 1;
    const char *Text = Current ? (Offset ? "4 ~ 20mA" : "0 ~ 20mA") : (Offset ? "1 ~ 5V" : "0 ~ 5V");
    Display.Page.SetText(QStringLiteral("LabelAOType"), QLatin1String(Text));
}

// Shares the start register 0xF200 with KelvonAOTypeB but not its coding: here 1 means voltage and
// any other value 4 ~ 20mA, so the two decoders can't be merged.
void KelvonAOTypeA(const TKelvonBlock &Block, TKelvonDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelAOType"),
                         QLatin1String(Block.Words.at(0) == 1 ? "0 ~ 5V" : "4 ~ 20mA"));
}

// The data-log page's own blocks (layout, records, status) are decoded by that page.
const TKelvonDisplayRow KelvonDisplayTable[] = {
    {0x0100, {21}, KelvonRowA, "TFrameQKA_GeneralSettings", &KelvonLoadSettings},
    {0x0100, {34}, KelvonRowB, "TFrameQKB_GeneralSettings", &KelvonLoadSettings},
    {0x0115, {2}, KelvonRowAny, "TFrameQKA_RTMetering", &KelvonEnergyA},
    {0x0117, {2}, KelvonRowAny, "TFrameQKA_GeneralSettings", &KelvonLoadSettings},
    {0x0125, {1}, KelvonRowAny, "TFrameQKB_GeneralSettings", &KelvonLoadSettings},
    {0x0200, {8}, KelvonRowA, "TFrameQKA_RTMetering", &KelvonRealTimeA},
    {0x0200, {10, 14}, KelvonRowB, "TFrameQKB_RTMetering", &KelvonRealTimeB},
    {0x0280, {4}, KelvonRowAny, "TFrameQK_DeviceInfo", &KelvonRunTimes},
    {0x0284, {6}, KelvonRowAny, "TFrameQK_DeviceInfo", &KelvonDeviceClock},
    {0x0300, {8, 16}, KelvonRowAny, "TFrameQKB_RTMetering", &KelvonEnergiesB},
    {0x0400, {15}, KelvonRowAny, "TFrameQKB_RTMetering", &KelvonMaxMin},
    {0x0460, {15}, KelvonRowAny, "TFrameQKB_RTMetering", &KelvonMaxMin},
    {0x0500, {37}, KelvonRowAny, "TFrameQKB_DataLogSettings", &KelvonLoadSettings},
    {0xF000, {9}, KelvonRowAny, "TFrameQK_DeviceInfo", &KelvonIdentification},
    {0xF040, {16}, KelvonRowAny, "TFrameQK_DeviceInfo", &KelvonSerialNumber},
    {0xF200, {9, 10}, KelvonRowB, "TFrameQK_DeviceInfo", &KelvonAOTypeB},
    {0xF200, {6}, KelvonRowA, "TFrameQK_DeviceInfo", &KelvonAOTypeA},
};

}  // namespace

std::span<const TKelvonDisplayRow> KelvonDisplayRows()
{
    return KelvonDisplayTable;
}

const TKelvonDisplayRow *FindKelvonDisplayRow(quint16 Start, int WordCount, int Line,
                                              const QStringList &PageClasses)
{
    // Line is a shift count below, and a negative or too large count is undefined in C++, so other
    // values leave before the loop.
    if (Line != kmA && Line != kmB)
        return nullptr;
    // The first row that passes every test wins. For 0x0100 with 34 words on kmB, the first row
    // fails on its line and count, and the second is taken if TFrameQKB_GeneralSettings is among
    // the classes.
    for (const TKelvonDisplayRow &Row : KelvonDisplayTable) {
        if (Row.Start == Start && (Row.Lines >> Line & 1)
            && std::find(Row.Counts.begin(), Row.Counts.end(), WordCount) != Row.Counts.end()
            && PageClasses.contains(QLatin1String(Row.PageClass)))
            return &Row;
    }
    return nullptr;
}

void DecodeKelvonBlock(const TFormKelvonForm &Device, const QStringList &PageClasses,
                       quint16 Start, const QVector<quint16> &Words, TKelvonDisplay &Display)
{
    // The block is a temporary made of references to the caller's objects and ends with the call,
    // so a decoder must not keep it. SubType serves as the line.
    if (const TKelvonDisplayRow *Row = FindKelvonDisplayRow(Start, int(Words.size()), Device.SubType, PageClasses))
        Row->Decode({Device, Start, Words}, Display);
}

QString KelvonDeviceTypeText(const QString &IdentText)
{
    const QString Code = TMeterIdentification::ModelCode(IdentText);
    // A text shorter than four characters gives a null QChar, which fits none of the HF rows but
    // leaves the GA, GB and GC rows open.
    const QChar Variant = IdentText.size() >= 4 ? IdentText.at(3) : QChar();
    struct TKelvonModelName
    {
        const char *Code;
        char Variant;   // 0: any
        const char *Name;
    };
    static const TKelvonModelName Names[] = {
        {"GA", 0, "Kelvon AR"}, {"GB", 0, "Kelvon AM"}, {"GC", 0, "Kelvon AP"},
        {"HF", '1', "Kelvon BR"}, {"HF", '2', "Kelvon BM"}, {"HF", '3', "Kelvon BP"},
    };
    QString Name = QStringLiteral("Unknown");
    // Code and variant must both fit: HF with '2' gives Kelvon BM, HF with '4' stays Unknown. The
    // loop runs on after a match, so the last fitting row would win if rows ever overlapped.
    for (const TKelvonModelName &Row : Names)
        if (Code == QLatin1String(Row.Code) && (Row.Variant == 0 || Variant == QLatin1Char(Row.Variant)))
            Name = QLatin1String(Row.Name);
    return TMeterIdentification::PrintableText(IdentText.left(4)) + QStringLiteral(" (") + Name
        + QLatin1Char(')');
}
