#pragma once

#include <QString>

// Firmware gates of every meter family. A firmware text ("3.01") is compared with a version
// literal as a character string, code by code; the empty text of a meter not yet identified
// sorts below every literal, so every gate takes its oldest branch until then. Versions are
// never compared as numbers: "10.0" sorts below "2.01" and "3.1" below "3.15".
namespace FirmwareGate {

// <0, 0 or >0 as Firmware sorts before, equal to or after Literal.
int Compare(const QString &Firmware, const char *Literal);

bool AtLeast(const QString &Firmware, const char *Literal);   // at or above Literal
bool Below(const QString &Firmware, const char *Literal);
// Half-open range [From, To): at or above From and below To.
bool InRange(const QString &Firmware, const char *From, const char *To);

// The version characters (9-12) of an identification text; shorter texts give what they hold.
QString OfIdentText(const QString &IdentText);

}  // namespace FirmwareGate
