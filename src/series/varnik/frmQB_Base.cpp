/*
 * Lays out the live metering page once, in the constructor: named value labels in panels, a table
 * for the analog inputs and the demand reset button, with no values filled in here. The panels are
 * built before FinishCreate is given their names, and the firmware check and the command
 * connections come last, when the widgets they concern exist. The analog input table is built by a
 * loop that derives its label names from stems and row numbers.
 */
#include "series/varnik/frmQB_Base.h"

#include "series/varnik/VarnikPageCommands.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QGridLayout>
#include <QLabel>

using namespace PageLayout;

namespace {

const int AnalogRows = 4;

}  // namespace

TFrameQB_Base::TFrameQB_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQB_Base"));
    AddReadings(AddPanel(this, "Panel147", QStringLiteral("Power Meter")),
                {{"Volts AN", "LabelVa_float"}, {"Volts BN", "LabelVb_float"},
                 {"Volts CN", "LabelVc_float"}, {"Volts LN Average", "LabelVnavg_float"},
                 {"Volts AB", "LabelVab_float"}, {"Volts BC", "LabelVbc_float"},
                 {"Volts CA", "LabelVca_float"}, {"Volts LL Average", "LabelVlavg_float"},
                 {"I A", "LabelIa_float"}, {"I B", "LabelIb_float"}, {"I C", "LabelIc_float"},
                 {"I Average", "LabelIavg_float"}},
                4);
    AddReadings(AddPanel(this, "Panel148"),
                {{"Watt A", "LabelPa_float"}, {"Watt B", "LabelPb_float"},
                 {"Watt C", "LabelPc_float"}, {"Watt Total", "LabelPsum_float"},
                 {"VAR A", "LabelQa_float"}, {"VAR B", "LabelQb_float"}, {"VAR C", "LabelQc_float"},
                 {"VAR Total", "LabelQsum_float"}, {"VA A", "LabelSa_float"},
                 {"VA B", "LabelSb_float"}, {"VA C", "LabelSc_float"}, {"VA Total", "LabelSsum_float"}},
                4);
    QFrame *Panel149 = AddPanel(this, "Panel149");
    AddReadings(Panel149,
                {{"Pwr Factor A", "LabelPFa_float"}, {"Pwr Factor B", "LabelPFb_float"},
                 {"Pwr Factor C", "LabelPFc_float"}, {"Pwr Factor Total", "LabelPFavg_float"},
                 {"I N", "LabelIn_float"}, {"Frequency", "LabelF_float"},
                 {"Unbalance V", "LabelU_unbl_float"}, {"Unbalance I", "LabelI_unbl_float"},
                 {"Load Type", "LabelRT_float"}},
                4);
    // Nine readings in runs of four leave a single one in the third run, so the fourth row there
    // is free for the button; a twelfth reading would land in that row.
    AddButton(Panel149, FirstRow(Panel149) + 3, 5, "ButtonResetDemand", QStringLiteral("Reset Demand"));
    AddReadings(AddPanel(this, "Panel2"),
                {{"Dmd Watt Total", "LabelDmd_Psum_float"}, {"Dmd VAR Total", "LabelDmd_Qsum_float"},
                 {"Dmd VA Total", "LabelDmd_Ssum_float"}},
                1);
    QFrame *PanelDmd_I = AddPanel(this, "PanelDmd_I");
    AddReadings(PanelDmd_I,
                {{"Dmd I A", "LabelDmd_Ia_float"}, {"Dmd I B", "LabelDmd_Ib_float"},
                 {"Dmd I C", "LabelDmd_Ic_float"}},
                1);
    AddAnalogInputPanel();
    AddPanelButtom(this);
    FinishCreate({"Panel147", "Panel148", "Panel149", "Panel2", "PanelDmd_I", "Panel1"});

    auto *Form = qobject_cast<TFormVarnikForm *>(Device());
    // Without a Varnik form there is no firmware to ask, so the panel is hidden just as on a meter
    // below 1.40; it is built either way and keeps its labels.
    PanelDmd_I->setVisible(Form && Form->FirmwareAtLeast("1.40"));
    ConnectVarnikCommands(this, Form);
}

// Name, category, reading and unit of up to four named analog inputs.
void TFrameQB_Base::AddAnalogInputPanel()
{
    QFrame *Panel1 = AddPanel(this, "Panel1", QStringLiteral("Analog Input"));
    const int Top = FirstRow(Panel1);
    const char *const Headings[] = {"Name", "Category", "Reading", "Unit"};
    const char *const Stems[] = {"LabelName", "LabelCategory", "LabelReading", "LabelUnit"};
    for (int Column = 0; Column < 4; ++Column) {
        GridOf(Panel1)->addWidget(new QLabel(QLatin1String(Headings[Column]), Panel1), Top, Column);
        // Rows count from 1 because the headings take row Top, and the same number ends the label
        // name: column 2, row 3 gives LabelReading3.
        for (int Row = 1; Row <= AnalogRows; ++Row)
            AddValue(Panel1, Top + Row, Column,
                     (QByteArray(Stems[Column]) + QByteArray::number(Row)).constData());
    }
}
