#pragma once

#include "shell/settingsfile/NetFieldCapture.h"

#include <QtGlobal>

#include <span>

// The network module's blocks of a Tesmo meter as the capture reads them and the writers write
// them: the fields of each block by word, the mail-contents switches and the mail server
// block's layout of each register map.
namespace TesmoNetModule {

// Where the blocks start in each register map.
struct TMap
{
    quint16 IPSettings;   // automatic IP, the five addresses, the two ports
    quint16 Module2;      // description; language and web password; mail addresses; server
    quint16 Restart;      // the module's restart command
};
const TMap &MapOf(bool From301);

// The IP settings block, 13 words; with automatic IP the meter takes its first word alone.
extern const std::span<const TNetField> IPFields;
constexpr int IPWords = 11;     // automatic IP and the five addresses
constexpr int PortsWord = 11;   // the two ports
constexpr int IPReadWords = 13;

// The four blocks of Net Module 2 by their offset from TMap::Module2.
constexpr int DescriptionOffset = 0x00, DescriptionWords = 15;
constexpr int LanguageOffset = 0x0F, LanguageWords = 7;
constexpr int MailOffset = 0x16, MailWords = 75;
constexpr int ServerOffset = 0x61;
extern const std::span<const TNetField> DescriptionFields;
extern const std::span<const TNetField> LanguageFields;
extern const std::span<const TNetField> MailFields;
// The server block up to the user name; the password, interval and contents follow.
extern const std::span<const TNetField> ServerFields;

// The server block: below "3.01" the SMTP password takes 6 words and the interval and contents
// follow; from "3.01" 16 words.
struct TServerLayout
{
    int Words;
    int PasswordWords;
    int IntervalWord;
    int ContentsWord;
};
constexpr int PasswordFirst = 55;
const TServerLayout &ServerLayoutOf(bool From301);

// The characters the writer sends of a text of Net Module 2 (two a register), by its image key;
// 0 for a key that is no text there.
int TextChars(const char *Key, bool From301);

// Below "3.01" the contents word holds six switches; the others keep their values.
std::span<const TNetMailBit> MailBitsOf(bool From301);

}  // namespace TesmoNetModule
