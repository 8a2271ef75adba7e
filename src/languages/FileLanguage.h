#pragma once

#include "languages/LanguageTable.h"
#include "languages/Language.h"

// The language of a registered language file (".lng"): its name is the file's section name.
class FileLanguage : public Language
{
public:
    enum class LoadResult { Loaded, FileNotFound, NotALanguageFile };

    // Reads the file with the 8-bit rule. The first line that is neither blank nor a ";" comment
    // must be a "[description]" header; every other line is KEY=text. On failure the language
    // keeps what it had.
    LoadResult load(const QString &fileName);

    QString text(const QString &key) const override { return m_table.text(key); }
    QString fileName() const { return m_fileName; }

private:
    LanguageTable m_table;
    QString m_fileName;
};
