#pragma once

#include "shell/settingsfile/SettingsBindings.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFieldTable.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsWordFields.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <optional>
#include <span>

// One settings key of a series, described once: the image field (its key, which is also the
// device settings file's), its group, the register that holds it and how the series' words hold
// it (TCoding, the series' own enumeration), the page control that edits it, what an empty
// value of a file reads as and what a meter's word can give it (its coding's limit, or its own).
// The capture of a read, the writers, the file's sections and the limits an import checks all
// walk the same rows, so no two of them can disagree on a key. A series lists its rows per model
// in file order.
template <class TCoding>
struct TSettingsKeyRow
{
    const char *Key;
    TSettingsGroupId Group;
    quint16 Register = 0;             // the word, or first word, that holds it; 0: none of its own
    TCoding Coding{};
    const char *Control = nullptr;    // the page control bound to it; none: the page's own code
    const char *Selector = nullptr;   // the field whose code selects how the words read
    int Part = 0;                     // the bit, or the byte of the register (0 high, 1 low), it starts at
    const char *Default = nullptr;    // what an empty value of a file reads as, beyond its coding's
    quint16 Earlier = 0;              // the register of the series' earlier map, where it has two
    TFieldLimit Limit = {.Key = nullptr};   // its own limit, for a coding that gives none
    const char *Control2 = nullptr;   // its control in another class of the page, named otherwise
    int Words = 0;                    // the words a text takes (its coding tells the others')
    int EarlierWords = 0;             // the same in the earlier map, where it takes others
    int EarlierPart = -1;             // Part in the earlier map, where it lies elsewhere

    // Where it lies in the series' latest map (Latest) or in the earlier one.
    quint16 RegisterIn(bool Latest) const { return Latest ? Register : Earlier; }
    int WordsIn(bool Latest) const { return Latest || EarlierWords == 0 ? Words : EarlierWords; }
    int PartIn(bool Latest) const { return Latest || EarlierPart < 0 ? Part : EarlierPart; }
};

// What a coding gives every row that uses it: the field's type and the limit a meter's word
// gives it (no limit: Limited false, for texts, dates, flags and passwords).
struct TSettingsCodingInfo
{
    TSettingsFieldType Type;
    bool Limited = false;
    TFieldLimit Limit = {};
};

// A run of registers read and written as one.
struct TSettingsBlock
{
    quint16 Start;
    int Count;
    bool Holds(quint16 Register) const { return Register >= Start && Register < Start + Count; }
};

namespace SettingsKeyRows {

template <class TCoding>
using TRows = std::span<const TSettingsKeyRow<TCoding>>;

// The table's type of Row.
template <class TCoding>
TSettingsFieldType TypeOf(std::span<const TSettingsCodingInfo> Codings, const TSettingsKeyRow<TCoding> &Row)
{
    return Codings[int(Row.Coding)].Type;
}

// The file's keys of Rows, in their order.
template <class TCoding>
QStringList FileKeys(TRows<TCoding> Rows)
{
    QStringList Keys;
    for (const auto &Row : Rows)
        Keys << QLatin1String(Row.Key);
    return Keys;
}

// Adds the fields of Rows in Group to Table, each key once however many models list it; a
// number field starts at its default, what an empty value of a file reads as.
template <class TCoding>
void AddFields(TSettingsFieldTable &Table, std::span<const TSettingsCodingInfo> Codings,
               TRows<TCoding> Rows, TSettingsGroupId Group)
{
    for (const auto &Row : Rows) {
        if (Row.Group != Group || Table.IndexOf(QString::fromLatin1(Row.Key)) >= 0)
            continue;
        const TSettingsFieldType Type = TypeOf(Codings, Row);
        if (Type == TSettingsFieldType::Float)
            Table.AddFloat(QLatin1String(Row.Key), Row.Default ? QByteArray(Row.Default).toDouble() : 0.0);
        else
            Table.Add(QLatin1String(Row.Key), Type);
    }
}

// How a page control holds a field of Type.
TFieldHold HoldOf(TSettingsFieldType Type);

// The page bindings of the rows of Rows in Groups that name a control, each control they name.
template <class TCoding>
QVector<TFieldBinding> Bindings(std::span<const TSettingsCodingInfo> Codings, TRows<TCoding> Rows,
                                std::initializer_list<TSettingsGroupId> Groups)
{
    QVector<TFieldBinding> List;
    for (const auto &Row : Rows) {
        if (std::find(Groups.begin(), Groups.end(), Row.Group) == Groups.end())
            continue;
        for (const char *Control : {Row.Control, Row.Control2})
            if (Control)
                List.push_back({Control, Row.Key, HoldOf(TypeOf(Codings, Row))});
    }
    return List;
}

// Whether a row gives a limit of its own.
bool GivesLimit(const TFieldLimit &Limit);

// The limits of Rows: each row's coding's, or its own, under its key and with its default.
template <class TCoding>
QVector<TFieldLimit> Limits(std::span<const TSettingsCodingInfo> Codings, TRows<TCoding> Rows)
{
    QVector<TFieldLimit> List;
    for (const auto &Row : Rows) {
        const TSettingsCodingInfo &Info = Codings[int(Row.Coding)];
        if (!Info.Limited && !GivesLimit(Row.Limit))
            continue;
        TFieldLimit Limit = Info.Limited ? Info.Limit : Row.Limit;
        Limit.Key = Row.Key;
        if (Row.Default)
            Limit.Default = Row.Default;
        List.push_back(Limit);
    }
    return List;
}

// The limits of Rows whose keys hold "%1", each a run numbered From..To: one limit serves every
// number of its key.
template <class TCoding>
QVector<TFieldLimit> NumberedLimits(std::span<const TSettingsCodingInfo> Codings, TRows<TCoding> Rows,
                                    int From, int To)
{
    QVector<TFieldLimit> List = Limits(Codings, Rows);
    for (TFieldLimit &Limit : List) {
        Limit.From = From;
        Limit.To = To;
    }
    return List;
}

// Pattern with Number for "%1" (and Inner for "%2" where not 0 and the pattern has one), kept
// for the program's life as the rows that name it are; none, or a text that numbers nothing,
// stays as it is.
const char *NumberedText(const char *Pattern, int Number, int Inner = 0);

// Row of a numbered key ("AlarmRule%1Items") as number Number (and Inner) names it: its key,
// control and selector. Where its words lie is the series' own rule.
template <class TCoding>
TSettingsKeyRow<TCoding> Numbered(TSettingsKeyRow<TCoding> Row, int Number, int Inner = 0)
{
    Row.Key = NumberedText(Row.Key, Number, Inner);
    Row.Control = NumberedText(Row.Control, Number, Inner);
    Row.Selector = NumberedText(Row.Selector, Number, Inner);
    Row.Control2 = NumberedText(Row.Control2, Number, Inner);
    return Row;
}

// The rows of Rows whose register lies in Block.
template <class TCoding>
QVector<TSettingsKeyRow<TCoding>> InBlock(TRows<TCoding> Rows, const TSettingsBlock &Block)
{
    QVector<TSettingsKeyRow<TCoding>> List;
    for (const auto &Row : Rows)
        if (Block.Holds(Row.Register))
            List.push_back(Row);
    return List;
}

// How a capture stores the word of a row of a coding; none: the capture's own code.
template <class TCoding>
using TWordStoreOf = std::optional<TSettingsWordStore> (*)(TCoding Coding);

// The capture rows of the rows of Rows in Block that StoreOf gives a store, each by its word's
// place in the block.
template <class TCoding>
QVector<TSettingsWordField> WordFields(TRows<TCoding> Rows, const TSettingsBlock &Block,
                                       TWordStoreOf<TCoding> StoreOf)
{
    QVector<TSettingsWordField> List;
    for (const auto &Row : Rows)
        if (const std::optional<TSettingsWordStore> Store = StoreOf(Row.Coding);
            Store && Block.Holds(Row.Register))
            List.push_back({Row.Register - Block.Start, Row.Key, *Store});
    return List;
}

// How a writer encodes a row of a coding (and the encoding's Arg); none: the writer's own code.
struct TRowEncoding
{
    TRegisterEncoding Encoding;
    int Arg = 0;
};
template <class TCoding>
using TRowEncodingOf = std::optional<TRowEncoding> (*)(TCoding Coding);

// The writer rows of the rows of Rows that EncodingOf gives an encoding, by register; a row's
// selector is the field its encoding reads the value or its conversion by.
template <class TCoding>
QVector<TRegisterRow> RegisterRows(TRows<TCoding> Rows, TRowEncodingOf<TCoding> EncodingOf)
{
    QVector<TRegisterRow> List;
    for (const auto &Row : Rows)
        if (const std::optional<TRowEncoding> Encoding = EncodingOf(Row.Coding))
            List.push_back({Row.Register, Row.Key, Encoding->Encoding, Encoding->Arg, Row.Selector});
    std::stable_sort(List.begin(), List.end(), [](const TRegisterRow &A, const TRegisterRow &B) {
        return A.Register < B.Register;
    });
    return List;
}

// The registers the rows of Rows of Coding lie in, each once, in order.
template <class TCoding>
QVector<quint16> RegistersOf(TRows<TCoding> Rows, TCoding Coding)
{
    QVector<quint16> List;
    for (const auto &Row : Rows)
        if (Row.Coding == Coding && !List.contains(Row.Register))
            List.push_back(Row.Register);
    std::sort(List.begin(), List.end());
    return List;
}

// The keys of the rows of Rows of Coding that share Register, each at its bit (Part).
template <class TCoding>
QStringList BitKeys(TRows<TCoding> Rows, quint16 Register, TCoding Coding)
{
    QStringList Keys;
    for (const auto &Row : Rows)
        if (Row.Register == Register && Row.Coding == Coding) {
            while (Keys.size() <= Row.Part)
                Keys << QString();
            Keys[Row.Part] = QLatin1String(Row.Key);
        }
    return Keys;
}

}  // namespace SettingsKeyRows
