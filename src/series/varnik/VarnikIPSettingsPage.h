#pragma once

#include "series/varnik/VarnikSettingsPage.h"

#include <QStringList>

class QGroupBox;

// What the Net Module and BACnet Module settings pages share: automatic or manual IP settings
// with the five address edits, the MAC address row, and "Restore to Defaults".
class TVarnikIPSettingsPage : public TVarnikSettingsPage
{
    Q_OBJECT
public:
    // Automatic IP disables the five address edits and greys them; manual gives them back with
    // the texts they hold.
    void RadioAutoIPClick();
    void ButtonResetInitiallizationClick();

protected:
    TVarnikIPSettingsPage(TFormDeviceUI *AView, const QString &RestoreQuestion,
                          const QStringList &RestoreRequests);

    // The radio buttons and the five address edits of the names given, from Row of the group.
    void BuildIPRows(QGroupBox *Group, int Row, const char *const (&Edits)[5]);
    // "MAC Address:" (LabelMACAddr) and the MAC text (LabelMACAddrCaption) in Row.
    void BuildMACRow(QGroupBox *Group, int Row);
    // "Restore to Defaults" at a cell of the group.
    void BuildRestoreButton(QGroupBox *Group, int Row, int Column);

    void LoadAutoIP(bool Automatic);
    bool StoredAutoIP() const;

private:
    QString FRestoreQuestion;
    QStringList FRestoreRequests;
    QStringList FAddressEdits;
};
