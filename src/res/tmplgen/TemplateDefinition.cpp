/*
 * Parses a definition file line by line into items, each section heading opening an item that the
 * following rows are added to. Faults end the reading through fail(), so a caller gets a whole
 * definition or an exception.
 */
#include "TemplateDefinition.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &fileName, int line, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what).toStdString());
}

}  // namespace

TTemplateDefinition TTemplateDefinition::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(fileName, 0, file.errorString());
    TTemplateDefinition def;
    def.m_name = QFileInfo(fileName).completeBaseName();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Splitting at LF leaves the CR of a CR LF file, which would hide the closing bracket and
        // make blank lines look filled.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty())
                fail(fileName, i + 1, QStringLiteral("empty item name"));
            // Compared without case, since item names become file names and "Main" and "MAIN"
            // would collide where the file system ignores case.
            for (const Item &item : def.m_items)
                if (item.name.compare(name, Qt::CaseInsensitive) == 0)
                    fail(fileName, i + 1, QStringLiteral("item \"%1\" given twice").arg(name));
            def.m_items.append({name, {}});
            continue;
        }
        if (def.m_items.isEmpty())
            fail(fileName, i + 1, QStringLiteral("header row before the first [item]"));
        // Empty cells are kept, so a row with two TABs in succession still has its later cells in
        // their columns.
        def.m_items.last().rows.append(line.split(QLatin1Char('\t')));
    }
    if (def.m_items.isEmpty())
        fail(fileName, int(lines.size()), QStringLiteral("no [item] sections"));
    return def;
}
