// The Tesmo view's page trees by model and register map, the pages their nodes open, and the
// page factory's classes.
#include "TesmoViewFixture.h"

#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPageFactory.h"
#include "series/tesmo/TesmoPageTrees.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

// A tree as text: top-level nodes joined by "; ", children in brackets joined by ", ".
QString TreeText(const QTreeWidget &Tree)
{
    // Reads column 0 of two levels; a deeper level would not appear in the text. An Energy node
    // with two children comes out as "Energy (Real-Time, Current Month TOU)", a node without
    // children has no brackets, and an empty tree gives an empty text.
    QStringList Nodes;
    for (int I = 0; I < Tree.topLevelItemCount(); ++I) {
        const QTreeWidgetItem *Node = Tree.topLevelItem(I);
        QString Text = Node->text(0);
        QStringList Children;
        for (int C = 0; C < Node->childCount(); ++C)
            Children << Node->child(C)->text(0);
        // The brackets depend on there being children, so a plain Energy page and an Energy group
        // differ in the text.
        if (!Children.isEmpty())
            Text += QStringLiteral(" (") + Children.join(QStringLiteral(", ")) + QLatin1Char(')');
        Nodes << Text;
    }
    return Nodes.join(QStringLiteral("; "));
}

// One expected pair of trees for a model and a register map. Both texts use the notation of
// TreeText, so order, nesting and captions are compared in one step.
struct TreeCase
{
    int Model;
    TTesmoFirmwareGen Gen;
    const char *Readings;
    const char *Settings;
};

// The full Settings tree, which Tesmo C shows from "2.01" on. Below that it has a shorter list,
// spelled out in its row.
const char *const AllSettings = "General; Digital I/O; TOU; TOU Holiday; Net Module; Net Module 2; Pulse Input";
const char *const NoTOUSettings = "General; Digital I/O; Net Module; Net Module 2; Pulse Input";
// Shared by the Tesmo A and B rows below "2.01", where energy and harmonics are one page.
const char *const OldAB =
    "Real-Time Metering; Energy and Harmonics; Harmonics (Voltage Spectrum, Current Spectrum); "
    "Max and Min; Device Information";
// Tesmo D has the same Readings tree on each of the three maps.
const char *const DTree = "Real-Time Metering; Energy; Device Information";

// Four models by three maps make twelve rows. The two time-of-use settings pages appear for Tesmo
// C alone, and the PQ Event Log for Tesmo B and C from "3.01". A page added to a model needs its
// row changed here, with the node in its right position.
const TreeCase TreeCases[] = {
    {lmA, fgBefore201, OldAB, "General"},
    {lmA, fgFrom201,
     "Real-Time Metering; Energy; Harmonics (Voltage Spectrum, Current Spectrum); Max and Min; "
     "Device Information",
     "General"},
    {lmA, fgFrom301,
     "Real-Time Metering; Digital I/O; Energy; Harmonics (THD, Voltage Spectrum, Current Spectrum); "
     "Sequence Component; Phase Angles; Max and Min; SOE Log; Alarm Log; Device Information",
     NoTOUSettings},
    {lmB, fgBefore201, OldAB, "General; Digital I/O"},
    {lmB, fgFrom201,
     "Real-Time Metering; Digital I/O; Energy; Harmonics (Voltage Spectrum, Current Spectrum); "
     "Max and Min; SOE Log; Device Information",
     NoTOUSettings},
    {lmB, fgFrom301,
     "Real-Time Metering; Digital I/O; Energy; Harmonics (THD, Voltage Spectrum, Current Spectrum); "
     "Sequence Component; Phase Angles; Max and Min; SOE Log; Alarm Log; PQ Event Log; "
     "Device Information",
     NoTOUSettings},
    {lmC, fgBefore201,
     "Real-Time Metering; Digital I/O; Energy (Real-Time, Current Month TOU, Prior Month TOU); "
     "Max and Min; SOE Log; Device Information",
     "General; Digital I/O; TOU; TOU Holiday; Pulse Input"},
    {lmC, fgFrom201,
     "Real-Time Metering; Digital I/O; Energy (Real-Time, Current Month TOU, Prior Month TOU); "
     "Harmonics (Voltage Spectrum, Current Spectrum); Max and Min; SOE Log; Device Information",
     AllSettings},
    {lmC, fgFrom301,
     "Real-Time Metering; Digital I/O; Energy (Real-Time, Current Month TOU, Prior Month TOU, "
     "Maximum Demand); Harmonics (THD, Voltage Spectrum, Current Spectrum); Sequence Component; "
     "Phase Angles; Max and Min; SOE Log; Alarm Log; PQ Event Log; Device Information",
     AllSettings},
    {lmD, fgBefore201, DTree, "General"},
    {lmD, fgFrom201, DTree, "General"},
    {lmD, fgFrom301, DTree, "General"},
};

// Indexed by the TTesmoFirmwareGen value, so the order must follow the enumerators: fgBefore201,
// fgFrom201, fgFrom301.
const char *const GenNames[] = {"below 2.01", "2.01", "3.01"};

}  // namespace

TEST(TesmoPageTrees, EachModelAndRegisterMapGetsItsTrees)
{
    for (const TreeCase &C : TreeCases) {
        SCOPED_TRACE(TesmoModelName(C.Model).toStdString() + ", " + GenNames[C.Gen]);
        // New widgets for each row, so nodes of an earlier model cannot appear in the text.
        QTreeWidget Readings, Settings;
        BuildTesmoPageTrees(&Readings, &Settings, C.Model, C.Gen);
        EXPECT_EQ(TreeText(Readings), QLatin1String(C.Readings));
        EXPECT_EQ(TreeText(Settings), QLatin1String(C.Settings));
    }
}

// The firmware text compares as a string: "10.0" is below "2.01", "2.1" is from "2.01".
TEST(TesmoPageTrees, FirmwareTextsCompareAsStrings)
{
    // The first character decides here, as "1" sorts before "2". For "2.1" it is the third: "1"
    // sorts after the "0" of "2.01".
    EXPECT_EQ(TesmoFirmwareGenOf(QStringLiteral("10.0")), fgBefore201);
    EXPECT_EQ(TesmoFirmwareGenOf(QStringLiteral("2.1")), fgFrom201);
    // An empty text sorts before any other, so a meter whose firmware is not known yet gets the
    // oldest map.
    EXPECT_EQ(TesmoFirmwareGenOf(QString()), fgBefore201);
}

TEST(TesmoPageTrees, NodesOpenTheirPages)
{
    struct NodeCase
    {
        int Model;
        TTesmoFirmwareGen Gen;
        TTesmoTree Tree;
        // The captions from the top level down, joined by " > " in the form FindNodeByPath takes.
        const char *Path;
        // The expected page index, or -1 for a node that opens nothing.
        int Page;
    };
    const TTesmoTree R = TTesmoTree::Readings, S = TTesmoTree::Settings;
    // Tesmo C from "3.01" has the largest trees, so its nodes are walked one by one. The last
    // three rows cover captions that act differently elsewhere: Energy opens a page on Tesmo A and
    // D but is a mere group on Tesmo C.
    const NodeCase Cases[] = {
        {lmC, fgFrom301, R, "Real-Time Metering", lpRealTimeMetering},
        {lmC, fgFrom301, R, "Digital I/O", lpDigitalIO},
        {lmC, fgFrom301, R, "Energy", -1},   // a Tesmo C's Energy has children
        {lmC, fgFrom301, R, "Energy > Real-Time", lpEnergyRealTime},
        {lmC, fgFrom301, R, "Energy > Current Month TOU", lpCurrentMonthTOU},
        {lmC, fgFrom301, R, "Energy > Prior Month TOU", lpPriorMonthTOU},
        {lmC, fgFrom301, R, "Energy > Maximum Demand", lpMaximumDemand},
        {lmC, fgFrom301, R, "Harmonics", -1},
        {lmC, fgFrom301, R, "Harmonics > THD", lpTHD},
        {lmC, fgFrom301, R, "Harmonics > Voltage Spectrum", lpVoltageSpectrum},
        {lmC, fgFrom301, R, "Harmonics > Current Spectrum", lpCurrentSpectrum},
        {lmC, fgFrom301, R, "Sequence Component", lpSequenceComponent},
        {lmC, fgFrom301, R, "Phase Angles", lpPhaseAngles},
        {lmC, fgFrom301, R, "Max and Min", lpMaxAndMin},
        {lmC, fgFrom301, R, "SOE Log", lpSOELog},
        {lmC, fgFrom301, R, "Alarm Log", lpAlarmLog},
        {lmC, fgFrom301, R, "PQ Event Log", lpPQEventLog},
        {lmC, fgFrom301, R, "Device Information", lpDeviceInformation},
        {lmC, fgFrom301, S, "General", lpGeneralSettings},
        {lmC, fgFrom301, S, "Digital I/O", lpDigitalIOSettings},
        {lmC, fgFrom301, S, "TOU", lpTOUSettings},
        {lmC, fgFrom301, S, "TOU Holiday", lpTOUHolidaySettings},
        {lmC, fgFrom301, S, "Net Module", lpNetModuleSettings},
        {lmC, fgFrom301, S, "Net Module 2", lpNetModule2Settings},
        {lmC, fgFrom301, S, "Pulse Input", lpPulseInputSettings},
        {lmD, fgBefore201, R, "Energy", lpEnergyRealTime},
        {lmA, fgFrom201, R, "Energy", lpEnergyRealTime},
        {lmA, fgBefore201, R, "Energy and Harmonics", lpEnergyAndHarmonics},
    };
    for (const NodeCase &C : Cases) {
        SCOPED_TRACE(C.Path);
        QTreeWidget Readings, Settings;
        BuildTesmoPageTrees(&Readings, &Settings, C.Model, C.Gen);
        QTreeWidget *Tree = C.Tree == R ? &Readings : &Settings;
        QTreeWidgetItem *Node = TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(C.Path));
        // Must stop the test: a null node also yields -1, as the last check shows, so a missing
        // group node would otherwise pass as one that opens no page.
        ASSERT_NE(Node, nullptr);
        EXPECT_EQ(TesmoPageOfNode(C.Tree, Node, C.Model), C.Page);
    }
    EXPECT_EQ(TesmoPageOfNode(R, nullptr, lmC), -1);
}

// The factory's classes, by page: from "3.01", from "2.01", below "2.01"; each for the models
// A, B, C and D.
TEST(TesmoPageFactory, EveryPageIndexNamesItsClassByMapAndModel)
{
    struct ClassCase
    {
        int Page;
        // One text for each register map, newest first. A text holds four class names without
        // their "TFrame" prefix, or one name with a star when the four models share it.
        const char *Classes[3];   // "A B C D"
    };
    // Page indexes are plain numbers from 0 to 23. The factory names a class even where no tree
    // offers the page: index 10 gives the TOU settings class for Tesmo D as well.
    const ClassCase Cases[] = {
        {0, {"QC_Base QC_Base QC_Base QD_Base", "QF_Base QF_Base QC_Base QD_Base",
             "QF_Base QF_Base QC_Base QD_Base"}},
        {1, {"QC_DIDO*", "QC_DIDO*", "QC_DIDO*"}},
        {2, {"QC_RTEnergy*", "QC_RTEnergy*", "QC_RTEnergy*"}},
        {3, {"QF3_SumTimeEnergy*", "QC_SumTimeEnergy*", "QC_SumTimeEnergy*"}},
        {4, {"QF3_UltimoTimeEnergy*", "QC_UltimoTimeEnergy*", "QC_UltimoTimeEnergy*"}},
        {5, {"QC_MaxMin*", "QC_MaxMin*", "QC_MaxMin*"}},
        {6, {"QC_SOE*", "QC_SOE*", "QC_SOE*"}},
        {7, {"QF3_MeterInfo*", "QF_MeterInfo QF_MeterInfo QC_MeterInfo QC_MeterInfo",
             "QF_MeterInfo QF_MeterInfo QC_MeterInfo QC_MeterInfo"}},
        {8, {"QF3_BaseSettings*", "QC_BaseSettings*",
             "QF_BaseSettings QF_BaseSettings QC_BaseSettings QD_BaseSettings"}},
        {9, {"QF3_OutputSettings*", "QC_OutputSettings*",
             "QF_OutputSettings QF_OutputSettings QC_OutputSettings QF_OutputSettings"}},
        {10, {"QC_TOUSettings*", "QC_TOUSettings*", "QC_TOUSettings*"}},
        {11, {"QC_TOUHolidaySettings*", "QC_TOUHolidaySettings*", "QC_TOUHolidaySettings*"}},
        {12, {"QC_PulseInputSettings*", "QC_PulseInputSettings*", "QC_PulseInputSettings*"}},
        {13, {"QF_EnergyTHD*", "QF_EnergyTHD*", "QF_EnergyTHD*"}},
        {14, {"QF3_THD_V*", "QFN_THD_V*", "QF_THD_V*"}},
        {15, {"QF3_THD_I*", "QFN_THD_I*", "QF_THD_I*"}},
        {16, {"QFN_NetModuleSettings*", "QFN_NetModuleSettings*", "QFN_NetModuleSettings*"}},
        {17, {"QFN_NetModuleSettings2*", "QFN_NetModuleSettings2*", "QFN_NetModuleSettings2*"}},
        {18, {"QF3_TouDemand*", "QF3_TouDemand*", "QF3_TouDemand*"}},
        {19, {"QF3_THD_total*", "QF3_THD_total*", "QF3_THD_total*"}},
        {20, {"QF3_Alarm*", "QF3_Alarm*", "QF3_Alarm*"}},
        {21, {"QF3_PQEvent*", "QF3_PQEvent*", "QF3_PQEvent*"}},
        {22, {"QF3_PhaseSequence*", "QF3_PhaseSequence*", "QF3_PhaseSequence*"}},
        {23, {"QF3_PhaseAngle*", "QF3_PhaseAngle*", "QF3_PhaseAngle*"}},
    };
    // Same order as the columns of Classes, which is the reverse of the enumerators. The trace
    // text therefore goes through Gens[G] and does not use G directly.
    const TTesmoFirmwareGen Gens[] = {fgFrom301, fgFrom201, fgBefore201};
    // A page index added to the program without a row here fails at this point, before the
    // comparison starts.
    ASSERT_EQ(std::size(Cases), std::size_t(TesmoPageCount));
    for (const ClassCase &C : Cases) {
        for (int G = 0; G < 3; ++G) {
            QString Text = QLatin1String(C.Classes[G]);
            if (Text.endsWith(QLatin1Char('*')))   // one class for every model
                Text = QStringList(4, Text.chopped(1)).join(QLatin1Char(' '));
            const QStringList Expected = Text.split(QLatin1Char(' '));
            for (int Model = lmA; Model <= lmD; ++Model) {
                SCOPED_TRACE(testing::Message() << "page " << C.Page << ", " << GenNames[Gens[G]]
                                                << ", model " << Model);
                // Expected.at(Model) needs lmA to lmD to be 0 to 3. For page 0 on the "2.01" map,
                // model 1 picks the second name and expects "TFrameQF_Base". The wrapping in
                // QLatin1String compares the characters; two bare char pointers would be compared
                // by address.
                EXPECT_EQ(QLatin1String(TesmoPageClassName(C.Page, Gens[G], Model)),
                          QStringLiteral("TFrame") + Expected.at(Model));
            }
        }
    }
    // The values just outside either end of the range must give a null pointer, which the view
    // relies on when it is asked for a page that does not exist.
    EXPECT_EQ(TesmoPageClassName(-1, fgFrom301, lmC), nullptr);
    EXPECT_EQ(TesmoPageClassName(TesmoPageCount, fgFrom301, lmC), nullptr);
}

// ---- the trees in a window ----

TEST_F(TesmoViewTest, TheFirstPagesShownAreGeneralThenRealTimeMetering)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    // The view has passed through General by now and ends on the Readings page, so index, class
    // and path label all have to describe that last one.
    EXPECT_EQ(View()->CurrentPageIndex, int(lpRealTimeMetering));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQC_Base"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Real-Time Metering");
    // The identification probe, then the reads of the pages shown.
    EXPECT_EQ(Form->PriorityQueue.value(0), TFormTesmoForm::IdentificationProbe);
}

TEST_F(TesmoViewTest, ATesmoCsEnergyNodeChangesNothing)
{
    Open(lmC, QStringLiteral("2.50"), false, true);
    // Kept to compare addresses: a new page of the same class would still count as a change.
    QWidget *Before = Page();
    // Opening the window has already queued requests. Clearing them makes sure that anything found
    // later was caused by the selection.
    Form->CommandQueue.clear();
    // Selecting the node in code takes the same path through the tree's change signal as a click.
    // Energy is a group on this model, so page, index and queue must stay as they were.
    View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, "Energy"));
    EXPECT_EQ(Page(), Before);
    EXPECT_EQ(View()->CurrentPageIndex, int(lpRealTimeMetering));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());

    // The child of the same group does open a page, which shows that the quiet result above came
    // from the node and not from a tree that had stopped responding.
    View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, "Energy > Real-Time"));
    EXPECT_EQ(View()->CurrentPageIndex, int(lpEnergyRealTime));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQC_RTEnergy"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Energy > Real-Time");
}

TEST_F(TesmoViewTest, ATesmoDsEnergyOpensTheRealTimeEnergyPage)
{
    Open(lmD, QStringLiteral("3.01"), false, true);
    // The same caption that did nothing on Tesmo C is a plain node here and leads to the page that
    // Tesmo C keeps under "Energy > Real-Time".
    View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, "Energy"));
    EXPECT_EQ(View()->CurrentPageIndex, int(lpEnergyRealTime));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQC_RTEnergy"));
}

// Sending all settings walks the Settings pages without their reads.
TEST_F(TesmoViewTest, NavigatingToASettingsPageQueuesNoReads)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    Form->CommandQueue.clear();
    View()->GoToSettingsPage(QStringLiteral("Digital I/O"));
    EXPECT_EQ(View()->CurrentPageIndex, int(lpDigitalIOSettings));
    // The page has changed but no request was queued, so a walk through the pages does not mix
    // reads into the writes being sent.
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // The ordinary way in, for contrast: selecting a node does queue the page's reads. It has to
    // be a different node from the current one, since a tree sends no change signal when the
    // current item is selected again.
    View()->TreeViewSettings->setCurrentItem(Node(View()->TreeViewSettings, "General"));
    EXPECT_EQ(View()->CurrentPageIndex, int(lpGeneralSettings));
    EXPECT_FALSE(Form->CommandQueue.isEmpty());
}

// The program's factory makes the pages built so far; an index outside 0..23 gives no page and
// leaves the index.
TEST_F(TesmoViewTest, TheProgramsFactoryMakesItsPagesAndNoneOutsideTheIndexes)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    EXPECT_TRUE(Show(lpRealTimeMetering));
    // Asks the object for its own class name, so a page made from a different class would be
    // noticed.
    EXPECT_EQ(QString::fromLatin1(Page()->metaObject()->className()), "TFrameQC_Base");
    EXPECT_TRUE(Show(lpDigitalIO));
    EXPECT_EQ(QString::fromLatin1(Page()->metaObject()->className()), "TFrameQC_DIDO");
    // 24 is one past the last index. The old page goes away and none replaces it, yet
    // CurrentPageIndex stays at the Digital I/O page, so code that reads the index must not assume
    // that a page is present.
    View()->ShowPage(24);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(View()->CurrentPageIndex, int(lpDigitalIO));
    EXPECT_EQ(View()->CreatePage(-1), nullptr);
}
