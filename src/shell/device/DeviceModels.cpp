/*
 * Resolves a device type index to its family and holds, per family, the log switch order and the
 * registered window class. An index goes through DeviceFamilyTable to a Families entry, whose
 * MonItemsOrder drives both ReadMonItems and MonItemsText, so text written by one reads back the
 * same in the other. Window classes sit in a separate array that RegisterDeviceFamily fills; a
 * lookup before registration gets a class with null function pointers.
 */
#include "shell/device/DeviceModels.h"

#include "shell/device/frmDeviceLogic.h"

#include <QStringList>

const std::array<TDeviceModel, DeviceModelCount> DeviceModelTable = {{
    {"Pyrel A", dfPyrel, 1},
    {"Pyrel B", dfPyrel, 2},
    {"Pyrel C", dfPyrel, 3},
    {"Pyrel D", dfPyrel, 4},
    {"Tesmo A", dfTesmo, 0},
    {"Tesmo B", dfTesmo, 1},
    {"Tesmo C", dfTesmo, 2},
    {"Tesmo D", dfTesmo, 3},
    {"Varnik", dfVarnik, 0},
    {"Varnik A", dfVarnik, 1},
    {"Varnik B", dfVarnik, 2},
    {"Varnik C", dfVarnik, 3},
    {"Ostrelin", dfClassic, 0},
    {"Ostrelin S", dfClassic, 1},
    {"Kelvon A", dfDC, 0},
    {"Kelvon B", dfDC, 1},
}};

// Must agree with the Family column above and the ranges in Families: index 9 gives 3, so
// Families[2], which covers 8 to 11.
const std::array<quint8, DeviceModelCount> DeviceFamilyTable = {1, 1, 1, 1, 2, 2, 2, 2,
                                                                3, 3, 3, 3, 4, 4, 5, 5};

namespace {

using F = TLogItemFlags;

const TLogSwitch PyrelItems[] = {&F::LogRealTime, &F::LogDemand, &F::LogTHD, &F::LogSpectrum,
                                 &F::LogEnergy};
// Position is the meaning of a MonItems field, so reordering changes how saved texts read. The
// eighth field is LogEnergyTOU here but LogPhaseAngle in VarnikItems.
const TLogSwitch TesmoItems[] = {&F::LogRealTime,   &F::LogDemand,  &F::LogTHD,
                                 &F::LogSpectrum,   &F::LogEnergy,  &F::LogPulseInput,
                                 &F::LogCounter,    &F::LogEnergyTOU, &F::LogPhaseAngle};
const TLogSwitch VarnikItems[] = {&F::LogRealTime,   &F::LogDemand,     &F::LogTHD,
                                  &F::LogSpectrum,   &F::LogEnergy,     &F::LogPulseInput,
                                  &F::LogCounter,    &F::LogPhaseAngle, &F::LogAnalogInput,
                                  &F::LogEnergyTOU};
const TLogSwitch ClassicItems[] = {&F::LogRealTime, &F::LogDemand, &F::LogTHD, &F::LogSpectrum,
                                   &F::LogEnergy};
const TLogSwitch DCItems[] = {&F::LogRealTime, &F::LogEnergy};

// Entries stand in enum order because lookups use the family number minus one.
const std::array<TDeviceFamilyInfo, 5> Families = {{
    {dfPyrel, 0, 4, PyrelItems},
    {dfTesmo, 4, 4, TesmoItems},
    {dfVarnik, 8, 4, VarnikItems},
    {dfClassic, 12, 2, ClassicItems},
    {dfDC, 14, 2, DCItems},
}};

// The array is built on the first call, so a registration made during static initialisation finds
// it ready.
std::array<TDeviceFamilyClass, 5> &Classes()
{
    static std::array<TDeviceFamilyClass, 5> Registered{};
    return Registered;
}

bool BooleanText(const QString &Field)
{
    const QString Text = Field.trimmed();
    return Text == QLatin1String("1") || Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

}  // namespace

const TDeviceFamilyInfo *DeviceFamilyOfIndex(int DevTypeIndex)
{
    if (DevTypeIndex < 0 || DevTypeIndex >= DeviceModelCount)
        return nullptr;
    return &Families[DeviceFamilyTable[DevTypeIndex] - 1];
}

const TDeviceFamilyInfo &DeviceFamilyInfo(TDeviceFamily Family)
{
    return Families[int(Family) - 1];
}

QString DeviceTypeName(int DevTypeIndex)
{
    if (DevTypeIndex < 0 || DevTypeIndex >= DeviceModelCount)
        return QString();
    return QString::fromLatin1(DeviceModelTable[DevTypeIndex].TypeName);
}

void ReadMonItems(const TDeviceFamilyInfo &Family, const QString &MonItems,
                  TLogItemFlags &Switches)
{
    if (MonItems.isEmpty())
        return;
    const QStringList Fields = MonItems.split(QLatin1Char(','));
    // Surplus fields are ignored. For dfPyrel, "1, true,yes" sets LogRealTime and LogDemand and
    // clears the other three switches.
    for (int I = 0; I < int(Family.MonItemsOrder.size()); ++I)
        Switches.*Family.MonItemsOrder[I] = I < Fields.size() && BooleanText(Fields.at(I));
}

QString MonItemsText(const TDeviceFamilyInfo &Family, const TLogItemFlags &Switches)
{
    QStringList Fields;
    for (TLogSwitch Switch : Family.MonItemsOrder)
        Fields << QLatin1String(Switches.*Switch ? "1" : "0");
    return Fields.join(QLatin1Char(','));
}

void RegisterDeviceFamily(TDeviceFamily Family, const TDeviceFamilyClass &Class)
{
    // Numbers outside the five families are dropped; a repeated registration replaces the earlier
    // class.
    if (Family >= dfPyrel && Family <= dfDC)
        Classes()[int(Family) - 1] = Class;
}

const TDeviceFamilyClass &DeviceFamilyClass(TDeviceFamily Family)
{
    // Static, so the returned reference outlives the call.
    static const TDeviceFamilyClass None{};
    if (Family < dfPyrel || Family > dfDC)
        return None;
    return Classes()[int(Family) - 1];
}

TLogItemFlags *DeviceLogicSwitches(IDeviceWindow *Device)
{
    // The cast gives nullptr for a null or unrelated window; otherwise the result points into the
    // window and is valid only while it lives.
    auto *Logic = qobject_cast<TFormDeviceLogic *>(Device);
    return Logic ? &Logic->LogItemFlags : nullptr;
}
