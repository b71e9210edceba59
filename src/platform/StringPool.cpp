/*
 * Keeps each distinct text once with a count of its users, and a hash that leads from the text to
 * its index. m_references is the sum of the counts, m_unused the number of entries whose count is
 * zero. An index holds until compact, after which its holders must translate it through the
 * returned map.
 */
#include "platform/StringPool.h"

quint32 TStringPool::intern(const QString &text)
{
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return it.value();
    const quint32 index = size();
    m_texts.append(text);
    m_refs.append(0);
    m_index.insert(text, index);
    ++m_unused;
    return index;
}

quint32 TStringPool::acquire(const QString &text)
{
    const quint32 index = intern(text);
    addRef(index);
    return index;
}

void TStringPool::addRef(quint32 index)
{
    if (m_refs[index]++ == 0)
        --m_unused;
    ++m_references;
}

void TStringPool::release(quint32 index)
{
    // The count must be above zero here: each release answers an earlier addRef.
    if (--m_refs[index] == 0)
        ++m_unused;
    --m_references;
}

// For example, 1500 unused of 2000 qualify, 1500 of 4000 do not.
bool TStringPool::wantsCompaction() const
{
    // Unused texts cost only file size; tidy up once they are many and most of the table.
    return m_unused > 1024 && m_unused * 2 > size();
}

QVector<quint32> TStringPool::compact()
{
    QVector<quint32> map(m_texts.size(), NoIndex);
    QVector<QString> texts;
    QVector<quint32> refs;
    m_index.clear();
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        if (m_refs[i] == 0)
            continue;
        // Kept texts close up in their old order: counts of 2, 0, 1 give the map 0, NoIndex, 1.
        map[i] = quint32(texts.size());
        m_index.insert(m_texts[i], map[i]);
        texts.append(m_texts[i]);
        refs.append(m_refs[i]);
    }
    m_texts = std::move(texts);
    m_refs = std::move(refs);
    m_unused = 0;
    return map;
}
