#include "series/varnik/frmQB_NetModuleSettings2.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/PageLayout.h"
#include "shell/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string_view>

namespace {

using H = TFieldHold;

const TFieldBinding Bindings[] = {
    {"EditDeviceDescription", "MNet2_DeviceDescription", H::Text},
    {"ComboLanguage", "MNet2_Language", H::ItemIndex},
    {"EditPassword", "MNet2_Password", H::Text},
    {"EditMailFrom", "MNet2_MailFrom", H::Text},
    {"EditMailTo1", "MNet2_MailTo1", H::Text},
    {"EditMailTo2", "MNet2_MailTo2", H::Text},
    {"EditMailTo3", "MNet2_MailTo3", H::Text},
    {"EditMailSubject", "MNet2_MailSubject", H::Text},
    {"EditMailInterval", "MNet2_MailInterval", H::Text},
    {"EditMailServer", "MNet2_MailServer", H::Text},
    {"EditSMTPUserName", "MNet2_SMTPUserName", H::Text},
    {"EditSMTPUserPassword", "MNet2_SMTPUserPassword", H::Text},
    {"CheckRealTimeMetering", "MNet2_Mail_RealTimeMetering", H::Checked},
    {"CheckEnergy", "MNet2_Mail_Energy", H::Checked},
    {"CheckHarmonics", "MNet2_Mail_Harmonics", H::Checked},
    {"CheckSequence", "MNet2_Mail_Sequence", H::Checked},
    {"CheckMaxandMin", "MNet2_Mail_MaxandMin", H::Checked},
    {"CheckAlarmRecord", "MNet2_Mail_AlarmRecord", H::Checked},
    {"CheckSOERecord", "MNet2_Mail_SOERecord", H::Checked},
    {"CheckTOUCurrMonth", "MNet2_Mail_TOUCurrMonth", H::Checked},
    {"CheckAlarmEvent", "MNet2_Mail_AlarmEvent", H::Checked},
    {"CheckSOEEvent", "MNet2_Mail_SOEEvent", H::Checked},
    {"CheckTOUBillEvent", "MNet2_Mail_TOUBillEvent", H::Checked},
};

// The mail edits: caption, name, the most characters (0: no limit), hint, unit.
struct TMailRow
{
    const char *Caption;
    const char *Name;
    int MaxLength;
    const char *Hint;
    const char *Unit;
};
const TMailRow MailRows[] = {
    {"Mail From:", "EditMailFrom", 40, "", ""},
    {"Mail To #1:", "EditMailTo1", 40, "", ""},
    {"Mail To #2:", "EditMailTo2", 40, "", ""},
    {"Mail To #3:", "EditMailTo3", 40, "", ""},
    {"Mail Subject:", "EditMailSubject", 40, "", ""},
    {"Mail Sending Interval:", "EditMailInterval", 0, "Range: 5~1440, 0 for disable", "Minutes"},
    {"Mail Server:", "EditMailServer", 40, "", ""},
    {"SMTP User Name:", "EditSMTPUserName", 40, "", ""},
    {"SMTP User Password:", "EditSMTPUserPassword", 0, "", ""},
};

// The mail contents in field order; the two time-of-use ones are hidden.
const std::pair<const char *, const char *> Contents[] = {
    {"CheckRealTimeMetering", "Meter Parameter"}, {"CheckEnergy", "Energy"},
    {"CheckHarmonics", "Harmonics"},              {"CheckSequence", "Sequence"},
    {"CheckMaxandMin", "Max and Min"},            {"CheckAlarmRecord", "Alarm Record"},
    {"CheckSOERecord", "SOE Record"},             {"CheckTOUCurrMonth", "TOU Current Month"},
    {"CheckAlarmEvent", "Alarm Event"},           {"CheckSOEEvent", "SOE Event"},
    {"CheckTOUBillEvent", "TOU Billing Event"},
};

}  // namespace

TFrameQB_NetModuleSettings2::TFrameQB_NetModuleSettings2(TFormDeviceUI *AView) : TVarnikSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQB_NetModuleSettings2"));
    QGridLayout *Content = AddContent("Panel165");
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxNetModule2", QStringLiteral("Pluvex-Net"), 0, 0);
    SettingsLayout::AddEdit(Group, 0, QStringLiteral("Device Description:"), "EditDeviceDescription",
                            QString())->setMaxLength(40);
    QComboBox *Language = SettingsLayout::AddCombo(
        Group, 1, QStringLiteral("Language:"), "ComboLanguage",
        {QStringLiteral("English"), QStringLiteral("Chinese (Simplified)")});
    Language->setVisible(false);
    PageLayout::GridOf(Group)->itemAtPosition(1, 0)->widget()->setVisible(false);
    QLineEdit *Password = SettingsLayout::AddEdit(Group, 2, QStringLiteral("Password:"), "EditPassword",
                                                  QStringLiteral("At most 12 chars (ASCII)"));
    Password->setMaxLength(12);
    Password->setEchoMode(QLineEdit::Password);

    QGroupBox *Mail = SettingsLayout::AddGroup(Content, "GroupBoxMail", QStringLiteral("Mail Settings"), 1, 0);
    int Row = 0;
    for (const TMailRow &M : MailRows) {
        QLineEdit *Edit = SettingsLayout::AddEdit(Mail, Row++, QLatin1String(M.Caption), M.Name,
                                                  QLatin1String(M.Hint), QLatin1String(M.Unit));
        if (M.MaxLength > 0)
            Edit->setMaxLength(M.MaxLength);
    }
    auto *Smtp = findChild<QLineEdit *>(QStringLiteral("EditSMTPUserPassword"));
    Smtp->setEchoMode(QLineEdit::Password);
    BuildMailContents(Content);

    auto *Update = new QPushButton(QStringLiteral("Update Device"), Content->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetNetModuleSettings"));
    Content->addWidget(Update, 3, 0, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this, &TFrameQB_NetModuleSettings2::ButtonSetNetModuleSettingsClick);
    FinishPage({"Panel165"});
    LoadSettings();
    Smtp->setToolTip(SmtpPasswordHint(Form() ? Form()->FirmwareText : QString()));
}

void TFrameQB_NetModuleSettings2::BuildMailContents(QGridLayout *Content)
{
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxMailContents",
                                                QStringLiteral("Select mail contents  for  time interval type"),
                                                2, 0);
    int Index = 0;
    for (const auto &[Name, Caption] : Contents) {
        QCheckBox *Check = SettingsLayout::AddCheck(Group, Index / 4, Index % 4, Name, QLatin1String(Caption));
        if (Name == std::string_view("CheckTOUCurrMonth") || Name == std::string_view("CheckTOUBillEvent"))
            Check->setVisible(false);
        ++Index;
    }
}

QString TFrameQB_NetModuleSettings2::SmtpPasswordHint(const QString &Firmware)
{
    return VarnikFirmware::LongSmtpPassword(Firmware) ? QStringLiteral("At most 32 chars (ASCII)")
                                                      : QStringLiteral("At most 12 chars (ASCII)");
}

void TFrameQB_NetModuleSettings2::LoadSettings()
{
    if (!Form())
        return;
    LoadBindings(Bindings);
    findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))
        ->setEnabled(Form()->Settings.Bool(u"NetModule2WriteEnabled"));
}

void TFrameQB_NetModuleSettings2::StoreSettings()
{
    if (!Form())
        return;
    StoreBindings(Bindings);
    Form()->Settings.SetBool(u"NetModule2WriteEnabled",
                             findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))->isEnabledTo(this));
}

void TFrameQB_NetModuleSettings2::ButtonSetNetModuleSettingsClick()
{
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { F->WriteNetModuleSettings2(); });
}
