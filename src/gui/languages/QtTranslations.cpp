/*
 * Keeps Qt's own catalogue for the Swedish locale installed in the application exactly while the
 * Languages object reports Swedish as its active language. The constructor runs follow once and
 * then on every languageChanged signal, and the destructor takes the translator out if it is still
 * in.
 */
#include "gui/languages/QtTranslations.h"

#include "languages/Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtTranslations::QtTranslations(const Languages &languages, const QString &folder, QObject *parent)
    : QObject(parent), m_languages(languages), m_folder(folder)
{
    connect(&languages, &Languages::languageChanged, this, &QtTranslations::follow);
    follow();
}

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

QString QtTranslations::defaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtTranslations::follow()
{
    // Removed before anything else, so a switch away from Swedish, or a second switch to it, never
    // leaves the previous catalogue in force.
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    // The language in force: told of a change before the index follows.
    if (&m_languages.activeLanguage() != &m_languages.swedish())
        return;
    // Installation is tried only when a catalogue was found in the folder; m_installed records
    // whether it went in, which the next follow and the destructor rely on.
    if (m_translator.load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
                          m_folder))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}
