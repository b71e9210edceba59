/*
 * Builds the About dialog from the constants at the top and opens the web link when its label is
 * clicked. The component table is the one source of version numbers, both for the list in the
 * dialog and for the short number from ProgramVersion. A click reaches LabelWWWClick through the
 * event filter, and from there UrlOpener, which all dialogs share.
 */
#include "shell/main/frmAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString WebAddress = QStringLiteral("https://www.norvane.com");
const QString OwnerText = QStringLiteral("Copyright (C) Norvane. All rights reserved.");

struct TComponentVersion
{
    const char *Name;
    int Tabs;   // lines the versions up in a column
    const char *Version;
};

const TComponentVersion ProgramComponent = {"Tolvexan:", 2, "V3.5.0"};
const TComponentVersion SeriesComponents[] = {
    {"Pyrel:", 1, "V1.3.5"},  {"Tesmo:", 2, "V1.7.0"},    {"Varnik:", 1, "V1.9.11"},
    {"Ostrelin:", 2, "V1.4.4"}, {"Kelvon:", 1, "V1.1.2"},
};

QString VersionLine(const TComponentVersion &Component)
{
    return QString::fromLatin1(Component.Name) + QString(Component.Tabs, QLatin1Char('\t'))
           + QString::fromLatin1(Component.Version);
}

}  // namespace

TFormAbout::TUrlOpener TFormAbout::UrlOpener = [](const QUrl &Url) {
    return QDesktopServices::openUrl(Url);
};

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    LabelWWW = new QLabel(WebAddress, this);
    LabelWWW->setObjectName(QStringLiteral("LabelWWW"));
    // font() gives a read-only reference, so a copy is changed and set back; the palette below
    // goes the same way.
    QFont LinkFont = LabelWWW->font();
    LinkFont.setUnderline(true);
    LabelWWW->setFont(LinkFont);
    QPalette LinkPalette = LabelWWW->palette();
    LinkPalette.setColor(QPalette::WindowText, Qt::blue);
    LabelWWW->setPalette(LinkPalette);
    LabelWWW->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
    LabelWWW->installEventFilter(this);
    LabelOwner = new QLabel(OwnerText, this);
    LabelOwner->setObjectName(QStringLiteral("LabelOwner"));
    MemoVersion = new QPlainTextEdit(VersionText(), this);
    MemoVersion->setObjectName(QStringLiteral("MemoVersion"));
    MemoVersion->setReadOnly(true);
    // Each component must stay on one line, or the tabbed columns and the dashes would break up.
    MemoVersion->setLineWrapMode(QPlainTextEdit::NoWrap);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *Top = new QHBoxLayout;
    Top->addWidget(ImageLogo);
    auto *Texts = new QVBoxLayout;
    Texts->addWidget(LabelWWW);
    Texts->addWidget(LabelOwner);
    Top->addLayout(Texts, 1);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOK);
    auto *Layout = new QVBoxLayout(this);
    Layout->addLayout(Top);
    Layout->addWidget(MemoVersion);
    Layout->addLayout(Buttons);
}

void TFormAbout::LabelWWWClick()
{
    // UrlOpener can be set to an empty function, and calling one would throw.
    if (UrlOpener)
        UrlOpener(QUrl::fromUserInput(LabelWWW->text()));
}

QString TFormAbout::ProgramVersion()
{
    // Drops the leading letter: "V3.5.0" becomes "3.5.0". A version written without that letter
    // would lose its first digit.
    return QString::fromLatin1(ProgramComponent.Version).mid(1);
}

QString TFormAbout::VersionText()
{
    // The dashes are a line of their own, so five series components give seven lines in all; join
    // leaves no line break after the last.
    QStringList Lines{VersionLine(ProgramComponent), QString(50, QLatin1Char('-'))};
    for (const TComponentVersion &Component : SeriesComponents)
        Lines.append(VersionLine(Component));
    return Lines.join(QLatin1Char('\n'));
}

bool TFormAbout::eventFilter(QObject *Watched, QEvent *Event)
{
    // The type is tested before the cast, which is valid only for mouse events. Other buttons and
    // other events go on to QDialog.
    if (Watched == LabelWWW && Event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        LabelWWWClick();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
