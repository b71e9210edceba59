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
#include <QMap>
#include <QSet>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

// A case of a device settings file that must be refused: one key of a good file given a bad
// value, and what the refusal says of it.
struct TSettingsFileCase
{
    const char *Key;
    const char *Value;
    const char *Problem;   // the refusal's text after "was not loaded: "
};

// Good with Key set to Value in Section, saved as Bad in Good's mark and line ends. A case is
// read once and thrown away: it is written as a plain file, not saved to the disk for good as
// the program saves its own files (that took most of the time of thousands of cases).
inline void WriteSettingsFileCase(const QString &Good, const QString &Bad, const QString &Section,
                                  const TSettingsFileCase &Case)
{
    QFile Source(Good);
    ASSERT_TRUE(Source.open(QIODevice::ReadOnly));
    const QByteArray Head = Source.read(4096);
    Source.close();
    TMemIniFile Ini(Good);
    Ini.WriteString(Section, QLatin1String(Case.Key), QLatin1String(Case.Value));
    QStringList Lines;
    Ini.GetStrings(Lines);
    const QString Eol = Head.contains("\r\n") || !Head.contains('\n') ? QStringLiteral("\r\n")
                                                                       : QStringLiteral("\n");
    QFile File(Bad);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (Head.startsWith("\xEF\xBB\xBF"))
        File.write("\xEF\xBB\xBF");
    const QByteArray Text = (Lines.join(Eol) + Eol).toUtf8();
    ASSERT_EQ(File.write(Text), Text.size());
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

// A key whose value converts by what another key selects (a set-point by its alarm item, an
// output point by its analog type): Pattern matches it, Selector names the other key, "\\1"..
// "\\3" standing for Pattern's captures.
struct TDependentKey
{
    const char *Pattern;
    const char *Selector;
};

// An alarm rule's set-point converts by the rule's alarm item.
inline const TDependentKey AlarmRuleTargets[] = {{"^AlarmRule(\\d+)TargetValue$", "AlarmRule\\1Items"}};

// The values of a selector drawn for the Index-th of Count keys it selects for: its ends, and
// every Count-th code of its first 128 from Index on, so that the keys together meet every item.
inline QStringList SelectorValues(const TFieldLimit &Limit, int Index, int Count)
{
    if (Limit.Choices)
        return QString::fromLatin1(Limit.Choices).split(QLatin1Char(' '));
    QStringList Values = {QString::number(Limit.Min, 'f', 0), QString::number(Limit.Max, 'f', 0)};
    for (double Code = Limit.Min + Index; Code <= std::min(Limit.Max, Limit.Min + 127); Code += Count)
        if (!Values.contains(QString::number(Code, 'f', 0)))
            Values << QString::number(Code, 'f', 0);
    return Values;
}

// Every Dependent key among FileKeys, with each value of its selector: a value past any register
// ("1e12") is refused, naming the key or its selector; where it names a range, both its ends and
// its middle are taken and sent (or refused for another reason than the range).
template <typename TCases>
void ExpectDependentKeysSent(const QList<std::pair<QString, QString>> &FileKeys,
                             std::span<const TFieldLimit> Limits, std::span<const TDependentKey> Dependent,
                             TCases &&Cases, const TImportProperty &Window)
{
    for (const TDependentKey &Rule : Dependent) {
        const QRegularExpression Pattern(QLatin1String(Rule.Pattern));
        QList<std::array<QString, 4>> Keys;   // section, key, selector's section, selector
        for (const auto &[Section, Key] : FileKeys) {
            const QRegularExpressionMatch Match = Pattern.match(Key);
            if (!Match.hasMatch())
                continue;
            QString Selector = QLatin1String(Rule.Selector);
            for (int I = 1; I <= Match.lastCapturedIndex(); ++I)
                Selector.replace(QStringLiteral("\\%1").arg(I), Match.captured(I));
            for (const auto &[SelectorSection, Other] : FileKeys)
                if (Other == Selector)
                    Keys.append({Section, Key, SelectorSection, Selector});
        }
        EXPECT_FALSE(Keys.isEmpty()) << Rule.Pattern;
        for (int K = 0; K < Keys.size(); ++K) {
            const auto &[Section, Key, SelectorSection, Selector] = Keys.at(K);
            const TFieldLimit *SelectorLimit = SettingsFieldLimits::Find(Limits, Selector);
            ASSERT_NE(SelectorLimit, nullptr) << Selector.toStdString();
            for (const QString &Item : SelectorValues(*SelectorLimit, K, int(Keys.size()))) {
                SCOPED_TRACE((Selector + QLatin1Char('=') + Item + QLatin1Char(' ') + Key).toStdString());
                const QString Refusal = Cases({{SelectorSection, Selector, Item}, {Section, Key, "1e12"}});
                if (Refusal.isEmpty()) {
                    EXPECT_EQ(SendAllRefusal(Window), QString()) << "1e12 taken, then Send All refused it";
                    continue;
                }
                EXPECT_TRUE(Refusal.contains(Key) || Refusal.contains(Selector)) << Refusal.toStdString();
                const QString Range = SettingsFileRefusedRange(Refusal.mid(Refusal.indexOf(Key)));
                if (Range.isEmpty() || !Refusal.contains(Key + QStringLiteral(": '1e12'")))
                    continue;
                const QStringList Ends = Range.section(QLatin1Char(','), 0, 0).split(QStringLiteral(".."));
                ASSERT_EQ(Ends.size(), 2) << Range.toStdString();
                const QString Middle = QString::number((Ends.at(0).toDouble() + Ends.at(1).toDouble()) / 2, 'g', 6);
                for (const QString &Value : {Ends.at(0).trimmed(), Ends.at(1).trimmed(), Middle}) {
                    SCOPED_TRACE(("within the range named: " + Value).toStdString());
                    const QString Within = Cases({{SelectorSection, Selector, Item}, {Section, Key, Value}});
                    if (Within.isEmpty())
                        EXPECT_EQ(SendAllRefusal(Window), QString());
                    else
                        EXPECT_FALSE(Within.contains(Key + ": '" + Value + "' is out of range")) << Within.toStdString();
                }
            }
        }
    }
}

// The part of a property run a test takes: the Index-th of Count, each a share of its keys (and
// of its dependent keys' rules) dealt out in turn, so that the parts together take every case of
// the whole run, each in one test that is never long.
struct TPropertyPart
{
    int Index = 0;
    int Count = 1;
};

// The parts of Models' runs, each model in Parts parts, as (model, part index) pairs.
inline std::vector<std::pair<int, int>> PropertyParts(std::initializer_list<int> Models, int Parts)
{
    std::vector<std::pair<int, int>> Cases;
    for (int Model : Models)
        for (int Part = 0; Part < Parts; ++Part)
            Cases.emplace_back(Model, Part);
    return Cases;
}

// "Model2_Part1of4"
inline std::string PropertyPartName(std::pair<int, int> Case, int Parts)
{
    return "Model" + std::to_string(Case.first) + "_Part" + std::to_string(Case.second + 1) + "of"
           + std::to_string(Parts);
}

// What an import takes, Send All sends: for every key of Good that Limits names (the address
// left out), values drawn across its word (ImportPropertyValues) are each written into Good as
// Bad and imported into the one window of Window. A file taken makes Send All queue every group
// with no refusal; a refused file names the key, and where it names a range, that range's ends
// are taken and sent. Runs seeded by Seed, which every failure prints. A Dependent key is drawn
// besides with the values of its selector: for each, a value past any register names the range
// that selection takes, whose ends and a value between them are taken and sent. Keys LeftToWriters
// matches are passed over: their writers check them against each other. Part names the share of
// the keys this run takes; the values drawn are those of the whole run whatever the part.
inline void ExpectImportTakesWhatSendAllSends(const QString &Good, const QString &Bad,
                                              std::span<const TFieldLimit> Limits,
                                              const TImportProperty &Window, unsigned Seed,
                                              int Draws = 12, std::span<const TDependentKey> Dependent = {},
                                              const QString &LeftToWriters = QString(),
                                              TPropertyPart Part = {})
{
    int Share = 0;   // the share dealt next
    const auto Mine = [&] { return Share++ % Part.Count == Part.Index; };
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
    // The file's bytes up to each line: a case writes what comes before its line, the line, and
    // what follows it.
    QByteArray Text;
    QList<qsizetype> LineStart;
    for (const QString &Line : std::as_const(Lines)) {
        LineStart << Text.size();
        Text += Line.toUtf8() + "\r\n";
    }
    LineStart << Text.size();
    // The good file with the lines of Changed (section, key and value each) written anew.
    const auto Cases = [&](const QList<std::array<QString, 3>> &Changed) {
        QMap<int, QString> New;
        for (const auto &[Section, Key, Value] : Changed)
            New.insert(LineOf.value(Section + QLatin1Char('\n') + Key), Key + QLatin1Char('=') + Value);
        QFile File(Bad);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        qsizetype From = 0;
        for (auto Line = New.cbegin(); Line != New.cend(); ++Line) {
            File.write(Text.constData() + From, LineStart.at(Line.key()) - From);
            File.write((Line.value() + QStringLiteral("\r\n")).toUtf8());
            From = LineStart.at(Line.key() + 1);
        }
        File.write(Text.constData() + From, Text.size() - From);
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
    const auto Case = [&](const QString &Section, const QString &Key, const QString &Value) {
        return Cases({{Section, Key, Value}});
    };
    QList<std::pair<QString, QString>> FileKeys;   // section and key
    for (const QString &Section : std::as_const(Sections)) {
        QStringList InSection;
        GoodIni.ReadSection(Section, InSection);
        for (const QString &Key : std::as_const(InSection))
            if (Key != QLatin1String("Address") && !Left.match(Key).hasMatch())
                FileKeys.append({Section, Key});
    }
    for (const TFieldLimit &Limit : Limits) {
        QStringList Keys;
        for (const auto &[Section, Key] : std::as_const(FileKeys))
            if (SettingsFieldLimits::Find(std::span(&Limit, 1), Key))
                Keys << Section + QLatin1Char('\n') + Key;
        for (const QString &Both : Keys) {
            const QString Section = Both.section(QLatin1Char('\n'), 0, 0);
            const QString Key = Both.section(QLatin1Char('\n'), 1);
            const QStringList Values = ImportPropertyValues(Limit, Random, Draws);
            if (!Mine())
                continue;
            for (const QString &Value : Values) {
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
                // The range named for the key itself (a refusal of another key it selects for
                // names that key's).
                const QString Range = Refusal.contains(Key + QStringLiteral(": '"))
                    ? SettingsFileRefusedRange(Refusal.mid(Refusal.indexOf(Key + QStringLiteral(": '"))))
                    : QString();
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
    for (std::size_t Rule = 0; Rule < Dependent.size(); ++Rule)
        if (Mine())
            ExpectDependentKeysSent(FileKeys, Limits, Dependent.subspan(Rule, 1), Cases, Window);
    EXPECT_GT(Files, 0);
    ::testing::Test::RecordProperty("ImportedFiles", Files);
}
