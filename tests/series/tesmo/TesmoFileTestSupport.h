/*
 * Gives tests two ways to fill a settings object and two helpers that move whole files as raw
 * bytes. Both fillers walk the object's field table by index, derive a value from the type and key
 * length of a field, then overwrite chosen fields by name. That order matters: run the other way
 * round, the loop would replace the named values. Since only the key decides a derived value, each
 * run gives the same image, and a test can compare two of them.
 */
#pragma once

// A known Tesmo settings image for the device settings file tests: every field a file holds
// gets a value made from its key (texts "s" + key, list indexes from the key's length, -1
// among them, check boxes likewise), then a few values as a meter holds them, the passwords,
// and fields that no file holds.
#include "series/tesmo/TesmoSettings.h"

#include <QFile>
#include <QRegularExpression>

namespace TesmoTest {

inline void FillKnownImage(TTesmoSettings &S)
{
    const TSettingsFieldTable &Table = S.FieldTable();
    for (int I = 0; I < Table.Count(); ++I) {
        const TSettingsFieldInfo &Field = Table.Fields().at(I);
        const int Length = int(Field.Key.size());
        switch (Field.Type) {
        case TSettingsFieldType::String: S.SetValue(I, QStringLiteral("s") + Field.Key); break;
        case TSettingsFieldType::Integer: S.SetValue(I, qint32(Length % 5 - 1)); break;
        // Lengths modulo 5, less 1, give -1 to 3: a key of 10 characters gets -1, one of 13 gets
        // 2. Keys of equal length share a value.
        case TSettingsFieldType::Boolean: S.SetValue(I, Length % 2 == 1); break;
        // Fields of other types keep what S held before; the ratios among them are set by name
        // below.
        default: break;
        }
    }
    // Each part of an address is padded with spaces to three characters, as in "192.168.  1.254",
    // so a comparison after a round trip also covers the padding.
    const std::pair<const char16_t *, const char *> Texts[] = {
        {u"Password", "1234"}, {u"MNet_Password", "web-secret"},
        {u"MNet_SMTPUserPassword", "smtp-secret"}, {u"Address", "17"}, {u"Baudrate", "19200"},
        {u"PT1", "10000.0"}, {u"PT2", "100.0"}, {u"CT1", "500"}, {u"CT2", "5"},
        {u"MNet_IPAddr", "192.168.  1.254"}, {u"MNet_SubnetMask", "255.255.255.  0"},
        {u"MNet_Gateway", "  1.  2.  3.  4"}, {u"MNet_DNS1", "  8.  8.  8.  8"},
        {u"MNet_DNS2", "  0.  0.  0.  0"}, {u"TimeZone1", "03-01 1"},
        {u"DayTime3_12", "08:30 2"}, {u"Year0Hiliday1", "01-01 1"}, {u"YearSettings1", "2025"},
        {u"ActualDate50", "12/25/2026"}, {u"DI1_Name", "Water"}, {u"DI1_Category", "Flow"},
        {u"DI1_Unit", "m3"}, {u"MNet_MACAddr", "00-11-22-33-44-55"},
        {u"TOUFaultStatusWord", "00FF"},
    };
    for (const auto &[Key, Value] : Texts)
        S.SetStr(Key, QString::fromLatin1(Value));
    S.SetInt(u"Sched50", 13);
    S.SetFloat(u"DI1_Ratio", 0.5);
    S.SetFloat(u"DI2_Ratio", 12.125);
    // Unlike 0.5, 12.125 and 1.0, this value has no exact binary form and is very small, so a text
    // form with few decimals would lose it.
    S.SetFloat(u"DI3_Ratio", 1e-7);
    S.SetFloat(u"DI4_Ratio", 1.0);
    S.SetBool(u"MNet_ShowMACLabel", true);
    S.SetBool(u"MNet_ShowMACValue", true);
}

// An image every list, range and writer of a "3.01" Tesmo C takes, distinct where it can be:
// what a meter's window exports and an import must take whole.
inline void FillValidImage(TTesmoSettings &S)
{
    // Matches at the end of the key, so a prefix such as MNet_ does not matter.
    static const QRegularExpression Address(QStringLiteral("(IPAddr|SubnetMask|Gateway|DNS[12])$"));
    // The digit after Year keeps YearSettings keys out of this pattern; they have their own branch
    // below.
    static const QRegularExpression Entry(QStringLiteral("^(TimeZone|OfficialHoliday|DayTime|Year\\dHiliday)"));
    const std::pair<const char *, const char *> Texts[] = {
        {"Password", "1234"},   {"Address", "17"},        {"Baudrate", "19200"},
        {"Baudrate2", "9600"},  {"PT1", "10000.0"},       {"PT2", "100.0"},
        {"CT1", "500"},         {"CT2", "5"},             {"CT42", "1"},
        {"BacklightTime", "3"}, {"DemandWndInterval", "15"}, {"DemandSubCycle", "5"},
        {"WiringCheckPF", "0.5"}, {"RatedU", "230"},      {"RatedI", "5"},
        {"SAGLevel", "50"},     {"SAGHalfcycle", "10"},   {"VFailLevel", "20"},
        {"OverILevel", "120"},  {"DOPulseWidth", "80"},   {"DOPulseConst", "10"},
        {"DOAlarmDelay", "300"}, {"DIPulseConst", "100"}, {"DO1AlarmSetpoint", "230.5"},
        {"BalanceTime", "01 00:00:00"}, {"HolidayStartYear", "2025"}, {"HolidayEndYear", "2026"},
        {"DI1_Name", "Water"},  {"DI1_Category", "Flow"}, {"DI1_Unit", "m3"},
        {"MNet_MailFrom", "meter@example.org"},
    };
    const TSettingsFieldTable &Table = S.FieldTable();
    // Derived values stay in narrow ranges. MNet_IPAddr has 11 characters and gets " 10.  0.  0.
    // 11"; TimeZone1 has 9 and gets "10-01 01", the first number staying within 01 to 12;
    // ActualDate50 has 12 and gets "12/13/2026", the day never passing 28. Remaining texts become
    // one digit from 1 to 9, never empty or zero.
    for (int I = 0; I < Table.Count(); ++I) {
        const TSettingsFieldInfo &Field = Table.Fields().at(I);
        const int Length = int(Field.Key.size());
        switch (Field.Type) {
        case TSettingsFieldType::String:
            if (Address.match(Field.Key).hasMatch())
                S.SetValue(I, QStringLiteral(" 10.  0.  0.%1").arg(Length, 3));
            else if (Entry.match(Field.Key).hasMatch())
                S.SetValue(I, QStringLiteral("%1-01 01").arg(Length % 12 + 1, 2, 10, QLatin1Char('0')));
            else if (Field.Key.startsWith(QLatin1String("ActualDate")))
                S.SetValue(I, QStringLiteral("12/%1/2026").arg(Length % 28 + 1));
            else if (Field.Key.startsWith(QLatin1String("YearSettings")))
                S.SetValue(I, QStringLiteral("2025"));
            else
                S.SetValue(I, QString::number(Length % 9 + 1));
            break;
        // Only 0 or 1, never -1, so that an index fits even a list of two entries.
        case TSettingsFieldType::Integer: S.SetValue(I, qint32(Length % 2)); break;
        case TSettingsFieldType::Boolean: S.SetValue(I, Length % 2 == 1); break;
        default: break;
        }
    }
    // Replaces the derived digits where a field needs a particular value: CT1 would otherwise stay
    // at 4 instead of 500.
    for (const auto &[Key, Value] : Texts)
        S.SetStr(QString::fromLatin1(Key), QString::fromLatin1(Value));
    S.SetFloat(u"DI1_Ratio", 0.5);
    S.SetFloat(u"DI2_Ratio", 12.125);
}

// An empty result means either an empty file or one that did not open. Without the Text flag, line
// endings arrive unchanged.
inline QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces the contents of an existing file. False means that the file did not open or that fewer
// bytes were accepted than given; the destructor closes the file on return.
inline bool WriteAll(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

}  // namespace TesmoTest
