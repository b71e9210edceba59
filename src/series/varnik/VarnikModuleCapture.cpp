#include "series/varnik/VarnikModuleCapture.h"

#include "series/varnik/VarnikWordFields.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using S = TVarnikWordStore;

// Words of one module set in the 0x109E block, with "%1" for the set (1 or 2). The type words
// (0, 5, 12) are bit fields of their own.
const TVarnikWordField ModuleSetWords[] = {
    {1, "M1%1_DIPulseConst", S::Text},
    {2, "M1%1_ROType", S::Word},
    {3, "M1%1_ROOutput", S::Word},
    {4, "M1%1_ROMomentaryOnTime", S::Text},
    {6, "M2%1_DIPulseConst", S::Text},
    {7, "M2%1_DOType", S::Word},
    {8, "M2%1_DOPulseWidth", S::Text},
    {9, "M2%1_DO1Output", S::Word},
    {10, "M2%1_DO2Output", S::Word},
    {11, "M2%1_AOType", S::Word},
    {13, "M3%1_DIPulseConst", S::Text},
    {14, "M3%1_ROType", S::Word},
    {15, "M3%1_ROOutput", S::Word},
    {16, "M3%1_ROMomentaryOnTime", S::Text},
    {17, "M3%1_AIType", S::Word},
};

// The digital-input type words of a set: word, module type (1x, 2x, 3x), inputs.
struct TTypeWord
{
    int Word;
    int Module;
    int Inputs;
};
const TTypeWord TypeWords[] = {{0, 1, 6}, {5, 2, 4}, {12, 3, 4}};

const int SetWords = 18;
const int AOSourceWord = 36;   // two words per set from here
const int CurveWords = 9;

// Index into ModulePresent of module "IO<type><set>": IO11, IO12, IO21, IO22, IO31, IO32.
int PresenceIndex(int ModuleType, int Set)
{
    return (ModuleType - 1) * 2 + (Set - 1);
}

// The image key of an input's type field: "DI213" -> "M21_DI3Type".
QString TypeKeyOf(const QString &Input)
{
    return QStringLiteral("M%1_DI%2Type").arg(Input.mid(2, 2), Input.mid(4));
}

// The type field's key of every pulse input, in the order of VarnikPulseInputNames: made once,
// not at every read of the module blocks.
const QStringList &PulseInputTypeKeys()
{
    static const QStringList Keys = [] {
        QStringList Made;
        for (const QString &Input : VarnikPulseInputNames())
            Made << TypeKeyOf(Input);
        return Made;
    }();
    return Keys;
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
    for (int Set = 1; Set <= 2; ++Set) {
        const QVector<quint16> W = Values.mid((Set - 1) * SetWords, SetWords);
        TVarnikModuleSetState &State = IOModulesState[Set - 1];
        StoreVarnikWords(F.Settings, ModuleSetWords, W, QString::number(Set));
        for (const TTypeWord &Type : TypeWords) {
            const QString Pattern = QStringLiteral("M%1%2_DI").arg(Type.Module).arg(Set)
                + QStringLiteral("%1Type");
            StoreVarnikBits(F.Settings, VarnikNumberedKeys(Pattern, 1, Type.Inputs), W.at(Type.Word));
            State.DITypes[Type.Module - 1] = W.at(Type.Word);
        }
        State.AOType = W.at(11);
        State.AIType = W.at(17);
        for (int Output = 1; Output <= 2; ++Output) {
            const quint16 Source = Values.at(AOSourceWord + 2 * (Set - 1) + Output - 1);
            F.Settings.SetInt(QStringLiteral("M2%1_AO%2Object").arg(Set).arg(Output), Source);
            State.AOObjects[Output - 1] = Source;
        }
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
    for (int Curve = 0; Curve < 4; ++Curve) {
        const int Set = Curve / 2 + 1;
        const int Output = Curve % 2 + 1;
        const TVarnikModuleSetState &State = IOModulesState[Set - 1];
        const QVector<quint16> W = Values.mid(Curve * CurveWords, CurveWords);
        const QString Prefix = QStringLiteral("M2%1_AO%2").arg(Set).arg(Output);
        F.Settings.SetInt(Prefix + QStringLiteral("Slope"), int(W.at(0)) - 1);
        for (int Point = 1; Point <= 4; ++Point) {
            const int Source = State.AOObjects[Output - 1];
            F.Settings.SetShown(Prefix + QStringLiteral("InputPoint%1").arg(Point),
                                F.FormatAlarmItemNoUnit(Source, W.at(Point)), {W.at(Point)}, Source);
            F.Settings.SetShown(Prefix + QStringLiteral("OutputPoint%1").arg(Point),
                                F.FormatAnalogRaw(State.AOType, W.at(4 + Point)), {W.at(4 + Point)},
                                State.AOType);
        }
    }
}
