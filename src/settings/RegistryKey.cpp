/*
 * Keeps a key's sub-keys and values in lists in creation order, each with a hash from the
 * case-folded name to its list position. Lookups go through the hash, and adding appends and
 * records the new position. Removal erases from the list and rebuilds the whole hash, since every
 * later position has moved down by one.
 */
#include "settings/RegistryKey.h"

RegistryKey *RegistryKey::child(const QString &name) const
{
    const auto found = m_childIndex.constFind(name.toCaseFolded());
    return found == m_childIndex.cend() ? nullptr : m_children[*found].get();
}

RegistryKey &RegistryKey::ensureChild(const QString &name)
{
    if (RegistryKey *existing = child(name))
        return *existing;
    // The new sub-key is appended, so it is the last entry once adopted.
    adoptChild(std::make_unique<RegistryKey>(name));
    return *m_children.back();
}

std::unique_ptr<RegistryKey> RegistryKey::takeChild(const QString &name)
{
    const auto found = m_childIndex.constFind(name.toCaseFolded());
    if (found == m_childIndex.cend())
        return nullptr;
    const auto at = m_children.begin() + static_cast<std::ptrdiff_t>(*found);
    std::unique_ptr<RegistryKey> taken = std::move(*at);
    m_children.erase(at);
    indexChildren();
    return taken;
}

void RegistryKey::adoptChild(std::unique_ptr<RegistryKey> key)
{
    // Records the position the key is about to take, which is the list size before the append.
    m_childIndex.insert(key->name().toCaseFolded(), m_children.size());
    m_children.push_back(std::move(key));
}

QStringList RegistryKey::childNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_children.size()));
    for (const auto &key : m_children)
        names.append(key->name());
    return names;
}

const RegistryValue *RegistryKey::value(const QString &name) const
{
    const auto found = m_valueIndex.constFind(name.toCaseFolded());
    return found == m_valueIndex.cend() ? nullptr : &m_values.at(*found);
}

void RegistryKey::setValue(RegistryValue value)
{
    const QString folded = value.name.toCaseFolded();
    const auto found = m_valueIndex.constFind(folded);
    if (found != m_valueIndex.cend()) {
        RegistryValue &existing = m_values[*found];
        // Keeping the stored name means a later write of "language" over "Language" leaves
        // "Language" as the name written out.
        value.name = existing.name;
        existing = std::move(value);
        return;
    }
    m_valueIndex.insert(folded, m_values.size());
    m_values.append(std::move(value));
}

bool RegistryKey::removeValue(const QString &name)
{
    const auto found = m_valueIndex.constFind(name.toCaseFolded());
    if (found == m_valueIndex.cend())
        return false;
    // The erase comes first and the rebuild after, since the index still holds the old positions.
    m_values.removeAt(*found);
    indexValues();
    return true;
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    names.reserve(m_values.size());
    for (const RegistryValue &value : m_values)
        names.append(value.name);
    return names;
}

void RegistryKey::indexChildren()
{
    m_childIndex.clear();
    // Case-folded names make "Language" and "LANGUAGE" share one entry, which points at the
    // child's current position.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_childIndex.insert(m_children[i]->name().toCaseFolded(), i);
}

void RegistryKey::indexValues()
{
    m_valueIndex.clear();
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_valueIndex.insert(m_values.at(i).name.toCaseFolded(), i);
}
