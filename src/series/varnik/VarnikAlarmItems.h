#pragma once

#include "series/varnik/VarnikValueConversion.h"

#include <QString>
#include <QStringList>

#include <span>

// The alarm items of the Varnik meters (TVarnikAlarmItem 0..79): the name the pages show for
// each and the firmware a meter needs to know it. One table for every page that names them:
// the alarm log's channel column, the item lists of the alarm settings page, the item gates of
// the value converters.

enum class TVarnikAlarmItemGate {
    Always,
    From140,   // the current demands 48..50
    From301,   // the reverse phase sequence 51 and the digital inputs 52..79
};

struct TVarnikAlarmItemRow
{
    const char *Name;
    TVarnikAlarmItemGate Gate;
};

constexpr int VarnikAlarmItemCount = 80;

// Items 0..79 in order.
std::span<const TVarnikAlarmItemRow> VarnikAlarmItems();

// The gate of an item; nullptr outside 0..79.
const TVarnikAlarmItemRow *VarnikAlarmItemRow(TVarnikAlarmItem Item);
// Whether a meter of the version text Firmware ("3.01"; "" before identification) knows the
// item; false outside 0..79.
bool VarnikAlarmItemAvailable(TVarnikAlarmItem Item, const QString &Firmware);
// The item's name for a meter of Firmware; "" outside 0..79 or for an item above its firmware.
QString VarnikAlarmItemName(TVarnikAlarmItem Item, const QString &Firmware);

// The item's name with the unit suffix the settings pages show ("Frequency (Hz)", "Load Type
// (Integer)", "Pwr Factor A"); "" outside 0..79.
QString VarnikAlarmItemCaption(TVarnikAlarmItem Item);
// The captions of the items a meter of Firmware knows, in item order: 48 below "1.40", 51 from
// "1.40", 80 from "3.01". The position of a caption in the list is its item.
QStringList VarnikAlarmItemCaptions(const QString &Firmware);
