/*
 * Drives the plain trend view and its alarm variant through their fields, buttons, menu actions
 * and mouse events, then checks state, label texts and pixels of the grabbed picture. Two builders
 * supply the data: a 512-sample capture whose times BuildTimeAxis fills in, and a row of
 * one-minute records with their times already set. Tests that read widths or move the mouse call
 * Redraw first, because it lays out the picture. Times are in days, and with both bands shown a
 * pixel covers twice TimePerPixel, on which the expected widths rest.
 */
#include "ScriptedPrompt.h"
#include "shell/charts/QvAlarmTrend.h"
#include "shell/charts/QvTrend.h"
#include "shell/charts/TrendPicture.h"
#include "shell/charts/TrendTimeFormat.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One millisecond as a fraction of a day, so a product such as 60000 * kMs is a minute that can be
// added to a TDateTime.
constexpr double kMs = TTrendGeometry::MillisecondDays;
const TDateTime kTrigger = 46026.0 + DateTime::EncodeTime(13, 4, 5, 250);   // 2026-01-04

// A 512-sample capture as the waveform page shows it: trigger at sample 256, 0.625 ms apart,
// 8 pixels per sample.
std::unique_ptr<TQvAlarmTrend> waveform()
{
    // SampleTimes stay unset here; a test has to call BuildTimeAxis before it uses them or the
    // trigger tag.
    auto trend = std::make_unique<TQvAlarmTrend>();
    trend->SetCapacity(512);
    trend->SetPosition(511);
    trend->Bipolar = true;
    trend->VoltScale = 400;
    trend->CurrentScale = 10;
    for (int ch = 0; ch < 6; ++ch) {
        trend->ChannelVisible[ch] = true;
        // One cycle takes 32 samples, 32 * 0.625 = 20 ms, so the capture holds 16 whole cycles.
        // Channels 0 to 2 are volts, 3 to 5 amperes, each a third of a cycle from the next.
        for (int i = 0; i < 512; ++i)
            trend->ChannelValues[ch][i] =
                (ch < 3 ? 325.0 : 7.0) * std::sin(2 * M_PI * (i / 32.0 + ch / 3.0));
    }
    trend->TriggerIndex = 256;
    trend->SampleInterval = 0.625 * kMs;
    trend->PixelsPerSample = 8;
    trend->TriggerTime = kTrigger;
    trend->InfoCaption = QStringLiteral("Waveform 3");
    trend->InfoText = QStringLiteral("Voltage sag");
    return trend;
}

// A trend of one-minute records as the trending-log page fills it.
std::unique_ptr<TQvTrend> trend(int records, TDateTime newest)
{
    auto view = std::make_unique<TQvTrend>();
    // One slot more than there are records: they fill slots 0 to records - 1, and the position
    // stands just past the newest.
    view->SetCapacity(records + 1);
    view->SetPosition(records);
    view->ChannelVisible[0] = true;
    for (int i = 0; i < records; ++i) {
        view->SampleTimes[i] = newest - (records - 1 - i) * 60000 * kMs;
        view->ChannelValues[0][i] = 200 + i;
    }
    view->EndTime = newest;
    view->TimeSpan = (records - 1) * 60000 * kMs;
    // 4 seconds a pixel for a single band. With both bands shown it is 8 seconds, so records lie
    // 7.5 pixels apart.
    view->TimePerPixel = 60000 * kMs / 15;
    return view;
}

// Grabs the picture widget at its full width, not just the part in sight. The fixed format gives
// every pixel the same alpha byte, so pixels can be compared and XORed as plain numbers.
QImage pictureOf(const TQvCustomTrend &view)
{
    return view.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void moveMouse(TQvCustomTrend &view, int x, int y)
{
    // Sent straight to the picture widget and handled before the call returns, so a test can check
    // the cursor at once. The coordinates are those of the picture, not of the frame.
    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), view.Image1->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.Image1, &event);
}

template <class T>
T *child(const QObject &parent, const char *name)
{
    // Searches nested children too. A missing one is reported by name and still returned as null,
    // which is why the menu loop asserts before it uses the action.
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace

TEST(QvTrend, BuildsItsControlsAndDefaults)
{
    TQvTrend view;
    EXPECT_EQ(view.size(), QSize(502, 325));
    EXPECT_EQ(view.Capacity, 4096);
    EXPECT_EQ(view.Position, 0);
    EXPECT_EQ(view.TimeFormat, 2);
    EXPECT_EQ(view.Zoom, 1.0);
    EXPECT_DOUBLE_EQ(view.TimePerPixel, 20 * kMs);
    EXPECT_EQ(view.VoltScale, 293.0);
    EXPECT_EQ(view.CurrentScale, 20.0);
    EXPECT_TRUE(view.ShowValues);
    EXPECT_FALSE(view.AlarmMode);
    EXPECT_FALSE(view.Bipolar);
    EXPECT_EQ(view.ChannelColors[3], QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(view.ChannelColors[4], QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(view.ChannelColors[5], QColor(0xFF, 0x00, 0x00));
    for (const char *name : {"PanelBack", "SpeedButtonU", "SpeedButtonI", "ScrollBox1", "Image1",
                             "LabelLeftTime", "LabelRightTime", "LabelCursorTime", "LabelValues",
                             "LabelVolt1", "LabelCurrent5", "ToolBar1", "PopupMenu1"})
        child<QObject>(view, name);
    EXPECT_EQ(child<QToolButton>(view, "ToolButton1")->text(), "      Volts   A     ");
    EXPECT_EQ(child<QToolButton>(view, "ToolButton6")->text(), "         I   C        ");
    EXPECT_EQ(child<QToolButton>(view, "ToolButton4")->iconSize(), QSize(25, 10));
    const struct
    {
        const char *name, *text;
        bool checked;
    } items[] = {{"N0101", "&Tag Time", false},       {"N0102", "&Clear All Tags", false},
                 {"N0103", "&Format", false},         {"N010301", "Year/Month/Day", false},
                 {"N010302", "Hour/Minute/Second", true}, {"N010303", "Millisecond", false},
                 {"N0105", "&Zoom Y-Axis", false},    {"N010501", "400%", false},
                 {"N010503", "100%", true},           {"N010506", "10%", false},
                 {"N0110", "Hide &Values", false},    {"N0111", "Show &Information", false},
                 {"N0109", "&Print...", false}};
    for (const auto &item : items) {
        SCOPED_TRACE(item.name);
        QAction *action = child<QAction>(view, item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
        EXPECT_EQ(action->isChecked(), item.checked);
    }
    EXPECT_FALSE(view.N0111->isVisible());
}

TEST(QvAlarmTrend, ShowsDatesAndMillisecondsAndTheInformationItem)
{
    TQvAlarmTrend view;
    EXPECT_TRUE(view.AlarmMode);
    EXPECT_EQ(view.TimeFormat, 7);
    EXPECT_TRUE(view.LabelLeftTime->isHidden());
    EXPECT_TRUE(view.LabelRightTime->isHidden());
    EXPECT_TRUE(view.N0111->isVisible());
    // The format is a sum of parts: 4 for the date, 2 for the time of day, 1 for milliseconds. 7
    // holds them all, so each item is checked.
    for (QAction *item : view.FormatItems)
        EXPECT_TRUE(item->isChecked());
}

TEST(QvAlarmTrend, DrawsTheTriggerTagWhereTheGeometrySays)
{
    auto view = waveform();
    view->show();
    // Has to run before Redraw: it sets the tag at TriggerIndex and the time the information
    // prompt shows.
    ASSERT_TRUE(view->BuildTimeAxis());
    EXPECT_TRUE(view->Tags[256]);
    EXPECT_EQ(view->InfoTime, kTrigger);
    view->Redraw();
    // 511 intervals of 8 pixels, halved because two bands are shown: 2044.
    EXPECT_EQ(view->PictureWidth, 511 * 8 / 2);
    const auto marks = view->TagMarks();
    ASSERT_EQ(marks.size(), 1);
    // Sample 256 lies 255 samples before the newest one at the right edge, 4 pixels each: 2044 -
    // 1020 = 1024.
    EXPECT_EQ(marks[0].X, 2044 - 255 * 4);
    const QImage tagged = pictureOf(*view);
    ASSERT_EQ(tagged.width(), 2044);
    // The whole frame as shown, scrolled so that the tag is in sight.
    view->ScrollBox1->horizontalScrollBar()->setValue(marks[0].X - 200);
    // Mapped after the scroll, because scrolling moves the picture within the frame.
    const QPoint tagInFrame = view->Image1->mapTo(view.get(), QPoint(marks[0].X, 0));
    const QImage frameTagged = view->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Both tagged pictures are taken by now. Clearing the tags gives the same views without the
    // line, so whatever differs was drawn by the tag.
    view->N0102->trigger();   // Clear All Tags
    EXPECT_FALSE(view->AnyTagged());
    const QImage plain = pictureOf(*view);
    const QImage frame = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), frameTagged.size());
    int inFrame = 0;
    // Only the rows of the bands are compared, since the tag's time label below them spreads over
    // more than one column.
    for (int y = tagInFrame.y(); y < tagInFrame.y() + 248; ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != frameTagged.pixel(x, y)) {
                ASSERT_EQ(x, tagInFrame.x()) << "row " << y;
                ++inFrame;
            }
    EXPECT_GT(inFrame, 50);
    int inverted = 0;
    for (int y = 0; y < 248; ++y)
        for (int x = 0; x < tagged.width(); ++x)
            if (tagged.pixel(x, y) != plain.pixel(x, y)) {
                ASSERT_EQ(x, marks[0].X) << "row " << y;
                // The line inverts what lies under it, so the two colours differ in every bit of
                // red, green and blue.
                EXPECT_EQ(tagged.pixel(x, y) ^ plain.pixel(x, y), 0x00FFFFFFu);
                ++inverted;
            }
    EXPECT_GT(inverted, 50);    // a dotted line through both bands
    EXPECT_LT(inverted, 200);
    // The tag's time sits in the row of the time labels around the tag.
    bool labelled = false;
    for (int y = 254; y < 270; ++y)
        for (int x = marks[0].X - 40; x <= marks[0].X + 40; ++x)
            labelled |= tagged.pixel(x, y) != plain.pixel(x, y);
    EXPECT_TRUE(labelled);
    // The curves are there: volts A in yellow.
    EXPECT_TRUE(plain.copy(0, 0, 2044, 128).allGray() == false);
}

TEST(QvAlarmTrend, InformationShowsTheTriggerTimeWithMilliseconds)
{
    auto view = waveform();
    view->BuildTimeAxis();
    ScriptedPrompt prompts;
    // The reply is queued first, because the prompt opens and is answered while the action is
    // being triggered.
    prompts.reply(PromptOK);
    view->N0111->trigger();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].caption, "Waveform 3");
    EXPECT_EQ(prompts.asked()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.asked()[0].text,
              "Sunday, January 4, 2026 1:04:05 PM (250 Millisecond)\nVoltage sag");
}

TEST(QvAlarmTrend, CursorSnapsHalfwayToTheNewerSampleAndShowsItsValues)
{
    auto view = waveform();
    view->show();
    view->BuildTimeAxis();
    view->Redraw();
    const int trigger = view->TagMarks()[0].X;   // samples are 4 pixels apart
    // 2 pixels is exactly half of the 4 between samples 256 and 257; the tie goes to the newer,
    // and the cursor line jumps to trigger + 4.
    moveMouse(*view, trigger + 2, 40);
    EXPECT_EQ(view->CursorTime, view->SampleTimes[257]);
    EXPECT_EQ(view->MouseTime, view->CursorTime);
    EXPECT_EQ(view->CursorX, trigger + 4);
    EXPECT_TRUE(view->LabelCursorTime->isVisible());
    EXPECT_EQ(view->LabelCursorTime->text(),
              TTrendTimeFormat::Format(" yy-m-d h:nn:ss.zzz ", view->SampleTimes[257]));
    ASSERT_TRUE(view->LabelValues->isVisible());
    EXPECT_EQ(view->LabelValues->text(), view->ValueText(257));
    // Five line breaks make six lines, one for each visible channel.
    EXPECT_EQ(view->LabelValues->text().count('\n'), 5);

    moveMouse(*view, trigger + 1, 40);
    EXPECT_EQ(view->CursorTime, view->SampleTimes[256]);
    // Moving the cursor away restores the picture where it stood.
    const QImage before = pictureOf(*view);
    // 41 pixels is ten samples and one pixel away, so the cursor line really leaves its column
    // before it comes back.
    moveMouse(*view, trigger + 41, 40);
    moveMouse(*view, trigger + 1, 40);
    EXPECT_EQ(pictureOf(*view), before);

    view->N0110->trigger();   // Hide Values
    EXPECT_FALSE(view->LabelValues->isVisible());
    // The item's caption is brought up to date when the menu opens, not when the values are
    // hidden.
    view->Image1ContextPopup();
    EXPECT_EQ(view->N0110->text(), "Show &Values");
}

TEST(QvTrend, MouseLeftOfTheOldestRecordKeepsTheMouseTime)
{
    auto view = std::make_unique<TQvTrend>();
    view->show();
    const TDateTime newest = kTrigger;
    view->SetCapacity(20);
    view->SetPosition(19);
    view->ChannelVisible[0] = true;
    // Slots 15 to 18 get times and 0 to 14 stay empty. At 8 seconds a pixel the oldest record is 4
    // minutes, or 30 pixels, from the right edge, so the mouse at 10 is far to the left of it.
    for (int i = 0; i < 4; ++i)   // only the newest four records were read
        view->SampleTimes[15 + i] = newest - (3 - i) * 60000 * kMs;
    view->EndTime = newest + 60000 * kMs;
    view->TimeSpan = 19 * 60000 * kMs;
    view->TimePerPixel = 60000 * kMs / 15;
    view->Redraw();
    moveMouse(*view, 10, 40);
    // With no record to snap to, the cursor takes the time under the mouse and shows no values.
    EXPECT_DOUBLE_EQ(view->CursorTime, view->MouseToTime(10));
    EXPECT_TRUE(view->LabelCursorTime->isVisible());
    EXPECT_FALSE(view->LabelValues->isVisible());
}

TEST(QvTrend, TrendRunsFlatToEndTime)
{
    auto view = trend(10, kTrigger);
    view->EndTime = kTrigger + 3 * 60000 * kMs;
    view->TimeSpan = 12 * 60000 * kMs;
    view->show();
    view->Redraw();
    // 12 minutes at 8 seconds a pixel.
    EXPECT_EQ(view->PictureWidth, 90);
    // Newest record 22.5 pixels left of the right edge, then flat at its value.
    const QImage picture = pictureOf(*view);
    // The newest of the ten records holds 200 + 9 = 209. The columns checked below all lie right
    // of it, at 67.5, and a row either way is allowed.
    const int y = *view->ValueY(209, 0, 293);
    for (int x : {72, 80, 88}) {
        bool onLine = false;
        for (int row = y - 1; row <= y + 1; ++row)
            onLine |= QColor(picture.pixel(x, row)) == view->ChannelColors[0];
        EXPECT_TRUE(onLine) << x;
    }
}

TEST(QvTrend, SwitchesRedrawTheView)
{
    auto view = trend(10, kTrigger);
    view->TimeSpan = 60000 * kMs * 16;   // 8 seconds a pixel with two bands
    view->show();
    view->Redraw();
    // 16 minutes at 8 seconds a pixel; the left label is then 13:04:05 less 16 minutes, 12:48:05.
    EXPECT_EQ(view->PictureWidth, 120);
    EXPECT_EQ(view->LabelRightTime->text(), " 13:04:05");
    EXPECT_EQ(view->LabelLeftTime->text(), "12:48:05 ");
    EXPECT_EQ(view->VoltLabels[0]->text(), "293");

    // The click must redraw by itself, as no Redraw follows. With one band left a pixel covers 4
    // seconds again, and the width doubles to 240.
    view->SpeedButtonI->click();
    EXPECT_FALSE(view->CurrentBandShown);
    EXPECT_EQ(view->PictureWidth, 240);
    EXPECT_TRUE(view->CurrentLabels[0]->isHidden());
    EXPECT_EQ(view->VoltLabels[4]->y(), 234);

    view->ToolButtons[1]->click();
    EXPECT_TRUE(view->ChannelVisible[1]);
    EXPECT_TRUE(view->ToolButtons[1]->isChecked());

    view->ZoomItems[0]->trigger();   // "400%"
    // The zoom is the factor on the full scale, so 400% is a quarter: 293 * 0.25 = 73.25, shown as
    // 73.
    EXPECT_EQ(view->Zoom, 0.25);
    EXPECT_EQ(view->VoltLabels[0]->text(), "73");
    EXPECT_TRUE(view->ZoomItems[0]->isChecked());
    EXPECT_FALSE(view->ZoomItems[2]->isChecked());

    view->FormatItems[0]->trigger();   // add the date
    // The time of day, 2, plus the date, 4.
    EXPECT_EQ(view->TimeFormat, 6);
    EXPECT_EQ(view->LabelRightTime->text(), " 26-1-4 13:04:05");
}

TEST(QvTrend, CappedPictureMovesTheLeftLabel)
{
    auto view = trend(10, kTrigger);
    view->TimePerPixel = 20 * kMs;
    // 9000 pixels' worth of time at 40 ms a pixel, more than the 6000 the picture may have. The
    // left label has to follow what is drawn: 6000 * 40 ms is 4 minutes before the end.
    view->TimeSpan = 9000 * 40 * kMs;
    view->show();
    view->Redraw();
    EXPECT_EQ(view->PictureWidth, 6000);
    EXPECT_EQ(view->LabelLeftTime->text(),
              TTrendTimeFormat::Format("h:nn:ss ", kTrigger - 6000 * 40 * kMs));
    EXPECT_EQ(view->LabelLeftTime->text(), "13:00:05 ");
}

TEST(QvTrend, MenuItemsFollowTheState)
{
    auto view = trend(10, kTrigger);
    view->show();
    view->Redraw();
    view->Image1ContextPopup();
    EXPECT_TRUE(view->N0101->isEnabled());
    EXPECT_FALSE(view->N0102->isEnabled());

    // 30 pixels from the right edge is 4 minutes before the newest record. The move comes first
    // because Tag Time works on the cursor's time.
    moveMouse(*view, view->PictureWidth - 30, 40);   // on a record
    view->N0101->trigger();   // Tag Time
    EXPECT_TRUE(view->AnyTagged());
    view->Image1ContextPopup();
    EXPECT_TRUE(view->N0102->isEnabled());

    // The hook is static and shared by all views, so it is put back for the tests that run later.
    const auto saved = TQvCustomTrend::PrinterAvailable;
    TQvCustomTrend::PrinterAvailable = [] { return false; };
    view->PopupMenu1Popup();
    EXPECT_FALSE(view->N0109->isEnabled());
    TQvCustomTrend::PrinterAvailable = [] { return true; };
    view->PopupMenu1Popup();
    EXPECT_TRUE(view->N0109->isEnabled());
    TQvCustomTrend::PrinterAvailable = saved;

    TQvTrend empty;
    empty.Image1ContextPopup();
    EXPECT_FALSE(empty.N0101->isEnabled());
}

TEST(QvTrend, EmptyOrShrunkViewsDrawWithoutFault)
{
    TQvTrend view;
    view.show();
    // No slots at all: drawing and a mouse move must both cope, and no values appear.
    view.SetCapacity(0);
    view.Redraw();
    moveMouse(view, 5, 5);
    EXPECT_FALSE(view.LabelValues->isVisible());

    auto shrunk = trend(10, kTrigger);
    shrunk->show();
    shrunk->SetCapacity(4);   // the position still counts ten slots
    shrunk->Redraw();
    moveMouse(*shrunk, 3, 5);
    // Tagging must also stay within the four slots left, though the position is still 10.
    shrunk->N0101->trigger();
    EXPECT_GT(shrunk->PictureWidth, 0);

    auto zero = trend(10, kTrigger);
    // Volts have no scale to divide by here, while the current band keeps its default of 20 and
    // its labels.
    zero->VoltScale = 0;   // a full scale of 0 draws the rest
    zero->ChannelVisible[3] = true;
    zero->show();
    zero->Redraw();
    EXPECT_EQ(zero->VoltLabels[0]->text(), "0");
    EXPECT_EQ(zero->CurrentLabels[0]->text(), "20");
}
