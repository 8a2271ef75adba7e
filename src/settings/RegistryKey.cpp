#include "settings/RegistryKey.h"

#include <algorithm>

namespace {
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

RegistryKey *RegistryKey::child(const QString &name) const
{
    for (const auto &key : m_children)
        if (sameName(key->name(), name))
            return key.get();
    return nullptr;
}

RegistryKey &RegistryKey::ensureChild(const QString &name)
{
    if (RegistryKey *existing = child(name))
        return *existing;
    m_children.push_back(std::make_unique<RegistryKey>(name));
    return *m_children.back();
}

std::unique_ptr<RegistryKey> RegistryKey::takeChild(const QString &name)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const auto &key) { return sameName(key->name(), name); });
    if (it == m_children.end())
        return nullptr;
    std::unique_ptr<RegistryKey> taken = std::move(*it);
    m_children.erase(it);
    return taken;
}

void RegistryKey::adoptChild(std::unique_ptr<RegistryKey> key)
{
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
    for (const RegistryValue &value : m_values)
        if (sameName(value.name, name))
            return &value;
    return nullptr;
}

void RegistryKey::setValue(RegistryValue value)
{
    for (RegistryValue &existing : m_values) {
        if (sameName(existing.name, value.name)) {
            value.name = existing.name;
            existing = std::move(value);
            return;
        }
    }
    m_values.append(std::move(value));
}

bool RegistryKey::removeValue(const QString &name)
{
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (sameName(m_values.at(i).name, name)) {
            m_values.removeAt(i);
            return true;
        }
    }
    return false;
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    names.reserve(m_values.size());
    for (const RegistryValue &value : m_values)
        names.append(value.name);
    return names;
}
