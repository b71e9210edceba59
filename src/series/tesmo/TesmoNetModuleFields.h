#pragma once

#include "series/tesmo/TesmoSettingsFields.h"

#include <QtGlobal>

#include <span>

// The network module's keys of a Tesmo meter in file order, each described once: Register is
// where the map from "3.01" holds it, Earlier where the maps below do; the SMTP password takes
// 16 words there and 6 below, and below "3.01" the contents word holds six switches, three of
// them at other bits. The MAC address is the page's, not the file's.
std::span<const TTesmoKeyRow> TesmoNetModuleRows();

// The network module's blocks as the writers write them, in each register map.
namespace TesmoNetModule {

// Where the blocks start in each register map.
struct TMap
{
    quint16 IPSettings;   // automatic IP, the five addresses, the two ports
    quint16 Module2;      // description; language and web password; mail addresses; server
    quint16 Restart;      // the module's restart command
    int ServerWords;      // the server block up to the mail contents
};
const TMap &MapOf(bool From301);

// The IP settings block, 13 words; with automatic IP the meter takes its first word alone.
constexpr int IPWords = 11;     // automatic IP and the five addresses
constexpr int PortsWord = 11;   // the two ports
constexpr int IPReadWords = 13;

// The four blocks of Net Module 2 by their offset from TMap::Module2.
constexpr int DescriptionOffset = 0x00, DescriptionWords = 15;
constexpr int LanguageOffset = 0x0F, LanguageWords = 7;
constexpr int MailOffset = 0x16, MailWords = 75;
constexpr int ServerOffset = 0x61;

}  // namespace TesmoNetModule
