#pragma once

// Request lists of the settings-writer tests of every series: the words a list of write
// requests carries, each request's shape ("W1000x4" a function-10 write, "R1000x45" a read,
// "6AF600x100" a write with the meter's own function), and a register image that answers a
// window's read-backs, for round trips (what a meter answered is what a write sends back).
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace WriterTest {

// Start and count of a function-03 request text "01,03,SS,SS,CC,CC"; false for any other text.
inline bool ParseRead(const QString &Text, quint16 &Start, int &Count)
{
    const QStringList B = Text.split(QLatin1Char(','));
    if (B.size() != 6 || B.at(1) != QLatin1String("03"))
        return false;
    Start = quint16(B.at(2).toInt(nullptr, 16) << 8 | B.at(3).toInt(nullptr, 16));
    Count = B.at(4).toInt(nullptr, 16) << 8 | B.at(5).toInt(nullptr, 16);
    return true;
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

// Each request as its kind, start and count: "W0800x14", "R0800x15", "6AF600x100".
inline QStringList RequestShapes(const QStringList &Requests)
{
    QStringList Shapes;
    for (const QString &Request : Requests) {
        const QStringList Bytes = Request.split(QLatin1Char(','));
        const QString Kind = Bytes.at(1) == QLatin1String("03") ? QStringLiteral("R")
                             : Bytes.at(1) == QLatin1String("10") ? QStringLiteral("W")
                                                                  : Bytes.at(1);
        Shapes << QStringLiteral("%1%2%3x%4")
                      .arg(Kind, Bytes.at(2), Bytes.at(3))
                      .arg(Bytes.at(4).toInt(nullptr, 16) << 8 | Bytes.at(5).toInt(nullptr, 16));
    }
    return Shapes;
}

// A meter's registers, as a map and as the words a read answers with (0 where nothing is set).
struct RegisterImage
{
    QMap<int, int> Words;

    void Set(int Start, std::initializer_list<int> Values)
    {
        for (int V : Values)
            Words[Start++] = V;
    }
    void Set(int Start, const QVector<int> &Values)
    {
        for (int V : Values)
            Words[Start++] = V;
    }
    void Set(int Start, const QVector<quint16> &Values)
    {
        for (quint16 V : Values)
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
    template <class TForm>
    void AnswerReads(TForm &Form, const QStringList &Requests) const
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

// A text as the words of Registers registers, two characters each, zero padded.
inline QVector<int> TextWords(const char *Text, int Registers)
{
    QVector<int> Words(Registers, 0);
    for (int I = 0; Text[I] && I < 2 * Registers; ++I)
        Words[I / 2] |= I % 2 == 0 ? quint8(Text[I]) << 8 : quint8(Text[I]);
    return Words;
}

}  // namespace WriterTest
