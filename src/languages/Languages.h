#pragma once

#include "languages/LanguageTable.h"

#include <QString>
#include <QStringList>

// The program's languages: every text the user sees is looked up here by its key.
class Languages
{
public:
    Languages();

    // The text of `key` in the active language, trimmed; "<KEY>" when no table has it.
    QString LangText(const QString &key) const;

    // Fills %1, %2, ... ("%0" gives all arguments, each followed by a blank; "%%" gives "%").
    static QString FormatText(const QString &text, const QStringList &arguments);
    // Every "~~" pair becomes a line break (CR LF); a single "~" stays.
    static QString ExpandLineBreaks(const QString &text);

    const LanguageTable &english() const { return m_english; }

private:
    LanguageTable m_english;
};
