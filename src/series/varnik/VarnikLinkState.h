#pragma once

#include "shell/device/PageControlRules.h"

#include <span>

class TFormVarnikForm;

// Which controls of the Varnik pages are enabled or shown, as tables of page class, control
// names and rule (shell/device/PageControlRules.h). The view applies each table to the page on show
// at its moment: link state after every page creation and link change, the connection tables
// when a page is created on a connection, module presence and wiring when their blocks arrive.

enum TVarnikControlRule : int {
    vrPolling = crPolling,         // P: the device's connection polls
    vrTcp = crTcp,
    vrSerial = crSerial,
    vrLineToNeutral = crLineToNeutral,
    vrLineToLine = crLineToLine,   // 2LL or 3LL wiring
    vrPollingNotLL = crFamily,     // P and not a line-to-line wiring
    vrAlwaysOff,
    vrNetModuleWrites,    // the Net Module group's writes-enabled flag of the settings image
    vrNetModule2Writes,   // the Net Module 2 group's
    vrNet2Writable,       // P and not (firmware below 2.10 on Modbus TCP)
    vrMACShown,           // firmware from 2.01 on Modbus TCP
    vrMACLabelFlag,       // the Net Module's MAC visibility flags of the settings image
    vrMACTextFlag,
    vrIO11, vrIO12, vrIO21, vrIO22, vrIO31, vrIO32,   // module present
    vrIO11OrIO12,
    vrIO31OrIO32,
    vrEventReading,         // an event read runs
    vrNoEventRead,          // no event read runs
    vrPollingNoEventRead,   // P and no event read runs
    vrWaveformReading,            // a paged waveform retrieval runs
    vrPollingNoWaveformReading,   // P and no paged waveform retrieval runs
};

// A settings-image flag the view sets on a page of the class to the rule's value, before the
// control rules that read it.
struct TVarnikFlagRule
{
    const char *PageClasses;
    const char *Key;
    int Rule;
};

// UpdateLinkState: the write and command controls by polling.
std::span<const TVarnikFlagRule> VarnikLinkFlagRules();
std::span<const TPageControlRule> VarnikLinkStateRules();
// Then the controls of the event read, which follow the read rather than the link alone, so that
// a link change during a read leaves its Stop working.
std::span<const TPageControlRule> VarnikEventReadRules();
// The same for the paged waveform retrieval.
std::span<const TPageControlRule> VarnikWaveformReadRules();
// PageCreated on a connection: the password controls of the General pages, the MAC address of
// the Net Module page.
std::span<const TVarnikFlagRule> VarnikConnectionFlagRules();
std::span<const TPageControlRule> VarnikConnectionRules();
// Module presence: the controls of each module on the I/O module pages, the module-type combos.
std::span<const TPageControlRule> VarnikIOModules1Rules();
std::span<const TPageControlRule> VarnikIOModules2Rules();
std::span<const TPageControlRule> VarnikModuleTypeRules();
// Wiring: the phase-angle panels and the line-to-neutral values of the real-time page.
std::span<const TPageControlRule> VarnikWiringRules();

// The value of a rule for the device, with P given (computed once per application).
bool VarnikControlRuleValue(const TFormVarnikForm &Device, bool Polling, int Rule);

// Sets the flags of the rows whose class the page is of.
void ApplyVarnikFlagRules(const QWidget *Page, std::span<const TVarnikFlagRule> Rules,
                          TFormVarnikForm &Device, bool Polling);
