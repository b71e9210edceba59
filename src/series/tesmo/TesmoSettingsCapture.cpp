#include "series/tesmo/TesmoSettingsCapture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "tou/TOUCapture.h"

namespace {

using K = TTesmoWordKind;

// Secondary types of a low-signal current input: the CT secondary is then no divisor.
bool LowSignal(int CT2Type)
{
    return CT2Type == 333 || CT2Type == 100 || CT2Type == 200;
}

double PairOf(const QVector<quint16> &V, int Word)
{
    return double((quint32(V.at(Word)) << 16) | V.at(Word + 1));
}

// The wiring-check load type: the letter's character code.
int LoadTypeIndex(quint16 Word)
{
    switch (Word) {
    case 'R': return 0;
    case 'L': return 1;
    case 'C': return 2;
    default: return -1;
    }
}

const int OldGeneralShort = 13;
const int OldGeneralD = 19;
const int OldGeneralLong = 20;
const quint16 OldGeneralStart = 0x0100;
const quint16 NewGeneralStart = 0x1000;
// The word of the Tesmo D's short block where the others hold the demand window.
const quint16 OldDemandWindow = 0x010C;

}  // namespace

TFormTesmoForm &TTesmoSettingsCapture::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

// The password the meter keeps goes to the password gate; on a network link the General page
// does not show it, so the image keeps none there.
void TTesmoSettingsCapture::StorePassword(quint16 Word)
{
    TFormTesmoForm &F = Form();
    const QString Password = QString::number(Word).rightJustified(4, QLatin1Char('0'));
    F.DevicePassword = Password;
    const bool Tcp = F.Connection && F.Connection->IsTcp;
    F.Settings.SetStr(u"Password", Tcp ? QString() : Password);
}

// A zero secondary leaves the previous ratio.
void TTesmoSettingsCapture::StoreRatios(double PT1Pair, quint16 PT2Word, quint16 CT1Word,
                                        quint16 CT2Word, bool LowSignalInput)
{
    TFormTesmoForm &F = Form();
    F.PT2Value = PT2Word / 10.0;
    if (F.PT2Value != 0)
        F.PTRatio = PT1Pair / 10.0 / F.PT2Value;
    F.CT2Value = LowSignalInput ? 1.0 : double(CT2Word);
    if (F.CT2Value != 0)
        F.CTRatio = CT1Word / F.CT2Value;
    F.RatiosRead = true;
}

void TTesmoSettingsCapture::CaptureGeneral(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    const int Length = int(Values.size());
    const quint16 Wiring = Values.at(3);
    F.LLWiring = Length == OldGeneralShort ? (Wiring == 2 || Wiring == 3)
                                           : (Wiring == 1 || Wiring == 2);
    const bool LowSignalInput =
        Length == OldGeneralLong && F.FirmwareAtLeast("2.01") && LowSignal(F.CT2Type);
    StoreRatios(PairOf(Values, 5), Values.at(7), Values.at(8), Values.at(9), LowSignalInput);
    StoreRows(TesmoGeneralRows(), OldGeneralStart, Values, false,
              Length == OldGeneralD ? OldDemandWindow : 0);
}

void TTesmoSettingsCapture::CaptureGeneralNew(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    F.LLWiring = Values.at(4) == 1 || Values.at(4) == 2;
    F.DeviceEnergyReadingType = Values.at(19);
    const bool LowSignalInput = LowSignal(F.CT2Type);
    StoreRatios(PairOf(Values, 6), Values.at(8), Values.at(9), Values.at(10), LowSignalInput);
    F.CT42Value = LowSignalInput ? 1.0 : double(Values.at(12));
    if (F.CT42Value != 0)
        F.I4Ratio = Values.at(11) / F.CT42Value;
    StoreRows(TesmoGeneralRows(), NewGeneralStart, Values, true);
    StoreRows(TesmoDigitalIORows(), NewGeneralStart, Values, true);
}

void TTesmoSettingsCapture::CapturePowerQuality(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreRows(TesmoGeneralRows(), StartAddr, Values, true);
}

// The field of Row from the word at At of Values (and those after it, for a pair, an address
// or a text) in the map from "3.01" when New, else in the maps below.
void TTesmoSettingsCapture::StoreField(const TTesmoKeyRow &Row, const QVector<quint16> &Values,
                                       int At, bool New)
{
    TFormTesmoForm &F = Form();
    TTesmoSettings &Image = F.Settings;
    const QString Key = QString::fromLatin1(Row.Key);
    const quint16 Word = Values.at(At);
    switch (Row.Coding) {
    case K::Code:
    case K::EnergyType: Image.SetInt(Key, Word); break;
    case K::Bit: Image.SetInt(Key, Word >> Row.PartIn(New) & 1); break;
    case K::Flag: Image.SetBool(Key, Word >> Row.PartIn(New) & 1); break;
    case K::OnAsOne: Image.SetBool(Key, Word == 1); break;
    case K::IPAddress:
        if (At + 1 < Values.size())
            Image.SetStr(Key, TMeterTextHelpers::IPAddressText(Word, Values.at(At + 1)));
        break;
    case K::Text:
        if (At + Row.WordsIn(New) <= Values.size())
            Image.SetStr(Key, TMeterTextHelpers::RegisterText(Values, At, Row.WordsIn(New)));
        break;
    case K::Number:
    case K::Address: Image.SetStr(Key, QString::number(Word)); break;
    case K::Tenths: Image.SetStr(Key, FormatFixed(Word / 10.0, 1)); break;
    case K::TenthsPair:
        if (At + 1 < Values.size())
            Image.SetStr(Key, FormatFixed(PairOf(Values, At) / 10.0, 1));
        break;
    case K::PowerFactor: Image.SetStr(Key, FormatFixed(qint16(Word) / 1000.0, 3)); break;
    case K::Thousandths: Image.SetStr(Key, TextConvert::FloatToStr(qint16(Word) / 1000.0)); break;
    case K::Password: StorePassword(Word); break;
    case K::OnAsTen: Image.SetBool(Key, Word == 10); break;
    case K::LoadLetter: Image.SetShown(Key, LoadTypeIndex(Word), {Word}); break;
    case K::PulseWidth: Image.SetShown(Key, QString::number(Word * TesmoPulseWidthStepMs), {Word}); break;
    case K::AlarmDelay: Image.SetStr(Key, F.FormatAlarmDelay(Word)); break;
    case K::Setpoint: {
        const int Item = Image.Int(QString::fromLatin1(Row.Selector));
        Image.SetShown(Key, F.FormatAlarmSetpoint(Item, Word), {Word}, Item);
        break;
    }
    case K::Label:
    case K::Scale: break;   // no register holds them
    }
}

// The fields of Rows whose registers Values, read from Start, holds: in the map from "3.01" when
// New, else in the maps below; none at Lacks, a register the block holds for something else. A
// set-point's alarm item comes before it.
void TTesmoSettingsCapture::StoreRows(std::span<const TTesmoKeyRow> Rows, quint16 Start,
                                      const QVector<quint16> &Values, bool New, quint16 Lacks)
{
    for (const TTesmoKeyRow &Row : Rows) {
        const quint16 Register = Row.RegisterIn(New);
        const int At = Register - Start;
        if (Register != 0 && Register != Lacks && At >= 0 && At < Values.size())
            StoreField(Row, Values, At, New);
    }
}

void TTesmoSettingsCapture::CaptureDigitalOutputs(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreRows(TesmoDigitalIORows(), StartAddr, Values, false);
}

void TTesmoSettingsCapture::CaptureChannel2(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreRows(TesmoDigitalIORows(), StartAddr, Values, false);
}

// An input whose type bit is set counts pulses: it names its pulse channel, and the Counter
// item logs its count; the others log their state and leave their channel unnamed.
void TTesmoSettingsCapture::StoreInputTypes(quint16 Types)
{
    TFormTesmoForm &F = Form();
    F.RebuildPulseInputChannels();
    F.CounterIsCounter.resize(TesmoPulseInputCount);
    for (int I = 0; I < TesmoPulseInputCount; ++I)
        F.CounterIsCounter[I] = (Types >> I) & 1;
}

void TTesmoSettingsCapture::CaptureInputTypes(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreRows(TesmoDigitalIORows(), StartAddr, Values, false);
    StoreInputTypes(Values.at(0));
}

void TTesmoSettingsCapture::CaptureDigitalIO(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreRows(TesmoDigitalIORows(), StartAddr, Values, true);
    StoreInputTypes(Values.at(0));
}

// The records lie at the same offsets in both maps; only the bases differ.
void TTesmoSettingsCapture::CaptureTOU(quint16 StartAddr, const QVector<quint16> &Values)
{
    TTesmoSettings &Image = Form().Settings;
    if (!TTOUCapture(Image, TesmoTOUBlocks(fgBefore201)).Capture(StartAddr, Values))
        TTOUCapture(Image, TesmoTOUBlocks(fgFrom301)).Capture(StartAddr, Values);
}
