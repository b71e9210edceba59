/*
 * Computes where the samples, tags, scale labels and cursor of a voltage and current trend fall in
 * pixels, and draws nothing itself. Times, values and tags share slot numbers with the newest
 * sample in the last slot, and lookups walk down from there. PrepareTimes has to come first
 * because it sets the right and left times, then ComputePictureWidth, since curves, tags and the
 * cursor are measured back from the right edge. A mouse position goes the other way: MouseToTime
 * gives a time, SnapTime moves it to a sample, and FindSlot finds the slot that ValueText prints.
 */
#include "shell/charts/TrendGeometry.h"

#include "comm/protocol/glbMain.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Coordinates beyond this are treated as a failed computation.
constexpr double kCoordinateLimit = 1e9;

// Indexed by channel: 0 to 2 are voltages and 3 to 5 currents, the same split as the channel < 3
// tests below.
const char *const kChannelNames[TTrendGeometry::ChannelCount] = {"V A", "V B", "V C",
                                                                 "I A", "I B", "I C"};

QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

TTrendGeometry::TTrendGeometry() = default;

void TTrendGeometry::FitBands(int Bands, int LabelHeight)
{
    // Clearing the lowest bit keeps the height even so that two bands split it exactly: 301
    // becomes 300, giving bands of 150 with the second starting at 158, an 8 pixel gap.
    BandsHeight = std::max(Bands, int(DesignBandsHeight)) & ~1;
    SecondBandTop = BandsHeight / 2 + 8;
    TimeLabelTop = PictureTop + BandsHeight + 14;
    // The time labels must fit under the bands. With bands of 300, a label height of 20 needs 314
    // + 20 + 2 = 336, while one of 14 or less leaves the minimum of 330.
    PictureHeight = std::max(BandsHeight + 30, TimeLabelTop - PictureTop + LabelHeight + 2);
}

void TTrendGeometry::SetCapacity(int Count)
{
    // Position is left alone here, so set it again after a change of capacity; until then LastUsed
    // limits the scans.
    Capacity = std::max(0, Count);
    Tags.resize(Capacity);
    for (QVector<double> &values : ChannelValues)
        values.resize(Capacity);
    SampleTimes.resize(Capacity);
}

void TTrendGeometry::SetPosition(int Index)
{
    // Position is the count of used slots minus one. With no capacity it becomes -1, and loops up
    // to LastUsed do not run.
    Position = std::min(Capacity - 1, Index);
}

int TTrendGeometry::LastUsed() const
{
    // Guards the scans when the capacity shrank below an earlier position.
    return std::min(Position, Capacity - 1);
}

bool TTrendGeometry::TagTime(TDateTime Time)
{
    for (int i = 0; i <= LastUsed(); ++i) {
        const int s = Capacity - 1 - i;
        // The match is exact, so the time must be the very value stored in a slot. Of equal times
        // only the newest slot is tagged.
        if (SampleTimes[s] == Time) {
            Tags[s] = true;
            return true;
        }
    }
    return false;
}

bool TTrendGeometry::BuildTriggerTimeAxis(TDateTime TriggerTime, int TriggerIndex,
                                          double SampleInterval, int PixelsPerSample)
{
    // Position + 1 samples enclose Position intervals: 101 samples at 0.5 span 50.
    TimeSpan = Position * SampleInterval;
    TimePerPixel = SampleInterval / PixelsPerSample;
    for (int i = 0; i <= LastUsed(); ++i)
        SampleTimes[i] = (i - TriggerIndex) * SampleInterval + TriggerTime;
    InfoTime = TriggerTime;
    return TagTime(TriggerTime);
}

void TTrendGeometry::ClearTags()
{
    Tags.fill(false);
}

bool TTrendGeometry::AnyTagged() const
{
    for (int i = 0; i <= LastUsed(); ++i)
        if (Tags[Capacity - 1 - i])
            return true;
    return false;
}

int TTrendGeometry::BandCount() const
{
    // Two hidden bands count as two, just like two shown ones, so the divisor in BandHeight is
    // never zero.
    return VoltBandShown != CurrentBandShown ? 1 : 2;
}

int TTrendGeometry::BandHeight() const
{
    return BandsHeight / BandCount();
}

int TTrendGeometry::BandTop(int band) const
{
    return BandCount() == 2 ? SecondBandTop * band : 0;
}

int TTrendGeometry::CurrentBandTop() const
{
    return VoltBandShown && CurrentBandShown ? SecondBandTop : 0;
}

int TTrendGeometry::ZeroLineY(int bandTop) const
{
    return bandTop + (Bipolar ? BandHeight() / 2 : BandHeight());
}

TDateTime TTrendGeometry::ScreenTimePerPixel() const
{
    // With two bands a pixel covers twice the time, so the picture is half as wide as with a
    // single band.
    return BandCount() * TimePerPixel;
}

bool TTrendGeometry::PrepareTimes()
{
    if (Capacity < 1)
        return false;
    if (!AlarmMode) {
        // Outside alarm mode the last slot is no measurement of its own. It repeats the values of
        // the slot before it at EndTime, which runs each curve flat to the right edge.
        if (Capacity >= 2)
            for (QVector<double> &values : ChannelValues)
                values[Capacity - 1] = values[Capacity - 2];
        SampleTimes[Capacity - 1] = EndTime;
    }
    RightTime = SampleTimes[Capacity - 1];
    LeftTime = RightTime - TimeSpan;
    return true;
}

bool TTrendGeometry::ComputePictureWidth(bool *Capped)
{
    if (Capped)
        *Capped = false;
    const TDateTime step = ScreenTimePerPixel();
    const double exact = TimeSpan / step;
    // The test is written as a negation so that a NaN step fails too. A slightly negative width
    // still rounds to 0; on failure PictureWidth keeps its old value.
    if (!(step > 0) || !std::isfinite(exact) || exact < -0.5)
        return false;
    int width = int(std::nearbyint(std::min(exact, kCoordinateLimit)));
    if (width > MaxPictureWidth) {
        width = MaxPictureWidth;
        // A capped picture keeps its newest part, so the left time moves up to match the width
        // actually shown.
        LeftTime = RightTime - MaxPictureWidth * TimePerPixel * BandCount();
        if (Capped)
            *Capped = true;
    }
    PictureWidth = width;
    return true;
}

double TTrendGeometry::FullScale(int channel) const
{
    return channel < 3 ? VoltFullScale() : CurrentFullScale();
}

int TTrendGeometry::BandTopOfChannel(int channel) const
{
    return channel < 3 ? VoltBandTop() : CurrentBandTop();
}

bool TTrendGeometry::BandShownOfChannel(int channel) const
{
    return channel < 3 ? VoltBandShown : CurrentBandShown;
}

std::optional<int> TTrendGeometry::ValueY(double value, int bandTop, double fullScale) const
{
    const int h = Bipolar ? BandHeight() / 2 : BandHeight();
    int dy;
    // A full scale of zero makes the quotient infinite or NaN, which RoundToInt rejects. Values
    // are not clamped: with h 150 and full scale 400, 200 lies 75 above the zero line and 800 lies
    // above the band.
    if (!RoundToInt(value * h / fullScale, dy))
        return std::nullopt;
    return bandTop + h - dy;
}

std::optional<int> TTrendGeometry::TimeX(TDateTime time) const
{
    int dx;
    if (!RoundToInt((RightTime - time) / ScreenTimePerPixel(), dx))
        return std::nullopt;
    return PictureWidth - dx;
}

QVector<QPoint> TTrendGeometry::CurvePoints(int channel) const
{
    QVector<QPoint> points;
    if (Position <= 0 || Capacity < 2)
        return points;
    const QVector<double> &values = ChannelValues[channel];
    const int top = BandTopOfChannel(channel);
    const double full = FullScale(channel);
    const TDateTime newest = SampleTimes[Capacity - 1];
    if (const auto y = ValueY(values[Capacity - 1], top, full))
        points << QPoint(PictureWidth, *y);
    for (int i = 0; i < LastUsed(); ++i) {
        const int s = Capacity - 2 - i;
        const TDateTime d = newest - SampleTimes[s];
        // Times are expected to fall from slot to slot, so the first one that is too old ends the
        // curve.
        if (d > MaxSampleAge)
            break;
        int dx;
        if (!RoundToInt(d / ScreenTimePerPixel(), dx))
            continue;
        const int x = PictureWidth - dx;
        if (const auto y = ValueY(values[s], top, full))
            points << QPoint(x, *y);
        // Tested after the point is added, so that the line runs to or past the left edge instead
        // of stopping at the last sample inside it.
        if (x <= 0)
            break;
    }
    return points;
}

QVector<TTrendGeometry::TTagMark> TTrendGeometry::TagMarks() const
{
    QVector<TTagMark> marks;
    if (Capacity < 1)
        return marks;
    const TDateTime newest = SampleTimes[Capacity - 1];
    for (int i = 0; i <= LastUsed(); ++i) {
        const int s = Capacity - 1 - i;
        if (!Tags[s])
            continue;
        const TDateTime d = newest - SampleTimes[s];
        if (d > MaxSampleAge)
            break;
        int dx;
        if (!RoundToInt(d / ScreenTimePerPixel(), dx))
            continue;
        const int x = PictureWidth - dx;
        // Unlike a curve point, a mark left of the picture is dropped, and older ones would lie
        // further left still.
        if (x < 0)
            break;
        marks << TTagMark{x, s};
    }
    return marks;
}

QStringList TTrendGeometry::ScaleTexts(bool current) const
{
    const double f = current ? CurrentFullScale() : VoltFullScale();
    // Listed from top to bottom to pair with ScaleLabelTop: a full scale of 400 gives 400, 300,
    // 200, 100, 0, or 400, 200, 0, -200, -400 when bipolar.
    const double values[2][5] = {{f, 3 * f / 4, f / 2, f / 4, 0},
                                 {f, f / 2, 0, -f / 2, -f}};
    QStringList texts;
    for (double v : values[Bipolar ? 1 : 0])
        texts << ScaleText(v, current);
    return texts;
}

int TTrendGeometry::ScaleLabelTop(bool current, int index) const
{
    const int y0 = current ? CurrentBandTop() : VoltBandTop();
    const int h = BandHeight();
    // The end labels are pulled inside the band. For y0 = 0 and h = 150 the tops are 2, 35, 73,
    // 110 and 144.
    const int tops[5] = {y0 + 2, y0 + h / 4 - 2, y0 + h / 2 - 2, y0 + 3 * h / 4 - 2, y0 + h - 6};
    return tops[index];
}

TDateTime TTrendGeometry::MouseToTime(int mouseX) const
{
    return RightTime - ScreenTimePerPixel() * (PictureWidth - mouseX);
}

// Finds the pair of neighbouring samples around the time and returns the nearer one: between 10
// and 20, 14 gives 10 and 15 gives 20.
TDateTime TTrendGeometry::SnapTime(TDateTime time) const
{
    for (int k = 1; k <= LastUsed(); ++k) {
        const TDateTime older = SampleTimes[Capacity - 1 - k];
        const TDateTime newer = SampleTimes[Capacity - k];
        // An unfilled slot ends the samples: left of the oldest one the cursor keeps the mouse.
        if (SampleTimes[Capacity - 1] - older > MaxSampleAge)
            break;
        if (older > time)
            continue;
        // Only the first pair can get here, because a later pair's newer sample was already found
        // to be after the time.
        if (time >= newer)
            return older;
        // A mouse on the midpoint itself belongs to the newer sample, also when the pixel
        // arithmetic lands a few rounding steps short of it.
        const double ulp = std::nextafter(newer, HUGE_VAL) - newer;
        // The floor of 16 steps matters for close samples with large times. Near 45000 a double
        // moves in steps of about 7e-12, so a millionth of a 1e-8 gap would vanish in the
        // addition.
        const double slack = std::max((newer - older) * 1e-6, 16 * ulp);
        return time + slack >= (older + newer) / 2 ? newer : older;
    }
    return time;
}

int TTrendGeometry::FindSlot(TDateTime time) const
{
    // Exact comparison works for a time SnapTime took from a slot; a time it returned unchanged
    // usually gives -1, which must not be passed to ValueText.
    for (int i = 0; i <= LastUsed(); ++i)
        if (SampleTimes[Capacity - 1 - i] == time)
            return Capacity - 1 - i;
    return -1;
}

std::optional<int> TTrendGeometry::CursorXFor(TDateTime time) const
{
    return TimeX(time);
}

int TTrendGeometry::CursorLabelLeft(int x, int labelWidth) const
{
    const int half = labelWidth / 2;
    // Keeps the label inside the picture: at width 100 and label width 40, x = 10 gives 0, x = 50
    // gives 30 and x = 90 gives 60.
    if (x < half + 1)
        return 0;
    if (x > PictureWidth - (half + 1))
        return PictureWidth - labelWidth;
    return x - half;
}

QPoint TTrendGeometry::ValueBoxPos(QPoint mouse, QSize box, QSize area)
{
    int x = mouse.x();
    if (x + box.width() > area.width() - 2)
        x = area.width() - 2 - box.width();
    int y = mouse.y() + 21;
    // A box that would pass the bottom flips above the mouse. With the mouse at 300, a box of 100
    // and an area of 400, 421 is too low, so the top becomes 177.
    if (y + box.height() > area.height())
        y = mouse.y() - (box.height() + 23);
    return {x, y};
}

QString TTrendGeometry::ValueText(int slot) const
{
    QStringList lines;
    for (int ch = 0; ch < ChannelCount; ++ch)
        lines << QString::fromLatin1(kChannelNames[ch]) + QStringLiteral(" = ") +
                     ::FormatFixed(ChannelValues[ch][slot], ch < 3 ? 0 : 1)
                         .rightJustified(6, QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

bool TTrendGeometry::RoundToInt(double value, int &out)
{
    // The limit lies below the largest 32-bit int, so the cast cannot overflow. On failure the
    // output is left unset.
    if (!std::isfinite(value) || std::fabs(value) > kCoordinateLimit)
        return false;
    out = int(std::nearbyint(value));
    return true;
}

QString TTrendGeometry::ScaleText(double value, bool current)
{
    // Only currents below 10 keep a decimal, and a zero decimal is dropped: 7.5 stays "7.5", 3.0
    // becomes "3".
    const bool whole = !current || std::fabs(value) >= 10;
    double rounded = whole ? std::nearbyint(value) : std::nearbyint(value * 10) / 10;
    rounded += 0.0;   // no "-0"
    const bool integral = rounded == std::trunc(rounded);
    return plainLocale().toString(rounded, 'f', integral ? 0 : 1);
}
