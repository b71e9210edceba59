#pragma once

#include <QString>

// Firmware gates of the Varnik series. A firmware text ("3.01") is compared with a version
// literal as a character string, code by code; the empty text of a meter not yet identified
// sorts below every literal, so every gate takes its oldest branch until then. Versions are
// never compared as numbers: "10.0" sorts below "2.01" and "3.1" below "3.15".
namespace VarnikFirmware {

// <0, 0 or >0 as Firmware sorts before, equal to or after Literal.
int Compare(const QString &Firmware, const char *Literal);

bool AtLeast(const QString &Firmware, const char *Literal);   // at or above Literal
bool Below(const QString &Firmware, const char *Literal);
// Half-open range [From, To): at or above From and below To.
bool InRange(const QString &Firmware, const char *From, const char *To);

// The version characters (9-12) of an identification text; shorter texts give what they hold.
QString OfIdentText(const QString &IdentText);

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
