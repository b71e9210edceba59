// The network module pages of the Tesmo view: automatic IP greying the address edits, the
// 15-character address form from the meter's words to the page and back to the words written,
// octets above 255 refused, "Restore to Defaults" by register map, the MAC row, the masked
// passwords, the mail contents by firmware, and text edits that take exactly what the writer
// sends.
#include "TesmoViewFixture.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/controls/IPAddressEdit.h"
#include "shell/device/SettingsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace TesmoTest;

namespace {

const QString RestartQuestion = QStringLiteral("Are you sure you want to restart Pluvex-Net module?");
const QString RestoreQuestion = QStringLiteral(
    "Are you sure you want to restart Pluvex-Net module and restore all Net Module Settings to factory "
    "defaults?");

const char *const AddressEdits[] = {"MaskEditIP", "MaskEditSubnet", "MaskEditGateway", "MaskEditDNS1",
                                    "MaskEditDNS2"};

class TesmoNetModulePages : public TesmoViewTest
{
protected:
    // A Tesmo C of the firmware on a polling link, on the page.
    void OpenPage(const char *Firmware, int Page, bool Tcp = false)
    {
        OpenWindow(lmC, Tcp, true, &NewView<TFormTesmo>,
                   [&](TFormTesmoForm &F) { F.FirmwareText = QLatin1String(Firmware); });
        ASSERT_TRUE(Show(Page));
        Form->CommandQueue.clear();
    }
    TSettingsPage *SettingsPage() const { return TSettingsPage::Of(Page()); }
    QLineEdit *Edit(const char *Name) const { return Control<QLineEdit>(Name); }
    TIPAddressEdit *Address(const char *Name) const { return Control<TIPAddressEdit>(Name); }
    void Click(const char *Button) const { Control<QPushButton>(Button)->click(); }

    // Fixed addresses and ports the writer takes.
    void SetFixedIP()
    {
        TTesmoSettings &S = Form->Settings;
        S.SetBool(u"MNet_AutoIP", false);
        for (const char *Key : {"MNet_IPAddr", "MNet_SubnetMask", "MNet_Gateway", "MNet_DNS1", "MNet_DNS2"})
            S.SetStr(QString::fromLatin1(Key), QStringLiteral("  0.  0.  0.  0"));
        S.SetStr(u"MNet_ModbusPort", QStringLiteral("502"));
        S.SetStr(u"MNet_WebPort", QStringLiteral("80"));
    }
};

// A text of N characters that differ from their neighbours.
QString LongText(int N)
{
    QString Text;
    for (int I = 0; I < N; ++I)
        Text += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[I % 36]);
    return Text;
}

// The text that the words from Register on carry (two characters each, high byte first).
QString WrittenText(const QMap<int, int> &Words, int Register, int Registers)
{
    QString Text;
    for (int R = Register; R < Register + Registers; ++R) {
        for (int Byte : {Words.value(R) >> 8, Words.value(R) & 0xFF})
            if (Byte)
                Text += QLatin1Char(char(Byte));
    }
    return Text;
}

}  // namespace

// The radio pair greys the five address edits: loaded from the image and clicked by the user.
TEST_F(TesmoNetModulePages, AutomaticIPGreysTheAddressEdits)
{
    OpenPage("3.01", lpNetModuleSettings);
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQFN_NetModuleSettings"));
    const auto Greyed = [this](bool Automatic) {
        for (const char *Name : AddressEdits) {
            SCOPED_TRACE(Name);
            EXPECT_EQ(Address(Name)->isEnabled(), !Automatic);
            EXPECT_EQ(Address(Name)->palette().color(QPalette::Base),
                      QApplication::palette(Address(Name)).color(Automatic ? QPalette::Button : QPalette::Base));
        }
    };
    Form->Settings.SetBool(u"MNet_AutoIP", true);
    SettingsPage()->LoadSettings();
    EXPECT_TRUE(Control<QRadioButton>("RadioAutoIP")->isChecked());
    Greyed(true);
    Control<QRadioButton>("RadioManualIP")->click();
    Greyed(false);
    SettingsPage()->StoreSettings();
    EXPECT_FALSE(Form->Settings.Bool(u"MNet_AutoIP"));
    Control<QRadioButton>("RadioAutoIP")->click();
    Greyed(true);
}

// The meter's words become the 15-character texts of the image, the edits show them as they
// stand, and "Update Device" writes the same words back, in each register map.
TEST_F(TesmoNetModulePages, AddressesGoFromTheWordsThroughTheEditsToTheWordsWritten)
{
    for (const auto &[Firmware, Base] : {std::pair{"2.50", 0x2002}, std::pair{"3.01", 0x1C03}}) {
        SCOPED_TRACE(Firmware);
        OpenPage(Firmware, lpNetModuleSettings);
        // Manual; 192.168.1.5, 255.255.255.0, 192.168.1.254, 8.8.4.4, 10.0.0.1; ports 502, 8080.
        const QVector<quint16> Words = {0,      0xC0A8, 0x0105, 0xFFFF, 0xFF00, 0xC0A8, 0x01FE,
                                        0x0808, 0x0404, 0x0A00, 0x0001, 502,    8080};
        Form->HandleReadRegisters(quint16(Base), Words);
        EXPECT_EQ(Form->Settings.Str(u"MNet_IPAddr"), "192.168.  1.  5");
        EXPECT_EQ(Address("MaskEditIP")->IPText(), "192.168.  1.  5");
        EXPECT_EQ(Address("MaskEditDNS1")->IPText(), "  8.  8.  4.  4");
        EXPECT_EQ(Edit("EditWebPort")->text(), "8080");
        EXPECT_TRUE(Control<QRadioButton>("RadioManualIP")->isChecked());

        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes).reply(PromptNo);
        Click("ButtonSetNetModuleSettings");
        EXPECT_EQ(Prompts.texts(), (QStringList{TSettingsPage::UpdateQuestion(), RestartQuestion}));
        EXPECT_EQ(Form->Settings.Str(u"MNet_IPAddr"), "192.168.  1.  5");
        const QMap<int, int> W = WrittenWords(Form->CommandQueue);
        for (int I = 0; I < Words.size(); ++I)
            EXPECT_EQ(W.value(Base + I, -1), Words.at(I)) << "word " << I;
        TearDown();
    }
}

// An octet above 255 is refused with the field's caption and the text as typed; nothing is
// queued, not even the restart.
TEST_F(TesmoNetModulePages, AnOctetAbove255IsRefused)
{
    OpenPage("3.01", lpNetModuleSettings);
    SetFixedIP();
    SettingsPage()->LoadSettings();
    Address("MaskEditGateway")->SetIPText(QStringLiteral("192.168.  1.300"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptOK);
    Click("ButtonSetNetModuleSettings");
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
    EXPECT_EQ(Prompts.asked().at(1).text, "Default Gateway: \"192.168.  1.300\" is not a valid IP address.");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// "Restore to Defaults": exactly the command and the read-back of the meter's map after the
// gate and a Yes; neither the page's unsent edits nor the image change.
TEST_F(TesmoNetModulePages, RestoreToDefaultsQueuesTheTwoRequestsOfTheMap)
{
    struct Case
    {
        const char *Firmware;
        bool Tcp;
        QList<int> Replies;   // the gate's password (PromptOK) or its refusal, then the question
        QStringList Queued;
    };
    const QStringList Old = {"01,10,01,19,00,01,02,00,02", "01,03,20,02,00,0D"};
    const QStringList New = {"01,10,1C,02,00,01,02,00,02", "01,03,1C,03,00,0D"};
    const Case Cases[] = {
        {"2.50", false, {PromptYes}, Old},
        {"3.01", false, {PromptYes}, New},
        {"3.01", true, {PromptOK, PromptYes}, New},
        {"3.01", false, {PromptNo}, {}},
        {"3.01", true, {PromptCancel}, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Firmware << " tcp " << C.Tcp << " " << C.Replies.size());
        OpenPage(C.Firmware, lpNetModuleSettings, C.Tcp);
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"MNet_ModbusPort", QStringLiteral("502"));
        SettingsPage()->LoadSettings();
        Edit("EditModbusPort")->setText(QStringLiteral("1502"));
        ScriptedPrompt Prompts;
        for (int Reply : C.Replies)
            Prompts.reply(Reply, QStringLiteral("1234"));
        Click("ButtonResetInitiallization");
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.texts().contains(RestoreQuestion), C.Replies.last() != PromptCancel);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        EXPECT_EQ(Edit("EditModbusPort")->text(), "1502");
        EXPECT_EQ(Form->Settings.Str(u"MNet_ModbusPort"), "502");
        TearDown();
    }
}

// The MAC row shows the image's address as its flags say, and a page stored and loaded again
// shows it as it did; the MAC block reloads the page.
TEST_F(TesmoNetModulePages, TheMACRowKeepsItsTextAndVisibility)
{
    OpenPage("3.01", lpNetModuleSettings);
    Form->HandleReadRegisters(0xF060, {0x00AB, 0xCDEF, 0x0123});
    EXPECT_EQ(Control<QLabel>("LabelMACAddrCaption")->text(), Form->Settings.Str(u"MNet_MACAddr"));
    EXPECT_FALSE(Form->Settings.Str(u"MNet_MACAddr").isEmpty());
    EXPECT_FALSE(Control("LabelMACAddr")->isHidden());
    EXPECT_FALSE(Control("LabelMACAddrCaption")->isHidden());
    const QString Mac = Form->Settings.Str(u"MNet_MACAddr");

    Form->Settings.SetStr(u"MNet_MACAddr", QString());
    Form->Settings.SetBool(u"MNet_ShowMACLabel", false);
    Form->Settings.SetBool(u"MNet_ShowMACValue", false);
    SettingsPage()->LoadSettings();
    EXPECT_TRUE(Control("LabelMACAddr")->isHidden());
    EXPECT_TRUE(Control("LabelMACAddrCaption")->isHidden());

    // Stored, the page gives back the address and the visibility it shows.
    Form->Settings.SetBool(u"MNet_ShowMACValue", true);
    Form->Settings.SetStr(u"MNet_MACAddr", Mac);
    SettingsPage()->LoadSettings();
    Form->Settings.SetStr(u"MNet_MACAddr", QString());
    Form->Settings.SetBool(u"MNet_ShowMACLabel", true);
    Form->Settings.SetBool(u"MNet_ShowMACValue", false);
    SettingsPage()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"MNet_MACAddr"), Mac);
    EXPECT_FALSE(Form->Settings.Bool(u"MNet_ShowMACLabel"));
    EXPECT_TRUE(Form->Settings.Bool(u"MNet_ShowMACValue"));
}

// Both passwords are masked; below "3.01" six mail contents show and the SMTP password takes 12
// characters, from "3.01" all eleven and 32. Hidden boxes are loaded and stored all the same.
TEST_F(TesmoNetModulePages, Page2ShowsTheMailContentsAndPasswordOfTheFirmware)
{
    const char *const Six = "CheckRealTimeMetering CheckEnergy CheckHarmonics CheckMaxandMin "
                            "CheckSOERecord CheckSOEEvent";
    const char *const Five = "CheckSequence CheckAlarmRecord CheckPQRecord CheckAlarmEvent CheckPQEvent";
    for (const auto &[Firmware, New] : {std::pair{"2.50", false}, std::pair{"3.01", true}}) {
        SCOPED_TRACE(Firmware);
        OpenPage(Firmware, lpNetModule2Settings);
        ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQFN_NetModuleSettings2"));
        EXPECT_EQ(Edit("EditPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Edit("EditSMTPUserPassword")->echoMode(), QLineEdit::Password);
        // Masked with "*", as the change-password dialog does.
        for (const char *Name : {"EditPassword", "EditSMTPUserPassword"}) {
            QLineEdit *Masked = Edit(Name);
            EXPECT_EQ(Masked->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, Masked), '*')
                << Name;
        }
        EXPECT_EQ(Edit("EditSMTPUserPassword")->toolTip(),
                  New ? "At most 32 chars (ASCII)" : "At most 12 chars (ASCII)");
        EXPECT_EQ(Edit("EditSMTPUserPassword")->maxLength(), New ? 32 : 12);
        EXPECT_FALSE(Control("ComboLanguage")->isVisibleTo(Page()));
        for (const QString &Name : QString::fromLatin1(Six).split(' '))
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isVisibleTo(Page())) << Name.toStdString();
        for (const QString &Name : QString::fromLatin1(Five).split(' '))
            EXPECT_EQ(Control(Name.toLatin1().constData())->isVisibleTo(Page()), New) << Name.toStdString();

        // The description block of the meter's map reloads the page.
        QVector<quint16> Description(15, 0);
        Description[0] = 'F' << 8 | 'd';
        Form->HandleReadRegisters(New ? 0x1D00 : 0x2100, Description);
        EXPECT_EQ(Edit("EditDeviceDescription")->text(), "Fd");

        Form->Settings.SetBool(u"MNet_Mail_PQEvent", true);
        Form->Settings.SetInt(u"MNet_Language", 1);
        SettingsPage()->LoadSettings();
        EXPECT_TRUE(Control<QCheckBox>("CheckPQEvent")->isChecked());
        Form->Settings.SetBool(u"MNet_Mail_PQEvent", false);
        Form->Settings.SetInt(u"MNet_Language", 0);
        SettingsPage()->StoreSettings();
        EXPECT_TRUE(Form->Settings.Bool(u"MNet_Mail_PQEvent"));
        EXPECT_EQ(Form->Settings.Int(u"MNet_Language"), 1);
        TearDown();
    }
}

// Each text edit takes exactly the characters its field is written with: a longer text typed
// stops at the limit, and the whole of what the edit holds reaches the meter, none of it cut
// and nothing refused.
TEST_F(TesmoNetModulePages, EachTextEditTakesWhatTheWriterSends)
{
    struct Field
    {
        const char *Edit;
        int Offset;   // from the first register of Net Module 2
        int OldChars, NewChars;
    };
    const Field Fields[] = {
        {"EditDeviceDescription", 0x00, 30, 30}, {"EditPassword", 0x10, 12, 12},
        {"EditMailFrom", 0x16, 30, 30},          {"EditMailTo1", 0x16 + 15, 40, 40},
        {"EditMailTo2", 0x16 + 35, 40, 40},      {"EditMailTo3", 0x16 + 55, 40, 40},
        {"EditMailSubject", 0x61, 30, 30},       {"EditMailServer", 0x61 + 15, 40, 40},
        {"EditSMTPUserName", 0x61 + 35, 40, 40}, {"EditSMTPUserPassword", 0x61 + 55, 12, 32},
    };
    for (const auto &[Firmware, Base] : {std::pair{"2.50", 0x2100}, std::pair{"3.01", 0x1D00}}) {
        SCOPED_TRACE(Firmware);
        const bool New = Base == 0x1D00;
        OpenPage(Firmware, lpNetModule2Settings);
        Form->Settings.SetStr(u"MNet_MailInterval", QStringLiteral("60"));
        SettingsPage()->LoadSettings();
        for (const Field &F : Fields)
            Edit(F.Edit)->setText(LongText(50));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes).reply(PromptNo);
        Click("ButtonSetNetModuleSettings");
        EXPECT_EQ(Prompts.texts(), (QStringList{TSettingsPage::UpdateQuestion(), RestartQuestion}));
        const QMap<int, int> W = WrittenWords(Form->CommandQueue);
        for (const Field &F : Fields) {
            SCOPED_TRACE(F.Edit);
            const int Chars = New ? F.NewChars : F.OldChars;
            EXPECT_EQ(Edit(F.Edit)->maxLength(), Chars);
            EXPECT_EQ(Edit(F.Edit)->text(), LongText(Chars));
            EXPECT_EQ(WrittenText(W, Base + F.Offset, Chars / 2), LongText(Chars));
        }
        TearDown();
    }
}
