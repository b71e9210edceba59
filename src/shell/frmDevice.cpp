#include "shell/frmDevice.h"

#include "shell/frmDeviceLogic.h"

#include <array>

namespace {

// Device types with a device-logic window, by type index: the family's first index and number
// of models, and the type name.
struct TDeviceType
{
    int FamilyFirst;
    int FamilyModels;
    const char *TypeName;
};

const std::array<TDeviceType, 16> DeviceTypes = {{
    {0, 0, "Pyrel A"},  {0, 0, "Pyrel B"},    {0, 0, "Pyrel C"},    {0, 0, "Pyrel D"},
    {4, 4, "Tesmo A"},  {4, 4, "Tesmo B"},    {4, 4, "Tesmo C"},    {4, 4, "Tesmo D"},
    {8, 4, "Varnik"},   {8, 4, "Varnik A"},   {8, 4, "Varnik B"},   {8, 4, "Varnik C"},
    {12, 2, "Ostrelin"}, {12, 2, "Ostrelin S"}, {14, 2, "Kelvon A"}, {14, 2, "Kelvon B"},
}};

}  // namespace

void TFormDevice::ChangeDeviceModel(TFormDeviceLogic *Device, int NewSubType)
{
    if (!Device || NewSubType == Device->SubType)
        return;
    const int Index = Device->DevTypeIndex;
    if (Index < 0 || Index >= int(DeviceTypes.size()) || DeviceTypes[Index].FamilyModels == 0)
        return;   // no device-logic family (Pyrel windows have their own)
    const TDeviceType &Type = DeviceTypes[Index];
    Device->FreeView();
    Device->ViewRebuildPending = false;
    if (NewSubType < 0 || NewSubType >= Type.FamilyModels)
        return;   // a model the family does not have: the window stays without a view
    const bool MemoFollows = Device->DevTypeName == Device->DevMemo;
    Device->SubType = NewSubType;
    Device->DevTypeIndex = Type.FamilyFirst + NewSubType;
    Device->DevTypeName = QString::fromLatin1(DeviceTypes[Device->DevTypeIndex].TypeName);
    if (MemoFollows) {
        Device->DevMemo = Device->DevTypeName;
        Device->CaptionDirty = true;
    }
    Device->CreateView();
}
