#include "series/varnik/frmQB_THD_total.h"

#include "shell/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

TFrameQB_THD_total::TFrameQB_THD_total(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQB_THD_total"));
    AddReadings(AddPanel(this, "Panel10"),
                {{"THD Volts AN/AB", "LabelTHD_Va"}, {"THD Volts BN/CA", "LabelTHD_Vb"},
                 {"THD Volts CN/BC", "LabelTHD_Vc"}, {"THD Volts Average", "LabelTHD_Vavg"},
                 {"THD I A", "LabelTHD_Ia"}, {"THD I B", "LabelTHD_Ib"},
                 {"THD I C", "LabelTHD_Ic"}, {"THD I Average", "LabelTHD_Iavg"}},
                4);
    // One column per phase.
    AddReadings(AddPanel(this, "PanelTHD_V_part"),
                {{"Odd THD V A", "LabelTHD_Va_odd"}, {"Even THD V A", "LabelTHD_Va_even"},
                 {"Crest Factor V A", "LabelTHD_Va_crest"}, {"THFF V A", "LabelTHD_Va_thff"},
                 {"Odd THD V B", "LabelTHD_Vb_odd"}, {"Even THD V B", "LabelTHD_Vb_even"},
                 {"Crest Factor V B", "LabelTHD_Vb_crest"}, {"THFF V B", "LabelTHD_Vb_thff"},
                 {"Odd THD V C", "LabelTHD_Vc_odd"}, {"Even THD V C", "LabelTHD_Vc_even"},
                 {"Crest Factor V C", "LabelTHD_Vc_crest"}, {"THFF V C", "LabelTHD_Vc_thff"}},
                4);
    AddReadings(AddPanel(this, "PanelTHD_I_part"),
                {{"Odd THD I A", "LabelTHD_Ia_odd"}, {"Even THD I A", "LabelTHD_Ia_even"},
                 {"K Factor I A", "LabelTHD_Ia_K"}, {"Odd THD I B", "LabelTHD_Ib_odd"},
                 {"Even THD I B", "LabelTHD_Ib_even"}, {"K Factor I B", "LabelTHD_Ib_K"},
                 {"Odd THD I C", "LabelTHD_Ic_odd"}, {"Even THD I C", "LabelTHD_Ic_even"},
                 {"K Factor I C", "LabelTHD_Ic_K"}},
                3);
    AddPanelButtom(this);
    FinishCreate({"Panel10", "PanelTHD_I_part", "PanelTHD_V_part"});
}
