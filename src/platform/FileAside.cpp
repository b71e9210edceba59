/*
 * Renames a file to the first free name made of its own name and a suffix, numbering from 2.
 */
#include "platform/FileAside.h"

#include <QFile>
#include <QFileInfo>

QString MoveFileAside(const QString &FileName, const QString &Suffix)
{
    const QString Base = FileName + Suffix;
    QString Name = Base;
    // exists() follows a link to its target, so without the second test a dangling link would
    // count as a free name.
    for (int Number = 2; QFileInfo::exists(Name) || QFileInfo(Name).isSymLink(); ++Number)
        Name = Base + QLatin1Char('.') + QString::number(Number);
    return QFile::rename(FileName, Name) ? Name : QString();
}
