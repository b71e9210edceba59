/*
 * Turns register blocks read from an Ostrelin meter into label texts, list cells, chart bars and
 * flags. DecodeOstrelinBlock compares a block's start, length and page class with each row of
 * OstrelinDisplayTable and calls the decoder of every row that fits. The decoders write only to
 * the TOstrelinDisplay they are given and take scaling and formats from the device's conversion
 * methods. They index the words without checking the length, so each relies on the register count
 * in its table row.
 */
#include "series/ostrelin/OstrelinDisplay.h"

#include "comm/protocol/glbMain.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/device/PageClasses.h"

namespace {

using TOstrelinRegText = QString (TOstrelinValueConversion::*)(int Raw) const;
using OstrelinConv = TOstrelinValueConversion;

// Pairs a label with the conversion method for its register. The method is a member pointer, so it
// is called on the device of the block and uses that device's scaling.
struct TOstrelinLabelText
{
    const char *Label;
    TOstrelinRegText Text;
};

// The Real-Time block at 0x0130, register by register.
const TOstrelinLabelText OstrelinRealTimeLabels[] = {
    {"LabelFreq", &OstrelinConv::FormatFrequency},
    {"LabelVa", &OstrelinConv::FormatVoltage},        {"LabelVb", &OstrelinConv::FormatVoltage},
    {"LabelVc", &OstrelinConv::FormatVoltage},        {"LabelVnavg", &OstrelinConv::FormatVoltage},
    {"LabelVab", &OstrelinConv::FormatVoltage},       {"LabelVbc", &OstrelinConv::FormatVoltage},
    {"LabelVca", &OstrelinConv::FormatVoltage},       {"LabelVlavg", &OstrelinConv::FormatVoltage},
    {"LabelIa", &OstrelinConv::FormatCurrent},        {"LabelIb", &OstrelinConv::FormatCurrent},
    {"LabelIc", &OstrelinConv::FormatCurrent},        {"LabelIavg", &OstrelinConv::FormatCurrent},
    {"LabelIn", &OstrelinConv::FormatCurrent},
    {"LabelPa", &OstrelinConv::FormatActivePower},    {"LabelPb", &OstrelinConv::FormatActivePower},
    {"LabelPc", &OstrelinConv::FormatActivePower},    {"LabelPsum", &OstrelinConv::FormatActivePower},
    {"LabelQa", &OstrelinConv::FormatReactivePower},  {"LabelQb", &OstrelinConv::FormatReactivePower},
    {"LabelQc", &OstrelinConv::FormatReactivePower},  {"LabelQsum", &OstrelinConv::FormatReactivePower},
    {"LabelSa", &OstrelinConv::FormatApparentPower},  {"LabelSb", &OstrelinConv::FormatApparentPower},
    {"LabelSc", &OstrelinConv::FormatApparentPower},  {"LabelSsum", &OstrelinConv::FormatApparentPower},
    {"LabelPFa", &OstrelinConv::FormatPowerFactor},   {"LabelPFb", &OstrelinConv::FormatPowerFactor},
    {"LabelPFc", &OstrelinConv::FormatPowerFactor},   {"LabelPFsum", &OstrelinConv::FormatPowerFactor},
    {"LabelUnbalV", &OstrelinConv::FormatUnbalance},  {"LabelUnbalI", &OstrelinConv::FormatUnbalance},
    {"LabelLoadType", &OstrelinConv::FormatLoadType},
    {"LabelDmdP", &OstrelinConv::FormatActivePower},  {"LabelDmdQ", &OstrelinConv::FormatReactivePower},
    {"LabelDmdS", &OstrelinConv::FormatApparentPower},
};

// In the order of the 32-bit counters in the energy block. OstrelinEnergies picks active or
// reactive by index, so moving a name here also means changing its test.
const char *const OstrelinEnergyLabels[] = {
    "LabelEp_imp", "LabelEp_exp", "LabelEq_imp", "LabelEq_exp",
    "LabelEp_total", "LabelEp_net", "LabelEq_total", "LabelEq_net",
};

const char *const OstrelinTHDLabels[] = {
    "LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc", "LabelTHD_Vavg",
    "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic", "LabelTHD_Iavg",
};

const char *const OstrelinPhaseLetters[] = {"a", "b", "c"};

// Row for row parallel to OstrelinMaxMinTexts: both have 17 entries, and a quantity added to one
// needs its partner at the same index in the other.
const char *const OstrelinMaxMinChannelNames[] = {
    "Volts AN", "Volts BN", "Volts CN", "Volts AB", "Volts BC", "Volts CA", "I A", "I B", "I C",
    "Watt Total", "VAR Total", "VA Total", "Pwr Factor Total", "Frequency",
    "Watt Total (Demand)", "VAR Total (Demand)", "VA Total (Demand)",
};

// The value text of each Max and Min row, by its scaling class.
const TOstrelinRegText OstrelinMaxMinTexts[] = {
    &OstrelinConv::FormatVoltage,       &OstrelinConv::FormatVoltage,       &OstrelinConv::FormatVoltage,
    &OstrelinConv::FormatVoltage,       &OstrelinConv::FormatVoltage,       &OstrelinConv::FormatVoltage,
    &OstrelinConv::FormatCurrent,       &OstrelinConv::FormatCurrent,       &OstrelinConv::FormatCurrent,
    &OstrelinConv::FormatActivePower,   &OstrelinConv::FormatReactivePower, &OstrelinConv::FormatApparentPower,
    &OstrelinConv::FormatPowerFactor,   &OstrelinConv::FormatFrequency,
    &OstrelinConv::FormatActivePower,   &OstrelinConv::FormatReactivePower, &OstrelinConv::FormatApparentPower,
};

// One value register followed by the six of its time stamp. The 17 rows take 17 * 7 = 119
// registers, the length of the minima block; the maxima block has 120, and its last register is
// not read.
constexpr int OstrelinMaxMinRecord = 7;
// Status, value and six time stamp registers. Nine records and the leading register make 1 + 9 * 8
// = 73, the count in the display table.
constexpr int OstrelinAlarmRecord = 8;
constexpr int OstrelinAlarmRecords = 9;
// The top bit of the status tells "In" from "Out"; the other 15 bits are the alarm item.
constexpr quint16 OstrelinAlarmInBit = 0x8000;

// Reads the six registers from At on, so At + 5 must still lie inside the block.
QString OstrelinStamp(const QVector<quint16> &W, int At)
{
    return FormatTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2), W.at(At + 3), W.at(At + 4),
                           W.at(At + 5));
}

void OstrelinText(TOstrelinDisplay &Display, const char *Label, const QString &Text)
{
    Display.Page.SetText(QLatin1String(Label), Text);
}

// The words are ignored: the settings page loads from the device's image, which has already
// captured this block, so a flag is enough.
void OstrelinLoadSettings(const TOstrelinBlock &, TOstrelinDisplay &Display)
{
    Display.LoadSettings = true;
}

void OstrelinWiringPanels(const TOstrelinBlock &, TOstrelinDisplay &Display)
{
    Display.ShowWiringPanels = true;
}

void OstrelinRealTime(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    int Register = 0;
    // Row n of the label table reads register n. Its 36 rows match the 36 registers of the display
    // row; a label added without raising that count would read past the end of the block.
    for (const TOstrelinLabelText &Row : OstrelinRealTimeLabels)
        OstrelinText(Display, Row.Label, (Block.Device.*Row.Text)(Block.Words.at(Register++)));
}

void OstrelinEnergies(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    for (int I = 0; I < 8; ++I) {
        // Each energy takes two registers, high word first: energy 3 is in registers 6 and 7, and
        // eight energies use all 16.
        const quint16 Hi = Block.Words.at(2 * I);
        const quint16 Lo = Block.Words.at(2 * I + 1);
        // Indexes 0, 1, 4 and 5 are the Ep labels (import, export, total, net); the rest are the
        // Eq labels and need the reactive format.
        const bool Active = I == 0 || I == 1 || I == 4 || I == 5;
        OstrelinText(Display, OstrelinEnergyLabels[I],
                     Active ? Block.Device.FormatActiveEnergy(Hi, Lo)
                            : Block.Device.FormatReactiveEnergy(Hi, Lo));
    }
}

void OstrelinTHDTotals(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    for (int I = 0; I < 8; ++I)
        OstrelinText(Display, OstrelinTHDLabels[I], Block.Device.FormatPercent(Block.Words.at(I)));
}

// Per phase the orders 2..31; positions 0 and 1 are zero bars outside the axis.
void OstrelinSpectrum(const TOstrelinBlock &Block, TOstrelinDisplay &Display, int Stride,
                      const char *Quantity)
{
    // Stride is the number of registers per phase, and the 30 orders come first in each. With
    // stride 34, phase b has order 2 at register 34 and order 31 at register 63; the registers
    // left over belong to the detail decoders.
    for (int Phase = 0; Phase < 3; ++Phase) {
        // The two leading zeros make a bar's index equal to its harmonic order.
        QVector<double> Bars{0.0, 0.0};
        // The registers hold hundredths of a percent: 1234 becomes a bar of 12.34.
        for (int Order = 2; Order <= 31; ++Order)
            Bars << Block.Words.at(Stride * Phase + Order - 2) / 100.0;
        Display.Page.SetBars(QStringLiteral("SeriesTHD_%1%2")
                                 .arg(QLatin1String(Quantity), QLatin1String(OstrelinPhaseLetters[Phase])),
                             Bars);
    }
}

void OstrelinVoltageSpectrum(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    // Thirty orders and four detail values per phase: 3 * 34 = 102 registers.
    OstrelinSpectrum(Block, Display, 34, "V");
}

void OstrelinCurrentSpectrum(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    // One detail value fewer than for voltage: 3 * 33 = 99 registers.
    OstrelinSpectrum(Block, Display, 33, "I");
}

QString OstrelinPart(const char *Quantity, int Phase, const char *Part)
{
    // Builds names such as "LabelTHD_Va_odd"; the page's labels must follow this pattern to
    // receive their values.
    return QStringLiteral("LabelTHD_%1%2_%3")
        .arg(QLatin1String(Quantity), QLatin1String(OstrelinPhaseLetters[Phase]), QLatin1String(Part));
}

void OstrelinVoltageDetails(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    const TOstrelinValueConversion &Device = Block.Device;
    for (int Phase = 0; Phase < 3; ++Phase) {
        // The details sit behind the 30 orders of their phase, at offsets 30 to 33; for phase b,
        // "odd" is register 34 + 30 = 64.
        const int Base = 34 * Phase;
        const QVector<quint16> &W = Block.Words;
        Display.Page.SetText(OstrelinPart("V", Phase, "odd"), Device.FormatPercent(W.at(Base + 30)));
        Display.Page.SetText(OstrelinPart("V", Phase, "even"), Device.FormatPercent(W.at(Base + 31)));
        Display.Page.SetText(OstrelinPart("V", Phase, "crest"), Device.FormatCrestFactor(W.at(Base + 32)));
        Display.Page.SetText(OstrelinPart("V", Phase, "thff"), Device.FormatPercent(W.at(Base + 33)));
    }
}

void OstrelinCurrentDetails(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    const TOstrelinValueConversion &Device = Block.Device;
    for (int Phase = 0; Phase < 3; ++Phase) {
        // The stride must be the 33 of the current spectrum. Phase c starts at 66, and its K
        // factor at 66 + 32 = 98 is the last register of the block.
        const int Base = 33 * Phase;
        const QVector<quint16> &W = Block.Words;
        Display.Page.SetText(OstrelinPart("I", Phase, "odd"), Device.FormatPercent(W.at(Base + 30)));
        Display.Page.SetText(OstrelinPart("I", Phase, "even"), Device.FormatPercent(W.at(Base + 31)));
        Display.Page.SetText(OstrelinPart("I", Phase, "K"), Device.FormatKFactor(W.at(Base + 32)));
    }
}

// Maxima fill the columns "Maximum" and the first "Time Stamp", minima the two after them.
void OstrelinMaxMinRows(const TOstrelinBlock &Block, TOstrelinDisplay &Display, int Column)
{
    const QString List = QStringLiteral("ListViewMaxMin");
    for (int Row = 0; Row < int(std::size(OstrelinMaxMinTexts)); ++Row) {
        // Row 16 starts at register 112, with its stamp in 113 to 118.
        const int At = OstrelinMaxMinRecord * Row;
        Display.Page.SetCell(List, Row, Column, (Block.Device.*OstrelinMaxMinTexts[Row])(Block.Words.at(At)));
        Display.Page.SetCell(List, Row, Column + 1, OstrelinStamp(Block.Words, At + 1));
    }
}

void OstrelinMaxima(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    // Values go to column 1 and stamps to column 2; OstrelinMinima uses 3 and 4, so either block
    // can arrive first without overwriting the other.
    OstrelinMaxMinRows(Block, Display, 1);
}

void OstrelinMinima(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    OstrelinMaxMinRows(Block, Display, 3);
}

// Register 0 of the block is not shown; the row's number (column 0) stays as designed.
void OstrelinAlarmRows(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    const QString List = QStringLiteral("ListViewAlarm");
    for (int Record = 0; Record < OstrelinAlarmRecords; ++Record) {
        // The 1 skips the leading register: record 0 covers registers 1 to 8 and record 8 covers
        // 65 to 72.
        const int At = 1 + OstrelinAlarmRecord * Record;
        const quint16 Status = Block.Words.at(At);
        // A status of 0x8003 gives item 3, "Volts CN", with the state "In". An item number above
        // 34 leaves the name cell empty.
        const int Channel = Status & ~OstrelinAlarmInBit;
        Display.Page.SetCell(List, Record, 1, OstrelinStamp(Block.Words, At + 2));
        Display.Page.SetCell(List, Record, 2, OstrelinAlarmItemName(Channel));
        // The item decides the scaling, so the value cannot be formatted before the status is
        // split.
        Display.Page.SetCell(List, Record, 3, Block.Device.FormatAlarmItemValue(Channel, Block.Words.at(At + 1)));
        Display.Page.SetCell(List, Record, 4,
                             (Status & OstrelinAlarmInBit) ? QStringLiteral("In") : QStringLiteral("Out"));
    }
}

void OstrelinDeviceClock(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    OstrelinText(Display, "LabelDeviceTime", OstrelinStamp(Block.Words, 0));
}

// The angles against V AN, then against V AB; each reference reads 0.
void OstrelinPhaseAngles(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    std::array<qint32, 8> Angles{};
    // The cast to qint16 comes before the widening, so that 0xFFFF becomes -1 and not 65535.
    for (int I = 0; I < 8; ++I)
        Angles[std::size_t(I)] = qint16(Block.Words.at(I));
    // Handed over together with the repaint request, since the diagram is drawn from the angles
    // kept in the device and not from the label texts.
    Display.PhaseAngles = Angles;
    Display.Page.Repaint(QStringLiteral("PaintBoxPA"));
    const TOstrelinValueConversion &Device = Block.Device;
    // In register order: five angles against V AN, then three against V AB.
    const char *const Labels[] = {"LabelPA_Va_Vb",   "LabelPA_Va_Vc",  "LabelPA_Va_Ia", "LabelPA_Va_Ib",
                                  "LabelPA_Va_Ic",   "LabelPA_Vab_Vbc", "LabelPA_Vab_Ia", "LabelPA_Vab_Ic"};
    OstrelinText(Display, "LabelPA_Va_Va", Device.FormatAngle(0));
    OstrelinText(Display, "LabelPA_Vab_Vab", Device.FormatAngle(0));
    for (int I = 0; I < 8; ++I)
        OstrelinText(Display, Labels[I], Device.FormatAngle(Angles[std::size_t(I)]));
}

void OstrelinIdentification(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    const QString Text = OstrelinIdentTextOf(Block.Words.constData(), OstrelinIdentTextLength);
    OstrelinText(Display, "LabelSoftVersion", TMeterIdentification::PrintableText(Text.left(4)));
    OstrelinText(Display, "LabelDevType", OstrelinDeviceTypeText(Text));
    // Register 8 is a signed number of tenths: 253 reads 25.3 and 0xFFCE, which is -50, reads
    // -5.0.
    OstrelinText(Display, "LabelDevTemp",
                 FormatFixed(qint16(Block.Words.at(8)) / 10.0, 1) + QLatin1Char(' ') + DegreeCelsiusText());
}

void OstrelinDefaultFrequency(const TOstrelinBlock &Block, TOstrelinDisplay &Display)
{
    // Only the value 1 means 60 Hz; every other value is shown as 50 Hz. The other two registers
    // of the block are not used.
    OstrelinText(Display, "LabelSysFreq",
                 Block.Words.at(0) == 1 ? QStringLiteral("60 Hz") : QStringLiteral("50 Hz"));
}

const char *const OstrelinGeneralPage = "TFrameQA_BaseSettings";
const char *const OstrelinTHDPage = "TFrameQA_THD_total";
const char *const OstrelinInfoPage = "TFrameQA_MeterInfo";

// A block may have several rows. The General block at 0x0100 reloads the settings page if that is
// on show and, through the row without a class, updates the wiring panels on whatever page is on
// show. The two harmonic blocks serve either a spectrum page or the detail labels of the THD page.
// Each count is both the match condition and the decoder's guarantee of length, so change it
// together with the decoder.
const TOstrelinDisplayRow OstrelinDisplayTable[] = {
    {0x0100, 19, OstrelinGeneralPage, &OstrelinLoadSettings},
    {0x0100, 19, nullptr, &OstrelinWiringPanels},
    {0x0113, 1, OstrelinGeneralPage, &OstrelinLoadSettings},
    {0x0130, 36, "TFrameQA_Base", &OstrelinRealTime},
    {0x0156, 16, "TFrameQA_RTEnergy", &OstrelinEnergies},
    {0x0168, 8, OstrelinTHDPage, &OstrelinTHDTotals},
    {0x0170, 102, "TFrameQA_THD_V", &OstrelinVoltageSpectrum},
    {0x0170, 102, OstrelinTHDPage, &OstrelinVoltageDetails},
    {0x01D6, 99, "TFrameQA_THD_I", &OstrelinCurrentSpectrum},
    {0x01D6, 99, OstrelinTHDPage, &OstrelinCurrentDetails},
    {0x0239, 120, "TFrameQA_MaxMin", &OstrelinMaxima},
    {0x02B0, 119, "TFrameQA_MaxMin", &OstrelinMinima},
    {0x032A, 6, OstrelinInfoPage, &OstrelinDeviceClock},
    {0x0330, 31, "TFrameQA_AlarmSettings", &OstrelinLoadSettings},
    {0x0354, 73, "TFrameQA_Alarm", &OstrelinAlarmRows},
    {0x039D, 8, "TFrameQA_PhaseAngle", &OstrelinPhaseAngles},
    {0x0510, 9, OstrelinInfoPage, &OstrelinIdentification},
    {0x052D, 3, OstrelinInfoPage, &OstrelinDefaultFrequency},
};

}  // namespace

std::span<const TOstrelinDisplayRow> OstrelinDisplayRows()
{
    return OstrelinDisplayTable;
}

void DecodeOstrelinBlock(const TFormOstrelinForm &Device, const QStringList &PageClasses,
                         quint16 Start, const QVector<quint16> &Words, TOstrelinDisplay &Display)
{
    // There is no early exit after a match, because a later row may hold the same block.
    for (const TOstrelinDisplayRow &Row : OstrelinDisplayTable) {
        if (Row.Start != Start || Row.Count != int(Words.size()))
            continue;
        // With no page on show the class list is empty, so only rows without a class pass.
        if (Row.PageClass && !PageClasses.contains(QLatin1String(Row.PageClass)))
            continue;
        // The block is a temporary holding references to the arguments; a decoder may use it
        // during the call but must not keep it.
        Row.Decode({Device, Start, Words}, Display);
    }
}

std::span<const char *const> OstrelinMaxMinChannels()
{
    return OstrelinMaxMinChannelNames;
}

// The four known codes name their current input in character 8.
QString OstrelinDeviceTypeText(const QString &IdentText)
{
    QString Name = OstrelinShownName(IdentText);
    // An empty name stands for an unknown code. "Unknown" gets no current suffix, even if the
    // eighth character is '1' or '2'.
    if (Name.isEmpty()) {
        Name = QStringLiteral("Unknown");
    } else if (IdentText.size() >= 8) {
        // The size test above makes index 7 valid. Any other character leaves the name without a
        // suffix.
        if (IdentText.at(7) == QLatin1Char('1'))
            Name += QStringLiteral(" 5A");
        else if (IdentText.at(7) == QLatin1Char('2'))
            Name += QStringLiteral(" 1A");
    }
    return TMeterIdentification::PrintableText(IdentText.mid(4, 4)) + QStringLiteral(" (") + Name
        + QLatin1Char(')');
}
