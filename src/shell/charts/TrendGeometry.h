#pragma once

#include "platform/DateTime.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The numbers of the trend and waveform view, without any widget: the sample slots and the
// switches the user and the pages set, the picture's width and bands, where a value or a time
// lands in the picture, the scale texts, snapping the cursor to a sample and tagging samples.
// Channels 0..2 are volts A, B, C and 3..5 currents A, B, C.
class TTrendGeometry
{
public:
    static constexpr int ChannelCount = 6;
    static constexpr int MaxPictureWidth = 6000;
    static constexpr int PictureTop = 2;         // in the scroll box
    static constexpr int GridStep = 30;
    static constexpr int DesignBandsHeight = 240;
    static constexpr int DesignLabelHeight = 13;

    // The heights of the picture: those of the designed view, or taller ones for a taller view
    // (FitBands).
    int PictureHeight = 270;
    int TimeLabelTop = 256;     // in the scroll box
    int BandsHeight = DesignBandsHeight;
    int SecondBandTop = 128;
    static constexpr double MaxSampleAge = 100.0;   // days; older slots count as unfilled
    static constexpr double MillisecondDays = 1.0 / 86400000.0;

    TTrendGeometry();

    // Sample slots: Position + 1 slots are in use, Capacity-1-Position .. Capacity-1.
    int Capacity = 0;
    int Position = 0;
    std::array<QVector<double>, ChannelCount> ChannelValues;
    QVector<TDateTime> SampleTimes;
    QVector<bool> Tags;
    std::array<bool, ChannelCount> ChannelVisible{};

    double VoltScale = 293.0;
    double CurrentScale = 20.0;
    double Zoom = 1.0;
    TDateTime TimeSpan = 0;
    TDateTime TimePerPixel = 20 * MillisecondDays;
    TDateTime EndTime = 0;
    TDateTime LeftTime = 0;
    TDateTime RightTime = 0;
    bool Bipolar = false;
    bool AlarmMode = false;
    bool VoltBandShown = true;
    bool CurrentBandShown = true;
    bool ShowValues = true;
    int TimeFormat = 2;
    TDateTime MouseTime = 0;
    TDateTime CursorTime = 0;
    int CursorX = -1;
    QString InfoCaption;
    QString InfoText;
    TDateTime InfoTime = 0;
    int PictureWidth = 0;   // of the last successful width computation

    // Bands of Bands pixels in all (at least the designed 240; an even number), the second band
    // 8 pixels below their middle, the time labels 14 pixels below the bands, in a picture that
    // holds time labels LabelHeight pixels high.
    void FitBands(int Bands, int LabelHeight);

    void SetCapacity(int Count);
    void SetPosition(int Index);
    bool TagTime(TDateTime Time);
    // A captured waveform's axis: the slots 0 .. Position hold samples SampleInterval apart with
    // slot TriggerIndex at TriggerTime, PixelsPerSample pixels each; the span runs from slot 0
    // to slot Position. InfoTime takes the trigger time and the trigger sample is tagged: true
    // when it is among the slots in use.
    bool BuildTriggerTimeAxis(TDateTime TriggerTime, int TriggerIndex, double SampleInterval,
                              int PixelsPerSample);
    int LastUsed() const;   // index i of the oldest slot in use, Capacity-1-i
    void ClearTags();
    bool AnyTagged() const;

    // Bands: one of 240 pixels when exactly one is shown, else two of 120 (the second at 128).
    int BandCount() const;
    int BandHeight() const;
    int BandTop(int band) const;
    int VoltBandTop() const { return 0; }
    int CurrentBandTop() const;
    int ZeroLineY(int bandTop) const;
    TDateTime ScreenTimePerPixel() const;

    // Redraw's first steps: a trend's last slot repeats the one before it at EndTime; the right
    // and left times. False when there is no slot at all.
    bool PrepareTimes();
    // The picture's width for TimeSpan, capped at MaxPictureWidth (LeftTime follows the cap).
    // False when it cannot be computed. Capped tells whether the cap applied.
    bool ComputePictureWidth(bool *Capped = nullptr);

    double VoltFullScale() const { return VoltScale * Zoom; }
    double CurrentFullScale() const { return CurrentScale * Zoom; }
    double FullScale(int channel) const;
    int BandTopOfChannel(int channel) const;
    bool BandShownOfChannel(int channel) const;
    std::optional<int> ValueY(double value, int bandTop, double fullScale) const;
    std::optional<int> TimeX(TDateTime time) const;   // relative to SampleTimes[Capacity-1]
    QVector<QPoint> CurvePoints(int channel) const;

    struct TTagMark
    {
        int X;
        int Slot;
    };
    QVector<TTagMark> TagMarks() const;

    QStringList ScaleTexts(bool current) const;
    int ScaleLabelTop(bool current, int index) const;   // index 0..4 from the top

    TDateTime MouseToTime(int mouseX) const;
    TDateTime SnapTime(TDateTime time) const;
    int FindSlot(TDateTime time) const;   // newest first; -1 when none
    std::optional<int> CursorXFor(TDateTime time) const;
    int CursorLabelLeft(int x, int labelWidth) const;
    static QPoint ValueBoxPos(QPoint mouse, QSize box, QSize area);
    QString ValueText(int slot) const;

    static bool RoundToInt(double value, int &out);   // nearest, halves to even
    static QString ScaleText(double value, bool current);
};
