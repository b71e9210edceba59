#pragma once

#include "comm/poller/LogItems.h"

#include <QString>

#include <array>
#include <span>

struct TProgramContext;

class IDeviceWindow;

// The five meter families, numbered as the family table stores them.
enum TDeviceFamily { dfNone = 0, dfPyrel = 1, dfTesmo, dfVarnik, dfClassic, dfDC };

// One device type: its name (what the type list shows and DevTypeName holds), its family and the
// model its window constructor takes (SubType; Pyrel windows take the type index + 1).
struct TDeviceModel
{
    const char *TypeName;
    TDeviceFamily Family;
    int Model;
};

constexpr int DeviceModelCount = 16;
constexpr int DefaultDevTypeIndex = 8;

// The 16 device types by DevTypeIndex, families in the fixed order Pyrel, Tesmo, Varnik,
// classic, DC.
extern const std::array<TDeviceModel, DeviceModelCount> DeviceModelTable;

// The family of each type index: 1 Pyrel, 2 Tesmo, 3 Varnik, 4 classic, 5 DC.
extern const std::array<quint8, DeviceModelCount> DeviceFamilyTable;

// A log-item switch of the device window, as MonItems carries it.
using TLogSwitch = bool TLogItemFlags::*;

// A family: its first type index, its models, and the order of its MonItems fields.
struct TDeviceFamilyInfo
{
    TDeviceFamily Family;
    int FirstIndex;
    int ModelCount;
    std::span<const TLogSwitch> MonItemsOrder;
};

// The family of a type index; nullptr outside 0..15.
const TDeviceFamilyInfo *DeviceFamilyOfIndex(int DevTypeIndex);
const TDeviceFamilyInfo &DeviceFamilyInfo(TDeviceFamily Family);   // Family 1..5

// The type name of an index; empty outside 0..15.
QString DeviceTypeName(int DevTypeIndex);

// Reads a MonItems text into the switches in the family's order: each comma field a Boolean text
// ("1", "True"; anything else and missing fields False). An empty text changes nothing.
void ReadMonItems(const TDeviceFamilyInfo &Family, const QString &MonItems,
                  TLogItemFlags &Switches);
// The switches in the family's order as "0"/"1" joined by ",".
QString MonItemsText(const TDeviceFamilyInfo &Family, const TLogItemFlags &Switches);

// What the factory needs of a family's window class. Each series registers its family once;
// a family without a registered class creates no window.
struct TDeviceFamilyClass
{
    // A new window of the given model (DeviceModelTable's Model column), with its view class.
    IDeviceWindow *(*Create)(const TProgramContext &Context, int Model) = nullptr;
    // The window's log-item switches.
    TLogItemFlags *(*Switches)(IDeviceWindow *Device) = nullptr;
    // Sets the address text of the window's settings image (what its device settings file and
    // General settings page carry).
    void (*SetSettingsAddress)(IDeviceWindow *Device, const QString &AddressText) = nullptr;
};

// Registers (or, with an empty class, removes) the window class of a family.
void RegisterDeviceFamily(TDeviceFamily Family, const TDeviceFamilyClass &Class);
const TDeviceFamilyClass &DeviceFamilyClass(TDeviceFamily Family);

// The switches of a window derived from TFormDeviceLogic: for registrations.
TLogItemFlags *DeviceLogicSwitches(IDeviceWindow *Device);
