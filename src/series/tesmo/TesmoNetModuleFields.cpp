/*
 * Describes each setting of the network module once, as a row that ties its settings key to a
 * register, a coding and, for nearly all, a page control. Register is the address in the map from
 * "3.01" and Earlier the one below it, so a single table serves both. The capture code stores
 * received blocks through these rows, and MapOf supplies the block addresses that belong to a
 * firmware. The check boxes of the mail contents share one register, where Part tells them apart.
 * Rows without Earlier, such as MNet_Mail_Sequence, name no register in the older map.
 */
#include "series/tesmo/TesmoNetModuleFields.h"

namespace {

using G = TTesmoGroup;
using K = TTesmoWordKind;

// Shared by the two ports and the mail interval, which each fill one 16-bit register, so 65535
// (0xFFFF) is the largest value it can hold.
constexpr TFieldLimit NetWord = {.Key = nullptr, .Max = 65535};

// The IP settings from 0x1C03 (0x2002 below "3.01"); Net Module 2 from 0x1D00 (0x2100): the
// description, language and web password, the mail addresses from +0x16, the server block from
// +0x61 with the interval and the contents after the SMTP password.
const TTesmoKeyRow NetModuleKeyRows[] = {
    {.Key = "MNet_AutoIP", .Group = G::NetModule, .Register = 0x1C03, .Coding = K::OnAsOne,
     .Earlier = 0x2002},
    {.Key = "MNet_IPAddr", .Group = G::NetModule, .Register = 0x1C04, .Coding = K::IPAddress,
     .Control = "MaskEditIP", .Earlier = 0x2003},
    {.Key = "MNet_SubnetMask", .Group = G::NetModule, .Register = 0x1C06, .Coding = K::IPAddress,
     .Control = "MaskEditSubnet", .Earlier = 0x2005},
    {.Key = "MNet_Gateway", .Group = G::NetModule, .Register = 0x1C08, .Coding = K::IPAddress,
     .Control = "MaskEditGateway", .Earlier = 0x2007},
    {.Key = "MNet_DNS1", .Group = G::NetModule, .Register = 0x1C0A, .Coding = K::IPAddress,
     .Control = "MaskEditDNS1", .Earlier = 0x2009},
    {.Key = "MNet_DNS2", .Group = G::NetModule, .Register = 0x1C0C, .Coding = K::IPAddress,
     .Control = "MaskEditDNS2", .Earlier = 0x200B},
    {.Key = "MNet_ModbusPort", .Group = G::NetModule, .Register = 0x1C0E, .Coding = K::Number,
     .Control = "EditModbusPort", .Earlier = 0x200D, .Limit = NetWord},
    {.Key = "MNet_WebPort", .Group = G::NetModule, .Register = 0x1C0F, .Coding = K::Number,
     .Control = "EditWebPort", .Earlier = 0x200E, .Limit = NetWord},
    {.Key = "MNet_DeviceDescription", .Group = G::NetModule2, .Register = 0x1D00,
     .Coding = K::Text, .Control = "EditDeviceDescription", .Earlier = 0x2100, .Words = 15},
    {.Key = "MNet_Language", .Group = G::NetModule2, .Register = 0x1D0F, .Coding = K::Code,
     .Control = "ComboLanguage", .Earlier = 0x210F,
     .Limit = {.Key = nullptr, .Max = 1, .Sent = TFieldSent::Word}},
    {.Key = "MNet_Password", .Group = G::NetModule2, .Register = 0x1D10, .Coding = K::Text,
     .Control = "EditPassword", .Earlier = 0x2110, .Words = 6},
    {.Key = "MNet_MailFrom", .Group = G::NetModule2, .Register = 0x1D16, .Coding = K::Text,
     .Control = "EditMailFrom", .Earlier = 0x2116, .Words = 15},
    {.Key = "MNet_MailTo1", .Group = G::NetModule2, .Register = 0x1D25, .Coding = K::Text,
     .Control = "EditMailTo1", .Earlier = 0x2125, .Words = 20},
    {.Key = "MNet_MailTo2", .Group = G::NetModule2, .Register = 0x1D39, .Coding = K::Text,
     .Control = "EditMailTo2", .Earlier = 0x2139, .Words = 20},
    {.Key = "MNet_MailTo3", .Group = G::NetModule2, .Register = 0x1D4D, .Coding = K::Text,
     .Control = "EditMailTo3", .Earlier = 0x214D, .Words = 20},
    {.Key = "MNet_MailSubject", .Group = G::NetModule2, .Register = 0x1D61, .Coding = K::Text,
     .Control = "EditMailSubject", .Earlier = 0x2161, .Words = 15},
    {.Key = "MNet_MailInterval", .Group = G::NetModule2, .Register = 0x1DA8, .Coding = K::Number,
     .Control = "EditMailInterval", .Earlier = 0x219E, .Limit = NetWord},
    {.Key = "MNet_MailServer", .Group = G::NetModule2, .Register = 0x1D70, .Coding = K::Text,
     .Control = "EditMailServer", .Earlier = 0x2170, .Words = 20},
    {.Key = "MNet_SMTPUserName", .Group = G::NetModule2, .Register = 0x1D84, .Coding = K::Text,
     .Control = "EditSMTPUserName", .Earlier = 0x2184, .Words = 20},
    {.Key = "MNet_SMTPUserPassword", .Group = G::NetModule2, .Register = 0x1D98,
     .Coding = K::Text, .Control = "EditSMTPUserPassword", .Earlier = 0x2198, .Words = 16,
     .EarlierWords = 6},
    {.Key = "MNet_Mail_RealTimeMetering", .Group = G::NetModule2, .Register = 0x1DA9,
     .Coding = K::Flag, .Control = "CheckRealTimeMetering", .Part = 15, .Earlier = 0x219F},
    {.Key = "MNet_Mail_Energy", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckEnergy", .Part = 14, .Earlier = 0x219F},
    {.Key = "MNet_Mail_Harmonics", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckHarmonics", .Part = 13, .Earlier = 0x219F},
    {.Key = "MNet_Mail_Sequence", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckSequence", .Part = 12},
    {.Key = "MNet_Mail_MaxandMin", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckMaxandMin", .Part = 11, .Earlier = 0x219F, .EarlierPart = 12},
    {.Key = "MNet_Mail_AlarmRecord", .Group = G::NetModule2, .Register = 0x1DA9,
     .Coding = K::Flag, .Control = "CheckAlarmRecord", .Part = 10},
    {.Key = "MNet_Mail_SOERecord", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckSOERecord", .Part = 9, .Earlier = 0x219F, .EarlierPart = 11},
    {.Key = "MNet_Mail_PQRecord", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckPQRecord", .Part = 8},
    {.Key = "MNet_Mail_AlarmEvent", .Group = G::NetModule2, .Register = 0x1DA9,
     .Coding = K::Flag, .Control = "CheckAlarmEvent", .Part = 2},
    {.Key = "MNet_Mail_SOEEvent", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckSOEEvent", .Part = 1, .Earlier = 0x219F, .EarlierPart = 0},
    {.Key = "MNet_Mail_PQEvent", .Group = G::NetModule2, .Register = 0x1DA9, .Coding = K::Flag,
     .Control = "CheckPQEvent", .Part = 0},
};

// MapOf relies on the order: entry 0 is the map below "3.01", entry 1 the one from it. The first
// two numbers of an entry are where the IP settings and the Net Module 2 block start, and they
// must agree with the rows above: 0x2002 and 0x1C03 stand in MNet_AutoIP, 0x2100 and 0x1D00 in
// MNet_DeviceDescription. Whoever moves a block has to change both places.
const TesmoNetModule::TMap Maps[] = {{0x2002, 0x2100, 0x0119, 63}, {0x1C03, 0x1D00, 0x1C02, 73}};

}  // namespace

// Up to the SMTP password a Net Module 2 field has the same offset in both maps. The password
// takes 16 words from 0x1D98, which puts the interval at 0x1DA8, but only 6 words from 0x2198,
// which puts it at 0x219E; hence EarlierWords. Some flags move as well: MNet_Mail_MaxandMin has
// Part 11 and EarlierPart 12. A new text row must leave room for its Words: 15 from 0x1D00 end at
// 0x1D0E, just before the language.
std::span<const TTesmoKeyRow> TesmoNetModuleRows()
{
    return NetModuleKeyRows;
}

const TesmoNetModule::TMap &TesmoNetModule::MapOf(bool From301)
{
    // Refers to a constant table entry, so the result may be kept for the program's life.
    return Maps[From301 ? 1 : 0];
}
