#include "series/ostrelin/frmQA_THD_total.h"

#include "series/ostrelin/OstrelinPageLayout.h"
#include "series/ostrelin/frmOstrelinForm.h"

#include <QLabel>

// Three currents; a phase's crest factor above its THFF. Its values are blue, as on every other
// reading page of these meters.
TFrameQA_THD_total::TFrameQA_THD_total(TFormDeviceUI *AView)
    : TTHDTotalPage(AView, "FrameQA_THD_total", {false, false})
{
    for (QLabel *Value : findChildren<QLabel *>())
        if (Value->objectName().startsWith(QLatin1String("LabelTHD_")))
            OstrelinBlueValue(Value);
    const auto *Form = qobject_cast<const TFormOstrelinForm *>(Device());
    if (Form && Form->SubType == omS)
        return;
    for (const char *Panel : {"PanelTHD_V_part", "PanelTHD_I_part"})
        findChild<QWidget *>(QLatin1String(Panel))->hide();
}
