#pragma once

#include "comm/poller/LogItems.h"
#include "tou/TOUBlockMap.h"

#include <QString>

#include <array>

// Models of the Tesmo family; the value is the subtype within the family (device type - 4).
enum TTesmoModel : int {
    lmUnknown = -1,   // only as the detected model: a code not in TesmoModelCodeTable
    lmA = 0,          // "Tesmo A": no Energy(TOU) logging, never the orders 32 to 63
    lmB = 1,          // "Tesmo B"
    lmC = 2,          // "Tesmo C": the only model that logs Energy(TOU)
    lmD = 3,          // "Tesmo D": currents, powers and energy only
};

constexpr int TesmoModelCount = 4;
constexpr int TesmoFirstDeviceType = 4;   // device type of lmA

// "Tesmo A" .. "Tesmo D"; empty for any other value.
QString TesmoModelName(int Model);

// The register map a firmware text selects, by a plain comparison of the text.
enum TTesmoFirmwareGen : int {
    fgBefore201,   // below "2.01" (also the empty text before the first identification)
    fgFrom201,     // "2.01" up to below "3.01"
    fgFrom301,     // "3.01" and later: the new map with float readings
};

TTesmoFirmwareGen TesmoFirmwareGenOf(const QString &Firmware);

// One row of the model-code table: a model code (characters 1 and 2), or the variant digit
// (character 4) after "FP" and "FU".
struct TTesmoModelCodeRow
{
    const char *Code;
    char VariantDigit;
    TTesmoModel Model;
};

// Tried in order; a text that matches no row is lmUnknown.
extern const std::array<TTesmoModelCodeRow, TesmoModelCount> TesmoModelCodeTable;

TTesmoModel TesmoModelOfIdent(const QString &IdentText);

// Lengths of the logging value arrays and the template of a register map: below "3.01" and
// from "3.01" (both sizes of the older maps are the same).
struct TTesmoLogLayout
{
    TLogItemArray<int> Counts;
    const char *TemplateName;
};

const TTesmoLogLayout &TesmoLogLayout(TTesmoFirmwareGen Gen);

// Where a Tesmo meter keeps its time-of-use records: the old map below "3.01", the new map
// from "3.01"; the holiday codes stay at 0xF600 and 0xF664.
const TTOUBlockMap &TesmoTOUBlocks(TTesmoFirmwareGen Gen);
