#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The value kinds the store reads and writes. A value line in the hive file that is none of
// these (another hex(n) type, a deletion mark, data that does not parse) is Unrecognised: it is
// kept with its text as written and written back unchanged.
enum class RegistryValueType { String, ExpandString, DWord, Binary, Unrecognised };

struct RegistryValue
{
    QString name; // empty: the unnamed default value
    RegistryValueType type = RegistryValueType::String;
    QString text;      // String, ExpandString
    quint32 number = 0; // DWord
    QByteArray bytes;  // Binary
    QString rawData;   // Unrecognised: everything after "=", continuation lines joined by "\n"
};

// One key of the hive: named sub-keys and values, both looked up without regard to letter case
// and kept in the case and order in which they were first created. A lookup takes the same time
// however many sub-keys or values the key has.
class RegistryKey
{
public:
    explicit RegistryKey(QString name) : m_name(std::move(name)) {}
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    const QString &name() const { return m_name; }
    // For a key that is no key's sub-key (taken, and not yet adopted).
    void setName(const QString &name) { m_name = name; }

    RegistryKey *child(const QString &name) const;
    RegistryKey &ensureChild(const QString &name);
    std::unique_ptr<RegistryKey> takeChild(const QString &name);
    // Adds `key` as a sub-key; the caller makes sure no sub-key of that name exists.
    void adoptChild(std::unique_ptr<RegistryKey> key);
    const std::vector<std::unique_ptr<RegistryKey>> &children() const { return m_children; }
    QStringList childNames() const;

    const RegistryValue *value(const QString &name) const;
    // Sets the value of `value.name`; an existing value keeps its place and the case of its name.
    void setValue(RegistryValue value);
    bool removeValue(const QString &name);
    const QList<RegistryValue> &values() const { return m_values; }
    QStringList valueNames() const;

    // Lines inside the key that are no values (comments, lines not understood), kept as written.
    QStringList &looseLines() { return m_looseLines; }
    const QStringList &looseLines() const { return m_looseLines; }

private:
    void indexChildren();
    void indexValues();

    QString m_name;
    std::vector<std::unique_ptr<RegistryKey>> m_children;
    QList<RegistryValue> m_values;
    // The positions of the sub-keys and values by their case-folded names.
    QHash<QString, std::size_t> m_childIndex;
    QHash<QString, qsizetype> m_valueIndex;
    QStringList m_looseLines;
};
