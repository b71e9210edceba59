#include "series/varnik/frmQB_NetModuleSettings.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/PageLayout.h"
#include "shell/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using H = TFieldHold;

const char *const AddressEdits[5] = {"MaskEditIP", "MaskEditSubnet", "MaskEditGateway",
                                     "MaskEditDNS1", "MaskEditDNS2"};

const TFieldBinding Bindings[] = {
    {"MaskEditIP", "MNet_IPAddr", H::Text},
    {"MaskEditSubnet", "MNet_SubnetMask", H::Text},
    {"MaskEditGateway", "MNet_Gateway", H::Text},
    {"MaskEditDNS1", "MNet_DNS1", H::Text},
    {"MaskEditDNS2", "MNet_DNS2", H::Text},
    {"EditModbusPort", "MNet_ModbusPort", H::Text},
    {"EditWebPort", "MNet_WebPort", H::Text},
};

}  // namespace

TFrameQB_NetModuleSettings::TFrameQB_NetModuleSettings(TFormDeviceUI *AView)
    : TVarnikIPSettingsPage(
          AView,
          QStringLiteral("Are you sure you want to restart Pluvex-Net module and restore all Net "
                         "Module Settings to factory defaults?"),
          {QStringLiteral("01,10,10,1A,00,01,02,00,02"), QStringLiteral("01,03,01,02,00,0D")})
{
    setObjectName(QStringLiteral("FrameQB_NetModuleSettings"));
    QGridLayout *Content = AddContent("Panel168");
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxNetModule", QStringLiteral("Pluvex-Net"), 0, 0);
    BuildIPRows(Group, 0, AddressEdits);
    SettingsLayout::AddEdit(Group, 7, QStringLiteral("Modbus Port:"), "EditModbusPort",
                            QStringLiteral("Default modbus port: 502"))->setMaxLength(5);
    SettingsLayout::AddEdit(Group, 8, QStringLiteral("Web Port (HTTP):"), "EditWebPort",
                            QStringLiteral("Default http port: 80"))->setMaxLength(5);
    BuildMACRow(Group, 9);
    for (const char *Name : {"LabelMACAddr", "LabelMACAddrCaption"})
        findChild<QWidget *>(QLatin1String(Name))->setVisible(false);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Group);
    Update->setObjectName(QStringLiteral("ButtonSetNetModuleSettings"));
    PageLayout::GridOf(Group)->addWidget(Update, 10, 1);
    BuildRestoreButton(Group, 10, 3);
    connect(Update, &QPushButton::clicked, this, &TFrameQB_NetModuleSettings::ButtonSetNetModuleSettingsClick);
    FinishPage({"Panel168"});
    LoadSettings();
}

void TFrameQB_NetModuleSettings::LoadSettings()
{
    if (!Form())
        return;
    const TVarnikSettings &Image = Form()->Settings;
    LoadAutoIP(Image.Bool(u"MNet_AutoIP"));
    LoadBindings(Bindings);
    findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))->setText(Image.Str(u"NetModuleMACText"));
    findChild<QWidget *>(QStringLiteral("LabelMACAddr"))->setVisible(Image.Bool(u"NetModuleMACLabelVisible"));
    findChild<QWidget *>(QStringLiteral("LabelMACAddrCaption"))->setVisible(Image.Bool(u"NetModuleMACTextVisible"));
    const bool Writes = Image.Bool(u"NetModuleWriteEnabled");
    for (const char *Name : {"ButtonSetNetModuleSettings", "ButtonResetInitiallization"})
        findChild<QWidget *>(QLatin1String(Name))->setEnabled(Writes);
}

void TFrameQB_NetModuleSettings::StoreSettings()
{
    if (!Form())
        return;
    TVarnikSettings &Image = Form()->Settings;
    Image.SetBool(u"MNet_AutoIP", StoredAutoIP());
    StoreBindings(Bindings);
    Image.SetStr(u"NetModuleMACText", findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))->text());
    Image.SetBool(u"NetModuleMACLabelVisible", !findChild<QWidget *>(QStringLiteral("LabelMACAddr"))->isHidden());
    Image.SetBool(u"NetModuleMACTextVisible",
                  !findChild<QWidget *>(QStringLiteral("LabelMACAddrCaption"))->isHidden());
    Image.SetBool(u"NetModuleWriteEnabled",
                  findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))->isEnabledTo(this));
}

void TFrameQB_NetModuleSettings::ButtonSetNetModuleSettingsClick()
{
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { F->WriteNetModuleSettings(); });
}
