#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// The distinct texts of a workbook, in the order of its shared string table, each with the
// number of cells that use it. Texts are only appended while the workbook is edited, so the
// table written by the previous save stays a prefix of the next one; compact() drops texts no
// cell uses any more.
class TStringPool
{
public:
    static constexpr quint32 NoIndex = 0xFFFFFFFF;

    quint32 intern(const QString &text);      // index of the text, added without a reference
    quint32 acquire(const QString &text);     // intern and add a reference
    void addRef(quint32 index);
    void release(quint32 index);

    const QString &at(quint32 index) const { return m_texts[index]; }
    quint32 size() const { return quint32(m_texts.size()); }
    quint32 references() const { return m_references; }
    bool wantsCompaction() const;
    // Drops unused texts; returns the new index of every old one (NoIndex when dropped).
    QVector<quint32> compact();

private:
    QVector<QString> m_texts;
    QVector<quint32> m_refs;
    QHash<QString, quint32> m_index;
    quint32 m_references = 0;
    quint32 m_unused = 0;
};
