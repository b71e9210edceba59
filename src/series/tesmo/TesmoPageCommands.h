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
    const char *PageClasses = nullptr;   // blank-separated; nullptr: any page with the button
};
std::span<const TTesmoPageCommand> TesmoPageCommands();

// "Reset Demand": the code 10 into 0x1018 (the button exists only from "3.01"); the page's poll
// reads the demands again.
QStringList TesmoResetDemandRequests(TTesmoFirmwareGen Gen);
// "Clear DI Counters": the code 10 into the clear register of the map, then the counters read
// back.
QStringList TesmoClearDICountersRequests(TTesmoFirmwareGen Gen);
// The clears of the record list pages, one write of the code 10 each; the pages' polls read the
// records again. "Reset Max and Min " by the register map; the alarm and power-quality logs
// exist only from "3.01".
QStringList TesmoClearMaxMinRequests(TTesmoFirmwareGen Gen);
QStringList TesmoClearAlarmLogRequests(TTesmoFirmwareGen Gen);
QStringList TesmoClearPQEventLogRequests(TTesmoFirmwareGen Gen);
// "Reset Energy": the words 1 and 10 into the energy-clear pair of the map; the page's poll
// reads the energies again.
QStringList TesmoResetEnergyRequests(TTesmoFirmwareGen Gen);

// "Restore to Defaults" of the Net Module page: the code 2 into the module's command register
// (the code 1 there restarts the module), then the IP settings read back, which bring the
// module's defaults into the image and the page.
QStringList TesmoRestoreNetModuleRequests(TTesmoFirmwareGen Gen);

// Connects each command button the page has (by name) to its command.
void ConnectTesmoCommands(QWidget *Page, TFormTesmoForm *Device);
