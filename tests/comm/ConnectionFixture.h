#pragma once

#include "ScriptedPrompt.h"
#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The settings dialog as a test drives it: ShowModal runs FormShow, lets the test fill the
// controls, then presses OK, with no event loop of its own.
class TScriptedCommPara : public TFormCommPara
{
public:
    using TFormCommPara::TFormCommPara;

    std::function<void(TScriptedCommPara &)> Fill;
    int Shown = 0;

    int ShowModal() override
    {
        ++Shown;
        setResult(QDialog::Rejected);
        FormShow();
        if (Fill)
            Fill(*this);
        ButtonOkClick();
        return result();
    }
};

// A Connection Manager read from a "Zorletta.ini" text, with its settings dialog, on a context of
// the test's own. Connections created here are freed at the end.
class ConnectionFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Manager.reset();
        CommPara.reset();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
    }

    void Load(const QString &IniText)
    {
        const QString Path = Dir.filePath(QStringLiteral("Zorletta.ini"));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(IniText.toUtf8());
        File.close();
        Ini = std::make_unique<TMemIniFile>(Path);
        CommPara = std::make_unique<TScriptedCommPara>(Context, *Ini);
        Manager = std::make_unique<TFormPortManager>(Context, Connections, *Ini, CommPara.get());
    }
    // Creates the connection of every row, as the main window does at start-up.
    void CreateAll()
    {
        for (int Row = 0; Row < Manager->RowCount(); ++Row)
            Manager->CreateConnection(Row);
    }
    QStringList RowTexts(int Row) const
    {
        QStringList Texts{Manager->RowName(Row)};
        for (TConnColumn C : {ccType, ccStatus, ccAddress, ccPort, ccInterval, ccParity})
            Texts << Manager->RowText(Row, C);
        return Texts;
    }

    QTemporaryDir Dir;
    TProgramContext Context;   // the dialogs' and the connections'
    TConnectionList &Connections = Context.Connections;   // the list the test reads and fills
    std::unique_ptr<TMemIniFile> Ini;
    std::unique_ptr<TScriptedCommPara> CommPara;
    std::unique_ptr<TFormPortManager> Manager;
};
