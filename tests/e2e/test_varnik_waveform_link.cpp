// The Waveform Log page of a Varnik C on a real network connection to the meter simulator, once
// on each register map: the list of captures, a retrieval into "Data" and the plot, Stop, a
// new capture and Clear Log.
#include "LogMeterImages.h"

#include "ScriptedPrompt.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "series/varnik/VarnikWaveSamples.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"
#include "shell/charts/QvAlarmTrend.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class VarnikWaveformOnLink : public VarnikLinkTest
{
protected:
    VarnikWaveformOnLink(bool Paged, int Captures, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(VarnikWaveMeterImage(Paged, Captures), Kind), FPaged(Paged),
          FCaptures(Captures)
    {
    }

    int SegmentSamples() const
    {
        return FPaged ? VarnikWaveSamples::PagedSegmentSamples
                      : VarnikWaveSamples::LegacySegmentSamples;
    }

    // A polled, identified Varnik C on its Waveform Log page, the list filled.
    TFormVarnikForm *OnWaveformLog()
    {
        TFormVarnikForm *Form = AddVarnik(11, 5, QStringLiteral("Waves"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        const QString Firmware = FPaged ? QStringLiteral("3.01") : QStringLiteral("2.50");
        if (!WaitFor([&] { return Form->FirmwareText == Firmware && Form->View
                                  && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base"); }))
            return nullptr;
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Waveform Log")));
        const bool Listed = WaitFor([&] {
            const QTreeWidget *List = Control<QTreeWidget>(Form, "ListViewWave");
            return List && List->topLevelItemCount() >= FCaptures
                && List->topLevelItem(FCaptures - 1)->text(3) == "Trigger by DI 112 from OFF to ON"
                && Control<QPushButton>(Form, "ButtonReadWave")->isEnabled();
        });
        return Listed ? Form : nullptr;
    }

    template <class T = QWidget>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // Selects the row and retrieves its capture; true once the row holds its samples.
    bool Retrieve(TFormVarnikForm *Form, int Row)
    {
        auto *List = Control<QTreeWidget>(Form, "ListViewWave");
        List->setCurrentItem(List->topLevelItem(Row));
        Control<QPushButton>(Form, "ButtonReadWave")->click();
        return WaitFor([&] { return List->topLevelItem(Row)->text(4) == "Yes" && !Form->WaveformReading
                                    && Control<QPushButton>(Form, "ButtonReadWave")->isEnabled(); },
                       60000);
    }

    // The capture of the row as retrieved: 12 segments of the simulator's samples, scaled.
    void ExpectCaptureOfRecord(TFormVarnikForm *Form, int Row)
    {
        const QString Data = Form->WaveformRows.at(Row).Data;
        const QStringList Fields = Data.split(QLatin1Char(';'));
        const int N = SegmentSamples();
        ASSERT_EQ(Fields.size(), 12 * N);
        const VarnikWaveSamples::TScaling Scaling = Form->WaveformScaling();
        for (int K : {0, 1, N - 1, N, 3 * N + 7, 6 * N + 5, 12 * N - 1}) {
            SCOPED_TRACE(K);
            const bool Current = VarnikWaveSamples::SegmentIsCurrent(K / N);
            const double Expected = VarnikWaveSamples::SampleValue(
                Scaling, Current, quint16(SimWaveSample(Row + 1, K)));
            EXPECT_DOUBLE_EQ(QLocale().toDouble(Fields.at(K)), Expected);
        }
    }

    // The plot of the selected row: caption, the curves from its text, the trigger tagged at
    // sample N where the geometry puts it.
    void ExpectPlotOfRow(TFormVarnikForm *Form, int Row)
    {
        auto *Trend = Control<TQvAlarmTrend>(Form, "QvAlarmTrend1");
        ASSERT_NE(Trend, nullptr);
        EXPECT_TRUE(Trend->isVisible());
        EXPECT_TRUE(Control<QPushButton>(Form, "ButtonSaveWave")->isEnabled());
        const TVarnikWaveRow &Capture = Form->WaveformRows.at(Row);
        EXPECT_EQ(Control<QLabel>(Form, "LabelWaveCaption")->text(),
                  QStringLiteral("Waveform Graph  [%1.%2 %3]")
                      .arg(Capture.TimeStamp, Capture.Ms, Capture.Reason));
        const int N = SegmentSamples();
        EXPECT_EQ(Trend->Capacity, 2 * N);
        const QVector<double> Values = VarnikWaveSamples::CaptureValues(Capture.Data);
        // Segment 7 is volts B after the trigger.
        EXPECT_EQ(Trend->ChannelValues[1][N + 3], Values.at(7 * N + 3));
        EXPECT_EQ(Trend->ChannelValues[5][2], Values.at(5 * N + 2));
        EXPECT_EQ(Trend->TriggerIndex, N);
        EXPECT_EQ(Trend->InfoText, Capture.Reason);
        const auto Marks = Trend->TagMarks();
        ASSERT_EQ(Marks.size(), 1);
        EXPECT_EQ(Marks[0].Slot, N);
        EXPECT_EQ(Marks[0].X, Trend->PictureWidth - (N - 1) * Trend->PixelsPerSample / 2);
    }

    // The selected capture saved through the page's Save under the name and file type chosen;
    // the lines of the file written as FileName.
    QStringList SavedLines(TFormVarnikForm *Form, const QString &Name, int Filter,
                           const QString &FileName)
    {
        ScriptedPrompt Prompts;
        Prompts.replyFile(FDir.filePath(Name), Filter);
        Control<QPushButton>(Form, "ButtonSaveWave")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        QFile File(FDir.filePath(FileName));
        if (!File.open(QIODevice::ReadOnly))
            return {};
        QStringList Lines = QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
        if (!Lines.isEmpty() && Lines.last().isEmpty())
            Lines.removeLast();
        return Lines;
    }

    // Clear Log through the password gate and the question.
    void ClearLog(TFormVarnikForm *Form)
    {
        Form->DevicePassword = QStringLiteral("1234");
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonClearLog")->click();
        EXPECT_EQ(Prompts.texts(),
                  QStringList({"Input device password:",
                               "Are you sure you want to clear all of the waveform record?"}));
    }

    bool FPaged;
    int FCaptures;
    QTemporaryDir FDir;
};

class VarnikLegacyWaveformOnLink : public VarnikWaveformOnLink
{
protected:
    VarnikLegacyWaveformOnLink() : VarnikWaveformOnLink(false, 3) {}
};

class VarnikPagedWaveformOnLink : public VarnikWaveformOnLink
{
protected:
    explicit VarnikPagedWaveformOnLink(TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikWaveformOnLink(true, 6, Kind)
    {
    }
};

}  // namespace

TEST_F(VarnikLegacyWaveformOnLink, ListsRetrievesPlotsCapturesAndClears)
{
    TFormVarnikForm *Form = OnWaveformLog();
    ASSERT_NE(Form, nullptr);
    auto *List = Control<QTreeWidget>(Form, "ListViewWave");
    EXPECT_EQ(Control<QLabel>(Form, "LabelWavePointer")->text(), "3");
    EXPECT_FALSE(Control<QPushButton>(Form, "ButtonStop")->isVisible());
    ASSERT_EQ(List->topLevelItemCount(), 8);
    const QStringList Reasons = {"Manual trigger", "Trigger by Voltage Sag",
                                 "Trigger by DI 112 from OFF to ON", "", "", "", "", ""};
    for (int Row = 0; Row < 8; ++Row) {
        SCOPED_TRACE(Row);
        EXPECT_EQ(List->topLevelItem(Row)->text(0), QString::number(Row + 1));
        EXPECT_EQ(List->topLevelItem(Row)->text(1),
                  Row < 3 ? QStringLiteral("2026-12-14 10:30:%1").arg(Row + 1, 2, 10, QLatin1Char('0'))
                          : QString());
        EXPECT_EQ(List->topLevelItem(Row)->text(2), Row < 3 ? QString::number(101 + Row) : QString());
        EXPECT_EQ(List->topLevelItem(Row)->text(3), Reasons.at(Row));
    }

    // A row beyond the newest record is no capture.
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        List->setCurrentItem(List->topLevelItem(5));
        Control<QPushButton>(Form, "ButtonReadWave")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Please select a valid record."});
    }

    const int Mark = int(Sim.requests().size());
    ASSERT_TRUE(Retrieve(Form, 1));
    const QStringList Sent = Requests(Mark);
    EXPECT_TRUE(Sent.contains("05 10 80 1F 00 01 02 00 02"));
    EXPECT_EQ(Sent.filter(QRegularExpression("^05 03 8[0-B] [0-9A-F]{2} 00 40$")).size(), 48);
    ASSERT_NO_FATAL_FAILURE(ExpectCaptureOfRecord(Form, 1));
    ASSERT_NO_FATAL_FAILURE(ExpectPlotOfRow(Form, 1));

    // Saved without an extension as CSV: ".csv" appended, one line per sample around the trigger.
    const QStringList Lines = SavedLines(Form, "capture", 2, "capture.csv");
    ASSERT_EQ(Lines.size(), 4 + 512);
    EXPECT_EQ(Lines.at(0), "Time of capturing waveform: 2026-12-14 10:30:02.102");
    EXPECT_EQ(Lines.at(1), "Reason of capturing waveform: Trigger by Voltage Sag");
    EXPECT_TRUE(Lines.at(4).startsWith("-256,"));
    EXPECT_TRUE(Lines.last().startsWith("255,"));

    // Clear Log: the next poll finds no capture and empties every row.
    ClearLog(Form);
    ASSERT_TRUE(WaitFor([&] {
        return Control<QLabel>(Form, "LabelWavePointer")->text() == "0"
            && List->topLevelItem(0)->text(1).isEmpty() && List->topLevelItem(1)->text(4).isEmpty();
    }));
    EXPECT_FALSE(Control<TQvAlarmTrend>(Form, "QvAlarmTrend1")->isVisible());
    EXPECT_EQ(List->topLevelItemCount(), 8);
    EXPECT_EQ(List->topLevelItem(1)->text(0), "2");
}

TEST_F(VarnikPagedWaveformOnLink, ListsRetrievesStopsCapturesAndClears)
{
    TFormVarnikForm *Form = OnWaveformLog();
    ASSERT_NE(Form, nullptr);
    auto *List = Control<QTreeWidget>(Form, "ListViewWave");
    EXPECT_EQ(Control<QLabel>(Form, "LabelWavePointer")->text(), "6");
    ASSERT_EQ(List->topLevelItemCount(), 6);
    EXPECT_EQ(List->topLevelItem(0)->text(3), "Manual trigger");
    EXPECT_EQ(List->topLevelItem(1)->text(3), "Trigger by Voltage Sag (A/B)");
    EXPECT_EQ(List->topLevelItem(5)->text(0), "6");
    EXPECT_EQ(List->topLevelItem(5)->text(1), "2026-12-14 10:30:06");
    EXPECT_EQ(List->topLevelItem(5)->text(2), "106");

    // Retrieval: progress and Stop while it runs, then the samples and the plot.
    List->setCurrentItem(List->topLevelItem(3));
    Control<QPushButton>(Form, "ButtonReadWave")->click();
    auto *Progress = Control<QProgressBar>(Form, "ProgressBar1");
    auto *Stop = Control<QPushButton>(Form, "ButtonStop");
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_TRUE(Stop->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return Form->WaveformPacketsDone >= 3; }));
    // A link-state update in the middle of the retrieval leaves Stop usable.
    Form->View->UpdateLinkState();
    EXPECT_TRUE(Stop->isEnabled());
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_FALSE(Control<QPushButton>(Form, "ButtonReadWave")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return List->topLevelItem(3)->text(4) == "Yes" && !Form->WaveformReading; },
                        60000));
    EXPECT_FALSE(Progress->isVisible());
    EXPECT_FALSE(Stop->isEnabled());
    ASSERT_NO_FATAL_FAILURE(ExpectCaptureOfRecord(Form, 3));
    ASSERT_NO_FATAL_FAILURE(ExpectPlotOfRow(Form, 3));
    const QStringList Lines = SavedLines(Form, "capture.TXT", 3, "capture.TXT");
    ASSERT_EQ(Lines.size(), 4 + 1280);
    EXPECT_TRUE(Lines.at(4).startsWith("-640\t"));
    EXPECT_TRUE(Lines.last().startsWith("639\t"));

    // Stop: the retrieval ends at the next window, the row without samples. Retrieve is back
    // with the next status poll.
    ASSERT_TRUE(WaitFor([&] { return Control<QPushButton>(Form, "ButtonReadWave")->isEnabled(); }));
    List->setCurrentItem(List->topLevelItem(4));
    Control<QPushButton>(Form, "ButtonReadWave")->click();
    ASSERT_TRUE(Form->WaveformReading);
    ASSERT_TRUE(WaitFor([&] { return Form->WaveformPacketsDone >= 3; }));
    const int Mark = int(Sim.requests().size());
    Stop->click();
    ASSERT_TRUE(WaitFor([&] { return !Form->WaveformReading && !Stop->isEnabled(); }));
    EXPECT_LE(Requests(Mark).count("05 03 8E 00 00 44"), 1);
    EXPECT_LT(Form->WaveformPacketsDone, VarnikWaveform::PagedPackets);
    EXPECT_TRUE(Form->WaveformRows.at(4).Data.isEmpty());
    EXPECT_FALSE(Progress->isVisible());
    EXPECT_FALSE(Control<QPushButton>(Form, "ButtonSaveWave")->isEnabled());
    EXPECT_FALSE(Control<TQvAlarmTrend>(Form, "QvAlarmTrend1")->isVisible());

    // Capture now: the meter adds a seventh capture, which the list picks up.
    Form->DevicePassword = QStringLiteral("1234");
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonRecCurWave")->click();
        EXPECT_EQ(Prompts.texts().value(1), "Are you sure you want to capture waveforms now?");
    }
    ASSERT_TRUE(WaitFor([&] {
        return List->topLevelItemCount() == 7 && List->topLevelItem(6)->text(3) == "Manual trigger";
    }));
    EXPECT_EQ(List->topLevelItem(3)->text(4), "Yes");

    // Clear Log: the next poll empties the list.
    ClearLog(Form);
    ASSERT_TRUE(WaitFor([&] {
        return List->topLevelItemCount() == 0 && Control<QLabel>(Form, "LabelWavePointer")->text() == "0";
    }));
    EXPECT_EQ(Form->ErrorCount, 0);
}

namespace {

// The paged map over Modbus TCP and RTU, on a link that gives a silent meter up quickly.
class VarnikWaveformCutOnLink : public VarnikPagedWaveformOnLink,
                                public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    VarnikWaveformCutOnLink() : VarnikPagedWaveformOnLink(GetParam()) {}

    void SetUp() override
    {
        VarnikPagedWaveformOnLink::SetUp();
        Link.ModbusTcp->QueryTimeout = Link.ModbusRtu->QueryTimeout = 500;
    }

    // Retrieve on row 3 running, some packets in.
    TFormVarnikForm *RetrievingRow3()
    {
        TFormVarnikForm *Form = OnWaveformLog();
        if (!Form)
            return nullptr;
        auto *List = Control<QTreeWidget>(Form, "ListViewWave");
        List->setCurrentItem(List->topLevelItem(3));
        Control<QPushButton>(Form, "ButtonReadWave")->click();
        return WaitFor([&] { return Form->WaveformPacketsDone >= 3; }) ? Form : nullptr;
    }

    // The meter answers again, is polled, and receives nothing of the retrieval from Mark on.
    void ExpectNothingOfItSentOnceBack(TFormVarnikForm *Form)
    {
        Sim.clearFault();
        ASSERT_TRUE(WaitFor([&] { return Form->CommState == csNormal; }, 60000));
        const int Back = int(Sim.requests().size());
        ASSERT_TRUE(WaitFor([&] { return Requests(Back).size() >= 10; }));
        EXPECT_EQ(Requests(Back).filter(QRegularExpression("^05 (10|03) 8E 00 ")), QStringList());
        EXPECT_FALSE(Form->WaveformReading);
    }
};

}  // namespace

// The meter falls silent mid-way: the retrieval ends with its request's retries (the one request
// out tried four times, nothing else of it), its buttons back and its failure told; once the
// meter answers nothing of it goes out again.
TEST_P(VarnikWaveformCutOnLink, ARetrievalCutMidWayEndsWithinItsRetriesAndSendsNothingAfter)
{
    TFormVarnikForm *Form = RetrievingRow3();
    ASSERT_NE(Form, nullptr);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    Sim.setFault(QStringLiteral("silent unit 5"));
    const int Cut = int(Sim.requests().size());
    int AtEnd = -1;
    ASSERT_TRUE(WaitFor([&] {
        if (Form->WaveformReading)
            return false;
        AtEnd = int(Sim.requests().size());
        return true;
    }, 60000));
    // The window out when the meter fell silent (maybe answered before the fault took), then its
    // four tries.
    EXPECT_LE(AtEnd - Cut, TLinkScheduler::MaxRetries + 2) << Requests(Cut).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Form->GivenUp());
    EXPECT_FALSE(Control<QPushButton>(Form, "ButtonStop")->isEnabled());
    EXPECT_FALSE(Control<QProgressBar>(Form, "ProgressBar1")->isVisible());
    EXPECT_TRUE(Control<QPushButton>(Form, "ButtonReadWave")->isEnabled());
    EXPECT_TRUE(Form->WaveformRows.at(3).Data.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList{"Failed to retrieve Waveform Log"});
    ASSERT_NO_FATAL_FAILURE(ExpectNothingOfItSentOnceBack(Form));
    EXPECT_EQ(Prompts.texts().size(), 1);
}

// Stop ends the retrieval at once while the meter is silent; nothing of it goes out once the
// meter answers, and nobody is told of a retrieval the user stopped.
TEST_P(VarnikWaveformCutOnLink, StopEndsARetrievalAtOnceWhileTheMeterIsSilent)
{
    TFormVarnikForm *Form = RetrievingRow3();
    ASSERT_NE(Form, nullptr);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    Sim.setFault(QStringLiteral("silent unit 5"));
    ASSERT_TRUE(WaitFor([&] { return Form->NoResponseCount > 0; }, 60000));
    Control<QPushButton>(Form, "ButtonStop")->click();
    EXPECT_FALSE(Form->WaveformReading);
    EXPECT_FALSE(Control<QPushButton>(Form, "ButtonStop")->isEnabled());
    EXPECT_FALSE(Control<QProgressBar>(Form, "ProgressBar1")->isVisible());
    ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(ExpectNothingOfItSentOnceBack(Form));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList());
}

// The meter records a capture and falls silent while the page reads it into its list (the window
// write answered, its read not): the meter is given up, and nobody is told of a read the program
// queued itself.
TEST_P(VarnikWaveformCutOnLink, ThePagesOwnListReadCutIsNotTold)
{
    TFormVarnikForm *Form = OnWaveformLog();
    ASSERT_NE(Form, nullptr);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    const int Mark = int(Sim.requests().size());
    Sim.control(QStringLiteral("unit 5\nwave = 2026 12 14 10 31 7 107 1 0 0 0 0 0 0\n"
                               "fault silent after-writes 1 unit 5"));
    ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
    EXPECT_FALSE(Requests(Mark).filter(QRegularExpression("^05 10 8E 00 ")).isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList());
    Sim.clearFault();
}

INSTANTIATE_TEST_SUITE_P(Links, VarnikWaveformCutOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         [](const ::testing::TestParamInfo<TVarnikLinkKind> &Info) {
                             return Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu";
                         });
