#include "series/varnik/VarnikSettingsCapture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/VarnikWordFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/DeviceWriteChecks.h"

namespace {

using S = TVarnikWordStore;

// The General block, whose words go into the image as their rows read them (PT, CT, wiring and
// the password have rules of their own).
const TSettingsBlock GeneralBlock = {0x1000, 29};

const TVarnikWordField AlarmWords[] = {
    {0, "AlarmEnabled", S::IsOne},
    {1, "BacklightFlickerEnabled", S::IsOne},
};

// One alarm rule record of five words; "%1" is the rule number.
const TVarnikWordField AlarmRuleWords[] = {
    {0, "AlarmRule%1Items", S::Word},
    {1, "AlarmRule%1Operator", S::WordMinus1},
    {4, "AlarmRule%1ToRO", S::Word},
};

const int AlarmRuleCount = 16;
const int AlarmRuleFirstWord = 8;
const int AlarmRuleWordCount = 5;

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
    StoreVarnikWords(Image, AlarmWords, Values);
    StoreVarnikBits(Image, VarnikNumberedKeys(QStringLiteral("AlarmRule%1Enabled"), 1, 16),
                    Values.at(2));
    QStringList AndKeys;
    for (int Pair = 1; Pair <= 8; ++Pair)
        AndKeys << QStringLiteral("AlarmRule%1And%2").arg(2 * Pair - 1).arg(2 * Pair);
    StoreVarnikBits(Image, AndKeys, Values.at(3));
    for (int Output = 1; Output <= 4; ++Output)
        StoreVarnikBits(Image,
                        VarnikNumberedKeys(QStringLiteral("AlarmRule%1ToDO") + QString::number(Output),
                                           1, 16),
                        Values.at(3 + Output));
    for (int Rule = 1; Rule <= AlarmRuleCount; ++Rule) {
        const QVector<quint16> Record =
            Values.mid(AlarmRuleFirstWord + AlarmRuleWordCount * (Rule - 1), AlarmRuleWordCount);
        StoreVarnikWords(Image, AlarmRuleWords, Record, QString::number(Rule));
        const QString Prefix = QStringLiteral("AlarmRule%1").arg(Rule);
        // The setpoint is scaled by the rule's own item, just read.
        Image.SetShown(Prefix + QStringLiteral("TargetValue"),
                       F.FormatAlarmItemNoUnit(Record.at(0), Record.at(2)), {Record.at(2)}, Record.at(0));
        Image.SetStr(Prefix + QStringLiteral("Delay"), F.FormatAlarmDelay(Record.at(3)));
    }
}
