/*
 * Keeps a category list and a unit list for each kind of input, stored in an ini file as a count
 * and numbered entries, and decides which lists a page offers. Reading falls back to built-in
 * defaults when no category comes back. SharedInputNames asks the window host first; otherwise it
 * serves static lists, filled by reading an empty ini so that they pass through the same fallback.
 */
#include "shell/pages/InputNames.h"

#include "comm/protocol/glbMain.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"

#include <algorithm>

namespace {

// A count beyond this is a damaged file, not a list anybody typed.
const int MaxNames = 1000;

QString SectionName(TInputNameSection Which)
{
    return Which == TInputNameSection::PulseInput ? QStringLiteral("PulseInput")
                                                  : QStringLiteral("AnalogInput");
}

QStringList DefaultCategories(TInputNameSection Which)
{
    if (Which == TInputNameSection::PulseInput)
        return {QStringLiteral("Energy"), QStringLiteral("Water"), QStringLiteral("Gas")};
    return {QStringLiteral("Electricity"), QStringLiteral("Temperature")};
}

QStringList DefaultUnits(TInputNameSection Which)
{
    if (Which == TInputNameSection::PulseInput)
        return {QStringLiteral("kWh"), QStringLiteral("US gal"), QStringLiteral("Imp gal"),
                QStringLiteral("qt"),  QStringLiteral("pt"),     QStringLiteral("L"),
                QStringLiteral("mL"),  QStringLiteral("fl oz"),  QStringLiteral("m3"),
                QStringLiteral("yd3"), QStringLiteral("ft3"),    QStringLiteral("in3")};
    // The empty first entry offers an analog channel the choice of no unit.
    return {QString(), QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("W"),
            DegreeCelsiusText(), DegreeFahrenheitText()};
}

QStringList ReadList(const TMemIniFile &Ini, const QString &Section, const QString &Name)
{
    // The count alone sets the list's length: a numbered key missing below it still takes its
    // place, as an empty string.
    const int Count = ReadIniCount(Ini, Section, Name + QStringLiteral("Count"), MaxNames);
    QStringList List;
    for (int Index = 0; Index < Count; ++Index)
        List << Ini.ReadString(Section, Name + QString::number(Index), QString());
    return List;
}

void WriteList(TMemIniFile &Ini, const QString &Section, const QString &Name,
               const QStringList &List)
{
    // Numbering starts at 0 and nothing is removed. If the ini held five categories and three are
    // written, "Category3" and "Category4" remain, but the new count keeps ReadList from reaching
    // them.
    for (int Index = 0; Index < List.size(); ++Index)
        Ini.WriteString(Section, Name + QString::number(Index), List.at(Index));
}

}  // namespace

void ReadInputNames(const TMemIniFile &Ini, TInputNameSection Which, QStringList &Categories,
                    QStringList &Units)
{
    const QString Section = SectionName(Which);
    Categories = ReadList(Ini, Section, QStringLiteral("Category"));
    Units = ReadList(Ini, Section, QStringLiteral("Unit"));
    // The category list alone decides. With categories stored and a unit count of 0, the units
    // stay empty and no defaults are added.
    if (Categories.isEmpty()) {
        Categories = DefaultCategories(Which);
        Units << DefaultUnits(Which);
    }
}

void WriteInputNames(TMemIniFile &Ini, TInputNameSection Which, const QStringList &Categories,
                     const QStringList &Units)
{
    const QString Section = SectionName(Which);
    Ini.WriteInteger(Section, QStringLiteral("CategoryCount"), int(Categories.size()));
    Ini.WriteInteger(Section, QStringLiteral("UnitCount"), int(Units.size()));
    WriteList(Ini, Section, QStringLiteral("Category"), Categories);
    WriteList(Ini, Section, QStringLiteral("Unit"), Units);
}

TInputNameLists SharedInputNames(TInputNameSection Which)
{
    const bool Pulse = Which == TInputNameSection::PulseInput;
    // A host that returns no lists is treated like a missing host, and the static lists below are
    // used.
    if (IDeviceWindowHost *Host = DeviceWindowHost())
        if (const std::optional<TInputNameLists> Lists = Host->InputNameLists(Pulse))
            return *Lists;
    // The first index is the section, 0 for pulse and 1 for analog; the second is 0 for categories
    // and 1 for units.
    static QStringList Lists[2][2];
    static bool Filled = false;
    if (!Filled) {
        const TMemIniFile Empty;
        ReadInputNames(Empty, TInputNameSection::PulseInput, Lists[0][0], Lists[0][1]);
        ReadInputNames(Empty, TInputNameSection::AnalogInput, Lists[1][0], Lists[1][1]);
        Filled = true;
    }
    // Own is a reference to one section's pair within the static array.
    QStringList(&Own)[2] = Lists[Pulse ? 0 : 1];
    return {Own[0], Own[1]};
}
