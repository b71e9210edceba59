// The Trending Log and Waveform Log pages of a Pyrel D on a real network connection to the
// meter simulator: the whole ring of 336 records read (newest record 17), drawn and saved as
// CSV; one waveform record read and saved.
#include "LogMeterImages.h"
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"

#include "platform/TextConvert.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/PageClasses.h"
#include "shell/charts/QvAlarmTrend.h"
#include "shell/charts/QvTrend.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The meter image carries the log blocks beside the usual registers. Both tests go the same way:
// open the page, wait until its Read button is usable, read, wait for the Save button, then
// compare the saved file with numbers worked out from the image.
class PyrelLogsOnLink : public PyrelLinkTest
{
protected:
    PyrelLogsOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelD) + PyrelLogBlocks()) {}

    void SetUp() override
    {
        // The old default is kept before it is replaced. The expected texts use a decimal point,
        // and a decimal comma would also clash with the CSV separator.
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PyrelLinkTest::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down while the test locale is still in force; the saved one returns
        // afterwards.
        PyrelLinkTest::TearDown();
        QLocale::setDefault(FSaved);
    }

    // A polled Pyrel D with its ratios read, on the Readings page of Path.
    TFormPyrelForm *OnPage(const char *Path)
    {
        TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Logs"));
        // The conditions run in order and stop at the first failure, giving null. The CT ratio of
        // 100 must have arrived because the saved currents are scaled by it.
        if (!Form || !Link.StartPolling() || !WaitFor([&] { return Form->CTRatio == 100.0; }))
            return nullptr;
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
        return Form;
    }

    // findChild matches type and name together, so a widget of another class under the same name
    // also gives null, as does a view without a page.
    template <class T = QWidget>
    static T *Control(TFormPyrelForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    static QStringList LinesOf(const QString &Name)
    {
        QFile File(Name);
        EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
        // The file is opened without text mode, so the CRLF line ends stay visible and are checked
        // by the split. The empty piece after the last line end is dropped and does not count as a
        // line.
        QStringList Lines = QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
        if (!Lines.isEmpty() && Lines.last().isEmpty())
            Lines.removeLast();
        return Lines;
    }

    QTemporaryDir Dir;

private:
    QLocale FSaved;
};

}  // namespace

TEST_F(PyrelLogsOnLink, TheWholeRingIsReadDrawnAndSavedAsCsv)
{
    TFormPyrelForm *Form = OnPage("Trending Log");
    ASSERT_NE(Form, nullptr);
    // The interval is awaited along with the button because the graph's caption quotes it.
    ASSERT_TRUE(WaitFor([&] {
        auto *Read = Control<QPushButton>(Form, "ButtonReadTrend");
        return Read && Read->isEnabled() && Form->TrendInterval == 15;
    }));
    Control<QPushButton>(Form, "ButtonReadTrend")->click();
    // The Save button becoming enabled marks the end of the read; the longer limit allows for the
    // whole ring.
    ASSERT_TRUE(WaitFor([&] { return Control<QPushButton>(Form, "ButtonSaveTrend")->isEnabled(); }, 60000));
    EXPECT_EQ(Form->TrendStartRecord, 17);
    EXPECT_EQ(Control<QLabel>(Form, "LabelTrendCaption")->text(),
              "Trending Graph  [Logging data interval is 15 minutes]");
    auto *Trend = Control<TQvTrend>(Form, "QvTrend1");
    ASSERT_NE(Trend, nullptr);
    EXPECT_TRUE(Trend->isVisible());
    Trend->SpeedButtonIClick();   // the voltages alone: one band of 15 pixels per record
    // 336 records have 335 steps between them, and 335 x 15 = 5025.
    EXPECT_EQ(Trend->PictureWidth, 5025);

    ScriptedPrompt Prompts;
    Prompts.replyFile(Dir.filePath("ring.csv"), 1);
    Control<QPushButton>(Form, "ButtonSaveTrend")->click();
    const QStringList Lines = LinesOf(Dir.filePath("ring.csv"));
    // Six lines of heading, the column names last, and 336 records make 342.
    ASSERT_EQ(Lines.size(), 342);
    EXPECT_EQ(Lines.at(2), "Time of the newest trending record: 2024-05-06 12:30:00");
    EXPECT_EQ(Lines.at(5), "No.,Freq,Volts A,Volts B,Volts C,I A,I B,I C");
    // Row k is ring record (17 + k) mod 336, scaled by the meter's PT ratio 4 and CT ratio 100.
    for (int K = 0; K < 336; ++K) {
        // The ring wraps after record 335: K = 0 gives 17, K = 318 gives 335, K = 319 gives 0 and
        // K = 335 gives 16.
        const int Ring = (17 + K) % 336;
        QStringList Row{QString::number(K),
                        TextConvert::FloatToStr(PyrelLogImage::RingWord(Ring, 0) / 100.0)};
        // The image interleaves voltages (odd words) and currents (even words), while the file
        // lists the three voltages first. A raw voltage of 1000 becomes 1000 x 4 / 10 = 400.
        for (int W : {1, 3, 5})
            Row << TextConvert::FloatToStr(PyrelLogImage::RingWord(Ring, W) * 4.0 / 10.0);
        for (int W : {2, 4, 6})
            Row << TextConvert::FloatToStr(PyrelLogImage::RingWord(Ring, W) * 100.0 / 1000.0);
        // ASSERT stops at the first wrong row, so a shifted ring does not report hundreds of
        // failures.
        ASSERT_EQ(Lines.at(6 + K), Row.join(QLatin1Char(','))) << K;
    }
}

TEST_F(PyrelLogsOnLink, AWaveformRecordIsReadAndSaved)
{
    TFormPyrelForm *Form = OnPage("Waveform Log");
    ASSERT_NE(Form, nullptr);
    // The filled cell shows that the record's data has arrived, not just the empty list.
    ASSERT_TRUE(WaitFor([&] {
        auto *List = Control<QTreeWidget>(Form, "ListViewWave");
        auto *Read = Control<QPushButton>(Form, "ButtonReadWave");
        return List && Read && Read->isEnabled() && List->topLevelItem(0)->text(2) == "5";
    }));
    Control<QPushButton>(Form, "ButtonReadWave")->click();
    ASSERT_TRUE(WaitFor([&] { return Control<QPushButton>(Form, "ButtonSaveWave")->isEnabled(); }, 60000));
    EXPECT_EQ(Control<QLabel>(Form, "LabelWaveCaption")->text(),
              "Waveform Graph  [2024-05-06 12:00:00.005 Manual trigger]");
    EXPECT_TRUE(Control<TQvAlarmTrend>(Form, "QvAlarmTrend1")->isVisible());

    ScriptedPrompt Prompts;
    Prompts.replyFile(Dir.filePath("wave.csv"), 2);
    Control<QPushButton>(Form, "ButtonSaveWave")->click();
    const QStringList Lines = LinesOf(Dir.filePath("wave.csv"));
    ASSERT_EQ(Lines.size(), 166);
    EXPECT_EQ(Lines.at(2), "Time of capturing waveform: 2024-05-06 12:00:00.005");
    EXPECT_EQ(Lines.at(3), "Reason of capturing waveform: Manual trigger");
    // Sample 81 (row 1) of Volts A is 37 x 0.3571 x PT ratio 4; of I C 6 x 37 x 0.004343 x 100.
    EXPECT_EQ(Lines.at(6 + 81).section(QLatin1Char(','), 0, 1), "1,52.9");
    // Field 6 is I C, after the number, three voltages and two currents: 222 x 0.4343 = 96.4146,
    // saved with three decimals.
    EXPECT_EQ(Lines.at(6 + 81).section(QLatin1Char(','), 6, 6), "96.415");
    EXPECT_EQ(Lines.last().section(QLatin1Char(','), 0, 0), "79");
}
