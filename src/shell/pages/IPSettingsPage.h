#pragma once

#include "shell/pages/ImageSettingsPage.h"

#include <QStringList>

class QGroupBox;
class QPushButton;

// What the settings pages of the network modules share: automatic or manual IP settings with the
// five address edits, the MAC address row, and "Restore to Defaults"; and the whole Net Module
// page of the Ethernet module, the same for every series.
class TIPSettingsPage : public TImageSettingsPage
{
    Q_OBJECT
public:
    // Automatic IP disables the five address edits and greys them; manual gives them back with
    // the texts they hold.
    void RadioAutoIPClick();
    // The device's password gate, the restore question, then the restore requests. The page's
    // controls and the image are left as they are: the read-back brings the module's defaults.
    void ButtonResetInitiallizationClick();

    // The image keys of the MAC address row: the address text and whether its caption and its
    // text show.
    struct TMACKeys
    {
        const char *Text;
        const char *LabelShown;
        const char *TextShown;
    };

protected:
    TIPSettingsPage(TFormDeviceUI *AView, TSettingsImage *Image, const QString &RestoreQuestion,
                    const QStringList &RestoreRequests);

    // The radio buttons and the five address edits of the names given, from Row of the group.
    void BuildIPRows(QGroupBox *Group, int Row, const char *const (&Edits)[5]);
    // "MAC Address:" (LabelMACAddr) and the MAC text (LabelMACAddrCaption) in Row.
    void BuildMACRow(QGroupBox *Group, int Row);
    // "Restore to Defaults" at a cell of the group.
    void BuildRestoreButton(QGroupBox *Group, int Row, int Column);
    // The Net Module page: on "Panel168" the group "Pluvex-Net" with the IP rows (MaskEditIP ..
    // MaskEditDNS2), the Modbus and web ports, the MAC row (hidden until the view shows it),
    // "Update Device" (returned, ButtonSetNetModuleSettings) and "Restore to Defaults".
    QPushButton *BuildNetModuleContent();

    void LoadAutoIP(bool Automatic);
    bool StoredAutoIP() const;
    // The MAC row from the image and back, its visibility included, so that a page stored and
    // loaded again shows the MAC as it did.
    void LoadMACRow(const TMACKeys &Keys);
    void StoreMACRow(const TMACKeys &Keys);
    // The whole Net Module page from the image and back: MNet_AutoIP, the addresses and ports
    // (MNet_IPAddr .. MNet_WebPort) and the MAC row.
    void LoadNetModuleFields(const TMACKeys &Keys);
    void StoreNetModuleFields(const TMACKeys &Keys);
    // The same with the series' own bindings of the address and port edits.
    void LoadNetModuleFields(const TMACKeys &Keys, std::span<const TFieldBinding> Bindings);
    void StoreNetModuleFields(const TMACKeys &Keys, std::span<const TFieldBinding> Bindings);

private:
    QString FRestoreQuestion;
    QStringList FRestoreRequests;
    QStringList FAddressEdits;
};
