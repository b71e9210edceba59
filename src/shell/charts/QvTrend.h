#pragma once

#include "shell/charts/TrendGeometry.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QToolButton;
class TTrendPicture;
struct TTrendColors;

// The drawn chart of three-phase voltage and current samples against time: six curves on a
// picture in a horizontal scroll box, grid, value scales, time labels, a cursor that snaps to
// samples, a value box, user tags, a time-format and a vertical-zoom menu, and printing over
// landscape pages. Pages fill the sample slots and the public fields and call Redraw. The view
// lays its parts out from its size and font: the scale labels are as wide as their widest text,
// and a taller view gets taller bands; it prints at its designed size.
class TQvCustomTrend : public QWidget, public TTrendGeometry
{
    Q_OBJECT

public:
    explicit TQvCustomTrend(QWidget *AOwner = nullptr);
    ~TQvCustomTrend() override;

    std::array<QColor, ChannelCount> ChannelColors;

    void BuildColorSwatches();
    void Redraw();
    // Prints the picture on landscape pages of the printer; the printer's orientation is put
    // back afterwards. False when no print job could be started.
    bool Print(QPrinter *printer);

    // Printer selection, replaceable so that the print command runs without a dialog.
    static std::function<bool()> PrinterAvailable;
    static std::function<bool(QPrinter &, QWidget *)> ChoosePrinter;

    // Event handlers of the controls.
    void ToolButton1Click(int channel);
    void SpeedButtonUClick();
    void SpeedButtonIClick();
    void Image1MouseMove(int x, int y);
    void Image1ContextPopup();
    void PopupMenu1Popup();
    void N0101Click();   // Tag Time
    void N0102Click();   // Clear All Tags
    void N010302Click(); // a format item
    void N010502Click(QAction *item);   // a zoom item
    void N0110Click();   // Hide / Show Values
    void N0111Click();   // Show Information
    void N0109Click();   // Print...

    QFrame *PanelBack = nullptr;
    QToolButton *SpeedButtonU = nullptr;
    QToolButton *SpeedButtonI = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TTrendPicture *Image1 = nullptr;
    QLabel *LabelLeftTime = nullptr;
    QLabel *LabelRightTime = nullptr;
    QLabel *LabelCursorTime = nullptr;
    QLabel *LabelValues = nullptr;
    std::array<QLabel *, 5> VoltLabels{};
    std::array<QLabel *, 5> CurrentLabels{};
    QWidget *ToolBar1 = nullptr;
    std::array<QToolButton *, ChannelCount> ToolButtons{};
    QMenu *PopupMenu1 = nullptr;
    QAction *N0101 = nullptr;
    QAction *N0102 = nullptr;
    QAction *N0103 = nullptr;
    std::array<QAction *, 3> FormatItems{};   // N010301 date, N010302 time, N010303 ms
    QAction *N0105 = nullptr;
    std::array<QAction *, 6> ZoomItems{};     // N010501 "400%" .. N010506 "10%"
    QAction *N0110 = nullptr;
    QAction *N0111 = nullptr;
    QAction *N0109 = nullptr;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Pictures of the side buttons and the channel tool bar for the printout.
    QPixmap WorkBitmapV;
    QPixmap WorkBitmapI;
    QPixmap WorkBitmapToolBar;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PlaceParts(bool Redrawing);
    void PlaceScaleLabels();
    int ScaleColumnWidth() const;
    int LabelHeight() const;
    int ToolBarHeight() const;
    int SideWidth() const;
    int BandsFor(int boxHeight) const;
    int LeastBands() const;
    void BuildSideButtons();
    void BuildScrollBox();
    void BuildScaleLabels();
    void BuildToolBar();
    void FitCaptionFonts();
    void BuildMenu();
    void BuildFormatMenu();
    void BuildZoomMenu();
    void SyncButtons();
    void PlacePicture();
    void PlaceTimeLabels();
    void UpdateScaleLabels();
    void DrawCursor();
    void UpdateValueBox(QPoint mouse);
    void CopyWorkBitmaps();
    TTrendColors Colors() const;

    int m_drawnWidth = -1;
    int m_scaleWidth = 0;   // of the scale labels' column
};

// The view on the trending-log pages.
class TQvTrend : public TQvCustomTrend
{
    Q_OBJECT

public:
    using TQvCustomTrend::TQvCustomTrend;
};
