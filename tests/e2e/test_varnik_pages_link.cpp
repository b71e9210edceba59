// The reading pages of a Varnik window on a real connection to the meter simulator: what the
// meter holds arrives on the pages as the user reads it, and a relay button switches the meter's
// relay.
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Registers a Varnik A at unit 5 answers to its identification, to the reads of its General page
// and to the reads of the pages below. Its PT is 10000 V / 100 V and its CT 200 A / 5 A; it
// reports secondary readings.
QString MeterImage(const char *IdentWords)
{
    // Each identification word packs two ASCII characters, high byte first. PT1 takes two
    // registers, 0x1005 and 0x1006, in tenths of a volt: 0x000186A0 is 100000, so 10000.0 V. The
    // floats at 0x4000 and their zero runs fill exactly 72 (0x48) registers, the length of the
    // real-time poll; keep that total when changing a value.
    return QStringLiteral("unit 5\nhr 0xF000 = ") + QLatin1String(IdentWords)
        + QStringLiteral(
              "\n"
              "hr 0xF112 = 0 0 0\n"
              "hr 0xF1F0 = 0 0\n"
              "hr 0x0FFD = 0*3\n"
              "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
              "hr 0x1038 = 0\n"
              "hr 0x102E = 0 0 0 0 0 0 0x0001 0xE240 0x0005 253\n"
              "hr 0x103F = 0 2024 3 10 12 34 56\n"
              "hr 0xFF00 = 126\n"
              "hr 0x109E = 0*40\n"
              "hr 0x4000 = float:50 float:57.7 float:57.7 float:57.7 float:57.7 float:100 float:100 "
              "float:100 float:100 float:2.5 float:2.5 float:2.5 float:2.5 0*2 float:500 float:500 "
              "float:500 float:1500 0*16 float:0.9 float:0.9 float:0.9 float:0.9 0*4 float:76 0*6\n"
              "hr 0x4600 = 0*6\n"
              "hr 0x4381 = 0*24\n"
              "hr 0x4349 = 0*56\n"
              // Modules "A0120110" and "C1" in slots 1 and 3, a network module in slot 7.
              "hr 0xF009 = 0x4130 0x3132 0x3031 0x3130 0*4 0x4331 0*3 0*12 0x4530 0x3330 0x3033 0x3031 0*4\n"
              "hr 0xF040 = 0x534E 0x2D32 0x3032 0x342D 0x3030 0x3432 0*10\n"
              "coil 0 = 0 0 0 0 0 0 0 0\n"
              "di 0 = 0*28\n");
}

// "CB 2HW103.01230415" and "CB 2HW101.30230415".
const char *const Firmware301 = "0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135";
// Differs from Firmware301 in the fifth and sixth words alone: 0x312E 0x3330 spell "1.30" where
// the other has "3.01".
const char *const Firmware130 = "0x4342 0x2032 0x4857 0x3130 0x312E 0x3330 0x3233 0x3034 0x3135";

// Controls are found by object name on whichever page is current at the call, so after Select a
// test must wait for the new page's values before it reads them.
class VarnikPagesOnLink : public VarnikLinkTest
{
protected:
    // The defaults let TEST_F build this fixture without arguments; the derived fixtures change
    // just the firmware or the kind of link and keep the rest of the image.
    explicit VarnikPagesOnLink(const char *Ident = Firmware301,
                               TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(MeterImage(Ident), Kind)
    {
    }

    // A Varnik A window, polled, identified, its view rebuilt for the meter and on the
    // Real-Time Metering page.
    TFormVarnikForm *Identified(const char *Firmware)
    {
        // The address 5 has to match "unit 5" in the image, or the simulator has no registers for
        // this window.
        TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Feeder"));
        // ASSERT_ macros need a function that returns void, so the failure is recorded here and
        // the null return leaves it to the caller's ASSERT_NE to end the test.
        EXPECT_NE(Form, nullptr);
        if (!Form || !Link.StartPolling())
            return nullptr;
        // The view is rebuilt once the meter is identified, so the view is tested on every pass
        // before its page is touched. A filled frequency label shows that a first reading has
        // arrived, not just that the page exists.
        const bool Shown = WaitFor([&] {
            return Form->FirmwareText == QLatin1String(Firmware) && Form->View
                && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base")
                && !Label(Form, "LabelF_float").isEmpty();
        });
        EXPECT_TRUE(Shown) << Form->FirmwareText.toStdString();
        return Shown ? Form : nullptr;
    }

    // Selects a Readings node as the user does.
    static void Select(TFormVarnikForm *Form, const char *Path)
    {
        // Changing the current item is what switches the page; the meter's answers come later.
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    // Gives null while there is no view or page, or when no child has both this name and type T.
    // Ask for QWidget when just the hidden or enabled state matters.
    template <class T = QLabel>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // A missing label and a blank one both give an empty string. That suits a WaitFor condition,
    // but an empty result does not prove that the label exists.
    static QString Label(TFormVarnikForm *Form, const char *Name)
    {
        const QLabel *L = Control(Form, Name);
        return L ? L->text() : QString();
    }

    // The label must already be on the page, since there is no null test here; call this after a
    // wait has seen the page filled.
    static QColor Colour(TFormVarnikForm *Form, const char *Name)
    {
        return Control(Form, Name)->palette().color(QPalette::WindowText);
    }
};

class VarnikOldPagesOnLink : public VarnikPagesOnLink
{
protected:
    VarnikOldPagesOnLink() : VarnikPagesOnLink(Firmware130) {}
};

class VarnikRelayOnSerialLink : public VarnikPagesOnLink
{
protected:
    VarnikRelayOnSerialLink() : VarnikPagesOnLink(Firmware301, TVarnikLinkKind::Rtu) {}
};

}  // namespace

TEST_F(VarnikPagesOnLink, RealTimeMeteringShowsTheMetersReadingsScaledByItsRatios)
{
    TFormVarnikForm *Form = Identified("3.01");
    ASSERT_NE(Form, nullptr);
    // The PT ratio is 10000 / 100 = 100 and the CT ratio 200 / 5 = 40. So 57.7 V becomes 5770.0 V,
    // 2.5 A becomes 100.00 A, and 500 W times 4000 becomes 2000.00 kW. The "L" is the float 76,
    // its ASCII code.
    const std::pair<const char *, const char *> Readings[] = {
        {"LabelF_float", "50.00 Hz"},     {"LabelVa_float", "5770.0 V"},
        {"LabelVab_float", "10000 V"},    {"LabelIc_float", "100.00 A"},
        {"LabelPa_float", "2000.00 kW"},  {"LabelPsum_float", "6000.00 kW"},
        {"LabelPFavg_float", "0.900"},    {"LabelRT_float", "L"},
        {"LabelDmd_Ia_float", "0.0000 A"},
    };
    // The demand currents come from a read of their own, at 0x4600, so the frequency that
    // Identified waited for does not mean they have arrived.
    ASSERT_TRUE(WaitFor([&] { return Label(Form, "LabelDmd_Ia_float") == "0.0000 A"; }));
    for (const auto &[Name, Text] : Readings)
        EXPECT_EQ(Label(Form, Name), Text) << Name;
    EXPECT_FALSE(Control<QWidget>(Form, "PanelDmd_I")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(Form, "ButtonResetDemand")->isEnabled());
}

TEST_F(VarnikPagesOnLink, DeviceInformationShowsTheModelVersionsAndModules)
{
    TFormVarnikForm *Form = Identified("3.01");
    ASSERT_NE(Form, nullptr);
    Select(Form, "Device Information");
    // Rows count from 0, so item 6 is slot 7. Serial number and modules lie in separate register
    // ranges, hence the wait for both.
    ASSERT_TRUE(WaitFor([&] {
        const auto *Modules = Control<QTreeWidget>(Form, "ListViewModule");
        return Label(Form, "LabelSerialNo") == "SN-2024-0042" && Modules
            && Modules->topLevelItem(6)->text(0) == "E0 (Pluvex-Net)";
    }));
    // These four labels are cut from one string, "CB 2HW103.01230415": model "CB 2", hardware
    // "HW10", software "3.01" and date "230415".
    EXPECT_EQ(Label(Form, "LabelDevName"), "CB 2 (Varnik A)");
    EXPECT_EQ(Label(Form, "LabelFirmVersion"), "HW10");
    EXPECT_EQ(Label(Form, "LabelSoftVersion"), "3.01");
    EXPECT_EQ(Label(Form, "LabelReleaseDate"), "2023-04-15");
    EXPECT_TRUE(Control(Form, "LabelSysFreq")->isHidden());
    const auto *Modules = Control<QTreeWidget>(Form, "ListViewModule");
    // A slot has four words, eight characters: "A0120110" is type A0, then 120 and 110, shown as
    // 1.20 and 1.10. Slot 3 holds a type with zeros after it, so its versions stay blank.
    const QStringList Rows[] = {{"A0 (Pluvex-IO11)", "1.20", "1.10"}, {"", "", ""},
                                {"C1 (Pluvex-IO31 (A))", "", ""}};
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            EXPECT_EQ(Modules->topLevelItem(Row)->text(Column), Rows[Row].at(Column)) << Row << Column;
    EXPECT_EQ(Modules->topLevelItem(6)->text(1), "3.00");
    EXPECT_EQ(Modules->topLevelItem(6)->text(2), "3.01");
    EXPECT_EQ(Form->ModelCodeText, "CB 2");
}

TEST_F(VarnikPagesOnLink, SystemStatusShowsTheClockAndTheModules)
{
    TFormVarnikForm *Form = Identified("3.01");
    ASSERT_NE(Form, nullptr);
    Select(Form, "System Status");
    ASSERT_TRUE(WaitFor([&] {
        return Label(Form, "LabelDevClock") == "2024-03-10 12:34:56, SUN"
            && Label(Form, "LabelProfibusAddr") == "126" && Label(Form, "LabelSealStatus") == "Sealed";
    }));
    // Registers 0x1034 and 0x1035 form 0x0001E240, which is 123456 hundredths of an hour.
    EXPECT_EQ(Label(Form, "LabelDevRunTime"), "1234.56 Hours");
    const QColor Lime(0, 255, 0), Red(Qt::red);
    // The presence word at 0x1036 is 0x0005: bits 0 and 2 are set, which are the first and third
    // modules in this order.
    const std::pair<const char *, bool> Modules[] = {{"LabelM11Status", true}, {"LabelM12Status", false},
                                                     {"LabelM21Status", true}, {"LabelM22Status", false},
                                                     {"LabelM31Status", false}, {"LabelM32Status", false}};
    for (const auto &[Name, Present] : Modules) {
        EXPECT_EQ(Label(Form, Name), Present ? "Available" : "Not Available") << Name;
        EXPECT_EQ(Colour(Form, Name), Present ? Lime : Red) << Name;
    }
    EXPECT_EQ(Colour(Form, "LabelSealStatus"), Red);
    EXPECT_TRUE(Control(Form, "LabelDevTemp")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(Form, "ButtonCaliClock")->isEnabled());
    // The clock block goes on being polled.
    const int Mark = int(Sim.requests().size());
    // Counting from Mark leaves out the reads that first filled the page, so a match proves a
    // repeated poll.
    EXPECT_TRUE(WaitFor([&] { return Requests(Mark).contains("05 03 10 3F 00 07"); }));
}

TEST_F(VarnikOldPagesOnLink, AMeterBelow140HasNoCurrentDemandPanel)
{
    TFormVarnikForm *Form = Identified("1.30");
    ASSERT_NE(Form, nullptr);
    EXPECT_TRUE(Control<QWidget>(Form, "PanelDmd_I")->isHidden());
    EXPECT_EQ(Label(Form, "LabelVa_float"), "5770.0 V");
    // The image still holds registers at 0x4600, so the meter could answer; the window itself must
    // not ask. The whole request log is searched, from the start of the link.
    EXPECT_FALSE(Requests().contains("05 03 46 00 00 06"));
}

TEST_F(VarnikRelayOnSerialLink, ARelayButtonSwitchesTheMetersRelayAndTheLabelFollows)
{
    TFormVarnikForm *Form = Identified("3.01");
    ASSERT_NE(Form, nullptr);
    Select(Form, "I/O Modules *1");
    // The button being enabled and the label showing "OFF" mean the coils have been read, so a
    // later "ON" is a real change.
    ASSERT_TRUE(WaitFor([&] {
        const auto *Relay = Control<QPushButton>(Form, "SpeedM11_RO1");
        return Relay && Relay->isEnabled() && Label(Form, "LabelM11_RO1") == "OFF";
    }));
    ScriptedPrompt Prompts;
    // The answer is queued before the click because the question is asked while click() runs.
    Prompts.reply(PromptYes);
    const int Mark = int(Sim.requests().size());
    Control<QPushButton>(Form, "SpeedM11_RO1")->click();
    EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to switch Relay 111 on?"});
    ASSERT_TRUE(WaitFor([&] { return Label(Form, "LabelM11_RO1") == "ON"; }));
    EXPECT_EQ(Colour(Form, "LabelM11_RO1"), QColor(Qt::red));
    const QStringList Sent = Requests(Mark);
    // Function 05 writes one coil: address 0, with FF 00 for on.
    const qsizetype Write = Sent.indexOf("05 05 00 00 FF 00");
    ASSERT_GE(Write, 0) << Sent.join(QLatin1Char('|')).toStdString();
    // The next request reads all eight coils back, so the label's "ON" comes from the meter and
    // not from the click. The wait for "ON" above ensures this read is already in the log.
    EXPECT_EQ(Sent.at(Write + 1), "05 01 00 00 00 08");
    EXPECT_EQ(Label(Form, "LabelM11_RO2"), "OFF");
}
