/*
 * Turns the identification and firmware texts of a meter into a model and a register-map
 * generation, and maps the generation to the log layout and the time-of-use blocks. Three
 * generations are told apart, but both lookups here distinguish only fgFrom301 from the rest.
 */
#include "series/tesmo/TesmoTypes.h"

#include "shell/device/FirmwareGate.h"
#include "shell/settingsfile/MeterIdentification.h"

namespace {

// Indexed by the TTesmoModel value, so the order must follow the enum.
const std::array<const char *, TesmoModelCount> ModelNames = {"Tesmo A", "Tesmo B", "Tesmo C",
                                                              "Tesmo D"};

// In log-item order: Real-Time, Demand, Energy, Energy(TOU), PulseInput, Counter, AnalogInput
// (never sized: Tesmo meters have no analog inputs), THD, VHS, IHS, VHS32, IHS32, PhaseAngle.
const TTesmoLogLayout OldMapLog = {{29, 6, 20, 25, 4, 4, 0, 6, 90, 90, 0, 0, 0}, "Mon_Tesmo"};
// Counts are positional: each number belongs to the log item at the same place in the order above,
// so inserting or moving one shifts the rest.
const TTesmoLogLayout NewMapLog = {{33, 14, 42, 60, 4, 4, 0, 33, 90, 120, 96, 128, 6},
                                   "Mon_Tesmo3"};


}  // namespace

QString TesmoModelName(int Model)
{
    // The range check also covers lmUnknown, which is -1 and gives the empty text.
    return Model >= 0 && Model < TesmoModelCount ? QString::fromLatin1(ModelNames[Model])
                                                 : QString();
}

TTesmoFirmwareGen TesmoFirmwareGenOf(const QString &Firmware)
{
    // The lower bound is tested first, so the second test only has to split the remaining texts:
    // "2.50" is not below "2.01" but is below "3.01", giving fgFrom201.
    if (FirmwareGate::Below(Firmware, "2.01"))
        return fgBefore201;
    return FirmwareGate::Below(Firmware, "3.01") ? fgFrom201 : fgFrom301;
}

const std::array<TTesmoModelCodeRow, TesmoModelCount> TesmoModelCodeTable = {{
    {"FC", '3', lmA},
    {"FD", '4', lmB},
    {"FE", '5', lmC},
    {"FL", '6', lmD},
}};

TTesmoModel TesmoModelOfIdent(const QString &IdentText)
{
    const QString Code = TMeterIdentification::ModelCode(IdentText);
    const bool Variant = Code == QLatin1String("FP") || Code == QLatin1String("FU");
    // A text shorter than four characters leaves a null QChar, which matches no variant digit.
    // With code "FP" and '5' as fourth character, the loop returns lmC.
    const QChar Digit = IdentText.size() >= 4 ? IdentText.at(3) : QChar();
    for (const TTesmoModelCodeRow &Row : TesmoModelCodeTable) {
        if (Code == QLatin1String(Row.Code))
            return Row.Model;
        if (Variant && Digit == QLatin1Char(Row.VariantDigit))
            return Row.Model;
    }
    return lmUnknown;
}

const TTesmoLogLayout &TesmoLogLayout(TTesmoFirmwareGen Gen)
{
    return Gen == fgFrom301 ? NewMapLog : OldMapLog;
}

const TTOUBlockMap &TesmoTOUBlocks(TTesmoFirmwareGen Gen)
{
    return TOUBlockMapOf(Gen == fgFrom301 ? TTOULayout::TesmoFrom301 : TTOULayout::TesmoBelow301);
}
