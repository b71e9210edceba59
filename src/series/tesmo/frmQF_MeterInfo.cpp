/*
 * Builds the device information page with the rows of all models it serves, then hides those that
 * the model or firmware lacks. The register map also decides which clock request is used. Hiding
 * works by control names, so it follows the building of both panels.
 */
#include "series/tesmo/frmQF_MeterInfo.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

namespace {

// Names are separated by blanks and must match those given to AddRows in the constructor.
const char *const ModuleRows = "LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelProfibusAddr";

bool OldMap(const TFormTesmoForm *Form)
{
    // A missing form counts as the old map.
    return !Form || Form->FirmwareGen() == fgBefore201;
}

}  // namespace

TFrameQF_MeterInfo::TFrameQF_MeterInfo(TFormDeviceUI *AView) : TTesmoMeterInfoPage(AView)
{
    setObjectName(QStringLiteral("FrameQF_MeterInfo"));
    QFrame *Panel120 = AddPanel(this, "Panel120");
    AddRows(Panel120, 0,
            {{"Device Type", "LabelDevName"}, {"Hardware Version", "LabelFirmVersion"},
             {"Software Version", "LabelSoftVersion"}, {"Release Date", "LabelReleaseDate"},
             {"Serial Number", "LabelSerialNo"}, {"Default Frequency", "LabelSysFreq"}});
    // TFormTesmo::ShowProfibusAddress finds the module type and address labels by these names.
    AddRows(Panel120, 1,
            {{"Module Type", "LabelModuleType"}, {"Hardware Version", "LabelMoHardVersion"},
             {"Software Version", "LabelMoSoftVersion"}, {"Pluvex-Profi Address", "LabelProfibusAddr"}});
    QFrame *Panel116 = AddPanel(this, "Panel116");
    AddRows(Panel116, 0,
            {{"Device Run-Time", "LabelDevRunTime", "ButtonClearRunTime", "Reset Device Run-Time"},
             {"Device Temperature", "LabelDevTemp"},
             {"Load Run-Time", "LabelLoadRunTime", "ButtonClearLoadRunTime", "Reset Load Run-Time"}});
    // Below "2.01" the clock has no weekday register.
    if (OldMap(Form()))
        AddClock(Panel116, "01,10,01,84,00,06,0C", false);
    else
        AddClock(Panel116, "01,10,01,84,00,07,0E", true);
    AddPanelButtom(this);
    FinishCreate({"Panel116", "Panel120"});
    LayOut();
    ConnectTesmoCommands(this, Form());
}

// On the old map a Tesmo B loses the module rows and the temperature, while the other model keeps
// the temperature but loses release date, serial number, load run time and clock. On the later map
// both lose frequency and temperature, and only the Tesmo B keeps the module rows.
void TFrameQF_MeterInfo::LayOut()
{
    const bool TesmoB = Model() == lmB;
    if (OldMap(Form())) {
        SetShown(ModuleRows, false);
        if (TesmoB)
            SetShown("LabelDevTemp", false);
        else
            SetShown("LabelReleaseDate LabelSerialNo LabelLoadRunTime LabelDeviceTime GroupBox20 "
                     "ButtonClearLoadRunTime ButtonCaliClock",
                     false);
        // Without this return the default frequency, which the old map shows, would be hidden
        // below.
        return;
    }
    SetShown("LabelSysFreq LabelDevTemp", false);
    if (!TesmoB)
        SetShown(ModuleRows, false);
}
