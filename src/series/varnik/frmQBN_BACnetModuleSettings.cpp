/*
 * Builds the BACnet module's settings page and moves its values between the controls and the
 * form's settings image. Most values pass through one binding list that loading and storing share,
 * while the automatic IP switch and the MAC text are carried by hand beside it. The constructor
 * creates the controls first and loads them last, because they are looked up by object name. The
 * update button hands the form's module writer to the base page.
 */
#include "series/varnik/frmQBN_BACnetModuleSettings.h"

#include "series/varnik/VarnikNetModuleCapture.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/controls/ValueLabels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// BuildIPRows takes these names by position, so their order must match the order of the address
// rows it builds.
const char *const AddressEdits[5] = {"MaskEditIP", "MaskEditSubnet", "MaskEditGateway",
                                     "MaskEditDNS1", "MaskEditDNS2"};

// The page's controls of the module's keys; the automatic IP switch is the page's own.
const QVector<TFieldBinding> &Bindings()
{
    // Built on the first call and kept, so the returned reference stays valid and LoadSettings and
    // StoreSettings go through the same keys.
    static const QVector<TFieldBinding> List = SettingsKeyRows::Bindings(
        VarnikCodings(), VarnikBACnetRows(), {TVarnikGroup::BACnetModule});
    return List;
}

}  // namespace

TFrameQBN_BACnetModuleSettings::TFrameQBN_BACnetModuleSettings(TFormDeviceUI *AView)
    : TVarnikIPSettingsPage(
          AView,
          QStringLiteral("Are you sure you want to restart Pluvex-BACnet module and restore all "
                         "BACnet Module Settings to factory defaults?"),
          {QStringLiteral("01,10,04,0F,00,01,02,00,02"), QStringLiteral("01,03,04,00,00,14")})
{
    setObjectName(QStringLiteral("FrameQBN_BACnetModuleSettings"));
    QGridLayout *Content = AddContent("Panel165");
    QGroupBox *Module = SettingsLayout::AddGroup(Content, "GroupBoxBACnetModule",
                                                 QStringLiteral("Pluvex-BACnet"), 0, 0);
    QGroupBox *Ethernet = SettingsLayout::AddGroup(PageLayout::GridOf(Module), "GroupBoxEthernet",
                                                   QStringLiteral("Ethernet"), 0, 0);
    BuildIPRows(Ethernet, 0, AddressEdits);
    // The address rows start at row 0 and this page adds its own from row 7 on. Five characters
    // are enough for the highest port, 65535.
    SettingsLayout::AddEdit(Ethernet, 7, QStringLiteral("BACnet Port:"), "EditBACnetPort",
                            QStringLiteral("Default BACnet port: 47808"))->setMaxLength(5);
    BuildMACRow(Ethernet, 8);

    QGroupBox *MSTP = SettingsLayout::AddGroup(PageLayout::GridOf(Module), "GroupBoxMSTP",
                                               QStringLiteral("MS/TP"), 0, 1);
    SettingsLayout::AddSpinEdit(MSTP, 0, QStringLiteral("Node Address"), "EditNodeAddr", "UpDownNodeAddr",
                                0, 127, QStringLiteral("Range: 0~127"));
    SettingsLayout::AddCombo(MSTP, 1, QStringLiteral("Baud Rate"), "ComboBaudrate", VarnikBACnetBaudRates(),
                             QStringLiteral("bps"));
    SettingsLayout::AddSpinEdit(MSTP, 2, QStringLiteral("Max Info Frames"), "EditMaxInfoFrames",
                                "UpDownMaxInfoFrames", 1, 255, QStringLiteral("Range: 1~255"));

    auto *Update = new QPushButton(QStringLiteral("Update Device"), Module);
    Update->setObjectName(QStringLiteral("ButtonSetBACnetModuleSettings"));
    PageLayout::GridOf(Module)->addWidget(Update, 1, 0, Qt::AlignRight);
    BuildRestoreButton(Module, 1, 1);
    connect(Update, &QPushButton::clicked, this,
            &TFrameQBN_BACnetModuleSettings::ButtonSetBACnetModuleSettingsClick);
    FinishPage({"Panel165"});
    // Must follow the building of the rows, since LoadSettings uses the MAC label without a null
    // check. Called from a constructor, the virtual call runs this class's own version.
    LoadSettings();
}

void TFrameQBN_BACnetModuleSettings::LoadSettings()
{
    // Without a Varnik form there is no image to read, and the controls keep the state they were
    // built with.
    if (!Form())
        return;
    const TVarnikSettings &Image = Form()->Settings;
    // Loaded apart from the bindings, which do not cover this key; StoreSettings has the matching
    // line.
    LoadAutoIP(Image.Bool(u"MBACnet_AutoIP"));
    LoadBindings(Bindings());
    findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))->setText(Image.Str(u"BACnetModuleMACText"));
}

void TFrameQBN_BACnetModuleSettings::StoreSettings()
{
    if (!Form())
        return;
    TVarnikSettings &Image = Form()->Settings;
    Image.SetBool(u"MBACnet_AutoIP", StoredAutoIP());
    StoreBindings(Bindings());
    // The text shown in the label goes back under the key it was loaded from, so a load followed
    // by a store keeps the address.
    Image.SetStr(u"BACnetModuleMACText", TValueLabels::TextOf(findChild<QLabel *>(QStringLiteral("LabelMACAddrCaption"))));
}

void TFrameQBN_BACnetModuleSettings::ButtonSetBACnetModuleSettingsClick()
{
    // The lambda holds a copy of the form pointer, not a reference to the local F, and passes the
    // writer's result back to UpdateDevice. Without a form nothing is written.
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { return F->WriteBACnetModuleSettings(); });
}
