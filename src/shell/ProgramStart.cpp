/*
 * Runs the program from splash to event loop. Exec installs the prompts and registers the device
 * families before Start shows the splash; when its wait ends, Continue checks the instance slots
 * and either opens the main window or ends the program.
 */
#include "shell/ProgramStart.h"

#include "comm/glbMain.h"
#include "series/tesmo/TesmoRegistration.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/InstanceSlots.h"
#include "shell/frmLogo.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"

#include <QApplication>

namespace {

const int SplashMs = 2000;

}  // namespace

TProgramStart::TProgramStart(QObject *parent) : QObject(parent) {}

// The main window goes before the application object: its destruction gives the slot back.
TProgramStart::~TProgramStart()
{
    FMain.reset();
    // Null by now if deleteLater has already removed the splash, as FLogo is a QPointer.
    delete FLogo;
    if (Prompt::responder() == &FPrompts)
        Prompt::setResponder(nullptr);
}

int TProgramStart::Exec()
{
    QApplication::setApplicationName(QStringLiteral("Tolvexan"));
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    FPrompts.setPasswordBox(&TFormPassword::Ask);
    Prompt::setResponder(&FPrompts);
    RegisterTesmoFamily();
    RegisterVarnikFamily();
    Start();
    return QApplication::exec();
}

void TProgramStart::Start()
{
    FLogo = new TFormLogo;
    FLogo->show();
    // Painted at once, since the event loop is not running yet.
    FLogo->repaint();
    FLogo->WaitMilliseconds(SplashMs, [this] { Continue(); });
}

void TProgramStart::End()
{
    if (FLogo)
        FLogo->deleteLater();
    QCoreApplication::exit(0);
}

void TProgramStart::Continue()
{
    // Check compares this text with the slot entries, so its closing slash is part of the match.
    AppPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    FSlots = std::make_unique<TInstanceSlotStore>();
    if (FSlots->Check(AppPath) != TSlotCheck::Run) {
        End();
        return;
    }
    FMain.reset(TFormZorletta::Create(FSlots.get(), QCoreApplication::arguments().mid(1)));
    FMain->show();
    if (FLogo)
        FLogo->deleteLater();
}
