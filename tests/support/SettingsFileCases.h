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

#include <functional>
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
