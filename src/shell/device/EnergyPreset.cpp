/*
 * Takes an energy value from its label through an edit box to queued write requests. Run checks
 * the password first, so a refused gate never opens the box.
 */
#include "shell/device/EnergyPreset.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/controls/ValueLabels.h"

#include <QLabel>

namespace EnergyPreset {

QString PresetText(const QString &LabelText, const QString &UnitStart)
{
    // With " k", "1234.5 kWh" gives "1234.5".
    const qsizetype Unit = LabelText.indexOf(UnitStart);
    return Unit < 0 ? LabelText : LabelText.left(Unit);
}

QString PairWrite(quint16 Register, qint32 Raw)
{
    // The cast keeps the bit pattern of a negative count: -1 is sent as FFFFFFFF.
    return QStringLiteral("01,10") + FormatHexWord(Register) + QStringLiteral(",00,02,04")
        + FormatHexDWord(quint32(Raw));
}

void Run(TFormDeviceLogic *Device, const QLabel *Label,
         const std::function<QStringList(const QString &Text)> &Requests, const TPresetBox &Box)
{
    if (!Device || !Label || !Device->CheckPassword())
        return;
    QString Value = PresetText(TValueLabels::TextOf(Label), Box.UnitStart);
    if (!InputQueryWithFont(Box.Caption, Box.Prompt, Value))
        return;
    try {
        // Requests finishes before QueueCommand is entered, so text it refuses leaves nothing
        // queued.
        Device->QueueCommand(Requests(Value));
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
    }
}

}  // namespace EnergyPreset
