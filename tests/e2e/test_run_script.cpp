// scripts/run.sh in a clone of its own, with stand-ins for the installer and the build: the
// program runs from "program/", which a clean rebuild leaves alone, so its settings file
// survives; without a graphical session the script says so before building anything.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &FileName, const QByteArray &Text)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
}

QByteArray Read(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

class RunScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Clone.filePath(QStringLiteral("scripts"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVEXAN_SOURCE_DIR "/scripts/run.sh"),
                                Clone.filePath(QStringLiteral("scripts/run.sh"))));
        Write(Clone.filePath(QStringLiteral("scripts/install-deps.sh")), "exit 0\n");
        // Each build makes a program that notes its build and its run in the settings file
        // beside it, as the program keeps "Zorletta.ini" beside itself.
        Write(Clone.filePath(QStringLiteral("scripts/build.sh")),
              "set -e\ncd \"$(dirname \"$0\")/..\"\n"
              "n=$(( $(cat .builds 2>/dev/null || echo 0) + 1 )); echo $n > .builds\n"
              "mkdir -p build/bin/TMPL && echo template > build/bin/TMPL/Mon_Varnik.xlt\n"
              "printf '#!/usr/bin/env bash\\necho \"build %s run\" >> \"$(dirname \"$0\")/Zorletta.ini\"\\n' $n"
              " > build/bin/tolvexan\n"
              "chmod +x build/bin/tolvexan\n");
    }

    // Runs the script; the exit code.
    int Run(const QProcessEnvironment &Environment)
    {
        QProcess Script;
        Script.setProcessEnvironment(Environment);
        Script.start(QStringLiteral("/bin/bash"), {Clone.filePath(QStringLiteral("scripts/run.sh"))});
        EXPECT_TRUE(Script.waitForFinished(60000));
        Errors = Script.readAllStandardError();
        return Script.exitCode();
    }

    QTemporaryDir Clone;
    QByteArray Errors;
};

}  // namespace

TEST_F(RunScript, TheSettingsFileSurvivesACleanRebuild)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ASSERT_EQ(Run(Environment), 0) << Errors.constData();
    ASSERT_TRUE(QDir(Clone.filePath(QStringLiteral("build"))).removeRecursively());   // clean
    ASSERT_EQ(Run(Environment), 0) << Errors.constData();
    EXPECT_EQ(Read(Clone.filePath(QStringLiteral("program/Zorletta.ini"))),
              "build 1 run\nbuild 2 run\n");
    EXPECT_EQ(Read(Clone.filePath(QStringLiteral("program/TMPL/Mon_Varnik.xlt"))), "template\n");
}

TEST_F(RunScript, WithoutAGraphicalSessionItSaysSoAndBuildsNothing)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(QLatin1String(Name));
    EXPECT_EQ(Run(Environment), 1);
    EXPECT_TRUE(Errors.contains("needs a graphical session")) << Errors.constData();
    EXPECT_FALSE(QFile::exists(Clone.filePath(QStringLiteral("build"))));
}
