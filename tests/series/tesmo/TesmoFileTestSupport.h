#pragma once

// A known Tesmo settings image for the device settings file tests: every field a file holds
// gets a value made from its key (texts "s" + key, list indexes from the key's length, -1
// among them, check boxes likewise), then a few values as a meter holds them, the passwords,
// and fields that no file holds.
#include "series/tesmo/TesmoSettings.h"

#include <QFile>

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
        case TSettingsFieldType::Boolean: S.SetValue(I, Length % 2 == 1); break;
        default: break;
        }
    }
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
    S.SetFloat(u"DI3_Ratio", 1e-7);
    S.SetFloat(u"DI4_Ratio", 1.0);
    S.SetBool(u"MNet_ShowMACLabel", true);
    S.SetBool(u"MNet_ShowMACValue", true);
}

inline QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

inline bool WriteAll(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

}  // namespace TesmoTest
