/*
 * Lets the user overwrite an energy value: the typed text is turned into write requests by a
 * caller's function and queued for the device.
 */
#include "shell/EnergyPreset.h"

#include "comm/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "shell/EnergyLabel.h"
#include "shell/frmDeviceLogic.h"

namespace EnergyPreset {

QString OfferedText(const QString &LabelText)
{
    // "12.5 kWh" is cut at the space before the k and offers "12.5".
    const qsizetype Unit = LabelText.indexOf(QStringLiteral(" k"));
    return Unit < 0 ? LabelText : LabelText.left(Unit);
}

QString PairWrite(int Register, qint32 Raw)
{
    // Modbus function 10 hex writes two registers from four data bytes; a negative Raw goes out as
    // its two's complement, -1 as FFFFFFFF.
    return QStringLiteral("01,10") + FormatHexWord(quint16(Register)) + QStringLiteral(",00,02,04")
        + FormatHexDWord(quint32(Raw));
}

bool Run(TFormDeviceLogic *Device, const TEnergyLabel *Label, const TRequestBuilder &Requests)
{
    if (!Device || !Label || !Device->CheckPassword())
        return false;
    QString Value = OfferedText(Label->text());
    if (!InputQueryWithFont(QStringLiteral("Initializing energy (Are you sure?)"),
                            QStringLiteral("Please input new value: (kWh/kvarh/kVAh)"), Value))
        return false;
    try {
        // Built completely before queueing, so a conversion error leaves the queue untouched.
        const QStringList Built = Requests(Value);
        Device->CommandQueue << Built;
        return true;
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
        return false;
    }
}

}  // namespace EnergyPreset
