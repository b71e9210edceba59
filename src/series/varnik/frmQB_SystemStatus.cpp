/*
 * Builds four panels for the clock, the run time and temperature, the module states and the
 * maintenance commands. The firmware and model of the owning Varnik form are read once, during
 * construction, to hide readings the meter does not offer. The clock button is connected here,
 * while the page as a whole goes to ConnectVarnikCommands after its buttons exist.
 */
#include "series/varnik/frmQB_SystemStatus.h"

#include "series/varnik/VarnikPageCommands.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

using namespace PageLayout;

TFrameQB_SystemStatus::TFrameQB_SystemStatus(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_SystemStatus"));
    const bool From301 = FForm && FForm->FirmwareAtLeast("3.01");
    AddClockPanel();

    QFrame *Panel116 = AddPanel(this, "Panel116");
    const QVector<TReading> Status = AddReadings(
        Panel116, {{"Device Run-Time", "LabelDevRunTime"}, {"Device Temperature", "LabelDevTemp"}}, 2);
    AddButton(Panel116, FirstRow(Panel116) + 2, 0, "ButtonClearRunTime",
              QStringLiteral("Reset Device Run-Time"));
    // The temperature: no meter from "3.01" shows it, nor a "Varnik A", "B" or "C" below.
    const bool LoggingModel = FForm && FForm->SubType >= imA && FForm->SubType <= imC;
    // FForm is tested again because without a form both From301 and LoggingModel are false, which
    // alone would show the temperature.
    Status.at(1).SetVisible(FForm && !From301 && !LoggingModel);

    AddModulesPanel(From301);

    QFrame *Panel39 = AddPanel(this, "Panel39");
    AddReadings(Panel39, {{"Pluvex-Profi Address", "LabelProfibusAddr"}}, 1);
    // The items run IO11, IO21, IO31, then IO12, IO22, IO32, unlike the status labels, which pair
    // IO11 with IO12. Index 1 is therefore Pluvex-IO21.
    auto *Combo = new QComboBox(Panel39);
    Combo->setObjectName(QStringLiteral("ComboDIModule"));
    Combo->addItems({QStringLiteral("Pluvex-IO11"), QStringLiteral("Pluvex-IO21"),
                     QStringLiteral("Pluvex-IO31"), QStringLiteral("Pluvex-IO12"),
                     QStringLiteral("Pluvex-IO22"), QStringLiteral("Pluvex-IO32")});
    Combo->setCurrentIndex(0);
    // The choice and its reset button share this row, one below the panel's first; the restart
    // button goes on the next.
    const int Row = FirstRow(Panel39) + 1;
    GridOf(Panel39)->addWidget(Combo, Row, 0);
    AddButton(Panel39, Row, 1, "ButtonResetDICounters", QStringLiteral("Reset DI Counters"));
    AddButton(Panel39, Row + 1, 0, "ButtonRestartNetModule", QStringLiteral("Restart Pluvex-Net"));

    AddPanelButtom(this);
    FinishCreate({"Panel121", "Panel116", "Panel38", "Panel39"});
    ConnectVarnikCommands(this, FForm);
    // FClock is null until AddClockPanel has run, so this connection must stay after that call.
    connect(FClock->ButtonCaliClock, &QPushButton::clicked, this,
            &TFrameQB_SystemStatus::ButtonCaliClockClick);
}

void TFrameQB_SystemStatus::AddClockPanel()
{
    QFrame *Panel121 = AddPanel(this, "Panel121");
    AddReadings(Panel121, {{"Device Clock", "LabelDevClock"}}, 1);
    FClock = new TClockGroup(Panel121);
    GridOf(Panel121)->addWidget(FClock, FirstRow(Panel121) + 1, 0, 1, 2);
}

// The seal is there from "3.01".
void TFrameQB_SystemStatus::AddModulesPanel(bool ShowSeal)
{
    const QVector<TReading> Modules =
        AddReadings(AddPanel(this, "Panel38"),
                    {{"Pluvex-IO11 Status", "LabelM11Status"}, {"Pluvex-IO12 Status", "LabelM12Status"},
                     {"Pluvex-IO21 Status", "LabelM21Status"}, {"Pluvex-IO22 Status", "LabelM22Status"},
                     {"Pluvex-IO31 Status", "LabelM31Status"}, {"Pluvex-IO32 Status", "LabelM32Status"},
                     {"Seals Status", "LabelSealStatus"}},
                    4);
    // The seal is found by position, so it must remain the last entry of the list above.
    Modules.last().SetVisible(ShowSeal);
}

void TFrameQB_SystemStatus::ButtonCaliClockClick()
{
    SetVarnikDeviceClock(FForm, FClock);
}
