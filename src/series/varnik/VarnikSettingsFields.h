#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The fields of the Varnik settings image as data (a TSettingsFieldTable): one row per field in
// image order, naming the field's key (as the device settings file spells it), group, type,
// initial value and whether a file holds it. Everything that walks the image (the settings file,
// the pages, the captures by group) walks this table.

// Groups in image order. The three page-state flags that follow NetModule2 form a group of
// their own, so no file-held group mixes in fields that files do not hold.
enum class TVarnikGroup : int {
    General,
    IOModules,
    Alarm,
    NetModule,
    NetModule2,
    PageState,
    BACnetModule,
    TOU,
    TenYearHolidays,
    HolidayCodes,
    DataLogs,
    Waveform,
    PulseInputs,
    AnalogInputs,
};

constexpr int VarnikGroupCount = int(TVarnikGroup::AnalogInputs) + 1;

using TVarnikFieldType = TSettingsFieldType;
using TVarnikValue = TSettingsValue;
using TVarnikFieldInfo = TSettingsFieldInfo;
using TVarnikFieldRange = TSettingsFieldRange;

// The table, built once.
const TSettingsFieldTable &VarnikFieldTable();
const QVector<TVarnikFieldInfo> &VarnikSettingsFields();
int VarnikFieldCount();
// Index of the field with exactly this key; -1 when there is none.
int VarnikFieldIndex(QStringView Key);
TVarnikFieldRange VarnikGroupFields(TVarnikGroup Group);
QString VarnikGroupName(TVarnikGroup Group);     // "General", "IOModules", ...
QString VarnikFieldTypeName(TVarnikFieldType Type);   // "String", "Integer", ...

// Whether Value holds the alternative that fields of Type hold.
bool VarnikValueFits(TVarnikFieldType Type, const TVarnikValue &Value);

// Digital inputs in pulse-input order (DI111 .. DI324, 28) and analog inputs (AI311 .. AI322, 4).
const QStringList &VarnikPulseInputNames();
const QStringList &VarnikAnalogInputNames();
