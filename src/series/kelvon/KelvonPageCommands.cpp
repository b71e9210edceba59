/*
 * Gives the reading pages their reset buttons and their energy and charge presets.
 * ConnectKelvonCommands ties the table's buttons to a page, and a click passes the row's question
 * and request to RunConfirmedCommand. The presets go through EnergyPreset::Run, with
 * KelvonPresetWrite turning the typed text into the request.
 */
#include "series/kelvon/KelvonPageCommands.h"

#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/device/EnergyPreset.h"
#include "shell/device/PageClasses.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace {

// ButtonClearEnergy stands here twice because the two metering pages need different requests, so a
// row is identified by button and page class together.
const TKelvonPageCommand KelvonCommandTable[] = {
    {"ButtonClearRunTime", "TFrameQK_DeviceInfo", "Are you sure you want to reset Device Run-Time?",
     "01,10,01,23,00,01,02,00,0A"},
    {"ButtonResetLoadTime", "TFrameQK_DeviceInfo", "Are you sure you want to reset Load Run-Time?",
     "01,10,01,24,00,01,02,00,0A"},
    {"ButtonClearEnergy", "TFrameQKA_RTMetering", "Are you sure you want to reset energy?",
     "01,10,01,15,00,02,04,00,00,00,00"},
    {"ButtonClearEnergy", "TFrameQKB_RTMetering", "Are you sure you want to reset energy?",
     "01,10,01,22,00,01,02,00,0A"},
    {"ButtonClearCharge", "TFrameQKB_RTMetering", "Are you sure you want to reset charge?",
     "01,10,01,27,00,01,02,00,0A"},
    {"SpeedClearDI1", "TFrameQKB_RTMetering", "Are you sure you want to reset DI Counter 1?",
     "01,10,01,26,00,01,02,00,01"},
    {"SpeedClearDI2", "TFrameQKB_RTMetering", "Are you sure you want to reset DI Counter 2?",
     "01,10,01,26,00,01,02,00,02"},
    {"ButtonClearMaxandMin", "TFrameQKB_RTMetering",
     "Are you sure you want to reset maximum and minimum records?", "01,10,01,28,00,01,02,00,0A"},
};

}  // namespace

std::span<const TKelvonPageCommand> KelvonPageCommands()
{
    return KelvonCommandTable;
}

// Call it once per page, after its buttons exist: a second call would connect the same buttons
// again, and one click would then run the command twice.
void ConnectKelvonCommands(QWidget *Page, TFormKelvonForm *Device)
{
    if (!Device)
        return;
    for (const TKelvonPageCommand &Command : KelvonCommandTable) {
        if (!PageIsOfAnyClass(Page, Command.PageClasses))
            continue;
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button)
            continue;
        const QPointer<TFormKelvonForm> Form(Device);
        // The click can come long after this function returns. Form turns null if the device is
        // destroyed first, Command refers to an element of the static table and so stays valid,
        // and Page as context ends the connection with the page.
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Form, &Command] {
            if (Form)
                RunConfirmedCommand(Form, QLatin1String(Command.Question),
                                    {QLatin1String(Command.Request)});
        });
    }
}

// The text is scaled by 100 before it is split: 123456.78 becomes 12345678, or 0x00BC614E, which
// goes out as the words 0x00BC and 0x614E.
QString KelvonPresetWrite(quint16 Register, const QString &Text)
{
    return EnergyPreset::PairWrite(Register, TKelvonValueText::ParseHundredths(Text));
}

void PresetKelvonEnergy(TFormKelvonForm *Device, const QLabel *Label, quint16 Register)
{
    EnergyPreset::TPresetBox Box;
    Box.Prompt = QStringLiteral("Please input new value: (kWh)");
    // Register is captured by value and names the first register of the pair; the list holds the
    // single request of this preset.
    EnergyPreset::Run(Device, Label, [Register](const QString &Text) {
        return QStringList{KelvonPresetWrite(Register, Text)};
    }, Box);
}

void PresetKelvonCharge(TFormKelvonForm *Device, const QLabel *Label, quint16 Register)
{
    // The box is filled by position, so these texts depend on the order of the fields in
    // TPresetBox.
    const EnergyPreset::TPresetBox Box{QStringLiteral("Initializing charge (Are you sure?)"),
                                       QStringLiteral("Please input new value: (Ah)"),
                                       QStringLiteral(" A")};
    EnergyPreset::Run(Device, Label, [Register](const QString &Text) {
        return QStringList{KelvonPresetWrite(Register, Text)};
    }, Box);
}
