#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"
#include "shell/settingsfile/SettingsKeyRow.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <span>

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
QString VarnikFieldTypeName(TVarnikFieldType Type);   // "String", "Integer", ...

// How a Varnik register holds a key's value.
enum class TVarnikCoding : int {
    Flag,       // a switch: 1 is on, any other word off
    Address,    // an IPv4 address in two words, an octet a byte
    Number,     // a word as its decimal text
    Code,       // a list's code, the word itself
    Text,       // two characters a word, up to the first byte 0
    RateCode,   // an MS/TP rate by its code, as the rate's text
    Password,   // a text no file keeps
    SplitPassword,   // a password in two runs of registers: its block's own
    MailBit,    // a switch in a bit (Part) of the mail-contents word
    CodeLessOne,     // a list's code, the word less one
    Tenths,     // a number the word holds in tenths
    Tenths32,   // the same in two words, high word first
    DeviceAddress,   // a device address as its decimal text; its writer checks it by protocol
    Wiring,     // the voltage wiring, whose word depends on the firmware: its capture's and writer's own
    ResetCode,  // a list's code, the word itself, that the meter takes only with an energy reset
    Bit,        // a switch in a bit (Part) of its register
    AlarmTarget,     // an alarm set-point word, as the alarm item of the Selector field reads it
    AlarmDelay,      // an alarm delay word, shown as its text
    Byte,       // a byte (Part) of its register as its decimal text
    ClockByte,  // an hour or a minute of a time of day in a byte (Part), as its decimal text
    LogDate,    // a date in three bytes from its register's byte Part: year, month, day
    LogTime,    // a time of day in three bytes the same way: hour, minute, second
    LogMode,    // the switch a log's mode word sets (the meter's start at a time of day)
    LogCount,   // a count the capture works out from the others, with no register of its own
    LogPosition,     // a log's end on the shared memory bar, worked out the same way
    RegisterList,    // a data log's register list: its block's own
    CodeBit,    // a list's code, 0 or 1, in a bit (Part) of its register
    CodePair,   // a list's code, 0..3, in the two bits from bit Part of its register
    AOInput,    // an analog output's input point: a text of the alarm item its Selector holds
    AOOutput,   // an analog output's output point: a text of the analog type its Selector holds
    Thousandths,     // a number the word holds in thousandths
    Label,      // a text the program keeps for a logged input, which no register holds
    Scale,      // a number the program scales a logged input's readings by, which no register holds
};

// The register of the seal switches.
inline constexpr quint16 VarnikSealsRegister = 0x101E;

using TVarnikKeyRow = TSettingsKeyRow<TVarnikCoding>;

// What each coding gives its keys, by TVarnikCoding.
std::span<const TSettingsCodingInfo> VarnikCodings();
// The keys of the Net Module block (0x0102) and of the BACnet module block (0x0400), in file
// order.
std::span<const TVarnikKeyRow> VarnikNetModuleRows();
std::span<const TVarnikKeyRow> VarnikBACnetRows();
// The keys of Net Module 2's blocks (0x0200, 0x020F, 0x0216, 0x0261), in file order.
std::span<const TVarnikKeyRow> VarnikNetModule2Rows();

// The keys of the General settings, in file order.
std::span<const TVarnikKeyRow> VarnikGeneralRows();

// The alarm rules: 16 rules of five registers each from 0x104E, a bit each in the switch words.
constexpr int VarnikAlarmRuleCount = 16;
// The keys of the alarms, in file order: the switches, the rules, the AND of each two rules.
std::span<const TVarnikKeyRow> VarnikAlarmRows();
// Rule 1's keys, "%1" standing for the rule's number.
std::span<const TVarnikKeyRow> VarnikAlarmRuleRows();

// The data logs: three, each 0xC0 registers after the one before.
constexpr int VarnikDataLogCount = 3;
// The keys of the data log of LogIndex (0..2), in file order.
std::span<const TVarnikKeyRow> VarnikDataLogRows(int LogIndex);
// Log 1's keys, "%1" standing for the log's number.
std::span<const TVarnikKeyRow> VarnikDataLogRows();
// The row of Name ("Interval") among the keys of the log of LogIndex.
const TVarnikKeyRow &VarnikDataLogRow(int LogIndex, const char *Name);
// The page bindings of the keys of the log of LogIndex whose rows name a control.
std::span<const TFieldBinding> VarnikDataLogBindings(int LogIndex);
// How a capture stores a word of Coding, and how a writer encodes it; none: their own code.
std::optional<TSettingsWordStore> VarnikWordStoreOf(TVarnikCoding Coding);
std::optional<SettingsKeyRows::TRowEncoding> VarnikEncodingOf(TVarnikCoding Coding);

// Whether Value holds the alternative that fields of Type hold.
bool VarnikValueFits(TVarnikFieldType Type, const TVarnikValue &Value);

// Digital inputs in pulse-input order (DI111 .. DI324, 28) and analog inputs (AI311 .. AI322, 4).
const QStringList &VarnikPulseInputNames();
const QStringList &VarnikAnalogInputNames();
