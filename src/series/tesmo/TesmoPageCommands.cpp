/*
 * Holds a table that pairs button names with a question and a function building the requests, and
 * connects the buttons found on a page to it. A click asks for the requests that fit the form's
 * current firmware generation and passes them with the question to RunConfirmedCommand. Requests
 * are Modbus frames written as hexadecimal bytes.
 */
#include "series/tesmo/TesmoPageCommands.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/device/PageClasses.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

// The code 10 written into the one register at Register ("HH,LL").
QStringList ClearCode(const char *Register)
{
    // For "10,1D" this gives 01,10,10,1D,00,01,02,00,0A: unit 1, function 0x10 (write registers),
    // register 0x101D, one register, two data bytes, value 10.
    return {QStringLiteral("01,10,") + QLatin1String(Register) + QStringLiteral(",00,01,02,00,0A")};
}

// Rows without a fourth entry match any page. The two ButtonClearLog rows need theirs: without it,
// either button would run both clears. The lambdas capture nothing, which lets them convert to the
// plain function pointer of the row.
const TTesmoPageCommand Commands[] = {
    {"ButtonResetDemand", "Are you sure you want to reset demand registers?",
     &TesmoResetDemandRequests},
    {"ButtonClearDICounters", "Are you sure you want to clear DI counters?",
     &TesmoClearDICountersRequests},
    {"ButtonClearMaxandMin",
     "Are you sure you want to reset maximum and minimum and peak demand registers?",
     &TesmoClearMaxMinRequests},
    {"ButtonClearLog", "Are you sure you want to clear all of the alarm record?",
     &TesmoClearAlarmLogRequests, "TFrameQF3_Alarm"},
    {"ButtonClearLog", "Are you sure you want to clear all of the power quality event record?",
     &TesmoClearPQEventLogRequests, "TFrameQF3_PQEvent"},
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
    // The firmware parameter is unused, but the signature must match the Requests pointer in the
    // table.
    return {QStringLiteral("01,10,10,18,00,01,02,00,0A")};
}

QStringList TesmoClearDICountersRequests(TTesmoFirmwareGen Gen)
{
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,19,02,00,01,02,00,0A"), QStringLiteral("01,03,21,60,00,08")};
    return {QStringLiteral("01,10,03,D2,00,01,02,00,0A"), QStringLiteral("01,03,03,A0,00,08")};
}

QStringList TesmoClearMaxMinRequests(TTesmoFirmwareGen Gen)
{
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,10,24,00,01,02,00,0A")};
    return {QStringLiteral("01,10,01,0D,00,01,02,00,0A")};
}

QStringList TesmoClearAlarmLogRequests(TTesmoFirmwareGen)
{
    return {QStringLiteral("01,10,19,11,00,01,02,00,0A")};
}

QStringList TesmoClearPQEventLogRequests(TTesmoFirmwareGen)
{
    return {QStringLiteral("01,10,10,86,00,01,02,00,0A")};
}

QStringList TesmoResetEnergyRequests(TTesmoFirmwareGen Gen)
{
    // Writes two registers in one frame, hence count 00,02 and four data bytes: 0x1019 gets 1 and
    // 0x101A gets 10.
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,10,19,00,02,04,00,01,00,0A")};
    return {QStringLiteral("01,10,01,0E,00,02,04,00,01,00,0A")};
}

QStringList TesmoRestoreNetModuleRequests(TTesmoFirmwareGen Gen)
{
    // The read covers 0x0D = 13 registers, the same length as IPReadWords.
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,1C,02,00,01,02,00,02"), QStringLiteral("01,03,1C,03,00,0D")};
    return {QStringLiteral("01,10,01,19,00,01,02,00,02"), QStringLiteral("01,03,20,02,00,0D")};
}

void ConnectTesmoCommands(QWidget *Page, TFormTesmoForm *Device)
{
    for (const TTesmoPageCommand &Command : Commands) {
        if (Command.PageClasses && !PageIsOfAnyClass(Page, Command.PageClasses))
            continue;
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button || !Device)
            continue;
        const QPointer<TFormTesmoForm> Form(Device);
        // Command refers to an element of the static table, so the reference outlives the loop.
        // The form is held by QPointer, which turns null if the form is destroyed before the page.
        // The firmware generation is read at the click, not when connecting. Calling this twice
        // for one page would connect each button twice.
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Form, &Command] {
            if (Form)
                RunConfirmedCommand(Form, QLatin1String(Command.Question),
                                    Command.Requests(Form->FirmwareGen()));
        });
    }
}
