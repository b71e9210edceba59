/*
 * Builds the THD total page from fixed tables of captions and label names, adjusted by the two
 * flags of the layout. The constructor does all the work: it takes the totals, then joins the
 * per-phase tables into one flat list per lower panel, because AddReadings takes a flat list and a
 * count that splits it into columns. The label names are the names under which the readings are
 * created, so changing one in a table changes the name of the label.
 */
#include "shell/pages/THDTotalPage.h"

#include "shell/controls/PageLayout.h"

#include <QFrame>

#include <vector>

using namespace PageLayout;

namespace {

// The fourth current's total comes last.
const TReadingName Totals[] = {
    {"THD Volts AN/AB", "LabelTHD_Va"}, {"THD Volts BN/CA", "LabelTHD_Vb"},
    {"THD Volts CN/BC", "LabelTHD_Vc"}, {"THD Volts Average", "LabelTHD_Vavg"},
    {"THD I A", "LabelTHD_Ia"},         {"THD I B", "LabelTHD_Ib"},
    {"THD I C", "LabelTHD_Ic"},         {"THD I Average", "LabelTHD_Iavg"},
    {"THD I 4", "LabelTHD_I4"},
};

// Per phase: odd THD, even THD, crest factor, THFF.
const TReadingName VoltageParts[3][4] = {
    {{"Odd THD V A", "LabelTHD_Va_odd"}, {"Even THD V A", "LabelTHD_Va_even"},
     {"Crest Factor V A", "LabelTHD_Va_crest"}, {"THFF V A", "LabelTHD_Va_thff"}},
    {{"Odd THD V B", "LabelTHD_Vb_odd"}, {"Even THD V B", "LabelTHD_Vb_even"},
     {"Crest Factor V B", "LabelTHD_Vb_crest"}, {"THFF V B", "LabelTHD_Vb_thff"}},
    {{"Odd THD V C", "LabelTHD_Vc_odd"}, {"Even THD V C", "LabelTHD_Vc_even"},
     {"Crest Factor V C", "LabelTHD_Vc_crest"}, {"THFF V C", "LabelTHD_Vc_thff"}},
};

// Per phase, then the fourth current: odd THD, even THD, K factor.
const TReadingName CurrentParts[4][3] = {
    {{"Odd THD I A", "LabelTHD_Ia_odd"}, {"Even THD I A", "LabelTHD_Ia_even"},
     {"K Factor I A", "LabelTHD_Ia_K"}},
    {{"Odd THD I B", "LabelTHD_Ib_odd"}, {"Even THD I B", "LabelTHD_Ib_even"},
     {"K Factor I B", "LabelTHD_Ib_K"}},
    {{"Odd THD I C", "LabelTHD_Ic_odd"}, {"Even THD I C", "LabelTHD_Ic_even"},
     {"K Factor I C", "LabelTHD_Ic_K"}},
    {{"Odd THD I 4", "LabelTHD_I4_odd"}, {"Even THD I 4", "LabelTHD_I4_even"},
     {"K Factor I 4", "LabelTHD_I4_K"}},
};

}  // namespace

TTHDTotalPage::TTHDTotalPage(TFormDeviceUI *AView, const char *ObjectName,
                             const TTHDTotalLayout &Layout)
    : TPageFrame(AView)
{
    setObjectName(QLatin1String(ObjectName));
    const std::span<const TReadingName> AllTotals(Totals);
    // Leaving off the last of the nine totals drops the fourth current and leaves eight, four for
    // the voltages and four for the currents. This works only while that total stands last in the
    // table.
    AddReadings(AddPanel(this, "Panel10"),
                Layout.FourthCurrent ? AllTotals : AllTotals.first(AllTotals.size() - 1), 4);
    std::vector<TReadingName> Volts;
    // The table holds the crest factor at index 2 and THFF at index 3; the flag swaps just these
    // two, while odd and even THD stay first.
    for (const auto &Phase : VoltageParts) {
        const TReadingName &Crest = Phase[2];
        const TReadingName &Thff = Phase[3];
        if (Layout.ThffBeforeCrest)
            Volts.insert(Volts.end(), {Phase[0], Phase[1], Thff, Crest});
        else
            Volts.insert(Volts.end(), {Phase[0], Phase[1], Crest, Thff});
    }
    // Each phase adds four readings, so a count of 4 gives every phase its own column: twelve
    // readings make three columns.
    AddReadings(AddPanel(this, "PanelTHD_V_part"), Volts, 4);
    std::vector<TReadingName> CurrentRows;
    // Three phases give nine readings and the fourth current makes twelve. With three per phase,
    // the count of 3 below keeps one column for each current.
    for (int I = 0; I < (Layout.FourthCurrent ? 4 : 3); ++I)
        CurrentRows.insert(CurrentRows.end(), std::begin(CurrentParts[I]), std::end(CurrentParts[I]));
    AddReadings(AddPanel(this, "PanelTHD_I_part"), CurrentRows, 3);
    AddPanelButtom(this);
    FinishCreate({"Panel10", "PanelTHD_I_part", "PanelTHD_V_part"});
}
