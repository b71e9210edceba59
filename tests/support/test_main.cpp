#include "ScriptedPrompt.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// One QApplication for every test; no test ever opens a real modal box: prompts nobody
// scripted fail the test that raised them.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    ScriptedPrompt strict;
    return RUN_ALL_TESTS();
}
