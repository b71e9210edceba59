#include "series/tesmo/TesmoPageCommands.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/ConfirmedCommand.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

const TTesmoPageCommand Commands[] = {
    {"ButtonResetDemand", "Are you sure you want to reset demand registers?",
     &TesmoResetDemandRequests},
    {"ButtonClearDICounters", "Are you sure you want to clear DI counters?",
     &TesmoClearDICountersRequests},
};

}  // namespace

std::span<const TTesmoPageCommand> TesmoPageCommands()
{
    return Commands;
}

QStringList TesmoResetDemandRequests(TTesmoFirmwareGen)
{
    return {QStringLiteral("01,10,10,18,00,01,02,00,0A")};
}

QStringList TesmoClearDICountersRequests(TTesmoFirmwareGen Gen)
{
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,19,02,00,01,02,00,0A"), QStringLiteral("01,03,21,60,00,08")};
    return {QStringLiteral("01,10,03,D2,00,01,02,00,0A"), QStringLiteral("01,03,03,A0,00,08")};
}

void ConnectTesmoCommands(QWidget *Page, TFormTesmoForm *Device)
{
    for (const TTesmoPageCommand &Command : Commands) {
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button || !Device)
            continue;
        const QPointer<TFormTesmoForm> Form(Device);
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Form, &Command] {
            if (Form)
                RunConfirmedCommand(Form, QLatin1String(Command.Question),
                                    Command.Requests(Form->FirmwareGen()));
        });
    }
}
