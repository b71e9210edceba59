/*
 * Builds the live readings page of a Kelvon B: readings, energy and charge counters, inputs and
 * outputs, and the extremes. The constructor creates the panels first and calls LayOut at the end,
 * which shows or hides parts by firmware and data log. A counter label carries the offset of its
 * register pair in Tag; a click on it adds that offset to the energy or charge base and starts the
 * preset for that address.
 */
#include "series/kelvon/frmQKB_RTMetering.h"

#include "series/kelvon/KelvonPageCommands.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr quint16 KelvonEnergyBase = 0x0300;
// Follows directly on the energies: four quantities of two registers take 8, and 0x0300 + 8 =
// 0x0308.
constexpr quint16 KelvonChargeBase = 0x0308;

struct TKelvonPresetRow
{
    const char *Caption;
    const char *Name;
    int Tag;   // the offset of the quantity's register pair
};

// The tags rise by 2 because a quantity fills two registers; they are offsets from the base, not
// indexes into the table.
const TKelvonPresetRow KelvonEnergyRows[] = {
    {"E_imp", "LabelE_imp", 0}, {"E_exp", "LabelE_exp", 2},
    {"E_total", "LabelE_total", 4}, {"E_net", "LabelE_net", 6}};
const TKelvonPresetRow KelvonChargeRows[] = {
    {"Q_imp", "LabelQ_imp", 0}, {"Q_exp", "LabelQ_exp", 2},
    {"Q_total", "LabelQ_total", 4}, {"Q_net", "LabelQ_net", 6}};

}  // namespace

TFrameQKB_RTMetering::TFrameQKB_RTMetering(TFormDeviceUI *AView) : TKelvonRTMeteringPage(AView)
{
    setObjectName(QStringLiteral("FrameQKB_RTMetering"));
    AddReadingsPanel("Panel147");
    AddEnergyPanels();
    AddIOPanel();
    AddMaxMinPanel();
    FinishPage({"Panel147", "Panel4", "PanelCharge", "Panel2", "PanelMaxMin"});
    // Needs the panels and reset buttons to exist, since it finds them by name and uses the result
    // at once.
    LayOut();
}

void TFrameQKB_RTMetering::AddEnergyPanels()
{
    // Energy and charge differ in their names, rows and click handler alone, so one loop builds
    // both. Rows is a reference to an array of exactly four, and a table of another length would
    // not compile.
    const struct
    {
        const char *Panel;
        const TKelvonPresetRow (&Rows)[4];
        const char *Button;
        const char *ButtonCaption;
        void (TFrameQKB_RTMetering::*Click)(TEnergyLabel *);
    } Panels[] = {
        {"Panel4", KelvonEnergyRows, "ButtonClearEnergy", "Reset Energy", &TFrameQKB_RTMetering::EnergyLabelClick},
        {"PanelCharge", KelvonChargeRows, "ButtonClearCharge", "Reset Charge", &TFrameQKB_RTMetering::ChargeLabelClick},
    };
    for (const auto &Item : Panels) {
        QFrame *Panel = PageLayout::AddPanel(this, Item.Panel);
        int Column = 0;
        for (const TKelvonPresetRow &Row : Item.Rows) {
            TEnergyLabel *Label = AddPresetLabel(Panel, 0, Column++, Row.Caption, Row.Name, Row.Tag);
            connect(Label, &TEnergyLabel::Clicked, this, Item.Click);
        }
        PageLayout::AddButton(Panel, 1, 0, Item.Button, QLatin1String(Item.ButtonCaption));
    }
}

void TFrameQKB_RTMetering::AddIOPanel()
{
    QFrame *IO = PageLayout::AddPanel(this, "Panel2");
    AddRelayRows(IO, 0);
    // The inputs share grid rows 0 and 1 with the relay rows, starting at column 2; the analog
    // outputs follow in rows 2 and 3.
    for (int Input = 1; Input <= 2; ++Input) {
        const QByteArray Label = "LabelDI" + QByteArray::number(Input);
        const QByteArray Reset = "SpeedClearDI" + QByteArray::number(Input);
        PageLayout::AddReading(IO, Input - 1, 2, QStringLiteral("DI %1:").arg(Input), Label.constData());
        PageLayout::AddButton(IO, Input - 1, 6, Reset.constData(), QStringLiteral("Reset"))
            ->setToolTip(QStringLiteral("Reset Counter"));
    }
    PageLayout::AddReading(IO, 2, 0, QStringLiteral("Analog Output 1:"), "LabelAO1");
    PageLayout::AddReading(IO, 3, 0, QStringLiteral("Analog Output 2:"), "LabelAO2");
}

void TFrameQKB_RTMetering::AddMaxMinPanel()
{
    auto *Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("PanelMaxMin"));
    auto *Layout = new QVBoxLayout(Panel);
    QTreeWidget *List = PageLayout::NewReportList(
        Panel, "ListViewMaxMin",
        {{"Channel", 140}, {"Maximum", 80}, {"Time Stamp", 120}, {"Minimum", 80}, {"Time Stamp", 120}});
    for (const char *Channel : {"Voltage", "Current", "Watt"}) {
        // Sized to the column count, so that the cells after the channel name start as empty
        // texts.
        QStringList Texts(List->columnCount());
        Texts[0] = QLatin1String(Channel);
        auto *Item = new QTreeWidgetItem(Texts);
        // Starts at 1 to leave the channel name in its normal colour.
        for (int Column = 1; Column < List->columnCount(); ++Column)
            Item->setForeground(Column, QColor(Qt::blue));
        List->addTopLevelItem(Item);
    }
    KeepRowSet(List);
    List->header()->setSectionsClickable(false);
    Layout->addWidget(List);
    auto *Reset = new QPushButton(QStringLiteral("Reset Max and Min "), Panel);
    Reset->setObjectName(QStringLiteral("ButtonClearMaxandMin"));
    Layout->addWidget(Reset, 0, Qt::AlignLeft);
    // Relies on the page's own layout being a QVBoxLayout; with another kind the cast would give
    // null.
    qobject_cast<QVBoxLayout *>(layout())->addWidget(Panel);
}

// Below "2.01" the meter has no charges, counters or extremes; from it the extremes come with
// the data log.
void TFrameQKB_RTMetering::LayOut()
{
    const TFormKelvonForm *F = Form();
    // False without a form as well, so a true value also guarantees that F can be used in the
    // data-log test below.
    const bool NewFirmware = F && F->FirmwareAtLeast(KelvonNewFirmware);
    for (const char *Name : {"PanelCharge", "SpeedClearDI1", "SpeedClearDI2"})
        findChild<QWidget *>(QLatin1String(Name))->setVisible(NewFirmware);
    findChild<QWidget *>(QStringLiteral("PanelMaxMin"))->setVisible(NewFirmware && F->DataLogPresent);
}

void TFrameQKB_RTMetering::EnergyLabelClick(TEnergyLabel *Label)
{
    // For E_net the tag is 6, which gives 0x0306. The sum is an int, hence the cast back to a
    // 16-bit address.
    PresetKelvonEnergy(Form(), Label, quint16(KelvonEnergyBase + Label->Tag));
}

void TFrameQKB_RTMetering::ChargeLabelClick(TEnergyLabel *Label)
{
    // Same scheme from the charge base: Q_net with tag 6 gives 0x030E.
    PresetKelvonCharge(Form(), Label, quint16(KelvonChargeBase + Label->Tag));
}
