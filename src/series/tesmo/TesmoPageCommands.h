#pragma once

#include "series/tesmo/TesmoTypes.h"

#include <QStringList>

#include <span>

class QWidget;
class TFormTesmoForm;

// The commands of the Tesmo reading pages: each a button that, after the device's password gate
// and the user's Yes to its question, queues its requests (a write, and where the page needs it
// the read-back that refreshes it) by the meter's register map.
struct TTesmoPageCommand
{
    const char *Button;
    const char *Question;
    QStringList (*Requests)(TTesmoFirmwareGen Gen);
};
std::span<const TTesmoPageCommand> TesmoPageCommands();

// "Reset Demand": the code 10 into 0x1018 (the button exists only from "3.01"); the page's poll
// reads the demands again.
QStringList TesmoResetDemandRequests(TTesmoFirmwareGen Gen);
// "Clear DI Counters": the code 10 into the clear register of the map, then the counters read
// back.
QStringList TesmoClearDICountersRequests(TTesmoFirmwareGen Gen);
// "Reset Energy": the words 1 and 10 into the energy-clear pair of the map; the page's poll
// reads the energies again.
QStringList TesmoResetEnergyRequests(TTesmoFirmwareGen Gen);

// Connects each command button the page has (by name) to its command.
void ConnectTesmoCommands(QWidget *Page, TFormTesmoForm *Device);
