/*
 * Builds the page of one row of the TOU table, picked by the class name given to the constructor.
 * The row decides the caption, the shape and block of the energy group, and whether its values can
 * be preset by a click. A click takes the register from the label's Tag and has EnergyPreset turn
 * the typed text into a request. Without a matching row the page has no energy group.
 */
#include "series/pyrel/PyrelTOUPage.h"

#include "series/pyrel/PyrelTOUTables.h"
#include "series/pyrel/frmPyrelForm.h"
#include "series/pyrel/frmQH_RTEnergy.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

QString PyrelTOUCaption(const TPyrelTOURow &Row)
{
    const QString Class = QLatin1String(Row.ClassName);
    QString Caption;
    // The Freeze names must be tested first: a name starting with TFrameQH_MonthTimeEnergyFreeze
    // also starts with TFrameQH_MonthTimeEnergy and would be captioned "Current Month TOU".
    if (Class.startsWith(QLatin1String("TFrameQH_MonthTimeEnergyFreeze")))
        Caption = QStringLiteral("Frozen Current Month TOU");
    else if (Class.startsWith(QLatin1String("TFrameQH_SumTimeEnergyFreeze")))
        Caption = QStringLiteral("Frozen Cumulative TOU");
    else if (Class.startsWith(QLatin1String("TFrameQH_MonthTimeEnergy")))
        Caption = QStringLiteral("Current Month TOU");
    else if (Class.startsWith(QLatin1String("TFrameQH_UltimoTimeEnergy")))
        Caption = QStringLiteral("Prior Month TOU");
    else
        Caption = QStringLiteral("Cumulative TOU");
    // A Phase of 0 adds nothing; 'A' gives, for example, "Cumulative TOU A".
    if (Row.Phase)
        Caption += QStringLiteral(" ") + QLatin1Char(Row.Phase);
    return Caption;
}

}  // namespace

TPyrelTOUPage::TPyrelTOUPage(TFormDeviceUI *AView, const char *ClassName)
    : TTariffPage(AView), FForm(qobject_cast<TFormPyrelForm *>(Device())),
      FRow(PyrelTOURowOfClass(ClassName))
{
    setObjectName(QLatin1String(ClassName + 1));   // the class name without its leading T
    new QVBoxLayout(this);
    QFrame *Panel = AddPanel(this, "Panel1", new QVBoxLayout, true);
    if (FRow) {
        // Stays an empty function for a row that cannot be preset, and is passed on as such.
        std::function<void(TEnergyLabel *)> OnClick;
        if (FRow->Presettable)
            OnClick = [this](TEnergyLabel *Label) { LabelEp_posClick(Label); };
        AddEnergyGroup(Panel, "GroupBoxTOU", PyrelTOUCaption(*FRow), PyrelTOUShape(*FRow), "",
                       FRow->Block, OnClick);
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1"});
}

void TPyrelTOUPage::LabelEp_posClick(const TEnergyLabel *Label)
{
    if (!Label || !FForm || !FRow || !FRow->Presettable)
        return;
    // The lambda holds copies of the form pointer and the register, so building the request does
    // not go through the page.
    TFormPyrelForm *Form = FForm;
    const int Register = Label->Tag;
    EnergyPreset::Run(Form, Label, [Form, Register](const QString &Typed) {
        return QStringList{PyrelEnergyPresetRequest(*Form, Register, Typed)};
    });
}
