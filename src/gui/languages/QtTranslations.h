#pragma once

#include <QObject>
#include <QTranslator>

class Languages;

// Qt's own texts (the labels and buttons of the standard file, print and colour dialogs, as far
// as the system's catalogue has them) in the program's language: Qt's translation catalogue of
// that language is installed while it is chosen. English, and languages Qt has no catalogue
// for, use Qt's English.
class QtTranslations : public QObject
{
    Q_OBJECT
public:
    // Follows the language of `languages` from now on; `folder` holds Qt's catalogues.
    explicit QtTranslations(const Languages &languages, const QString &folder = defaultFolder(),
                            QObject *parent = nullptr);
    ~QtTranslations() override;

    // Where the system keeps Qt's catalogues.
    static QString defaultFolder();

private:
    void follow();

    const Languages &m_languages;
    QString m_folder;
    QTranslator m_translator;
    bool m_installed = false;
};
