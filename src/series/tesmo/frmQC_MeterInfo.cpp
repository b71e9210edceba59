/*
 * Builds the device information page with the rows of all its models and firmware generations,
 * then lets LayOut hide those that do not apply. LayOut finds rows by their label names, so it
 * runs after the panels are filled.
 */
#include "series/tesmo/frmQC_MeterInfo.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

namespace {

// Label names separated by spaces, the form in which SetShown takes a group of rows.
const char *const ModuleRows = "LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelProfibusAddr";

}  // namespace

TFrameQC_MeterInfo::TFrameQC_MeterInfo(TFormDeviceUI *AView) : TTesmoMeterInfoPage(AView)
{
    setObjectName(QStringLiteral("FrameQC_MeterInfo"));
    QFrame *Panel147 = AddPanel(this, "Panel147");
    AddRows(Panel147, 0,
            {{"Device Type", "LabelDevType"}, {"Hardware Version", "LabelHardVersion"},
             {"Software Version", "LabelSoftVersion"}, {"Release Date", "LabelReleaseDate"},
             {"Serial Number", "LabelSerialNo"}, {"Default Frequency", "LabelSysFreq"}});
    AddRows(Panel147, 1,
            {{"Module Type", "LabelModuleType"}, {"Hardware Version", "LabelMoHardVersion"},
             {"Software Version", "LabelMoSoftVersion"}, {"Pluvex-Profi Address", "LabelProfibusAddr"}});
    QFrame *Panel116 = AddPanel(this, "Panel116");
    AddRows(Panel116, 0,
            {{"Device Run-Time", "LabelDevRunTime", "ButtonClearRunTime", "Reset Device Run-Time"},
             {"Load Run-Time", "LabelLoadRunTime", "ButtonResetLoadTime", "Reset Load Run-Time"}});
    // The head of a register write: seven registers from 0x0184, with 0x0E = 14 data bytes to
    // follow.
    AddClock(Panel116, "01,10,01,84,00,07,0E", true);
    AddPanelButtom(this);
    LayOut();
    FinishCreate({"Panel116", "Panel147"});
    ConnectTesmoCommands(this, Form());
}

// Below "2.01" the module rows go, and the clock too unless the model is a Tesmo C. Later firmware
// loses the default frequency and keeps the module rows on a Tesmo C.
void TFrameQC_MeterInfo::LayOut()
{
    const bool TesmoC = Model() == lmC;
    // Without a Tesmo form the page is laid out like the oldest generation.
    if (!Form() || Form()->FirmwareGen() == fgBefore201) {
        SetShown(ModuleRows, false);
        if (!TesmoC)
            SetShown("LabelDeviceTime GroupBox20 ButtonCaliClock", false);
        return;
    }
    SetShown("LabelSysFreq", false);
    if (!TesmoC)
        SetShown(ModuleRows, false);
}
