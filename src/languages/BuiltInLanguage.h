#pragma once

#include "languages/LanguageTable.h"
#include "languages/Language.h"

// A language whose table is a resource of the program (English and Swedish).
class BuiltInLanguage : public Language
{
public:
    BuiltInLanguage(const QString &language, const QString &resourcePath)
        : Language(language), m_table(LanguageTable::fromResource(resourcePath))
    {
    }

    QString text(const QString &key) const override { return m_table.text(key); }
    const LanguageTable &table() const { return m_table; }

private:
    LanguageTable m_table;
};
