/*
 * Adds a module-type panel to the shared I/O module settings page and turns its two lists into
 * device requests. The button handler hands ModuleTypeRequests' result to RunConfirmedCommand; the
 * requests are built from the widgets, which are found by object name, so the names given in
 * BuildModuleTypePanel and those looked up later must agree. The form's model decides the function
 * code of the writes.
 */
#include "series/varnik/frmQB_IOModules1Settings.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/controls/ValueLabels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Reads three registers from 0xF200, which covers both registers written below, 0xF200 and 0xF202.
const char *const TypeReadBack = "01,03,F2,00,00,03";

// The code of a position's list: the item's code, none for no item or a disabled list.
QString CodeOf(const QComboBox *Combo, const QWidget *Page, const char *First, const char *Second)
{
    // Asking relative to the page ignores a disabled page itself: only the list, or a parent
    // between it and the page, can drop the code.
    if (!Combo || !Combo->isEnabledTo(Page))
        return QString();
    switch (Combo->currentIndex()) {
    case 0: return QLatin1String(First);
    case 1: return QLatin1String(Second);
    default: return QString();
    }
}

}  // namespace

TFrameQB_IOModules1Settings::TFrameQB_IOModules1Settings(TFormDeviceUI *AView)
    : TVarnikIOModulesSettingsPage(AView, 1, "Panel20")
{
    setObjectName(QStringLiteral("FrameQB_IOModules1Settings"));
    BuildModuleTypePanel();
    FinishModulesPage({"Panel20", "Panel1"});
}

void TFrameQB_IOModules1Settings::BuildModuleTypePanel()
{
    QFrame *Panel = PageLayout::AddPanel(this, "Panel1");
    SettingsLayout::AddCombo(Panel, 0, QStringLiteral("I/O Module 1_ Type:"), "ComboIOM1_Type",
                             {QStringLiteral("Pluvex-IO11"), QStringLiteral("Pluvex-IO12")});
    SettingsLayout::AddCombo(Panel, 1, QStringLiteral("I/O Module 3_ Type:"), "ComboIOM3_Type",
                             {QStringLiteral("Pluvex-IO31"), QStringLiteral("Pluvex-IO32")});
    // This hidden label is storage, not display: its text is the second half of the third
    // position's code.
    SettingsLayout::AddLabel(Panel, QString(), 1, 2, "LabelIOM3_AIFlag")->setVisible(false);
    auto *Send = PageLayout::AddButton(Panel, 2, 1, "ButtonModuleType", QStringLiteral("Update Device"));
    connect(Send, &QPushButton::clicked, this, &TFrameQB_IOModules1Settings::ButtonModuleTypeClick);
}

QStringList TFrameQB_IOModules1Settings::ModuleTypeRequests() const
{
    const int Model = Form() ? Form()->SubType : imBase;
    // No form counts as imBase and gets B0; the range test needs imA to imC to stay consecutive in
    // the enumeration.
    const QString Function = Model >= imA && Model <= imC ? QStringLiteral("6A") : QStringLiteral("B0");
    auto Write = [&Function](const char *Register, const QString &Code) {
        return QStringLiteral("01,%1,F2,%2,00,01,02").arg(Function, QLatin1String(Register))
            + FormatHexText(Code, 1);
    };
    QStringList Requests;
    const QString First = CodeOf(findChild<QComboBox *>(QStringLiteral("ComboIOM1_Type")), this, "A0", "D0");
    if (!First.isEmpty())
        Requests << Write("00", First);
    const auto *FlagLabel = findChild<QLabel *>(QStringLiteral("LabelIOM3_AIFlag"));
    const QString Flag = TValueLabels::TextOf(FlagLabel);
    const QString Third = CodeOf(findChild<QComboBox *>(QStringLiteral("ComboIOM3_Type")), this, "C", "F");
    // The list gives only one hex digit and the flag the rest: "C" with a flag of "1" makes "C1".
    // Without the flag the code would be incomplete, so the write is left out.
    if (!Third.isEmpty() && !Flag.isEmpty())
        Requests << Write("02", Third + Flag);
    Requests << QLatin1String(TypeReadBack);
    return Requests;
}

void TFrameQB_IOModules1Settings::ButtonModuleTypeClick()
{
    RunConfirmedCommand(Device(), UpdateQuestion(), ModuleTypeRequests());
}
