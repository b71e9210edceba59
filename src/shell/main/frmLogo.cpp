/*
 * Builds the splash window entirely in its constructor: a picture painted in memory, a framed
 * panel holding it, a version line below, and a position worked out from the primary screen.
 * Showing the window is left to the caller, and WaitMilliseconds hands follow-up work to a timer.
 */
#include "shell/main/frmLogo.h"

#include "platform/Timer.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QSize ClientSize(514, 303);

// The picture: the program's name on a dark blue gradient.
QPixmap LogoPicture(const QSize &Size)
{
    // A new pixmap has undefined contents, so the gradient must cover the whole rectangle before
    // the text is drawn.
    QPixmap Picture(Size);
    QPainter Painter(&Picture);
    QLinearGradient Gradient(0, 0, Size.width(), Size.height());
    Gradient.setColorAt(0, QColor(16, 48, 96));
    Gradient.setColorAt(1, QColor(4, 12, 32));
    Painter.fillRect(Picture.rect(), Gradient);
    QFont Font = Painter.font();
    Font.setPointSize(36);
    Font.setBold(true);
    Painter.setFont(Font);
    Painter.setPen(Qt::white);
    Painter.drawText(Picture.rect(), Qt::AlignCenter, QStringLiteral("Tolvexan"));
    return Picture;
}

}  // namespace

TFormLogo::TFormLogo(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormLogo"));
    setFixedSize(ClientSize);
    QPalette Colours = palette();
    Colours.setColor(QPalette::Window, Qt::black);
    setPalette(Colours);
    setAutoFillBackground(true);

    PanelPicture = new QFrame(this);
    PanelPicture->setObjectName(QStringLiteral("PanelPicture"));
    PanelPicture->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelPicture->setLineWidth(2);
    ImageLogo = new QLabel(PanelPicture);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // The width fits exactly: 514 less the outer margins of 8 + 8 is 498, less the 2-pixel frame
    // on both sides 494, less the panel layout's margins 490. Change these numbers together.
    ImageLogo->setPixmap(LogoPicture(QSize(490, 250)));
    auto *PictureLayout = new QVBoxLayout(PanelPicture);
    PictureLayout->setContentsMargins(2, 2, 2, 2);
    PictureLayout->addWidget(ImageLogo);

    LabelVersion = new QLabel(QStringLiteral("Tolvexan V3.5.0  -  power meter reading, settings and "
                                             "data logging over Modbus"),
                              this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    QFont Small = LabelVersion->font();
    Small.setPointSize(8);
    LabelVersion->setFont(Small);
    QPalette White = LabelVersion->palette();
    White.setColor(QPalette::WindowText, Qt::white);
    LabelVersion->setPalette(White);

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 6);
    Layout->addWidget(PanelPicture, 1);
    Layout->addWidget(LabelVersion);

    if (const QScreen *Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        // The fixed size makes this possible before the first showing. An available area of 1920 x
        // 1040 at the origin has its centre at (959, 519), so the window goes to (702, 368).
        move(Area.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
    }
}

void TFormLogo::WaitMilliseconds(int Ms, std::function<void()> Then)
{
    // The call does not block; work that has to wait belongs in Then, not after the call.
    TTimer::singleShot(Ms, this, std::move(Then));
}
