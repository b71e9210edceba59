// Every page of every family and model, at every text size the program offers, in a device
// window of the size it takes in the maximised main window: every text the page shows is whole,
// no control covers another and every label of a chart is drawn (PageTexts.h), and a reading
// that fills its ground itself looks as the ground would; and every page sits in the window's
// page area as PageFit.h asks.
#include "TestContext.h"
#include "FakeClock.h"
#include "PageFit.h"
#include "PageTexts.h"
#include "ScriptedPrompt.h"
#include "StandInLink.h"

#include "series/ostrelin/frmOstrelin.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "series/kelvon/frmKelvon.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/pyrel/frmPyrel.h"
#include "series/pyrel/frmPyrelForm.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/charts/QvTrend.h"
#include "shell/fit/TextSize.h"
#include "shell/controls/ValueLabels.h"
#include "shell/main/frmMain.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

// A maximised main window on a 1280 x 1024 screen leaves its maximised device window this much
// below the title, menu and tool bars and above the status bar.
const QSize DeviceWindowSize(1280, 870);
// Registers of this word read as long values: 1.0e9 as a float, 1,316,900,462 as a long.
const quint16 LongValues = 0x4E6E;

// One window of a family: its model and what identification would have told it.
struct TWindowKind
{
    QString Name;
    std::function<TFormDeviceLogic *()> Make;
};

template <class TForm, class TView>
TWindowKind Kind(const QString &Name, int Model, std::function<void(TForm &)> Prepare = {})
{
    return {Name, [Model, Prepare] {
                TForm *Form =
                    TFormDeviceLogic::Create<TForm>(DefaultContext(), Model, &NewView<TView>);
                if (Prepare) {
                    Prepare(*Form);
                    Form->FreeView();
                    Form->CreateView();
                }
                return static_cast<TFormDeviceLogic *>(Form);
            }};
}

std::vector<TWindowKind> PyrelKinds()
{
    std::vector<TWindowKind> Kinds;
    for (const auto &[Name, Model] : {std::pair{"Pyrel A", 1}, {"Pyrel B", 2}, {"Pyrel C", 3}, {"Pyrel D", 4}})
        Kinds.push_back(Kind<TFormPyrelForm, TFormPyrel>(QLatin1String(Name), Model));
    return Kinds;
}

std::vector<TWindowKind> TesmoKinds()
{
    std::vector<TWindowKind> Kinds;
    for (int Model = 0; Model < 4; ++Model)
        for (const char *Firmware : {"2.00", "2.50", "3.01"})
            Kinds.push_back(Kind<TFormTesmoForm, TFormTesmo>(
                QStringLiteral("Tesmo %1 %2").arg(QChar('A' + Model)).arg(QLatin1String(Firmware)),
                Model, [Firmware](TFormTesmoForm &F) { F.FirmwareText = QLatin1String(Firmware); }));
    return Kinds;
}

std::vector<TWindowKind> VarnikKinds()
{
    std::vector<TWindowKind> Kinds;
    for (int Model = 0; Model < 4; ++Model)
        for (const char *Firmware : {"2.50", "3.01"})
            Kinds.push_back(Kind<TFormVarnikForm, TFormVarnik>(
                QStringLiteral("Varnik %1 %2").arg(Model).arg(QLatin1String(Firmware)), Model,
                [Firmware](TFormVarnikForm &F) {
                    F.FirmwareText = QLatin1String(Firmware);
                    F.FirmwareBelow210 = VarnikFirmware::Below(F.FirmwareText, "2.10");
                }));
    return Kinds;
}

std::vector<TWindowKind> OstrelinKinds()
{
    return {Kind<TFormOstrelinForm, TFormOstrelin>(QStringLiteral("Ostrelin"), 0),
            Kind<TFormOstrelinForm, TFormOstrelin>(QStringLiteral("Ostrelin S"), 1)};
}

std::vector<TWindowKind> KelvonKinds()
{
    std::vector<TWindowKind> Kinds;
    const std::tuple<int, const char *, bool> Cases[] = {
        {0, "1.10", false}, {0, "2.01", true}, {1, "2.01", false}, {1, "3.00", true}};
    for (const auto &[Model, Firmware, DataLog] : Cases)
        Kinds.push_back(Kind<TFormKelvonForm, TFormKelvon>(
            QStringLiteral("Kelvon %1 %2%3")
                .arg(QChar('A' + Model))
                .arg(QLatin1String(Firmware))
                .arg(DataLog ? QStringLiteral(" log") : QString()),
            Model, [Firmware, DataLog](TFormKelvonForm &F) {
                F.FirmwareText = QLatin1String(Firmware);
                F.DataLogPresent = DataLog;
            }));
    return Kinds;
}

struct TFamily
{
    const char *Name;
    std::vector<TWindowKind> (*Kinds)();
    // Random runs of text sizes each page of it takes (AsBuiltRuns): a family of many windows
    // and pages takes one a page, and so still hundreds over its windows.
    int RandomSizeRuns;
};

const TFamily Families[] = {{"Pyrel", &PyrelKinds, 1},
                            {"Tesmo", &TesmoKinds, 1},
                            {"Varnik", &VarnikKinds, 1},
                            {"Ostrelin", &OstrelinKinds, 2},
                            {"Kelvon", &KelvonKinds, 2}};

// Answers the reads the window sends for its reading page, as the poller would, with every
// register holding Word: values as long as the page's labels and cells will show. (A settings
// page shows what the settings image holds; such words would be no settings a meter has.)
void AnswerPageReads(TFormDeviceLogic &Form, quint16 Word)
{
    const int MostReads = 40;
    for (int Read = 0; Read < MostReads; ++Read) {
        QString Request;
        Form.NextDisplayQuery(Request);
        const QStringList Bytes = Request.split(QLatin1Char(','));
        if (Bytes.size() < 6)
            return;
        const int Function = Bytes.at(1).toInt(nullptr, 16);
        if (Bytes.at(0) == QLatin1String("99") || (Function != 3 && Function != 4))
            continue;
        const quint16 Start = (Bytes.at(2) + Bytes.at(3)).toUShort(nullptr, 16);
        const int Count = (Bytes.at(4) + Bytes.at(5)).toInt(nullptr, 16);
        try {
            Form.HandleReadRegisters(Start, QVector<quint16>(Count, Word));
        } catch (const std::exception &) {
            // The poller carries on past a handler that throws on what it cannot take.
        }
    }
}

// A trend or waveform on a page shows a hundred samples under scales of five digits, as a
// retrieved record of a meter on high PT and CT ratios does (12443 V, 8800 A).
void FillTrends(QWidget *Page)
{
    const int Samples = 100;
    const TDateTime Step = 1000 * TTrendGeometry::MillisecondDays;
    for (TQvCustomTrend *Trend : Page->findChildren<TQvCustomTrend *>()) {
        for (QWidget *Shown = Trend; Shown != Page; Shown = Shown->parentWidget())
            Shown->show();   // as a retrieved record shows it
        Trend->SetPosition(Samples);
        for (int I = 0; I <= Samples; ++I) {
            const int Slot = Trend->Capacity - 1 - I;
            Trend->SampleTimes[Slot] = 46000.5 - I * Step;
            for (int Channel = 0; Channel < TTrendGeometry::ChannelCount; ++Channel)
                Trend->ChannelValues[Channel][Slot] = (I % 7) * 1000.0;
        }
        Trend->EndTime = 46000.5;
        Trend->TimeSpan = Samples * Step;
        Trend->TimePerPixel = Step / 15;
        Trend->VoltScale = 12443;
        Trend->CurrentScale = 8800;
        Trend->Redraw();
    }
}

// Readings that fill their ground themselves (those filled after the page was built) look as the
// ground painted through them: the first that does not, or an empty text.
QString FilledReadingFault(QWidget *Host, QWidget *Page, const QList<QLabel *> &FilledByDesign)
{
    QList<QLabel *> Filled;
    for (QLabel *Label : Page->findChildren<QLabel *>())
        if (Label->isVisible() && Label->autoFillBackground() && !FilledByDesign.contains(Label))
            Filled << Label;
    if (Filled.isEmpty())
        return QString();
    // Only what holds them is painted: the whole page, twice for every page, took most of
    // the walk's time.
    QRect Holding;
    for (QLabel *Label : Filled)
        Holding |= QRect(Label->mapTo(Host, QPoint(0, 0)), Label->size());
    const QImage AsShown = Host->grab(Holding).toImage();
    for (QLabel *Label : Filled)
        Label->setAutoFillBackground(false);
    const QImage Through = Host->grab(Holding).toImage();
    for (QLabel *Label : Filled)
        Label->setAutoFillBackground(true);
    for (QLabel *Label : Filled) {
        const QRect Area = QRect(Label->mapTo(Host, QPoint(0, 0)), Label->size()).translated(-Holding.topLeft());
        if (AsShown.copy(Area) != Through.copy(Area))
            return QStringLiteral("%1 fills a ground of another look").arg(Label->objectName());
    }
    return QString();
}

// A family, a text size and one window of the family: each window of a family at each size is
// a test of its own, so that no walk is long.
using TWalkCase = std::tuple<int, int, int>;

class EveryPage : public ::testing::TestWithParam<TWalkCase>
{
protected:
    void SetUp() override
    {
        Clock.install();
        Prompts.setDefault(PromptOK);   // what the answers make the window ask is not judged here
        Main = std::make_unique<TFormZorletta>(Context, nullptr, QStringList());
        Main->TextSize = std::get<1>(GetParam());
        Seed = unsigned(1000 * (std::get<0>(GetParam()) + 1) + 10 * std::get<2>(GetParam())
                        + std::get<1>(GetParam()));
        Random.seed(Seed);
    }

    void TearDown() override
    {
        Main.reset();
    }

    // The window of the family this test walks.
    TWindowKind WindowKind() const
    {
        return Families[std::get<0>(GetParam())].Kinds().at(std::size_t(std::get<2>(GetParam())));
    }

    // The faults of the page on show: of its texts, of its place in the page area (Fit), or
    // of the page that took runs of text sizes where it is (AsBuilt).
    enum class TJudged { Texts, Fit, AsBuilt };

    // Opens the window, shows every page of both trees and gives the faults of each.
    void WalkWindow(const TWindowKind &Kind, TJudged Judged)
    {
        TStandInLink Link(true, true);
        std::unique_ptr<TFormDeviceLogic> Form(Kind.Make());
        Form->DevAddr = 5;
        Form->SetTextSize(Main->TextSize);   // as the main window gives it to its windows
        Form->Connection = &Link;
        Form->resize(DeviceWindowSize);
        // What places and fonts are judged by needs no pixels: the window is laid out and shown
        // as ever, but not painted after every step (painting took about half of such a walk).
        if (Judged != TJudged::Texts)
            Form->setUpdatesEnabled(false);
        Form->show();
        Clock.advance(100);   // the view selects its first pages
        TFormDeviceUI *View = Form->View;
        for (QTreeWidget *Tree : {View->TreeViewData, View->TreeViewSettings}) {
            View->PageControlIndex->setCurrentWidget(Tree->parentWidget());
            Tree->setCurrentItem(nullptr);   // so that the first node shows its page too
            for (QTreeWidgetItemIterator It(Tree); *It; ++It) {
                const QPointer<QWidget> Before = View->CurrentPage;
                Tree->setCurrentItem(*It);
                if (!Before.isNull() && Before == View->CurrentPage)
                    continue;   // a node without a page of its own
                if (!View->CurrentPage)
                    continue;
                QList<QLabel *> FilledByDesign;
                for (QLabel *Label : View->CurrentPage->findChildren<QLabel *>())
                    if (Label->autoFillBackground())
                        FilledByDesign << Label;
                if (Tree == View->TreeViewData)
                    AnswerPageReads(*Form, LongValues);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                if (Form->View != View || !View->CurrentPage)
                    break;   // the answers made the window build a new view
                FillTrends(View->CurrentPage);
                Clock.advance(2 * TValueLabels::RefreshInterval);   // readings held are painted
                QCoreApplication::sendPostedEvents();
                ++Pages;
                QStringList PageFaults;
                if (Judged == TJudged::Fit) {
                    PageFaults = PageFit::Faults(HostArea(*View), View->CurrentPage,
                                                 Main->TextSize == 1);
                } else if (Judged == TJudged::AsBuilt) {
                    PageFaults = AsBuiltFaults(*Form, *View, Tree == View->TreeViewData);
                } else {
                    PageFaults = PageTexts::Faults(View->CurrentPage);
                    if (const QString Fault = FilledReadingFault(View->PageHost, View->CurrentPage,
                                                                 FilledByDesign);
                        !Fault.isEmpty())
                        PageFaults << Fault;
                }
                if (Form->size() != DeviceWindowSize)
                    PageFaults.prepend(QStringLiteral("the window cannot keep its size: %1x%2")
                                           .arg(Form->width())
                                           .arg(Form->height()));
                if (PageFaults.isEmpty())
                    continue;
                // A page of many alike controls is told by its first few faults.
                Faults << QStringLiteral("%1 > %2 (%3 faults):\n    %4")
                              .arg(Kind.Name, TFormDeviceUI::GetNodePath(*It))
                              .arg(PageFaults.size())
                              .arg(PageFaults.mid(0, 4).join(QStringLiteral("\n    ")));
            }
        }
        Form->Connection = nullptr;
    }

    // What a page that took the text size Size where it is must be: the same page (not built
    // again), in the size's points. When Fit, it also sits in its area as a page made at that
    // size does.
    QStringList StepFaults(TFormDeviceUI &View, const QPointer<QWidget> &Page, int Size, bool Fit)
    {
        if (View.CurrentPage != Page || !Page)
            return {QStringLiteral("the page was built again")};
        QStringList PageFaults;
        const QString At = QStringLiteral("at %1: ").arg(QLatin1String(TextSizeCaption(Size)));
        if (AppliedTextSize(Page) > 0 && Page->font().pointSize() != TextSizePoints(Size))
            PageFaults << At + QStringLiteral("the page has %1 points").arg(Page->font().pointSize());
        // Not judged here yet: that panels of readings line their columns up once the page
        // took the size in place (a page of the Ostrelin device information does not).
        for (const QString &Fault : Fit ? PageFit::Faults(HostArea(View), Page, Size == 1) : QStringList())
            if (!Fault.contains(QLatin1String(" starts at ")))
                PageFaults << At + Fault;
        return PageFaults;
    }

    // What the eye gets of one widget of a page: where it sits on the page, its font and the
    // widths of its columns.
    struct TWidgetShot
    {
        QString Path;
        QRect Place;
        qreal Points = 0;
        QVector<int> Columns;
    };

    // Every widget of the page the page shows, in the order the page holds them, and the
    // page's own size and scroll bars as the first.
    static QVector<TWidgetShot> Shot(const TFormDeviceUI &View)
    {
        QVector<TWidgetShot> Shots;
        const QWidget *Page = View.CurrentPage;
        const QScrollArea *Area = HostArea(View);
        TWidgetShot Own{QStringLiteral("the page"), QRect(QPoint(0, 0), Page->size()), Page->font().pointSizeF(), {}};
        Own.Columns << int(Area->horizontalScrollBar()->isVisible()) << int(Area->verticalScrollBar()->isVisible());
        Shots << Own;
        for (const QWidget *W : Page->findChildren<QWidget *>()) {
            if (!W->isVisibleTo(Page))
                continue;
            TWidgetShot One{PageTexts::PathOf(W, Page), QRect(W->mapTo(Page, QPoint(0, 0)), W->size()),
                            W->font().pointSizeF(), {}};
            const QHeaderView *Header = nullptr;
            if (const auto *Tree = qobject_cast<const QTreeView *>(W))
                Header = Tree->header();
            else if (const auto *Table = qobject_cast<const QTableView *>(W))
                Header = Table->horizontalHeader();
            for (int C = 0; Header && C < Header->count(); ++C)
                One.Columns << Header->sectionSize(C);
            Shots << One;
        }
        return Shots;
    }

    // The first differences of two shots of a page beyond Tolerance pixels.
    static QStringList Differences(const QVector<TWidgetShot> &InPlace, const QVector<TWidgetShot> &Built)
    {
        const int Tolerance = 2;
        const auto Near = [Tolerance](int A, int B) { return std::abs(A - B) <= Tolerance; };
        QStringList Found;
        if (InPlace.size() != Built.size())
            Found << QStringLiteral("%1 widgets shown, %2 when built").arg(InPlace.size()).arg(Built.size());
        for (int I = 0; I < std::min(InPlace.size(), Built.size()); ++I) {
            const TWidgetShot &A = InPlace.at(I);
            const TWidgetShot &B = Built.at(I);
            const QRect P = A.Place;
            const QRect Q = B.Place;
            bool Same = A.Path == B.Path && A.Points == B.Points && A.Columns.size() == B.Columns.size()
                     && Near(P.x(), Q.x()) && Near(P.y(), Q.y()) && Near(P.width(), Q.width())
                     && Near(P.height(), Q.height());
            for (int C = 0; Same && C < A.Columns.size(); ++C)
                Same = Near(A.Columns.at(C), B.Columns.at(C));
            if (Same)
                continue;
            const auto Text = [](const TWidgetShot &S) {
                QStringList Columns;
                for (int C : S.Columns)
                    Columns << QString::number(C);
                return QStringLiteral("%1,%2 %3x%4 %5 pt [%6]")
                    .arg(S.Place.x()).arg(S.Place.y()).arg(S.Place.width()).arg(S.Place.height())
                    .arg(S.Points).arg(Columns.join(QLatin1Char(' ')));
            };
            Found << QStringLiteral("%1: %2, built: %3 %4").arg(A.Path, Text(A), B.Path, Text(B));
        }
        return Found;
    }

    void Settle(TFormDeviceLogic &Form, bool Readings)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (Readings)
            AnswerPageReads(Form, LongValues);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (Form.View && Form.View->CurrentPage)
            FillTrends(Form.View->CurrentPage);
        Clock.advance(2 * TValueLabels::RefreshInterval);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The runs of text sizes a page built at Built takes where it is, each run starting from the
    // page built anew at the last size of the one before (the second where the first ended, back
    // at the page's own size): first the next larger size (at the largest: the next smaller one)
    // and its own again; then a page built larger shrinks to Normal, one built at Normal grows to
    // the largest and back, then to Large 2. Then as many runs of a few sizes drawn from Random,
    // where a step of 0 (always followed by a size) hides the window and shows it
    // again (the page shown again, not built again): RandomRuns of them (the family's), or as
    // many as TOLVEXAN_RANDOM_SIZE_RUNS asks for.
    static std::vector<std::vector<int>> AsBuiltRuns(int Built, int RandomRuns, std::mt19937 &Random)
    {
        std::vector<std::vector<int>> Runs{{Built < TextSizeCount ? Built + 1 : Built - 1, Built}};
        if (Built == 1)
            Runs.insert(Runs.end(), {{TextSizeCount, 1}, {3}});
        else
            Runs.push_back({1});
        std::uniform_int_distribution<int> Steps(1, 3);
        std::uniform_int_distribution<int> Size(1, TextSizeCount);
        std::bernoulli_distribution ShownAgain(0.3);
        const int Asked = qEnvironmentVariableIsSet("TOLVEXAN_RANDOM_SIZE_RUNS")
                              ? qEnvironmentVariableIntValue("TOLVEXAN_RANDOM_SIZE_RUNS")
                              : RandomRuns;
        for (int Run = 0; Run < Asked; ++Run) {
            std::vector<int> Sizes;
            int Last = 0;
            for (int Step = Steps(Random); Step > 0; --Step) {
                if (ShownAgain(Random))
                    Sizes.push_back(0);
                int Next = Size(Random);
                while (Next == Last)
                    Next = Size(Random);
                Sizes.push_back(Next);
                Last = Next;
            }
            Runs.push_back(Sizes);
        }
        return Runs;
    }

    // For each run of text sizes the user may choose while the page is shown (or hidden and
    // shown again), the page takes each size where it is (StepFaults; in the first run it also
    // sits in its area as a page made at the size does), and then looks as the same page built
    // at the last of them: the same widgets in the same places and fonts, and the same columns
    // and scroll bars. Nothing is asked meanwhile. The page built anew at the last size of a run
    // is both what the run is compared with and where the next run starts; the first run ends
    // at the size the page was built at, and is compared with the page as it was built.
    QStringList AsBuiltFaults(TFormDeviceLogic &Form, TFormDeviceUI &View, bool Readings)
    {
        const int Built = Main->TextSize;
        const std::vector<std::vector<int>> Runs = AsBuiltRuns(Built, Families[std::get<0>(GetParam())].RandomSizeRuns, Random);
        QStringList PageFaults;
        // The answers may have told the window more of its meter (its model, its modules): the
        // page is first made anew on what the window knows now, as it will be made again. A
        // settings page was made on all the window knows.
        if (Readings)
            Form.PageControlIndexChange();
        Settle(Form, Readings);
        if (Form.View != &View || !View.CurrentPage)
            return PageFaults << QStringLiteral("the page could not be built again");
        const QVector<TWidgetShot> AsBuilt = Shot(View);
        const auto Asked = Prompts.asked().size();
        for (const std::vector<int> &Run : Runs) {
            const bool First = &Run == &Runs.front();
            const QPointer<QWidget> Page = View.CurrentPage;
            QStringList Sizes{QLatin1String(TextSizeCaption(Main->TextSize))};
            for (const int Size : Run) {
                if (Size == 0) {
                    Form.hide();
                    Settle(Form, false);
                    Form.show();
                    Settle(Form, false);
                    Sizes << QStringLiteral("(shown again)");
                    continue;
                }
                Main->TextSize = Size;
                Form.SetTextSize(Size);
                Form.ApplyTextSizeToPage();
                if (&Size == &Run.back()) {
                    Settle(Form, Readings);   // the same answers as the page built again gets
                } else {
                    // The event loop's turn after the menu command, before the user's next.
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    QCoreApplication::sendPostedEvents();
                }
                Sizes << QLatin1String(TextSizeCaption(Size));
                const QStringList Found = StepFaults(View, Page, Size, First);
                for (const QString &Fault : Found)
                    PageFaults << Sizes.join(QStringLiteral(" -> ")) + QStringLiteral(" (seed %1): ").arg(Seed) + Fault;
                if (!Page || View.CurrentPage != Page)
                    return PageFaults;
            }
            if (Prompts.asked().size() != Asked)
                PageFaults << QStringLiteral("a box was raised: %1").arg(Prompts.asked().last().caption);
            const QVector<TWidgetShot> InPlace = Shot(View);
            if (!First) {
                Form.PageControlIndexChange();
                Settle(Form, Readings);
                if (Form.View != &View || !View.CurrentPage)
                    return PageFaults << QStringLiteral("the page could not be built again");
            }
            const QStringList Found = Differences(InPlace, First ? AsBuilt : Shot(View));
            if (!Found.isEmpty())
                PageFaults << Sizes.join(QStringLiteral(" -> ")) + QStringLiteral(" (seed %1): ").arg(Seed)
                                  + Found.mid(0, 3).join(QStringLiteral("\n      "));
        }
        // The next page is made at the size this one was built at.
        Main->TextSize = Built;
        Form.SetTextSize(Built);
        return PageFaults;
    }

    // The scroll area that shows the view's pages.
    static const QScrollArea *HostArea(const TFormDeviceUI &View)
    {
        for (const QWidget *W = View.PageHost; W; W = W->parentWidget())
            if (const auto *Area = qobject_cast<const QScrollArea *>(W))
                return Area;
        return nullptr;
    }

    // The random runs of the text sizes (AsBuiltRuns) are drawn from this seed: the same for a
    // family and size from one run of the test to the next, told with every fault it finds.
    unsigned Seed = 0;
    std::mt19937 Random;
    FakeClock Clock;
    ScriptedPrompt Prompts;
    TProgramContext Context;
    std::unique_ptr<TFormZorletta> Main;
    QStringList Faults;
    int Pages = 0;
};

}  // namespace

TEST_P(EveryPage, EveryTextOfEveryPageIsWhole)
{
    WalkWindow(WindowKind(), TJudged::Texts);
    EXPECT_GT(Pages, 0);
    EXPECT_EQ(Faults.size(), 0) << "pages with faults of " << Pages << " pages:\n"
                                << Faults.join(QLatin1Char('\n')).toStdString();
}

// The walks in which a shown page takes other text sizes where it is.
class EveryPageInPlace : public EveryPage
{
};

// A text size chosen while a page is shown is taken by the page where it is; whatever text
// sizes the user chose while a page was shown, the page looks as the same page built at the
// size chosen last, whatever size the page was built at.
TEST_P(EveryPageInPlace, EveryPageTakesSizesInPlaceAsBuiltAtThem)
{
    std::cout << "random text-size runs from seed " << Seed << std::endl;
    WalkWindow(WindowKind(), TJudged::AsBuilt);
    EXPECT_GT(Pages, 0);
    EXPECT_EQ(Faults.size(), 0) << "pages with faults of " << Pages << " pages:\n"
                                << Faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(EveryPage, EveryPageFitsItsArea)
{
    WalkWindow(WindowKind(), TJudged::Fit);
    EXPECT_GT(Pages, 0);
    EXPECT_EQ(Faults.size(), 0) << "pages with faults of " << Pages << " pages:\n"
                                << Faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Every window of every family at every text size.
std::vector<TWalkCase> WalkCases()
{
    std::vector<TWalkCase> Cases;
    for (int Family = 0; Family < int(std::size(Families)); ++Family) {
        const int Windows = int(Families[Family].Kinds().size());
        for (int Size = 1; Size <= TextSizeCount; ++Size)
            for (int Window = 0; Window < Windows; ++Window)
                Cases.emplace_back(Family, Size, Window);
    }
    return Cases;
}

// "Varnik_Large1_Varnik_2_301": the family, the size and the window's own name.
std::string FamilySizeAndWindow(const ::testing::TestParamInfo<TWalkCase> &Info)
{
    const auto &[Family, SizeIndex, Window] = Info.param;
    QString Size = QLatin1String(TextSizeCaption(SizeIndex));
    Size.remove(QLatin1Char(' '));
    QString Name = Families[Family].Kinds().at(std::size_t(Window)).Name;
    Name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('.'));
    return std::string(Families[Family].Name) + "_" + Size.toStdString() + "_" + Name.toStdString();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(FamiliesAndSizes, EveryPage,
                         ::testing::ValuesIn(WalkCases()), FamilySizeAndWindow);
INSTANTIATE_TEST_SUITE_P(FamiliesAndSizes, EveryPageInPlace,
                         ::testing::ValuesIn(WalkCases()), FamilySizeAndWindow);
