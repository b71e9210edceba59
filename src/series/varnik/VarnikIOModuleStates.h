#pragma once

#include <QVector>

#include <span>

class QLabel;
class QWidget;
class TFormVarnik;
class TFormVarnikForm;

// Relay and digital-input states of the two I/O module reading pages, and their relay commands.

// One relay: its page, button and state label, its module (11, 31, 12, 32), its coil 0..7 (the
// index of its value in a function-01 answer) and whether it is the module's relay 1 or 2.
struct TVarnikRelay
{
    const char *PageClass;
    const char *Button;
    const char *Label;
    int Module;
    int Coil;
    int Relay;
};
std::span<const TVarnikRelay> VarnikRelays();

// The digital inputs of one module on its page: the index of its first value in a function-02
// answer, the prefix of its labels ("LabelM21_DI" + 1..Count), and where its type mask lives
// (module set 1 or 2, module type 1, 2 or 3).
struct TVarnikInputGroup
{
    const char *PageClass;
    int FirstValue;
    const char *LabelPrefix;
    int Count;
    int Set;
    int ModuleType;
};
std::span<const TVarnikInputGroup> VarnikInputGroups();

// The relay states of the page on show from a function-01 answer.
void ShowVarnikCoils(QWidget *Page, const QVector<bool> &Values);
// The digital-input states of the page on show from a function-02 answer; an input its module
// counts pulses with keeps the counter its label shows.
void ShowVarnikInputs(QWidget *Page, const QVector<bool> &Values, const TFormVarnikForm &Device);

// The relay commands: after the password gate and the user's Yes, the coil is switched to the
// state the label does not show, and the coils are read back so that the label follows the
// meter. SwitchRelayOne asks about relay <module>1, SwitchRelayTwo about relay <module>2.
void SwitchRelayOne(TFormVarnik *View, QLabel *Label, int Module, int Coil);
void SwitchRelayTwo(TFormVarnik *View, QLabel *Label, int Module, int Coil);

// Connects the relay buttons of an I/O module reading page to their command; the pages call it
// when they are built.
void ConnectVarnikRelayButtons(TFormVarnik *View, QWidget *Page);
