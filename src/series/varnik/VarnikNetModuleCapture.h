#pragma once

#include "shell/settingsfile/NetFieldCapture.h"

#include <QString>
#include <QVector>

class TFormVarnikForm;

// One mail-content switch of Net Module 2: its bit in the contents word and its settings key.
using TVarnikMailBit = TNetMailBit;
extern const TVarnikMailBit VarnikMailBits[11];

// The BACnet module's MS/TP baud rates by code.
extern const char *const VarnikBACnetBaudRates[4];

// The fields of the module blocks, each from the block's first register, as the capture stores
// them and the writers encode them: Net Module (0x0102), Net Module 2's description (0x0200),
// language and password (0x020F), mail addresses (0x0216) and server (0x0261, up to the
// interval), and the BACnet module (0x0400).
extern const std::span<const TNetField> VarnikNetModuleFields;
extern const std::span<const TNetField> VarnikNetDescriptionFields;
extern const std::span<const TNetField> VarnikNetLanguageFields;
extern const std::span<const TNetField> VarnikNetMailFields;
extern const std::span<const TNetField> VarnikNetServerFields;
extern const std::span<const TNetField> VarnikBACnetFields;

// What the Varnik form keeps of the settings blocks of its communication modules: the Ethernet
// module (Net Module at 0x0102; Net Module 2 at 0x0200, 0x020F, 0x0216 and 0x0261) and the
// BACnet module (0x0400), stored in the settings image as the pages show them.
class TVarnikNetModuleCapture
{
public:
    void CaptureNetModule(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureNetModule2(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureBACnetModule(quint16 StartAddr, const QVector<quint16> &Values);

    // Text held two characters per register, high byte first, cut before the first byte 0.
    static QString RegisterText(const QVector<quint16> &Values, int First, int Count);
    // An IPv4 address held in two registers, each octet right-aligned in three characters:
    // "192.168.  1.  5".
    static QString AddressText(quint16 High, quint16 Low);

private:
    TFormVarnikForm &Form();
};
