/*
 * Checks how a device caption becomes the path of its settings file, with the cleaned caption
 * between the PMT folder under AppPath and the .pmt ending.
 */
#include "comm/protocol/glbMain.h"
#include "shell/device/DeviceSettingsFileName.h"

#include <gtest/gtest.h>

// The caption names one file inside "PMT/", whatever the description holds.
TEST(DeviceSettingsFileName, CaptionUpToItsBracketMadeOneFileNameInPmt)
{
    // AppPath is a global; the EXPECT checks below do not return early, so it is put back even
    // when one fails.
    const QString Saved = AppPath;
    AppPath = QStringLiteral("/opt/tolvexan/");
    // In ../../etc/passwd the slashes and the leading dots go, leaving etcpasswd; dots inside a
    // name, as in Meter... 2, stay.
    const std::pair<const char *, const char *> Cases[] = {
        {"Feeder 3 (COM2,4)", "Feeder 3 (COM2,4)"},
        {"Feeder 3 (COM2,4) * ?", "Feeder 3 (COM2,4)"},
        {"../../etc/passwd (LAN1,5)", "etcpasswd (LAN1,5)"},
        {"..\\..\\x (LAN1,5)", "x (LAN1,5)"},
        {".hidden (LAN1,5)", "hidden (LAN1,5)"},
        {"a/b:c*d?e\"f<g>h|i (COM1,1)", "abcdefghi (COM1,1)"},
        {"Line\nbreak (COM1,1)", "Linebreak (COM1,1)"},
        {"Meter... 2 (COM1,1)", "Meter... 2 (COM1,1)"},
        {" (COM1,1)", "(COM1,1)"},
    };
    for (const auto &[Caption, Name] : Cases) {
        SCOPED_TRACE(Caption);
        EXPECT_EQ(DeviceSettingsFileName(QString::fromUtf8(Caption)),
                  "/opt/tolvexan/PMT/" + QString::fromUtf8(Name) + ".pmt");
    }
    AppPath = Saved;
}
