#include "ScriptedPrompt.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The exit code of a run that could not start (tests/pages/CMakeLists.txt gives it to ctest).
const int SkippedWithoutDisplay = 77;

}  // namespace

// One QApplication for every test; no test ever opens a real modal box: prompts nobody
// scripted fail the test that raised them.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    // A run on the X11 platform without a display skips as a whole (ctest's SKIP_RETURN_CODE);
    // listing the tests needs no display.
    bool Listing = false;
    for (int I = 1; I < argc; ++I)
        Listing = Listing || qstrcmp(argv[I], "--gtest_list_tests") == 0;
    if (qgetenv("QT_QPA_PLATFORM").startsWith("xcb") && qgetenv("DISPLAY").isEmpty()) {
        if (!Listing) {
            std::fprintf(stderr, "Skipped: the X11 platform needs a display (DISPLAY is not set); "
                                 "scripts/test.sh starts Xvfb for these tests.\n");
            return SkippedWithoutDisplay;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    ScriptedPrompt strict;
    return RUN_ALL_TESTS();
}
