#pragma once

// The round trip every series' settings must survive: a meter's registers read into one window,
// exported, imported into a fresh window of the same model and sent from there with Send All.
// Every register the writers send must carry the first meter's word, but for the registers a
// case names with the reason it cannot (the window's own address and password, a float's low
// bits through a text). Images are drawn per register from the words a page can show: all zero,
// all 0xFFFF, and seeded random mixes.
#include "ScriptedPrompt.h"
#include "WriterRequests.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <bit>
#include <functional>
#include <memory>
#include <utility>

namespace SettingsRoundTrip {

using WriterTest::RegisterImage;

// The words a register of a meter may hold: Any (0..65535), or one of Words.
struct TWordChoice
{
    TWordChoice(int First, int Run = 1, QVector<int> Choices = {}, bool IsFloat = false)
        : Register(First), Count(Run), Words(std::move(Choices)), Float(IsFloat)
    {
    }
    int Register;
    int Count;             // consecutive registers alike
    QVector<int> Words;    // empty: any word
    bool Float;            // a float pair (Count 2) of a tenth a page shows to its decimals
};

// The two words of a float, high word first.
inline std::pair<int, int> FloatWords(float Value)
{
    const quint32 Bits = std::bit_cast<quint32>(Value);
    return {int(Bits >> 16), int(Bits & 0xFFFF)};
}

inline void SetFloat(RegisterImage &Image, int Register, float Value)
{
    const auto [High, Low] = FloatWords(Value);
    Image.Words[Register] = High;
    Image.Words[Register + 1] = Low;
}

// Whole words for the registers of Choices: Fill for every register (0 or 0xFFFF), or, with a
// seed, a mix of 0, 0xFFFF, small numbers and any word per register, each within its choice.
inline RegisterImage FilledImage(const QVector<TWordChoice> &Choices, int Fill)
{
    RegisterImage Image;
    for (const TWordChoice &C : Choices) {
        if (C.Float) {   // 0 as zero words; the words of 0xFFFF read signed
            SetFloat(Image, C.Register, Fill == 0 ? 0.0f : -1.0f);
            continue;
        }
        for (int I = 0; I < C.Count; ++I)
            Image.Words[C.Register + I] =
                C.Words.isEmpty() || C.Words.contains(Fill) ? Fill : C.Words.first();
    }
    return Image;
}

// The words First .. Last, and every word but Not: a register's list of codes or range.
inline QVector<int> WordRange(int First, int Last)
{
    QVector<int> Words;
    for (int Word = First; Word <= Last; ++Word)
        Words << Word;
    return Words;
}

inline QVector<int> AllWordsBut(int Not)
{
    QVector<int> Words = WordRange(0, 0xFFFF);
    Words.removeAll(Not);
    return Words;
}

// A time of day as the meter holds it: hour, minute and second words.
inline QVector<TWordChoice> TimeWords(int Register)
{
    return {{Register, 1, WordRange(0, 23)}, {Register + 1, 2, WordRange(0, 59)}};
}

// A date a meter set: year, month and day words.
inline QVector<TWordChoice> DateWords(int Register)
{
    return {{Register, 1, {1999, 2000, 2024, 2099}}, {Register + 1, 1, WordRange(1, 12)},
            {Register + 2, 1, WordRange(1, 28)}};
}

// The words of a meter text, two bytes each: any byte, a blank and a 0 byte more often than
// the others, so that texts of control characters, 0x7F, bytes from 0x80 and 0xFF, blanks at
// either end, and texts ended early by a 0 byte all come up.
inline QVector<int> MeterTextWords()
{
    QVector<int> Bytes = WordRange(0, 0xFF);
    for (int I = 0; I < 30; ++I)
        Bytes << 0x20;
    for (int I = 0; I < 6; ++I)
        Bytes << 0x00;
    QVector<int> Words;
    Words.reserve(Bytes.size() * Bytes.size());
    for (int High : Bytes)
        for (int Low : Bytes)
            Words << (High << 8 | Low);
    return Words;
}

// A meter text ends at its first 0 byte, as a meter that wrote it holds it: 0 from there on.
inline void EndText(RegisterImage &Image, int Register, int Count)
{
    bool Ended = false;
    for (int R = Register; R < Register + Count; ++R) {
        const int Word = Image.Words.value(R);
        if (!Ended && (Word >> 8) != 0 && (Word & 0xFF) == 0) {
            Ended = true;
            continue;
        }
        Ended = Ended || (Word >> 8) == 0;
        if (Ended)
            Image.Words[R] = 0;
    }
}

inline int RandomWord(QRandomGenerator &Random)
{
    switch (Random.bounded(5)) {
    case 0: return 0;
    case 1: return 0xFFFF;
    case 2: return int(Random.bounded(10));
    case 3: return int(Random.bounded(2000));
    default: return int(Random.bounded(65536));
    }
}

inline RegisterImage RandomImage(const QVector<TWordChoice> &Choices, quint32 Seed)
{
    QRandomGenerator Random(Seed);
    RegisterImage Image;
    for (const TWordChoice &C : Choices) {
        if (C.Float) {
            SetFloat(Image, C.Register, float(int(Random.bounded(20001)) - 10000) / 10.0f);
            continue;
        }
        for (int I = 0; I < C.Count; ++I)
            Image.Words[C.Register + I] = C.Words.isEmpty()
                                              ? RandomWord(Random)
                                              : C.Words.at(int(Random.bounded(C.Words.size())));
    }
    return Image;
}

// One window's part in a round trip: a fresh window, the meter's registers answered into it,
// and its Send All into a list of requests (false when it refused).
template <typename TForm>
struct TRoundTrip
{
    std::function<std::unique_ptr<TForm>()> Make;
    std::function<void(TForm &, const RegisterImage &)> Capture;
    std::function<bool(TForm &, QStringList &)> SendAll;
    // Registers whose word cannot come back, each with why.
    QMap<int, QString> Exempt;
    // The meter texts (first register, registers): each ends at its first 0 byte (EndText).
    QVector<std::pair<int, int>> Texts;
};

// What went wrong with Meter's round trip: the refusal or box of the import or the send, or
// the registers sent with another word than the meter's; empty when nothing did.
template <typename TForm>
QStringList RoundTripFaults(const TRoundTrip<TForm> &Trip, const RegisterImage &Image,
                            const QString &File)
{
    RegisterImage Meter = Image;
    for (const auto &[Register, Count] : Trip.Texts)
        EndText(Meter, Register, Count);
    auto First = Trip.Make();
    Trip.Capture(*First, Meter);
    First->ExportSettings(File, false);
    auto Sister = Trip.Make();
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptYes);
    QStringList Faults;
    if (!Sister->ImportSettings(File))
        return Prompts.texts().isEmpty() ? QStringList{QStringLiteral("import refused")}
                                         : Prompts.texts();
    QStringList Requests;
    bool Sent = false;
    try {
        Sent = Trip.SendAll(*Sister, Requests);
    } catch (const std::exception &Error) {
        return {QStringLiteral("send all raised: %1").arg(QString::fromUtf8(Error.what()))};
    }
    for (const PromptRequest &Asked : Prompts.asked())
        if (Asked.caption != QLatin1String("Confirm"))
            Faults << Asked.caption + QStringLiteral(": ") + Asked.text;
    if (!Sent)
        Faults << QStringLiteral("send all refused");
    const QMap<int, int> Written = WriterTest::WrittenWords(Requests);
    if (Written.isEmpty())
        Faults << QStringLiteral("nothing sent");
    for (auto It = Written.cbegin(); It != Written.cend(); ++It)
        if (!Trip.Exempt.contains(It.key()) && Meter.Words.value(It.key(), 0) != It.value())
            Faults << QString::asprintf("%04X: sent %d, the meter held %d", It.key(), It.value(),
                                        Meter.Words.value(It.key(), 0));
    return Faults;
}

// The images of Choices, all-zero, all-0xFFFF and Count seeded ones, each through Trip: the
// first faults of every image that has some, with the seed that makes it again.
template <typename TForm>
QStringList RoundTripSweep(const TRoundTrip<TForm> &Trip, const QVector<TWordChoice> &Choices,
                           int Count, quint32 FirstSeed = 1)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("meter.pmt"));
    QStringList Out;
    const auto Run = [&](const QString &Name, const RegisterImage &Meter) {
        QFile::remove(File);
        const QStringList Faults = RoundTripFaults(Trip, Meter, File);
        if (!Faults.isEmpty() && Out.size() < 20)
            Out << Name + QStringLiteral(": ") + Faults.mid(0, 4).join(QStringLiteral("; "));
    };
    Run(QStringLiteral("all zero"), FilledImage(Choices, 0));
    Run(QStringLiteral("all 0xFFFF"), FilledImage(Choices, 0xFFFF));
    for (int I = 0; I < Count; ++I)
        Run(QStringLiteral("seed %1").arg(FirstSeed + I), RandomImage(Choices, FirstSeed + I));
    return Out;
}

}  // namespace SettingsRoundTrip
