#pragma once

#include "shell/device/FirmwareGate.h"

#include <QString>

// Firmware gates of the Varnik series: the family-neutral comparison of FirmwareGate (a text
// compared code by code, the empty text below every literal), and the gates that combine
// ranges.
namespace VarnikFirmware {

using FirmwareGate::AtLeast;
using FirmwareGate::Below;
using FirmwareGate::Compare;
using FirmwareGate::InRange;
using FirmwareGate::OfIdentText;

// Gates that combine ranges.
// Incremental tariff blocks: from "2.35", except ["3.01", "3.15") and ["3.20", "3.30").
bool TariffBlocks(const QString &Firmware);
// Long SMTP password block (73 registers): from "3.15", except ["3.20", "3.31").
bool LongSmtpPassword(const QString &Firmware);
// Per-phase energies as data-log quantities: ["3.15", "3.20") or from "3.30".
bool DataLogPhaseEnergies(const QString &Firmware);
// Current demands as primary floats (with primary reading type): ["3.18", "3.20") or from "3.36".
bool PrimaryCurrentDemands(const QString &Firmware);

}  // namespace VarnikFirmware
