// The Pyrel reading pages as they are built: the THD rows and what a "Pyrel C" hides, the
// System Status panels per model, the channels of the demand and max/min lists, the colours of
// the alarm and SOE lists, the spectrum charts, the phasors of the phase angles, the sequence
// texts and the save of a list.
#include "PyrelViewFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_PhaseAngle.h"
#include "series/pyrel/frmQH_SystemStatus.h"
#include "shell/charts/BarChart.h"
#include "shell/controls/CellColourDelegate.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class PyrelReadingPageTables : public PyrelEnglishPagesTest
{
protected:

    void OpenPage(int Page, int Model = xmD)
    {
        if (Form) {
            Form->Connection = nullptr;
            Form.reset();
        }
        Open(Model);
        ASSERT_TRUE(Show(Page));
    }

    // The grid cell (row, column) of the caption Text in the panel; (-1, -1) when it has none.
    std::pair<int, int> CaptionCell(const char *Panel, const char *Text) const
    {
        auto *Frame = Control(Panel);
        for (QLabel *Label : Frame->findChildren<QLabel *>()) {
            if (Label->text() != QLatin1String(Text))
                continue;
            int Row = -1, Column = -1, RowSpan = 0, ColumnSpan = 0;
            auto *Grid = qobject_cast<QGridLayout *>(Frame->layout());
            Grid->getItemPosition(Grid->indexOf(Label), &Row, &Column, &RowSpan, &ColumnSpan);
            return {Row, Column};
        }
        return {-1, -1};
    }
};

const QColor PyrelRedCell(Qt::red);
const QColor PyrelLimeCell(0, 255, 0);
const QColor PyrelBlueCell(Qt::blue);

}  // namespace

// Eight totals (no fourth current), and per voltage phase odd, even, crest factor, then THFF.
TEST_F(PyrelReadingPageTables, TheTHDRowsAreThoseOfThreeCurrentsWithCrestBeforeTHFF)
{
    OpenPage(qhTHD);
    for (const char *Name : {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc", "LabelTHD_Vavg", "LabelTHD_Ia",
                             "LabelTHD_Ib", "LabelTHD_Ic", "LabelTHD_Iavg", "LabelTHD_Va_odd",
                             "LabelTHD_Vc_thff", "LabelTHD_Ib_even", "LabelTHD_Ic_K"})
        EXPECT_NE(Control(Name), nullptr) << Name;
    for (const char *Name : {"LabelTHD_I4", "LabelTHD_I4_odd", "LabelTHD_I4_K"})
        EXPECT_EQ(Control(Name), nullptr) << Name;
    for (const char *Phase : {"A", "B", "C"}) {
        SCOPED_TRACE(Phase);
        const QByteArray P(Phase);
        const auto Odd = CaptionCell("PanelTHD_V_part", ("Odd THD V " + P).constData());
        const auto Even = CaptionCell("PanelTHD_V_part", ("Even THD V " + P).constData());
        const auto Crest = CaptionCell("PanelTHD_V_part", ("Crest Factor V " + P).constData());
        const auto Thff = CaptionCell("PanelTHD_V_part", ("THFF V " + P).constData());
        ASSERT_GE(Odd.first, 0);
        EXPECT_EQ(Even.second, Odd.second);
        EXPECT_EQ(Crest.second, Odd.second);
        EXPECT_EQ(Thff.second, Odd.second);
        EXPECT_LT(Odd.first, Even.first);
        EXPECT_LT(Even.first, Crest.first);
        EXPECT_LT(Crest.first, Thff.first);
    }
}

// A "Pyrel C" shows only the eight THD figures; the other models also the per-phase panels.
TEST_F(PyrelReadingPageTables, APyrelCShowsOnlyTheTHDFigures)
{
    for (int Model : {xmA, xmB, xmC, xmD}) {
        SCOPED_TRACE(Model);
        OpenPage(qhTHD, Model);
        EXPECT_TRUE(Control("Panel10")->isVisibleTo(Page()));
        for (const char *Panel : {"PanelTHD_V_part", "PanelTHD_I_part"})
            EXPECT_EQ(Control(Panel)->isVisibleTo(Page()), Model != xmC) << Panel;
    }
}

// What each model shows of the status: a "Pyrel A" only the run time and the TOU status; a
// "Pyrel B" the alarm flag and record number, no TOU status; a "Pyrel C" every log, no TOU
// status; a "Pyrel D" everything.
TEST_F(PyrelReadingPageTables, TheSystemStatusShowsWhatTheModelKeeps)
{
    const char *const Labels[] = {"LabelDevRunTime", "LabelTimeZoneSettingsIsRight", "LabelNewAlarm",
                                  "LabelAlarmPointer", "LabelNewSOE", "LabelNewWave", "LabelNewTimeRec",
                                  "LabelSOEPointer", "LabelWavePointer", "LabelTimeRecPointer"};
    const struct
    {
        int Model;
        bool Shown[10];
    } Cases[] = {
        {xmA, {true, true, false, false, false, false, false, false, false, false}},
        {xmB, {true, false, true, true, false, false, false, false, false, false}},
        {xmC, {true, false, true, true, true, true, true, true, true, true}},
        {xmD, {true, true, true, true, true, true, true, true, true, true}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Model);
        OpenPage(qhSystemStatus, C.Model);
        for (std::size_t I = 0; I < std::size(Labels); ++I)
            EXPECT_EQ(Control(Labels[I])->isVisibleTo(Page()), C.Shown[I]) << Labels[I];
        EXPECT_EQ(Control("ButtonClearAlarmFlag")->isVisibleTo(Page()), C.Model != xmA);
        EXPECT_EQ(Control("ButtonTimeRecStat")->isVisibleTo(Page()), C.Model >= xmC);
        if (C.Model == xmB) {
            EXPECT_EQ(Control("PanelAlarmWaveFlag")->height(), TFrameQH_SystemStatus::AlarmOnlyPanelHeight);
            EXPECT_EQ(Control("PanelAlarmWavePointer")->height(), TFrameQH_SystemStatus::AlarmOnlyPanelHeight);
        }
    }
}

TEST_F(PyrelReadingPageTables, TheListsHaveTheirColumnsAndFixedRows)
{
    OpenPage(qhDemand);
    auto *Demand = Control<QTreeWidget>("ListViewDemand");
    EXPECT_EQ(Headers(Demand), (QStringList{"Channel", "Prior Period", "Current", "Peak", "Time Stamp"}));
    EXPECT_EQ(Column(Demand, 0),
              (QStringList{"Delivered Watt A", "Received Watt A", "Delivered VAR A", "Received VAR A",
                           "Delivered Watt B", "Received Watt B", "Delivered VAR B", "Received VAR B",
                           "Delivered Watt C", "Received Watt C", "Delivered VAR C", "Received VAR C",
                           "Delivered Watt Total", "Received Watt Total", "Delivered VAR Total",
                           "Received VAR Total", "VA Total", "Pred. Del. Watt Total", "Pred. Rec. Watt Total",
                           "Pred. Del. VAR Total", "Pred. Rec. VAR Total", "Pred. VA Total", "I A", "I B",
                           "I C", "I Average"}));
    EXPECT_NE(Control<QLabel>("LabelLastDemandRecTime"), nullptr);
    const QStringList MaxMinChannels = {
        "Volts AN", "Volts BN", "Volts CN", "Volts AB", "Volts BC", "Volts CA", "I A", "I B", "I C",
        "Watt Total", "VAR Total", "VA Total", "Pwr Factor Total", "Frequency", "Del. Watt Total (Demand)",
        "Del. VAR Total (Demand)", "VA Total (Demand)", "Unbalance V", "Unbalance I", "THD Volts AN/AB",
        "THD Volts BN/CA", "THD Volts CN/BC", "THD I A", "THD I B", "THD I C"};
    for (int PageIndex : {qhMaxMinCurrent, qhMaxMinPrior}) {
        SCOPED_TRACE(PageIndex);
        OpenPage(PageIndex);
        auto *List = Control<QTreeWidget>(PageIndex == qhMaxMinCurrent ? "ListViewMaxMin" : "ListViewLastMaxMin");
        ASSERT_NE(List, nullptr);
        EXPECT_EQ(Headers(List), (QStringList{"Channel", "Maximum", "Time Stamp", "Minimum", "Time Stamp"}));
        EXPECT_EQ(Column(List, 0), MaxMinChannels);
        EXPECT_EQ(Colour(List, 1, QStringLiteral("230.0 V")), PyrelBlueCell);
    }
    OpenPage(qhSOELog);
    EXPECT_EQ(Column(Control<QTreeWidget>("ListViewSOE"), 0), RowNumbers(20));
    EXPECT_EQ(Headers(Control<QTreeWidget>("ListViewSOE")),
              (QStringList{"No.", "Time Stamp", "ms", "DI 1", "DI 2", "DI 3", "DI 4"}));
    OpenPage(qhAlarmLog);
    EXPECT_EQ(Column(Control<QTreeWidget>("ListViewAlarm"), 0), RowNumbers(16));
    EXPECT_EQ(Headers(Control<QTreeWidget>("ListViewAlarm")),
              (QStringList{"No.", "Time Stamp", "ms", "Alarm Channel", "Value", "Status", "Limit ID"}));
}

// The status of an alarm is red when it contains "Out" (also after "AND "), else lime; every
// other cell blue.
TEST_F(PyrelReadingPageTables, AlarmCellsTakeTheirColours)
{
    OpenPage(qhAlarmLog);
    auto *List = Control<QTreeWidget>("ListViewAlarm");
    const struct
    {
        int Column;
        const char *Text;
        QColor Colour;
    } Cases[] = {
        {5, "AND Out", PyrelRedCell}, {5, "Out", PyrelRedCell},   {5, "In", PyrelLimeCell},
        {5, "AND In", PyrelLimeCell}, {5, "", PyrelLimeCell},     {1, "2024-02-29 13:05:09", PyrelBlueCell},
        {2, "120", PyrelBlueCell},    {3, "Frequency", PyrelBlueCell}, {4, "Out", PyrelBlueCell},
        {6, "5", PyrelBlueCell},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(C.Column).arg(QLatin1String(C.Text)).toStdString());
        EXPECT_EQ(Colour(List, C.Column, QLatin1String(C.Text)), C.Colour);
    }
}

// The time stamp and milliseconds are blue; an input that was on is red, "OFF" or an empty cell
// lime.
TEST_F(PyrelReadingPageTables, SOECellsTakeTheirColours)
{
    OpenPage(qhSOELog);
    auto *List = Control<QTreeWidget>("ListViewSOE");
    const struct
    {
        int Column;
        const char *Text;
        QColor Colour;
    } Cases[] = {
        {1, "2024-02-29 13:05:09", PyrelBlueCell}, {2, "999", PyrelBlueCell}, {3, "ON", PyrelRedCell},
        {4, "OFF", PyrelLimeCell}, {5, "", PyrelLimeCell}, {6, "ON", PyrelRedCell},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(C.Column).arg(QLatin1String(C.Text)).toStdString());
        EXPECT_EQ(Colour(List, C.Column, QLatin1String(C.Text)), C.Colour);
    }
}

// Saved with a name without extension and the first file type: tab-separated text with ".txt".
TEST_F(PyrelReadingPageTables, TheSOEListSavesAsTextByTheChosenType)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpenPage(qhSOELog);
    SetPolling(false);   // saving needs no link
    Control<QTreeWidget>("ListViewSOE")->topLevelItem(0)->setText(3, QStringLiteral("ON"));
    const QString Name = Dir.filePath(QStringLiteral("soe"));
    {
        ScriptedPrompt Prompts;
        Prompts.replyFile(Name, 1);
        Prompts.setDefault(PromptOK);
        Control<QPushButton>("ButtonSave")->click();
    }
    QFile Saved(Name + QStringLiteral(".txt"));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    const QStringList Lines = QString::fromUtf8(Saved.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                     Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 21);
    EXPECT_EQ(Lines.at(0), QStringLiteral("No.\tTime Stamp\tms\tDI 1\tDI 2\tDI 3\tDI 4"));
    EXPECT_TRUE(Lines.at(1).startsWith(QStringLiteral("1\t\t\tON"))) << Lines.at(1).toStdString();
}

// Three plain charts of orders 2..31 per page, each stepping its own scale from 10.
TEST_F(PyrelReadingPageTables, TheSpectrumChartsAreOrders2To31WithTheSharedScaleSteps)
{
    const struct
    {
        int Page;
        const char *Phases[3];
        const char *Title;
    } Cases[] = {
        {qhVoltageSpectrum, {"Va", "Vb", "Vc"}, "Harmonic Spectrum Volts BN/CA (2nd~31st)"},
        {qhCurrentSpectrum, {"Ia", "Ib", "Ic"}, "Harmonic Spectrum I B (2nd~31st)"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Page);
        OpenPage(C.Page);
        for (const char *Phase : C.Phases) {
            auto *Chart = Page()->findChild<TBarChart *>(QStringLiteral("ChartTHD_%1").arg(QLatin1String(Phase)));
            ASSERT_NE(Chart, nullptr) << Phase;
            EXPECT_EQ(Chart->SeriesName(), QStringLiteral("SeriesTHD_%1").arg(QLatin1String(Phase)));
            EXPECT_EQ(Chart->FirstOrder(), 2);
            EXPECT_EQ(Chart->LastOrder(), 31);
            EXPECT_EQ(Chart->Maximum(), 10.0);
        }
        EXPECT_EQ(Page()->findChildren<TBarChart *>().size(), 3);
        auto *Middle = Page()->findChild<TBarChart *>(QStringLiteral("ChartTHD_%1").arg(QLatin1String(C.Phases[1])));
        EXPECT_EQ(Middle->chart()->title(), QLatin1String(C.Title));
        const QByteArray Up = QByteArray("SpBtnUp_") + C.Phases[1];
        const QByteArray Down = QByteArray("SpBtnDown_") + C.Phases[1];
        Control<QToolButton>(Up.constData())->click();
        EXPECT_EQ(Middle->Maximum(), 15.0);
        for (int I = 0; I < 3; ++I)
            Control<QToolButton>(Down.constData())->click();
        EXPECT_EQ(Middle->Maximum(), 5.0);
        EXPECT_EQ(Page()->findChild<TBarChart *>(QStringLiteral("ChartTHD_%1").arg(QLatin1String(C.Phases[0])))
                      ->Maximum(),
                  10.0);
    }
}

// The angles are drawn as the meter counts them, counter-clockwise from the reference; a
// line-to-line wiring draws V AB, V BC and the currents against V AB, and the page has no V CA.
TEST_F(PyrelReadingPageTables, ThePhasorsFollowTheAnglesAndTheWiring)
{
    const std::array<qint16, 9> Angles = {2400, 1200, -300, 2100, 900, 600, -300, 2700, -900};
    const QVector<TDiagramPhasor> LN = TFrameQH_PhaseAngle::PyrelPhasors(Angles, false);
    ASSERT_EQ(LN.size(), 6);
    const char *const LNTexts[] = {"V A", "V B", "V C", "I A", "I B", "I C"};
    const double LNAngles[] = {0, 240, 120, -30, 210, 90};
    for (int I = 0; I < 6; ++I) {
        EXPECT_EQ(LN.at(I).Text, QLatin1String(LNTexts[I]));
        EXPECT_DOUBLE_EQ(LN.at(I).Angle, LNAngles[I]);
        EXPECT_EQ(LN.at(I).PenWidth, I < 3 ? 2 : 1);
    }
    EXPECT_EQ(LN.at(3).Colour, QColor(255, 255, 0));
    EXPECT_EQ(LN.at(4).Colour, QColor(0, 255, 0));
    EXPECT_EQ(LN.at(5).Colour, QColor(255, 0, 0));
    const QVector<TDiagramPhasor> LL = TFrameQH_PhaseAngle::PyrelPhasors(Angles, true);
    ASSERT_EQ(LL.size(), 5);
    const char *const LLTexts[] = {"V AB", "V BC", "I A", "I B", "I C"};
    const double LLAngles[] = {0, 60, -30, 270, -90};
    for (int I = 0; I < 5; ++I) {
        EXPECT_EQ(LL.at(I).Text, QLatin1String(LLTexts[I]));
        EXPECT_DOUBLE_EQ(LL.at(I).Angle, LLAngles[I]);
    }
    OpenPage(qhPhaseAngles);
    EXPECT_FALSE(Control("LabelPA_Vab_Vca")->isVisibleTo(Page()));
    EXPECT_NE(Control("PaintBoxPA"), nullptr);
}

// The components block writes the complex values and, for each sequence, the magnitudes of V A
// and I A; a page made afterwards shows the kept magnitudes at once.
TEST_F(PyrelReadingPageTables, TheSequenceBlockShowsMagnitudesOnEveryTab)
{
    OpenPage(qhSequenceComponent);
    // V+ = 0 + 1000j (100.0 V), I+ = -5000 + 0j (5.000 A); the rest 0.
    const QVector<quint16> Block = {0, 1000, 0, 0, 0, 0, quint16(-5000), 0, 0, 0, 0, 0};
    View()->ShowRegisters(0x44A8, Block);
    EXPECT_EQ(Control<QLabel>("LabelPS_UaM_pos")->text(), QStringLiteral("100.0 V"));
    EXPECT_EQ(Control<QLabel>("LabelPS_IaM_pos")->text(), QStringLiteral("5.000 A"));
    EXPECT_EQ(Control<QLabel>("LabelPS_UaM_zero")->text(), QStringLiteral("0.0 V"));
    EXPECT_EQ(Control<QLabel>("LabelPS_Ua_pos")->text(), QStringLiteral("   0.0 +  100.0j"));
    EXPECT_TRUE(Form->SequenceValid);
    ASSERT_TRUE(Show(qhRealTimeMetering));
    ASSERT_TRUE(Show(qhSequenceComponent));
    EXPECT_EQ(Control<QLabel>("LabelPS_UaM_pos")->text(), QStringLiteral("100.0 V"));
    EXPECT_EQ(Control<QLabel>("LabelPS_IaM_pos")->text(), QStringLiteral("5.000 A"));
}
