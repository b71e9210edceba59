#include "series/tesmo/frmQF3_THD_total.h"

#include "shell/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

// One column per phase in the two lower panels.
TFrameQF3_THD_total::TFrameQF3_THD_total(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQF3_THD_total"));
    AddReadings(AddPanel(this, "Panel10"),
                {{"THD Volts AN/AB", "LabelTHD_Va"}, {"THD Volts BN/CA", "LabelTHD_Vb"},
                 {"THD Volts CN/BC", "LabelTHD_Vc"}, {"THD Volts Average", "LabelTHD_Vavg"},
                 {"THD I A", "LabelTHD_Ia"}, {"THD I B", "LabelTHD_Ib"},
                 {"THD I C", "LabelTHD_Ic"}, {"THD I Average", "LabelTHD_Iavg"},
                 {"THD I 4", "LabelTHD_I4"}},
                4);
    AddReadings(AddPanel(this, "PanelTHD_V_part"),
                {{"Odd THD V A", "LabelTHD_Va_odd"}, {"Even THD V A", "LabelTHD_Va_even"},
                 {"THFF V A", "LabelTHD_Va_thff"}, {"Crest Factor V A", "LabelTHD_Va_crest"},
                 {"Odd THD V B", "LabelTHD_Vb_odd"}, {"Even THD V B", "LabelTHD_Vb_even"},
                 {"THFF V B", "LabelTHD_Vb_thff"}, {"Crest Factor V B", "LabelTHD_Vb_crest"},
                 {"Odd THD V C", "LabelTHD_Vc_odd"}, {"Even THD V C", "LabelTHD_Vc_even"},
                 {"THFF V C", "LabelTHD_Vc_thff"}, {"Crest Factor V C", "LabelTHD_Vc_crest"}},
                4);
    AddReadings(AddPanel(this, "PanelTHD_I_part"),
                {{"Odd THD I A", "LabelTHD_Ia_odd"}, {"Even THD I A", "LabelTHD_Ia_even"},
                 {"K Factor I A", "LabelTHD_Ia_K"}, {"Odd THD I B", "LabelTHD_Ib_odd"},
                 {"Even THD I B", "LabelTHD_Ib_even"}, {"K Factor I B", "LabelTHD_Ib_K"},
                 {"Odd THD I C", "LabelTHD_Ic_odd"}, {"Even THD I C", "LabelTHD_Ic_even"},
                 {"K Factor I C", "LabelTHD_Ic_K"}, {"Odd THD I 4", "LabelTHD_I4_odd"},
                 {"Even THD I 4", "LabelTHD_I4_even"}, {"K Factor I 4", "LabelTHD_I4_K"}},
                3);
    AddPanelButtom(this);
    FinishCreate({"Panel10", "PanelTHD_I_part", "PanelTHD_V_part"});
}
