#pragma once

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "TestSeries.h"

#include "comm/ui/frmCommPara.h"
#include "comm/protocol/glbMain.h"
#include "logging/LogOptions.h"
#include "shell/main/frmMain.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The connection settings dialog as a test drives it: no event loop; the test fills the controls
// and the dialog is closed with OK (or Cancel when Fill returns false).
class TScriptedCommPara : public TFormCommPara
{
public:
    using TFormCommPara::TFormCommPara;

    std::function<bool(TScriptedCommPara &)> Fill;
    int Shown = 0;

    int ShowModal() override;
};

// The main window with the scripted connection settings dialog.
class TTestMainWindow : public TFormZorletta
{
public:
    using TFormZorletta::TFormZorletta;

    TScriptedCommPara *ScriptedCommPara() const
    {
        return static_cast<TScriptedCommPara *>(CommPara);
    }

protected:
    TFormCommPara *NewCommPara(const TMemIniFile &Ini) override;
};

// A program folder in a temporary folder (with "TMPL" unless a test removes it), the fake clock,
// the test series in place of the Varnik family, and the main window made from a prepared
// "Zorletta.ini". Connections and global state are put back after each test.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString IniPath() const { return AppPath + QStringLiteral("Zorletta.ini"); }
    void WriteIni(const QString &Text);
    QByteArray IniBytes() const;
    // Creates the main window (FormCreate) and shows it (FormShow).
    TTestMainWindow *Open(const QStringList &Parameters = {});
    // Creates it without showing it.
    TTestMainWindow *Create(const QStringList &Parameters = {});
    // A close request answered by Answer to "Are you sure you want to quit the application?";
    // true when the window closed.
    bool CloseWith(int Answer);
    // Ends the window as the program ends: destroys it.
    void Destroy();
    QList<IDeviceWindow *> Windows() const;   // the topmost first
    QStringList Captions() const;

    FakeClock Clock;
    QTemporaryDir AppDir;
    TProgramContext Context;   // the main window's, fresh for every test
    TConnectionList &Connections = Context.Connections;   // the list the test reads and fills
    std::unique_ptr<TTestMainWindow> Main;

private:
    QString FSavedAppPath;
    std::unique_ptr<TTestFamilyRegistration> FVarnik;
    std::unique_ptr<TTestFamilyRegistration> FPyrel;
};
