/*
 * Supplies the building blocks from which the real-time metering pages of the Kelvon lines are put
 * together. A derived page adds its panels, relay rows and preset labels and then calls
 * FinishPage. Controls are tied together by object name: AddRelayRows names a relay's label, and
 * SpeedROClick finds it again by that name.
 */
#include "series/kelvon/KelvonRTMeteringPage.h"

#include "series/kelvon/KelvonPageCommands.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The cast gives null when the device is not a TFormKelvonForm; FForm is set only here and is
// handed on as it is to SwitchRelay and ConnectKelvonCommands.
TKelvonRTMeteringPage::TKelvonRTMeteringPage(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormKelvonForm *>(Device()))
{
}

QFrame *TKelvonRTMeteringPage::AddReadingsPanel(const char *Name)
{
    QFrame *Panel = PageLayout::AddPanel(this, Name);
    PageLayout::AddReadings(Panel, {{"Voltage", "LabelVa"}, {"Current", "LabelIa"}, {"Watt", "LabelPsum"}}, 1);
    return Panel;
}

void TKelvonRTMeteringPage::AddRelayRows(QWidget *Panel, int Row)
{
    for (int Relay = 1; Relay <= 2; ++Relay) {
        // Relay 1 gives LabelRO1 and SpeedRO1. SpeedROClick looks the label up as "LabelRO%1", so
        // the two spellings have to change together.
        const QByteArray Label = "LabelRO" + QByteArray::number(Relay);
        const QByteArray Button = "SpeedRO" + QByteArray::number(Relay);
        PageLayout::AddReading(Panel, Row, 0, QStringLiteral("Relay %1:").arg(Relay), Label.constData());
        QPushButton *Control = PageLayout::AddButton(Panel, Row, 2, Button.constData(), QStringLiteral("Control"));
        Control->setToolTip(QStringLiteral("Control Relay"));
        // Relay is captured by value, so each button keeps its own number after the loop has moved
        // on.
        connect(Control, &QPushButton::clicked, this, [this, Relay] { SpeedROClick(Relay); });
        ++Row;
    }
}

void TKelvonRTMeteringPage::SpeedROClick(int Relay)
{
    SwitchRelay(FForm, Relay, findChild<QLabel *>(QStringLiteral("LabelRO%1").arg(Relay)));
}

TEnergyLabel *TKelvonRTMeteringPage::AddPresetLabel(QWidget *Panel, int Row, int Column,
                                                    const char *Caption, const char *Name, int Tag)
{
    auto *Label = new TEnergyLabel(Panel, QLatin1String(Name), Tag);
    PageLayout::AddReading(Panel, Row, Column, QLatin1String(Caption), Label);
    return Label;
}

void TKelvonRTMeteringPage::FinishPage(std::initializer_list<const char *> CappedPanels)
{
    PageLayout::AddPanelButtom(this);
    FinishCreate(CappedPanels);
    ConnectKelvonCommands(this, FForm);
}
