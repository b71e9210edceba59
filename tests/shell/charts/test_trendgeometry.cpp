/*
 * Checks the arithmetic behind the trend pictures without drawing anything: the geometry that
 * turns times and values into pixels, the patterns of the time labels and the split of a picture
 * over printed pages. Where a test needs columns, it sets capacity, position, times and values
 * first, then calls PrepareTimes and after it ComputePictureWidth, because curve points, tag marks
 * and mouse times are measured against what those two leave behind. Tests of bands, scales or
 * snapping alone skip that preparation.
 */
#include "shell/charts/TrendGeometry.h"
#include "shell/charts/TrendPrintLayout.h"
#include "shell/charts/TrendTimeFormat.h"

#include <gtest/gtest.h>

namespace {

// A TDateTime counts days, so durations are fractions of a day and one millisecond is 1/86400000.
// Multiplying by kMs brings a case's milliseconds into that unit, and dividing a time difference
// by it gives milliseconds back.
constexpr double kMs = TTrendGeometry::MillisecondDays;
constexpr double kMinute = 60000 * kMs;

const TDateTime kWhen = 46026.0 + DateTime::EncodeTime(13, 4, 5, 67);   // 2026-01-04

QStringList scaleTexts(bool bipolar, bool current, double scale, double zoom)
{
    TTrendGeometry g;
    // The conditional yields the field itself, so this one assignment sets the scale of the chosen
    // band and leaves the other at its default.
    g.Bipolar = bipolar;
    (current ? g.CurrentScale : g.VoltScale) = scale;
    g.Zoom = zoom;
    return g.ScaleTexts(current);
}

// A trend of `records` one-minute records in the newest slots but one, as the trend page
// fills it, ending at `end`; the remaining slots stay unfilled (time 0).
TTrendGeometry trendOf(int capacity, int records, TDateTime newest, TDateTime end)
{
    TTrendGeometry g;
    g.SetCapacity(capacity);
    g.SetPosition(capacity - 1);
    for (int i = 0; i < records; ++i) {
        // The last slot is kept free for the end of the picture. With capacity 10 and four records
        // the newest lands in slot 8 and the oldest in slot 5.
        const int s = capacity - 2 - i;
        g.SampleTimes[s] = newest - i * kMinute;
        g.ChannelValues[0][s] = 100 + i;
    }
    g.EndTime = end;
    // With both bands shown a pixel spans two TimePerPixel steps, so a minute of ten steps is 5
    // pixels wide. Capacity 10 gives 8 minutes and a picture of 40 pixels.
    g.TimeSpan = (capacity - 2) * kMinute;
    g.TimePerPixel = kMinute / 10;
    return g;
}

}  // namespace

// Two visible bands put two TimePerPixel steps into a pixel, a single band puts one. At the
// default step of 20 ms, 60 s is therefore 1500 or 3000 pixels. Widths stop at 6000, and a picture
// of exactly 6000 pixels does not count as capped.
TEST(TrendGeometry, PictureWidthFollowsSpanBandsAndCap)
{
    struct Case
    {
        const char *name;
        double spanMs;
        bool voltBand, currentBand;
        int width;
        bool capped;
    };
    const Case cases[] = {
        {"two bands, 60 s", 60000, true, true, 1500, false},
        {"current band hidden", 60000, true, false, 3000, false},
        {"volt band hidden", 60000, false, true, 3000, false},
        {"both hidden count as two", 60000, false, false, 1500, false},
        {"9000 pixels", 9000 * 40, true, true, 6000, true},
        {"exactly at the cap", 6000 * 40, true, true, 6000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTrendGeometry g;
        g.SetCapacity(4);
        g.SetPosition(3);
        g.EndTime = kWhen;
        g.TimeSpan = c.spanMs * kMs;
        g.VoltBandShown = c.voltBand;
        g.CurrentBandShown = c.currentBand;
        ASSERT_TRUE(g.PrepareTimes());
        // Starts as the opposite of the expected answer, so a case also fails when
        // ComputePictureWidth leaves the flag unwritten.
        bool capped = !c.capped;
        ASSERT_TRUE(g.ComputePictureWidth(&capped));
        EXPECT_EQ(g.PictureWidth, c.width);
        EXPECT_EQ(capped, c.capped);
        // The cap shortens the time shown instead of squeezing it: 6000 pixels of 40 ms keep 240 s
        // of the 360 s asked for.
        const double leftMs = c.capped ? 6000 * 40 : c.spanMs;
        EXPECT_NEAR((g.RightTime - g.LeftTime) / kMs, leftMs, 1e-3);
    }
}

TEST(TrendGeometry, WidthFailuresAreReported)
{
    TTrendGeometry g;
    EXPECT_FALSE(g.PrepareTimes());   // no slot yet
    g.SetCapacity(2);
    ASSERT_TRUE(g.PrepareTimes());
    g.TimeSpan = kMinute;
    // A step of zero would divide by zero and a negative span has no width, so both must come back
    // as a failure and not as a picture.
    g.TimePerPixel = 0;
    EXPECT_FALSE(g.ComputePictureWidth());
    g.TimePerPixel = kMs;
    g.TimeSpan = -kMinute;
    EXPECT_FALSE(g.ComputePictureWidth());
    // In steps of a millisecond this is about 8.6e307, still a finite double but far outside an
    // int. The limit has to apply before the width becomes an integer.
    g.TimeSpan = 1e300;   // far beyond the cap, still a picture
    EXPECT_TRUE(g.ComputePictureWidth());
    EXPECT_EQ(g.PictureWidth, 6000);
    // Half pixels round to the even neighbour.
    g.TimePerPixel = 1.0 / 1024;
    // Powers of two keep the halves exact: 61 steps over two bands are 30.5 and become 30, while
    // 63 steps are 31.5 and become 32.
    g.TimeSpan = 61.0 / 1024;
    ASSERT_TRUE(g.ComputePictureWidth());
    EXPECT_EQ(g.PictureWidth, 30);
    g.TimeSpan = 63.0 / 1024;
    ASSERT_TRUE(g.ComputePictureWidth());
    EXPECT_EQ(g.PictureWidth, 32);
}

TEST(TrendGeometry, BandsAndScaleLabelRows)
{
    TTrendGeometry g;
    EXPECT_EQ(g.BandCount(), 2);
    EXPECT_EQ(g.BandHeight(), 120);
    // The second band starts 8 pixels below the first, 120 + 8. A unipolar band has its zero on
    // the bottom edge, so the lower one has it at 128 + 120 = 248.
    EXPECT_EQ(g.BandTop(1), 128);
    EXPECT_EQ(g.CurrentBandTop(), 128);
    EXPECT_EQ(g.ZeroLineY(128), 248);
    // Label tops follow the quarter lines of the band, 30 pixels apart. The three inner ones sit 2
    // pixels above their line; the first is moved down to 2 and the last up to 114, so that they
    // stay within 0 to 120.
    const int volt[] = {2, 28, 58, 88, 114};
    const int current[] = {130, 156, 186, 216, 242};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.ScaleLabelTop(false, i), volt[i]);
        EXPECT_EQ(g.ScaleLabelTop(true, i), current[i]);
    }
    g.VoltBandShown = false;
    EXPECT_EQ(g.BandCount(), 1);
    // A band on its own takes both heights but not the gap, 240 and not 248, and starts at 0 even
    // when it is the current band.
    EXPECT_EQ(g.BandHeight(), 240);
    EXPECT_EQ(g.CurrentBandTop(), 0);
    const int single[] = {2, 58, 118, 178, 234};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.ScaleLabelTop(true, i), single[i]);
    g.Bipolar = true;
    EXPECT_EQ(g.ZeroLineY(0), 120);
}

// The texts run from the top of the band down, after the scale is multiplied by the zoom. A
// bipolar band goes from plus to minus full scale in halves, a unipolar one from full scale to
// zero in quarters: 6 gives 4.5, 3 and 1.5. Volts are rounded to whole numbers, currents to one
// decimal without a trailing zero.
TEST(TrendGeometry, ScaleTexts)
{
    struct Case
    {
        const char *name;
        bool bipolar, current;
        double scale, zoom;
        QStringList texts;
    };
    const Case cases[] = {
        {"bipolar volts", true, false, 400, 1.0, {"400", "200", "0", "-200", "-400"}},
        {"bipolar volts 400%", true, false, 400, 0.25, {"100", "50", "0", "-50", "-100"}},
        {"unipolar current 6", false, true, 6, 1.0, {"6", "4.5", "3", "1.5", "0"}},
        {"bipolar current 20", true, true, 20, 1.0, {"20", "10", "0", "-10", "-20"}},
        // Halves round to the even neighbour: 146.5 and 0.25.
        {"volts whole", false, false, 293, 1.0, {"293", "220", "146", "73", "0"}},
        {"current 10% zoom", false, true, 20, 10.0, {"200", "150", "100", "50", "0"}},
        {"small current", false, true, 1, 1.0, {"1", "0.8", "0.5", "0.2", "0"}},
        {"zero full scale", true, true, 0, 1.0, {"0", "0", "0", "0", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scaleTexts(c.bipolar, c.current, c.scale, c.zoom), c.texts);
    }
}

// A unipolar value climbs from the bottom edge by its share of the full scale: 10 of 20 in the
// band at 128 is 248 - 60 = 188. Bipolar values start from the middle with half the height each
// way, so there zero itself is at 188.
TEST(TrendGeometry, ValuesLandInTheirBand)
{
    TTrendGeometry g;
    EXPECT_EQ(g.ValueY(293, 0, 293), 0);
    EXPECT_EQ(g.ValueY(0, 0, 293), 120);
    EXPECT_EQ(g.ValueY(10, 128, 20), 188);
    g.Bipolar = true;
    EXPECT_EQ(g.ValueY(-400, 0, 400), 120);
    EXPECT_EQ(g.ValueY(0, 128, 20), 188);
    EXPECT_EQ(g.ValueY(100, 0, 400 * 0.25), 0);   // "400%": full scale at the top
    // A full scale of 0 gives no point instead of stopping the drawing.
    EXPECT_FALSE(g.ValueY(5, 0, 0).has_value());
    EXPECT_FALSE(g.ValueY(0, 0, 0).has_value());
}

TEST(TrendGeometry, TrendRunsFlatToEndTimeAndStopsAtUnfilledSlots)
{
    TTrendGeometry g = trendOf(10, 4, kWhen, kWhen + 2 * kMinute);
    g.ChannelVisible[0] = true;
    ASSERT_TRUE(g.PrepareTimes());
    ASSERT_TRUE(g.ComputePictureWidth());
    EXPECT_EQ(g.PictureWidth, 40);
    // The free last slot has taken over the newest record's value, which makes the curve run level
    // from that record to the right edge.
    EXPECT_EQ(g.ChannelValues[0][9], g.ChannelValues[0][8]);
    const QVector<QPoint> points = g.CurvePoints(0);
    // The right edge at the newest record's value, then the four records 5 pixels apart.
    ASSERT_EQ(points.size(), 5);
    // The newest record is two minutes before the end, 10 pixels left of 40. The other three
    // follow at 25, 20 and 15, and slot 4 with its time of 0 ends the curve.
    EXPECT_EQ(points[0], QPoint(40, *g.ValueY(100, 0, 293)));
    EXPECT_EQ(points[1], QPoint(30, points[0].y()));
    EXPECT_EQ(points[4], QPoint(15, *g.ValueY(103, 0, 293)));
}

TEST(TrendGeometry, SnapsToTheNearerSampleAndHalfwayToTheNewer)
{
    TTrendGeometry g;
    g.SetCapacity(5);
    g.SetPosition(4);
    g.AlarmMode = true;
    for (int i = 0; i < 5; ++i)
        g.SampleTimes[i] = kWhen + i * kMinute;
    // A time before the first sample stays as it is. The last slot is no target: 4.7 is closest to
    // slot 4 but snaps to 3, the newest slot before it.
    const struct
    {
        double at;   // minutes after slot 0
        double snapped;
    } cases[] = {{2.5, 3}, {2.49, 2}, {2.51, 3}, {2.0, 2}, {0.0, 0}, {-1.0, -1.0}, {4.7, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_DOUBLE_EQ(g.SnapTime(kWhen + c.at * kMinute), kWhen + c.snapped * kMinute);
    }
}

TEST(TrendGeometry, MouseLeftOfTheOldestSampleKeepsItsTime)
{
    TTrendGeometry g = trendOf(10, 3, kWhen, kWhen + kMinute);
    ASSERT_TRUE(g.PrepareTimes());
    ASSERT_TRUE(g.ComputePictureWidth());
    // Column 2 is 38 pixels left of the end, 7.6 minutes at 5 pixels a minute, while the oldest of
    // the three records is only 3 minutes before the end.
    const TDateTime mouse = g.MouseToTime(2);
    EXPECT_LT(mouse, g.SampleTimes[6]);
    EXPECT_EQ(g.SnapTime(mouse), mouse);
    EXPECT_EQ(g.FindSlot(mouse), -1);
    // Ten pixels from the right edge are two minutes before the end, one minute before the newest
    // record in slot 8, hence slot 7.
    EXPECT_EQ(g.FindSlot(g.SnapTime(g.MouseToTime(g.PictureWidth - 10))), 7);
}

TEST(TrendGeometry, TriggerTimeAxisOfTheWaveformPages)
{
    // Capacity, trigger slot, sample interval and pixels per sample as the waveform pages set
    // them; the picture's width with both bands and the trigger tag's column (-1: not checked,
    // a half pixel there rounds either way by the last bit).
    struct Case
    {
        const char *name;
        int capacity, trigger;
        double intervalMs;
        int pixels, width, triggerX;
    };
    const Case cases[] = {
        {"512 samples", 512, 256, 0.625, 8, 2044, 1024},
        {"1280 samples from firmware 3.01", 1280, 640, 0.3125, 4, 2558, 1280},
        {"160 samples, 1192.5 pixels to the even neighbour", 160, 80, 1.25, 15, 1192, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTrendGeometry g;
        g.AlarmMode = true;
        g.SetCapacity(c.capacity);
        g.SetPosition(c.capacity - 1);
        const double interval = c.intervalMs * kMs;
        // The step is the interval divided by the pixels per sample, so with two bands a sample
        // takes half of its pixels: 511 intervals of 4 pixels make 2044. The trigger's column
        // counts from the right edge: 2044 - 255 * 4 = 1024.
        ASSERT_TRUE(g.BuildTriggerTimeAxis(kWhen, c.trigger, interval, c.pixels));
        EXPECT_DOUBLE_EQ(g.TimeSpan, (c.capacity - 1) * interval);
        EXPECT_DOUBLE_EQ(g.TimePerPixel, interval / c.pixels);
        EXPECT_EQ(g.InfoTime, kWhen);
        EXPECT_EQ(g.SampleTimes[c.trigger], kWhen);
        EXPECT_NEAR((g.SampleTimes[0] - kWhen) / kMs, -c.trigger * c.intervalMs, 1e-3);
        EXPECT_NEAR((g.SampleTimes[c.capacity - 1] - kWhen) / kMs,
                    (c.capacity - 1 - c.trigger) * c.intervalMs, 1e-3);
        EXPECT_EQ(g.Tags.count(true), 1);
        EXPECT_TRUE(g.Tags[c.trigger]);
        ASSERT_TRUE(g.PrepareTimes());
        ASSERT_TRUE(g.ComputePictureWidth());
        EXPECT_EQ(g.PictureWidth, c.width);
        const auto marks = g.TagMarks();
        ASSERT_EQ(marks.size(), 1);
        EXPECT_EQ(marks[0].Slot, c.trigger);
        if (c.triggerX >= 0) {
            EXPECT_EQ(marks[0].X, c.triggerX);
        }
    }

    // A trigger index beyond the slots: the axis is built, nothing is tagged.
    TTrendGeometry g;
    g.SetCapacity(512);
    g.SetPosition(511);
    // False reports only the missing tag. Slot 511 still gets its time, 89 intervals before a
    // trigger that would sit at index 600.
    EXPECT_FALSE(g.BuildTriggerTimeAxis(kWhen, 600, 0.625 * kMs, 8));
    EXPECT_FALSE(g.AnyTagged());
    EXPECT_EQ(g.InfoTime, kWhen);
    EXPECT_NEAR((g.SampleTimes[511] - kWhen) / kMs, -89 * 0.625, 1e-3);
}

TEST(TrendGeometry, TagsOnlyUsedSlots)
{
    TTrendGeometry g;
    g.SetCapacity(6);
    // The position counts back from the last slot, 5 - 2 = 3. A time stored in slot 1 therefore
    // finds nothing to tag, although it matches exactly.
    g.SetPosition(2);   // slots 3..5 in use
    for (int i = 0; i < 6; ++i)
        g.SampleTimes[i] = kWhen + i * kMs;
    EXPECT_FALSE(g.TagTime(kWhen + kMs));
    EXPECT_FALSE(g.AnyTagged());
    EXPECT_TRUE(g.TagTime(kWhen + 3 * kMs));
    EXPECT_TRUE(g.Tags[3]);
    EXPECT_TRUE(g.AnyTagged());
    g.ClearTags();
    EXPECT_FALSE(g.AnyTagged());
}

TEST(TrendGeometry, PositionBeyondAShrunkCapacityIsHarmless)
{
    TTrendGeometry g;
    g.SetCapacity(100);
    g.SetPosition(500);
    EXPECT_EQ(g.Position, 99);
    // Shrinking after the position was set leaves 99 pointing past the ten slots. Each call below
    // has to limit itself to slots 0 to 9.
    g.SetCapacity(10);
    EXPECT_EQ(g.LastUsed(), 9);
    EXPECT_FALSE(g.TagTime(1.0));
    // Every slot still has time 0, so a later time snaps to 0.
    EXPECT_EQ(g.SnapTime(1.0), 0.0);
    g.TimeSpan = kMinute;
    ASSERT_TRUE(g.PrepareTimes());
    ASSERT_TRUE(g.ComputePictureWidth());
    EXPECT_FALSE(g.CurvePoints(0).isEmpty());
}

TEST(TrendGeometry, CursorLabelAndValueBoxStayInside)
{
    TTrendGeometry g;
    g.PictureWidth = 1000;
    // The label is centred on the cursor, 500 - 30, and then held between 0 and the picture's
    // width less its own: at 990 the centred 960 becomes 940.
    EXPECT_EQ(g.CursorLabelLeft(500, 60), 470);
    EXPECT_EQ(g.CursorLabelLeft(30, 60), 0);
    EXPECT_EQ(g.CursorLabelLeft(31, 60), 1);
    EXPECT_EQ(g.CursorLabelLeft(990, 60), 940);
    const QSize area(440, 270), box(80, 90);
    // The box goes 21 pixels below the point. On the right it is pushed back to 440 - 80 - 2 =
    // 358. At the bottom it changes sides: 221 + 90 would pass 270, so it goes above, at 200 - 90
    // - 23 = 87.
    EXPECT_EQ(TTrendGeometry::ValueBoxPos({100, 50}, box, area), QPoint(100, 71));
    EXPECT_EQ(TTrendGeometry::ValueBoxPos({400, 50}, box, area), QPoint(358, 71));
    EXPECT_EQ(TTrendGeometry::ValueBoxPos({100, 200}, box, area), QPoint(100, 87));
}

TEST(TrendGeometry, ValueBoxText)
{
    TTrendGeometry g;
    g.SetCapacity(1);
    const double values[] = {230.5, 231.4, -1.2, 5.25, 12.04, 0};
    // Channels 0 to 2 are volts without decimals, 3 to 5 currents with one. Halves go up here,
    // 230.5 to 231 and 5.25 to 5.3, unlike the scale texts, which round to the even neighbour.
    for (int ch = 0; ch < 6; ++ch)
        g.ChannelValues[ch][0] = values[ch];
    EXPECT_EQ(g.ValueText(0), QStringLiteral("V A =    231\nV B =    231\nV C =     -1\n"
                                             "I A =    5.3\nI B =   12.0\nI C =    0.0"));
}

// The code is a sum of 1 for milliseconds, 2 for the time and 4 for the date; 15 gives the same as
// 7. Milliseconds are dropped when the date comes without the time, so 5 equals 4. Right labels
// begin with a blank, left ones end with one, and the cursor has both.
TEST(TrendTimeFormat, PatternsByCode)
{
    struct Case
    {
        int code;
        const char *right, *left, *text;
    };
    const Case cases[] = {
        {1, " z", "z ", " 67"},
        {2, " h:nn:ss", "h:nn:ss ", " 13:04:05"},
        {3, " h:nn:ss.zzz", "h:nn:ss.zzz ", " 13:04:05.067"},
        {4, " yy-m-d", "yy-m-d ", " 26-1-4"},
        {5, " yy-m-d", "yy-m-d ", " 26-1-4"},
        {6, " yy-m-d h:nn:ss", "yy-m-d h:nn:ss ", " 26-1-4 13:04:05"},
        {7, " yy-m-d h:nn:ss.zzz", "yy-m-d h:nn:ss.zzz ", " 26-1-4 13:04:05.067"},
        {15, " yy-m-d h:nn:ss.zzz", "yy-m-d h:nn:ss.zzz ", " 26-1-4 13:04:05.067"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TTrendTimeFormat::RightPattern(c.code), QString::fromLatin1(c.right));
        EXPECT_EQ(TTrendTimeFormat::LeftPattern(c.code), QString::fromLatin1(c.left));
        EXPECT_EQ(TTrendTimeFormat::CursorPattern(c.code), QString::fromLatin1(c.right) + " ");
        EXPECT_EQ(TTrendTimeFormat::Format(TTrendTimeFormat::RightPattern(c.code), kWhen),
                  QString::fromLatin1(c.text));
    }
    // Code 0: the locale's short date and long time; the cursor shows a blank.
    EXPECT_EQ(TTrendTimeFormat::Format(TTrendTimeFormat::RightPattern(0), kWhen),
              QStringLiteral("1/4/26 1:04:05 PM"));
    EXPECT_EQ(TTrendTimeFormat::Format(TTrendTimeFormat::CursorPattern(0), kWhen), " ");
    EXPECT_EQ(TTrendTimeFormat::Code(true, false, true), 5);
}

TEST(TrendTimeFormat, InformationTime)
{
    EXPECT_EQ(TTrendTimeFormat::InfoTimeText(kWhen),
              QStringLiteral("Sunday, January 4, 2026 1:04:05 PM (67 Millisecond)"));
}

// A picture pixel is 6 printer pixels wide, and 380 more are kept at the right of page 1. For 1500
// that is 9380, two pages of 6000; 1937 gives 12002 and needs a third page, while 1936 on 5998
// gives 11996, exactly two.
TEST(TrendPrintLayout, PagesAndPlacement)
{
    struct Case
    {
        const char *name;
        int picture, page;
        int pages, newestX, oldestXLast;
    };
    const Case cases[] = {
        {"1500 on 6000", 1500, 6000, 2, 5620, 2620},
        {"fills two pages exactly", 1937, 6000, 3, 5620, 5998},
        {"two pages, no remainder", 1936, 5998, 2, 5618, 0},
        {"one page with room", 500, 6000, 1, 3468, 468},
        {"one page without room", 900, 6000, 1, 5620, 220},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TTrendPrintLayout layout(c.picture, c.page, 4500);
        EXPECT_EQ(layout.PrintedWidth, 6 * c.picture);
        EXPECT_EQ(layout.PageCount, c.pages);
        // The newest edge is at 6000 - 380 = 5620 on page 1, and the oldest on page 2 at 5620 +
        // 6000 - 9000 = 2620. A picture of 3000 printer pixels moves left to start at 468; with
        // 5400 that would pass 5620, so the edge stays there.
        EXPECT_EQ(layout.NewestX(1), c.newestX);
        EXPECT_EQ(layout.OldestX(c.pages), c.oldestXLast);
    }
    const TTrendPrintLayout layout(1500, 6000, 4500);
    EXPECT_EQ(layout.Total, 9380);
    // Page 2 continues where page 1's left edge left off.
    EXPECT_EQ(layout.ToPageX(2, 700), layout.ToPageX(1, 700) + 6000);
    double first, last;
    // The window is the page's two edges in picture columns. Its right end lies beyond 1500 by the
    // 380 printer pixels of the margin.
    layout.PictureWindow(1, first, last);
    EXPECT_NEAR(first, 1500 - 5620 / 6.0, 1e-9);
    EXPECT_NEAR(last, 1500 + 380 / 6.0, 1e-9);
    EXPECT_EQ(layout.FooterTop(), 4200);
    EXPECT_EQ(TTrendPrintLayout::PageCaption(2, 2), QStringLiteral("Page 2 of 2"));
    // A page without width gives no pages, so the division by it must not take place.
    EXPECT_EQ(TTrendPrintLayout(100, 0, 0).PageCount, 0);
}
