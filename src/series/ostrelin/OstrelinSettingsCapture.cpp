#include "series/ostrelin/OstrelinSettingsCapture.h"

#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/DeviceWriteChecks.h"

namespace {

using K = TOstrelinCoding;

const quint16 OstrelinNoAlarmItem = 0xFFFF;

// The signed pair of Values from word At, high word first.
qint32 OstrelinPair(const QVector<quint16> &Values, int At)
{
    return qint32(quint32(Values.at(At)) << 16 | Values.at(At + 1));
}

}  // namespace

TFormOstrelinForm &TOstrelinSettingsCapture::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

// Bits of the rule words beyond the rules' are not looked at. An item register of 0xFFFF (a
// rule without a quantity) is kept as -1, the list's "none".
void TOstrelinSettingsCapture::DecodeRow(const TOstrelinKeyRow &Row, const TSettingsBlock &Block,
                                         const QVector<quint16> &Values)
{
    TFormOstrelinForm &F = Form();
    TOstrelinSettings &Image = F.Settings;
    const QString Key = QLatin1String(Row.Key);
    const int At = Row.Register - Block.Start;
    const quint16 Word = Values.at(At);
    switch (Row.Coding) {
    case K::Password: Image.SetStr(Key, DeviceWriteChecks::CapturedPassword(F, Word)); break;
    case K::Address:
    case K::Number:
    case K::Scaled: Image.SetStr(Key, QString::number(Word)); break;
    case K::Code:
    case K::Relay: Image.SetInt(Key, Word); break;
    case K::Item: Image.SetInt(Key, Word == OstrelinNoAlarmItem ? -1 : Word); break;
    case K::Signed32: Image.SetStr(Key, QString::number(OstrelinPair(Values, At))); break;
    case K::PulseWidth: Image.SetShown(Key, QString::number(Word * OstrelinPulseWidthStepMs), {Word}); break;
    case K::Bit: Image.SetBool(Key, Word >> Row.Part & 1); break;
    case K::Setpoint: {
        const int Item = Image.Int(QString::fromLatin1(Row.Selector));
        Image.SetShown(Key, F.FormatAlarmSetpoint(Item, Word), {Word}, Item);
        break;
    }
    }
}

// Rows with a selector are read after the rest, whose codes they read by.
void TOstrelinSettingsCapture::DecodeBlock(const TSettingsBlock &Block, const QVector<quint16> &Values)
{
    const auto Rows = SettingsKeyRows::InBlock(OstrelinKeyRows(), Block);
    for (bool Selected : {false, true})
        for (const TOstrelinKeyRow &Row : Rows)
            if ((Row.Selector != nullptr) == Selected)
                DecodeRow(Row, Block, Values);
}

// The ratios first, then the image. A PT1 or CT1 of 0 gives a ratio of 0, which the converters
// never scale by.
void TOstrelinSettingsCapture::CaptureGeneralBlock(quint16, const QVector<quint16> &Values)
{
    TFormOstrelinForm &F = Form();
    F.LineToLineWiring = Values.at(3) == 2;
    const qint32 PT1 = OstrelinPair(Values, 5);
    F.Pt2Nominal = Values.at(7);
    if (F.Pt2Nominal != 0)
        F.PTRatio = PT1 / F.Pt2Nominal;
    if (F.Ct2Nominal != 0)
        F.CTRatio = Values.at(8) / F.Ct2Nominal;
    F.RatiosRead = true;
    DecodeBlock(OstrelinGeneralBlock, Values);
}

void TOstrelinSettingsCapture::CaptureDemandWindow(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(OstrelinDemandBlock, Values);
}

void TOstrelinSettingsCapture::CaptureAlarmBlock(quint16, const QVector<quint16> &Values)
{
    DecodeBlock(OstrelinAlarmBlock, Values);
}
