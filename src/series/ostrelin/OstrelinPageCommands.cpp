/*
 * Supplies the register writes behind the reading pages: the two reset buttons, the energy presets
 * and the custom clock. ConnectOstrelinCommands walks a constant table and ties each button found
 * on a page to its fixed request, while the energy and clock requests are built from the values
 * passed in. The click and input handlers keep the form in a QPointer, so one that runs after the
 * form is gone sends nothing.
 */
#include "series/ostrelin/OstrelinPageCommands.h"

#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/device/EnergyPreset.h"
#include "shell/device/PageClasses.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace {

constexpr quint16 OstrelinEnergyRegister = 0x0156;

// The first request writes 0x10 registers from 0x0156, hence the byte count 0x20; the second
// writes one register at 0x0114.
const TOstrelinPageCommand OstrelinCommandTable[] = {
    {"ButtonClearEnergy", "TFrameQA_RTEnergy", "Are you sure you want to reset energy?",
     "01,10,01,56,00,10,20,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
     "00,00,00,00,00,00,00,00,00", ConfirmCaption},
    {"ButtonClearMaxMin", "TFrameQA_MaxMin",
     "Are you sure you want to reset maximum and minimum registers?", "01,10,01,14,00,01,02,00,0A",
     OstrelinPromptCaption},
};

}  // namespace

std::span<const TOstrelinPageCommand> OstrelinPageCommands()
{
    return OstrelinCommandTable;
}

void ConnectOstrelinCommands(QWidget *Page, TFormOstrelinForm *Device)
{
    if (!Device)
        return;
    for (const TOstrelinPageCommand &Command : OstrelinCommandTable) {
        if (!PageIsOfClass(Page, Command.PageClass))
            continue;
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button)
            continue;
        const QPointer<TFormOstrelinForm> Form(Device);
        // Command can be captured by reference because it refers to an element of the static
        // table, which outlives the loop. Page as context object ends the connection together with
        // the page.
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Form, &Command] {
            if (Form)
                RunConfirmedCommand(Form, QLatin1String(Command.Question),
                                    {QLatin1String(Command.Request)}, Command.Caption);
        });
    }
}

// The counter is unsigned: a negative value would wrap to a huge count.
QString OstrelinEnergyPresetWrite(const TFormOstrelinForm &Device, int Offset, const QString &Text)
{
    // An Offset of 2 addresses 0x0158, the second pair.
    return EnergyPreset::PairWrite(quint16(OstrelinEnergyRegister + Offset),
                                   Device.EnergyTextToRaw(Text, ValueRules::U32Range));
}

void PresetOstrelinEnergy(TFormOstrelinForm *Device, const QLabel *Label, int Offset)
{
    if (!Device)
        return;
    const QPointer<TFormOstrelinForm> Form(Device);
    // These meters count no apparent energy: the prompt names only the two units they have.
    EnergyPreset::TPresetBox Box;
    Box.Prompt = QStringLiteral("Please input new value: (kWh/kvarh)");
    EnergyPreset::Run(
        Device, Label,
        [Form, Offset](const QString &Text) {
            return Form ? QStringList{OstrelinEnergyPresetWrite(*Form, Offset, Text)}
                        : QStringList();
        },
        Box);
}

QString OstrelinCustomClockWrite(const QDate &Date, const QTime &Time)
{
    // Six registers make 0x0C = 12 data bytes, two for each part of the date and time.
    return QStringLiteral("01,10,03,2A,00,06,0C") + FormatHexDate(DateTime::FromQDate(Date))
        + FormatHexTime(DateTime::EncodeTime(Time.hour(), Time.minute(), Time.second()));
}
