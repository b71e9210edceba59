#include "series/tesmo/TesmoSettingsCapture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/SettingsWordFields.h"
#include "tou/TOUCapture.h"

namespace {

using S = TSettingsWordStore;
using K = TTesmoWordKind;

// Words of the General blocks that go into the image as read; the password, PT, CT and the
// length-dependent words have rules of their own.
const TSettingsWordField GeneralWords[] = {
    {1, "Address", S::Text},        {2, "Baudrate", S::Text},
    {3, "VoltageWiring", S::Word},  {4, "CurrentWiring", S::Word},
    {8, "CT1", S::Text},            {9, "CT2", S::Text},
    {10, "PowerQCalculationMethod", S::Word}, {11, "BacklightTime", S::Text},
};

const TSettingsWordField GeneralNewWords[] = {
    {1, "Address", S::Text},        {2, "Baudrate", S::Text},
    {3, "Parity", S::Word},         {4, "VoltageWiring", S::Word},
    {5, "CurrentWiring", S::Word},  {9, "CT1", S::Text},
    {10, "CT2", S::Text},           {11, "CT41", S::Text},
    {12, "CT42", S::Text},          {13, "INValueType", S::Word},
    {14, "PowerQCalculationMethod", S::Word}, {16, "IaDirection", S::Word},
    {17, "IbDirection", S::Word},   {18, "IcDirection", S::Word},
    {19, "EnergyReadingType", S::Word}, {20, "DemandType", S::Word},
    {21, "DemandWndInterval", S::Text}, {22, "DemandSubCycle", S::Text},
    {23, "VARPF", S::Word},         {37, "BacklightTime", S::Text},
    {39, "Address2", S::Text},
};

const TSettingsWordField PowerQualityWords[] = {
    {0, "RatedU", S::Text}, {1, "SAGLevel", S::Text}, {2, "VFailLevel", S::Text},
    {4, "OverILevel", S::Text}, {5, "SAGHalfcycle", S::Text},
};

const char *const SealKeys[] = {"SealsCommCh1", "SealsCommCh2", "SealsDeviceRunTime",
                                "SealsDICounters", "SealsClockandTOU"};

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
    F.Settings.SetStr(u"PT1", FormatFixed(PT1Pair / 10.0, 1));
    F.Settings.SetStr(u"PT2", FormatFixed(PT2Word / 10.0, 1));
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
    StorePassword(Values.at(0));
    StoreSettingsWords(F.Settings, GeneralWords, Values);
    if (Length != OldGeneralD)
        F.Settings.SetStr(u"DemandWndInterval", QString::number(Values.at(12)));
    if (Length != OldGeneralShort)
        F.Settings.SetInt(u"Parity", Values.at(18));
    if (Length == OldGeneralLong)
        F.Settings.SetInt(u"VARPF", Values.at(19));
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
    StorePassword(Values.at(0));
    TTesmoSettings &Image = F.Settings;
    StoreSettingsWords(Image, GeneralNewWords, Values);
    StoreDigitalIO(0x1000, Values, true);
    for (int Bit = 0; Bit < 5; ++Bit)
        Image.SetBool(QString::fromLatin1(SealKeys[Bit]), (Values.at(15) >> Bit) & 1);
    Image.SetBool(u"WiringCheckEnabled", Values.at(42) == 10);
    Image.SetShown(u"WiringCheckLoadType", LoadTypeIndex(Values.at(43)), {Values.at(43)});
    Image.SetStr(u"WiringCheckPF", FormatFixed(qint16(Values.at(44)) / 1000.0, 3));
}

void TTesmoSettingsCapture::CapturePowerQuality(quint16, const QVector<quint16> &Values)
{
    TTesmoSettings &Image = Form().Settings;
    StoreSettingsWords(Image, PowerQualityWords, Values);
    Image.SetStr(u"RatedI", TextConvert::FloatToStr(qint16(Values.at(3)) / 1000.0));
}

void TTesmoSettingsCapture::StoreDigitalIOField(const TTesmoKeyRow &Row, quint16 Word)
{
    TFormTesmoForm &F = Form();
    TTesmoSettings &Image = F.Settings;
    const QString Key = QString::fromLatin1(Row.Key);
    switch (Row.Coding) {
    case K::Code: Image.SetInt(Key, Word); break;
    case K::Bit: Image.SetInt(Key, Word >> Row.Part & 1); break;
    case K::Number: Image.SetStr(Key, QString::number(Word)); break;
    case K::PulseWidth: Image.SetShown(Key, QString::number(Word * TesmoPulseWidthStepMs), {Word}); break;
    case K::AlarmDelay: Image.SetStr(Key, F.FormatAlarmDelay(Word)); break;
    case K::Setpoint: {
        const int Item = Image.Int(QString::fromLatin1(Row.Selector));
        Image.SetShown(Key, F.FormatAlarmSetpoint(Item, Word), {Word}, Item);
        break;
    }
    }
}

// The Digital I/O fields whose registers Values, read from Start, holds: in the map from "3.01"
// when New, else in the maps below. A set-point's alarm item comes before it.
void TTesmoSettingsCapture::StoreDigitalIO(quint16 Start, const QVector<quint16> &Values, bool New)
{
    for (const TTesmoKeyRow &Row : TesmoDigitalIORows()) {
        const int At = (New ? Row.Register : Row.Earlier) - Start;
        if (At >= 0 && At < Values.size())
            StoreDigitalIOField(Row, Values.at(At));
    }
}

void TTesmoSettingsCapture::CaptureDigitalOutputs(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreDigitalIO(StartAddr, Values, false);
}

void TTesmoSettingsCapture::CaptureChannel2(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreDigitalIO(StartAddr, Values, false);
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
    StoreDigitalIO(StartAddr, Values, false);
    StoreInputTypes(Values.at(0));
}

void TTesmoSettingsCapture::CaptureDigitalIO(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreDigitalIO(StartAddr, Values, true);
    StoreInputTypes(Values.at(0));
}

// The records lie at the same offsets in both maps; only the bases differ.
void TTesmoSettingsCapture::CaptureTOU(quint16 StartAddr, const QVector<quint16> &Values)
{
    TTesmoSettings &Image = Form().Settings;
    if (!TTOUCapture(Image, TesmoTOUBlocks(fgBefore201)).Capture(StartAddr, Values))
        TTOUCapture(Image, TesmoTOUBlocks(fgFrom301)).Capture(StartAddr, Values);
}
