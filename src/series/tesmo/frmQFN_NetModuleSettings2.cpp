#include "series/tesmo/frmQFN_NetModuleSettings2.h"

#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

#include <QLineEdit>

#include <vector>

namespace {

using H = TFieldHold;

const TFieldBinding Bindings[] = {
    {"EditDeviceDescription", "MNet_DeviceDescription", H::Text},
    {"ComboLanguage", "MNet_Language", H::ItemIndex},
    {"EditPassword", "MNet_Password", H::Text},
    {"EditMailFrom", "MNet_MailFrom", H::Text},
    {"EditMailTo1", "MNet_MailTo1", H::Text},
    {"EditMailTo2", "MNet_MailTo2", H::Text},
    {"EditMailTo3", "MNet_MailTo3", H::Text},
    {"EditMailSubject", "MNet_MailSubject", H::Text},
    {"EditMailInterval", "MNet_MailInterval", H::Text},
    {"EditMailServer", "MNet_MailServer", H::Text},
    {"EditSMTPUserName", "MNet_SMTPUserName", H::Text},
    {"EditSMTPUserPassword", "MNet_SMTPUserPassword", H::Text},
    {"CheckRealTimeMetering", "MNet_Mail_RealTimeMetering", H::Checked},
    {"CheckEnergy", "MNet_Mail_Energy", H::Checked},
    {"CheckHarmonics", "MNet_Mail_Harmonics", H::Checked},
    {"CheckSequence", "MNet_Mail_Sequence", H::Checked},
    {"CheckMaxandMin", "MNet_Mail_MaxandMin", H::Checked},
    {"CheckAlarmRecord", "MNet_Mail_AlarmRecord", H::Checked},
    {"CheckSOERecord", "MNet_Mail_SOERecord", H::Checked},
    {"CheckPQRecord", "MNet_Mail_PQRecord", H::Checked},
    {"CheckAlarmEvent", "MNet_Mail_AlarmEvent", H::Checked},
    {"CheckSOEEvent", "MNet_Mail_SOEEvent", H::Checked},
    {"CheckPQEvent", "MNet_Mail_PQEvent", H::Checked},
};

// The mail contents in field order; the last column says whether a module below "3.01" lacks it.
const struct
{
    const char *Name;
    const char *Caption;
    bool From301Only;
} Contents[] = {
    {"CheckRealTimeMetering", "Meter Parameter", false}, {"CheckEnergy", "Energy", false},
    {"CheckHarmonics", "Harmonics", false},              {"CheckSequence", "Sequence", true},
    {"CheckMaxandMin", "Max and Min", false},            {"CheckAlarmRecord", "Alarm Record", true},
    {"CheckSOERecord", "SOE Record", false},             {"CheckPQRecord", "PQ Record", true},
    {"CheckAlarmEvent", "Alarm Event", true},            {"CheckSOEEvent", "SOE Event", false},
    {"CheckPQEvent", "PQ Event", true},
};

bool From301(const TFormTesmoForm *Form)
{
    return Form && Form->FirmwareGen() == fgFrom301;
}

std::vector<TNetModule2Page::TMailContent> ContentsOf(bool New)
{
    std::vector<TNetModule2Page::TMailContent> Result;
    for (const auto &C : Contents)
        Result.push_back({C.Name, C.Caption, C.From301Only && !New});
    return Result;
}

// Each text edit takes what the writer sends of its field, so that nothing typed is cut or
// refused when sent.
std::vector<TNetModule2Page::TEditLimit> WriterLimits(bool New)
{
    std::vector<TNetModule2Page::TEditLimit> Result;
    for (const TFieldBinding &B : Bindings) {
        if (const int Chars = TesmoNetModule::TextChars(B.Field, New); Chars > 0)
            Result.push_back({B.Control, Chars});
    }
    return Result;
}

TSettingsImage *ImageOf(TFormTesmoForm *Form)
{
    return Form ? &Form->Settings : nullptr;
}

}  // namespace

TFrameQFN_NetModuleSettings2::TFrameQFN_NetModuleSettings2(TFormDeviceUI *AView)
    : TNetModule2Page(AView, ImageOf(TFormTesmo::DeviceOf(AView)), ContentsOf(From301(TFormTesmo::DeviceOf(AView)))),
      FForm(TFormTesmo::DeviceOf(AView))
{
    setObjectName(QStringLiteral("FrameQFN_NetModuleSettings2"));
    const bool New = From301(FForm);
    LimitEdits(WriterLimits(New));
    FinishPage({"Panel165"});
    LoadSettings();
    findChild<QLineEdit *>(QStringLiteral("EditSMTPUserPassword"))
        ->setToolTip(New ? QStringLiteral("At most 32 chars (ASCII)") : QStringLiteral("At most 12 chars (ASCII)"));
}

void TFrameQFN_NetModuleSettings2::LoadSettings()
{
    LoadBindings(Bindings);
}

void TFrameQFN_NetModuleSettings2::StoreSettings()
{
    StoreBindings(Bindings);
}

void TFrameQFN_NetModuleSettings2::ButtonSetNetModuleSettingsClick()
{
    if (TFormTesmoForm *F = FForm)
        UpdateDevice([F] { return F->WriteNetModuleSettings2(); });
}
