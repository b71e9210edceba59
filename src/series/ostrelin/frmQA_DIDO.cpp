/*
 * Builds a page with two relay rows, each with its own button, and a panel of four digital input
 * readings. The constructor gives the widgets object names, and the click handlers later find the
 * relay's label again by such a name, so both places must spell it alike. Each handler passes its
 * relay number to one member, which hands the device, the label and the caption to the shared
 * relay command.
 */
#include "series/ostrelin/frmQA_DIDO.h"

#include "series/ostrelin/OstrelinPageCommands.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace PageLayout;

TFrameQA_DIDO::TFrameQA_DIDO(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQA_DIDO"));
    QFrame *Relays = AddPanel(this, "PanelRelay");
    // Counts from 1 because the number goes into captions and object names: 2 gives "Relay 2:",
    // LabelRO2 and SpeedDO2.
    for (int Relay = 1; Relay <= 2; ++Relay) {
        const QByteArray Label = "LabelRO" + QByteArray::number(Relay);
        const QByteArray Button = "SpeedDO" + QByteArray::number(Relay);
        const int Row = FirstRow(Relays) + Relay - 1;
        AddReading(Relays, Row, 0, QStringLiteral("Relay %1:").arg(Relay), Label.constData());
        AddButton(Relays, Row, 2, Button.constData(), QStringLiteral("Control"));
    }
    QFrame *Inputs = AddPanel(this, "PanelDI");
    AddReadings(Inputs,
                {{"DI 1:", "LabelDI1"}, {"DI 2:", "LabelDI2"}, {"DI 3:", "LabelDI3"}, {"DI 4:", "LabelDI4"}},
                4);
    AddPanelButtom(this);
    FinishCreate({"PanelRelay", "PanelDI"});
    connect(findChild<QPushButton *>(QStringLiteral("SpeedDO1")), &QPushButton::clicked, this,
            &TFrameQA_DIDO::SpeedDO1Click);
    connect(findChild<QPushButton *>(QStringLiteral("SpeedDO2")), &QPushButton::clicked, this,
            &TFrameQA_DIDO::SpeedDO2Click);
}

void TFrameQA_DIDO::SpeedDO1Click()
{
    SwitchRelay(1);
}

void TFrameQA_DIDO::SpeedDO2Click()
{
    SwitchRelay(2);
}

// The leading :: picks the free function; without it the name would resolve to this member.
void TFrameQA_DIDO::SwitchRelay(int Relay)
{
    ::SwitchRelay(Device(), Relay, findChild<QLabel *>(QStringLiteral("LabelRO%1").arg(Relay)),
                  OstrelinPromptCaption);
}
