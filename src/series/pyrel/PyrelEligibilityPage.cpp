/*
 * Builds a page of voltage eligibility readings from a list of groups. The constructor makes one
 * panel per group, in list order, and each panel gets the same nine readings from one table, with
 * label names put together from the group's stem and suffix. The value labels are created here
 * without readings in them, so their names are the link to the code that fills them.
 */
#include "series/pyrel/PyrelEligibilityPage.h"

#include "series/pyrel/PyrelPageLayout.h"
#include "shell/controls/PageLayout.h"

#include <QByteArray>
#include <QFrame>
#include <QLabel>

#include <vector>

namespace {

struct TPyrelEligibilityValue
{
    const char *Caption;   // nullptr: the group's own caption
    const char *Quantity;
};

// Down the first column the run time and the times, down the second the ratios.
const TPyrelEligibilityValue PyrelEligibilityValues[] = {
    {nullptr, "VRunTime"},
    {"Volts AN/AB Elig. Time", "VaETime"},
    {"Volts BN/BC Elig. Time", "VbETime"},
    {"Volts CN/CA Elig. Time", "VcETime"},
    {"Three-Phase V Elig. Time", "VETime"},
    {"Volts AN/AB Elig. Ratio", "VaERatio"},
    {"Volts BN/BC Elig. Ratio", "VbERatio"},
    {"Volts CN/CA Elig. Ratio", "VcERatio"},
    {"Three-Phase V Elig. Ratio", "VERatio"},
};

void PyrelAddEligibilityGroup(QWidget *Page, int Index, const TPyrelEligibilityGroup &Group)
{
    // Index counts from 0 and the panel names from 1, so the first group gets "Panel1".
    const QByteArray PanelName = "Panel" + QByteArray::number(Index + 1);
    QFrame *Panel = PageLayout::AddPanel(Page, PanelName.constData());
    const QByteArray Stem = QByteArray("Label") + Group.Stem;
    std::vector<QByteArray> Names;
    // With the stem "Day" and the suffix "_frz", the entry "VaETime" becomes
    // "LabelDayVaETime_frz".
    for (const TPyrelEligibilityValue &Value : PyrelEligibilityValues)
        Names.push_back(Stem + Value.Quantity + Group.Suffix);
    // Items holds bare pointers into the strings of Names, so Names must stay alive and unchanged
    // until AddReadings has returned.
    std::vector<PageLayout::TReadingName> Items;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        const char *Caption = PyrelEligibilityValues[I].Caption;
        Items.push_back({Caption ? Caption : Group.Caption, Names[I].constData()});
    }
    const int First = PageLayout::FirstRow(Panel);
    for (const PageLayout::TReading &Reading : PageLayout::AddReadings(Panel, Items, 5))
        PyrelBlueValue(Reading.Value);
    if (!Group.EndedAtCaption)
        return;
    // The nine readings run five to a column, in rows First to First + 4, so the end of the period
    // goes in the row below them.
    const QByteArray EndedAt = Stem + "VERecTime" + Group.Suffix;
    PyrelBlueValue(PageLayout::AddReading(Panel, First + 5, 0, QLatin1String(Group.EndedAtCaption),
                                          EndedAt.constData())
                       .Value);
}

}  // namespace

TPyrelEligibilityPage::TPyrelEligibilityPage(TFormDeviceUI *AView, const char *ObjectName,
                                             std::initializer_list<TPyrelEligibilityGroup> Groups)
    : TPageFrame(AView)
{
    setObjectName(QLatin1String(ObjectName));
    int Index = 0;
    for (const TPyrelEligibilityGroup &Group : Groups)
        PyrelAddEligibilityGroup(this, Index++, Group);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel2", "Panel3", "Panel4"});
}
