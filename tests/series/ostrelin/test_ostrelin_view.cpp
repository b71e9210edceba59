// The Ostrelin view: the trees of both models, the page each node opens, the class of each page,
// the controls that follow the link, the connection and the wiring.
#include "OstrelinViewFixture.h"
#include "StandInPage.h"

#include "series/ostrelin/OstrelinDisplay.h"
#include "series/ostrelin/OstrelinLinkState.h"
#include "series/ostrelin/OstrelinPageFactory.h"
#include "series/ostrelin/OstrelinPageTrees.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <set>

namespace {

class OstrelinView : public OstrelinViewTest
{
};

QStringList TreePaths(QTreeWidget *Tree)
{
    QStringList Paths;
    std::function<void(QTreeWidgetItem *)> Walk = [&](QTreeWidgetItem *Item) {
        Paths << TFormDeviceUI::GetNodePath(Item);
        for (int I = 0; I < Item->childCount(); ++I)
            Walk(Item->child(I));
    };
    for (int I = 0; I < Tree->topLevelItemCount(); ++I)
        Walk(Tree->topLevelItem(I));
    return Paths;
}

QString Joined(const QStringList &Paths)
{
    return Paths.join(QLatin1String(" | "));
}

}  // namespace

TEST_F(OstrelinView, EachModelHasItsTrees)
{
    const struct
    {
        int Model;
        const char *Readings;
        const char *Settings;
    } Cases[] = {
        {omS,
         "Real-Time Metering | Digital I/O | Energy | Harmonics | Harmonics > THD | "
         "Harmonics > Voltage Spectrum | Harmonics > Current Spectrum | Phase Angles | Max and Min | "
         "Alarm Log | Device Information",
         "General | Alarm"},
        {omBasic,
         "Real-Time Metering | Digital I/O | Energy | Harmonics | Harmonics > THD | Phase Angles | "
         "Device Information",
         "General"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Model);
        Open(C.Model);
        EXPECT_EQ(Joined(TreePaths(BaseView()->TreeViewData)), QLatin1String(C.Readings));
        EXPECT_EQ(Joined(TreePaths(BaseView()->TreeViewSettings)), QLatin1String(C.Settings));
        Close();
    }
}

// The first leaves are on show: "Real-Time Metering" on the Readings tab.
TEST_F(OstrelinView, TheFirstPagesAreShownAndReadFor)
{
    Open(omS);
    EXPECT_EQ(BaseView()->CurrentPageIndex, qaRealTimeMetering);
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQA_Base"));
}

// Every node of the S model's trees opens its page through the tree handlers, shows its path
// and queues the page's reads; "Harmonics" opens none and queues nothing.
TEST_F(OstrelinView, EveryNodeOpensItsPage)
{
    Open(omS);
    for (const TOstrelinTreeNode &Row : OstrelinTreeNodes()) {
        const bool Readings = Row.Tree == TOstrelinTree::Readings;
        QTreeWidget *Tree = Readings ? BaseView()->TreeViewData : BaseView()->TreeViewSettings;
        const QString Path = Row.Parent ? QStringLiteral("%1 > %2").arg(QLatin1String(Row.Parent), QLatin1String(Row.Text))
                                        : QLatin1String(Row.Text);
        SCOPED_TRACE(Path.toStdString());
        QTreeWidgetItem *Item = Node(Tree, Path.toLatin1().constData());
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(OstrelinPageOfNode(Row.Tree, Item), Row.Page);
        const int Before = BaseView()->CurrentPageIndex;
        Form->CommandQueue.clear();
        if (Readings)
            View()->TreeViewDataChange(Item);
        else
            View()->TreeViewSettingsChange(Item);
        if (Row.Page < 0) {
            EXPECT_EQ(BaseView()->CurrentPageIndex, Before);
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            continue;
        }
        EXPECT_EQ(BaseView()->CurrentPageIndex, Row.Page);
        EXPECT_TRUE(PageIsOfClass(Page(), OstrelinPageClassName(Row.Page)));
        EXPECT_EQ(BaseView()->LabelSheetPath->text().contains(QLatin1String(Row.Text)), true);
        EXPECT_EQ(Form->CommandQueue, OstrelinPageQueries(Row.Page));
    }
}

// A node of a page's text under another parent, or of another tree, opens nothing.
TEST_F(OstrelinView, ANodeOpensItsPageOnlyWhereItBelongs)
{
    QTreeWidget Tree;
    auto *Top = new QTreeWidgetItem(&Tree, QStringList{QStringLiteral("THD")});
    auto *Other = new QTreeWidgetItem(&Tree, QStringList{QStringLiteral("Other")});
    auto *Under = new QTreeWidgetItem(Other, QStringList{QStringLiteral("Voltage Spectrum")});
    auto *Alarm = new QTreeWidgetItem(&Tree, QStringList{QStringLiteral("Alarm")});
    EXPECT_EQ(OstrelinPageOfNode(TOstrelinTree::Readings, Top), -1);
    EXPECT_EQ(OstrelinPageOfNode(TOstrelinTree::Readings, Under), -1);
    EXPECT_EQ(OstrelinPageOfNode(TOstrelinTree::Readings, Alarm), -1);
    EXPECT_EQ(OstrelinPageOfNode(TOstrelinTree::Settings, Alarm), qaAlarmSettings);
    EXPECT_EQ(OstrelinPageOfNode(TOstrelinTree::Readings, nullptr), -1);
}

// Page index -> class, and the factory builds every class; none outside the table.
TEST_F(OstrelinView, EveryPageIndexHasItsClass)
{
    Open(omS);
    const char *const Classes[] = {
        "TFrameQA_Base",      "TFrameQA_DIDO",   "TFrameQA_RTEnergy", "TFrameQA_THD_total",
        "TFrameQA_THD_V",     "TFrameQA_THD_I",  "TFrameQA_PhaseAngle", "TFrameQA_MaxMin",
        "TFrameQA_Alarm",     "TFrameQA_MeterInfo", "TFrameQA_BaseSettings", "TFrameQA_AlarmSettings",
    };
    for (int Index = 0; Index < int(std::size(Classes)); ++Index) {
        SCOPED_TRACE(Index);
        EXPECT_STREQ(OstrelinPageClassName(Index), Classes[Index]);
        ASSERT_TRUE(Show(Index));
        EXPECT_TRUE(PageIsOfClass(Page(), Classes[Index]));
    }
    EXPECT_EQ(OstrelinPageClassName(-1), nullptr);
    EXPECT_EQ(OstrelinPageClassName(12), nullptr);
    EXPECT_EQ(View()->CreatePage(12), nullptr);
}

// Every row of the control tables names a page the factory builds and controls that page has.
TEST_F(OstrelinView, TheControlTablesNameControlsOfTheBuiltPages)
{
    Open(omS);
    const std::span<const TPageControlRule> Tables[] = {OstrelinLinkStateRules(), OstrelinConnectionRules(),
                                                        OstrelinWiringRules()};
    for (std::span<const TPageControlRule> Table : Tables) {
        for (const TPageControlRule &Row : Table) {
            SCOPED_TRACE(Row.PageClasses);
            int Index = -1;
            for (int I = 0; OstrelinPageClassName(I); ++I)
                if (QLatin1String(OstrelinPageClassName(I)) == QLatin1String(Row.PageClasses))
                    Index = I;
            ASSERT_GE(Index, 0);
            ASSERT_TRUE(Show(Index));
            for (const QString &Name : QString::fromLatin1(Row.Controls).split(QLatin1Char(' ')))
                EXPECT_NE(Page()->findChild<QWidget *>(Name), nullptr) << Name.toStdString();
        }
    }
}

// The command controls follow the polling state on every page that has them.
TEST_F(OstrelinView, CommandControlsFollowPolling)
{
    Open(omS);
    for (const TPageControlRule &Row : OstrelinLinkStateRules()) {
        SCOPED_TRACE(Row.PageClasses);
        int Index = 0;
        while (QLatin1String(OstrelinPageClassName(Index)) != QLatin1String(Row.PageClasses))
            ++Index;
        for (bool Polling : {false, true, false}) {
            SetPolling(Polling);
            ASSERT_TRUE(Show(Index));
            for (const QString &Name : QString::fromLatin1(Row.Controls).split(QLatin1Char(' ')))
                EXPECT_EQ(Page()->findChild<QWidget *>(Name)->isEnabled(), Polling) << Name.toStdString();
        }
        SetPolling(true);
        SetPolling(false);
        for (const QString &Name : QString::fromLatin1(Row.Controls).split(QLatin1Char(' ')))
            EXPECT_FALSE(Page()->findChild<QWidget *>(Name)->isEnabled()) << Name.toStdString();
    }
}

// The General page's password row follows the link: the button on TCP, the edit on serial.
TEST_F(OstrelinView, ThePasswordRowFollowsTheLink)
{
    for (bool Tcp : {false, true}) {
        SCOPED_TRACE(Tcp);
        Open(omS, Tcp);
        ASSERT_TRUE(Show(qaGeneralSettings));
        EXPECT_EQ(!Control("ButtonChangePassword")->isHidden(), Tcp);
        EXPECT_EQ(!Control("EditPassword")->isHidden(), !Tcp);
        EXPECT_EQ(!Control("Label388")->isHidden(), !Tcp);
        Close();
    }
}

// The wiring shows the phase-angle panel of its kind and greys the line-to-neutral values.
TEST_F(OstrelinView, TheWiringChoosesThePanels)
{
    for (bool LineToLine : {false, true}) {
        SCOPED_TRACE(LineToLine);
        Open(omS, false, true, LineToLine);
        ASSERT_TRUE(Show(qaPhaseAngles));
        EXPECT_EQ(!Control("PanelPhaseAngleLN")->isHidden(), !LineToLine);
        EXPECT_EQ(!Control("PanelPhaseAngleLL")->isHidden(), LineToLine);
        ASSERT_TRUE(Show(qaRealTimeMetering));
        EXPECT_EQ(Control("LabelVa")->isEnabled(), !LineToLine);
        EXPECT_EQ(Control("LabelIn")->isEnabled(), !LineToLine);
        EXPECT_TRUE(Control("LabelVab")->isEnabled());
        Close();
    }
}

// A General block read on any page takes the wiring it brings to the page on show.
TEST_F(OstrelinView, AGeneralBlockMovesThePanels)
{
    Open(omS);
    ASSERT_TRUE(Show(qaPhaseAngles));
    Form->LineToLineWiring = true;
    View()->ShowRegisters(0x0100, QVector<quint16>(19, 0));
    EXPECT_TRUE(Control("PanelPhaseAngleLN")->isHidden());
    EXPECT_FALSE(Control("PanelPhaseAngleLL")->isHidden());
}

// Relays and inputs reach the Digital I/O page only: "ON" red, "OFF" lime.
TEST_F(OstrelinView, StatesShowOnTheDigitalIOPage)
{
    Open(omS);
    ASSERT_TRUE(Show(qaDigitalIO));
    View()->ShowCoils(0, {true, false});
    View()->ShowInputs(0, {false, true, true, false});
    EXPECT_EQ(Control<QLabel>("LabelRO1")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelRO2")->text(), "OFF");
    EXPECT_EQ(Control<QLabel>("LabelRO1")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Control<QLabel>("LabelRO2")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(Control<QLabel>("LabelDI2")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelDI4")->text(), "OFF");
    ASSERT_TRUE(Show(qaRealTimeMetering));
    View()->ShowCoils(0, {true, true});   // another page: nothing to write, nothing breaks
}

TEST_F(OstrelinView, TheRadioPairTakesAndGivesTheMode)
{
    QWidget Host;
    QRadioButton First(&Host);
    QRadioButton Second(&Host);
    const struct
    {
        int Value;
        bool First;
        bool Second;
        int Back;
    } Cases[] = {{0, true, false, 0}, {1, false, true, 1}, {2, false, true, 1}, {-1, false, false, -1}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Value);
        CheckRadioAt(C.Value, {&First, &Second});
        EXPECT_EQ(First.isChecked(), C.First);
        EXPECT_EQ(Second.isChecked(), C.Second);
        EXPECT_EQ(CheckedRadioAt({&First, &Second}), C.Back);
    }
}

// A basic model's pages leave out the demands, the THD details and the Demand group.
TEST_F(OstrelinView, TheBasicModelHidesWhatItLacks)
{
    for (int Model : {omBasic, omS}) {
        SCOPED_TRACE(Model);
        const bool S = Model == omS;
        Open(Model);
        ASSERT_TRUE(Show(qaRealTimeMetering));
        EXPECT_EQ(!Control("PanelDemand")->isHidden(), S);
        ASSERT_TRUE(Show(qaTHD));
        EXPECT_EQ(!Control("PanelTHD_V_part")->isHidden(), S);
        EXPECT_EQ(!Control("PanelTHD_I_part")->isHidden(), S);
        ASSERT_TRUE(Show(qaGeneralSettings));
        EXPECT_EQ(!Control("GroupDemand")->isHidden(), S);
        Close();
    }
}

// The rule tables and the display decoder pass over names a page lacks, so a control renamed on
// one side only would go unnoticed. For both models, every page has every control that the
// view's rule tables name for its class and that a decoder row of its class writes.
TEST_F(OstrelinView, EveryPageHasWhatItsRulesAndDecodersName)
{
    const std::span<const TPageControlRule> Tables[] = {
        OstrelinLinkStateRules(), OstrelinConnectionRules(), OstrelinWiringRules()};
    const std::span<const char *const> Classes = OstrelinPageClassNames();
    int Checked = 0;
    for (int Model : {omBasic, omS}) {
        Open(Model);
        for (int Index = 0; Index < int(Classes.size()); ++Index) {
            const char *Class = Classes[Index];
            if (!Class || !*Class || !Show(Index))
                continue;
            SCOPED_TRACE(testing::Message() << "model " << Model << " " << Class);
            QStringList Names;
            for (const auto &Rules : Tables)
                StandIn::AddRuleControls(Names, Rules, Class);
            EXPECT_EQ(StandIn::MissingControls(Page(), Names), QStringList()) << "named by the rules";
            for (const TOstrelinDisplayRow &Row : OstrelinDisplayRows()) {
                if (!Row.Decode || !Row.PageClass || !StandIn::NamesClass(Row.PageClass, Class))
                    continue;
                TOstrelinDisplay Display;
                DecodeOstrelinBlock(*Form, PageClassesOf(Page()), Row.Start,
                                    QVector<quint16>(Row.Count, 0x0101), Display);
                EXPECT_EQ(StandIn::MissingControls(Page(), StandIn::WrittenControlNames(Display.Page)),
                          QStringList())
                    << "written by the decoder row at 0x" << std::hex << Row.Start;
            }
            ++Checked;
        }
        TearDown();
    }
    EXPECT_GT(Checked, 20);
}
