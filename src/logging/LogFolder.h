#pragma once

#include <QString>

// Creates a log folder with every missing parent; raises ELogFileError with the reason
// ("Permission denied", "No space left on device") when it cannot.
void CreateLogFolder(const QString &Folder);
