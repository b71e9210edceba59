/*
 * Lays out the real-time readings as panels of captioned value labels, each label with an object
 * name of its own and the blue value style. The form's model then decides whether the demand panel
 * is seen.
 */
#include "series/ostrelin/frmQA_Base.h"

#include "series/ostrelin/OstrelinPageLayout.h"
#include "series/ostrelin/frmOstrelinForm.h"

#include <QFrame>

using namespace PageLayout;

TFrameQA_Base::TFrameQA_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQA_Base"));
    // The entries run in fours, three phases and then their average, in step with the 4 passed at
    // the end. An entry added in the middle would break that grouping.
    OstrelinBlueValues(AddReadings(
        AddPanel(this, "Panel1"),
        {{"Volts AN", "LabelVa"}, {"Volts BN", "LabelVb"}, {"Volts CN", "LabelVc"},
         {"Volts LN Average", "LabelVnavg"}, {"Volts AB", "LabelVab"}, {"Volts BC", "LabelVbc"},
         {"Volts CA", "LabelVca"}, {"Volts LL Average", "LabelVlavg"}, {"I A", "LabelIa"},
         {"I B", "LabelIb"}, {"I C", "LabelIc"}, {"I Average", "LabelIavg"}},
        4));
    OstrelinBlueValues(AddReadings(
        AddPanel(this, "Panel2"),
        {{"Watt A", "LabelPa"}, {"Watt B", "LabelPb"}, {"Watt C", "LabelPc"}, {"Watt Total", "LabelPsum"},
         {"VAR A", "LabelQa"}, {"VAR B", "LabelQb"}, {"VAR C", "LabelQc"}, {"VAR Total", "LabelQsum"},
         {"VA A", "LabelSa"}, {"VA B", "LabelSb"}, {"VA C", "LabelSc"}, {"VA Total", "LabelSsum"}},
        4));
    OstrelinBlueValues(AddReadings(
        AddPanel(this, "Panel3"),
        {{"Pwr Factor A", "LabelPFa"}, {"Pwr Factor B", "LabelPFb"}, {"Pwr Factor C", "LabelPFc"},
         {"Pwr Factor Total", "LabelPFsum"}, {"I N", "LabelIn"}, {"Frequency", "LabelFreq"},
         {"Unbalance V", "LabelUnbalV"}, {"Unbalance I", "LabelUnbalI"}, {"Load Type", "LabelLoadType"}},
        4));
    QFrame *Demand = AddPanel(this, "PanelDemand");
    OstrelinBlueValues(AddReadings(Demand,
                                   {{"Dmd Watt Total", "LabelDmdP"}, {"Dmd VAR Total", "LabelDmdQ"},
                                    {"Dmd VA Total", "LabelDmdS"}},
                                   1));
    AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel2", "Panel3", "PanelDemand"});
    // The cast gives null when the device is of another class, and the panel is then hidden as
    // well. Hiding it last, rather than leaving it out, means the demand labels exist whatever the
    // model.
    const auto *Form = qobject_cast<const TFormOstrelinForm *>(Device());
    if (!Form || Form->SubType != omS)
        Demand->hide();
}
