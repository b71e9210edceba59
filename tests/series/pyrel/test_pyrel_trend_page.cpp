// The Trending Log page and its retrieval on the fake clock with a scripted meter: the reads in
// their order, the graph and caption, the saved file, and the retrievals that fail or
// complete on another page.
#include "PyrelLogFixture.h"
#include "ScriptedPrompt.h"

#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_Trend.h"
#include "shell/charts/QvTrend.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class PyrelTrendPage : public PyrelLogTest
{
protected:
    QPushButton *Button(const char *Name) const { return Control<QPushButton>(Name); }
    TQvTrend *Trend() const { return Control<TQvTrend>("QvTrend1"); }
    QLabel *Caption() const { return Control<QLabel>("LabelTrendCaption"); }
    void ClickRead() { Button("ButtonReadTrend")->click(); }
};

}  // namespace

TEST_F(PyrelTrendPage, ANewPageShowsNoGraphAndCannotSave)
{
    OpenOn(qhTrendingLog);
    ASSERT_NE(qobject_cast<TFrameQH_Trend *>(Page()), nullptr);
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_FALSE(Button("ButtonSaveTrend")->isEnabled());
    EXPECT_TRUE(Caption()->isHidden());
    EXPECT_TRUE(Trend()->isHidden());
    EXPECT_EQ(Trend()->Capacity, 337);
    EXPECT_EQ(Trend()->Position, 336);
    // The page's poll reads the interval.
    EXPECT_EQ(Transact(), "05,03,10,27,00,02");
    EXPECT_EQ(Form->TrendInterval, 15);
}

TEST_F(PyrelTrendPage, ARetrievalReadsTheRingOldestFirstAndDrawsIt)
{
    OpenOn(qhTrendingLog, 2.0, 100.0);
    Transact();   // the interval
    ClickRead();
    EXPECT_FALSE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,03,10,7B,00,01"});
    const QStringList Sent = RunQueue();
    ASSERT_EQ(Sent.size(), 22);
    EXPECT_EQ(Sent.at(0), "05,03,10,7B,00,01");
    EXPECT_EQ(Sent.at(1), "05,03,29,72,00,06");
    EXPECT_EQ(Sent.at(2), "05,03,29,EF,00,77");
    EXPECT_EQ(Sent.at(20), "05,03,32,4D,00,5B");
    EXPECT_EQ(Sent.at(21), "05,03,29,78,00,77");
    EXPECT_EQ(Form->TrendStartRecord, 17);
    EXPECT_EQ(Form->TrendReadsPending, 0);

    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_TRUE(Button("ButtonSaveTrend")->isEnabled());
    EXPECT_FALSE(Trend()->isHidden());
    EXPECT_EQ(Caption()->text(), "Trending Graph  [Logging data interval is 15 minutes]");
    // 15 pixels per record: the picture is 5025 pixels wide with one band shown (two bands
    // share the width).
    EXPECT_EQ(Trend()->PictureWidth, 5025 / 2);
    Trend()->SpeedButtonIClick();
    EXPECT_EQ(Trend()->PictureWidth, 5025);
    const TDateTime Newest = ParseTimeStamp(QStringLiteral("2024-05-06 12:30:00"));
    EXPECT_DOUBLE_EQ(Form->TrendNewestTime, Newest);
    EXPECT_NEAR(Trend()->SampleTimes[0], Newest - (83 * 60 + 45) / 1440.0, 1e-9);
    // Slot 335 is the newest record (ring index 16), slot 0 the oldest (17); Volts A and I C.
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[0][335], PyrelLogImage::RingWord(16, 1) * 2.0 / 10);
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[5][0], PyrelLogImage::RingWord(17, 6) * 100.0 / 1000);
    EXPECT_DOUBLE_EQ(Trend()->ChannelValues[1][0], PyrelLogImage::RingWord(17, 3) * 2.0 / 10);
}

TEST_F(PyrelTrendPage, TheSavedLogEqualsTheGoldenFile)
{
    OpenOn(qhTrendingLog, PyrelLogImage::GoldenPtRatio, PyrelLogImage::GoldenCtRatio);
    Transact();
    ClickRead();
    RunQueue();
    QTemporaryDir Dir;
    ScriptedPrompt Prompts;
    Prompts.replyFile(Dir.filePath("trend.dat"), 2);
    Button("ButtonSaveTrend")->click();
    QFile Saved(Dir.filePath("trend.dat.csv"));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    QFile Golden(PyrelLogImage::GoldenPath("PyrelTrendLog.csv"));
    ASSERT_TRUE(Golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), Golden.readAll());
}

// Whichever read is given up after its retries (the position, the time, a data read, the last
// data read), the retrieval ends with the message once the queue has run dry, and may be
// started again.
class PyrelTrendDrop : public PyrelTrendPage, public ::testing::WithParamInterface<int>
{
};
INSTANTIATE_TEST_SUITE_P(ReadsAnsweredFirst, PyrelTrendDrop, ::testing::Values(0, 1, 7, 21));

TEST_P(PyrelTrendDrop, ADroppedReadEndsTheRetrievalWithTheMessage)
{
    OpenOn(qhTrendingLog);
    ClickRead();
    for (int I = 0; I < GetParam(); ++I)
        Transact();
    DropHead();
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    RunQueue();
    EXPECT_EQ(Transact(), "05,03,10,27,00,02");   // the page's poll succeeds
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
    EXPECT_EQ(Prompts.asked().first().text, "Failed to retrieve Trending Log");
    EXPECT_EQ(Form->TrendReadsPending, 0);
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_FALSE(Button("ButtonSaveTrend")->isEnabled());
    EXPECT_TRUE(Trend()->isHidden());
}

TEST_F(PyrelTrendPage, ARetrievalCompletedOnAnotherPageIsDiscarded)
{
    OpenOn(qhTrendingLog);
    ClickRead();
    Transact();   // the position
    Transact();   // the time
    ASSERT_TRUE(Show(qhRealTimeMetering));
    ScriptedPrompt Prompts;   // no message comes
    RunQueue();
    Transact();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->TrendReadsPending, 0);
    EXPECT_TRUE(Form->TrendData.isEmpty());
    EXPECT_TRUE(Prompts.asked().isEmpty());
    // The page shown again starts without a graph, Retrieve enabled.
    ASSERT_TRUE(Show(qhTrendingLog));
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_FALSE(Button("ButtonSaveTrend")->isEnabled());
}

// A page shown again while a retrieval runs cannot start another, and draws the one running.
TEST_F(PyrelTrendPage, APageShownDuringARetrievalWaitsForIt)
{
    OpenOn(qhTrendingLog);
    ClickRead();
    Transact();
    ASSERT_TRUE(Show(qhRealTimeMetering));
    ASSERT_TRUE(Show(qhTrendingLog));
    EXPECT_FALSE(Button("ButtonReadTrend")->isEnabled());
    RunQueue();
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
    EXPECT_FALSE(Trend()->isHidden());
}

// A ring position the meter's map does not have reads nothing and fails the retrieval.
TEST_F(PyrelTrendPage, APositionBeyondTheRingFailsTheRetrieval)
{
    OpenOn(qhTrendingLog);
    SetWords(0x107B, {337});
    ClickRead();
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    EXPECT_EQ(RunQueue(), QStringList{"05,03,10,7B,00,01"});
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList{"Failed to retrieve Trending Log"});
    EXPECT_EQ(Form->TrendReadsPending, 0);
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
}

// Answers at the ring's registers that no retrieval asked for change nothing.
TEST_F(PyrelTrendPage, AnswersOutsideARetrievalAreLeftAlone)
{
    OpenOn(qhTrendingLog);
    View()->ShowRegisters(0x107B, {5});
    View()->ShowRegisters(0x2972, {2024, 1, 1, 0, 0, 0});
    View()->ShowRegisters(0x2978, QVector<quint16>(119, 1));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->TrendReadsPending, 0);
    EXPECT_EQ(Form->TrendNewestTime, 0.0);
    EXPECT_TRUE(Form->TrendData.isEmpty());
}

TEST_F(PyrelTrendPage, StoppingTheLinkEndsTheRetrievalSilently)
{
    OpenOn(qhTrendingLog);
    ClickRead();
    Transact();
    Form->PollingStopped();
    SetPolling(false);
    EXPECT_EQ(Form->TrendReadsPending, 0);
    EXPECT_FALSE(Button("ButtonReadTrend")->isEnabled());
    SetPolling(true);
    EXPECT_TRUE(Button("ButtonReadTrend")->isEnabled());
}
