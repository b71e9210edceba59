/*
 * Makes and takes down the main window on a temporary program folder. SetUp prepares the folder
 * and the registrations, and WriteIni has to come before Create or Open for the window to start
 * from those settings. TearDown stops logging and polling while the window still exists, then
 * deletes the window and after it the connections.
 */
#include "MainWindowFixture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "comm/poller/DeviceWindow.h"

#include <QDir>
#include <QFile>

int TScriptedCommPara::ShowModal()
{
    ++Shown;
    // Cancel is the starting result, so it stands when Fill returns false. Without a Fill the
    // dialog goes straight to OK.
    setResult(QDialog::Rejected);
    FormShow();
    if (!Fill || Fill(*this))
        ButtonOkClick();
    return result();
}

TFormCommPara *TTestMainWindow::NewCommPara(const TMemIniFile &Ini)
{
    return new TScriptedCommPara(Context, Ini, this);
}

void MainWindowTest::SetUp()
{
    Clock.install();
    ASSERT_TRUE(AppDir.isValid());
    FSavedAppPath = AppPath;
    AppPath = AppDir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(AppDir.path()).mkdir(QStringLiteral("TMPL")));
    FVarnik = std::make_unique<TTestFamilyRegistration>(dfVarnik);
    FPyrel = std::make_unique<TTestFamilyRegistration>(dfPyrel);
}

void MainWindowTest::TearDown()
{
    if (Main) {
        Main->Logging->StopLogging();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            Connection->StopPolling();
    }
    Destroy();
    Connections.SetChanging(false);
    // The loop runs over a copy, so it stays valid even if a connection leaves the list as it is
    // deleted.
    for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
        delete Connection;
    FPyrel.reset();
    FVarnik.reset();
    AppPath = FSavedAppPath;
}

void MainWindowTest::WriteIni(const QString &Text)
{
    QFile File(IniPath());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text.toUtf8());
}

QByteArray MainWindowTest::IniBytes() const
{
    QFile File(IniPath());
    // A file that cannot be opened reads the same as an empty one.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TTestMainWindow *MainWindowTest::Create(const QStringList &Parameters)
{
    // The new window is built before reset deletes an earlier one; calling Destroy first keeps the
    // two from overlapping.
    Main.reset(TFormZorletta::Create<TTestMainWindow>(Context, nullptr, Parameters));
    return Main.get();
}

TTestMainWindow *MainWindowTest::Open(const QStringList &Parameters)
{
    Create(Parameters);
    Main->show();
    return Main.get();
}

bool MainWindowTest::CloseWith(int Answer)
{
    ScriptedPrompt Script;
    Script.reply(Answer);
    const bool Closed = Main->close();
    EXPECT_EQ(Script.texts(), QStringList{"Are you sure you want to quit the application?"});
    return Closed;
}

void MainWindowTest::Destroy()
{
    Main.reset();
}

QList<IDeviceWindow *> MainWindowTest::Windows() const
{
    return Main ? Main->DeviceWindows() : QList<IDeviceWindow *>();
}

QStringList MainWindowTest::Captions() const
{
    QStringList List;
    for (const IDeviceWindow *Device : Windows())
        List << Device->windowTitle();
    return List;
}
