/*
 * Converts entry texts to registers and back. Words is strict and reports a bad text under the
 * caller's field name, with FieldCount setting how many numbers it must hold; Text formats
 * whatever registers it is given.
 */
#include "tou/TOUEntryCodec.h"

#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/RegisterEncoder.h"

namespace TOUEntryCodec {

namespace {

using H = TMeterTextHelpers;

}  // namespace

int FieldCount(TTOUEntryForm Form)
{
    return Form == TTOUEntryForm::BillingTime ? 4 : 3;
}

QVector<quint16> Words(TTOUEntryForm Form, const QString &Text, const QString &Field)
{
    const QVector<int> Fields =
        TRegisterEncoder::Named(Field, [&] { return H::EntryFields(Text, FieldCount(Form)); });
    QVector<quint16> Result;
    for (int Value : Fields)
        Result << quint16(Value);
    return Result;
}

QString Text(TTOUEntryForm Form, const QVector<quint16> &Words)
{
    // A register missing from the list reads as 0, so a short list still gives a text: 5, 8 alone
    // become "05 08:00:00".
    auto Two = [&](int I) { return H::FormatTwoDigits(Words.value(I)); };
    switch (Form) {
    case TTOUEntryForm::Season:
    case TTOUEntryForm::Holiday: return H::FormatMonthDayId(Words.value(0), Words.value(1), Words.value(2));
    case TTOUEntryForm::Segment:
        return H::FormatHourMinuteId(Words.value(0), Words.value(1), Words.value(2));
    case TTOUEntryForm::BillingTime:
        return Two(0) + QLatin1Char(' ') + Two(1) + QLatin1Char(':') + Two(2) + QLatin1Char(':') + Two(3);
    }
    return QString();
}

}  // namespace TOUEntryCodec
