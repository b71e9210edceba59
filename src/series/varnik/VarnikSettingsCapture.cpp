#include "series/varnik/VarnikSettingsCapture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/VarnikWordFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/DeviceWriteChecks.h"

namespace {

// The General block, whose words go into the image as their rows read them (PT, CT, wiring and
// the password have rules of their own).
const TSettingsBlock GeneralBlock = {0x1000, 29};

// The alarm switches, the rules' switch words and the 16 rules.
const TSettingsBlock AlarmBlock = {0x1046, 88};

// Current-input kinds whose CT2 is no divisor: the input is already scaled.
const int InputKind333 = 333;
const int InputKind100 = 100;
const int InputKind200 = 200;

}  // namespace

TFormVarnikForm &TVarnikSettingsCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikSettingsCapture::CaptureGeneral(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    CaptureScaling(Values);
    CapturePassword(Values.at(0));
    const QVector<TSettingsWordField> Words =
        SettingsKeyRows::WordFields(VarnikGeneralRows(), GeneralBlock, &VarnikWordStoreOf);
    StoreSettingsWords(F.Settings, Words.data(), int(Words.size()), Values);
    // From 5.01 the meter holds 3LL as 4; the flag follows the wiring the pages show.
    const int Word = Values.at(3);
    const int Wiring = Word == 4 && F.FirmwareAtLeast("5.01") ? 3 : Word;
    F.Settings.SetInt(u"VoltageWiring", Wiring);
    LineToLineWiring = Wiring == 2 || Wiring == 3;
    const double PT1 = (Values.at(5) * 65536.0 + Values.at(6)) / 10;
    F.Settings.SetStr(u"PT1", FormatFixed(PT1, 1));
    F.Settings.SetStr(u"PT2", FormatFixed(Values.at(7) / 10.0, 1));
}

// PT and CT ratios and the flags that choose converters. A zero divisor keeps the old ratio.
void TVarnikSettingsCapture::CaptureScaling(const QVector<quint16> &W)
{
    TFormVarnikForm &F = Form();
    PT2Value = W.at(7) / 10.0;
    if (PT2Value != 0)
        F.PTRatio = ((W.at(5) * 65536.0 + W.at(6)) / 10) / PT2Value;
    F.RatiosRead = true;
    switch (F.CurrentInputKind) {
    case InputKind333: CT2Divisor = 1.0; CT2Input333 = true; break;
    case InputKind100: CT2Divisor = 1.0; CT2Input100 = true; break;
    case InputKind200: CT2Divisor = 1.0; CT2Input333 = CT2Input100 = false; break;
    default: CT2Divisor = W.at(9); CT2Input333 = CT2Input100 = false; break;
    }
    CT2Raw = W.at(9);
    if (CT2Divisor != 0)
        F.CTRatio = W.at(8) / CT2Divisor;
    EnergyReadingKind = W.at(25);
}

// The password gate keeps the meter's password. Over the network the image holds none, so no
// page, file or export of a network device ever carries it.
void TVarnikSettingsCapture::CapturePassword(quint16 Word)
{
    TFormVarnikForm &F = Form();
    F.Settings.SetStr(u"Password", DeviceWriteChecks::CapturedPassword(F, Word));
}

void TVarnikSettingsCapture::CaptureProtocolParity1(quint16, const QVector<quint16> &Values)
{
    Form().Settings.SetInt(u"Protocol", Values.at(1));
    Form().Settings.SetInt(u"Parity1", Values.at(2));
}

void TVarnikSettingsCapture::CaptureParity1(quint16, const QVector<quint16> &Values)
{
    Form().Settings.SetInt(u"Parity1", Values.at(0));
}

// One word (the reading type), or three with the seals in the second.
void TVarnikSettingsCapture::CaptureReadingType(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    F.Settings.SetInt(u"RTReadingFlag", Values.at(0));
    PrimaryReadings = Values.at(0) == 1;
    if (Values.size() == 3)
        StoreVarnikBits(F.Settings,
                        SettingsKeyRows::BitKeys(VarnikGeneralRows(), VarnikSealsRegister,
                                                 TVarnikCoding::Bit),
                        Values.at(1));
}

// The baud rate of channel 2, or with its parity and address.
void TVarnikSettingsCapture::CaptureChannel2(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    F.Settings.SetStr(u"Baudrate2", QString::number(Values.at(0)));
    if (Values.size() == 4) {
        F.Settings.SetInt(u"Parity2", Values.at(1));
        F.Settings.SetStr(u"Address2", QString::number(Values.at(2)));
    }
}

void TVarnikSettingsCapture::CaptureParity2(quint16, const QVector<quint16> &Values)
{
    Form().Settings.SetInt(u"Parity2", Values.at(0));
}

void TVarnikSettingsCapture::CaptureProtocol2(quint16, const QVector<quint16> &Values)
{
    Form().Settings.SetInt(u"Protocol2", Values.at(0));
}

void TVarnikSettingsCapture::CaptureAlarmSettings(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    TVarnikSettings &Image = F.Settings;
    const QVector<TSettingsWordField> Words =
        SettingsKeyRows::WordFields(VarnikAlarmRows(), AlarmBlock, &VarnikWordStoreOf);
    StoreSettingsWords(Image, Words.data(), int(Words.size()), Values);
    for (const TVarnikKeyRow &Row : VarnikAlarmRows()) {
        const QString Key = QString::fromLatin1(Row.Key);
        const quint16 Word = Values.at(Row.Register - AlarmBlock.Start);
        if (Row.Coding == TVarnikCoding::Bit) {
            Image.SetBool(Key, (Word >> Row.Part) & 1);
        } else if (Row.Coding == TVarnikCoding::AlarmTarget) {
            // The setpoint is scaled by the rule's own item, just read.
            const qint32 Item = Image.Int(QString::fromLatin1(Row.Selector));
            Image.SetShown(Key, F.FormatAlarmItemNoUnit(Item, Word), {Word}, Item);
        } else if (Row.Coding == TVarnikCoding::AlarmDelay) {
            Image.SetStr(Key, F.FormatAlarmDelay(Word));
        }
    }
}
