/*
 * Turns blocks of meter registers into texts, list cells, bars and view actions for the page on
 * show. DecodePyrelBlock looks up the start register in one table, checks length and page class,
 * and calls that row's decoder, which writes only to the TPyrelDisplay it is given. Decoders index
 * the words without checking, because the exact register count in their row has already been
 * enforced; a count and its decoder must change together. Blocks whose start is not in the table
 * are tested against the register ranges of the log retrievals.
 */
#include "series/pyrel/PyrelDisplay.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/PyrelDisplayRowsTOU.h"
#include "series/pyrel/PyrelValueConversion.h"
#include "series/pyrel/frmQH_PhaseSequence.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/StateLabels.h"

#include <QColor>

#include <algorithm>

namespace {

using TPyrelWordText = QString (TPyrelValueConversion::*)(int) const;
using TPyrelPairText = QString (TPyrelValueConversion::*)(quint16, quint16) const;

const QColor PyrelRed(Qt::red);
const QColor PyrelBlue(Qt::blue);

// Takes six consecutive words, so At + 5 must still lie inside the block.
QString PyrelStampAt(const QVector<quint16> &W, int At)
{
    return FormatTimeStamp(W[At], W[At + 1], W[At + 2], W[At + 3], W[At + 4], W[At + 5]);
}

// The high word comes first: the words 1 and 2 give 65538. The cast comes before the shift because
// a quint16 would otherwise be promoted to a signed int, which a high word of 0x8000 or more would
// overflow.
quint32 PyrelPairAt(const QVector<quint16> &W, int At)
{
    return (quint32(W[At]) << 16) | W[At + 1];
}

// Keeps the ASCII characters from space to tilde and drops the rest, such as zero bytes used as
// padding.
QString PyrelPrintable(const QString &Text)
{
    QString Kept;
    for (QChar Char : Text) {
        if (Char >= QLatin1Char(' ') && Char <= QLatin1Char('~'))
            Kept += Char;
    }
    return Kept;
}

QString PyrelVersionText(const QString &Digits)
{
    const QString Kept = PyrelPrintable(Digits);
    // Puts a point after the first character, so "123" becomes "1.23". An empty text stays empty
    // and does not turn into a lone point.
    return Kept.isEmpty() ? Kept : Kept.left(1) + QLatin1Char('.') + Kept.mid(1);
}

void PyrelIdentification(const TPyrelBlock &B, TPyrelDisplay &D)
{
    QString Text;
    // A word holds two characters, the high byte first: 0x4241 gives "BA". Ten words make 20
    // characters, of which 4 to 6 are the firmware version and 7 to 9 the software version.
    for (quint16 Word : B.Words)
        Text += QChar(Word >> 8) + QString(QChar(Word & 0xFF));
    D.Page.SetText(QStringLiteral("LabelDevName"), PyrelDeviceTypeText(Text));
    D.Page.SetText(QStringLiteral("LabelFirmVersion"), PyrelVersionText(Text.mid(4, 3)));
    D.Page.SetText(QStringLiteral("LabelSoftVersion"), PyrelVersionText(Text.mid(7, 3)));
}

void PyrelSystemFrequency(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // Only the value 1 selects 60 Hz; every other value is shown as 50 Hz.
    D.Page.SetText(QStringLiteral("LabelSysFreq"),
                   B.Words[0] == 1 ? QStringLiteral("60 Hz") : QStringLiteral("50 Hz"));
}

// Leaves the words unread and only requests the reload. The table row has already matched the
// page's class, so the page that reloads is the one the block belongs to.
void PyrelReloadSettings(const TPyrelBlock &, TPyrelDisplay &D)
{
    D.Actions << TPyrelViewAction::ReloadSettingsPage;
}

// The General block reloads its page and, whatever the page, sets the wiring panels.
void PyrelGeneralSettings(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // The table row for this block names no page class, so the class is tested here; without the
    // test, any other page on show would be told to reload too.
    if (ClassListNames("TFrameQH_BaseSettings", B.PageClasses))
        D.Actions << TPyrelViewAction::ReloadSettingsPage;
    // The optional is set for both outcomes: false means another wiring, while an empty value
    // means the block said nothing about wiring.
    D.LineToLineWiring = B.Words[3] == 2;
    // Queued after the reload because the view carries out the actions in their order.
    D.Actions << TPyrelViewAction::ShowWiringPanels;
}

void PyrelNewRecordFlags(const TPyrelBlock &B, TPyrelDisplay &D)
{
    const char *const Labels[] = {"LabelNewSOE", "LabelNewWave", "LabelNewAlarm", "LabelNewTimeRec"};
    // Bit 0 belongs to the first label. A word of 5 (binary 0101) shows "Yes" in red for SOE and
    // Alarm and "No" in blue for the other two.
    for (int Bit = 0; Bit < 4; ++Bit) {
        const bool Set = (B.Words[0] >> Bit) & 1;
        D.Page.SetText(QLatin1String(Labels[Bit]), Set ? QStringLiteral("Yes") : QStringLiteral("No"),
                       Set ? PyrelRed : PyrelBlue);
    }
}

void PyrelRecordNumbers(const TPyrelBlock &B, TPyrelDisplay &D)
{
    const char *const Labels[] = {"LabelSOEPointer", "LabelWavePointer", "LabelAlarmPointer",
                                  "LabelTimeRecPointer"};
    // A number of 0 is shown as the size of that log's ring: 0 in the first word reads "20", while
    // 7 reads "7".
    const int RingSizes[] = {20, 5, 16, 336};
    for (int I = 0; I < 4; ++I)
        D.Page.SetText(QLatin1String(Labels[I]),
                       QString::number(B.Words[I] == 0 ? RingSizes[I] : B.Words[I]));
    const bool Wrong = B.Words[4] == 1;
    D.Page.SetText(QStringLiteral("LabelTimeZoneSettingsIsRight"),
                   Wrong ? QStringLiteral("Error") : QStringLiteral("OK"), Wrong ? PyrelRed : PyrelBlue);
    // The run time is a pair in hundredths of an hour: the words 1 and 0 make 65536, shown as
    // 655.36 Hours.
    D.Page.SetText(QStringLiteral("LabelDevRunTime"),
                   FormatFixed(PyrelPairAt(B.Words, 5) / 100.0, 2) + QStringLiteral(" Hours"));
}

void PyrelDeviceClock(const TPyrelBlock &B, TPyrelDisplay &D)
{
    D.Page.SetText(QStringLiteral("LabelDevClock"), PyrelStampAt(B.Words, 0));
}

void PyrelDemandTime(const TPyrelBlock &B, TPyrelDisplay &D)
{
    D.Page.SetText(QStringLiteral("LabelLastDemandRecTime"), PyrelStampAt(B.Words, 0));
}

// ---- energies ----

const TPyrelPairText PyrelRealTimeKinds[9] = {
    &TPyrelValueConversion::FormatKwhPair,   &TPyrelValueConversion::FormatKwhPair,
    &TPyrelValueConversion::FormatKvarhPair, &TPyrelValueConversion::FormatKvarhPair,
    &TPyrelValueConversion::FormatKwhPair,   &TPyrelValueConversion::FormatKwhPair,
    &TPyrelValueConversion::FormatKvarhPair, &TPyrelValueConversion::FormatKvarhPair,
    &TPyrelValueConversion::FormatKvahPair};
// Runs parallel to PyrelRealTimeKinds, so both arrays must keep the same order; index 8 joins
// LabelEs to the kVAh format.
const char *const PyrelRealTimeLabels[9] = {"LabelEp_pos",   "LabelEp_neg", "LabelEq_L",
                                            "LabelEq_C",     "LabelEp_total", "LabelEp_net",
                                            "LabelEq_total", "LabelEq_net", "LabelEs"};

void PyrelRealTimeEnergy(const TPyrelBlock &B, TPyrelDisplay &D, const QString &Suffix)
{
    for (int I = 0; I < 9; ++I)
        D.Page.SetText(QLatin1String(PyrelRealTimeLabels[I]) + Suffix,
                       (B.Conversion.*PyrelRealTimeKinds[I])(B.Words[2 * I], B.Words[2 * I + 1]));
}

void PyrelLiveEnergy(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelRealTimeEnergy(B, D, QString());
}

void PyrelFrozenEnergy(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // The frozen counters have the same layout as the live ones; only the label names differ, for
    // example LabelEs_frz.
    PyrelRealTimeEnergy(B, D, QStringLiteral("_frz"));
}

// ---- node stamps ----

void PyrelStampNode(const TPyrelBlock &B, TPyrelDisplay &D, const char *Base, const char *Parent)
{
    // A parent is passed for base texts such as "Prior" or "Frozen", which say little by
    // themselves; with nullptr the base text alone selects the nodes.
    D.NodeStamp = TPyrelNodeStamp{Base, Parent, PyrelStampAt(B.Words, 0)};
}

void PyrelFreezeStamp(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelStampNode(B, D, "Frozen Energy", nullptr);
}

void PyrelPriorMonthStamp(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelStampNode(B, D, "Prior Month TOU", "Energy");
}

void PyrelPriorMaxMinStamp(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelStampNode(B, D, "Prior", "Max and Min");
}

void PyrelEligibilityFreezeStamp(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelStampNode(B, D, "Frozen", "Voltage Eligibility Ratio");
}

// ---- log pages ----

void PyrelSOERows(const TPyrelBlock &B, TPyrelDisplay &D, int FirstRow)
{
    const QString List = QStringLiteral("ListViewSOE");
    for (int I = 0; I < 10; ++I) {
        // A record has eight words: the input states, six words of time stamp and a number for
        // column 2. Record 3 starts at word 24.
        const int At = 8 * I;
        const int Row = FirstRow + I;
        D.Page.SetCell(List, Row, 1, PyrelStampAt(B.Words, At + 1));
        D.Page.SetCell(List, Row, 2, QString::number(B.Words[At + 7]));
        // Bits 0 to 3 of the state word go to columns 3 to 6.
        for (int DI = 0; DI < 4; ++DI)
            D.Page.SetCell(List, Row, 3 + DI, OnOffText((B.Words[At] >> DI) & 1));
    }
}

void PyrelSOEFirst(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelSOERows(B, D, 0);
}

void PyrelSOESecond(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // Continues the list at row 10. This block has 81 registers, of which the ten records use the
    // first 80.
    PyrelSOERows(B, D, 10);
}

void PyrelAlarmRows(const TPyrelBlock &B, TPyrelDisplay &D, int FirstRow)
{
    const QString List = QStringLiteral("ListViewAlarm");
    for (int I = 0; I < 8; ++I) {
        // A record has ten words: state, quantity, value, six words of time stamp and a number for
        // column 2.
        const int At = 10 * I;
        const int Row = FirstRow + I;
        const quint16 State = B.Words[At];
        const int Quantity = B.Words[At + 1];
        D.Page.SetCell(List, Row, 1, PyrelStampAt(B.Words, At + 3));
        D.Page.SetCell(List, Row, 2, QString::number(B.Words[At + 9]));
        D.Page.SetCell(List, Row, 3, PyrelAlarmQuantityName(Quantity));
        // The raw value has no unit of its own; the quantity decides how it is converted, so the
        // two words must come from the same record.
        D.Page.SetCell(List, Row, 4, B.Conversion.FormatAlarmValue(Quantity, B.Words[At + 2]));
        // Bit 0 chooses "Out" or "In", bit 1 adds "AND " in front, and the high byte is shown as a
        // number in column 6. A state of 0x0302 gives "AND In" and 3.
        QString Status = (State & 1) ? QStringLiteral("Out") : QStringLiteral("In");
        if (State & 2)
            Status.prepend(QStringLiteral("AND "));
        D.Page.SetCell(List, Row, 5, Status);
        D.Page.SetCell(List, Row, 6, QString::number(State >> 8));
    }
}

void PyrelAlarmFirst(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelAlarmRows(B, D, 0);
}

void PyrelAlarmSecond(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // The second block carries on at row 8, after the eight records of the first.
    PyrelAlarmRows(B, D, 8);
}

// The header of waveform record Row: a new capture empties the samples a retrieval stored.
void PyrelWaveformHeader(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // The start register tells which record the header belongs to: 0x1E14 is row 2. The starts
    // must agree with the table rows that name this decoder, since the search stops at row 4
    // without comparing the last entry.
    static const quint16 Starts[5] = {0x1680, 0x1A4A, 0x1E14, 0x21DE, 0x25A8};
    int Row = 0;
    while (Row < 4 && Starts[Row] != B.Start)
        ++Row;
    const QString List = QStringLiteral("ListViewWave");
    D.Page.SetCell(List, Row, 1, PyrelStampAt(B.Words, 0));
    D.Page.SetCell(List, Row, 2, QString::number(B.Words[6]));
    D.Page.SetCell(List, Row, 3, PyrelWaveformReason(B.Words[7], B.Words[8], B.Words[9]));
}

// ---- readings ----

struct TPyrelFloatLabel
{
    const char *Label;
    TPyrelPairText Kind;
};

void PyrelRealTimeMetering(const TPyrelBlock &B, TPyrelDisplay &D)
{
    using V = TPyrelValueConversion;
    static const TPyrelFloatLabel Labels[33] = {
        {"LabelF_float", &V::FormatFrequencyFloat},   {"LabelVa_float", &V::FormatVoltageFloat},
        {"LabelVb_float", &V::FormatVoltageFloat},    {"LabelVc_float", &V::FormatVoltageFloat},
        {"LabelVnavg_float", &V::FormatVoltageFloat}, {"LabelVab_float", &V::FormatVoltageFloat},
        {"LabelVbc_float", &V::FormatVoltageFloat},   {"LabelVca_float", &V::FormatVoltageFloat},
        {"LabelVlavg_float", &V::FormatVoltageFloat}, {"LabelIa_float", &V::FormatCurrentFloat},
        {"LabelIb_float", &V::FormatCurrentFloat},    {"LabelIc_float", &V::FormatCurrentFloat},
        {"LabelIavg_float", &V::FormatCurrentFloat},  {"LabelIn_float", &V::FormatCurrentFloat},
        {"LabelPa_float", &V::FormatKwFloat},         {"LabelPb_float", &V::FormatKwFloat},
        {"LabelPc_float", &V::FormatKwFloat},         {"LabelPsum_float", &V::FormatKwFloat},
        {"LabelQa_float", &V::FormatKvarFloat},       {"LabelQb_float", &V::FormatKvarFloat},
        {"LabelQc_float", &V::FormatKvarFloat},       {"LabelQsum_float", &V::FormatKvarFloat},
        {"LabelSa_float", &V::FormatKvaFloat},        {"LabelSb_float", &V::FormatKvaFloat},
        {"LabelSc_float", &V::FormatKvaFloat},        {"LabelSsum_float", &V::FormatKvaFloat},
        {"LabelPFa_float", &V::FormatPowerFactorFloat},
        {"LabelPFb_float", &V::FormatPowerFactorFloat},
        {"LabelPFc_float", &V::FormatPowerFactorFloat},
        {"LabelPFavg_float", &V::FormatPowerFactorFloat},
        {"LabelU_unbl_float", &V::FormatPercentFloat},
        {"LabelI_unbl_float", &V::FormatPercentFloat},
        {"LabelRT_float", &V::FormatLoadTypeFloat}};
    for (int I = 0; I < 33; ++I)
        D.Page.SetText(QLatin1String(Labels[I].Label),
                       (B.Conversion.*Labels[I].Kind)(B.Words[2 * I], B.Words[2 * I + 1]));
}

void PyrelUnbalance(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // These four words start at 0x403C, which is word 60 of the metering block at 0x4000, so they
    // are the registers behind LabelU_unbl_float and LabelI_unbl_float, shown here under other
    // labels.
    D.Page.SetText(QStringLiteral("LabelU_unbl_seq"), B.Conversion.FormatPercentFloat(B.Words[0], B.Words[1]));
    D.Page.SetText(QStringLiteral("LabelI_unbl_seq"), B.Conversion.FormatPercentFloat(B.Words[2], B.Words[3]));
}

void PyrelTotalHarmonics(const TPyrelBlock &B, TPyrelDisplay &D)
{
    const char *const Labels[8] = {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc", "LabelTHD_Vavg",
                                   "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic", "LabelTHD_Iavg"};
    for (int I = 0; I < 8; ++I)
        D.Page.SetText(QLatin1String(Labels[I]), B.Conversion.FormatHarmonicWord(B.Words[I]));
}

// The bars of orders 0..31 of one phase group: none for 0 and 1, then the contents in percent.
QVector<double> PyrelSpectrumBars(const QVector<quint16> &W, int At)
{
    // The two zeros make a bar's index equal to its order: W[At] becomes bar 2, and a word of 250
    // there gives 2.5.
    QVector<double> Bars{0.0, 0.0};
    for (int Order = 0; Order < 30; ++Order)
        Bars << W[At + Order] / 100.0;
    return Bars;
}

void PyrelHarmonicGroups(const TPyrelBlock &B, TPyrelDisplay &D, bool Voltage)
{
    // A phase has 30 harmonics plus odd and even THD; a voltage adds crest factor and THFF, a
    // current the K factor. Three phases give the 102 and 99 registers in the table.
    const int Group = Voltage ? 34 : 33;
    const QString Kind = Voltage ? QStringLiteral("V") : QStringLiteral("I");
    // The same block serves two pages: a spectrum page takes the harmonics as bars, the THD page
    // takes the figures behind them as texts.
    const bool Spectrum = ClassListNames(Voltage ? "TFrameQH_THD_V" : "TFrameQH_THD_I", B.PageClasses);
    const char Phases[3] = {'a', 'b', 'c'};
    for (int P = 0; P < 3; ++P) {
        // Phase b of the voltages starts at word 34, so its odd THD is word 64 and its THFF word
        // 67.
        const int At = Group * P;
        const QString Stem = QStringLiteral("LabelTHD_") + Kind + QLatin1Char(Phases[P]);
        if (Spectrum) {
            D.Page.SetBars(QStringLiteral("SeriesTHD_") + Kind + QLatin1Char(Phases[P]),
                           PyrelSpectrumBars(B.Words, At));
            // Skips the label texts, which belong to the other page.
            continue;
        }
        D.Page.SetText(Stem + QStringLiteral("_odd"), B.Conversion.FormatHarmonicWord(B.Words[At + 30]));
        D.Page.SetText(Stem + QStringLiteral("_even"), B.Conversion.FormatHarmonicWord(B.Words[At + 31]));
        if (Voltage) {
            D.Page.SetText(Stem + QStringLiteral("_crest"),
                           B.Conversion.FormatCrestFactorWord(B.Words[At + 32]));
            D.Page.SetText(Stem + QStringLiteral("_thff"), B.Conversion.FormatHarmonicWord(B.Words[At + 33]));
        } else {
            D.Page.SetText(Stem + QStringLiteral("_K"), B.Conversion.FormatKFactorWord(B.Words[At + 32]));
        }
    }
}

void PyrelVoltageHarmonics(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelHarmonicGroups(B, D, true);
}

void PyrelCurrentHarmonics(const TPyrelBlock &B, TPyrelDisplay &D)
{
    PyrelHarmonicGroups(B, D, false);
}

// ---- demand and max/min lists ----

void PyrelDemandEntry(const TPyrelBlock &B, TPyrelDisplay &D, int At, int Row, TPyrelWordText Kind)
{
    const QString List = QStringLiteral("ListViewDemand");
    // An entry has nine words: three values of the same kind, then six words of time stamp.
    for (int Cell = 0; Cell < 3; ++Cell)
        D.Page.SetCell(List, Row, 1 + Cell, (B.Conversion.*Kind)(B.Words[At + Cell]));
    D.Page.SetCell(List, Row, 4, PyrelStampAt(B.Words, At + 3));
}

void PyrelPhaseDemands(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // The block's order differs from the list's. Rows 0 to 3 show entries 0, 3, 6 and 9, so row 1
    // is read from word 27.
    static const int EntryOfRow[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
    for (int Row = 0; Row < 12; ++Row) {
        // The format follows the entry and not the row: entries 0 to 5 are kW, 6 to 11 are kvar.
        const int Entry = EntryOfRow[Row];
        PyrelDemandEntry(B, D, 9 * Entry, Row,
                         Entry < 6 ? &TPyrelValueConversion::FormatKwWord
                                   : &TPyrelValueConversion::FormatKvarWord);
    }
}

void PyrelTotalDemands(const TPyrelBlock &B, TPyrelDisplay &D)
{
    using V = TPyrelValueConversion;
    // Used twice, for the full entries in rows 12 to 16 and for the single values in rows 17 to
    // 21, which come in the same order of kinds.
    static const TPyrelWordText TotalKinds[5] = {&V::FormatKwWord, &V::FormatKwWord, &V::FormatKvarWord,
                                                 &V::FormatKvarWord, &V::FormatKvaWord};
    for (int I = 0; I < 5; ++I)
        PyrelDemandEntry(B, D, 9 * I, 12 + I, TotalKinds[I]);
    // The currents follow the five totals at word 45 but go to rows 22 to 25, leaving rows 17 to
    // 21 for the loop below.
    for (int I = 0; I < 4; ++I)
        PyrelDemandEntry(B, D, 45 + 9 * I, 22 + I, &V::FormatCurrentWord);
    const QString List = QStringLiteral("ListViewDemand");
    const QString Dashes = QStringLiteral("  --");
    // The last five words, 81 to 85, are single values without a time stamp, so only column 2 is
    // filled and dashes stand in the others.
    for (int I = 0; I < 5; ++I) {
        const int Row = 17 + I;
        D.Page.SetCell(List, Row, 1, Dashes);
        D.Page.SetCell(List, Row, 2, (B.Conversion.*TotalKinds[I])(B.Words[81 + I]));
        D.Page.SetCell(List, Row, 3, Dashes);
        D.Page.SetCell(List, Row, 4, Dashes);
    }
}

// Chooses the format by list row: 0 to 5 voltages, 6 to 8 currents, 9 to 18 from the table, and
// harmonics from 19 on.
TPyrelWordText PyrelMaxMinKind(int Row)
{
    using V = TPyrelValueConversion;
    if (Row <= 5)
        return &V::FormatVoltageWord;
    if (Row <= 8)
        return &V::FormatCurrentWord;
    static const TPyrelWordText Kinds[] = {&V::FormatKwWord,          &V::FormatKvarWord,
                                           &V::FormatKvaWord,         &V::FormatPowerFactorWord,
                                           &V::FormatFrequencyWord,   &V::FormatKwWord,
                                           &V::FormatKvarWord,        &V::FormatKvaWord,
                                           &V::FormatUnbalanceWord,   &V::FormatUnbalanceWord};
    // The table starts at row 9, so row 12 takes Kinds[3], the power factor. The limit of 18 must
    // move with the table's ten entries.
    return Row <= 18 ? Kinds[Row - 9] : &V::FormatHarmonicWord;
}

void PyrelMaxMinRows(const TPyrelBlock &B, TPyrelDisplay &D)
{
    // Both lists use the same four-block layout at different bases, so the start is first reduced
    // to an offset from its own base.
    const bool Last = B.Start >= 0x434A;
    const quint16 Base = Last ? 0x434A : 0x41E6;
    const int Offset = B.Start - Base;   // 0, 0x5B, 0xAF, 0x10A
    // The first two blocks hold maxima, the last two minima; each kind is split into 13 and 12
    // entries of seven words, which gives the 91 and 84 registers in the table.
    const bool Minimum = Offset >= 0xAF;
    const int FirstRow = (Offset == 0 || Offset == 0xAF) ? 0 : 13;
    const int Entries = FirstRow == 0 ? 13 : 12;
    const QString List = Last ? QStringLiteral("ListViewLastMaxMin") : QStringLiteral("ListViewMaxMin");
    for (int I = 0; I < Entries; ++I) {
        const int Row = FirstRow + I;
        const int At = 7 * I;
        // The minimum uses columns 3 and 4 of the same row. For example, 0x4454 has the offset
        // 0x10A: minima of the last list, 12 entries from row 13.
        D.Page.SetCell(List, Row, Minimum ? 3 : 1, (B.Conversion.*PyrelMaxMinKind(Row))(B.Words[At]));
        D.Page.SetCell(List, Row, Minimum ? 4 : 2, PyrelStampAt(B.Words, At + 1));
    }
}

// ---- sequence and angles ----

void PyrelSequenceComponents(const TPyrelBlock &B, TPyrelDisplay &D)
{
    std::array<qint16, 12> Values{};
    // The words are signed: 0xFFFF becomes -1.
    for (int I = 0; I < 12; ++I)
        Values[std::size_t(I)] = qint16(B.Words[I]);
    // The raw values travel along with the texts because the paint boxes repainted below draw from
    // this stored state.
    D.SequenceComponents = Values;
    TSequenceComponents Components{};
    std::copy(Values.begin(), Values.end(), Components.begin());
    PutSequenceTexts(PyrelSequenceTabs(), Components, D.Page, PyrelSequencePhi);
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"})
        D.Page.Repaint(QLatin1String(Box));
    PutSequenceComplexTexts(Components, D.Page);
}

void PyrelPhaseAngles(const TPyrelBlock &B, TPyrelDisplay &D)
{
    std::array<qint16, 9> Values{};
    for (int I = 0; I < 9; ++I)
        Values[std::size_t(I)] = qint16(B.Words[I]);
    // Stored for the diagram as signed raw words; the view stores them before it writes the page,
    // so the repaint finds the new angles.
    D.PhaseAngles = Values;
    D.Page.Repaint(QStringLiteral("PaintBoxPA"));
    // The two reference voltages are not in the block; their angle against themselves is 0 by
    // definition.
    D.Page.SetText(QStringLiteral("LabelPA_Va_Va"), B.Conversion.FormatAngleWord(0));
    D.Page.SetText(QStringLiteral("LabelPA_Vab_Vab"), B.Conversion.FormatAngleWord(0));
    // The first five angles are against V A, the last four against V AB, in the order of the
    // block's words.
    const char *const Labels[9] = {"LabelPA_Va_Vb",   "LabelPA_Va_Vc",  "LabelPA_Va_Ia",
                                   "LabelPA_Va_Ib",   "LabelPA_Va_Ic",  "LabelPA_Vab_Vbc",
                                   "LabelPA_Vab_Ia",  "LabelPA_Vab_Ib", "LabelPA_Vab_Ic"};
    for (int I = 0; I < 9; ++I)
        D.Page.SetText(QLatin1String(Labels[I]), B.Conversion.FormatAngleWord(B.Words[I]));
}

// ---- voltage eligibility ----

struct TPyrelEligibilityBlock
{
    quint16 Start;
    // Also decides the content: 10 registers are five durations, 8 are four ratios and 6 are one
    // time stamp.
    int Count;
    const char *Page;
    const char *Stem;   // the label stem ("Day", "YesterDay", ...)
    const char *Suffix;
    // Handed to FormatDuration, so it has an effect only in the rows with 10 registers.
    bool DayForm;
};

// These entries feed both the dispatch table and PyrelEligibility. Each start may occur only once,
// because both lookups stop at the first match.
const TPyrelEligibilityBlock PyrelEligibilityBlocks[] = {
    {0x32CE, 10, "TFrameQH_DayVEligibility", "Day", "", true},
    {0x32F6, 8, "TFrameQH_DayVEligibility", "Day", "", true},
    {0x335E, 10, "TFrameQH_DayVEligibility", "YesterDay", "", true},
    {0x337C, 8, "TFrameQH_DayVEligibility", "YesterDay", "", true},
    {0x3394, 6, "TFrameQH_DayVEligibility", "YesterDay", "", true},
    {0x32D8, 10, "TFrameQH_MonthVEligibility", "Month", "", false},
    {0x32FE, 8, "TFrameQH_MonthVEligibility", "Month", "", false},
    {0x3368, 10, "TFrameQH_MonthVEligibility", "Ultimo", "", false},
    {0x3384, 8, "TFrameQH_MonthVEligibility", "Ultimo", "", false},
    {0x339A, 6, "TFrameQH_MonthVEligibility", "Ultimo", "", false},
    {0x32E2, 10, "TFrameQH_YearVEligibility", "Year", "", false},
    {0x3306, 8, "TFrameQH_YearVEligibility", "Year", "", false},
    {0x3372, 10, "TFrameQH_YearVEligibility", "LastYear", "", false},
    {0x338C, 8, "TFrameQH_YearVEligibility", "LastYear", "", false},
    {0x33A0, 6, "TFrameQH_YearVEligibility", "LastYear", "", false},
    {0x32EC, 10, "TFrameQH_SumVEligibility", "Sum", "", false},
    {0x330E, 8, "TFrameQH_SumVEligibility", "Sum", "", false},
    {0x3316, 10, "TFrameQH_VEligibilityFreeze", "Day", "_frz", true},
    {0x3320, 10, "TFrameQH_VEligibilityFreeze", "Month", "_frz", false},
    {0x332A, 10, "TFrameQH_VEligibilityFreeze", "Year", "_frz", false},
    {0x3334, 10, "TFrameQH_VEligibilityFreeze", "Sum", "_frz", false},
    {0x333E, 8, "TFrameQH_VEligibilityFreeze", "Day", "_frz", true},
    {0x3346, 8, "TFrameQH_VEligibilityFreeze", "Month", "_frz", false},
    {0x334E, 8, "TFrameQH_VEligibilityFreeze", "Year", "_frz", false},
    {0x3356, 8, "TFrameQH_VEligibilityFreeze", "Sum", "_frz", false},
};

// Finds its own entry again by the start register, since the dispatch row does not carry the label
// stem and suffix. 0x3384, for example, gives LabelUltimoVaERatio from its first two words.
void PyrelEligibility(const TPyrelBlock &B, TPyrelDisplay &D)
{
    for (const TPyrelEligibilityBlock &E : PyrelEligibilityBlocks) {
        if (E.Start != B.Start)
            continue;
        const QString Stem = QStringLiteral("Label") + QLatin1String(E.Stem);
        const QString Suffix = QLatin1String(E.Suffix);
        if (E.Count == 6) {
            D.Page.SetText(Stem + QStringLiteral("VERecTime") + Suffix, PyrelStampAt(B.Words, 0));
        } else if (E.Count == 10) {
            // The pairs follow the order of the names: LabelDayVETime takes words 8 and 9. The
            // suffix goes last, as in LabelDayVETime_frz.
            const char *const Names[5] = {"VRunTime", "VaETime", "VbETime", "VcETime", "VETime"};
            for (int I = 0; I < 5; ++I)
                D.Page.SetText(Stem + QLatin1String(Names[I]) + Suffix,
                               B.Conversion.FormatDuration(B.Words[2 * I], B.Words[2 * I + 1], E.DayForm));
        } else {
            const char *const Names[4] = {"VaERatio", "VbERatio", "VcERatio", "VERatio"};
            for (int I = 0; I < 4; ++I)
                D.Page.SetText(Stem + QLatin1String(Names[I]) + Suffix,
                               B.Conversion.FormatEligibilityRatio(B.Words[2 * I], B.Words[2 * I + 1]));
        }
        // Ends the search, since a start belongs to a single entry.
        return;
    }
}

// Only marks the block for the trending log retrieval. PyrelLogBlockOf recognises the table row by
// the address of this function, so it is also the row's identity.
void PyrelTrendRing(const TPyrelBlock &, TPyrelDisplay &D)
{
    D.LogBlock = TPyrelLogBlock::TrendRing;
}

void PyrelTrendNewest(const TPyrelBlock &, TPyrelDisplay &D)
{
    D.LogBlock = TPyrelLogBlock::TrendNewest;
}

// Makes the rows of three phases, 0x20 registers apart: 0x11CA yields 0x11CA, 0x11EA and 0x120A.
// Class must be a string literal, because the suffix is attached by joining adjacent literals.
#define PYREL_TOU_PHASES(Start, Class)                                                         \
    {Start, 32, Class "_A", &PyrelTOUBlock}, {Start + 0x20, 32, Class "_B", &PyrelTOUBlock},   \
        {Start + 0x40, 32, Class "_C", &PyrelTOUBlock}

// Only the first row with a given start is ever used when decoding, so a start must not appear
// twice. Register ranges may overlap: 0x107B on its own is the trend ring position, yet it also
// lies inside the seven registers read from 0x1078. A row without a page class runs whatever page
// is on show.
const TPyrelDisplayRow PyrelDisplayRowTable[] = {
    {0x0400, 10, "TFrameQH_MeterInfo", &PyrelIdentification},
    {0x052D, 3, "TFrameQH_MeterInfo", &PyrelSystemFrequency},
    {0x1000, 19, nullptr, &PyrelGeneralSettings},
    {0x1009, 22, "TFrameQH_OutputSettings", &PyrelReloadSettings},
    {0x1013, 7, "TFrameQH_DemandSettings", &PyrelReloadSettings},
    {0x1015, 1, "TFrameQH_OtherSettings", &PyrelReloadSettings},
    {0x101A, 3, "TFrameQH_BaseSettings", &PyrelReloadSettings},
    {0x101D, 8, "TFrameQH_AlarmSettings", &PyrelReloadSettings},
    {0x1025, 1, "TFrameQH_AlarmSettings", &PyrelReloadSettings},
    {0x1027, 2, "TFrameQH_OtherSettings", &PyrelReloadSettings},
    {0x1028, 20, "TFrameQH_EnergySettings", &PyrelReloadSettings},
    {0x103D, 1, "TFrameQH_AlarmSettings", &PyrelReloadSettings},
    {0x103E, 2, "TFrameQH_EnergySettings", &PyrelReloadSettings},
    {0x1040, 2, "TFrameQH_DemandSettings", &PyrelReloadSettings},
    {0x1046, 1, "TFrameQH_SystemStatus", &PyrelNewRecordFlags},
    {0x1078, 7, "TFrameQH_SystemStatus", &PyrelRecordNumbers},
    {0x107B, 1, nullptr, &PyrelTrendRing},
    {0x1080, 6, "TFrameQH_MeterInfo", &PyrelDeviceClock},
    {0x1086, 75, "TFrameQH_TimeEnergyZone", &PyrelReloadSettings},
    {0x10D1, 76, "TFrameQH_TimeEnergyZone", &PyrelReloadSettings},
    {0x111C, 75, "TFrameQH_TimeEnergyZone", &PyrelReloadSettings},
    {0x1167, 76, "TFrameQH_TimeEnergyZone", &PyrelReloadSettings},
    {0x11B2, 18, "TFrameQH_RTEnergy", &PyrelLiveEnergy},
    {0x11C4, 6, nullptr, &PyrelFreezeStamp},
    PYREL_TOU_PHASES(0x11CA, "TFrameQH_SumTimeEnergyFreeze"),
    {0x122A, 50, "TFrameQH_SumTimeEnergyFreeze", &PyrelTOUBlock},
    PYREL_TOU_PHASES(0x125C, "TFrameQH_MonthTimeEnergyFreeze"),
    {0x12BC, 50, "TFrameQH_MonthTimeEnergyFreeze", &PyrelTOUBlock},
    {0x12EE, 18, "TFrameQH_RTEnergyFreeze", &PyrelFrozenEnergy},
    {0x1300, 6, nullptr, &PyrelPriorMonthStamp},
    PYREL_TOU_PHASES(0x1306, "TFrameQH_UltimoTimeEnergy"),
    {0x1366, 50, "TFrameQH_UltimoTimeEnergy", &PyrelTOUBlock},
    PYREL_TOU_PHASES(0x1398, "TFrameQH_MonthTimeEnergy"),
    {0x13F8, 50, "TFrameQH_MonthTimeEnergy", &PyrelTOUBlock},
    PYREL_TOU_PHASES(0x142A, "TFrameQH_SumTimeEnergy"),
    {0x148A, 50, "TFrameQH_SumTimeEnergy", &PyrelTOUBlock},
    {0x14F0, 80, "TFrameQH_AlarmSettings", &PyrelReloadSettings},
    {0x1540, 80, "TFrameQH_Alarm", &PyrelAlarmFirst},
    {0x1590, 81, "TFrameQH_Alarm", &PyrelAlarmSecond},
    {0x15E0, 80, "TFrameQH_SOE", &PyrelSOEFirst},
    {0x1630, 81, "TFrameQH_SOE", &PyrelSOESecond},
    {0x1680, 10, "TFrameQH_Wave", &PyrelWaveformHeader},
    {0x1A4A, 11, "TFrameQH_Wave", &PyrelWaveformHeader},
    {0x1E14, 10, "TFrameQH_Wave", &PyrelWaveformHeader},
    {0x21DE, 11, "TFrameQH_Wave", &PyrelWaveformHeader},
    {0x25A8, 12, "TFrameQH_Wave", &PyrelWaveformHeader},
    {0x2972, 6, nullptr, &PyrelTrendNewest},
    {0x32A8, 22, "TFrameQH_VEligibilitySettings", &PyrelReloadSettings},
    {0x33AC, 6, nullptr, &PyrelEligibilityFreezeStamp},
    {0x4000, 66, "TFrameQH_Base", &PyrelRealTimeMetering},
    {0x403C, 4, "TFrameQH_PhaseSequence", &PyrelUnbalance},
    {0x4042, 8, "TFrameQH_THD_total", &PyrelTotalHarmonics},
    {0x404A, 102, "TFrameQH_THD_V TFrameQH_THD_total", &PyrelVoltageHarmonics},
    {0x40B0, 99, "TFrameQH_THD_I TFrameQH_THD_total", &PyrelCurrentHarmonics},
    {0x411E, 6, "TFrameQH_Demand", &PyrelDemandTime},
    {0x4124, 108, "TFrameQH_Demand", &PyrelPhaseDemands},
    {0x4190, 86, "TFrameQH_Demand", &PyrelTotalDemands},
    {0x41E6, 91, "TFrameQH_MaxMin", &PyrelMaxMinRows},
    {0x4241, 84, "TFrameQH_MaxMin", &PyrelMaxMinRows},
    {0x4295, 91, "TFrameQH_MaxMin", &PyrelMaxMinRows},
    {0x42F0, 84, "TFrameQH_MaxMin", &PyrelMaxMinRows},
    {0x4344, 6, nullptr, &PyrelPriorMaxMinStamp},
    {0x434A, 91, "TFrameQH_LastMaxMin", &PyrelMaxMinRows},
    {0x43A5, 84, "TFrameQH_LastMaxMin", &PyrelMaxMinRows},
    {0x43F9, 91, "TFrameQH_LastMaxMin", &PyrelMaxMinRows},
    {0x4454, 84, "TFrameQH_LastMaxMin", &PyrelMaxMinRows},
    {0x44A8, 12, "TFrameQH_PhaseSequence", &PyrelSequenceComponents},
    {0x44B4, 9, "TFrameQH_PhaseAngle", &PyrelPhaseAngles},
};

#undef PYREL_TOU_PHASES

// The rows of the voltage eligibility blocks, made from their table.
const std::vector<TPyrelDisplayRow> &PyrelAllDisplayRows()
{
    // Built on the first call and never changed afterwards, which keeps the span returned by
    // PyrelDisplayRows valid.
    static const std::vector<TPyrelDisplayRow> Rows = [] {
        std::vector<TPyrelDisplayRow> All(std::begin(PyrelDisplayRowTable), std::end(PyrelDisplayRowTable));
        for (const TPyrelEligibilityBlock &E : PyrelEligibilityBlocks)
            All.push_back({E.Start, E.Count, E.Page, &PyrelEligibility});
        return All;
    }();
    return Rows;
}

TPyrelLogBlock PyrelLogChunk(quint16 Start, int Count)
{
    // Sample chunks are exactly 80 registers long. The range begins one register after the first
    // waveform header, 0x1680 = 5760.
    if (Start >= 5761 && Start <= 10608 && Count == 80)
        return TPyrelLogBlock::WaveformSamples;
    // Trend chunks may have any length; only the start is tested. The range begins after 0x2972 =
    // 10610, where the time of the newest record is read.
    if (Start >= 10611 && Start <= 12966)
        return TPyrelLogBlock::TrendRecords;
    return TPyrelLogBlock::None;
}

}  // namespace

std::span<const TPyrelDisplayRow> PyrelDisplayRows()
{
    return PyrelAllDisplayRows();
}

void DecodePyrelBlock(const TPyrelValueConversion &Conversion, const QStringList &PageClasses,
                      quint16 Start, const QVector<quint16> &Words, TPyrelDisplay &Display)
{
    for (const TPyrelDisplayRow &Row : PyrelAllDisplayRows()) {
        if (Row.Start != Start)
            continue;
        // Leaves instead of searching on: a known start with another length changes nothing and is
        // not tried as a log chunk either.
        if (Row.Count != Words.size())
            return;
        // An answer that arrives after the user has moved to a page of another class is dropped
        // here.
        if (Row.PageClasses && !ClassListNames(Row.PageClasses, PageClasses))
            return;
        // The block holds references to the caller's objects, so a decoder must not keep it beyond
        // the call.
        Row.Decode(TPyrelBlock{Conversion, Start, Words, PageClasses}, Display);
        return;
    }
    // Reached only when no row has this start register.
    Display.LogBlock = PyrelLogChunk(Start, int(Words.size()));
}

TPyrelLogBlock PyrelLogBlockOf(quint16 Start, int Count)
{
    for (const TPyrelDisplayRow &Row : PyrelAllDisplayRows()) {
        // Here start and count must both match a row; a request that matches none is judged by the
        // chunk ranges.
        if (Row.Start != Start || Row.Count != Count)
            continue;
        // Comparing the decoder avoids a second copy of the register numbers; a matching row with
        // any other decoder is an ordinary block and gives None.
        if (Row.Decode == &PyrelTrendRing)
            return TPyrelLogBlock::TrendRing;
        return Row.Decode == &PyrelTrendNewest ? TPyrelLogBlock::TrendNewest : TPyrelLogBlock::None;
    }
    return PyrelLogChunk(Start, Count);
}

QString PyrelWaveformReason(quint16 DITriggers, quint16 AlarmTriggers, quint16 Manual)
{
    QStringList Parts;
    for (int DI = 1; DI <= 4; ++DI) {
        // Each input has two bits, DI 1 the lowest. A word of 9 (binary 1001) means code 1 for DI
        // 1, OFF to ON, and code 2 for DI 2, ON to OFF. Codes 0 and 3 add no text.
        const int Code = (DITriggers >> (2 * (DI - 1))) & 3;
        if (Code == 1)
            Parts << QStringLiteral("Trigger by DI %1 from OFF to ON").arg(DI);
        else if (Code == 2)
            Parts << QStringLiteral("Trigger by DI %1 from ON to OFF").arg(DI);
    }
    // Alarm IDs count from 1, so bit 0 is ID 1 and bit 15 is ID 16.
    for (int Bit = 0; Bit < 16; ++Bit) {
        if ((AlarmTriggers >> Bit) & 1)
            Parts << QStringLiteral("Trigger by Alarm ID %1").arg(Bit + 1);
    }
    if (Manual == 1)
        Parts << QStringLiteral("Manual trigger");
    // With no trigger set the list is empty and the result is an empty text.
    return Parts.join(QStringLiteral("; "));
}

QString PyrelDeviceTypeText(const QString &Ident)
{
    static const char *const Codes[4][2] = {
        {"BA", "Pyrel A"}, {"BB", "Pyrel B"}, {"BC", "Pyrel C"}, {"BD", "Pyrel D"}};
    // The first two characters select the model. A code that is not in the table stays "Unknown"
    // and gets no current rating, as in "XY12 (Unknown)".
    const QString Code = Ident.left(2);
    QString Model = QStringLiteral("Unknown");
    for (const auto &Known : Codes) {
        if (Code != QLatin1String(Known[0]))
            continue;
        Model = QLatin1String(Known[1]);
        // The fourth character selects the rating: "BC02" gives "BC02 (Pyrel C 1A)". A shorter
        // text yields a null character, which matches neither rating.
        const QChar Input = Ident.size() > 3 ? Ident.at(3) : QChar();
        if (Input == QLatin1Char('1') || Input == QLatin1Char('3'))
            Model += QStringLiteral(" 5A");
        else if (Input == QLatin1Char('2') || Input == QLatin1Char('4'))
            Model += QStringLiteral(" 1A");
    }
    // Filtered because the characters come straight from register bytes and may not be printable.
    return PyrelPrintable(Ident.left(4)) + QStringLiteral(" (") + Model + QLatin1Char(')');
}
