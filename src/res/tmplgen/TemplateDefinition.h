#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The header rows of one logging template, read from its definition file: one section per log
// item, "[Item]", then one line per header row with the cells separated by TAB. Lines starting
// with "#" and empty lines are skipped. The definition is the one source of the workbook
// template and of the text templates.
class TTemplateDefinition
{
public:
    struct Item
    {
        QString name;
        QList<QStringList> rows;
    };

    // Raises std::runtime_error naming the file and line of a fault.
    static TTemplateDefinition read(const QString &fileName);

    const QString &name() const { return m_name; }   // the file's base name: "Mon_Device"
    const QList<Item> &items() const { return m_items; }

private:
    QString m_name;
    QList<Item> m_items;
};
