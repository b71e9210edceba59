#pragma once

#include "ScriptedPrompt.h"
#include "platform/MemIniFile.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsImage.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QString>
#include <gtest/gtest.h>

#include <QLocale>
#include <QHash>
#include <QSet>

#include <cmath>
#include <functional>
#include <random>
#include <span>
#include <string>

// A case of a device settings file that must be refused: one key of a good file given a bad
// value, and what the refusal says of it.
struct TSettingsFileCase
{
    const char *Key;
    const char *Value;
    const char *Problem;   // the refusal's text after "was not loaded: "
};

// Good with Key set to Value in Section, saved as Bad.
inline void WriteSettingsFileCase(const QString &Good, const QString &Bad, const QString &Section,
                                  const TSettingsFileCase &Case)
{
    QFile::remove(Bad);
    ASSERT_TRUE(QFile::copy(Good, Bad));
    TMemIniFile Ini(Bad);
    Ini.WriteString(Section, QLatin1String(Case.Key), QLatin1String(Case.Value));
    ASSERT_TRUE(Ini.UpdateFile());
}

// Runs an import that must be refused with one "Error" box: its text from "was not loaded: " on.
inline QString SettingsFileRefusal(const std::function<bool()> &Import)
{
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(Import());
    if (Prompts.asked().size() != 1) {
        ADD_FAILURE() << Prompts.texts().join(QStringLiteral(" | ")).toStdString();
        return QString();
    }
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
    const QString Text = Prompts.asked().first().text;
    const QString Head = QStringLiteral("was not loaded: ");
    return Text.mid(Text.indexOf(Head) + Head.size());
}

// Each case written into Good as Bad and imported into a new window from MakeWindow: refused with
// a text that begins with the case's problem, the window's image as it was.
template <typename TMakeWindow>
void ExpectSettingsFileCasesRefused(std::span<const TSettingsFileCase> Cases, const QString &Good,
                                    const QString &Bad, const QString &Section,
                                    TMakeWindow &&MakeWindow)
{
    for (const TSettingsFileCase &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Key) + "=" + Case.Value);
        WriteSettingsFileCase(Good, Bad, Section, Case);
        auto Form = MakeWindow();
        const auto Before = Form->Settings;
        const QString Text = SettingsFileRefusal([&] { return Form->ImportSettings(Bad); });
        EXPECT_TRUE(Text.startsWith(QLatin1String(Case.Problem))) << Text.toStdString();
        EXPECT_TRUE(Form->Settings == Before);
    }
}

// Texts no field of a settings file takes: not numbers, numbers no register holds, words.
inline const char *const SettingsFileBadTexts[] = {"nan", "inf", "abc"};

// The range a refusal names ("0..23"); empty for a refusal that names none.
inline QString SettingsFileRefusedRange(const QString &Refusal)
{
    static const QRegularExpression Range(QStringLiteral("is out of range \\(([^)]*)\\)"));
    return Range.match(Refusal).captured(1);
}

// A number key has one range in every refusal: Key of Section in Good given a value just past its
// limit's maximum, below 0, just past a word and past 32 bits is refused, if at all, naming the
// same range, whether the file's limits or a writer's own check refuses it.
template <typename TMakeWindow>
void ExpectOneRangeInRefusals(const QString &Good, const QString &Bad, const QString &Section,
                              const QString &Key, const TFieldLimit &Limit, TMakeWindow &&MakeWindow)
{
    if (Limit.Text || Limit.Choices || Limit.Max >= AnyFiniteNumber)
        return;
    QStringList Ranges;
    const std::string Past = QString::number(Limit.Max + 1, 'f', 0).toStdString();
    const std::string Case = Key.toStdString();
    for (const char *Value : {Past.c_str(), "-1", "65536", "4294967296"}) {
        WriteSettingsFileCase(Good, Bad, Section, {Case.c_str(), Value, ""});
        auto Fresh = MakeWindow();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        if (Fresh->ImportSettings(Bad) || Prompts.asked().isEmpty())
            continue;
        const QString Range = SettingsFileRefusedRange(Prompts.asked().first().text);
        if (!Range.isEmpty() && !Ranges.contains(Range))
            Ranges << Range;
    }
    EXPECT_LE(Ranges.size(), 1) << Case << ": " << Ranges.join(QStringLiteral(" | ")).toStdString();
}

// Every key of Section in Good, the address (never read) and Skipped left out: an Integer or
// text field must be named by Limits (a key without one is a fault of the table), each bad
// text in it refuses the import into a new window from MakeWindow, unless its limit calls it a
// free text (its writers check its length and characters), and a number names one range.
template <typename TMakeWindow>
void ExpectEveryKeyLimited(const QString &Good, const QString &Bad, const QString &Section,
                           std::span<const TFieldLimit> Limits, TMakeWindow &&MakeWindow,
                           const QStringList &Skipped = {})
{
    QStringList Keys;
    TMemIniFile(Good).ReadSection(Section, Keys);
    ASSERT_FALSE(Keys.isEmpty());
    auto Form = MakeWindow();
    const TSettingsFieldTable &Table = Form->Settings.FieldTable();
    for (const QString &Key : Keys) {
        if (Key == QLatin1String("Address") || Skipped.contains(Key))
            continue;
        SCOPED_TRACE(Key.toStdString());
        const int Index = Table.IndexOf(Key);
        ASSERT_GE(Index, 0);
        const TSettingsFieldType Type = Table.Fields().at(Index).Type;
        if (Type != TSettingsFieldType::Integer && Type != TSettingsFieldType::String)
            continue;   // flags, dates and times: their form is all they have
        const TFieldLimit *Limit = SettingsFieldLimits::Find(Limits, Key);
        EXPECT_NE(Limit, nullptr) << "no limit for " << Key.toStdString();
        if (!Limit || Limit->Text)
            continue;
        ExpectOneRangeInRefusals(Good, Bad, Section, Key, *Limit, MakeWindow);
        for (const char *Text : SettingsFileBadTexts) {
            SCOPED_TRACE(Text);
            const std::string Case = Key.toStdString();
            WriteSettingsFileCase(Good, Bad, Section, {Case.c_str(), Text, ""});
            auto Fresh = MakeWindow();
            const QString Refusal = SettingsFileRefusal([&] { return Fresh->ImportSettings(Bad); });
            EXPECT_TRUE(Refusal.startsWith(Key + QLatin1Char(':'))) << Refusal.toStdString();
        }
    }
}

// The values a property run draws for a key of Limit: both ends of its range and just outside
// them, the ends of a word and just past them, and Draws values across the word (or across the
// range, where that is wider). A list's items and two codes it lacks; none for a free text.
inline QStringList ImportPropertyValues(const TFieldLimit &Limit, std::mt19937 &Random, int Draws)
{
    if (Limit.Text)
        return {};
    if (Limit.Choices)
        return QString::fromLatin1(Limit.Choices).split(QLatin1Char(' ')) + QStringList{"0", "12345"};
    const auto Text = [](double Value) {
        return Value == std::trunc(Value) && std::abs(Value) < 1e15 ? QString::number(Value, 'f', 0)
                                                                     : QString::number(Value, 'g', QLocale::FloatingPointShortest);
    };
    const bool Any = Limit.Max >= AnyFiniteNumber;
    QList<double> Values = {-1, 0, 1, 65535, 65536, 4294967296.0};
    if (!Any)
        Values << Limit.Min << Limit.Max << Limit.Min - 1 << Limit.Max + 1 << Limit.Min * 2 << Limit.Max * 2;
    const double High = Any ? 65536 : std::max(Limit.Max + 1, 65536.0);
    std::uniform_real_distribution<double> Across(-1, High);
    for (int I = 0; I < Draws; ++I)
        Values << std::round(Across(Random));
    QStringList Texts;
    for (double Value : Values)
        if (!Texts.contains(Text(Value)))
            Texts << Text(Value);
    return Texts;
}

// A window's whole cycle of one file: Import takes the file (false: refused), SendAll sends
// every group of the window (false: a group was refused); Reset puts the window's image back.
struct TImportProperty
{
    std::function<bool(const QString &)> Import;
    std::function<bool()> SendAll;
    std::function<void()> Reset;
};

// The cycle of Target, a window of a series, its image now what Reset puts back (and After then
// run, for what a series derives from its image).
template <typename TForm>
TImportProperty ImportPropertyOf(TForm &Target, std::function<void()> After = {})
{
    return {[&Target](const QString &Name) { return Target.ImportSettings(Name); },
            [&Target] { return Target.SendAllSettings(); },
            [&Target, Base = Target.Settings, After] {
                Target.Settings = Base;
                Target.CommandQueue.clear();
                if (After)
                    After();
            }};
}

// Whether a Send All went through, every question (restarts, resets, a protocol's warning)
// answered Yes: every box it raised was a question, none a refusal; "" when it did, else what
// refused it.
inline QString SendAllRefusal(const TImportProperty &Window)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptYes);
    bool Sent = false;
    try {
        Sent = Window.SendAll();
    } catch (const std::exception &Error) {
        return QStringLiteral("raised: ") + QString::fromUtf8(Error.what());
    }
    for (const PromptRequest &Asked : Prompts.asked())
        if (!(Asked.buttons & PromptYes))
            return QStringLiteral("told: ") + Asked.text;
    return Sent ? QString() : QStringLiteral("answered false: ") + Prompts.texts().join(QStringLiteral(" | "));
}

// What an import takes, Send All sends: for every key of Good that Limits names (the address
// left out), values drawn across its word (ImportPropertyValues) are each written into Good as
// Bad and imported into the one window of Window. A file taken makes Send All queue every group
// with no refusal; a refused file names the key, and where it names a range, that range's ends
// are taken and sent. Runs seeded by Seed, which every failure prints. Keys LeftToWriters
// matches are passed over: a set-point or output point converts by the item or type another key
// selects and by the meter's ratios, which the import checks only for its form.
inline void ExpectImportTakesWhatSendAllSends(const QString &Good, const QString &Bad,
                                              std::span<const TFieldLimit> Limits,
                                              const TImportProperty &Window, unsigned Seed,
                                              int Draws = 12, const QString &LeftToWriters = QString())
{
    const QRegularExpression Left(LeftToWriters.isEmpty() ? QStringLiteral("^$") : LeftToWriters);
    SCOPED_TRACE("seed " + std::to_string(Seed));
    std::mt19937 Random(Seed);
    const TMemIniFile GoodIni(Good);
    QStringList Sections;
    GoodIni.ReadSections(Sections);
    Window.Reset();
    ASSERT_TRUE(Window.Import(Good));
    ASSERT_EQ(SendAllRefusal(Window), QString()) << "the good file itself";
    QSet<QString> RangesSent;
    int Files = 0;
    // Each case is the good file's lines with one line changed, written as they are: thousands
    // of files, none of them parsed or synced twice.
    QStringList Lines;
    GoodIni.GetStrings(Lines);
    QHash<QString, int> LineOf;
    QString InSection;
    for (int I = 0; I < Lines.size(); ++I) {
        const QString Line = Lines.at(I).trimmed();
        if (Line.startsWith(QLatin1Char('[')) && Line.endsWith(QLatin1Char(']')))
            InSection = Line.mid(1, Line.size() - 2);
        else if (Line.contains(QLatin1Char('=')))
            LineOf.insert(InSection + QLatin1Char('\n') + Line.section(QLatin1Char('='), 0, 0).trimmed(), I);
    }
    const auto Case = [&](const QString &Section, const QString &Key, const QString &Value) {
        QStringList Changed = Lines;
        Changed[LineOf.value(Section + QLatin1Char('\n') + Key)] = Key + QLatin1Char('=') + Value;
        QFile File(Bad);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write((Changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        File.close();
        Window.Reset();
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        ++Files;
        if (Window.Import(Bad))
            return QString();
        return Prompts.asked().isEmpty() ? QStringLiteral("<refused without a word>")
                                         : Prompts.asked().first().text;
    };
    for (const TFieldLimit &Limit : Limits) {
        QStringList Keys;
        for (const QString &Section : Sections) {
            QStringList InSection;
            GoodIni.ReadSection(Section, InSection);
            for (const QString &Key : InSection)
                if (Key != QLatin1String("Address") && !Left.match(Key).hasMatch()
                    && SettingsFieldLimits::Find(std::span(&Limit, 1), Key))
                    Keys << Section + QLatin1Char('\n') + Key;
        }
        for (const QString &Both : Keys) {
            const QString Section = Both.section(QLatin1Char('\n'), 0, 0);
            const QString Key = Both.section(QLatin1Char('\n'), 1);
            for (const QString &Value : ImportPropertyValues(Limit, Random, Draws)) {
                SCOPED_TRACE((Key + QLatin1Char('=') + Value).toStdString());
                const QString Refusal = Case(Section, Key, Value);
                if (Refusal.isEmpty()) {
                    const QString Sent = SendAllRefusal(Window);
                    EXPECT_EQ(Sent, QString()) << "taken, then Send All refused it";
                    continue;
                }
                // A key checked against another ("HolidayEndYear: ... after HolidayStartYear") is
                // named beside it.
                EXPECT_TRUE(Refusal.contains(Key)) << Refusal.toStdString();
                const QString Range = SettingsFileRefusedRange(Refusal);
                // A range as wide as any number is left to the writers and the meter's ratios.
                if (Range.isEmpty() || RangesSent.contains(Key + Range)
                    || Range.contains(QString::number(AnyFiniteNumber, 'g', QLocale::FloatingPointShortest)))
                    continue;
                RangesSent << Key + Range;
                // The range named is what the writers send: both its ends go through, but where
                // another key's value refuses them ("0 to 9 years after HolidayStartYear").
                for (QString End : Range.section(QLatin1Char(','), 0, 0).split(QStringLiteral(".."))) {
                    End = End.trimmed();
                    SCOPED_TRACE(("the end " + End + " of the range named").toStdString());
                    const QString EndRefusal = Case(Section, Key, End);
                    if (EndRefusal.isEmpty())
                        EXPECT_EQ(SendAllRefusal(Window), QString());
                    else
                        EXPECT_FALSE(EndRefusal.contains(Key + ": '" + End + "' is out of range"))
                            << EndRefusal.toStdString();
                }
            }
        }
    }
    EXPECT_GT(Files, 0);
}
