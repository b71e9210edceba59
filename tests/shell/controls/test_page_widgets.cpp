// The widgets and the display writer the reading pages of every series share: the clickable
// energy label, the clock group, the page layout helpers and ApplyPageDisplay.
#include "PageHelperFrames.h"
#include "TestSeries.h"

#include "FakeClock.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/ClockGroup.h"
#include "shell/fit/ColumnFit.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/PageControlIndex.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/PageWidget.h"
#include "shell/controls/RecordCellColours.h"
#include "shell/pages/THDTotalPage.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>

using namespace PageTest;

namespace {

// A page with a chart: it keeps the bars it is given.
class TChartPage : public TFrameBeta
{
public:
    using TFrameBeta::TFrameBeta;
    void ShowBarValues(const QString &Series, const QVector<double> &Values) override
    {
        Shown << qMakePair(Series, Values);
    }
    QList<QPair<QString, QVector<double>>> Shown;
};

class PageWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New());
        Device->resize(800, 500);
        Device->show();
    }
    TFormDeviceUI *View() const { return Device->View; }

    FakeClock Clock;
    std::unique_ptr<TTestDevice> Device;
};

void Mouse(QWidget *Widget, QEvent::Type Type, Qt::MouseButton Button, QPointF At = QPointF(2, 2))
{
    QMouseEvent Event(Type, At, Widget->mapToGlobal(At), Button,
                      Type == QEvent::MouseButtonPress ? Button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &Event);
}

QColor TextColour(const QWidget *Widget)
{
    return Widget->palette().color(QPalette::WindowText);
}

}  // namespace

TEST_F(PageWidgets, ADisplayIsWrittenIntoTheControlsOfItsNames)
{
    TChartPage Page(View());
    auto *Value = new QLabel(QStringLiteral("old"), &Page);
    Value->setObjectName(QStringLiteral("LabelValue"));
    auto *State = new QLabel(&Page);
    State->setObjectName(QStringLiteral("LabelState"));
    auto *Panel = new QWidget(&Page);
    Panel->setObjectName(QStringLiteral("PanelExtra"));
    auto *List = new QTreeWidget(&Page);
    List->setObjectName(QStringLiteral("ListViewRows"));
    List->setColumnCount(3);

    TPageDisplay Display;
    Display.SetText(QStringLiteral("LabelState"), QStringLiteral("ON"), QColor(Qt::red));
    Display.SetText(QStringLiteral("LabelValue"), QStringLiteral("12.5 V"));
    Display.SetText(QStringLiteral("LabelMissing"), QStringLiteral("x"));
    Display.SetShown(QStringLiteral("PanelExtra"), false);
    Display.SetRow(QStringLiteral("ListViewRows"), 2, {QStringLiteral("Water"), QStringLiteral("Flow"), QStringLiteral("3")});
    Display.SetCell(QStringLiteral("ListViewRows"), 0, 5, QStringLiteral("beyond the columns"));
    Display.SetBars(QStringLiteral("SeriesA"), {0, 0, 1.5});
    const QColor Before = TextColour(Value);
    ApplyPageDisplay(&Page, Display);

    EXPECT_EQ(Value->text(), "12.5 V");
    EXPECT_EQ(TextColour(Value), Before);   // no colour given: the label keeps its own
    EXPECT_EQ(State->text(), "ON");
    EXPECT_EQ(TextColour(State), QColor(Qt::red));
    EXPECT_TRUE(Panel->isHidden());
    ASSERT_EQ(List->topLevelItemCount(), 3);   // grown to the row named
    EXPECT_EQ(List->topLevelItem(2)->text(0), "Water");
    EXPECT_EQ(List->topLevelItem(2)->text(2), "3");
    EXPECT_EQ(List->topLevelItem(0)->text(0), "");
    ASSERT_EQ(Page.Shown.size(), 1);
    EXPECT_EQ(Page.Shown.first().first, "SeriesA");
    EXPECT_EQ(Page.Shown.first().second, QVector<double>({0, 0, 1.5}));

    // A polled list is rewritten only where a text changed.
    QSignalSpy Changed(List, &QTreeWidget::itemChanged);
    ApplyPageDisplay(&Page, Display);
    EXPECT_EQ(Changed.count(), 0);
    TPageDisplay Next;
    Next.SetRow(QStringLiteral("ListViewRows"), 2, {QStringLiteral("Water"), QStringLiteral("Flow"), QStringLiteral("4")});
    ApplyPageDisplay(&Page, Next);
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(List->topLevelItem(2)->text(2), "4");

    ApplyPageDisplay(nullptr, Display);   // no page, nothing
    EXPECT_TRUE(TPageDisplay().IsEmpty());
    EXPECT_FALSE(Next.IsEmpty());
    EXPECT_EQ(Display.TextOf(QStringLiteral("LabelValue")), "12.5 V");
    EXPECT_TRUE(Display.TextOf(QStringLiteral("LabelNone")).isNull());
}

// A page's table of controls, over generated pages (names given more than once among them) and
// random deletions, renamings and additions, on a page frame and on a plain widget alike: a name
// finds a control of the page that holds that name now, whenever the page has one; on a page
// not changed since the table was made, the control findChild finds.
TEST_F(PageWidgets, APageTableFindsWhatThePageHoldsUnderEveryChange)
{
    const QStringList Names = {"LabelA", "LabelB", "LabelC", "LabelD", "EditE", "ListF", "BoxG"};
    // Each name held twice, so that asking with it is asking with a string kept (known by the
    // address of its text, as a display's literals are); a copy made anew is asked by its text.
    QStringList Shared;
    for (const QString &Name : Names)
        Shared << Name;
    const quint32 Seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    QRandomGenerator Random(Seed);
    for (int Round = 0; Round < 40; ++Round) {
        SCOPED_TRACE(testing::Message() << "round " << Round);
        std::unique_ptr<QWidget> Page(Round % 2 ? new TPageWidget : new QWidget);
        QList<QWidget *> All{Page.get()};
        const auto Add = [&] {
            QWidget *Parent = All.at(Random.bounded(int(All.size())));
            auto *Control = Random.bounded(2) ? static_cast<QWidget *>(new QLabel(Parent)) : new QWidget(Parent);
            if (Random.bounded(5))
                Control->setObjectName(Names.at(Random.bounded(int(Names.size()))));
            All << Control;
        };
        for (int i = 0; i < 25; ++i)
            Add();
        for (const QString &Name : Names)
            ASSERT_EQ(FindPageControl(Page.get(), Name), Page->findChild<QWidget *>(Name)) << Name.toStdString();
        for (int Change = 0; Change < 30; ++Change) {
            const int Kind = Random.bounded(3);
            if (Kind == 0 && All.size() > 1) {
                QWidget *Gone = All.at(1 + Random.bounded(int(All.size()) - 1));
                const QList<QWidget *> Within = Gone->findChildren<QWidget *>();
                All.removeOne(Gone);
                for (QWidget *Child : Within)
                    All.removeOne(Child);
                delete Gone;
            } else if (Kind == 1 && All.size() > 1) {
                QWidget *Renamed = All.at(1 + Random.bounded(int(All.size()) - 1));
                Renamed->setObjectName(Random.bounded(4) ? Names.at(Random.bounded(int(Names.size()))) : QString());
            } else {
                Add();
            }
            // In an order that mostly repeats and sometimes changes, as displays ask.
            QStringList Order = Names;
            if (Random.bounded(3) == 0)
                std::shuffle(Order.begin(), Order.end(), std::mt19937(Random.generate()));
            for (const QString &Ordered : Order) {
                const QString &Name = Shared.at(Names.indexOf(Ordered));
                const QString Fresh(Name.constData(), Name.size());
                QWidget *Found = FindPageControl(Page.get(), Random.bounded(4) ? Name : Fresh);
                QWidget *Held = Page->findChild<QWidget *>(Name);
                ASSERT_EQ(Found != nullptr, Held != nullptr) << Name.toStdString();
                if (Found) {
                    ASSERT_TRUE(All.contains(Found)) << Name.toStdString();
                    ASSERT_EQ(Found->objectName(), Name);
                }
            }
        }
    }
}

// The display finds a page's controls once and keeps them; a control that comes later, is
// rebuilt under its name or renamed is still found as the page holds it now.
TEST_F(PageWidgets, ADisplayFollowsControlsThatComeGoOrAreRenamed)
{
    QWidget Page;
    auto *Box = new QWidget(&Page);
    auto *Old = new QLabel(Box);
    Old->setObjectName(QStringLiteral("LabelValue"));
    const auto Show = [&Page](const QString &Name, const QString &Text) {
        TPageDisplay Display;
        Display.SetText(Name, Text);
        ApplyPageDisplay(&Page, Display);
    };
    Show(QStringLiteral("LabelValue"), QStringLiteral("1"));
    Show(QStringLiteral("LabelLater"), QStringLiteral("lost"));   // not there yet: nothing
    EXPECT_EQ(Old->text(), "1");

    delete Old;
    auto *New = new QLabel(Box);
    New->setObjectName(QStringLiteral("LabelValue"));
    auto *Later = new QLabel(&Page);
    Later->setObjectName(QStringLiteral("LabelLater"));
    Show(QStringLiteral("LabelValue"), QStringLiteral("2"));
    Show(QStringLiteral("LabelLater"), QStringLiteral("3"));
    EXPECT_EQ(New->text(), "2");
    EXPECT_EQ(Later->text(), "3");

    New->setObjectName(QStringLiteral("LabelOther"));
    auto *Renamed = new QLabel(&Page);
    Renamed->setObjectName(QStringLiteral("LabelValue"));
    Show(QStringLiteral("LabelValue"), QStringLiteral("4"));
    EXPECT_EQ(Renamed->text(), "4");
    EXPECT_EQ(New->text(), "2");
    EXPECT_EQ(FindPageControl(&Page, QStringLiteral("LabelOther")), New);
    EXPECT_EQ(FindPageControl(nullptr, QStringLiteral("LabelValue")), nullptr);

    // A display names a control with the same string object every time: the same holds.
    const QString Kept = QString::fromLatin1("LabelKept");
    auto *First = new QLabel(&Page);
    First->setObjectName(Kept);
    Show(Kept, QStringLiteral("5"));
    First->setObjectName(QStringLiteral("LabelGone"));
    auto *Second = new QLabel(Box);
    Second->setObjectName(Kept);
    Show(Kept, QStringLiteral("6"));
    EXPECT_EQ(First->text(), "5");
    EXPECT_EQ(Second->text(), "6");
    delete Second;
    auto *Third = new QLabel(&Page);
    Third->setObjectName(Kept);
    Show(Kept, QStringLiteral("7"));
    EXPECT_EQ(Third->text(), "7");
}

namespace {

// A label that tells how many connections watch its going and its renaming.
class TWatchedLabel : public QLabel
{
public:
    using QLabel::QLabel;
    int Watches() const
    {
        return receivers(SIGNAL(destroyed(QObject*))) + receivers(SIGNAL(objectNameChanged(QString)));
    }
};

}  // namespace

// However often the page's controls are looked up again (after another control went, or by a
// name made anew each time), each control kept is watched by the same connections as after its
// first look-up: none are added with every look-up.
TEST_F(PageWidgets, APageTableWatchesAControlOnceHoweverOftenItIsFoundAgain)
{
    QWidget Page;
    auto *Kept = new TWatchedLabel(&Page);
    Kept->setObjectName(QStringLiteral("LabelKept"));
    const QString Name = QStringLiteral("LabelKept");
    ASSERT_EQ(FindPageControl(&Page, Name), Kept);
    const int Watches = Kept->Watches();
    EXPECT_GT(Watches, 0);
    for (int Round = 0; Round < 20; ++Round) {
        auto *Passing = new QLabel(&Page);
        Passing->setObjectName(QStringLiteral("LabelPassing"));
        ASSERT_EQ(FindPageControl(&Page, QStringLiteral("LabelPassing")), Passing);
        delete Passing;   // what is known is cleared: every name is found anew
        ASSERT_EQ(FindPageControl(&Page, Name), Kept);
        ASSERT_EQ(FindPageControl(&Page, QString(Name.constData(), Name.size())), Kept);
    }
    EXPECT_EQ(Kept->Watches(), Watches);
}

TEST_F(PageWidgets, AnEnergyLabelIsBlueUnderlinedAndClickedOnlyWhileEnabled)
{
    QWidget Page;
    TEnergyLabel Label(&Page, QStringLiteral("LabelEp_pos"), 0x4048);
    EXPECT_EQ(Label.objectName(), "LabelEp_pos");
    EXPECT_EQ(Label.Tag, 0x4048);
    EXPECT_EQ(TextColour(&Label), QColor(Qt::blue));
    EXPECT_TRUE(Label.font().underline());
    EXPECT_EQ(Label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Label.toolTip(), "Click and modify it!");

    QSignalSpy Clicked(&Label, &TEnergyLabel::Clicked);
    Mouse(&Label, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::LeftButton);
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked.first().first().value<TEnergyLabel *>(), &Label);

    // Not a click: another button, a release away from the label, a release without a press.
    Mouse(&Label, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::RightButton);
    Mouse(&Label, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(-5, -5));
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(Clicked.count(), 1);

    Label.setEnabled(false);
    Mouse(&Label, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(Clicked.count(), 1);
    // Pressed while enabled, disabled before the release: still no click.
    Label.setEnabled(true);
    Mouse(&Label, QEvent::MouseButtonPress, Qt::LeftButton);
    Label.setEnabled(false);
    Mouse(&Label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(Clicked.count(), 1);
}

TEST_F(PageWidgets, TheClockGroupOffersThePCTimeOrAPickedOne)
{
    QWidget Page;
    TClockGroup Group(&Page, QStringLiteral("GroupBox20"));
    EXPECT_EQ(Group.objectName(), "GroupBox20");
    EXPECT_TRUE(Group.UsePCTime());
    EXPECT_EQ(Group.RadioButtonPCTime->text(), "Use PC Time");
    EXPECT_EQ(Group.RadioButtonCustomTime->text(), "");
    EXPECT_EQ(Group.ButtonCaliClock->text(), "Set Device Clock");
    EXPECT_EQ(Group.CustomTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    for (const char *Name : {"RadioButtonPCTime", "RadioButtonCustomTime", "DatePickerCustomTime",
                             "TimePickerCustomTime", "ButtonCaliClock"})
        EXPECT_NE(Page.findChild<QWidget *>(QLatin1String(Name)), nullptr) << Name;
    Group.RadioButtonCustomTime->setChecked(true);
    Group.DatePickerCustomTime->setDate(QDate(2024, 3, 10));
    Group.TimePickerCustomTime->setTime(QTime(23, 59, 58));
    EXPECT_FALSE(Group.UsePCTime());
    EXPECT_EQ(Group.CustomTime(), QDateTime(QDate(2024, 3, 10), QTime(23, 59, 58)));
}

TEST_F(PageWidgets, PanelsStackReadingsAndAreCappedAtPanelButtom)
{
    TFrameBeta Page(View());
    QFrame *Panel = PageLayout::AddPanel(&Page, "Panel7", QStringLiteral("Power Meter"));
    const QVector<PageLayout::TReading> Readings =
        PageLayout::AddReadings(Panel, {{"Volts AN", "LabelVa"}, {"Volts BN", "LabelVb"}, {"I A", "LabelIa"}}, 2);
    PageLayout::AddPanelButtom(&Page, 600);
    TPageFrame::CapPanelWidths(&Page, {"Panel7"});
    ASSERT_EQ(Readings.size(), 3);
    EXPECT_EQ(Readings.at(2).Caption->text(), "I A");
    EXPECT_EQ(Readings.at(2).Value->objectName(), "LabelIa");
    int Row, Column, RowSpan, ColumnSpan;
    QGridLayout *Grid = PageLayout::GridOf(Panel);
    Grid->getItemPosition(Grid->indexOf(Readings.at(2).Value), &Row, &Column, &RowSpan, &ColumnSpan);
    EXPECT_EQ(Row, PageLayout::FirstRow(Panel));   // down, then the next column pair
    EXPECT_EQ(Column, 3);
    EXPECT_EQ(PageLayout::FirstRow(Panel), 1);      // below the caption
    EXPECT_EQ(TPageFrame::PanelButtomWidth(&Page), 600);
    EXPECT_EQ(Panel->maximumWidth(), 600);
    Readings.at(1).SetVisible(false);
    EXPECT_TRUE(Readings.at(1).Caption->isHidden());
    EXPECT_TRUE(Readings.at(1).Value->isHidden());
}

TEST_F(PageWidgets, APageClassListNamesThePageByAnyOfItsClasses)
{
    TFrameAlphaPlus Plus(View());
    const QStringList Classes = PageClassesOf(&Plus);
    EXPECT_EQ(Classes.mid(0, 3), QStringList({"TFrameAlphaPlus", "TFrameAlpha", "TPageFrame"}));
    EXPECT_TRUE(PageClassesOf(nullptr).isEmpty());
    EXPECT_TRUE(ClassListNames("TFrameBeta TFrameAlpha", Classes));
    EXPECT_FALSE(ClassListNames("TFrameBeta TFrameAlph", Classes));
    EXPECT_TRUE(ClassListNames(" TFrameBeta  TFrameAlpha ", Classes));
    EXPECT_FALSE(ClassListNames("TFrameAlph a", Classes));
    EXPECT_FALSE(ClassListNames("", Classes));
    EXPECT_FALSE(ClassListNames(nullptr, Classes));
    EXPECT_FALSE(ClassListNames("TFrameAlpha", {}));
}

namespace {

// The value labels of a panel in reading order (down, then the next column pair, "|" between
// columns), each name without its "LabelTHD_".
QString ReadingOrder(QWidget *Page, const char *PanelName)
{
    auto *Panel = Page->findChild<QWidget *>(QLatin1String(PanelName));
    if (!Panel)
        return QStringLiteral("no panel");
    QGridLayout *Grid = PageLayout::GridOf(Panel);
    QList<std::tuple<int, int, QString>> Cells;
    for (QLabel *Label : Panel->findChildren<QLabel *>()) {
        if (!Label->objectName().startsWith(QLatin1String("LabelTHD_")))
            continue;
        int Row, Column, RowSpan, ColumnSpan;
        Grid->getItemPosition(Grid->indexOf(Label), &Row, &Column, &RowSpan, &ColumnSpan);
        Cells << std::make_tuple(Column, Row, Label->objectName().mid(9));
    }
    std::sort(Cells.begin(), Cells.end());
    QString Order;
    for (int I = 0; I < Cells.size(); ++I) {
        if (I > 0)
            Order += std::get<0>(Cells[I]) == std::get<0>(Cells[I - 1]) ? QStringLiteral(" ")
                                                                          : QStringLiteral(" | ");
        Order += std::get<2>(Cells[I]);
    }
    return Order;
}

}  // namespace

// The THD total page of each family's layout: which readings and in what order.
TEST_F(PageWidgets, TheTHDTotalPageLaysOutItsFamilysRows)
{
    struct Case
    {
        const char *Name;
        TTHDTotalLayout Layout;
        const char *Totals;
        const char *Volts;
        const char *Currents;
    };
    const Case Cases[] = {
        {"three currents, crest factor first", {false, false},
         "Va Vb Vc Vavg | Ia Ib Ic Iavg",
         "Va_odd Va_even Va_crest Va_thff | Vb_odd Vb_even Vb_crest Vb_thff | "
         "Vc_odd Vc_even Vc_crest Vc_thff",
         "Ia_odd Ia_even Ia_K | Ib_odd Ib_even Ib_K | Ic_odd Ic_even Ic_K"},
        {"fourth current, THFF first", {true, true},
         "Va Vb Vc Vavg | Ia Ib Ic Iavg | I4",
         "Va_odd Va_even Va_thff Va_crest | Vb_odd Vb_even Vb_thff Vb_crest | "
         "Vc_odd Vc_even Vc_thff Vc_crest",
         "Ia_odd Ia_even Ia_K | Ib_odd Ib_even Ib_K | Ic_odd Ic_even Ic_K | "
         "I4_odd I4_even I4_K"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        TTHDTotalPage Page(View(), "FrameTHD", C.Layout);
        EXPECT_EQ(Page.objectName(), "FrameTHD");
        EXPECT_EQ(ReadingOrder(&Page, "Panel10"), C.Totals);
        EXPECT_EQ(ReadingOrder(&Page, "PanelTHD_V_part"), C.Volts);
        EXPECT_EQ(ReadingOrder(&Page, "PanelTHD_I_part"), C.Currents);
    }
}

// A report list takes the page's text size, and its selected row shows in the selection colour
// with every text readable: the row's caption and the values its rule colours blue.
TEST(ReportList, TheSelectedRowShowsInTheSelectionColoursAtThePagesTextSize)
{
    QWidget Page;
    auto *Layout = new QVBoxLayout(&Page);
    QTreeWidget *List = PageLayout::NewReportList(&Page, "ListViewMaxMin", {{"Channel", 80}, {"Max", 80}});
    Layout->addWidget(List);
    for (const char *Row : {"Volts AN", "Volts BN"})
        List->addTopLevelItem(new QTreeWidgetItem(QStringList{QLatin1String(Row), QStringLiteral("230.5")}));
    SetCellColours(List, &ValueCellColour);
    QFont Large = Page.font();
    Large.setPointSize(16);
    Page.setFont(Large);
    EXPECT_EQ(List->font().pointSize(), 16);
    Page.resize(300, 200);
    Page.show();
    List->setCurrentItem(List->topLevelItem(0));

    const QImage Image = List->viewport()->grab().toImage();
    const QColor Highlight = List->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor Selected = List->palette().color(QPalette::Active, QPalette::HighlightedText);
    for (int Column = 0; Column < 2; ++Column) {
        SCOPED_TRACE(Column);
        const QRect Cell = List->visualItemRect(List->topLevelItem(0))
                               .intersected(QRect(List->header()->sectionViewportPosition(Column), 0,
                                                  List->header()->sectionSize(Column), Image.height()));
        int Background = 0, Text = 0, Blue = 0;
        for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
            for (int X = Cell.left(); X <= Cell.right(); ++X) {
                const QColor Pixel = Image.pixelColor(X, Y);
                Background += Pixel == Highlight;
                Text += Pixel == Selected;
                Blue += Pixel == QColor(Qt::blue);
            }
        EXPECT_GT(Background, Cell.width() * Cell.height() / 3) << "the row shows as selected";
        EXPECT_GT(Text, 5) << "its text is drawn in the selected text colour";
        EXPECT_EQ(Blue, 0) << "no blue text on the selection colour";
    }
}

// A grid's columns are as wide as their titles and the texts they get, also when the program
// sets narrower widths after the titles (a data log's "Record Num" stays whole), and its rows
// are as high as a line of its font.
TEST(ColumnFit, ColumnsHoldTheirTitlesAndTextsAndRowsTheirLines)
{
    QTableWidget Grid(1, 3);
    QFont Large = Grid.font();
    Large.setPointSize(20);
    Grid.setFont(Large);
    TColumnFit::Install(&Grid);
    const auto Fits = [&Grid](int Column, const QString &Text) {
        return Grid.horizontalHeader()->sectionSize(Column)
            >= QFontMetrics(Grid.font()).horizontalAdvance(Text);
    };
    Grid.setHorizontalHeaderLabels({"Record Num", "Time", "Watt Total (Demand)"});
    for (int C = 0; C < 3; ++C)
        Grid.setColumnWidth(C, 40);
    EXPECT_TRUE(Fits(0, "Record Num"));
    EXPECT_TRUE(Fits(2, "Watt Total (Demand)"));
    Grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("2026-12-03 10:20:30")));
    EXPECT_TRUE(Fits(1, "2026-12-03 10:20:30"));
    Grid.setRowCount(3);
    Grid.setItem(2, 1, new QTableWidgetItem(QStringLiteral("2026-12-03 10:20:30.125")));
    EXPECT_TRUE(Fits(1, "2026-12-03 10:20:30.125"));
    EXPECT_GE(Grid.rowHeight(2), QFontMetrics(Grid.font()).height());
}
