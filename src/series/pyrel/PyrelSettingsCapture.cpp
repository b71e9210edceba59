#include "series/pyrel/PyrelSettingsCapture.h"

#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "series/pyrel/PyrelSettingsFile.h"
#include "series/pyrel/PyrelValueConversion.h"
#include "shell/settingsfile/ValueRules.h"

#include <span>

namespace {

using K = TPyrelCoding;
using G = TPyrelGroup;

// Hour, minute and second words from At; a time that does not encode raises EConvertError.
TDateTime PyrelTimeAt(const QVector<quint16> &W, int At)
{
    return DateTime::EncodeTime(W.at(At), W.at(At + 1), W.at(At + 2));
}

// Year, month and day words from At.
TDateTime PyrelDateAt(const QVector<quint16> &W, int At)
{
    return DateTime::EncodeDate(W.at(At), W.at(At + 1), W.at(At + 2));
}

// A voltage eligibility date whose year, month and day words are all 0: the meter never had one.
bool PyrelUnsetDateAt(const QVector<quint16> &W, int At)
{
    return W.at(At) == 0 && W.at(At + 1) == 0 && W.at(At + 2) == 0;
}

// The demand method register holds one bit: 2 to the power of the method 0..4.
int PyrelDemandMethod(quint16 Word)
{
    for (int Method = 0; Method <= 4; ++Method)
        if (Word == (1 << Method))
            return Method;
    return -1;
}

}  // namespace

// A settings block: where it starts, the count it is read with, the group whose keys it holds
// and how many of its words hold them (a season read with one word more holds only its own).
struct TPyrelSettingsCapture::TBlock
{
    quint16 Start;
    int Count;
    TPyrelGroup Group;
    int Held = 0;   // 0: all Count

    bool Holds(const TPyrelKeyRow &Row) const
    {
        return Row.Group == Group && TSettingsBlock{Start, Held ? Held : Count}.Holds(Row.Register);
    }
};

TPyrelSettingsCapture::TPyrelSettingsCapture(TPyrelSettings &Image,
                                             const TPyrelValueConversion &Conversion, bool Tcp)
    : FImage(Image), FConversion(Conversion), FTcp(Tcp)
{
}

const TPyrelSettingsCapture::TBlock *TPyrelSettingsCapture::FindBlock(quint16 StartAddr,
                                                                      int Count)
{
    static const TBlock Blocks[] = {
        {0x1000, 19, G::General},
        {0x1009, 22, G::DigitalIO},
        {0x1013, 7, G::Demand},
        {0x1015, 1, G::Other},
        {0x101A, 3, G::General},
        {0x101D, 8, G::Alarm},
        {0x1025, 1, G::Alarm},
        {0x1027, 2, G::Other},
        {0x1028, 20, G::Energy},
        {0x103D, 1, G::Alarm},
        {0x103E, 2, G::Energy},
        {0x1040, 2, G::Demand},
        {0x1086, 75, G::TOU},
        {0x10D1, 76, G::TOU, 75},
        {0x111C, 75, G::TOU},
        {0x1167, 76, G::TOU, 75},
        {0x14F0, 80, G::Alarm},
        {0x32A8, 22, G::VoltageEligibility},
    };
    for (const TBlock &Block : Blocks)
        if (Block.Start == StartAddr)
            return Block.Count == Count ? &Block : nullptr;
    return nullptr;
}

bool TPyrelSettingsCapture::IsSettingsBlock(quint16 StartAddr, int Count)
{
    return FindBlock(StartAddr, Count) != nullptr;
}

bool TPyrelSettingsCapture::Capture(quint16 StartAddr, const QVector<quint16> &Words)
{
    const TBlock *Block = FindBlock(StartAddr, int(Words.size()));
    if (!Block)
        return false;
    TPyrelSettings Next = FImage;
    DecodeRows(*Block, Words, Next);
    FImage = Next;
    return true;
}

// ---- General ----

QString TPyrelSettingsCapture::PasswordText(quint16 Word)
{
    return QString::number(Word).rightJustified(4, QLatin1Char('0'));
}

bool TPyrelSettingsCapture::LineToLineWiring(const QVector<quint16> &General)
{
    return General.at(3) == 2;
}

double TPyrelSettingsCapture::TakeRatios(const QVector<quint16> &General, double Ct2Nominal,
                                         TRatioValueConversion &Ratios)
{
    const double Pt2Nominal = General.at(7) / 10.0;
    const double PT1 = qint32(ValueRules::U32(General.at(5), General.at(6))) / 10.0;
    if (Pt2Nominal != 0)
        Ratios.PTRatio = PT1 / Pt2Nominal;
    if (Ct2Nominal != 0)
        Ratios.CTRatio = General.at(8) / Ct2Nominal;
    Ratios.RatiosRead = true;
    return Pt2Nominal;
}

// ---- the keys of the rows ----

// A signed pair in tenths (PT1) is shown signed, as the ratio reads it, so that a primary the
// meter holds negative is seen for what stops the readings.
void TPyrelSettingsCapture::DecodeRow(const TPyrelKeyRow &Row, const QVector<quint16> &W, int At,
                                      TPyrelSettings &Next) const
{
    const QString Key = QLatin1String(Row.Key);
    const quint16 Word = W.at(At);
    switch (Row.Coding) {
    case K::Password: Next.SetStr(Key, FTcp ? QString() : PasswordText(Word)); break;
    case K::Address:
    case K::Number: Next.SetStr(Key, QString::number(Word)); break;
    case K::Code:
    case K::CodeOrNone: Next.SetInt(Key, Word); break;
    case K::CodeFrom1: Next.SetInt(Key, int(Word) - 1); break;
    case K::Tenths: Next.SetStr(Key, FormatFixed(Word / 10.0, 1)); break;
    case K::Tenths32: {
        const qint32 Value = qint32(ValueRules::U32(Word, W.at(At + 1)));
        Next.SetShown(Key, FormatFixed(Value / 10.0, 1), {Word, W.at(At + 1)});
        break;
    }
    case K::PulseWidth:
        Next.SetShown(Key, QString::number(int(Word) * PyrelPulseWidthStepMs), {Word});
        break;
    case K::Flag: Next.SetBool(Key, Word == 1); break;
    case K::Time: Next.SetTime(Key, PyrelTimeAt(W, At)); break;
    case K::Date: DecodeDate(Key, W, At, Next); break;
    case K::VoltageLimit:
        Next.SetShown(Key, FConversion.FormatVoltageSetpoint(Word), {Word});
        break;
    case K::Bit: Next.SetBool(Key, Word >> Row.Part & 1); break;
    case K::BitPair: Next.SetInt(Key, Word >> Row.Part & 3); break;
    case K::AlarmTarget: {
        const int Quantity = Next.Int(QString::fromLatin1(Row.Selector));
        Next.SetShown(Key, FConversion.FormatAlarmSetpoint(Quantity, Word), {Word}, Quantity);
        break;
    }
    case K::AlarmDelay: Next.SetStr(Key, FConversion.FormatAlarmDelay(Word)); break;
    case K::DemandMethod: {
        // A word that is not a single bit leaves the method as it was.
        const int Method = PyrelDemandMethod(Word);
        if (Method >= 0)
            Next.SetInt(Key, Method);
        break;
    }
    }
}

// A date the meter never had becomes 1 January 2000 by the rule the settings file uses, so the
// rest of the block is kept; while nobody changes it, its zero words go back as they came.
void TPyrelSettingsCapture::DecodeDate(const QString &Key, const QVector<quint16> &W, int At,
                                       TPyrelSettings &Next)
{
    if (PyrelUnsetDateAt(W, At))
        Next.SetShown(Key, TPyrelSettingsFile::UnsetDateSubstitute(), {0, 0, 0});
    else
        Next.SetDate(Key, PyrelDateAt(W, At));
}

// Rows with a selector are read after the rest, whose codes they read by.
void TPyrelSettingsCapture::DecodeRows(const TBlock &Block, const QVector<quint16> &W,
                                       TPyrelSettings &Next) const
{
    for (bool Selected : {false, true})
        for (const TPyrelKeyRow &Row : PyrelKeyRows())
            if (Block.Holds(Row) && (Row.Selector != nullptr) == Selected)
                DecodeRow(Row, W, Row.Register - Block.Start, Next);
}

bool TPyrelSettingsCapture::HoldsUnsetDate(quint16 StartAddr, const QVector<quint16> &Words)
{
    const TBlock *Block = FindBlock(StartAddr, int(Words.size()));
    if (!Block)
        return false;
    for (const TPyrelKeyRow &Row : PyrelKeyRows())
        if (Row.Coding == K::Date && Block->Holds(Row) && PyrelUnsetDateAt(Words, Row.Register - StartAddr))
            return true;
    return false;
}
