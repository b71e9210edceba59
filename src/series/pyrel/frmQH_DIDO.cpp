/*
 * Builds the digital I/O page: a panel with the four input states and a panel with two relays,
 * each with a state label and a button. Both click handlers lead to SwitchRelay, which finds the
 * relay's label by number and passes it on with the device.
 */
#include "series/pyrel/frmQH_DIDO.h"

#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TFrameQH_DIDO::TFrameQH_DIDO(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_DIDO"));
    QFrame *Inputs = PageLayout::AddPanel(this, "PanelDI");
    PageLayout::AddReadings(
        Inputs, {{"DI 1:", "LabelDI1"}, {"DI 2:", "LabelDI2"}, {"DI 3:", "LabelDI3"}, {"DI 4:", "LabelDI4"}}, 4);
    QFrame *Relays = PageLayout::AddPanel(this, "PanelDO");
    for (int Relay = 1; Relay <= 2; ++Relay) {
        // The names are kept in local variables because constData() points into them and is valid
        // only while they live. Relay 2 gives "LabelDO2" and "SpeedDO2", one row below relay 1.
        const QByteArray Label = "LabelDO" + QByteArray::number(Relay);
        const QByteArray Button = "SpeedDO" + QByteArray::number(Relay);
        const int Row = PageLayout::FirstRow(Relays) + Relay - 1;
        PageLayout::AddReading(Relays, Row, 0, QStringLiteral("Relay %1:").arg(Relay), Label.constData());
        PageLayout::AddButton(Relays, Row, 2, Button.constData(), QStringLiteral("Control"));
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({"PanelDI", "PanelDO"});
    connect(findChild<QPushButton *>(QStringLiteral("SpeedDO1")), &QPushButton::clicked, this,
            &TFrameQH_DIDO::SpeedDO1Click);
    connect(findChild<QPushButton *>(QStringLiteral("SpeedDO2")), &QPushButton::clicked, this,
            &TFrameQH_DIDO::SpeedDO2Click);
}

void TFrameQH_DIDO::SpeedDO1Click()
{
    SwitchRelay(1);
}

void TFrameQH_DIDO::SpeedDO2Click()
{
    SwitchRelay(2);
}

// The leading :: in the call is needed: without it the name would resolve to this member, which
// takes just the relay number.
void TFrameQH_DIDO::SwitchRelay(int Relay)
{
    ::SwitchRelay(Device(), Relay, findChild<QLabel *>(QStringLiteral("LabelDO%1").arg(Relay)));
}
