/*
 * Builds the network settings rows of a page and carries their values to and from the settings
 * image. Loading and storing mirror each other: the automatic or manual choice, then the bound
 * fields, then the MAC row, and nothing happens without an image. The radio buttons govern the
 * address edits, whose names BuildIPRows gathers in FAddressEdits. Controls are found by object
 * name, so the rows must be built before anything is loaded or stored.
 */
#include "shell/pages/IPSettingsPage.h"

#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/controls/ValueLabels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Paired by index with the edit names given to BuildIPRows, so both lists must keep the same
// order.
const char *const AddressCaptions[] = {"IP Address:", "Subnet Mask:", "Default Gateway:",
                                       "Preferred DNS Server:", "Alternate DNS Server:"};

// The length is part of the type BuildIPRows accepts; an array of another size doesn't compile.
const char *const NetModuleEdits[5] = {"MaskEditIP", "MaskEditSubnet", "MaskEditGateway",
                                       "MaskEditDNS1", "MaskEditDNS2"};

using H = TFieldHold;

// Ties each edit's object name to its key in the image. The automatic choice and the MAC row are
// absent because they have their own load and store code.
const TFieldBinding NetModuleBindings[] = {
    {"MaskEditIP", "MNet_IPAddr", H::Text},
    {"MaskEditSubnet", "MNet_SubnetMask", H::Text},
    {"MaskEditGateway", "MNet_Gateway", H::Text},
    {"MaskEditDNS1", "MNet_DNS1", H::Text},
    {"MaskEditDNS2", "MNet_DNS2", H::Text},
    {"EditModbusPort", "MNet_ModbusPort", H::Text},
    {"EditWebPort", "MNet_WebPort", H::Text},
};

}  // namespace

// The question and the requests are only kept here; they are used when the restore button is
// clicked.
TIPSettingsPage::TIPSettingsPage(TFormDeviceUI *AView, TSettingsImage *Image,
                                 const QString &RestoreQuestion, const QStringList &RestoreRequests)
    : TImageSettingsPage(AView, Image), FRestoreQuestion(RestoreQuestion), FRestoreRequests(RestoreRequests)
{
}

// Takes seven grid rows from Row on: with Row 0 the radio buttons are in 0 and 1, the addresses in
// 2 to 6, and 7 is the next free one.
void TIPSettingsPage::BuildIPRows(QGroupBox *Group, int Row, const char *const (&Edits)[5])
{
    QGridLayout *Grid = PageLayout::GridOf(Group);
    auto *Auto = new QRadioButton(QStringLiteral("Obtain IP settings automatically"), Group);
    Auto->setObjectName(QStringLiteral("RadioAutoIP"));
    Grid->addWidget(Auto, Row, 0, 1, 4);
    auto *Manual = new QRadioButton(QStringLiteral("Use the following IP settings"), Group);
    Manual->setObjectName(QStringLiteral("RadioManualIP"));
    Grid->addWidget(Manual, Row + 1, 0, 1, 4);
    for (int I = 0; I < 5; ++I) {
        SettingsLayout::AddAddressEdit(Group, Row + 2 + I, QLatin1String(AddressCaptions[I]), Edits[I]);
        // Remembered so that RadioAutoIPClick works with whatever edit names the page has chosen.
        FAddressEdits << QLatin1String(Edits[I]);
    }
    // Switching the choice toggles both buttons, so the handler can run twice. It reads the state
    // afresh each time, so the repeat does no harm.
    connect(Auto, &QRadioButton::toggled, this, &TIPSettingsPage::RadioAutoIPClick);
    connect(Manual, &QRadioButton::toggled, this, &TIPSettingsPage::RadioAutoIPClick);
}

void TIPSettingsPage::BuildMACRow(QGroupBox *Group, int Row)
{
    // LabelMACAddr is the fixed caption, while LabelMACAddrCaption holds the address itself and
    // stays empty until LoadMACRow fills it.
    SettingsLayout::AddLabel(Group, QStringLiteral("MAC Address:"), Row, 0, "LabelMACAddr");
    SettingsLayout::AddLabel(Group, QString(), Row, 1, "LabelMACAddrCaption");
}

void TIPSettingsPage::BuildRestoreButton(QGroupBox *Group, int Row, int Column)
{
    auto *Restore = new QPushButton(QStringLiteral("Restore to Defaults"), Group);
    Restore->setObjectName(QStringLiteral("ButtonResetInitiallization"));
    PageLayout::GridOf(Group)->addWidget(Restore, Row, Column);
    connect(Restore, &QPushButton::clicked, this, &TIPSettingsPage::ButtonResetInitiallizationClick);
}

// Returns the update button without connecting its click, which leaves the action to the caller.
QPushButton *TIPSettingsPage::BuildNetModuleContent()
{
    QGridLayout *Content = AddContent("Panel168");
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxNetModule", QStringLiteral("Pluvex-Net"), 0, 0);
    BuildIPRows(Group, 0, NetModuleEdits);
    // Row 7 follows the seven rows of BuildIPRows. Five characters are enough for the highest
    // port, 65535.
    SettingsLayout::AddEdit(Group, 7, QStringLiteral("Modbus Port:"), "EditModbusPort",
                            QStringLiteral("Default modbus port: 502"))->setMaxLength(5);
    SettingsLayout::AddEdit(Group, 8, QStringLiteral("Web Port (HTTP):"), "EditWebPort",
                            QStringLiteral("Default http port: 80"))->setMaxLength(5);
    BuildMACRow(Group, 9);
    // Both labels start hidden; LoadMACRow shows each one according to its own flag in the image.
    for (const char *Name : {"LabelMACAddr", "LabelMACAddrCaption"})
        findChild<QWidget *>(QLatin1String(Name))->setVisible(false);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Group);
    Update->setObjectName(QStringLiteral("ButtonSetNetModuleSettings"));
    PageLayout::GridOf(Group)->addWidget(Update, 10, 1);
    BuildRestoreButton(Group, 10, 3);
    return Update;
}

void TIPSettingsPage::RadioAutoIPClick()
{
    const bool Automatic = StoredAutoIP();
    for (const QString &Name : FAddressEdits) {
        auto *Edit = findChild<QWidget *>(Name);
        // The addresses can be edited only with the manual choice. Their text is kept, so
        // switching back brings it up again.
        Edit->setEnabled(!Automatic);
        PaintControlFace(Edit, Automatic);
    }
}

void TIPSettingsPage::LoadAutoIP(bool Automatic)
{
    // Checks the wanted button instead of clearing the other: in an exclusive pair, the checked
    // button can't be cleared by itself.
    findChild<QRadioButton *>(QLatin1String(Automatic ? "RadioAutoIP" : "RadioManualIP"))
        ->setChecked(true);
    // Checking a button that is already checked sends no signal, so the edits are brought in line
    // explicitly.
    RadioAutoIPClick();
}

bool TIPSettingsPage::StoredAutoIP() const
{
    const auto *Auto = findChild<QRadioButton *>(QStringLiteral("RadioAutoIP"));
    // A page without the radio button counts as manual.
    return Auto && Auto->isChecked();
}

// Keys names three entries of the image: the address text, and one visibility flag each for
// caption and address, so the two can be shown independently.
void TIPSettingsPage::LoadMACRow(const TMACKeys &Keys)
{
    if (!Image())
        return;
    findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))->setText(Image()->Str(QString::fromLatin1(Keys.Text)));
    findChild<QWidget *>(QStringLiteral("LabelMACAddr"))->setVisible(Image()->Bool(QString::fromLatin1(Keys.LabelShown)));
    findChild<QWidget *>(QStringLiteral("LabelMACAddrCaption"))
        ->setVisible(Image()->Bool(QString::fromLatin1(Keys.TextShown)));
}

void TIPSettingsPage::StoreMACRow(const TMACKeys &Keys)
{
    if (!Image())
        return;
    Image()->SetStr(QString::fromLatin1(Keys.Text), TValueLabels::TextOf(findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))));
    // Asks isHidden, not isVisible: the latter is also false while the page itself is off screen,
    // and storing then would record a shown label as hidden.
    Image()->SetBool(QString::fromLatin1(Keys.LabelShown), !findChild<QWidget *>(QStringLiteral("LabelMACAddr"))->isHidden());
    Image()->SetBool(QString::fromLatin1(Keys.TextShown),
                     !findChild<QWidget *>(QStringLiteral("LabelMACAddrCaption"))->isHidden());
}

void TIPSettingsPage::LoadNetModuleFields(const TMACKeys &Keys)
{
    // Uses the standard table; a page with other fields calls the overload below with its own
    // bindings.
    LoadNetModuleFields(Keys, NetModuleBindings);
}

void TIPSettingsPage::StoreNetModuleFields(const TMACKeys &Keys)
{
    StoreNetModuleFields(Keys, NetModuleBindings);
}

void TIPSettingsPage::LoadNetModuleFields(const TMACKeys &Keys, std::span<const TFieldBinding> Bindings)
{
    if (!Image())
        return;
    LoadAutoIP(Image()->Bool(u"MNet_AutoIP"));
    LoadBindings(Bindings);
    LoadMACRow(Keys);
}

void TIPSettingsPage::StoreNetModuleFields(const TMACKeys &Keys, std::span<const TFieldBinding> Bindings)
{
    if (!Image())
        return;
    // Writes the same key that LoadNetModuleFields reads; the two must change together.
    Image()->SetBool(u"MNet_AutoIP", StoredAutoIP());
    StoreBindings(Bindings);
    StoreMACRow(Keys);
}

// Restores and restarts the module (the value 2 where the writers' restart writes 1); no
// restart question follows.
void TIPSettingsPage::ButtonResetInitiallizationClick()
{
    RunConfirmedCommand(Device(), FRestoreQuestion, FRestoreRequests);
}
