#pragma once

// Pieces of the Varnik writer tests: request texts spelled from register words (an independent
// spelling of the request form, for long golden writes), the words a list of write requests
// carries, and feeding captured blocks to a window.
#include "VarnikTestSupport.h"
#include "WriterRequests.h"

#include <QMap>
#include <QRegularExpression>

namespace VarnikTest {

// "01,<fn>,SS,SS,CC,CC,BB" and the words, upper-case hex.
inline QString WriteText(int Start, const QVector<int> &Words, const char *Function = "10")
{
    QString Text = QString::asprintf("01,%s,%02X,%02X,%02X,%02X,%02X", Function, Start >> 8,
                                     Start & 0xFF, int(Words.size()) >> 8,
                                     int(Words.size()) & 0xFF, 2 * int(Words.size()));
    for (int W : Words)
        Text += QString::asprintf(",%02X,%02X", (W >> 8) & 0xFF, W & 0xFF);
    return Text;
}

inline QString ReadText(int Start, int Count)
{
    return QString::asprintf("01,03,%02X,%02X,%02X,%02X", Start >> 8, Start & 0xFF, Count >> 8,
                             Count & 0xFF);
}

using WriterTest::Differences;
using WriterTest::RegisterImage;
using WriterTest::WrittenWords;

// Every text of the image set to something every writer accepts: addresses, packed dates and
// times, years and passwords in their forms, empty register lists, every other text "1".
// Integers stay 0 and Booleans False.
inline void FillValidImage(TVarnikSettings &Image)
{
    static const QRegularExpression Address(QStringLiteral("(IPAddr|SubnetMask|Gateway|DNS[12])$"));
    static const QRegularExpression Entry(
        QStringLiteral("^(TimeZone|OfficialHoliday|DayTime|Year\\dHiliday)"));
    for (int I = 0; I < VarnikFieldCount(); ++I) {
        const TVarnikFieldInfo &Field = VarnikSettingsFields().at(I);
        if (Field.Type != TVarnikFieldType::String || !Field.InFile)
            continue;
        QString Text = QStringLiteral("1");
        if (Address.match(Field.Key).hasMatch())
            Text = QStringLiteral(" 10.  0.  0.  1");
        else if (Entry.match(Field.Key).hasMatch())
            Text = QStringLiteral("01-01 01");
        else if (Field.Key == QLatin1String("BalanceTime"))
            Text = QStringLiteral("01 00:00:00");
        else if (Field.Key.startsWith(QLatin1String("ActualDate")))
            Text = QStringLiteral("01/01/2024");
        else if (Field.Key.startsWith(QLatin1String("Holiday")) && Field.Key.endsWith(QLatin1String("Year")))
            Text = QStringLiteral("2024");
        else if (Field.Key.endsWith(QLatin1String("Registers")))
            Text = QStringLiteral("0");
        else if (Field.Key.endsWith(QLatin1String("DataLogSet")))
            Text = QString();
        Image.SetValue(I, Text);
    }
}

// The texts of FillValidImage that lie outside their page's list or range ("1" where a page
// offers 50..400, say) moved into it, PT1 left to the test: an image a device settings file's
// import takes whole.
inline void PutInPageRanges(TVarnikSettings &Image)
{
    const std::pair<const char16_t *, const char *> InRange[] = {
        {u"Baudrate", "9600"}, {u"Baudrate2", "9600"}, {u"PT2", "50"},
        {u"RatedUWave", "50"}, {u"VSagLevel", "20"}, {u"VSagHalfcycle", "4"},
        {u"VSwellValue", "50"}, {u"OverCurrentValue", "50"},
    };
    for (const auto &[Key, Text] : InRange)
        Image.SetStr(Key, QLatin1String(Text));
    for (int Set = 1; Set <= 2; ++Set) {
        Image.SetStr(QStringLiteral("M1%1_ROMomentaryOnTime").arg(Set), QStringLiteral("50"));
        Image.SetStr(QStringLiteral("M3%1_ROMomentaryOnTime").arg(Set), QStringLiteral("50"));
        Image.SetStr(QStringLiteral("M2%1_DOPulseWidth").arg(Set), QStringLiteral("20"));
    }
    Image.SetStr(u"MBACnet_Baudrate", QStringLiteral("9600"));
    for (int Year = 1; Year <= 10; ++Year)
        Image.SetStr(QStringLiteral("YearSettings%1").arg(Year), QStringLiteral("2024"));
}

}  // namespace VarnikTest
