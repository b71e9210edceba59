/*
 * Completes the general settings page for the QB kind: it names the page, builds the serial
 * section, fills both wiring lists and finishes the page last.
 */
#include "series/varnik/frmQB_BaseSettings.h"

#include <QComboBox>

TFrameQB_BaseSettings::TFrameQB_BaseSettings(TFormDeviceUI *AView)
    : TVarnikGeneralPage(AView, TKind::QB)
{
    setObjectName(QStringLiteral("FrameQB_BaseSettings"));
    BuildSerialCommunication(false);
    ComboVWire->addItems({QStringLiteral("3LN"), QStringLiteral("2LN"), QStringLiteral("2LL"),
                          QStringLiteral("3LL")});
    ComboIWire->addItems({QStringLiteral("3CT"), QStringLiteral("1CT"), QStringLiteral("2CT")});
    FinishGeneralPage();
}
