#include "series/varnik/frmQB_NetModuleSettings2.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikSettingsPage.h"
#include "series/varnik/frmVarnikForm.h"

#include <QLineEdit>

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

// The mail contents in field order; the two time-of-use ones are hidden.
const TNetModule2Page::TMailContent Contents[] = {
    {"CheckRealTimeMetering", "Meter Parameter", false}, {"CheckEnergy", "Energy", false},
    {"CheckHarmonics", "Harmonics", false},              {"CheckSequence", "Sequence", false},
    {"CheckMaxandMin", "Max and Min", false},            {"CheckAlarmRecord", "Alarm Record", false},
    {"CheckSOERecord", "SOE Record", false},             {"CheckTOUCurrMonth", "TOU Current Month", true},
    {"CheckAlarmEvent", "Alarm Event", false},           {"CheckSOEEvent", "SOE Event", false},
    {"CheckTOUBillEvent", "TOU Billing Event", true},
};

}  // namespace

TFrameQB_NetModuleSettings2::TFrameQB_NetModuleSettings2(TFormDeviceUI *AView)
    : TNetModule2Page(AView,
                      TVarnikSettingsPage::ImageOf(AView),
                      Contents),
      FForm(TVarnikSettingsPage::FormOf(AView))
{
    setObjectName(QStringLiteral("FrameQB_NetModuleSettings2"));
    FinishPage({"Panel165"});
    LoadSettings();
    findChild<QLineEdit *>(QStringLiteral("EditSMTPUserPassword"))
        ->setToolTip(SmtpPasswordHint(Form() ? Form()->FirmwareText : QString()));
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
        UpdateDevice([F] { return F->WriteNetModuleSettings2(); });
}
