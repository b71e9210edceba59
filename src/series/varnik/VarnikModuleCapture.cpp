#include "series/varnik/VarnikModuleCapture.h"

#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/frmVarnikForm.h"

#include <algorithm>

namespace {

// The module block of both sets and the transfer curves of their analog outputs.
const TSettingsBlock ModuleBlock = {0x109E, 40};
const TSettingsBlock CurveBlock = {0x10D0, 36};

// The words of a set's 1x, 2x and 3x digital-input types, of its analog-output type and of its
// analog-input type, in its 18 words; its two analog-output sources, from word 36 on.
const int TypeWords[] = {0, 5, 12};
const int AOTypeWord = 11;
const int AITypeWord = 17;
const int SetWords = 18;
const int AOSourceWord = 36;   // two words per set from here

// Index into ModulePresent of module "IO<type><set>": IO11, IO12, IO21, IO22, IO31, IO32.
int PresenceIndex(int ModuleType, int Set)
{
    return (ModuleType - 1) * 2 + (Set - 1);
}

// The type field's key of every pulse input, in the order of VarnikPulseInputNames, which the
// inputs' type bits follow module by module: made once, not at every read of the module blocks.
const QStringList &PulseInputTypeKeys()
{
    static const QStringList Keys = [] {
        QStringList Made;
        for (const quint16 Register : VarnikBitRegisters(VarnikIOModuleRows()))
            Made << VarnikBitsAt(VarnikIOModuleRows(), Register).Keys;
        return Made;
    }();
    return Keys;
}

// A point of a transfer curve, shown in the unit of Context: the source of its output or the
// analog type of its module.
void StoreCurvePoint(TFormVarnikForm &F, const TVarnikKeyRow &Row, quint16 Word, int Context)
{
    const QString Text = Row.Coding == TVarnikCoding::AOInput ? F.FormatAlarmItemNoUnit(Context, Word)
                                                              : F.FormatAnalogRaw(Context, Word);
    F.Settings.SetShown(QString::fromLatin1(Row.Key), Text, {Word}, Context);
}

}  // namespace

TFormVarnikForm &TVarnikModuleCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikModuleCapture::CaptureModulePresence(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    for (int Bit = 0; Bit < int(F.ModulePresent.size()); ++Bit)
        F.ModulePresent[Bit] = (Values.at(8) >> Bit) & 1;
    RefreshPulseChannelNames();
    RefreshAnalogChannelNames();
}

void TVarnikModuleCapture::RefreshPulseChannelNames()
{
    TFormVarnikForm &F = Form();
    const QStringList &Inputs = VarnikPulseInputNames();
    const QStringList &TypeKeys = PulseInputTypeKeys();
    for (int K = 0; K < Inputs.size() && K < F.PulseInputChannels.size(); ++K) {
        const QString &Input = Inputs.at(K);
        const int Module = Input.at(2).digitValue();
        const int Set = Input.at(3).digitValue();
        const bool Counts = F.Settings.Int(TypeKeys.at(K)) != 0;
        const bool Fitted = F.ModulePresent[PresenceIndex(Module, Set)];
        F.PulseInputChannels[K].Name =
            Counts && Fitted ? F.Settings.Str(Input + QStringLiteral("_Name")) : QString();
    }
}

void TVarnikModuleCapture::RefreshAnalogChannelNames()
{
    TFormVarnikForm &F = Form();
    const QStringList &Inputs = VarnikAnalogInputNames();   // AI311, AI312 (IO31); AI321, AI322
    for (int K = 0; K < Inputs.size() && K < F.AnalogInputChannels.size(); ++K) {
        const bool Fitted = F.ModulePresent[PresenceIndex(3, K < 2 ? 1 : 2)];
        F.AnalogInputChannels[K].Name =
            Fitted ? F.Settings.Str(Inputs.at(K) + QStringLiteral("_Name")) : QString();
    }
}

void TVarnikModuleCapture::CaptureIOModuleSettings(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    StoreVarnikRowWords(F.Settings, VarnikIOModuleRows(), ModuleBlock, Values);
    FModuleWords = Values;
    for (int Set = 1; Set <= 2; ++Set) {
        const QVector<quint16> W = Values.mid((Set - 1) * SetWords, SetWords);
        TVarnikModuleSetState &State = IOModulesState[Set - 1];
        for (int Module = 0; Module < 3; ++Module)
            State.DITypes[Module] = W.at(TypeWords[Module]);
        State.AOType = W.at(AOTypeWord);
        State.AIType = W.at(AITypeWord);
        for (int Output = 0; Output < 2; ++Output)
            State.AOObjects[Output] = Values.at(AOSourceWord + 2 * (Set - 1) + Output);
    }
    RefreshPulseChannelNames();
    const QStringList &TypeKeys = PulseInputTypeKeys();
    for (int K = 0; K < TypeKeys.size() && K < F.CounterIsCounter.size(); ++K)
        F.CounterIsCounter[K] = F.Settings.Int(TypeKeys.at(K)) != 0;
}

// Four outputs of nine words: IO21 output 1 and 2, then IO22 output 1 and 2. Points are shown
// in the unit of the output's source and of its analog type, as last read from the meter.
void TVarnikModuleCapture::CaptureTransferCurves(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    StoreVarnikRowWords(F.Settings, VarnikIOModuleRows(), CurveBlock, Values);
    for (const TVarnikKeyRow &Row : SettingsKeyRows::InBlock(VarnikIOModuleRows(), CurveBlock))
        if (Row.Selector)
            StoreCurvePoint(F, Row, Values.at(Row.Register - CurveBlock.Start), WordAsRead(Row.Selector));
}

// The word of the module block that the field Key was read from, as last read (0 before).
int TVarnikModuleCapture::WordAsRead(const char *Key) const
{
    const std::span<const TVarnikKeyRow> Rows = VarnikIOModuleRows();
    const auto Row = std::find_if(Rows.begin(), Rows.end(),
                                  [&](const TVarnikKeyRow &R) { return qstrcmp(R.Key, Key) == 0; });
    return Row == Rows.end() ? 0 : FModuleWords.value(Row->Register - ModuleBlock.Start);
}
