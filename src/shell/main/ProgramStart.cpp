#include "shell/main/ProgramStart.h"

#include "comm/protocol/glbMain.h"
#include "shell/main/InstanceSlots.h"
#include "shell/main/frmLogo.h"
#include "shell/main/frmMain.h"
#include "shell/device/frmPassword.h"
#include "shell/fit/WheelGuard.h"

#include <QApplication>
#include <QDir>

namespace {

const int SplashMs = 2000;

}  // namespace

TProgramStart::TProgramStart(QObject *parent) : QObject(parent), FMessages(&MessagesFileName) {}

TFormLogo *TProgramStart::Splash() const
{
    return FLogo;
}

QString TProgramStart::MessagesFileName()
{
    return AppPath.isEmpty() ? QString() : AppPath + QStringLiteral("Messages.txt");
}

// The main window goes before the application object: its destruction gives the slot back.
TProgramStart::~TProgramStart()
{
    FMain.reset();
    delete FLogo;
    Prompt::setBeforeBox({});
    if (Prompt::responder() == &FPrompts) {
        Prompt::setResponder(nullptr);
        Prompt::setUnattended({});
    }
}

int TProgramStart::Exec()
{
    QApplication::setApplicationName(QStringLiteral("Tolvexan"));
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    FPrompts.setPasswordBox(&TFormPassword::Ask);
    Prompt::setResponder(&FPrompts);
    TWheelGuard::Install();
    if (QCoreApplication::arguments().size() > 1)
        Prompt::setUnattended([this](const PromptRequest &Request) { FMessages.Keep(Request); });
    connect(&FTermination, &TTerminationSignals::Asked, this, &TProgramStart::Terminate);
    Start();
    FLoopRuns = true;
    return QApplication::exec();
}

void TProgramStart::Start()
{
    FLogo = new TFormLogo;
    Prompt::setBeforeBox([this] { HideSplash(); });
    FLogo->show();
    FLogo->repaint();
    FLogo->WaitMilliseconds(SplashMs, [this] { Continue(); });
}

// The splash stays on top of every window: a box under it could not be seen, let alone answered.
void TProgramStart::HideSplash()
{
    if (FLogo)
        FLogo->hide();
    Prompt::setBeforeBox({});
}

void TProgramStart::End()
{
    if (FLogo)
        FLogo->deleteLater();
    // Only the loop of Exec is ended: exit() while no loop runs would make every later event
    // loop of this thread return at once.
    if (FLoopRuns)
        QCoreApplication::exit(0);
}

void TProgramStart::Terminate()
{
    // Nobody may be there to answer: what closing has to tell is kept with the run's messages.
    Prompt::setUnattended([this](const PromptRequest &Request) { FMessages.Keep(Request); });
    if (FMain)
        FMain->CloseAtTermination();
    End();
}

void TProgramStart::Continue()
{
    AppPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    FSlots = std::make_unique<TInstanceSlotStore>();
    FSlots->CheckWhenFree(AppPath, this, [this](TSlotCheck Result) { SlotsChecked(Result); });
}

// Another instance of this folder, or eight running, end the start silently. A store that
// cannot be used, or a guard that another process never lets go, would end it without a word
// the user could act on: those are told, with the path, before the end.
void TProgramStart::SlotsChecked(TSlotCheck Result)
{
    switch (Result) {
    case TSlotCheck::Run:
        FMain.reset(TFormZorletta::Create(FContext, FSlots.get(),
                                          QCoreApplication::arguments().mid(1)));
        FMain->show();
        if (FLogo)
            FLogo->deleteLater();
        return;
    case TSlotCheck::NoStore:
        CannotStart(FSlots->ErrorPath(), FSlots->ErrorReason());
        break;
    case TSlotCheck::GuardBusy:
        CannotStart(FSlots->GuardFileName(),
                    QStringLiteral("another process has held it locked for %1 seconds")
                        .arg(TInstanceSlotStore::GuardWaitMs / 1000));
        break;
    case TSlotCheck::SameFolderRuns:
    case TSlotCheck::AllTaken:
        break;
    }
    End();
}

void TProgramStart::CannotStart(const QString &Path, const QString &Reason)
{
    if (FLogo)
        FLogo->hide();
    Prompt::message(QStringLiteral("Error"),
                    QStringLiteral("The program cannot start: '%1' cannot be used (%2).")
                        .arg(QDir::toNativeSeparators(Path), Reason),
                    PromptIcon::Error);
}
