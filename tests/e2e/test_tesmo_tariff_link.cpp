// The Current Month TOU page of a Tesmo C on a real network connection to the meter simulator,
// below "3.01" and from it: a confirmed preset changes the meter's register pair, and a clear
// writes its tariff's clear register.
#include "TesmoLinkFixture.h"
#include "MouseClick.h"

#include "ScriptedPrompt.h"

#include "shell/device/PageClasses.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpSocket>
#include <QTreeWidget>

namespace {

// Below "2.01": General 0x0100 x20, the demand clear registers, the energy table 0x0200 and the
// demand table 0x0500.
const TTesmoSimMeter TesmoC200 = {
    "FE 5HW102.00230415", 2, "2.00",
    "hr 0x0100 = 1234 5 9600 0 0 0 4000 1000 500 5 0 5 15 0 0 0 0 0 3 1\n"
    "hr 0x0114 = 0*5\n"
    "hr 0x0200 = 0*50\n"
    "hr 0x0500 = 0*120\n"};

// These lines are appended to the Tesmo C image. Each fill covers 240 registers, 0x3500 to 0x35EF
// and 0x3800 to 0x38EF, so the pair the preset test writes, 0x385A, starts at zero between zero
// neighbours.
const QString TesmoC301Tariffs = QStringLiteral(
    "unit 5\n"
    "hr 0x3500 = 0*240\n"
    "hr 0x3800 = 0*240\n");

// Values in a few cells of each block the Current Month TOU page polls: below "2.01" the energy
// table and the demand table (PT 4000/1000 and CT 500/5 of the General block scale the demands);
// from "3.01" the six energy blocks, read as primary energy.
const TTesmoSimMeter TesmoC200Values = {
    "FE 5HW102.00230415", 2, "2.00",
    "hr 0x0100 = 1234 5 9600 0 0 0 4000 1000 500 5 0 5 15 0 0 0 0 0 3 1\n"
    "hr 0x0200 = 0 12345 0*46 1 0\n"
    "hr 0x0500 = 100 0x0F03 0x1C0E 0x1E05 0*104 1500 0x1001 0x0208 0 0*8\n"};

// The zero fills come first because the single pairs are laid over them. Each pair is one signed
// 32-bit number, high word first, counted in tenths. 0x38EE is the last pair of the 240 registers
// from 0x3800, so a read that stopped short of the block's end would miss its value.
const QString TesmoC301Values = QStringLiteral(
    "unit 5\n"
    "hr 0x3500 = 0*240\n"
    "hr 0x3800 = 0*240\n"
    "hr 0x3500 = 0xFFFF 0xFFF6\n"
    "hr 0x359E = 0 777\n"
    "hr 0x35C2 = 0 5\n"
    "hr 0x380A = 1 0\n"
    "hr 0x3878 = 0 20\n"
    "hr 0x38EE = 0 1234\n");

// Holds the steps both firmware generations share; the derived fixtures differ only in the meter
// image they pass down.
class TesmoTariffOnLink : public TesmoLinkTest
{
protected:
    explicit TesmoTariffOnLink(const QString &Image) : TesmoLinkTest(Image) {}

    // Looks the control up anew on each call, since the page changes with the selected tree node.
    // The result is null while there is no view, no page or no child of that type and name, so a
    // wait can poll it before the page exists.
    template <class T = QLabel>
    static T *Control(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // The window on Current Month TOU, once the meter is identified.
    TFormTesmoForm *OpenCurrentMonth(const char *Firmware, const char *PageClass)
    {
        TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Tariffs"));
        // A null return, here and below, leaves it to the caller's ASSERT_NE to end the test.
        if (!Form || !Link.StartPolling())
            return nullptr;
        // The presets answer the password prompt with the meter's password: it must be read.
        if (!WaitFor([&] { return Form->FirmwareText == QLatin1String(Firmware) && Form->View
                                  && Form->View->CurrentPage && !Form->DevicePassword.isEmpty(); }))
            return nullptr;
        QTreeWidget *Tree = Form->View->TreeViewData;
        QTreeWidgetItem *Node = TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Energy > Current Month TOU"));
        if (!Node)
            return nullptr;
        Tree->setCurrentItem(Node);
        // The same tree node leads to a different page class per firmware, TFrameQC_SumTimeEnergy
        // at 2.00 and TFrameQF3_SumTimeEnergy at 3.01, so the class is what tells that the right
        // page is up.
        const bool Shown = WaitFor([&] { return PageIsOfClass(Form->View->CurrentPage, PageClass); });
        return Shown ? Form : nullptr;
    }

    // Password, then the value typed into the preset's input box.
    void Preset(TFormTesmoForm *Form, const char *Label, const QString &Value)
    {
        // The answers are queued before the click, in the order the prompts appear. Both must be
        // used up when the click returns; a prompt that never came would leave its answer pending.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptOK, Value);
        Click(Control(Form, Label));
        EXPECT_EQ(Prompts.pending(), 0);
    }
};

class TesmoC200TariffOnLink : public TesmoTariffOnLink
{
protected:
    TesmoC200TariffOnLink() : TesmoTariffOnLink(TesmoMeterImage(TesmoC200)) {}
};

class TesmoC301TariffOnLink : public TesmoTariffOnLink
{
protected:
    TesmoC301TariffOnLink() : TesmoTariffOnLink(TesmoMeterImage(TesmoC301) + TesmoC301Tariffs) {}
};

// The window on Current Month TOU until every label named shows its text.
class TesmoTariffValuesOnLink : public TesmoTariffOnLink
{
protected:
    using TesmoTariffOnLink::TesmoTariffOnLink;

    struct TCell
    {
        const char *Label;
        const char *Text;
    };

    // Waits until all the cells match at once, then checks them one by one, so that after a
    // timeout the failure names each label that is wrong and the text it had.
    void ExpectCells(const char *Firmware, const char *PageClass, std::initializer_list<TCell> Cells)
    {
        TFormTesmoForm *Form = OpenCurrentMonth(Firmware, PageClass);
        ASSERT_NE(Form, nullptr);
        // A missing label counts as not shown yet, which keeps the wait going instead of
        // dereferencing null.
        const auto AllShown = [&] {
            for (const TCell &Cell : Cells) {
                const QLabel *Label = Control(Form, Cell.Label);
                if (!Label || Label->text() != QLatin1String(Cell.Text))
                    return false;
            }
            return true;
        };
        const bool Shown = WaitFor(AllShown);
        for (const TCell &Cell : Cells) {
            const QLabel *Label = Control(Form, Cell.Label);
            ASSERT_NE(Label, nullptr) << Cell.Label;
            EXPECT_EQ(Label->text(), QLatin1String(Cell.Text)) << Cell.Label;
        }
        EXPECT_TRUE(Shown);
    }
};

class TesmoC200TariffValuesOnLink : public TesmoTariffValuesOnLink
{
protected:
    TesmoC200TariffValuesOnLink() : TesmoTariffValuesOnLink(TesmoMeterImage(TesmoC200Values)) {}
};

class TesmoC301TariffValuesOnLink : public TesmoTariffValuesOnLink
{
protected:
    TesmoC301TariffValuesOnLink() : TesmoTariffValuesOnLink(TesmoMeterImage(TesmoC301) + TesmoC301Values) {}
};

}  // namespace

TEST_F(TesmoC200TariffOnLink, APresetChangesThePairAndClearSharpWritesItsRegister)
{
    TFormTesmoForm *Form = OpenCurrentMonth("2.00", "TFrameQC_SumTimeEnergy");
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Control(Form, "Eq_C_peak") && Control(Form, "Eq_C_peak")->isEnabled(); }));
    // The pair starts at zero, so the 12345 awaited below can only come from the preset.
    ASSERT_EQ(ReadPair(0x0210), 0);

    // Remembers how many requests the simulator has seen, so that the frames looked at later leave
    // out the earlier polling.
    int Mark = int(Sim.requests().size());
    Preset(Form, "Eq_C_peak", QStringLiteral("1234.5"));
    // The register pair counts tenths: 1234.5 is stored as 12345, which is 0x00003039 and gives
    // the data bytes 00 00 30 39 in the frame below.
    ASSERT_TRUE(WaitFor([&] { return ReadPair(0x0210) == 12345; }));
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    {
        const QStringList Sent = Requests(Mark);
        const qsizetype Write = Sent.indexOf(QStringLiteral("05 10 02 10 00 02 04 00 00 30 39"));
        EXPECT_GE(Write, 0);
        // The energy table, 0x32 = 50 registers from 0x0200, must be read again after the write.
        // The search starts behind the write, and a missing read gives -1, which fails the
        // comparison.
        EXPECT_GT(Sent.indexOf(QStringLiteral("05 03 02 00 00 32"), Write + 1), Write);
    }

    Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonClearSharp")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.texts().last(), "Are you sure you want to reset the sharp demand?");
    }
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    const QStringList After = Requests(Mark);
    // One register, 0x0114, gets the value 0x000A.
    const qsizetype Clear = After.indexOf(QStringLiteral("05 10 01 14 00 01 02 00 0A"));
    ASSERT_GE(Clear, 0);
    // The very next request must read the demand table, 0x78 = 120 registers from 0x0500. value()
    // gives an empty string past the end of the list, so a missing read fails the check without an
    // out-of-range access.
    EXPECT_EQ(After.value(Clear + 1), "05 03 05 00 00 78");
    // The pair spans 0x0114 and 0x0115 with the first register in the high word; the shift leaves
    // 0x0114 alone.
    EXPECT_EQ(ReadPair(0x0114) >> 16, 0x000A);
}

TEST_F(TesmoC301TariffOnLink, AnIncrementalPresetChangesItsPair)
{
    TFormTesmoForm *Form = OpenCurrentMonth("3.01", "TFrameQF3_SumTimeEnergy");
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return Control(Form, "LabelEq_exp2_t1") && Control(Form, "LabelEq_exp2_t1")->isEnabled();
    }));
    ASSERT_EQ(ReadPair(0x385A), 0);
    const int Mark = int(Sim.requests().size());
    Preset(Form, "LabelEq_exp2_t1", QStringLiteral("-5"));
    // A negative preset is stored in two's complement: -5 becomes -50 tenths, 0xFFFFFFCE, sent as
    // FF FF FF CE.
    ASSERT_TRUE(WaitFor([&] { return ReadPair(0x385A) == 0xFFFFFFCE; }));
    const QStringList Sent = Requests(Mark);
    EXPECT_TRUE(Sent.contains(QStringLiteral("05 10 38 5A 00 02 04 FF FF FF CE"))) << Sent.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ReadPair(0x3858), 0);   // its neighbours keep their values
    EXPECT_EQ(ReadPair(0x385C), 0);
}

TEST_F(TesmoC200TariffValuesOnLink, TheEnergyAndDemandTablesShowTheMetersValues)
{
    // Energies are tenths: 12345 shows as 1234.5, and the words 1 0 at 0x0230 make 65536, shown as
    // 6553.6. Demands are scaled by the ratios: 100 * (4000/1000) * (500/5) = 40000 W, or 40.00
    // kW, while the current takes only the CT ratio, 1500 * 100 = 150000 mA, or 150.0 A. The three
    // words after a demand hold year, month, day, hour, minute and second, one byte each: 0x0F03
    // 0x1C0E 0x1E05 is 2015-03-28 14:30:05.
    ExpectCells("2.00", "TFrameQC_SumTimeEnergy",
                {{"LabelEp_pos_sharp", "1234.5 kWh"},
                 {"LabelEs_total", "6553.6 kVAh"},
                 {"labelWattSharp", "40.00 kW"},
                 {"labelWattSharpDate", "2015-03-28"},
                 {"labelWattSharpTime", "14:30:05"},
                 {"labelIATotal", "150.0 A"},
                 {"labelIATotalDate", "2016-01-02"},
                 {"labelIATotalTime", "08:00:00"}});
}

TEST_F(TesmoC301TariffValuesOnLink, BothTablesShowTheMetersValuesFromEveryBlock)
{
    // The first cell proves the sign is kept: 0xFFFFFFF6 is -10 tenths, so -1.0 kWh. The fourth
    // proves the high word counts: 1 0 is 65536 tenths. The last cell was given no value and must
    // stay at zero, which shows that a neighbour's value does not spill into it.
    ExpectCells("3.01", "TFrameQF3_SumTimeEnergy",
                {{"LabelEp_imp_t1", "-1.0 kWh"},
                 {"LabelEq_q4_total", "77.7 kvarh"},
                 {"LabelEs_net_t3", "0.5 kVAh"},
                 {"LabelEp_exp2_t1", "6553.6 kWh"},
                 {"LabelEq_q12_t1", "2.0 kvarh"},
                 {"LabelEs_q42_total", "123.4 kVAh"},
                 {"LabelEp_imp_t2", "0.0 kWh"}});
}
