#include "shell/settingsfile/SettingsFieldLimits.h"

#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "shell/settingsfile/SettingsImage.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using LimitFieldType = TSettingsFieldType;

[[noreturn]] void LimitRefused(const QString &Key, const QString &Text, const QString &Problem)
{
    throw EConvertError(QStringLiteral("%1: '%2' %3").arg(Key, Text, Problem));
}

// The widest range a field takes: its page's, and what a meter's word gives it.
std::pair<double, double> LimitBounds(const TFieldLimit &Limit)
{
    switch (Limit.Sent) {
    case TFieldSent::Page: break;
    case TFieldSent::Zero: return {std::min(Limit.Min, 0.0), std::max(Limit.Max, 0.0)};
    case TFieldSent::Word: return {std::min(Limit.Min, 0.0), std::max(Limit.Max, 65535.0)};
    case TFieldSent::WordLessOne:
        return {std::min(Limit.Min, -1.0), std::max(Limit.Max, 65534.0)};
    }
    return {Limit.Min, Limit.Max};
}

// Zero is the one value Zero adds; the other kinds add one run that joins the page's.
bool LimitHolds(const TFieldLimit &Limit, double Value)
{
    if (!std::isfinite(Value))
        return false;
    if (Value >= Limit.Min && Value <= Limit.Max)
        return true;
    if (Limit.Sent == TFieldSent::Zero)
        return Value == 0;
    const auto [Low, High] = LimitBounds(Limit);
    return Value >= Low && Value <= High;
}

// A bound as a text that is itself taken: 15 digits where they read back within the range, else
// as many as the bound needs to read back exactly (the largest float rounds up at 15).
QString LimitBoundText(double Bound, double Low, double High)
{
    const QString Short = QString::number(Bound, 'g', 15);
    const double Read = Short.toDouble();
    return Read >= Low && Read <= High ? Short : QString::number(Bound, 'g', QLocale::FloatingPointShortest);
}

QString LimitRange(const TFieldLimit &Limit)
{
    // Zero adds one value apart from the page's range, the other kinds a range that joins it.
    const bool ZeroApart = Limit.Sent == TFieldSent::Zero && (Limit.Min > 0 || Limit.Max < 0);
    const auto [Low, High] = ZeroApart ? std::pair{Limit.Min, Limit.Max} : LimitBounds(Limit);
    return QStringLiteral("is out of range (%1..%2%3)")
        .arg(LimitBoundText(Low, Low, High), LimitBoundText(High, Low, High),
             ZeroApart ? QStringLiteral(", or 0") : QString());
}

// A finite number, alone or as a page shows a meter's value: a blank and its unit after it
// ("50 V").
bool LimitNumber(const QString &Text, double &Value)
{
    static const QRegularExpression WithUnit(QStringLiteral("^(\\S+) +[^\\s0-9]+$"));
    if (!TextConvert::TryStrToFloat(Text, Value)) {
        const QRegularExpressionMatch Match = WithUnit.match(Text);
        if (!Match.hasMatch() || !TextConvert::TryStrToFloat(Match.captured(1), Value))
            return false;
    }
    return std::isfinite(Value);
}

void CheckLimitText(TSettingsImage &Image, const QString &Key, const TFieldLimit &Limit)
{
    const QString Text = Image.Str(Key).trimmed();
    if (Text.isEmpty())
        return;   // an import gives it its default first (FillEmpty)
    if (Limit.Choices) {
        const QStringList Items = QString::fromLatin1(Limit.Choices).split(QLatin1Char(' '));
        if (!Items.contains(Text, Qt::CaseInsensitive))
            LimitRefused(Key, Text,
                         QStringLiteral("is not one of %1").arg(Items.join(QStringLiteral(", "))));
        return;
    }
    const QString Local = TextConvert::WithLocalDecimalPoint(Text);
    double Value = 0;
    if (!LimitNumber(Local, Value))
        LimitRefused(Key, Text, QStringLiteral("is not a valid number"));
    if (!LimitHolds(Limit, Value))
        LimitRefused(Key, Text, LimitRange(Limit));
    if (Local != Text)
        Image.SetStr(Key, Local);
}


void CheckLimitField(TSettingsImage &Image, const TSettingsImage &Held, const QString &Key,
                     const TFieldLimit &Limit)
{
    const int Index = Image.IndexOf(Key);
    if (Index < 0)
        throw std::logic_error(QStringLiteral("No settings field '%1'").arg(Key).toStdString());
    if (Image.Value(Index) == Held.Value(Index))
        return;
    if (Image.FieldTable().Fields().at(Index).Type == LimitFieldType::String) {
        CheckLimitText(Image, Key, Limit);
        return;
    }
    const qint32 Code = Image.Int(Key);
    if (!LimitHolds(Limit, Code))
        LimitRefused(Key, QString::number(Code), LimitRange(Limit));
}

// Calls Each with the key of every field Limit names.
template <typename TEach>
void EachLimitKey(const TFieldLimit &Limit, TEach &&Each)
{
    const QString Pattern = QLatin1String(Limit.Key);
    if (Limit.From == 0 && Limit.To == 0) {
        Each(Pattern);
        return;
    }
    for (int N = Limit.From; N <= Limit.To; ++N) {
        const QString Key = QString(Pattern).replace(QLatin1String("%1"), QString::number(N));
        if (Limit.Inner == 0)
            Each(Key);
        for (int M = 1; M <= Limit.Inner; ++M)
            Each(QString(Key).replace(QLatin1String("%2"), QString::number(M)));
    }
}

bool SameText(const char *A, const char *B)
{
    return A == B || (A && B && std::strcmp(A, B) == 0);
}

bool SameLimit(const TFieldLimit &A, const TFieldLimit &B)
{
    return SameText(A.Key, B.Key) && A.Min == B.Min && A.Max == B.Max && SameText(A.Choices, B.Choices)
        && A.From == B.From && A.To == B.To && A.Inner == B.Inner && A.Sent == B.Sent && A.Text == B.Text
        && SameText(A.Default, B.Default);
}

// The keys a table of limits names, each with its limit, in table order, and every key with the
// first limit that names it.
struct TLimitKeys
{
    std::vector<TFieldLimit> Table;   // what the keys were expanded from
    std::vector<std::pair<QString, const TFieldLimit *>> Keys;
    QHash<QString, const TFieldLimit *> ByKey;
};

// Every import walks its series' table several times: its keys are expanded once per table and
// kept (a table's limits are constants of the program; one that differs at the same address,
// such as a test's own, gets an expansion of its own).
const TLimitKeys &LimitKeysOf(std::span<const TFieldLimit> Limits)
{
    static std::mutex Lock;
    static std::map<const TFieldLimit *, std::vector<std::unique_ptr<TLimitKeys>>> Known;
    const std::lock_guard<std::mutex> Guard(Lock);
    std::vector<std::unique_ptr<TLimitKeys>> &AtAddress = Known[Limits.data()];
    for (const std::unique_ptr<TLimitKeys> &Kept : AtAddress)
        if (std::equal(Kept->Table.begin(), Kept->Table.end(), Limits.begin(), Limits.end(), SameLimit))
            return *Kept;
    auto Made = std::make_unique<TLimitKeys>();
    Made->Table.assign(Limits.begin(), Limits.end());
    for (const TFieldLimit &Limit : Limits)
        EachLimitKey(Limit, [&](const QString &Key) {
            Made->Keys.emplace_back(Key, &Limit);
            if (!Made->ByKey.contains(Key))
                Made->ByKey.insert(Key, &Limit);
        });
    AtAddress.push_back(std::move(Made));
    return *AtAddress.back();
}

// An empty text's default: the limit's own, or 0 where the key takes it, else its least value.
QString LimitDefault(const TFieldLimit &Limit)
{
    if (Limit.Default)
        return QString::fromLatin1(Limit.Default);
    if (Limit.Choices)
        return QString::fromLatin1(Limit.Choices).section(QLatin1Char(' '), 0, 0);
    return LimitHolds(Limit, 0) ? QStringLiteral("0")
                                : QString::number(LimitBounds(Limit).first, 'g', 15);
}

}  // namespace

namespace SettingsFieldLimits {

void Check(TSettingsImage &Image, const TSettingsImage &Held, std::span<const TFieldLimit> Limits)
{
    QList<EConvertError> Refused;
    for (const auto &[Key, Limit] : LimitKeysOf(Limits).Keys) {
        if (Limit->Text)
            continue;
        try {
            CheckLimitField(Image, Held, Key, *Limit);
        } catch (const EConvertError &Error) {
            Refused << Error;
        }
    }
    RaiseAll(Refused);
}

void RaiseAll(const QList<EConvertError> &Errors)
{
    if (Errors.size() == 1)
        throw Errors.first();
    if (Errors.isEmpty())
        return;
    QStringList Messages;
    for (const EConvertError &Error : Errors)
        Messages << Error.message();
    throw EConvertError(Messages.join(QStringLiteral("; ")));
}

void FillEmpty(TSettingsImage &Image, std::span<const TFieldLimit> Limits, const QStringList &Keys)
{
    if (Keys.isEmpty())
        return;
    const TSettingsFieldTable &Table = Image.FieldTable();
    const QHash<QString, const TFieldLimit *> &ByKey = LimitKeysOf(Limits).ByKey;
    for (const QString &Key : Keys) {
        const TFieldLimit *Limit = ByKey.value(Key);
        const int Index = Image.IndexOf(Key);
        if (Limit && !Limit->Text && Index >= 0
            && Table.Fields().at(Index).Type == LimitFieldType::String)
            Image.SetStr(Key, LimitDefault(*Limit));
    }
}

QStringList DefaultUnreadable(TSettingsImage &Image, std::span<const TFieldLimit> Limits)
{
    QStringList Told;
    const TSettingsFieldTable &Table = Image.FieldTable();
    for (const auto &[Key, Limit] : LimitKeysOf(Limits).Keys) {
        if (Limit->Text || Limit->Choices)
            continue;
        // What a meter's word gives any field stays: the own file holds what the meter sent.
        const auto [Low, High] = LimitBounds(*Limit);
        const double OwnLow = std::min(Low, 0.0), OwnHigh = std::max(High, 65535.0);
        const int Index = Image.IndexOf(Key);
        if (Index < 0)
            continue;
        const bool IsText = Table.Fields().at(Index).Type == LimitFieldType::String;
        if (!IsText && Table.Fields().at(Index).Type != LimitFieldType::Integer)
            continue;
        const QString Text = IsText ? Image.Str(Key).trimmed() : QString::number(Image.Int(Key));
        double Value = 0;
        if (Text.isEmpty())
            continue;
        const bool Number = LimitNumber(TextConvert::WithLocalDecimalPoint(Text), Value);
        if (Number && Value >= OwnLow && Value <= OwnHigh)
            continue;
        const QString Default = LimitDefault(*Limit);
        Told << QStringLiteral("%1: '%2' %3; %4 was taken")
                    .arg(Key, Text,
                         Number ? QStringLiteral("is out of range (%1..%2)")
                                      .arg(QString::number(OwnLow, 'g', 15), QString::number(OwnHigh, 'g', 15))
                                : QStringLiteral("is not a valid number"),
                         Default);
        if (IsText)
            Image.SetStr(Key, Default);
        else
            Image.SetInt(Key, Default.toInt());
    }
    return Told;
}

const TFieldLimit *Find(std::span<const TFieldLimit> Limits, const QString &Key)
{
    return LimitKeysOf(Limits).ByKey.value(Key, nullptr);
}

}  // namespace SettingsFieldLimits
