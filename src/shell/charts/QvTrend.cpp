/*
 * Builds and runs the trend view: a scrolled picture of voltage and current curves with side
 * buttons, scale labels, a channel tool bar and a context menu. Handlers that change what is drawn
 * alter shared state such as ChannelVisible, Zoom or TimeFormat and call Redraw, which paints a
 * new bitmap and puts the cursor back. Size and font changes go through PlaceParts, which fits the
 * bands to the room available and redraws a picture already drawn. Mouse moves only invert columns
 * of the finished bitmap. Print borrows the same state, with the bands at their designed height
 * while the pages are made.
 */
#include "shell/charts/QvTrend.h"
#include "shell/fit/TextSize.h"

#include "platform/Prompt.h"
#include "shell/charts/TrendPainter.h"
#include "shell/charts/TrendPicture.h"
#include "shell/charts/TrendPrinter.h"
#include "shell/charts/TrendTimeFormat.h"

#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QFontMetricsF>
#include <QToolButton>

namespace {

// The designed view: 502 x 325, side buttons 24 wide, the scale labels in 27 pixels right of the
// scroll box, the channel tool bar 32 high. Larger texts widen and heighten the parts.
constexpr QSize kDesignSize(502, 325);
constexpr int kDesignSideWidth = 24;
constexpr int kDesignScaleWidth = 27;
constexpr int kDesignToolBarHeight = 32;
constexpr QSize kSwatchSize(25, 10);
constexpr int kGap = 3;             // between the side buttons, the scroll box and the scales
constexpr int kLeastBoxWidth = 200;
constexpr int kDesignBoxHeight = 290;   // the scroll box of the designed view

const char *const kChannelCaptions[TTrendGeometry::ChannelCount] = {
    "      Volts   A     ", "      Volts   B     ", "      Volts   C     ",
    "         I   A        ", "         I   B        ", "         I   C        "};

struct TZoomItem
{
    const char *Name;
    const char *Caption;
    // The reciprocal of the percentage in the caption: 400% is 0.25 and 10% is 10.
    double Zoom;
};

const TZoomItem kZoomItems[] = {
    {"N010501", "400%", 0.25}, {"N010502", "200%", 0.5}, {"N010503", "100%", 1.0},
    {"N010504", "50%", 2.0},   {"N010505", "25%", 4.0},  {"N010506", "10%", 10.0},
};

struct TFormatItem
{
    const char *Name;
    const char *Caption;
};

const TFormatItem kFormatItems[] = {
    {"N010301", "Year/Month/Day"}, {"N010302", "Hour/Minute/Second"}, {"N010303", "Millisecond"}};

// The menu owns the action it creates, so the pointer returned is good only while the menu lives.
QAction *namedAction(QMenu *menu, const char *name, const char *caption)
{
    QAction *action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// PopupMenu1Popup calls this untested, so it must hold a function, whereas N0109Click prints
// nothing when ChoosePrinter is empty.
std::function<bool()> TQvCustomTrend::PrinterAvailable = [] {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
};

std::function<bool(QPrinter &, QWidget *)> TQvCustomTrend::ChoosePrinter =
    [](QPrinter &printer, QWidget *parent) {
        // The dialog writes the user's choices into the printer passed in, which the caller then
        // prints on.
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };

TQvCustomTrend::TQvCustomTrend(QWidget *AOwner) : QWidget(AOwner)
{
    setProperty(PlacesItsPartsProperty, true);   // PlaceParts
    resize(502, 325);
    PanelBack = new QFrame(this);
    PanelBack->setObjectName(QStringLiteral("PanelBack"));
    PanelBack->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelBack->setGeometry(0, 0, 502, 325);

    SetCapacity(4096);
    SetPosition(0);
    // Channels 0 to 2 are the voltages and 3 to 5 the currents of A, B and C, so a phase has the
    // same colour in both bands.
    ChannelColors = {QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0x00, 0x00),
                     QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0x00, 0x00)};
    BuildSideButtons();
    BuildScrollBox();
    BuildScaleLabels();
    BuildToolBar();
    BuildMenu();
    BuildColorSwatches();
    // Every part must exist by now, as PlaceParts moves them without testing the pointers. No
    // picture has been drawn yet, so no redraw is asked for.
    PlaceParts(false);
    // Plain button-coloured pixmaps in the sizes just placed stand in until CopyWorkBitmaps grabs
    // the real parts.
    WorkBitmapV = QPixmap(SpeedButtonU->size());
    WorkBitmapI = QPixmap(SpeedButtonI->size());
    WorkBitmapToolBar = QPixmap(ToolBar1->size());
    for (QPixmap *bitmap : {&WorkBitmapV, &WorkBitmapI, &WorkBitmapToolBar})
        bitmap->fill(palette().color(QPalette::Button));
}

TQvCustomTrend::~TQvCustomTrend() = default;

void TQvCustomTrend::BuildSideButtons()
{
    SpeedButtonU = new QToolButton(PanelBack);
    SpeedButtonU->setObjectName(QStringLiteral("SpeedButtonU"));
    SpeedButtonU->setText(QStringLiteral("V"));
    // The geometry given while building is provisional: PlaceParts works out the real one from the
    // view's size and font.
    SpeedButtonU->setGeometry(1, 0, 24, 126);
    connect(SpeedButtonU, &QToolButton::clicked, this, [this] { SpeedButtonUClick(); });
    SpeedButtonI = new QToolButton(PanelBack);
    SpeedButtonI->setObjectName(QStringLiteral("SpeedButtonI"));
    SpeedButtonI->setText(QStringLiteral("I"));
    SpeedButtonI->setGeometry(1, 128, 24, 126);
    connect(SpeedButtonI, &QToolButton::clicked, this, [this] { SpeedButtonIClick(); });
}

void TQvCustomTrend::BuildScrollBox()
{
    ScrollBox1 = new QScrollArea(PanelBack);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(27, 0, 444, 290);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No parent is needed, since setWidget makes the scroll area the owner. The area does not
    // resize its widget by itself, so PlacePicture and PlaceParts have to.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollContent"));
    content->resize(ScrollBox1->viewport()->width(), PictureTop + PictureHeight);
    ScrollBox1->setWidget(content);

    Image1 = new TTrendPicture(content);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture has no width until PlacePicture gives it the computed one.
    Image1->setGeometry(0, PictureTop, 0, PictureHeight);
    connect(Image1, &TTrendPicture::MouseMoved, this,
            [this](QPoint pos) { Image1MouseMove(pos.x(), pos.y()); });
    // Image1ContextPopup sets the tag and value items from the current state first; popup then
    // emits aboutToShow, which runs PopupMenu1Popup for the print item.
    connect(Image1, &TTrendPicture::ContextMenuAt, this, [this](QPoint, QPoint global) {
        Image1ContextPopup();
        PopupMenu1->popup(global);
    });

    const auto timeLabel = [this, content](const char *name) {
        auto *label = new QLabel(content);
        label->setObjectName(QString::fromLatin1(name));
        label->move(0, TimeLabelTop);
        return label;
    };
    LabelLeftTime = timeLabel("LabelLeftTime");
    LabelRightTime = timeLabel("LabelRightTime");
    LabelCursorTime = timeLabel("LabelCursorTime");
    LabelCursorTime->setAutoFillBackground(true);
    LabelCursorTime->hide();

    // A child of the viewport, not of the content, so the box does not move with the scrolled
    // picture and is placed in viewport coordinates.
    LabelValues = new QLabel(ScrollBox1->viewport());
    LabelValues->setObjectName(QStringLiteral("LabelValues"));
    LabelValues->setFrameShape(QFrame::Box);
    LabelValues->setAutoFillBackground(true);
    QPalette infoPalette = LabelValues->palette();
    infoPalette.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    LabelValues->setPalette(infoPalette);
    // Without this the box would take the mouse moves whenever it lies under the pointer, and the
    // cursor would stop following.
    LabelValues->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelValues->hide();
}

void TQvCustomTrend::BuildScaleLabels()
{
    for (int i = 0; i < 5; ++i) {
        VoltLabels[i] = new QLabel(PanelBack);
        VoltLabels[i]->setObjectName(QStringLiteral("LabelVolt%1").arg(i + 1));
        CurrentLabels[i] = new QLabel(PanelBack);
        CurrentLabels[i]->setObjectName(QStringLiteral("LabelCurrent%1").arg(i + 1));
    }
}

void TQvCustomTrend::BuildToolBar()
{
    // The six buttons share the bar's width; each shows its swatch over its caption.
    ToolBar1 = new QWidget(PanelBack);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 293, 502, 32);
    auto *layout = new QHBoxLayout(ToolBar1);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(ch + 1));
        button->setText(QString::fromLatin1(kChannelCaptions[ch]));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setProperty(FontSetByParentProperty, true);   // FitCaptionFonts sets it
        button->setIconSize(kSwatchSize);
        // With the width ignored, the layout splits the bar evenly whatever the captions need;
        // minimumSizeHint reserves the room for them instead.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, ch] { ToolButton1Click(ch); });
        layout->addWidget(button);
        ToolButtons[ch] = button;
    }
    FitCaptionFonts();
}

// The captions' runs of blanks were measured for a narrower font, and a tool button elides its
// whole caption, blanks and all, once it is wider than the button: the blanks are drawn
// narrower, so that the words show whole within a sixth of the bar. The size is the view's.
void TQvCustomTrend::FitCaptionFonts()
{
    // Only the spacings are set on this font, so family and size still come from the parent when
    // Qt resolves the button's font.
    QFont captionFont;
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    // Word spacing is added to a blank's normal width: a blank of 4 pixels gets -3 and keeps 1,
    // before the letter spacing is applied.
    captionFont.setWordSpacing(-0.75 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    for (QToolButton *button : ToolButtons) {
        if (button)
            button->setFont(captionFont);
    }
}

void TQvCustomTrend::BuildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    N0101 = namedAction(PopupMenu1, "N0101", "&Tag Time");
    connect(N0101, &QAction::triggered, this, [this] { N0101Click(); });
    N0102 = namedAction(PopupMenu1, "N0102", "&Clear All Tags");
    connect(N0102, &QAction::triggered, this, [this] { N0102Click(); });
    PopupMenu1->addSeparator();
    BuildFormatMenu();
    BuildZoomMenu();
    PopupMenu1->addSeparator();
    N0110 = namedAction(PopupMenu1, "N0110", "Hide &Values");
    connect(N0110, &QAction::triggered, this, [this] { N0110Click(); });
    N0111 = namedAction(PopupMenu1, "N0111", "Show &Information");
    // Stays hidden in the plain trend; TQvAlarmTrend shows it.
    N0111->setVisible(false);
    connect(N0111, &QAction::triggered, this, [this] { N0111Click(); });
    PopupMenu1->addSeparator();
    N0109 = namedAction(PopupMenu1, "N0109", "&Print...");
    connect(N0109, &QAction::triggered, this, [this] { N0109Click(); });
}

void TQvCustomTrend::BuildFormatMenu()
{
    QMenu *format = PopupMenu1->addMenu(QStringLiteral("&Format"));
    N0103 = format->menuAction();
    N0103->setObjectName(QStringLiteral("N0103"));
    for (int i = 0; i < 3; ++i) {
        FormatItems[i] = namedAction(format, kFormatItems[i].Name, kFormatItems[i].Caption);
        FormatItems[i]->setCheckable(true);
        // Item i stands for bit 4 >> i of TimeFormat: date 4, time 2, milliseconds 1, so a value
        // of 3 checks the last two.
        FormatItems[i]->setChecked(TimeFormat & (4 >> i));
        connect(FormatItems[i], &QAction::triggered, this, [this] { N010302Click(); });
    }
}

void TQvCustomTrend::BuildZoomMenu()
{
    QMenu *zoom = PopupMenu1->addMenu(QStringLiteral("&Zoom Y-Axis"));
    N0105 = zoom->menuAction();
    N0105->setObjectName(QStringLiteral("N0105"));
    // An action group is exclusive by default, so checking one zoom unchecks the others.
    auto *group = new QActionGroup(this);
    for (int i = 0; i < 6; ++i) {
        QAction *item = namedAction(zoom, kZoomItems[i].Name, kZoomItems[i].Caption);
        item->setCheckable(true);
        // Exact comparison works because the six factors are all exact in a double; any other Zoom
        // leaves the items unchecked.
        item->setChecked(kZoomItems[i].Zoom == Zoom);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { N010502Click(item); });
        ZoomItems[i] = item;
    }
}

void TQvCustomTrend::BuildColorSwatches()
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        QPixmap swatch(kSwatchSize);
        swatch.fill(ChannelColors[ch]);
        ToolButtons[ch]->setIcon(QIcon(swatch));
    }
}

TTrendColors TQvCustomTrend::Colors() const
{
    return {palette().color(QPalette::Button), palette().color(QPalette::Light),
            palette().color(QPalette::ToolTipBase), ChannelColors};
}

void TQvCustomTrend::SyncButtons()
{
    for (int ch = 0; ch < ChannelCount; ++ch)
        ToolButtons[ch]->setChecked(ChannelVisible[ch]);
    // A band switched off greys only its button's text; the button stays enabled, so that another
    // click can bring the band back.
    const auto grey = [this](QToolButton *button, bool shown) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText,
                     shown ? palette().color(QPalette::ButtonText) : QColor(Qt::gray));
        button->setPalette(pal);
    };
    grey(SpeedButtonU, VoltBandShown);
    grey(SpeedButtonI, CurrentBandShown);
}

// Goes from data to screen in a fixed order: times, scale column, time texts, picture width,
// placement, painting, cursor. The buttons are synchronised before anything else, so they are
// right even when no times or no width come out and the old bitmap stays.
void TQvCustomTrend::Redraw()
{
    SyncButtons();
    if (!PrepareTimes())
        return;
    // Wider scale texts narrow the scroll box, so this has to come before PlacePicture. Passing
    // false keeps PlaceParts from calling back into Redraw; it still resets m_drawnWidth, which
    // makes PlacePicture lay the picture out anew.
    if (ScaleColumnWidth() != m_scaleWidth)
        PlaceParts(false);
    LabelRightTime->setText(
        TTrendTimeFormat::Format(TTrendTimeFormat::RightPattern(TimeFormat), RightTime));
    const auto writeLeft = [this] {
        LabelLeftTime->setText(
            TTrendTimeFormat::Format(TTrendTimeFormat::LeftPattern(TimeFormat), LeftTime));
    };
    writeLeft();
    bool capped = false;
    if (!ComputePictureWidth(&capped))
        return;
    // After a capped width the left label is written a second time, from the LeftTime that holds
    // after the call.
    if (capped)
        writeLeft();
    PlacePicture();

    const TTrendPainter painter(*this, Colors(), font());
    QImage picture = painter.Background();
    // The new picture has no inverted column. Were the old position kept, DrawCursor would invert
    // it to remove a cursor that is not there and leave a stray line.
    CursorX = -1;
    LabelCursorTime->hide();
    // With Position 0 only the background is painted. Tags are drawn after the curves and so lie
    // over them.
    if (Position > 0) {
        painter.DrawCurves(picture);
        UpdateScaleLabels();
        painter.DrawTags(picture);
    }
    Image1->SetBitmap(picture);
    // The cursor returns only when its time lies strictly inside the new axis; otherwise its label
    // stays hidden.
    if (LeftTime < CursorTime && CursorTime < RightTime)
        DrawCursor();
}

void TQvCustomTrend::PlacePicture()
{
    // m_drawnWidth is the width last laid out. PlaceParts sets it to -1, so that this block runs
    // after a resize even when the picture's width is the same.
    if (PictureWidth != m_drawnWidth) {
        m_drawnWidth = PictureWidth;
        QScrollBar *bar = ScrollBox1->horizontalScrollBar();
        const int scroll = bar->value();
        // The bar stands at 0 while content and picture are moved, and gets its old value back
        // afterwards; setValue clamps it when the new range is shorter.
        bar->setValue(0);
        // The client width is known before the box is first shown and laid out.
        const int client = ScrollBox1->width() - 2 * ScrollBox1->frameWidth();
        // A picture narrower than the box is set against the right edge: 300 pixels in a client of
        // 440 start at 140.
        const int left = PictureWidth < client ? client - PictureWidth : 0;
        ScrollBox1->widget()->resize(std::max(client, left + PictureWidth),
                                     PictureTop + PictureHeight);
        Image1->setGeometry(left, PictureTop, PictureWidth, PictureHeight);
        bar->setValue(scroll);
    }
    // Done even for an unchanged width, since the time texts may have changed length.
    PlaceTimeLabels();
}

void TQvCustomTrend::PlaceTimeLabels()
{
    LabelLeftTime->adjustSize();
    LabelRightTime->adjustSize();
    LabelLeftTime->move(Image1->x(), TimeLabelTop);
    LabelRightTime->move(Image1->x() + PictureWidth - LabelRightTime->width(), TimeLabelTop);
}

void TQvCustomTrend::UpdateScaleLabels()
{
    const auto fill = [this](std::array<QLabel *, 5> &labels, bool current, bool shown) {
        // Five texts are needed, the top label's first, as the index below is not checked.
        const QStringList texts = ScaleTexts(current);
        for (int i = 0; i < 5; ++i) {
            labels[i]->setText(texts[i]);
            labels[i]->setVisible(shown);
        }
    };
    fill(VoltLabels, false, VoltBandShown);
    fill(CurrentLabels, true, CurrentBandShown);
    PlaceScaleLabels();
}

// The widest scale text of both bands, at least the designed column.
int TQvCustomTrend::ScaleColumnWidth() const
{
    const QFontMetrics metrics(font());
    int widest = kDesignScaleWidth;
    // Both bands are measured whether shown or not, so switching a band does not by itself move
    // the column. A text 30 pixels wide asks for 32.
    for (bool current : {false, true})
        for (const QString &text : ScaleTexts(current))
            widest = std::max(widest, metrics.horizontalAdvance(text) + 2);
    return widest;
}

int TQvCustomTrend::LabelHeight() const
{
    const QFontMetrics metrics(font());
    // The square of 1000 pixels is only room to lay the text out in; the result is the height of
    // its single line.
    return std::max(DesignLabelHeight,
                    metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, QStringLiteral("0")).height());
}

int TQvCustomTrend::ToolBarHeight() const
{
    // The swatch, a line of text and 8 pixels of margin: a font 14 high still fits the designed
    // 32, one of 20 needs 38.
    return std::max(kDesignToolBarHeight, kSwatchSize.height() + QFontMetrics(font()).height() + 8);
}

int TQvCustomTrend::SideWidth() const
{
    return std::max(kDesignSideWidth, QFontMetrics(font()).horizontalAdvance(QLatin1Char('V')) + 12);
}

// The bands take what the scroll box has beyond its designed height, less what larger time
// labels take, but never less than the designed 240 pixels nor than their scale labels need.
int TQvCustomTrend::BandsFor(int boxHeight) const
{
    // A box of 350 with labels 4 pixels taller than designed leaves 350 - 290 - 4 = 56 extra, so
    // the bands get 296 unless LeastBands asks for more.
    const int extra = boxHeight - kDesignBoxHeight - (LabelHeight() - DesignLabelHeight);
    return std::max({int(DesignBandsHeight), LeastBands(), DesignBandsHeight + extra});
}

// The side buttons on the left, the scale labels on the right, the channel tool bar at the
// bottom, and the scroll box with the picture between them, all from the view's size and font.
// A picture drawn already is drawn again for its new place when Redrawing.
void TQvCustomTrend::PlaceParts(bool Redrawing)
{
    const int w = width();
    const int h = height();
    // The scale column is part of the view's least size: the layout holding the view is told
    // when longer scale texts widen it, or shorter ones narrow it.
    const int scaleWidth = ScaleColumnWidth();
    const bool leastSizeChanged = scaleWidth != m_scaleWidth;
    // Stored before anything is placed, because the scroll box, the scale labels and
    // minimumSizeHint all read it.
    m_scaleWidth = scaleWidth;
    PanelBack->setGeometry(rect());
    const int bar = ToolBarHeight();
    ToolBar1->setGeometry(0, h - bar, w, bar);
    const int side = SideWidth();
    const int boxLeft = side + kGap;
    const int boxHeight = std::max(0, h - bar - kGap);
    // At the designed 502 x 325, with 24 for the side and 27 for the scales, the box starts at 27
    // and is 502 - 27 - 27 - 3 - 1 = 444 wide and 290 high.
    ScrollBox1->setGeometry(boxLeft, 0, std::max(0, w - boxLeft - m_scaleWidth - kGap - 1), boxHeight);
    const int bands = BandsFor(boxHeight);
    // The second test catches time labels that grew while the bands stayed the same: the picture
    // must still reach 2 pixels below them.
    if (bands != BandsHeight || PictureHeight < TimeLabelTop - PictureTop + LabelHeight() + 2) {
        // FitBands sets PictureHeight, so the content and the picture can be resized only after
        // it.
        FitBands(bands, LabelHeight());
        ScrollBox1->widget()->resize(ScrollBox1->widget()->width(), PictureTop + PictureHeight);
        Image1->resize(Image1->width(), PictureHeight);
    }
    // The picture starts this far below the top of the scroll box, and the side buttons need the
    // same offset to stand beside their bands.
    const int top = ScrollBox1->frameWidth() + PictureTop;
    SpeedButtonU->setGeometry(1, top, side, SecondBandTop - 2);
    SpeedButtonI->setGeometry(1, top + SecondBandTop, side, SecondBandTop - 2);
    PlaceScaleLabels();
    if (leastSizeChanged)
        updateGeometry();
    // A value of 0 or more means PlacePicture has laid a picture out since the last reset, so
    // resizing an empty view draws nothing. Without Redrawing the reset alone is left behind, for
    // a caller such as Redraw that goes on to place the picture itself.
    if (m_drawnWidth >= 0) {
        m_drawnWidth = -1;
        if (Redrawing)
            Redraw();
    }
}

// The five scale labels of a band stand a quarter band apart, less 4 pixels between the top two
// and the bottom two; the bottom one may have to end 10 pixels below its band (at the next
// band's top label). A band of two thus takes four labels and 16 pixels, and twice a label
// less 12 pixels for its bottom quarter.
int TQvCustomTrend::LeastBands() const
{
    const int label = LabelHeight();
    // The two needs meet at a label of 16 pixels, 80 each. A label of 20 gives 96 and 112, so both
    // bands together need 224.
    return 2 * std::max(4 * label + 16, 8 * label - 48);
}

// Each label where the geometry puts it; the bottom one moves up when it would reach into the
// band below or past the picture.
void TQvCustomTrend::PlaceScaleLabels()
{
    // QRect::right() is the last column inside the box, so at the designed size the labels start
    // at 470 + 3 = 473.
    const int left = ScrollBox1->geometry().right() + kGap;
    const int label = LabelHeight();
    const auto place = [&](std::array<QLabel *, 5> &labels, bool current) {
        // Only the voltage band can have another below it; while the current band is hidden, its
        // bottom label may reach down to the end of the picture.
        const bool below = !current && CurrentBandShown;
        const int limit = below ? ScaleLabelTop(true, 0) : PictureHeight;
        for (int i = 0; i < 5; ++i) {
            int top = ScaleLabelTop(current, i);
            // With a limit of 130, a label 16 high at 118 would end at 134, so it moves up to 114.
            if (i == 4 && top + label > limit)
                top = limit - label;
            labels[i]->setGeometry(left, top, m_scaleWidth, label);
        }
    };
    place(VoltLabels, false);
    place(CurrentLabels, true);
}

QSize TQvCustomTrend::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    int captions = 0;
    for (const QToolButton *button : ToolButtons)
        captions = std::max(captions, button->fontMetrics().horizontalAdvance(button->text()) + 12);
    // The larger of two needs: the row of side button, least scroll box and scale column, or six
    // equal buttons as wide as the widest caption plus the bar's margins of 2 on either side.
    const int width = std::max(SideWidth() + kGap + kLeastBoxWidth + kGap + m_scaleWidth + 1,
                               ChannelCount * captions + 4);
    const int bands = std::max(int(DesignBandsHeight), LeastBands());
    // This is BandsFor solved for the box height: put back in, it gives an extra of bands -
    // DesignBandsHeight and so the same bands. A view at its least height therefore has just the
    // bands its labels need.
    const int box = kDesignBoxHeight + bands - DesignBandsHeight + LabelHeight() - DesignLabelHeight;
    return {width, box + kGap + ToolBarHeight()};
}

QSize TQvCustomTrend::sizeHint() const
{
    return minimumSizeHint().expandedTo(kDesignSize);
}

void TQvCustomTrend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceParts(true);
}

void TQvCustomTrend::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The captions get their font first, because minimumSizeHint measures them in it. The
        // layout is told in every case, since a new font can change the least size while the scale
        // column stays as wide as before.
        FitCaptionFonts();
        PlaceParts(true);
        updateGeometry();
    }
}

void TQvCustomTrend::DrawCursor()
{
    const TTrendPainter painter(*this, Colors(), font());
    // Inverting a column a second time restores it, so the old cursor goes away without painting
    // the curves again.
    if (CursorX >= 0)
        painter.InvertColumn(Image1->Bitmap(), CursorX);
    // A time without a column gives -1, which marks the cursor as absent and hides both its label
    // and the value box below.
    const int x = CursorXFor(CursorTime).value_or(-1);
    painter.InvertColumn(Image1->Bitmap(), x);
    CursorX = x;
    Image1->update();
    LabelCursorTime->setText(TTrendTimeFormat::Format(
        TTrendTimeFormat::CursorPattern(TimeFormat), CursorTime));
    // The label takes its new size before it is moved, since its place depends on its width.
    LabelCursorTime->adjustSize();
    LabelCursorTime->move(Image1->x() + CursorLabelLeft(x, LabelCursorTime->width()),
                          TimeLabelTop);
    LabelCursorTime->setVisible(x >= 0);
    if (x < 0)
        LabelValues->hide();
}

void TQvCustomTrend::Image1MouseMove(int x, int y)
{
    // Both get the snapped time: the cursor is drawn from CursorTime, while tagging and the value
    // box read MouseTime.
    MouseTime = CursorTime = SnapTime(MouseToTime(x));
    DrawCursor();
    // Must follow DrawCursor, as the value box is shown only when the cursor label is. The mapping
    // to the viewport takes the scroll position into account.
    UpdateValueBox(Image1->mapTo(ScrollBox1->viewport(), QPoint(x, y)));
}

void TQvCustomTrend::UpdateValueBox(QPoint mouse)
{
    const bool anyChannel =
        std::any_of(ChannelVisible.begin(), ChannelVisible.end(), [](bool v) { return v; });
    // isHidden asks about the label itself, so the test does not depend on whether the view around
    // it is on screen.
    const bool wanted = ShowValues && !LabelCursorTime->isHidden() &&
                        (VoltBandShown || CurrentBandShown) && anyChannel;
    const int slot = wanted ? FindSlot(MouseTime) : -1;
    if (slot < 0) {
        LabelValues->hide();
        return;
    }
    LabelValues->setText(ValueText(slot));
    LabelValues->adjustSize();
    LabelValues->move(ValueBoxPos(mouse, LabelValues->size(), ScrollBox1->viewport()->size()));
    LabelValues->show();
    LabelValues->raise();
}

void TQvCustomTrend::ToolButton1Click(int channel)
{
    ChannelVisible[channel] = !ChannelVisible[channel];
    // The checkable button has already toggled itself on a click; this ties it to ChannelVisible,
    // which the drawing goes by.
    ToolButtons[channel]->setChecked(ChannelVisible[channel]);
    Redraw();
}

void TQvCustomTrend::SpeedButtonUClick()
{
    VoltBandShown = !VoltBandShown;
    Redraw();
}

void TQvCustomTrend::SpeedButtonIClick()
{
    CurrentBandShown = !CurrentBandShown;
    Redraw();
}

void TQvCustomTrend::Image1ContextPopup()
{
    // Tagging needs samples and clearing needs a tag; the caption of the values item names what a
    // click would do now.
    N0101->setEnabled(Position > 0);
    N0102->setEnabled(AnyTagged());
    N0110->setText(ShowValues ? QStringLiteral("Hide &Values") : QStringLiteral("Show &Values"));
}

void TQvCustomTrend::PopupMenu1Popup()
{
    N0109->setEnabled(PrinterAvailable());
    CopyWorkBitmaps();
}

void TQvCustomTrend::CopyWorkBitmaps()
{
    WorkBitmapV = SpeedButtonU->grab();
    WorkBitmapI = SpeedButtonI->grab();
    WorkBitmapToolBar = ToolBar1->grab();
}

void TQvCustomTrend::N0101Click()
{
    if (TagTime(MouseTime))
        Redraw();
}

void TQvCustomTrend::N0102Click()
{
    ClearTags();
    Redraw();
}

void TQvCustomTrend::N010302Click()
{
    // The three format items share this handler, so the code is rebuilt from all their check marks
    // and not from the item clicked.
    TimeFormat = TTrendTimeFormat::Code(FormatItems[0]->isChecked(), FormatItems[1]->isChecked(),
                                        FormatItems[2]->isChecked());
    Redraw();
}

void TQvCustomTrend::N010502Click(QAction *item)
{
    // In the exclusive group this also unchecks the former zoom, so the handler works for an item
    // that was not clicked.
    item->setChecked(true);
    // The position in ZoomItems is also the row of kZoomItems; an item not found leaves Zoom as it
    // was.
    for (int i = 0; i < 6; ++i)
        if (ZoomItems[i] == item)
            Zoom = kZoomItems[i].Zoom;
    Redraw();
}

void TQvCustomTrend::N0110Click()
{
    // Switching the values on shows nothing at once; the box comes with the next mouse move over
    // the picture.
    ShowValues = !ShowValues;
    if (!ShowValues)
        LabelValues->hide();
}

void TQvCustomTrend::N0111Click()
{
    Prompt::message(InfoCaption,
                    TTrendTimeFormat::InfoTimeText(InfoTime) + QLatin1Char('\n') + InfoText,
                    PromptIcon::Information);
}

void TQvCustomTrend::N0109Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // Landscape is preselected for the dialog; Print sets it again, whatever was chosen there.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (ChoosePrinter && ChoosePrinter(printer, this))
        Print(&printer);
}

bool TQvCustomTrend::Print(QPrinter *printer)
{
    const QPageLayout::Orientation saved = printer->pageLayout().orientation();
    printer->setPageOrientation(QPageLayout::Landscape);
    // Six printer pixels per screen pixel suit a 600 dpi page whatever the printer's own grain.
    printer->setResolution(600);
    // Fresh grabs, so that Print does not depend on the context menu having been opened before.
    CopyWorkBitmaps();
    // The printout keeps the designed bands whatever the size on screen.
    const int screenBands = BandsHeight;
    FitBands(DesignBandsHeight, DesignLabelHeight);
    bool started = false;
    {
        // The painter has a scope of its own, so that the print job is ended before the
        // orientation is put back.
        QPainter painter;
        // When the printer cannot be started, nothing is printed and false is returned, but the
        // state below is still restored.
        if (painter.begin(printer)) {
            started = true;
            const QSize page = printer->pageRect(QPrinter::DevicePixel).toRect().size();
            TTrendPrinter(*this).PrintPages(painter, page, [printer] { return printer->newPage(); });
        }
    }
    printer->setPageOrientation(saved);
    // The screen's heights return on both paths, because placing and redrawing on screen read the
    // same fields that the printout borrowed.
    FitBands(screenBands, LabelHeight());
    return started;
}
