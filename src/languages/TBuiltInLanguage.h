#pragma once

#include "languages/LanguageTable.h"
#include "languages/TLanguage.h"

// A language whose table is a resource of the program (English and Swedish).
class TBuiltInLanguage : public TLanguage
{
public:
    TBuiltInLanguage(const QString &language, const QString &resourcePath)
        : TLanguage(language), m_table(LanguageTable::fromResource(resourcePath))
    {
    }

    QString GetText(const QString &key) const override { return m_table.GetText(key); }
    const LanguageTable &Table() const { return m_table; }

private:
    LanguageTable m_table;
};
