/*
 * Builds a page with the device and module data, the run-times with their reset buttons, the clock
 * and a status panel. The constructor creates all rows for every model, and LayOut then hides
 * those the model does not have. The commands are connected last, when all buttons exist.
 */
#include "series/tesmo/frmQF3_MeterInfo.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace PageLayout;

TFrameQF3_MeterInfo::TFrameQF3_MeterInfo(TFormDeviceUI *AView) : TTesmoMeterInfoPage(AView)
{
    setObjectName(QStringLiteral("FrameQF3_MeterInfo"));
    QFrame *Panel147 = AddPanel(this, "Panel147");
    AddRows(Panel147, 0,
            {{"Device Type", "LabelDevType"}, {"Hardware Version", "LabelHardVersion"},
             {"Software Version", "LabelSoftVersion"}, {"Release Date", "LabelReleaseDate"},
             {"Manufacturer", "LabelManufacturer"}, {"Model", "LabelModel"},
             {"Options", "LabelOptions"}, {"Serial Number", "LabelSerialNo"}});
    AddRows(Panel147, 1,
            {{"Module Type", "LabelModuleType"}, {"Hardware Version", "LabelMoHardVersion"},
             {"Software Version", "LabelMoSoftVersion"}, {"Release Date", "LabelMoReleaseDate"}});
    QFrame *Panel116 = AddPanel(this, "Panel116");
    AddRows(Panel116, 0,
            {{"Device Total Run-Time", "LabelDevTotalRunTime", "ButtonClearTotalRunTime",
              "Reset Device Total Run-Time"},
             {"Device Run-Time", "LabelDevRunTime", "ButtonClearRunTime", "Reset Device Run-Time"},
             {"Load Run-Time", "LabelLoadRunTime", "ButtonResetLoadTime", "Reset Load Run-Time"}});
    AddClock(Panel116, "01,10,22,80,00,07,0E", true);
    AddStatus();
    AddPanelButtom(this);
    // Has to follow AddStatus and the AddRows calls, since it refers to their rows by name.
    LayOut();
    FinishCreate({"Panel116", "Panel147", "Panel38"});
    ConnectTesmoCommands(this, Form());
}

// The wiring check at the left; the seal state and the tariff beside it, so that without the
// wiring check the seal state stands at the left edge.
void TFrameQF3_MeterInfo::AddStatus()
{
    QFrame *Panel38 = AddPanel(this, "Panel38");
    const int First = FirstRow(Panel38);
    auto *Memo = new QPlainTextEdit(Panel38);
    Memo->setObjectName(QStringLiteral("MemoWiringCheck"));
    Memo->setReadOnly(true);
    Memo->setMaximumHeight(120);
    AddRows(Panel38, 1, {{"Seals Status", "LabelSealStatus"}, {"Current Tariff", "LabelCurrentTariff"}});
    auto *Caption = new QLabel(QStringLiteral("Results of Wiring Check"), Panel38);
    GridOf(Panel38)->addWidget(Caption, First, 0);
    // The memo starts one row below its caption and spans two rows, level with the column of
    // readings beside it.
    GridOf(Panel38)->addWidget(Memo, First + 1, 0, 2, 1);
    // The last column takes the spare width, so the memo and the readings stay together at the
    // left.
    GridOf(Panel38)->setColumnStretch(4, 1);
    // This caption is made by hand and not by AddRows, so it is registered here under the memo's
    // name, the one LayOut passes to SetShown.
    RegisterCaption(QStringLiteral("MemoWiringCheck"), Caption);
}

void TFrameQF3_MeterInfo::LayOut()
{
    // lmC keeps everything, while lmA and lmB lose only the tariff. Any other model value falls to
    // the default and also loses the module data and the wiring check, so a new model needs its
    // own case to show them.
    switch (Model()) {
    case lmA:
    case lmB: SetShown("LabelCurrentTariff", false); break;
    case lmC: break;
    default:
        SetShown("LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelMoReleaseDate "
                 "MemoWiringCheck LabelCurrentTariff",
                 false);
        break;
    }
}
