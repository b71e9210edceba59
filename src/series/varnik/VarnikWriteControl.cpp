#include "series/varnik/VarnikWriteControl.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/SendAllWalk.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using F = TFormVarnikForm;

bool From201(const F &Form) { return Form.FirmwareAtLeast("2.01"); }
bool From301(const F &Form) { return Form.FirmwareAtLeast("3.01"); }
bool WithDataLogs(const F &Form) { return Form.SubType == imA || Form.SubType == imB || Form.SubType == imC; }
bool ModelB(const F &Form) { return Form.SubType == imB; }
bool ModelC(const F &Form) { return Form.SubType == imC; }

template <auto Writer>
constexpr auto Write = &SendAllWrite<Writer, F>;

struct TSendGroup
{
    const char *Caption;   // the page's node under "Power Meter"
    bool (*Writer)(F &Form);
    bool (*When)(const F &Form);
};

const TSendGroup SendGroups[] = {
    {"General", Write<&F::WriteGeneralSettings>, nullptr},
    {"I/O Modules *1", Write<&F::WriteIOModules1Settings>, nullptr},
    {"I/O Modules *2", Write<&F::WriteIOModules2Settings>, nullptr},
    {"Alarm", Write<&F::WriteAlarmSettings>, nullptr},
    {"Net Module", Write<&F::WriteNetModuleSettings>, nullptr},
    {"Net Module 2", Write<&F::WriteNetModuleSettings2>, From201},
    {"BACnet Module", Write<&F::WriteBACnetModuleSettings>, From301},
    {"Data Log 1", Write<&F::WriteDataLog1Settings>, WithDataLogs},
    {"Data Log 2", Write<&F::WriteDataLog2Settings>, WithDataLogs},
    {"Data Log 3", Write<&F::WriteDataLog3Settings>, WithDataLogs},
    {"TOU", Write<&F::WriteTOUSettings>, ModelB},
    {"Ten Years Holiday", Write<&F::WriteTOUHolidaySettings>, ModelB},
    {"Waveform", Write<&F::WriteWaveSettings>, ModelC},
};

// Registers of a log's retrieval (record selection and reads) by the register that clears it:
// the waveform log's legacy header and sample blocks and its paged window; the event window.
struct TRetrieval
{
    quint16 Clear;
    quint16 First;
    quint16 Last;
};
const TRetrieval Retrievals[] = {
    {0x800E, 0x801E, 0x8C2F},
    {0x800E, 0x8E00, 0x8E43},
    {0x800F, 0x8CFD, 0x8D4F},
};

// The start register of a read or write request text; -1 for any other text.
int RetrievalStart(const QString &FmtData)
{
    const QStringList Pairs = FmtData.split(QLatin1Char(','));
    if (Pairs.size() < 4 || (Pairs.at(1) != QLatin1String("03") && Pairs.at(1) != QLatin1String("10")))
        return -1;
    bool Ok1 = false, Ok2 = false;
    const int Start = Pairs.at(2).toInt(&Ok1, 16) << 8 | Pairs.at(3).toInt(&Ok2, 16);
    return Ok1 && Ok2 ? Start : -1;
}

bool IsRetrievalOf(quint16 Clear, const QString &FmtData)
{
    const int Start = RetrievalStart(FmtData);
    for (const TRetrieval &R : Retrievals)
        if (R.Clear == Clear && Start >= R.First && Start <= R.Last)
            return true;
    return false;
}

}  // namespace

TFormVarnikForm &TVarnikWriteControl::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

const TFormVarnikForm &TVarnikWriteControl::Form() const
{
    return static_cast<const TFormVarnikForm &>(*this);
}

namespace {

// What the writers change besides their requests, kept to be put back when Send All gives up:
// the image (a scheduled start time), the energy reading type a Yes adopted, the address the
// General acknowledgement adopts, and the data-log state that assumes the settings went out.
struct TSendAllUndo
{
    TVarnikSettings Settings;
    int EnergyReadingKind;
    quint8 PendingDeviceAddress;
    std::array<bool, 3> DataLogSettingsWritten;
    std::array<qint64, 3> DataLogUsedRecords;
    std::array<qint64, 3> DataLogRequestedOffset;

    explicit TSendAllUndo(const F &Form)
        : Settings(Form.Settings), EnergyReadingKind(Form.EnergyReadingKind),
          PendingDeviceAddress(Form.PendingDeviceAddress),
          DataLogSettingsWritten(Form.DataLogSettingsWritten),
          DataLogUsedRecords(Form.DataLogUsedRecords),
          DataLogRequestedOffset(Form.DataLogRequestedOffset)
    {
    }
    void Restore(F &Form) const
    {
        Form.Settings = Settings;
        Form.EnergyReadingKind = EnergyReadingKind;
        Form.PendingDeviceAddress = PendingDeviceAddress;
        Form.DataLogSettingsWritten = DataLogSettingsWritten;
        Form.DataLogUsedRecords = DataLogUsedRecords;
        Form.DataLogRequestedOffset = DataLogRequestedOffset;
    }
};

}  // namespace

bool TVarnikWriteControl::SendAllVarnikSettings()
{
    TFormVarnikForm &Device = Form();
    const TSendAllUndo Undo(Device);
    std::vector<TSendAllGroup> Groups;
    for (const TSendGroup &Group : SendGroups) {
        if (!Group.When || Group.When(Device))
            Groups.push_back({QStringLiteral("Power Meter > ") + QLatin1String(Group.Caption),
                              [&Device, Writer = Group.Writer] { return Writer(Device); }});
    }
    return TSendAllWalk::Run(Device, Groups, [&] { Undo.Restore(Device); });
}

void TVarnikWriteControl::AcknowledgeWrite(quint16 StartAddr)
{
    TFormVarnikForm &Device = Form();
    switch (StartAddr) {
    case 0x0FFE:
    case 0x0FFF:
    case 0x1000:
        // The meter answers at its new address once it has applied it.
        if (Device.PendingDeviceAddress >= 1 && Device.PendingDeviceAddress <= 247)
            Device.DevAddr = Device.PendingDeviceAddress;
        Device.HoldPolling(TFormDeviceLogic::SettleMilliseconds);
        Device.CaptionDirty = true;
        break;
    case 0x1039:
        Device.HoldPolling(TFormDeviceLogic::SettleMilliseconds);
        break;
    case 0x800E:
        Device.WaveformNewest = -1;
        DropLogRetrieval(StartAddr);
        break;
    case 0x800F:
        // The windows still to come are dropped, so a read of the cleared log ends here and
        // the page's controls follow.
        Device.EventNewest = -1;
        DropLogRetrieval(StartAddr);
        if (Device.EventToRead > 0) {
            Device.EventToRead = 0;
            Device.EventStop = false;
            Device.NotifyViewLinkState();
        }
        break;
    default:
        break;
    }
}

void TVarnikWriteControl::DropLogRetrieval(quint16 Register)
{
    QStringList &Queue = Form().CommandQueue;
    Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                               [&](const QString &Text) { return IsRetrievalOf(Register, Text); }),
                Queue.end());
}
