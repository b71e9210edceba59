/*
 * Carries the second network module page's values between the form's settings image and the
 * controls, using one binding list for both directions. The constructor passes the mail contents
 * to the base page, finishes the page, loads it and then sets the password hint. The update
 * button's enabled state travels with the values as a flag of its own, and updating passes the
 * form's write function to UpdateDevice.
 */
#include "series/varnik/frmQB_NetModuleSettings2.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikSettingsPage.h"
#include "series/varnik/frmVarnikForm.h"

#include <QLineEdit>

namespace {

// The page's controls of the module's keys.
const QVector<TFieldBinding> &Bindings()
{
    // Built on the first call and kept, so loading and storing work from the same rows and can't
    // drift apart.
    static const QVector<TFieldBinding> List = SettingsKeyRows::Bindings(
        VarnikCodings(), VarnikNetModule2Rows(), {TVarnikGroup::NetModule2});
    return List;
}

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
    // The hint is chosen once, from the firmware text the form holds while the page is being
    // built; LoadSettings does not renew it.
    findChild<QLineEdit *>(QStringLiteral("EditSMTPUserPassword"))
        ->setToolTip(SmtpPasswordHint(Form() ? Form()->FirmwareText : QString()));
}

QString TFrameQB_NetModuleSettings2::SmtpPasswordHint(const QString &Firmware)
{
    // This only words the tooltip; the length itself is not limited here.
    return VarnikFirmware::LongSmtpPassword(Firmware) ? QStringLiteral("At most 32 chars (ASCII)")
                                                      : QStringLiteral("At most 12 chars (ASCII)");
}

void TFrameQB_NetModuleSettings2::LoadSettings()
{
    if (!Form())
        return;
    LoadBindings(Bindings());
    // The flag lies outside the bindings, so it needs its own step here and a matching one in
    // StoreSettings.
    findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))
        ->setEnabled(Form()->Settings.Bool(u"NetModule2WriteEnabled"));
}

void TFrameQB_NetModuleSettings2::StoreSettings()
{
    if (!Form())
        return;
    StoreBindings(Bindings());
    // Taken relative to the page, so disabling the whole page does not overwrite the flag with
    // false.
    Form()->Settings.SetBool(u"NetModule2WriteEnabled",
                             findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))->isEnabledTo(this));
}

void TFrameQB_NetModuleSettings2::ButtonSetNetModuleSettingsClick()
{
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { return F->WriteNetModuleSettings2(); });
}
