#include "shell/controls/ValueLabels.h"

#include "platform/Clock.h"
#include "platform/Timer.h"
#include "shell/fit/TextSize.h"
#include "shell/controls/PageControlIndex.h"
#include "shell/controls/PageWidget.h"
#include "shell/controls/StatusPanelTexts.h"
#include "shell/controls/ValueLabel.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The latest text of a label that waits, in place of the one it holds: a text equal to the one
// held is left (a reading that does not change, answer after answer, moves no reference and
// frees nothing).
void KeepLatest(QString &Held, QColor &HeldColour, const QString &Text, const QColor &Colour)
{
    if (Held != Text)
        Held = Text;
    HeldColour = Colour;
}

// The layout item of Widget in Layout or in a layout nested in it, with the layout holding it.
std::pair<QLayoutItem *, QLayout *> ValueLabelItem(QLayout *Layout, const QWidget *Widget)
{
    for (int Index = 0; QLayoutItem *Item = Layout->itemAt(Index); ++Index) {
        if (Item->widget() == Widget)
            return {Item, Layout};
        if (QLayout *Inner = Item->layout()) {
            if (const auto Found = ValueLabelItem(Inner, Widget); Found.first)
                return Found;
        }
    }
    return {nullptr, nullptr};
}

// A label of fixed size no longer fills its grid cell: its item keeps the text where the label
// drew it (the label's own alignment within the cell, centred vertically unless it says
// otherwise).
bool KeepTextPlace(QLabel *Label)
{
    QWidget *Parent = Label->parentWidget();
    if (!Parent || !Parent->layout())
        return false;
    const auto [Item, Layout] = ValueLabelItem(Parent->layout(), Label);
    if (!Item)
        return false;
    const Qt::Alignment Own = Label->alignment();
    Qt::Alignment Horizontal = Item->alignment() & Qt::AlignHorizontal_Mask;
    if (Horizontal == Qt::Alignment())
        Horizontal = Own & (Qt::AlignRight | Qt::AlignHCenter);
    if (Horizontal == Qt::Alignment())
        Horizontal = Qt::AlignLeft;
    Qt::Alignment Vertical = Item->alignment() & Qt::AlignVertical_Mask;
    if (Vertical == Qt::Alignment())
        Vertical = Own & Qt::AlignVertical_Mask;
    if (Vertical == Qt::Alignment())
        Vertical = Qt::AlignVCenter;
    Item->setAlignment(Horizontal | Vertical);
    Layout->invalidate();
    return true;
}

// Labels whose size the page chose in ways a fitted size would change.
bool KeepsItsSize(const QLabel *Label)
{
    return Label->wordWrap() || Label->frameShape() != QFrame::NoFrame
        || Label->autoFillBackground() || Label->minimumSize() == Label->maximumSize();
}

// One line of plain text: measured as the label lays it out.
bool PlainTextLine(const QLabel *Label, const QString &Text)
{
    const Qt::TextFormat Format = Label->textFormat();
    if (Format == Qt::RichText || Format == Qt::MarkdownText
        || (Format == Qt::AutoText && Qt::mightBeRichText(Text)))
        return false;
    return !Text.contains(QLatin1Char('\n'));
}

// The width a label gives a line of plain text (what its size hint adds the margins to).
int TextLineWidth(const QLabel *Label, const QString &Text)
{
    const int Flags = int(Label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    return Label->fontMetrics().boundingRect(0, 0, 2000, 2000, Flags, Text).width();
}

// Texts of one length that differ only in digits take one width when the font's digits all
// have the same advance, as in the fonts of numbers: most new readings need no measuring.
bool SameTextShape(const QString &A, const QString &B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I) {
        if (A.at(I) != B.at(I) && !(A.at(I).isDigit() && B.at(I).isDigit()))
            return false;
    }
    return true;
}

// Painted where a person sees it: shown, and not wholly covered by another window.
bool InSight(const QWidget *Widget)
{
    return Widget->isVisible() && !Widget->visibleRegion().isEmpty();
}

// The page's window in the workspace is minimised, or what it shows is wholly covered by the
// windows in front of it (a rounded corner of its title bar may still peep out): nothing of it
// can be seen until the user brings it back.
bool PutAwayInWorkspace(const QWidget *Page)
{
    for (const QWidget *Widget = Page; Widget; Widget = Widget->parentWidget()) {
        if (const auto *Window = qobject_cast<const QMdiSubWindow *>(Widget)) {
            if (Window->isMinimized())
                return true;
            const QWidget *Shown = Window->widget();
            return Window->isVisible() && Shown
                && !Window->visibleRegion().intersects(Shown->geometry());
        }
    }
    return false;
}

// A widget that paints nothing inside its frame (a plain widget, a frame, a page), so that what
// lies behind a label in it is the fill of a widget further back.
bool PaintsOnlyItsFrame(const QWidget *Widget)
{
    if (qobject_cast<const TPageWidget *>(Widget))
        return true;
    const char *Class = Widget->metaObject()->className();
    return std::strcmp(Class, "QWidget") == 0 || std::strcmp(Class, "QFrame") == 0;
}

// A solid colour a widget fills with, in every colour group.
bool SameSolidFill(const QWidget *A, const QWidget *B)
{
    const QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};
    for (const QPalette::ColorGroup Group : Groups) {
        const QBrush &Fill = A->palette().brush(Group, A->backgroundRole());
        if (Fill.style() != Qt::SolidPattern || Fill.color().alpha() != 255
            || Fill != B->palette().brush(Group, B->backgroundRole()))
            return false;
    }
    return true;
}

// Behind the label lies one plain colour, its own background colour: the fill of the nearest
// widget behind it that fills itself, with only frames between them and no style sheet.
bool OnPlainGround(const QLabel *Label)
{
    if (!qApp->styleSheet().isEmpty() || !Label->styleSheet().isEmpty())
        return false;
    for (const QWidget *Behind = Label->parentWidget(); Behind; Behind = Behind->parentWidget()) {
        if (!Behind->styleSheet().isEmpty())
            return false;
        const bool WindowFill = Behind->isWindow()
            && !Behind->testAttribute(Qt::WA_NoSystemBackground)
            && !Behind->testAttribute(Qt::WA_TranslucentBackground);
        if (Behind->autoFillBackground() || WindowFill)
            return SameSolidFill(Label, Behind);
        if (Behind->isWindow() || !PaintsOnlyItsFrame(Behind))
            return false;
    }
    return false;
}

// The labels of each page, found without asking the page's children with every answer.
QHash<const QWidget *, TValueLabels *> &LabelsOfPages()
{
    // Never freed: a page may still go after the statics, at the program's end.
    static auto *Pages = new QHash<const QWidget *, TValueLabels *>;
    return *Pages;
}

bool HasDigit(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar C) { return C.isDigit(); });
}

bool DigitsOfOneWidth(const QFontMetrics &Metrics)
{
    const int Zero = Metrics.horizontalAdvance(QLatin1Char('0'));
    for (char Digit = '1'; Digit <= '9'; ++Digit) {
        if (Metrics.horizontalAdvance(QLatin1Char(Digit)) != Zero)
            return false;
    }
    return true;
}

// A text drawn against the label's edge takes the painter's clipped path, which builds a clip
// table as tall as the window at every paint of the label; a pixel off the edge it is drawn
// unclipped. A label with a margin or an indent of its own keeps it.
void KeepTextOffTheEdge(QLabel *Label)
{
    if (Label->indent() < 0 && Label->margin() == 0 && Label->frameWidth() == 0)
        Label->setIndent(1);
}

// A label deep in a window looks for its colour roles up its parents, to the window, at every
// paint and fill; the roles it inherits now, made its own, answer at once. Nothing here gives a
// widget another role later. Likewise its contents rect, asked at every new text, looks up to
// the window for the screen's safe area (a notch or rounded corner of a phone), which a reading
// inside a page never reaches.
void KeepLookupsOnTheLabel(QLabel *Label)
{
    Label->setBackgroundRole(Label->backgroundRole());
    Label->setForegroundRole(Label->foregroundRole());
    Label->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

// The labels, from the top of their window down and along each row from the left.
// A window adds the rectangles it repaints to what it repaints in the order they were asked
// for: in this order each goes at the end, instead of being merged into all those before it.
std::vector<QLabel *> InWindowOrder(const QVector<QLabel *> &Labels)
{
    std::vector<std::pair<QPoint, QLabel *>> Placed;
    Placed.reserve(std::size_t(Labels.size()));
    for (QLabel *Label : Labels)
        Placed.emplace_back(Label->mapTo(Label->window(), QPoint()), Label);
    std::stable_sort(Placed.begin(), Placed.end(), [](const auto &A, const auto &B) {
        return A.first.y() != B.first.y() ? A.first.y() < B.first.y() : A.first.x() < B.first.x();
    });
    std::vector<QLabel *> Ordered;
    Ordered.reserve(Placed.size());
    for (const auto &Entry : Placed)
        Ordered.push_back(Entry.second);
    return Ordered;
}

}  // namespace

TValueLabels::TValueLabels(QWidget *Page)
    : QObject(Page), FPage(Page), FControls(&TPageControls::Of(Page)), FRefresh(new TTimer(this)),
      FPaintedAt(Clock::current().ticks() - RefreshInterval)
{
    setObjectName(QStringLiteral("ValueLabels"));
    FRefresh->setSingleShot(true);
    FRefresh->OnTimer = [this] { Refresh(); };
    LabelsOfPages().insert(Page, this);
    connect(FControls, &TPageControls::ControlGone, this, &TValueLabels::Forget);
}

TValueLabels::~TValueLabels()
{
    LabelsOfPages().remove(FPage);
}

TValueLabels *TValueLabels::ForDisplay(QWidget *Page)
{
    TValueLabels *Labels = LabelsOfPages().value(Page);
    if (!Labels)
        Labels = new TValueLabels(Page);
    // A clock that was replaced meanwhile may have jumped either way.
    const qint64 Since = Clock::current().ticks() - Labels->FPaintedAt;
    Labels->FPaintNow = (Since >= RefreshInterval || Since < 0) && Labels->PageInSight();
    Labels->FJoined = false;
    // Texts still held are painted with these, and the refresh that waited for them is not
    // needed any more: a meter answering faster than the refresh wakes nothing in between.
    if (Labels->FPaintNow && Labels->RefreshPending())
        Labels->Refresh();
    return Labels;
}

void TValueLabels::Show(QLabel *Label, const QString &Text, const QColor &Colour)
{
    if (FOutOfSight) {
        Wait(Label, Text, Colour);
        return;
    }
    // A label whose text waits takes the latest in its place: one look-up.
    if (!FWaiting.isEmpty()) {
        if (TWaiting *Entry = WaitingOf(Label)) {
            KeepLatest(Entry->Text, Entry->Colour, Text, Colour);
            return;
        }
    }
    const bool NewText = Label->text() != Text;
    TFit *Known = FitOf(Label);
    bool Held = false;
    if (NewText || (Colour.isValid() && Label->palette().color(QPalette::WindowText) != Colour)) {
        if (FPaintNow)
            PaintNow();
        else
            Held = Hold(Label, Known);
    }
    // A label whose texts come faster than it is painted (a meter polled as fast as the link
    // goes) takes the first few at once; the rest wait for the refresh, which sets the latest
    // only: none in between would ever be painted. TextOf gives the latest meanwhile.
    if (Held && Known->HeldTexts++ >= HeldTextsAtOnce) {
        Wait(Label, Text, Colour);
        return;
    }
    Write(Label, Text, Colour, Known, NewText, Held);
}

void TValueLabels::Write(QLabel *Label, const QString &Text, const QColor &Colour, TFit *Known,
                         bool NewText, bool Held)
{
    // A reading (or a name read from a meter) is never taken for markup, and a label of plain
    // text need not look for markup in every new text.
    if (NewText && Label->textFormat() == Qt::AutoText)
        Label->setTextFormat(Qt::PlainText);
    // A held label takes its text and colour without asking for a repaint: the refresh asks.
    if (Held)
        Label->setAttribute(Qt::WA_UpdatesDisabled, true);
    Label->setText(Text);
    if (Colour.isValid()) {
        QPalette Palette = Label->palette();
        Palette.setColor(QPalette::WindowText, Colour);
        Label->setPalette(Palette);
    }
    if (Held)
        Label->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (NewText) {
        if (HasDigit(Text))
            DrawUnshaped(Label);
        Fit(Label, Text, Known);
    }
}

// Only the strategy becomes the label's own: family and size stay its parent's, so that the
// text size of the page reaches it.
bool TValueLabels::DrawUnshaped(QLabel *Label)
{
    if (Label->testAttribute(Qt::WA_SetFont))
        return false;   // a font of its own cannot be told apart from what it inherits: left as it is
    QFont Strategy;
    Strategy.setStyleStrategy(QFont::PreferNoShaping);
    Label->setFont(Strategy);
    return true;
}

// Asked when the page's labels are due to be painted, once per refresh interval at most (the
// answer walks every widget of the page): a page wholly covered by another window paints
// nothing and is asked again an interval later; its held labels are painted with what lies under
// them when it is uncovered.
bool TValueLabels::PageInSight()
{
    if (InSight(FPage)) {
        if (FOutOfSight)
            WriteWaiting();
        return true;
    }
    FPaintedAt = Clock::current().ticks();
    // Only a page of a window put out of sight in the workspace keeps its texts until it is seen
    // (its next paint or show, or this check an interval later); any other page out of sight (one
    // being built or not laid out yet, one only code reads) takes them at once.
    if (!FOutOfSight && PutAwayInWorkspace(FPage)) {
        FOutOfSight = true;
        FPage->installEventFilter(this);
    }
    return false;
}

// A label met here (its first text, or the first that waits) is followed, so that no text is
// ever written into a label gone.
void TValueLabels::Follow(QLabel *Label)
{
    if (FControls)
        FControls->Follow(Label);
}

// The label leaves every table here; a text waiting for it keeps its place, for a label made
// later at the same address, and one being written meanwhile is not written.
void TValueLabels::Forget(const QObject *Label)
{
    FFits.remove(Label);
    FHeld.removeIf([Label](const QLabel *Held) { return Held == Label; });
    if (const auto Found = FWaitingAt.constFind(Label); Found != FWaitingAt.constEnd()) {
        if (FWaiting.at(*Found).Label == Label)
            FWaiting[*Found].Label = nullptr;
    }
    if (FWriting) {
        for (TWaiting &Entry : *FWriting) {
            if (Entry.Label == Label)
                Entry.Label = nullptr;
        }
    }
}

// Only the latest text and colour of each label are kept.
void TValueLabels::Wait(QLabel *Label, const QString &Text, const QColor &Colour)
{
    TWaiting *Entry = WaitingOf(Label);
    if (!Entry) {
        // A place of its own, or the place of a label gone from the same address.
        const auto Found = FWaitingAt.constFind(Label);
        const qsizetype At = Found != FWaitingAt.constEnd() ? *Found : FWaiting.size();
        if (At == FWaiting.size()) {
            FWaitingAt.insert(Label, At);
            FWaiting.append(TWaiting{});
        }
        Entry = &FWaiting[At];
        Entry->Label = Label;
        FWaitingNext = At + 1;
        Follow(Label);
    }
    KeepLatest(Entry->Text, Entry->Colour, Text, Colour);
}

// The text waiting for the label, found where the last one's place leads (displays write their
// labels in the same order answer after answer), else through the table of places; nullptr
// when none waits for it.
TValueLabels::TWaiting *TValueLabels::WaitingOf(const QLabel *Label)
{
    qsizetype At = FWaitingNext;
    if (At >= FWaiting.size() || FWaiting.at(At).Label != Label) {
        const auto Found = FWaitingAt.constFind(Label);
        if (Found == FWaitingAt.constEnd() || FWaiting.at(*Found).Label != Label)
            return nullptr;
        At = *Found;
    }
    FWaitingNext = At + 1;
    return &FWaiting[At];
}

// The texts that waited, in the order their labels first waited; none waits any more.
QVector<TValueLabels::TWaiting> TValueLabels::TakeWaiting()
{
    FWaitingAt.clear();
    FWaitingNext = 0;
    return std::exchange(FWaiting, {});
}

bool TValueLabels::Waits(const QLabel *Label) const
{
    const auto Found = FWaitingAt.constFind(Label);
    return Found != FWaitingAt.constEnd() && FWaiting.at(*Found).Label == Label;
}

// The refresh: held labels take the latest texts that waited, and are repainted with them.
void TValueLabels::WriteWaitingHeld()
{
    WriteTaken([this](QLabel *Label, const TWaiting &Entry) {
        Write(Label, Entry.Text, Entry.Colour, FitOf(Label), Label->text() != Entry.Text, true);
    });
}

// The page is seen again: its labels take the texts that waited, painted now.
void TValueLabels::WriteWaiting()
{
    FOutOfSight = false;
    FPaintNow = true;
    WriteTaken([this](QLabel *Label, const TWaiting &Entry) {
        Show(Label, Entry.Text, Entry.Colour);
    });
}

// Each text that waited, taken out of the waiting ones, into its label; a label that goes while
// they are written (one written before it took it along) is left out.
void TValueLabels::WriteTaken(const std::function<void(QLabel *, const TWaiting &)> &Into)
{
    QVector<TWaiting> Taken = TakeWaiting();
    QVector<TWaiting> *Outer = std::exchange(FWriting, &Taken);
    for (qsizetype I = 0; I < Taken.size(); ++I) {
        if (QLabel *Label = Taken.at(I).Label)
            Into(Label, Taken.at(I));
    }
    FWriting = Outer;
}

QString TValueLabels::TextOf(const QLabel *Label)
{
    if (!Label)
        return QString();
    for (const QWidget *Page = Label->parentWidget(); Page; Page = Page->parentWidget()) {
        const TValueLabels *Labels = LabelsOfPages().value(Page);
        if (!Labels)
            continue;
        if (Labels->Waits(Label))
            return Labels->FWaiting.at(Labels->FWaitingAt.value(Label)).Text;
    }
    return Label->text();
}

// The label repaints at once; the traffic panels that wait join the paint of a label in sight.
void TValueLabels::PaintNow()
{
    FPaintedAt = Clock::current().ticks();
    JoinPaint();
}

// Once per paint of new texts the waiting traffic panels come along.
void TValueLabels::JoinPaint()
{
    if (!FJoined) {
        FJoined = true;
        TStatusPanelTexts::JoinRepaint();
    }
}

// The label's repaint waits for the refresh; on a page covered by another window it waits until
// the page is uncovered (nothing is painted, nor asked to be, while nobody can see it). A label
// not shown has nothing to wait for, and one whose repaints someone else stopped is left to them:
// false for those. A held label stays as it is otherwise (opaque, its updates on), so that
// whatever repaints the window over it (a window moved away) paints it with its latest text.
bool TValueLabels::Hold(QLabel *Label, TFit *Known)
{
    // A label's first text (it has no measures yet) is painted at once.
    if (!Known || !Label->updatesEnabled())
        return false;
    if (Known->Held)
        return true;   // known at once: a meter polled as fast as the link goes comes here most
    if (!Label->isVisible())
        return false;
    Known->Held = true;
    FHeld.append(Label);
    Watch(Label, *Known);
    // The refresh comes at the latest half an interval after the paint is due, later than the
    // next answer of a meter polled at the default rate, which then paints it instead.
    if (!FRefresh->isEnabled()) {
        const qint64 Since = std::clamp<qint64>(Clock::current().ticks() - FPaintedAt, 0,
                                                RefreshInterval);
        FRefresh->start(int(RefreshInterval + RefreshInterval / 2 - Since));
    }
    return true;
}

void TValueLabels::JoinRepaint()
{
    const qint64 Now = Clock::current().ticks();
    for (TValueLabels *Labels : LabelsOfPages()) {
        const qint64 Since = Now - Labels->FPaintedAt;
        if (Labels->RefreshPending() && (Since >= RefreshInterval / 2 || Since < 0))
            Labels->Refresh();
    }
}

void TValueLabels::Refresh()
{
    FRefresh->stop();
    FJoined = false;
    if (!PageInSight()) {
        // Held until the page is uncovered or shown, which paints the labels as they are: with
        // the latest texts, set now (a page put away keeps them waiting until it is seen).
        if (!FOutOfSight && !FWaiting.isEmpty())
            WriteWaitingHeld();
        return;
    }
    FPaintedAt = Clock::current().ticks();
    if (!FWaiting.isEmpty())
        WriteWaitingHeld();
    bool Painted = false;
    for (QLabel *Label : InWindowOrder(std::exchange(FHeld, {}))) {
        if (Release(Label)) {
            Label->update();
            Painted = true;
        }
    }
    // The traffic panels at the window's foot come last, in the same order.
    if (Painted)
        JoinPaint();
}

// Sees the label's paints and its changes of font and style, from now on: asked once a label,
// not at every hold.
void TValueLabels::Watch(QLabel *Label, TFit &Fit)
{
    if (!std::exchange(Fit.Watched, true))
        Label->installEventFilter(this);
}

// False for a label no longer held (painted meanwhile).
bool TValueLabels::Release(const QLabel *Label)
{
    TFit *Known = FitOf(Label);
    if (!Known)
        return false;
    Known->HeldTexts = 0;
    return std::exchange(Known->Held, false);
}

// The label's measures, once it showed a text here; null before.
TValueLabels::TFit *TValueLabels::FitOf(const QLabel *Label)
{
    const auto Found = FFits.find(Label);
    return Found != FFits.end() ? &*Found : nullptr;
}

void TValueLabels::Fit(QLabel *Label, const QString &Text, TFit *Known)
{
    if (!Known) {
        TFit New;
        New.Label = Label;
        New.DesignMinimum = Label->minimumSize();
        New.DesignMaximum = Label->maximumSize();
        New.Fixed = !KeepsItsSize(Label) && KeepTextPlace(Label);
        TFit &Made = *FFits.insert(Label, New);
        Follow(Label);
        if (Made.Fixed) {
            KeepTextOffTheEdge(Label);
            FixSize(Made, Text, false);
            Watch(Label, Made);
            KeepLookupsOnTheLabel(Label);
            FillGround(Made);
        }
        return;
    }
    if (!Known->Fixed)
        return;
    if (Label->font() != Known->Font) {
        RefitOne(*Known);
        return;
    }
    // A text of the shape of one measured (plain, one line) needs no more looking at.
    if (Known->TabularDigits && !Known->Measured.isEmpty() && SameTextShape(Text, Known->Measured))
        return;
    if (PlainTextLine(Label, Text)) {
        if (TextLineWidth(Label, Text) <= Known->Room) {
            Known->Measured = Text;
            return;
        }
    } else {
        const QSize Hint = Label->sizeHint();
        if (Hint.width() <= Label->width() && Hint.height() <= Label->height())
            return;
    }
    FixSize(*Known, Text, true);
}

// A held label painted meanwhile (what lay over it went away) shows its latest text and needs
// the refresh no more; painted only in part, it repaints the rest too rather than show a
// reading half old and half new.
void TValueLabels::PaintedWhileHeld(QLabel *Label, const QRegion &Region)
{
    if (Waits(Label) || !Release(Label))   // a later text waits: the refresh paints it
        return;
    const QRegion Rest = QRegion(Label->rect()) - Region;
    if (!Rest.isEmpty())
        Label->update(Rest);
}

// A page out of sight writes the texts that waited when it is shown or painted again. A held
// label painted meanwhile is no longer held. A label measures its new font, and
// looks at its ground again after a change of palette or style (the page behind may fill
// itself no more), once it has seen the change itself.
bool TValueLabels::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type Type = Event->type();
    if (FOutOfSight && Watched == FPage && (Type == QEvent::Paint || Type == QEvent::Show))
        WriteWaiting();
    if (Type == QEvent::Paint && !FHeld.isEmpty()) {
        if (auto *Painted = qobject_cast<QLabel *>(Watched))
            PaintedWhileHeld(Painted, static_cast<QPaintEvent *>(Event)->region());
    }
    const bool Restyled = Type == QEvent::PaletteChange || Type == QEvent::StyleChange;
    const bool Relevant = Restyled || Type == QEvent::FontChange;
    auto *Label = Relevant ? qobject_cast<QLabel *>(Watched) : nullptr;
    if (Label && Restyled)
        LaterForFixed(Label, [this](TFit &Fit) { FillGround(Fit); });
    if (Label && Type == QEvent::FontChange) {
        LaterForFixed(Label, [this](TFit &Fit) {
            if (Fit.Label->font() != Fit.Font)
                RefitOne(Fit);
        });
    }
    return QObject::eventFilter(Watched, Event);
}

// What a label does about a change once it has seen the change itself: queued, and only while
// it is still a label of fixed size here.
void TValueLabels::LaterForFixed(QLabel *Label, const std::function<void(TFit &)> &Then)
{
    QMetaObject::invokeMethod(this, [this, Kept = QPointer<QLabel>(Label), Then] {
        const auto Found = Kept ? FFits.find(Kept.data()) : FFits.end();
        if (Found != FFits.end() && Found->Label == Kept && Found->Fixed)
            Then(*Found);
    }, Qt::QueuedConnection);
}

void TValueLabels::Refit()
{
    const TPageSizing *Sizing = TPageSizing::Of(FPage);
    for (TFit &Fit : FFits) {
        if (!Fit.Fixed)
            continue;
        if (Sizing)
            Sizing->Limits(Fit.Label, Fit.DesignMinimum, Fit.DesignMaximum);
        // Its size hint is measured anew in the font it has now.
        Fit.Label->setIndent(Fit.Label->indent());
        RefitOne(Fit);
    }
}

// Measured anew from the sizes the page gave it, with the text it holds.
void TValueLabels::RefitOne(TFit &Fit)
{
    Fit.Label->setMinimumSize(Fit.DesignMinimum);
    Fit.Label->setMaximumSize(Fit.DesignMaximum);
    FixSize(Fit, Fit.Label->text(), false);
}

// Room for Text and for what the label had room for before; a text the page's maximum size
// cannot hold is clipped as the page made it, and not measured again until the font changes.
void TValueLabels::FixSize(TFit &Fit, const QString &Text, bool Grow)
{
    QLabel *Label = Fit.Label;
    const QFontMetrics Metrics = Label->fontMetrics();
    Fit.Font = Label->font();
    Fit.TabularDigits = DigitsOfOneWidth(Metrics);
    const QSize Hint = Label->sizeHint();
    const bool Line = PlainTextLine(Label, Text);
    Fit.Extra = Line ? Hint.width() - TextLineWidth(Label, Text) : 0;
    // A label that grows takes a digit more, so that the next longer reading fits too.
    const int Spare = Grow ? Metrics.horizontalAdvance(QLatin1Char('0')) : 0;
    const int Width = std::min(std::max(Label->minimumWidth(), Hint.width() + Spare),
                               Fit.DesignMaximum.width());
    const int Height = std::min(std::max(Label->minimumHeight(), Hint.height()),
                                Fit.DesignMaximum.height());
    Label->setFixedSize(Width, Height);
    Fit.Room = Width >= Hint.width() ? Width - Fit.Extra : INT_MAX;
    Fit.Measured = Line ? Text : QString();
}

// A label on a plain ground fills its background itself: a new text then repaints the label
// alone, not the panels and the page behind it too. Only labels of a fixed size come here (those
// the page fills itself never do).
void TValueLabels::FillGround(TFit &Fit)
{
    const bool Filled = OnPlainGround(Fit.Label);
    auto *Own = qobject_cast<TValueLabel *>(Fit.Label);
    if (Own && (Own->autoFillBackground() != Filled
                || Own->testAttribute(Qt::WA_NoSystemBackground) != Filled))
        Own->SetFillsGround(Filled);
    else if (!Own && Fit.Label->autoFillBackground() != Filled)
        Fit.Label->setAutoFillBackground(Filled);
}
