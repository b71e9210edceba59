#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// A CSV field: quoted, with its quotes doubled, when it holds the separator, a quote or a line
// break; any other field stays bare, so files that never needed quoting keep their bytes.
QString CsvField(const QString &Field, QChar Separator = QLatin1Char(','));

// Fields as one CSV line (without line end).
QString CsvLine(const QStringList &Fields, QChar Separator = QLatin1Char(','));
