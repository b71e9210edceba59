#include "series/tesmo/frmQFN_NetModuleSettings2.h"

#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

#include <QLineEdit>

#include <string_view>
#include <vector>

namespace {

std::span<const TFieldBinding> Bindings()
{
    static const QVector<TFieldBinding> List =
        SettingsKeyRows::Bindings(TesmoCodings(), TesmoNetModuleRows(), {TTesmoGroup::NetModule2});
    return List;
}

// The row a control of the page edits.
const TTesmoKeyRow *RowOf(const char *Control)
{
    for (const TTesmoKeyRow &Row : TesmoNetModuleRows())
        if (Row.Control && std::string_view(Row.Control) == Control)
            return &Row;
    return nullptr;
}

// The mail contents in field order; a module below "3.01" lacks those its map holds no bit of.
const struct
{
    const char *Name;
    const char *Caption;
} Contents[] = {
    {"CheckRealTimeMetering", "Meter Parameter"}, {"CheckEnergy", "Energy"},
    {"CheckHarmonics", "Harmonics"},              {"CheckSequence", "Sequence"},
    {"CheckMaxandMin", "Max and Min"},            {"CheckAlarmRecord", "Alarm Record"},
    {"CheckSOERecord", "SOE Record"},             {"CheckPQRecord", "PQ Record"},
    {"CheckAlarmEvent", "Alarm Event"},           {"CheckSOEEvent", "SOE Event"},
    {"CheckPQEvent", "PQ Event"},
};

bool From301(const TFormTesmoForm *Form)
{
    return Form && Form->FirmwareGen() == fgFrom301;
}

std::vector<TNetModule2Page::TMailContent> ContentsOf(bool New)
{
    std::vector<TNetModule2Page::TMailContent> Result;
    for (const auto &C : Contents)
        Result.push_back({C.Name, C.Caption, RowOf(C.Name)->RegisterIn(New) == 0});
    return Result;
}

// The characters the writer sends of the text a control edits; 0 for no text.
int TextChars(const char *Control, bool New)
{
    const TTesmoKeyRow *Row = RowOf(Control);
    return Row && Row->Coding == TTesmoWordKind::Text ? 2 * Row->WordsIn(New) : 0;
}

// Each text edit takes what the writer sends of its field, so that nothing typed is cut or
// refused when sent.
std::vector<TNetModule2Page::TEditLimit> WriterLimits(bool New)
{
    std::vector<TNetModule2Page::TEditLimit> Result;
    for (const TFieldBinding &B : Bindings()) {
        if (const int Chars = TextChars(B.Control, New); Chars > 0)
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
        ->setToolTip(QStringLiteral("At most %1 chars (ASCII)").arg(TextChars("EditSMTPUserPassword", New)));
}

void TFrameQFN_NetModuleSettings2::LoadSettings()
{
    LoadBindings(Bindings());
}

void TFrameQFN_NetModuleSettings2::StoreSettings()
{
    StoreBindings(Bindings());
}

void TFrameQFN_NetModuleSettings2::ButtonSetNetModuleSettingsClick()
{
    if (TFormTesmoForm *F = FForm)
        UpdateDevice([F] { return F->WriteNetModuleSettings2(); });
}
