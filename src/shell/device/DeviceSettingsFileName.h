#pragma once

#include <QString>

// The device settings file of a device window: AppPath + "PMT/" + the caption up to and
// including its first ")" + ".pmt", the caption made one safe file-name component: the
// characters file names cannot hold (path separators among them) and control characters are
// deleted, and leading dots and blanks dropped, so a description never leads out of "PMT/" or
// names a hidden file.
QString DeviceSettingsFileName(const QString &Caption);
