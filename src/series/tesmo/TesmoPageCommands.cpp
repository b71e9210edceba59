#include "series/tesmo/TesmoPageCommands.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/ConfirmedCommand.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

// The code 10 written into the one register at Register ("HH,LL").
QStringList ClearCode(const char *Register)
{
    return {QStringLiteral("01,10,") + QLatin1String(Register) + QStringLiteral(",00,01,02,00,0A")};
}

const TTesmoPageCommand Commands[] = {
    {"ButtonResetDemand", "Are you sure you want to reset demand registers?",
     &TesmoResetDemandRequests},
    {"ButtonClearDICounters", "Are you sure you want to clear DI counters?",
     &TesmoClearDICountersRequests},
    {"ButtonClearEnergy", "Are you sure you want to reset energy?", &TesmoResetEnergyRequests},
    // The run-time resets: the code 10 into the counter's clear register. Each button is on the
    // Device Information page of one register map only.
    {"ButtonClearRunTime", "Are you sure you want to reset Device Run-Time?",
     [](TTesmoFirmwareGen Gen) { return ClearCode(Gen == fgFrom301 ? "10,1D" : "01,10"); }},
    {"ButtonResetLoadTime", "Are you sure you want to reset Load Run-Time?",
     [](TTesmoFirmwareGen Gen) { return ClearCode(Gen == fgFrom301 ? "10,1C" : "01,11"); }},
    {"ButtonClearLoadRunTime", "Are you sure you want to reset Load Run-Time?",
     [](TTesmoFirmwareGen) { return ClearCode("01,11"); }},
    {"ButtonClearTotalRunTime", "Are you sure you want to reset Device Total Run-Time?",
     [](TTesmoFirmwareGen) { return ClearCode("10,1B"); }},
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

QStringList TesmoResetEnergyRequests(TTesmoFirmwareGen Gen)
{
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,10,19,00,02,04,00,01,00,0A")};
    return {QStringLiteral("01,10,01,0E,00,02,04,00,01,00,0A")};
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
