/*
 * Quotes fields where the format needs it and joins them into a line, each field being quoted
 * before the separators go in.
 */
#include "platform/Csv.h"

QString CsvField(const QString &Field, QChar Separator)
{
    const bool NeedsQuotes = Field.contains(Separator) || Field.contains(QLatin1Char('"'))
        || Field.contains(QLatin1Char('\n')) || Field.contains(QLatin1Char('\r'));
    if (!NeedsQuotes)
        return Field;
    QString Quoted = Field;
    // Doubled before the outer quotes are added: a"b becomes "a""b".
    Quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList &Fields, QChar Separator)
{
    QStringList Out;
    Out.reserve(Fields.size());
    for (const QString &Field : Fields)
        Out << CsvField(Field, Separator);
    return Out.join(Separator);
}
