/*
 * Checks the address and password before a write and stores a password that was read.
 * CapturedPassword fills DevicePassword, which PasswordWord later uses when the connection is TCP;
 * otherwise PasswordWord takes the image's text.
 */
#include "shell/device/DeviceWriteChecks.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/device/frmDeviceLogic.h"

namespace DeviceWriteChecks {

int CheckedAddress(const QString &AddressText)
{
    qint64 Address = -1;
    try {
        Address = TRegisterEncoder::IntegerText(AddressText, QStringLiteral("Address"));
    } catch (const EConvertError &) {
        // Lies outside 1..247, so unreadable text ends in the same message as a number out of
        // range.
        Address = -1;
    }
    if (Address < 1 || Address > 247) {
        Prompt::message(QStringLiteral("Prompt"), QStringLiteral("Invalid device address"),
                        PromptIcon::Information);
        return -1;
    }
    return int(Address);
}

quint16 PasswordWord(const TFormDeviceLogic &Device, const QString &ImagePassword)
{
    // A device without a connection counts as serial.
    const bool OnTcp = Device.Connection && Device.Connection->IsTcp;
    const QString Field = QStringLiteral("Password");
    const qint64 Value =
        TRegisterEncoder::IntegerText(OnTcp ? Device.DevicePassword : ImagePassword, Field);
    if (Value < 0 || Value > 9999)
        throw EConvertError(QStringLiteral("Password: the meter password is out of range "
                                           "(0000~9999)"));
    return quint16(Value);
}

QString CapturedPassword(TFormDeviceLogic &Device, quint16 Word)
{
    // Stored for both kinds of connection, padded so that 42 becomes "0042".
    Device.DevicePassword = QStringLiteral("%1").arg(Word, 4, 10, QLatin1Char('0'));
    const bool OnTcp = Device.Connection && Device.Connection->IsTcp;
    return OnTcp ? QString() : Device.DevicePassword;
}

}  // namespace DeviceWriteChecks
