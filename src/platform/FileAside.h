#pragma once

#include <QString>

// Moves a file that the program may neither take nor replace out of the way, so that what it
// writes in its place later does not cost the user the file: to FileName + Suffix, or
// FileName + Suffix + ".2", ".3" ... when that name is taken. Returns the new name; an empty
// text when the file could not be moved.
QString MoveFileAside(const QString &FileName, const QString &Suffix);
