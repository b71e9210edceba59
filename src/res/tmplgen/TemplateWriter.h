#pragma once

#include <QString>
#include <QStringList>

class TTemplateDefinition;

// Writes the templates of one definition into a folder: "<Name>.xlt" with one worksheet of
// header rows per item, and per item the text template "<Name>.<Item>.txtt" (cells separated
// by TAB) and the CSV template "<Name>.<Item>.csvt". Text lines end with CR LF.
class TTemplateWriter
{
public:
    static void write(const TTemplateDefinition &definition, const QString &folder);

private:
    static void writeWorkbook(const TTemplateDefinition &definition, const QString &folder);
    static void writeText(const QString &fileName, const QList<QStringList> &rows, bool csv);
};
