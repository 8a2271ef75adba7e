#pragma once

#include "languages/LanguageTable.h"
#include "languages/Language.h"

#include <optional>

// A language whose table is a resource of the program (English and Swedish). The table is read
// when a text of it is first asked for: a start needs only the language it shows.
class BuiltInLanguage : public Language
{
public:
    BuiltInLanguage(const QString &language, const QString &resourcePath)
        : Language(language), m_resourcePath(resourcePath)
    {
    }

    QString text(const QString &key) const override { return table().text(key); }
    const LanguageTable &table() const
    {
        if (!m_table)
            m_table = LanguageTable::fromResource(m_resourcePath);
        return *m_table;
    }

private:
    QString m_resourcePath;
    mutable std::optional<LanguageTable> m_table;
};
