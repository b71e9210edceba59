// Whatever a Varnik meter holds in its network modules' and data logs' settings that the pages
// can show, its window's settings file loads into a fresh window of the same model and firmware,
// and those pages' writers send the meter its words back from there.
#include "VarnikTestSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace VarnikTest;
using namespace SettingsRoundTrip;

namespace {

struct TText
{
    int Register;
    int Count;
};

// The texts of the modules: description, mail sender and receivers, subject, server, user.
const TText ModuleTexts[] = {{0x0200, 15}, {0x0216, 15}, {0x0225, 20}, {0x0239, 20},
                             {0x024D, 20}, {0x0261, 15}, {0x0270, 20}, {0x0284, 20}};

// The mail-content bits the page shows: 15..8 and 2..0.
QVector<int> MailContentWords()
{
    QVector<int> Words;
    for (int Word = 0; Word <= 0xFFFF; ++Word)
        if ((Word & ~0xFF07) == 0)
            Words << Word;
    return Words;
}

// Any word in every register of the module blocks but where the table says:
//   0x0102, 0x0400  automatic IP  0 or 1: a check box, read as "is 1"
//   texts (ModuleTexts)           any bytes (MeterTextWords): control characters, 0x7F, bytes from
//                                 0x80, 0xFF, blanks at either end; up to the first 0 byte, since
//                                 a meter's text ends there: the window keeps nothing past it, no
//                                 page shows it, and the writers send 0 in its place (EndText)
//   0x020F          language      any word: the page's list keeps the meter's code
//   0x029F          mail contents the bits the page shows
//   0x040D          MS/TP rate    0..3: a code of no rate shows an empty list, and an empty value
//                                 of a file reads as the key's default, 9600
QVector<TWordChoice> ModuleWords()
{
    static const QVector<int> Text = MeterTextWords();
    QVector<TWordChoice> Words = {{0x0102, 1, {0, 1}}, {0x0103, 12}, {0x020F, 1},
                                  {0x029E, 1}, {0x029F, 1, MailContentWords()},
                                  {0x0400, 1, {0, 1}}, {0x0401, 12}, {0x040D, 1, {0, 1, 2, 3}},
                                  {0x040E, 1}};
    for (const TText &T : ModuleTexts)
        Words << TWordChoice(T.Register, T.Count, Text);
    return Words;
}

// The quantities a log may list: one-register ones (THD, angles) and two-register ones (real
// time, DI counters), each the first register of its own.
QVector<int> LogQuantities()
{
    QVector<int> List;
    for (int R = 0x405A; R <= 0x4061; ++R) List << R;
    for (int R = 0x42A0; R <= 0x42A8; ++R) List << R;
    for (int R = 0x4000; R < 0x4042; R += 2) List << R;
    for (int R = 0x4349; R < 0x4381; R += 2) List << R;
    return List;
}

int RegistersOf(int Quantity) { return Quantity >= 0x405A && Quantity <= 0x42A8 ? 1 : 2; }

// A log's date and time as the meter holds them from register First: year and month bytes,
// day and hour, minute and second (a whole minute with WholeMinute).
void PutLogStamp(RegisterImage &Image, int First, QRandomGenerator &Random, bool WholeMinute = false)
{
    const int Year = int(Random.bounded(100)), Month = 1 + int(Random.bounded(12));
    const int Day = 1 + int(Random.bounded(28)), Hour = int(Random.bounded(24));
    const int Minute = int(Random.bounded(60));
    const int Second = WholeMinute ? 0 : int(Random.bounded(60));
    Image.Words[First] = Year << 8 | Month;
    Image.Words[First + 1] = Day << 8 | Hour;
    Image.Words[First + 2] = Minute << 8 | Second;
}

// A log's header, list and schedule, from Seed; an empty list with Seed 0. A log that starts
// itself at a time of day (mode 2) starts at a whole minute: its page sets the hour and the
// minute, and its writer sends second 0.
void PutDataLog(RegisterImage &Image, int Log, quint32 Seed)
{
    QRandomGenerator Random(Seed * 3 + quint32(Log));
    const int Base = 0x1100 + 0xC0 * Log;
    static const QVector<int> Quantities = LogQuantities();
    int Count = 0;
    const int Wanted = Seed == 0 ? 0 : int(Random.bounded(60));
    for (int I = 0; I < Wanted; ++I) {
        const int Q = Quantities.at(int(Random.bounded(Quantities.size())));
        if (Count + RegistersOf(Q) > 114)
            break;
        for (int R = 0; R < RegistersOf(Q); ++R)
            Image.Words[Base + 2 + Count++] = Q + R;
    }
    for (int R = Base + 2 + Count; R < Base + 2 + 117; ++R)
        Image.Words[R] = 0;
    Image.Words[Base] = Count << 8 | int(Random.bounded(256));
    Image.Words[Base + 1] = Seed == 0 ? 0 : RandomWord(Random);
    const int Schedule = 0x11B2 + 0xC0 * Log;
    const int Mode = Seed == 0 ? 0 : int(Random.bounded(3));
    Image.Words[Schedule] = Mode;
    PutLogStamp(Image, Schedule + 1, Random, Mode == 2);
    PutLogStamp(Image, Schedule + 4, Random);
    if (Seed == 0)
        for (int R = Schedule + 1; R < Schedule + 7; ++R)
            Image.Words[R] = R % 3 == 0 ? 0 : 0x0101;   // 2000-01-01 00:00:00 at the most
}

struct TModuleCase
{
    int Model;
    const char *Firmware;
    const char *Name;
};

void AnswerBlock(TFormVarnikForm &Form, const RegisterImage &Meter, int Start, int Count)
{
    Form.HandleReadRegisters(quint16(Start), Meter.Block(Start, Count));
}

TRoundTrip<TFormVarnikForm> ModuleTrip(const TModuleCase &Case, Link &Serial)
{
    TRoundTrip<TFormVarnikForm> Trip;
    for (int R = 0x0210; R < 0x0216; ++R)
        Trip.Exempt.insert(R, QStringLiteral("the web password: no file keeps a password"));
    for (int R : {0x0298, 0x0299, 0x029A, 0x029B, 0x029C, 0x029D})
        Trip.Exempt.insert(R, QStringLiteral("the SMTP password: no file keeps a password"));
    for (int R = 0x02A0; R < 0x02AA; ++R)
        Trip.Exempt.insert(R, QStringLiteral("the SMTP password's tail: no file keeps a password"));
    Trip.Exempt.insert(0x101A, QStringLiteral("the network module's restart command"));
    Trip.Exempt.insert(0x040F, QStringLiteral("the BACnet module's restart command"));
    for (const TText &T : ModuleTexts)
        Trip.Texts.push_back({T.Register, T.Count});
    Trip.Make = [&Case, &Serial] {
        return NewForm(Case.Model, QString::fromLatin1(Case.Firmware), &Serial);
    };
    Trip.Capture = [](TFormVarnikForm &Form, const RegisterImage &Meter) {
        const int Blocks[][2] = {{0x0102, 13}, {0x0200, 15}, {0x020F, 7}, {0x0216, 75},
                                 {0x0261, 73}, {0x0400, 20}};
        for (const auto &B : Blocks)
            AnswerBlock(Form, Meter, B[0], B[1]);
        for (int Log = 0; Log < 3; ++Log) {
            AnswerBlock(Form, Meter, 0x1100 + 0xC0 * Log, 2);
            AnswerBlock(Form, Meter, 0x1102 + 0xC0 * Log, 117);
            AnswerBlock(Form, Meter, 0x11B2 + 0xC0 * Log, 8);
        }
    };
    Trip.SendAll = [](TFormVarnikForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        Form.WriteNetModuleSettings();
        Form.WriteNetModuleSettings2();
        Form.WriteBACnetModuleSettings();
        bool Sent = true;
        if (Form.SubType != imBase)
            for (int Log = 0; Log < 3; ++Log)
                Sent = Form.WriteDataLogSettings(Log) && Sent;
        Form.SendAllGathered = nullptr;
        return Sent;
    };
    return Trip;
}

RegisterImage ModuleImage(const QVector<TWordChoice> &Choices, quint32 Seed, int Fill)
{
    RegisterImage Image = Seed == 0 ? FilledImage(Choices, Fill) : RandomImage(Choices, Seed);
    for (int Log = 0; Log < 3; ++Log)
        PutDataLog(Image, Log, Seed);
    return Image;
}

class VarnikModuleRoundTrip : public ::testing::TestWithParam<TModuleCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(VarnikModuleRoundTrip, EveryModuleAndLogImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const TRoundTrip<TFormVarnikForm> Trip = ModuleTrip(GetParam(), Serial);
    const QVector<TWordChoice> Choices = ModuleWords();
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("meter.pmt"));
    QStringList Out;
    const auto Run = [&](const QString &Name, const RegisterImage &Meter) {
        QFile::remove(File);
        const QStringList Faults = RoundTripFaults(Trip, Meter, File);
        if (!Faults.isEmpty() && Out.size() < 20)
            Out << Name + QStringLiteral(": ") + Faults.mid(0, 4).join(QStringLiteral("; "));
    };
    Run(QStringLiteral("all zero"), ModuleImage(Choices, 0, 0));
    Run(QStringLiteral("all 0xFFFF"), ModuleImage(Choices, 0, 0xFFFF));
    for (quint32 Seed = 1; Seed <= 60; ++Seed)
        Run(QStringLiteral("seed %1").arg(Seed), ModuleImage(Choices, Seed, 0));
    EXPECT_TRUE(Out.isEmpty()) << Out.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, VarnikModuleRoundTrip,
                         ::testing::Values(TModuleCase{imBase, "3.01", "Varnik"},
                                           TModuleCase{imA, "3.01", "VarnikA"},
                                           TModuleCase{imB, "3.15", "VarnikB"},
                                           TModuleCase{imC, "3.01", "VarnikC"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
