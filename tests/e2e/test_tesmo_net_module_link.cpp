// The Net Module page of a Tesmo C from "3.01" on network and serial connections to the meter
// simulator: the page shows the module's IP settings as the meter holds them, and on the
// network the MAC address that unit 254 answers; on a serial line the MAC is neither asked for
// nor shown.
#include "TesmoLinkFixture.h"

#include "shell/controls/IPAddressEdit.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Fixed IP settings 192.168.1.5 / 255.255.255.0, ports 502 and 80; the Real-Time page's block.
QString NetModuleMeterImage()
{
    return TesmoMeterImage(TesmoC301)
        + QStringLiteral("unit 5\nhr 0x2180 = 0*98\n"
                         "hr 0x1C03 = 0 0xC0A8 0x0105 0xFFFF 0xFF00 0xC0A8 0x0101 0x0808 0x0808 0 0 502 80\n");
}

class TesmoNetModuleOnLink : public TesmoLinkTest, public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    TesmoNetModuleOnLink() : TesmoLinkTest(NetModuleMeterImage(), GetParam()) {}

    bool Tcp() const { return GetParam() == TVarnikLinkKind::Tcp; }

    // The window identified, on the Net Module page with the module's IP block read.
    TFormTesmoForm *OnNetModulePage()
    {
        TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        // Identification rebuilds the view for "3.01": the node is selected in the view there is.
        if (!WaitFor([&] {
                if (!Form->View || Form->FirmwareText != QLatin1String("3.01"))
                    return false;
                if (!PageIsOfClass(Form->View->CurrentPage, "TFrameQFN_NetModuleSettings")) {
                    Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
                    QTreeWidget *Tree = Form->View->TreeViewSettings;
                    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Net Module")));
                }
                const auto *IP = Control<TIPAddressEdit>(Form, "MaskEditIP");
                return IP && IP->IPText() == QLatin1String("192.168.  1.  5");
            }))
            return nullptr;
        return Form;
    }

    template <class T = QWidget>
    static T *Control(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
};

}  // namespace

TEST_P(TesmoNetModuleOnLink, TheNetModulePageShowsTheModulesMACOnTheNetworkOnly)
{
    TFormTesmoForm *Form = OnNetModulePage();
    ASSERT_NE(Form, nullptr) << Requests().join('\n').toStdString();
    EXPECT_TRUE(Control<QRadioButton>(Form, "RadioManualIP")->isChecked());
    EXPECT_EQ(Control<TIPAddressEdit>(Form, "MaskEditSubnet")->IPText(), "255.255.255.  0");
    EXPECT_EQ(Control<QLineEdit>(Form, "EditModbusPort")->text(), "502");
    if (Tcp()) {
        ASSERT_TRUE(WaitFor([&] {
            const auto *Mac = Control<QLabel>(Form, "LabelMACAddrCaption");
            return Mac && !Mac->text().isEmpty();
        }));
        EXPECT_EQ(Control<QLabel>(Form, "LabelMACAddrCaption")->text(), "00-AB-CD-EF-01-23");
        EXPECT_TRUE(Control(Form, "LabelMACAddr")->isVisibleTo(Form->View->CurrentPage));
        EXPECT_TRUE(Control(Form, "LabelMACAddrCaption")->isVisibleTo(Form->View->CurrentPage));
        EXPECT_TRUE(Requests().contains(QStringLiteral("FE 03 F0 60 00 03")));
    } else {
        EXPECT_FALSE(Control(Form, "LabelMACAddr")->isVisibleTo(Form->View->CurrentPage));
        EXPECT_FALSE(Control(Form, "LabelMACAddrCaption")->isVisibleTo(Form->View->CurrentPage));
        EXPECT_EQ(Control<QLabel>(Form, "LabelMACAddrCaption")->text(), "");
        // The next page's reads follow whatever this page queued: by then the MAC would have
        // been asked for.
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Net Module 2")));
        ASSERT_TRUE(WaitFor([&] { return Requests().contains(QStringLiteral("05 03 1D 00 00 0F")); }));
        for (const QString &Sent : Requests())
            EXPECT_FALSE(Sent.startsWith(QLatin1String("FE "))) << Sent.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Links, TesmoNetModuleOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         [](const ::testing::TestParamInfo<TVarnikLinkKind> &Info) {
                             return std::string(Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu");
                         });
