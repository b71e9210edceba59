#include "series/classic/OstrelinSettingsCapture.h"

#include "comm/poller/frmPModbus.h"
#include "series/classic/frmOstrelinForm.h"

namespace {

// The General words kept as decimal texts and as list indexes, by word.
struct TOstrelinGeneralWord
{
    int Word;
    const char16_t *Key;
    bool IsText;
};

const TOstrelinGeneralWord OstrelinGeneralWords[] = {
    {1, u"Address", true},      {2, u"Baudrate", true},      {3, u"VoltageWiring", false},
    {4, u"CurrentWiring", false}, {7, u"PT2", true},          {8, u"CT1", true},
    {9, u"DOWorking", false},   {10, u"DO1Output", false},   {11, u"DO2Output", false},
    {13, u"PulseConst", true},  {14, u"RO1Output", false},   {15, u"RO1OnTime", true},
    {16, u"RO2Output", false},  {17, u"RO2OnTime", true},    {18, u"BacklightTime", true},
};

const int OstrelinPulseWidthStepMs = 20;
const quint16 OstrelinNoAlarmItem = 0xFFFF;

bool OstrelinBit(quint16 Word, int Rule)
{
    return (Word >> (Rule - 1)) & 1;
}

}  // namespace

TFormOstrelinForm &TOstrelinSettingsCapture::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

// The ratios first, then the image. A PT1 or CT1 of 0 gives a ratio of 0, which the converters
// never scale by.
void TOstrelinSettingsCapture::CaptureGeneralBlock(quint16, const QVector<quint16> &Values)
{
    TFormOstrelinForm &F = Form();
    F.LineToLineWiring = Values.at(3) == 2;
    const qint32 PT1 = qint32(quint32(Values.at(5)) << 16 | Values.at(6));
    F.Pt2Nominal = Values.at(7);
    if (F.Pt2Nominal != 0)
        F.PTRatio = PT1 / F.Pt2Nominal;
    if (F.Ct2Nominal != 0)
        F.CTRatio = Values.at(8) / F.Ct2Nominal;

    // Over the network the pages never show the meter's password; the writers take it from
    // DevicePassword there.
    const QString Password = QStringLiteral("%1").arg(Values.at(0), 4, 10, QLatin1Char('0'));
    F.DevicePassword = Password;
    const bool OnTcp = F.Connection && F.Connection->IsTcp;
    F.Settings.SetStr(u"Password", OnTcp ? QString() : Password);

    for (const TOstrelinGeneralWord &Row : OstrelinGeneralWords) {
        if (Row.IsText)
            F.Settings.SetStr(Row.Key, QString::number(Values.at(Row.Word)));
        else
            F.Settings.SetInt(Row.Key, Values.at(Row.Word));
    }
    F.Settings.SetStr(u"PT1", QString::number(PT1));
    F.Settings.SetShown(u"PulseWidth", QString::number(Values.at(12) * OstrelinPulseWidthStepMs),
                        {Values.at(12)});
}

void TOstrelinSettingsCapture::CaptureDemandWindow(quint16, const QVector<quint16> &Values)
{
    Form().Settings.SetStr(u"DemandWndInterval", QString::number(Values.at(0)));
}

// Bits 9-15 of the three bit words are not looked at. An item register of 0xFFFF (a rule
// without a quantity) is kept as -1, the list's "none".
void TOstrelinSettingsCapture::CaptureAlarmBlock(quint16, const QVector<quint16> &Values)
{
    TFormOstrelinForm &F = Form();
    F.Settings.SetInt(u"AlarmDelay", Values.at(1));
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule) {
        const int Base = 4 + 3 * (Rule - 1);
        const int Item = Values.at(Base) == OstrelinNoAlarmItem ? -1 : Values.at(Base);
        F.Settings.SetBool(OstrelinRuleKey(Rule, "Enabled"), OstrelinBit(Values.at(0), Rule));
        F.Settings.SetBool(OstrelinRuleKey(Rule, "ToDO1"), OstrelinBit(Values.at(2), Rule));
        F.Settings.SetBool(OstrelinRuleKey(Rule, "ToDO2"), OstrelinBit(Values.at(3), Rule));
        F.Settings.SetInt(OstrelinRuleKey(Rule, "Items"), Item);
        F.Settings.SetInt(OstrelinRuleKey(Rule, "Operator"), Values.at(Base + 1));
        F.Settings.SetShown(OstrelinRuleKey(Rule, "TargetValue"),
                            F.FormatAlarmSetpoint(Item, Values.at(Base + 2)), {Values.at(Base + 2)}, Item);
    }
}
