/*
 * Builds the real-time metering page from three panels of readings, each given as a caption and
 * the object name of its value label. The panels hold voltages and currents, then powers and power
 * factors, then the remaining quantities. Once the labels exist, one pass over the page styles the
 * values by the suffix of their names. No code here writes a value or reacts to input.
 */
#include "series/pyrel/frmQH_Base.h"

#include "series/pyrel/PyrelPageLayout.h"
#include "shell/controls/PageLayout.h"

#include <QLabel>

TFrameQH_Base::TFrameQH_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQH_Base"));
    // The second string of each pair becomes the value label's name. Keep the "_float" ending on a
    // new reading, or the loop below passes it over.
    PageLayout::AddReadings(PageLayout::AddPanel(this, "Panel1"),
                            {{"Volts AN", "LabelVa_float"}, {"Volts BN", "LabelVb_float"},
                             {"Volts CN", "LabelVc_float"}, {"Volts LN Average", "LabelVnavg_float"},
                             {"Volts AB", "LabelVab_float"}, {"Volts BC", "LabelVbc_float"},
                             {"Volts CA", "LabelVca_float"}, {"Volts LL Average", "LabelVlavg_float"},
                             {"I A", "LabelIa_float"}, {"I B", "LabelIb_float"},
                             {"I C", "LabelIc_float"}, {"I Average", "LabelIavg_float"}},
                            4);
    PageLayout::AddReadings(PageLayout::AddPanel(this, "Panel2"),
                            {{"Watt A", "LabelPa_float"}, {"Watt B", "LabelPb_float"},
                             {"Watt C", "LabelPc_float"}, {"Watt Total", "LabelPsum_float"},
                             {"VAR A", "LabelQa_float"}, {"VAR B", "LabelQb_float"},
                             {"VAR C", "LabelQc_float"}, {"VAR Total", "LabelQsum_float"},
                             {"VA A", "LabelSa_float"}, {"VA B", "LabelSb_float"},
                             {"VA C", "LabelSc_float"}, {"VA Total", "LabelSsum_float"},
                             {"Pwr Factor A", "LabelPFa_float"}, {"Pwr Factor B", "LabelPFb_float"},
                             {"Pwr Factor C", "LabelPFc_float"},
                             {"Pwr Factor Total", "LabelPFavg_float"}},
                            4);
    PageLayout::AddReadings(PageLayout::AddPanel(this, "Panel3"),
                            {{"I N", "LabelIn_float"}, {"Frequency", "LabelF_float"},
                             {"Unbalance V", "LabelU_unbl_float"}, {"Unbalance I", "LabelI_unbl_float"},
                             {"Load Type", "LabelRT_float"}},
                            5);
    // Has to run after the three AddReadings calls, because findChildren returns just the labels
    // that exist by then. It searches nested children too, so labels inside the panels are found.
    // "LabelVa_float" matches the suffix; a label whose name lacks it keeps its look.
    for (QLabel *Value : findChildren<QLabel *>()) {
        if (Value->objectName().endsWith(QLatin1String("_float")))
            PyrelBlueValue(Value);
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel2", "Panel3"});
}
