#pragma once

// Pieces of the Varnik writer tests: request texts spelled from register words (an independent
// spelling of the request form, for long golden writes), the words a list of write requests
// carries, and feeding captured blocks to a window.
#include "VarnikTestSupport.h"

#include <QMap>
#include <QRegularExpression>

#include <initializer_list>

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

// The words every write request of Requests carries, by register (function 10, B0 or 6A).
inline QMap<int, int> WrittenWords(const QStringList &Requests)
{
    QMap<int, int> Words;
    for (const QString &Request : Requests) {
        const QStringList B = Request.split(QLatin1Char(','));
        const QString Function = B.value(1).toUpper();
        if (Function != QLatin1String("10") && Function != QLatin1String("B0")
            && Function != QLatin1String("6A"))
            continue;
        const int Start = B.at(2).toInt(nullptr, 16) << 8 | B.at(3).toInt(nullptr, 16);
        const int Count = B.at(4).toInt(nullptr, 16) << 8 | B.at(5).toInt(nullptr, 16);
        for (int I = 0; I < Count; ++I)
            Words[Start + I] = B.at(7 + 2 * I).toInt(nullptr, 16) << 8 | B.at(8 + 2 * I).toInt(nullptr, 16);
    }
    return Words;
}

// A block of Count registers from Start, as a map and as the words a read answers with.
struct RegisterImage
{
    QMap<int, int> Words;

    void Set(int Start, std::initializer_list<int> Values)
    {
        for (int V : Values)
            Words[Start++] = V;
    }
    QVector<quint16> Block(int Start, int Count) const
    {
        QVector<quint16> Out;
        for (int I = 0; I < Count; ++I)
            Out << quint16(Words.value(Start + I, 0));
        return Out;
    }
    // Every read-back of Requests answered from this image through the window's handler.
    void AnswerReads(TFormVarnikForm &Form, const QStringList &Requests) const
    {
        for (const QString &Request : Requests) {
            quint16 Start = 0;
            int Count = 0;
            if (ParseRead(Request, Start, Count))
                Form.HandleReadRegisters(Start, Block(Start, Count));
        }
    }
};

// The registers of Written that differ from Image (a round trip keeps every word).
inline QStringList Differences(const QMap<int, int> &Written, const RegisterImage &Image)
{
    QStringList Out;
    for (auto It = Written.cbegin(); It != Written.cend(); ++It)
        if (Image.Words.value(It.key(), 0) != It.value())
            Out << QString::asprintf("%04X: wrote %d, read %d", It.key(), It.value(),
                                     Image.Words.value(It.key(), 0));
    return Out;
}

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

}  // namespace VarnikTest
