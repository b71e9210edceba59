// The Varnik view around its settings pages: the Settings tree kept by the identified firmware,
// which settings blocks reload which page, and the settings page on show around the import and
// export of a device settings file.
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikPageTrees.h"
#include "shell/device/PageClasses.h"

#include <QLabel>

#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

using namespace VarnikTest;

namespace {

// The nodes under "Power Meter", in tree order.
QStringList PowerMeterNodes(QTreeWidget *Tree)
{
    QStringList Out;
    QTreeWidgetItem *Group = TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Power Meter"));
    for (int I = 0; Group && I < Group->childCount(); ++I)
        Out << Group->child(I)->text(0);
    return Out;
}

// An identification block; the view takes the firmware from the device, as the capture left it.
const QVector<quint16> Identification(9, 0x3030);

class VarnikSettingsView : public VarnikViewTest
{
protected:
    void Identify(const char *Firmware)
    {
        SetFirmware(QLatin1String(Firmware));
        View()->ShowRegisters(0xF000, Identification);
    }
    StandIn::TStandInPage *StandInPage() const
    {
        return qobject_cast<StandIn::TStandInPage *>(Page());
    }
};

}  // namespace

// "Net Module 2" from firmware 2.01 and "BACnet Module" from 3.01: an old meter loses both, a
// newer identification of the same view brings them back, after "Net Module" and "Net Module 2"
// for the models A to C, at the end of the level for the others.
TEST_F(VarnikSettingsView, IdentificationKeepsTheModuleNodesByFirmware)
{
    const QStringList Base = {"General", "I/O Modules *1", "I/O Modules *2", "Alarm", "Waveform",
                              "Net Module", "Data Log 1", "Data Log 2", "Data Log 3", "TOU",
                              "Ten Years Holiday"};
    struct Case
    {
        int Model;
        QStringList Old;        // after "1.40"
        QStringList At201;
        QStringList At301;
    };
    auto Insert = [](QStringList List, const char *After, const QStringList &Nodes) {
        const int At = List.indexOf(QLatin1String(After)) + 1;
        for (int I = 0; I < Nodes.size(); ++I)
            List.insert(At + I, Nodes.at(I));
        return List;
    };
    const QStringList NoTouB = Base.mid(0, 4) + QStringList{"Net Module"};
    const Case Cases[] = {
        // Model 4 is outside A..C: its tree has every node, and new nodes go to the end.
        {4, Base, Base + QStringList{"Net Module 2"}, Base + QStringList{"Net Module 2", "BACnet Module"}},
        {imBase, NoTouB, NoTouB + QStringList{"Net Module 2"},
         NoTouB + QStringList{"Net Module 2", "BACnet Module"}},
        {imC, QStringList(Base).mid(0, 9), Insert(Base.mid(0, 9), "Net Module", {"Net Module 2"}),
         Insert(Base.mid(0, 9), "Net Module", {"Net Module 2", "BACnet Module"})},
        {imA, Base.mid(0, 4) + Base.mid(5, 4),
         Insert(Base.mid(0, 4) + Base.mid(5, 4), "Net Module", {"Net Module 2"}),
         Insert(Base.mid(0, 4) + Base.mid(5, 4), "Net Module", {"Net Module 2", "BACnet Module"})},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Model);
        Open(C.Model, QStringLiteral("3.01"), false, true);
        QTreeWidget *Tree = View()->TreeViewSettings;
        Identify("1.40");
        EXPECT_EQ(PowerMeterNodes(Tree), C.Old);
        Identify("2.00");
        EXPECT_EQ(PowerMeterNodes(Tree), C.Old);
        Identify("2.01");
        EXPECT_EQ(PowerMeterNodes(Tree), C.At201);
        Identify("3.01");
        EXPECT_EQ(PowerMeterNodes(Tree), C.At301);
        Identify("3.36");   // nothing twice
        EXPECT_EQ(PowerMeterNodes(Tree), C.At301);
        // The nodes that come back open their pages.
        EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Settings, Node(Tree, "Power Meter > Net Module 2")),
                  int(qbNetModule2Settings));
        EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Settings, Node(Tree, "Power Meter > BACnet Module")),
                  int(qbBACnetModuleSettings));
        TearDown();
    }
}

// The page of a node that goes is freed once, and the first Settings page takes its place.
TEST_F(VarnikSettingsView, AnIdentificationThatRemovesThePageOnShowShowsTheFirstSettingsPage)
{
    Open(imA, QStringLiteral("3.01"), false, true);
    QTreeWidget *Tree = View()->TreeViewSettings;
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    Tree->setCurrentItem(Node(Tree, "Power Meter > Net Module 2"));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQB_NetModuleSettings2"));
    const QPointer<QWidget> Gone = Page();
    Form->CommandQueue.clear();

    Identify("1.40");
    EXPECT_TRUE(Gone.isNull());
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQBG_BaseSettings"));
    EXPECT_EQ(View()->CurrentPageIndex, int(qbGeneralSettings));
    EXPECT_EQ(Tree->currentItem(), Node(Tree, "Power Meter > General"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Settings > Power Meter > General");
    EXPECT_EQ(Form->CommandQueue, VarnikPageQueries(qbGeneralSettings, State()));
    EXPECT_EQ(Node(Tree, "Power Meter > Net Module 2"), nullptr);

    // A node that goes while it is not the current one changes nothing on show.
    Identify("3.01");
    QWidget *General = Page();
    Identify("1.40");
    EXPECT_EQ(Page(), General);
}

// Removed while the Readings tab is on show: the reading page stays, and the Settings tab opens
// on its first page.
TEST_F(VarnikSettingsView, TheOtherTabsPageStaysWhenTheRemovedNodeWasSelected)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    QTreeWidget *Tree = View()->TreeViewSettings;
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    Tree->setCurrentItem(Node(Tree, "Power Meter > BACnet Module"));
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetDataView);
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQB_Base"));
    QWidget *Reading = Page();

    Identify("2.50");
    EXPECT_EQ(Page(), Reading);
    EXPECT_EQ(View()->CurrentPageIndex, int(qbRealTimeMetering));
    EXPECT_EQ(Tree->currentItem(), Node(Tree, "Power Meter > General"));
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQBG_BaseSettings"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Settings > Power Meter > General");
}

// Each settings block reloads the page of its own class and no other.
TEST_F(VarnikSettingsView, EachSettingsBlockReloadsOnlyItsPage)
{
    struct Block
    {
        quint16 Start;
        int Count;
    };
    struct Case
    {
        int Page;
        QVector<Block> Blocks;
    };
    const Case Cases[] = {
        {qbGeneralSettings, {{0x0FFD, 3}, {0x101D, 3}, {0x102F, 3}, {0x1038, 1}}},
        {qbNetModuleSettings, {{0x0102, 13}, {0xF060, 3}}},
        {qbNetModule2Settings, {{0x0200, 15}, {0x020F, 7}, {0x0216, 75}, {0x0261, 63}}},
        {qbBACnetModuleSettings, {{0x0400, 20}}},
        {qbAlarmSettings, {{0x1046, 88}}},
        {qbIOModules1Settings, {{0x109E, 40}, {0x10D0, 36}}},
        {qbIOModules2Settings, {{0x109E, 40}, {0x10D0, 36}}},
        {qbDataLog1Settings, {{0x1100, 2}, {0x1102, 117}, {0x11B2, 8}}},
        {qbDataLog2Settings, {{0x11C0, 2}, {0x11C2, 117}, {0x1272, 8}}},
        {qbDataLog3Settings, {{0x1280, 2}, {0x1282, 117}, {0x1332, 8}}},
        {qbTOUSettings,
         {{0x7700, 24}, {0x7800, 15}, {0x7820, 36}, {0x7844, 43}, {0x786E, 42}, {0x7A3C, 43},
          {0x7A66, 42}, {0x7A90, 46}, {0x7ABD, 45}}},
        {qbTenYearsHoliday, {{0x7AEA, 3}, {0x7B00, 93}, {0x7B5C, 92}, {0x7E3C, 92}, {0xF700, 100}, {0xF764, 50}}},
        {qbWaveformSettings, {{0x8001, 13}}},
        {qbPulseInputSettings, {}},
        {qbAnalogInputSettings, {}},
    };
    QVector<Block> Every;
    for (const Case &C : Cases)
        Every += C.Blocks;
    Every += {{0x1000, 29}, {0x4000, 72}, {0x7200, 52}, {0xF200, 3}, {0x102E, 10}};
    Open(4, QStringLiteral("3.01"), false, true);   // every node, the QBN General page
    ScriptedPrompt Prompts;
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Page);
        ASSERT_TRUE(Show(C.Page));
        for (const Block &B : Every) {
            const int Before = StandInPage()->Loads;
            View()->ShowRegisters(B.Start, QVector<quint16>(B.Count, 0));
            const bool Own = std::any_of(C.Blocks.begin(), C.Blocks.end(),
                                         [&](const Block &O) { return O.Start == B.Start; });
            EXPECT_EQ(StandInPage()->Loads - Before, Own ? 1 : 0) << std::hex << B.Start;
        }
        // A block of another length reloads nothing.
        for (const Block &B : C.Blocks) {
            const int Before = StandInPage()->Loads;
            View()->ShowRegisters(B.Start, QVector<quint16>(B.Count + 1, 0));
            EXPECT_EQ(StandInPage()->Loads, Before) << std::hex << B.Start;
        }
    }
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

// The General blocks reload the General class of the firmware and model: 1000 the QB or QBG
// page, 101D and 102F that page below "3.01" (102F only for "Varnik" and A..C) and the QBN page
// from "3.01"; 1000 also re-applies the wiring panels, whatever page is on show.
TEST_F(VarnikSettingsView, GeneralBlocksReloadTheGeneralClassOfFirmwareAndModel)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Class;
        quint16 Start;
        int Count;
        bool Reloads;
    };
    const Case Cases[] = {
        {imBase, "2.50", "TFrameQB_BaseSettings", 0x1000, 29, true},
        {imBase, "2.50", "TFrameQB_BaseSettings", 0x101D, 1, true},
        {imBase, "2.50", "TFrameQB_BaseSettings", 0x102F, 1, true},
        {imA, "2.50", "TFrameQBG_BaseSettings", 0x1000, 29, true},
        {imC, "2.50", "TFrameQBG_BaseSettings", 0x101D, 1, true},
        {imB, "2.50", "TFrameQBG_BaseSettings", 0x102F, 1, true},
        {4, "2.50", "TFrameQB_BaseSettings", 0x1000, 29, true},
        {4, "2.50", "TFrameQB_BaseSettings", 0x101D, 1, true},
        {4, "2.50", "TFrameQB_BaseSettings", 0x102F, 1, false},   // "Varnik" only
        {imB, "3.01", "TFrameQBN_BaseSettings", 0x1000, 29, false},
        {imB, "3.01", "TFrameQBN_BaseSettings", 0x101D, 3, true},
        {imB, "3.01", "TFrameQBN_BaseSettings", 0x101D, 1, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Class) + " " + C.Firmware + " " + std::to_string(C.Start));
        Open(C.Model, QLatin1String(C.Firmware), false, true);
        ASSERT_TRUE(Show(qbGeneralSettings));
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        View()->ShowRegisters(C.Start, QVector<quint16>(C.Count, 0));
        EXPECT_EQ(StandInPage()->Loads, C.Reloads ? 1 : 0);
        TearDown();
    }

    // The decoder's part: the reload, then the wiring panels; on another page only the panels.
    auto F = NewForm(imBase, QStringLiteral("2.50"), nullptr);
    using A = TVarnikViewAction;
    EXPECT_EQ(DecodeVarnikBlock(*F, {QStringLiteral("TFrameQB_BaseSettings")}, 0x1000, Block(29)).Actions,
              (QVector<A>{A::ReloadSettingsPage, A::ShowWiringPanels}));
    EXPECT_EQ(DecodeVarnikBlock(*F, {QStringLiteral("TFrameQB_MeterInfo")}, 0x1000, Block(29)).Actions,
              QVector<A>{A::ShowWiringPanels});
}

// On the Device Information page the General block reloads nothing and leaves the page.
TEST_F(VarnikSettingsView, TheGeneralBlockOnDeviceInformationOnlyReappliesTheWiringPanels)
{
    Open(imBase, QStringLiteral("2.50"), false, true);
    ASSERT_TRUE(Show(qbDeviceInformation));
    QWidget *Info = Page();
    View()->ShowRegisters(0x1000, QVector<quint16>(29, 0));
    EXPECT_EQ(Page(), Info);
    EXPECT_EQ(StandInPage()->Loads, 0);
}

// An import refills the settings page on show; an interactive export stores it first, a silent
// one does not; pages that are no settings pages are left alone.
TEST_F(VarnikSettingsView, ImportAndExportRefreshOrStoreTheSettingsPageOnShow)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("meter.ini"));
    Open(imB, QStringLiteral("3.01"), false, true);
    ScriptedPrompt Prompts;
    for (const int PageIndex : {int(qbTOUSettings), int(qbGeneralSettings), int(qbPulseInputSettings)}) {
        SCOPED_TRACE(PageIndex);
        ASSERT_TRUE(Show(PageIndex));
        Form->ExportSettings(File, false);
        EXPECT_EQ(StandInPage()->Stores, 0);
        Form->ExportSettings(File, true);
        EXPECT_EQ(StandInPage()->Stores, 1);
        EXPECT_EQ(StandInPage()->Loads, 0);
        ASSERT_TRUE(Form->ImportSettings(File));
        EXPECT_EQ(StandInPage()->Loads, 1);
    }
    ASSERT_TRUE(Show(qbRealTimeMetering));
    Form->ExportSettings(File, true);
    ASSERT_TRUE(Form->ImportSettings(File));
    EXPECT_EQ(StandInPage()->Stores, 0);
    EXPECT_EQ(StandInPage()->Loads, 0);
}
