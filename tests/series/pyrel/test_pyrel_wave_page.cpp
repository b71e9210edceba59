// The Waveform Log page and its retrieval on the fake clock with a scripted meter: the header
// rows, the samples of the selected record, the graph and caption, the capture command, the
// saved file, and the retrievals that fail, complete on another page or into another row.
#include "PyrelLogFixture.h"
#include "ScriptedPrompt.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_Wave.h"
#include "shell/charts/QvAlarmTrend.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class PyrelWavePage : public PyrelLogTest
{
protected:
    QPushButton *Button(const char *Name) const { return Control<QPushButton>(Name); }
    TQvAlarmTrend *Trend() const { return Control<TQvAlarmTrend>("QvAlarmTrend1"); }
    QLabel *Caption() const { return Control<QLabel>("LabelWaveCaption"); }
    QTreeWidget *List() const { return Control<QTreeWidget>("ListViewWave"); }
    QString Cell(int Row, int Column) const { return List()->topLevelItem(Row)->text(Column); }
    QString Samples(int Row) const { return TFrameQH_Wave::Samples(List()->topLevelItem(Row)); }
    void Select(int Row) { List()->setCurrentItem(List()->topLevelItem(Row)); }
    // The page with its five headers polled.
    void OpenWithHeaders()
    {
        OpenOn(qhWaveformLog);
        for (int I = 0; I < 5; ++I)
            Transact();
    }
};

}  // namespace

TEST_F(PyrelWavePage, TheHeaderPollFillsTheFiveRows)
{
    OpenOn(qhWaveformLog);
    ASSERT_NE(qobject_cast<TFrameQH_Wave *>(Page()), nullptr);
    EXPECT_EQ(List()->topLevelItemCount(), 5);
    EXPECT_EQ(qobject_cast<TFrameQH_Wave *>(Page())->SelectedRow(), 0);
    EXPECT_FALSE(Button("ButtonSaveWave")->isEnabled());
    EXPECT_TRUE(Trend()->isHidden());
    EXPECT_TRUE(Trend()->Bipolar);
    EXPECT_EQ(Trend()->Capacity, 160);
    QStringList Sent;
    for (int I = 0; I < 5; ++I)
        Sent << Transact();
    EXPECT_EQ(Sent, QStringList({"05,03,16,80,00,0A", "05,03,1A,4A,00,0B", "05,03,1E,14,00,0A",
                                 "05,03,21,DE,00,0B", "05,03,25,A8,00,0C"}));
    EXPECT_EQ(Cell(3, 1), "2024-05-06 12:00:00");
    EXPECT_EQ(Cell(3, 2), "8");
    EXPECT_EQ(Cell(3, 3), "Manual trigger");
}

TEST_F(PyrelWavePage, ARetrievalFillsTheSelectedRowAndDrawsIt)
{
    OpenWithHeaders();
    Button("ButtonReadWave")->click();
    EXPECT_FALSE(Button("ButtonReadWave")->isEnabled());
    EXPECT_EQ(Form->WaveformReadsPending, 12);
    EXPECT_EQ(Form->CommandQueue.first(), "01,03,16,8A,00,50");
    EXPECT_EQ(Form->CommandQueue.last(), "01,03,19,FA,00,50");
    EXPECT_EQ(RunQueue().size(), 12);
    EXPECT_EQ(Form->WaveformReadsPending, 0);
    EXPECT_EQ(Samples(0).split(QLatin1Char(';')).size(), 960);
    EXPECT_EQ(Samples(0).section(QLatin1Char(';'), 0, 0), "-1057");   // -80 x 37 x 0.3571
    // The cell shows that it holds samples, not their text, and the columns stay within the list.
    EXPECT_EQ(Cell(0, 4), "Yes");
    EXPECT_LE(List()->header()->length(), List()->viewport()->width());
    EXPECT_TRUE(Button("ButtonReadWave")->isEnabled());
    EXPECT_TRUE(Button("ButtonSaveWave")->isEnabled());
    EXPECT_FALSE(Trend()->isHidden());
    EXPECT_EQ(Caption()->text(), "Waveform Graph  [2024-05-06 12:00:00.005 Manual trigger]");
    // 15 pixels per sample: the picture is 2385 pixels wide with one band shown.
    Trend()->SpeedButtonIClick();
    EXPECT_EQ(Trend()->PictureWidth, 159 * 15);
    Trend()->SpeedButtonIClick();
    EXPECT_EQ(Trend()->InfoCaption, "1");
    EXPECT_EQ(Trend()->InfoText, "Manual trigger");
    // Slot n of a channel is sample n; Volts B is the third block, I A the second.
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[1][80], 0.0);
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[1][81], 39.6);
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[3][81], 0.321);
    const TDateTime Trigger = ParseTimeStamp(QStringLiteral("2024-05-06 12:00:00")) + 5 / 86400000.0;
    EXPECT_NEAR(Trend()->SampleTimes[80], Trigger, 1e-10);
    EXPECT_NEAR(Trend()->SampleTimes[0], Trigger - 80 * 1.25 / 86400000.0, 1e-10);
}

// The samples go to the row that was read; the graph waits until that row is selected.
TEST_F(PyrelWavePage, ARetrievalCompletedWhileAnotherRowIsSelectedFillsThatRowOnly)
{
    OpenWithHeaders();
    Select(2);
    Button("ButtonReadWave")->click();
    EXPECT_EQ(Form->CommandQueue.first(), "01,03,1E,1E,00,50");   // 7710
    Select(0);
    RunQueue();
    EXPECT_FALSE(Samples(2).isEmpty());
    for (int Row : {0, 1, 3, 4})
        EXPECT_TRUE(Samples(Row).isEmpty()) << Row;
    EXPECT_TRUE(Button("ButtonReadWave")->isEnabled());
    EXPECT_FALSE(Button("ButtonSaveWave")->isEnabled());
    EXPECT_TRUE(Trend()->isHidden());
    Select(2);
    EXPECT_TRUE(Button("ButtonSaveWave")->isEnabled());
    EXPECT_FALSE(Trend()->isHidden());
    EXPECT_EQ(Caption()->text(), "Waveform Graph  [2024-05-06 12:00:00.007 Manual trigger]");
}

TEST_F(PyrelWavePage, ADroppedSampleReadEndsTheRetrievalWithTheMessage)
{
    OpenWithHeaders();
    Button("ButtonReadWave")->click();
    for (int I = 0; I < 5; ++I)
        Transact();
    DropHead();
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    RunQueue();
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
    EXPECT_EQ(Prompts.asked().first().text, "Failed to retrieve Waveform Log");
    EXPECT_EQ(Form->WaveformReadsPending, 0);
    EXPECT_TRUE(Button("ButtonReadWave")->isEnabled());
    EXPECT_TRUE(Samples(0).isEmpty());
    EXPECT_TRUE(Trend()->isHidden());
}

TEST_F(PyrelWavePage, ARetrievalCompletedOnAnotherPageIsDiscarded)
{
    OpenWithHeaders();
    Button("ButtonReadWave")->click();
    Transact();
    ASSERT_TRUE(Show(qhRealTimeMetering));
    ScriptedPrompt Prompts;   // no message comes
    RunQueue();
    Transact();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->WaveformReadsPending, 0);
    EXPECT_TRUE(Form->WaveData.isEmpty());
    EXPECT_TRUE(Prompts.asked().isEmpty());
    ASSERT_TRUE(Show(qhWaveformLog));
    EXPECT_TRUE(Samples(0).isEmpty());
}

TEST_F(PyrelWavePage, ANewHeaderEmptiesTheRowsSamplesAndTheSameHeaderKeepsThem)
{
    OpenWithHeaders();
    Button("ButtonReadWave")->click();
    RunQueue();
    ASSERT_FALSE(Samples(0).isEmpty());
    Transact();   // record 0 again, unchanged
    EXPECT_FALSE(Samples(0).isEmpty());
    EXPECT_FALSE(Trend()->isHidden());
    SetWords(5760 + 6, {6});   // a new capture 1 ms later
    for (int I = 0; I < 5; ++I)
        Transact();
    EXPECT_EQ(Cell(0, 2), "6");
    EXPECT_TRUE(Samples(0).isEmpty());
    EXPECT_FALSE(Button("ButtonSaveWave")->isEnabled());
    EXPECT_TRUE(Trend()->isHidden());
}

// Before its header has been read a row has no time and no milliseconds: its samples are drawn
// around the start of the date count and the caption holds no time.
TEST_F(PyrelWavePage, ARowWithoutItsHeaderIsDrawnWithoutATime)
{
    OpenOn(qhWaveformLog);
    Button("ButtonReadWave")->click();
    RunQueue();
    EXPECT_FALSE(Trend()->isHidden());
    EXPECT_EQ(Caption()->text(), "Waveform Graph  []");
    EXPECT_NEAR(Trend()->SampleTimes[80], 0.0, 1e-12);
}

TEST_F(PyrelWavePage, CaptureGoesOnlyPastTheGateAndConfirm)
{
    OpenOn(qhWaveformLog);
    Form->DevicePassword = QStringLiteral("1234");
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptNo);
        Button("ButtonRecCurWave")->click();
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(1).caption, "Confirm");
        EXPECT_EQ(Prompts.asked().at(1).text, "Are you sure you want to capture waveforms now?");
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Button("ButtonRecCurWave")->click();
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,10,26,00,01,02,00,01"});
}

TEST_F(PyrelWavePage, TheSavedCaptureEqualsTheGoldenFile)
{
    OpenWithHeaders();
    Select(2);
    SetWords(7700 + 6, {5});   // the golden capture's milliseconds
    for (int I = 0; I < 5; ++I)
        Transact();
    Button("ButtonReadWave")->click();
    RunQueue();
    QTemporaryDir Dir;
    ScriptedPrompt Prompts;
    Prompts.replyFile(Dir.filePath("wave.TXT"), 3);
    Button("ButtonSaveWave")->click();
    QFile Saved(Dir.filePath("wave.TXT"));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    QFile Golden(PyrelLogImage::GoldenPath("PyrelWaveformLog.txt"));
    ASSERT_TRUE(Golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), Golden.readAll());
}
