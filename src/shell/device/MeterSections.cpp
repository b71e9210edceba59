#include "shell/device/MeterSections.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "shell/device/DeviceModels.h"
#include "comm/poller/DeviceWindow.h"

#include <algorithm>

namespace {

struct TMeterKey
{
    const char *Name;
    const char *Default;   // what a missing key reads as
};

// Every key of a section in the order a window writes them.
const TMeterKey MeterKeys[] = {
    {"PortID", ""},          {"DevTypeIndex", "0"},   {"DevTypeName", ""},
    {"DevAddr", "0"},        {"DevMemo", ""},         {"MonEnabled", "1"},
    {"MonItems", ""},        {"MonIntervalMin", "15"}, {"MonUnitIsSec", "0"},
    {"LogFileDurationFlag", "0"}, {"MonDays", "1"},   {"LogFileFormat", "0"},
    {"LogColumnName", "1"},  {"LogFileName", ""},     {"LogFilePath", ""},
};

QString DefaultOf(const char *Key)
{
    for (const TMeterKey &Entry : MeterKeys)
        if (qstrcmp(Entry.Name, Key) == 0)
            return QLatin1String(Entry.Default);
    return QString();
}

// Reads one section's keys with their defaults.
class TSectionReader
{
public:
    TSectionReader(const TMemIniFile &Ini, const QString &Section) : FIni(Ini), FSection(Section) {}

    QString Text(const char *Key) const
    {
        return FIni.ReadString(FSection, QLatin1String(Key), DefaultOf(Key));
    }
    int Integer(const char *Key) const
    {
        return FIni.ReadInteger(FSection, QLatin1String(Key), DefaultOf(Key).toInt());
    }
    bool Boolean(const char *Key) const
    {
        return FIni.ReadBool(FSection, QLatin1String(Key), DefaultOf(Key) == QLatin1String("1"));
    }

private:
    const TMemIniFile &FIni;
    QString FSection;
};

// The window's MonItems text; empty when its type belongs to no series with switches.
bool MonItemsOf(IDeviceWindow *Device, QString &Text, bool &Pyrel)
{
    const TDeviceFamilyInfo *Family = DeviceFamilyOfIndex(Device->DevTypeIndex);
    if (!Family)
        return false;
    const TDeviceFamilyClass &Class = DeviceFamilyClass(Family->Family);
    const TLogItemFlags *Switches = Class.Switches ? Class.Switches(Device) : nullptr;
    if (!Switches)
        return false;
    Text = MonItemsText(*Family, *Switches);
    Pyrel = Family->Family == dfPyrel;
    return true;
}

}  // namespace

QString TMeterSections::SectionName(int Index)
{
    return QStringLiteral("Meter_%1").arg(Index);
}

TDeviceWindowParams TMeterSections::Read(const TMemIniFile &Ini, int Index)
{
    const TSectionReader Key(Ini, SectionName(Index));
    TDeviceWindowParams Params;
    Params.PortID = CleanConnectionName(Key.Text("PortID"));
    Params.DevTypeIndex = Key.Integer("DevTypeIndex");
    Params.DevTypeName = Key.Text("DevTypeName");
    Params.DevAddr = Key.Integer("DevAddr");   // the factory refuses one outside 1..247
    Params.DevMemo = CleanDeviceMemo(Key.Text("DevMemo"));
    Params.MonEnabled = Key.Boolean("MonEnabled");
    Params.MonItems = Key.Text("MonItems");
    Params.FromIni = true;
    Params.MonIntervalMin = Key.Integer("MonIntervalMin");
    Params.MonUnitIsSec = Key.Boolean("MonUnitIsSec");
    Params.LogFileDurationFlag = Key.Boolean("LogFileDurationFlag");
    Params.MonDays = Key.Integer("MonDays");
    // A format the writers do not know would log nothing at all.
    Params.LogFileFormat =
        ReadIniNumber(Ini, SectionName(Index), QStringLiteral("LogFileFormat"), 0, 0, 2);
    Params.LogColumnName = Key.Integer("LogColumnName");
    // Cleaned as a typed name is: no folder separators, so it cannot lead out of the log folder;
    // a name that cleans to nothing takes the default.
    Params.LogFileName = CleanFileName(Key.Text("LogFileName"));
    Params.LogFilePath = Key.Text("LogFilePath");
    return Params;
}

void TMeterSections::Keep(const TMemIniFile &Ini, int Index)
{
    TKept Kept{Index, {}};
    Ini.ReadSectionValues(SectionName(Index), Kept.Values);
    const auto Later = std::upper_bound(FKept.begin(), FKept.end(), Index,
                                        [](int I, const TKept &K) { return I < K.Index; });
    FKept.insert(Later, Kept);
}

int TMeterSections::Write(TMemIniFile &Ini, const QList<IDeviceWindow *> &Windows) const
{
    int Count = 0;
    qsizetype Window = 0;
    qsizetype Kept = 0;
    while (Window < Windows.size() || Kept < FKept.size()) {
        // A kept section goes back to its old number, or to the next one when a window got it.
        if (Kept < FKept.size() && (FKept.at(Kept).Index <= Count || Window >= Windows.size()))
            WriteKept(Ini, Count, FKept.at(Kept++));
        else
            WriteWindow(Ini, Count, Windows.at(Window++));
        ++Count;
    }
    return Count;
}

// Written wherever the section lands, also on its old number: an earlier close request of the
// same run may have written another section there.
void TMeterSections::WriteKept(TMemIniFile &Ini, int Index, const TKept &Kept)
{
    const QString Section = SectionName(Index);
    QStringList Written;
    for (const QString &Line : Kept.Values) {
        const qsizetype Equal = Line.indexOf(QLatin1Char('='));
        const QString Key = Line.left(Equal);
        Ini.WriteString(Section, Key, Line.mid(Equal + 1));
        Written << Key.toLower();
    }
    // Keys the section lacked read as their defaults, not as what another section there held.
    for (const TMeterKey &Key : MeterKeys)
        if (!Written.contains(QString::fromLatin1(Key.Name).toLower())
            && Ini.ValueExists(Section, QLatin1String(Key.Name)))
            Ini.WriteString(Section, QLatin1String(Key.Name), QLatin1String(Key.Default));
}

void TMeterSections::WriteWindow(TMemIniFile &Ini, int Index, IDeviceWindow *Device)
{
    const QString S = SectionName(Index);
    QString MonItems;
    bool Pyrel = false;
    const bool HasMonItems = MonItemsOf(Device, MonItems, Pyrel);
    Ini.WriteString(S, QStringLiteral("PortID"),
                    Device->Connection ? Device->Connection->ConnectionName : QString());
    Ini.WriteInteger(S, QStringLiteral("DevTypeIndex"), Device->DevTypeIndex);
    Ini.WriteString(S, QStringLiteral("DevTypeName"), Device->DevTypeName);
    Ini.WriteInteger(S, QStringLiteral("DevAddr"), Device->DevAddr);
    Ini.WriteString(S, QStringLiteral("DevMemo"), Device->DevMemo);
    Ini.WriteBool(S, QStringLiteral("MonEnabled"), Device->MonEnabled);
    if (HasMonItems && Pyrel)
        Ini.WriteString(S, QStringLiteral("MonItems"), MonItems);
    // The interval the user chose, not one a run over the connection's budget logs at.
    const IDeviceWindow::TLogInterval Interval = Device->ChosenLogInterval();
    Ini.WriteInteger(S, QStringLiteral("MonIntervalMin"), Interval.Min);
    Ini.WriteBool(S, QStringLiteral("MonUnitIsSec"), Interval.UnitIsSec);
    Ini.WriteBool(S, QStringLiteral("LogFileDurationFlag"), Device->LogFileDurationFlag);
    Ini.WriteInteger(S, QStringLiteral("MonDays"), Device->MonDays);
    Ini.WriteInteger(S, QStringLiteral("LogFileFormat"), Device->LogFileFormat);
    Ini.WriteInteger(S, QStringLiteral("LogColumnName"), Device->LogColumnName);
    // A default name is saved empty so that it follows later changes of the identity.
    Ini.WriteString(S, QStringLiteral("LogFileName"),
                    Device->LogFileName != Device->LogFileNameDefault ? Device->LogFileName
                                                                      : QString());
    Ini.WriteString(S, QStringLiteral("LogFilePath"), Device->LogFilePath);
    if (HasMonItems && !Pyrel)
        Ini.WriteString(S, QStringLiteral("MonItems"), MonItems);
}
