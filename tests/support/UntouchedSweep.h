#pragma once

// Settings pages stored untouched over a sweep of meter images: a page loaded from what a meter
// holds, stored as it stands and written must send every word back as the meter holds it. Value
// registers walk their whole range (edges first, then every word in a spread order), list codes
// walk past the items a page offers; what a page sends differently, and every image a page
// refuses, is tallied by page and printed, so that a run shows which pages change which words.
#include "ScriptedPrompt.h"
#include "WriterRequests.h"

#include "platform/EConvertError.h"
#include "shell/device/SettingsPage.h"
#include "shell/settingsfile/SettingsRefusal.h"

#include <QPushButton>

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace UntouchedSweep {

// The ratios a sweep runs at: PT 5 and CT 200, whose display steps are coarser than a register
// step, then 1 and 1. PT1 in tenths of a volt over a PT2 of 100.0 V, CT1 in amperes on a 5 A input.
struct TRatios
{
    const char *Name;
    int PT1Tenths;
    int CT1;
};
inline const TRatios RatioCases[] = {{"PT 5, CT 200", 5000, 1000}, {"PT 1, CT 1", 1000, 5}};

// How the registers of a row walk from image to image.
enum class TWalk {
    Word,     // every word 0..65535: the edges first, then the others spread over the range
    Signed,   // -Limit .. Limit as a signed word, the ends first
    Code,     // the codes of a list of Limit items, 0 .. Limit - 1, and past them two it lacks
    Fixed,    // always Limit
    Among,    // the values of Among in turn, its last two past them (a list of texts: baud rates)
    Float,    // an IEEE 754 single in two registers, high word first, with more digits than shown
};

// Count registers from Register, Step apart, that walk alike; the n-th of them in image k takes
// value number k * Count + n of its walk.
struct TRow
{
    int Register;
    TWalk Walk;
    int Limit = 0;
    int Count = 1;
    int Step = 1;
    std::span<const int> Among = {};
};

// Word N of the spread order: 0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, then an odd stride through
// the 16-bit range, so that any run of them spans it and 65536 of them take every word once.
inline int SpreadWord(int N)
{
    static const int Edges[] = {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
    if (N < 6)
        return Edges[N];
    return ((N - 6) * 40503 + 0x3039) & 0xFFFF;
}

// Float N of the walk: values a page rounds (250.55 shows "250.6"), then seven significant
// digits spread over magnitudes from 1e-4 to 1e6, either sign.
inline float WalkFloat(int N)
{
    static const float Firsts[] = {250.55f, 12.345f, 0.0f, 1234.5678f, -7.891234f, 99999.99f, 0.000123f};
    if (N < int(std::size(Firsts)))
        return Firsts[N];
    const double Mantissa = 1.0 + double((N * 7919) % 9000000) / 1000000.0;
    const int Exponent = (N * 31) % 11 - 4;
    return float((N % 2 ? -1 : 1) * Mantissa * std::pow(10.0, Exponent));
}

// PastLists: the codes walk past the items of their lists as well.
inline int WalkValue(const TRow &Row, int N, bool PastLists)
{
    const int Lacking = PastLists ? 0 : 2;
    switch (Row.Walk) {
    case TWalk::Word: return SpreadWord(N % 65536);
    case TWalk::Signed: {
        const int Span = 2 * Row.Limit + 1;
        const int V = N < 2 ? (N == 0 ? -Row.Limit : Row.Limit) : (N * 7919) % Span - Row.Limit;
        return V & 0xFFFF;
    }
    case TWalk::Code: return N % (Row.Limit + 2 - Lacking);
    case TWalk::Fixed: return Row.Limit;
    case TWalk::Among: return Row.Among[N % (Row.Among.size() - Lacking)];
    case TWalk::Float: return int(std::bit_cast<quint32>(WalkFloat(N)) >> 16);
    }
    return 0;
}

// The rows' values of image K over Meter.
inline void Overlay(WriterTest::RegisterImage &Meter, std::span<const TRow> Rows, int K,
                    bool PastLists)
{
    for (const TRow &Row : Rows) {
        for (int I = 0; I < Row.Count; ++I) {
            const int At = Row.Register + I * Row.Step;
            const int N = K * Row.Count + I;
            Meter.Words[At] = WalkValue(Row, N, PastLists);
            if (Row.Walk == TWalk::Float)
                Meter.Words[At + 1] = int(std::bit_cast<quint32>(WalkFloat(N)) & 0xFFFF);
        }
    }
}

// The two passes of a sweep: the lists' own codes, then codes past them.
inline const bool Passes[] = {false, true};
inline QString PassName(const char *Page, const char *Ratios, bool PastLists)
{
    return QStringLiteral("%1 (%2%3)")
        .arg(QLatin1String(Page), QLatin1String(Ratios),
             PastLists ? QStringLiteral(", codes past the lists") : QString());
}

// What the writes of one page sent against what its meter held, over every image.
struct TTally
{
    int Images = 0;
    int Refused = 0;
    qint64 Written = 0;
    qint64 Changed = 0;
    QMap<int, int> ChangedByRegister;
    QStringList Samples;   // the first few differences and refusals

    void Add(const QMap<int, int> &Words, const WriterTest::RegisterImage &Meter,
             const QStringList &Boxes)
    {
        ++Images;
        if (Words.isEmpty()) {
            ++Refused;
            if (Samples.size() < 6)
                Samples << QStringLiteral("refused: ") + Boxes.join(QStringLiteral(" | "));
            return;
        }
        for (auto It = Words.cbegin(); It != Words.cend(); ++It) {
            ++Written;
            const int Read = Meter.Words.value(It.key(), 0);
            if (Read == It.value())
                continue;
            ++Changed;
            ++ChangedByRegister[It.key()];
            if (Samples.size() < 6)
                Samples << QString::asprintf("%04X: read %d, wrote %d", It.key(), Read, It.value());
        }
    }

    bool Clean() const { return Changed == 0 && Refused == 0; }

    // "Alarm (PT 5, CT 200): 89 words an image, 1234 of 22784 changed in 256 images at 14F2 x40, ..."
    QString Summary(const QString &Name) const
    {
        QString Text = QStringLiteral("%1: %2 images, %3 refused, %4 of %5 words changed")
                           .arg(Name)
                           .arg(Images)
                           .arg(Refused)
                           .arg(Changed)
                           .arg(Written);
        if (!ChangedByRegister.isEmpty()) {
            QStringList At;
            for (auto It = ChangedByRegister.cbegin(); It != ChangedByRegister.cend(); ++It)
                At << QString::asprintf("%04X x%d", It.key(), It.value());
            Text += QStringLiteral(" at ") + At.join(QStringLiteral(", "));
        }
        if (!Samples.isEmpty())
            Text += QStringLiteral("; e.g. ") + Samples.join(QStringLiteral("; "));
        return Text;
    }
};

// Prints every tally and expects each to be clean.
inline void Report(const QList<QPair<QString, TTally>> &Tallies)
{
    for (const auto &[Name, Tally] : Tallies) {
        std::printf("%s\n", qPrintable(Tally.Summary(Name)));
        EXPECT_TRUE(Tally.Clean()) << qPrintable(Name);
    }
}

// The words of a register a text check converts: the first and last 64 and those around the
// middle, then every 13th word between.
inline QVector<int> CheckedWords()
{
    QVector<int> Words;
    for (int W = 0; W < 65536; ++W)
        if (W < 64 || W >= 65472 || (W >= 32704 && W < 32832) || W % 13 == 0)
            Words << W;
    return Words;
}

// Every text Format shows for a word of Selectors 0 .. Selectors - 1 that Parse refuses, as
// "selector 3, word 65535: '6554' is out of range" (an empty text shows nothing and is passed
// over); the first few of them and how many.
template <class TFormat, class TParse>
QStringList UnparsedTexts(int Selectors, TFormat Format, TParse Parse)
{
    QStringList Out;
    int Count = 0;
    const QVector<int> Words = CheckedWords();
    for (int Selector = 0; Selector < Selectors; ++Selector) {
        for (int Word : Words) {
            const QString Text = Format(Selector, Word);
            if (Text.isEmpty())
                continue;
            try {
                Parse(Selector, Text);
            } catch (const EConvertError &Error) {
                if (++Count <= 5)
                    Out << QStringLiteral("selector %1, word %2: %3").arg(Selector).arg(Word).arg(Error.message());
            }
        }
    }
    if (Count > 5)
        Out << QStringLiteral("and %1 more").arg(Count - 5);
    return Out;
}

// One pass of a sweep: the lists' own codes or codes past them, at one of the ratios; each pass
// is a test of its own, so that no sweep is long.
struct TPass
{
    bool PastLists;
    const TRatios *Ratios;
};

inline std::vector<TPass> PassCases()
{
    std::vector<TPass> Cases;
    for (const bool PastLists : Passes)
        for (const TRatios &Ratios : RatioCases)
            Cases.push_back({PastLists, &Ratios});
    return Cases;
}

// "CodesPastLists_PT5_CT200"
inline std::string PassCaseName(const ::testing::TestParamInfo<TPass> &Info)
{
    QString Ratios = QLatin1String(Info.param.Ratios->Name);
    Ratios.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_'));
    return (Info.param.PastLists ? "CodesPastLists_" : "OwnCodes_") + Ratios.toStdString();
}

// A pass as a test listing shows it (not as the bytes of its pointer).
inline void PrintTo(const TPass &Pass, std::ostream *Out)
{
    *Out << PassName("every page", Pass.Ratios->Name, Pass.PastLists).toStdString();
}

// A device-view fixture that sweeps its settings pages: the reads a page queues when it is
// shown, answered from each image of the sweep through the window's read handler, the page
// loaded from its image, and "Update Device" pressed with Yes (every other box answered OK).
template <class TBase>
class TSweepTest : public TBase
{
protected:
    // The function-03 reads the window queues when its view shows PageIndex.
    QStringList EntryReads(int PageIndex)
    {
        this->Form->CommandQueue.clear();
        this->Form->PriorityQueue.clear();
        EXPECT_TRUE(this->Show(PageIndex)) << PageIndex;
        this->Form->QueuePageQueries();
        QStringList Reads;
        for (const QString &Request : this->Form->CommandQueue + this->Form->PriorityQueue) {
            quint16 Start = 0;
            int Count = 0;
            if (WriterTest::ParseRead(Request, Start, Count) && !Reads.contains(Request))
                Reads << Request;
        }
        return Reads;
    }

    // The fields of the page on show that it names by no caption of its own.
    QStringList FieldsWithoutCaption() const
    {
        QStringList Out;
        for (const QWidget *Control : this->Page()->template findChildren<QWidget *>()) {
            const QString Field = Control->property("settingsField").toString();
            if (!Field.isEmpty() && SettingsRefusal::ControlCaption(Control).isEmpty())
                Out << Field;
        }
        return Out;
    }

    // The page of PageIndex over Images images: Baseline with Rows walked, Reads answered.
    TTally Sweep(int PageIndex, const char *Button, const QStringList &Reads,
                 const WriterTest::RegisterImage &Baseline, std::span<const TRow> Rows, bool PastLists,
                 int Images)
    {
        TTally Tally;
        // The words sent are what is judged, not pixels: the window stays shown but is not
        // painted after every image (painting took half the time of a sweep).
        this->Form->setUpdatesEnabled(false);
        for (int K = 0; K < Images; ++K) {
            WriterTest::RegisterImage Meter = Baseline;
            Overlay(Meter, Rows, K, PastLists);
            Meter.AnswerReads(*this->Form, Reads);
            this->Clock.advance(100);
            if (this->BaseView()->CurrentPageIndex != PageIndex || !TSettingsPage::Of(this->Page())) {
                EXPECT_TRUE(this->Show(PageIndex)) << PageIndex;
            }
            TSettingsPage *Page = TSettingsPage::Of(this->Page());
            auto *Update = this->template Control<QPushButton>(Button);
            if (!Page || !Update) {
                ADD_FAILURE() << "no page " << PageIndex << " or no " << Button;
                break;
            }
            Page->LoadSettings();
            if (K == 0) {
                EXPECT_EQ(FieldsWithoutCaption(), QStringList()) << "page " << PageIndex;
            }
            this->Form->CommandQueue.clear();
            this->Form->PriorityQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Prompts.setDefault(PromptOK);
            Update->click();
            Tally.Add(WriterTest::WrittenWords(this->Form->CommandQueue), Meter, Prompts.texts());
        }
        return Tally;
    }
};

// A sweep fixture whose tests each run one pass (PassCases).
template <class TBase>
class TSweepPassTest : public TSweepTest<TBase>, public ::testing::WithParamInterface<TPass>
{
protected:
    bool PastLists() const { return this->GetParam().PastLists; }
    const TRatios &Ratios() const { return *this->GetParam().Ratios; }
    QString PassName(const char *Page) const
    {
        return UntouchedSweep::PassName(Page, Ratios().Name, PastLists());
    }
};

}  // namespace UntouchedSweep
