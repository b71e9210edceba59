#include "series/pyrel/frmQH_THD_total.h"

#include "series/pyrel/frmPyrelForm.h"

// Three currents; a voltage phase's crest factor above its THFF.
TFrameQH_THD_total::TFrameQH_THD_total(TFormDeviceUI *AView)
    : TTHDTotalPage(AView, "FrameQH_THD_total", {false, false})
{
    const auto *Form = qobject_cast<const TFormPyrelForm *>(Device());
    if (!Form || Form->Model() != xmC)
        return;
    for (const char *Panel : {"PanelTHD_V_part", "PanelTHD_I_part"})
        findChild<QWidget *>(QLatin1String(Panel))->hide();
}
