/*
 * Checks the values of a settings image against a table of limits and throws at the first one
 * refused. Check expands numbered keys, CheckLimitField lets values equal to the held image pass
 * and tests codes, and CheckLimitText tests texts, which may be choices or numbers. Texts already
 * brought to the local decimal separator stay so in the image when a later field is refused.
 */
#include "shell/SettingsFieldLimits.h"

#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "shell/SettingsImage.h"

#include <QStringList>

namespace {

using LimitFieldType = TSettingsFieldType;

[[noreturn]] void LimitRefused(const QString &Key, const QString &Text, const QString &Problem)
{
    throw EConvertError(QStringLiteral("%1: '%2' %3").arg(Key, Text, Problem));
}

QString LimitRange(const TFieldLimit &Limit)
{
    return QStringLiteral("is out of range (%1..%2)")
        .arg(QString::number(Limit.Min, 'g', 15), QString::number(Limit.Max, 'g', 15));
}

void CheckLimitText(TSettingsImage &Image, const QString &Key, const TFieldLimit &Limit)
{
    const QString Text = Image.Str(Key).trimmed();
    if (Text.isEmpty())
        return;   // what a window that never read its meter holds, and writes so
    // Choices go before the range: with a list given, Min and Max are not looked at.
    if (Limit.Choices) {
        const QStringList Items = QString::fromLatin1(Limit.Choices).split(QLatin1Char(' '));
        if (!Items.contains(Text, Qt::CaseInsensitive))
            LimitRefused(Key, Text,
                         QStringLiteral("is not one of %1").arg(Items.join(QStringLiteral(", "))));
        return;
    }
    const QString Local = TextConvert::WithLocalDecimalPoint(Text);
    double Value = 0;
    if (!TextConvert::TryStrToFloat(Local, Value))
        LimitRefused(Key, Text, QStringLiteral("is not a valid number"));
    // Both ends belong to the range: with 1..5, 5 passes and 5.1 is refused.
    if (Value < Limit.Min || Value > Limit.Max)
        LimitRefused(Key, Text, LimitRange(Limit));
    if (Local != Text)
        Image.SetStr(Key, Local);
}

void CheckLimitField(TSettingsImage &Image, const TSettingsImage &Held, const QString &Key,
                     const TFieldLimit &Limit)
{
    const int Index = Image.IndexOf(Key);
    // One index serves both images, so they must share the same field table.
    if (Image.Value(Index) == Held.Value(Index))
        return;
    if (Image.FieldTable().Fields().at(Index).Type == LimitFieldType::String) {
        CheckLimitText(Image, Key, Limit);
        return;
    }
    // Fields of every type but String are checked as integer codes.
    const qint32 Code = Image.Int(Key);
    if (Code < Limit.Min || Code > Limit.Max)
        LimitRefused(Key, QString::number(Code), LimitRange(Limit));
}

}  // namespace

namespace SettingsFieldLimits {

void Check(TSettingsImage &Image, const TSettingsImage &Held, std::span<const TFieldLimit> Limits)
{
    for (const TFieldLimit &Limit : Limits) {
        const QString Pattern = QLatin1String(Limit.Key);
        // From and To both 0 mark a key without a number, which is used as it stands.
        if (Limit.From == 0 && Limit.To == 0) {
            CheckLimitField(Image, Held, Pattern, Limit);
            continue;
        }
        // "Ch%1" with From 1 and To 3 checks Ch1, Ch2 and Ch3 against the same limit.
        for (int N = Limit.From; N <= Limit.To; ++N)
            CheckLimitField(Image, Held, Pattern.arg(N), Limit);
    }
}

}  // namespace SettingsFieldLimits
