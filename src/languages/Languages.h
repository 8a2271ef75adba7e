#pragma once

#include "core/Wording.h"
#include "languages/LanguageList.h"
#include "languages/BuiltInLanguage.h"
#include "languages/FileLanguage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Messenger;

// The outcome of checking a language file: whether it can be used, and its description (the
// section name).
struct LanguageFileCheck
{
    bool valid = false;
    QString description;
};

// The program's languages: every text the user sees is looked up here by its key. Holds the two
// built-in languages, the language of the registered file in use, the list of selectable
// languages and the one that is active. English is active until another is chosen.
class Languages : public QObject, public Wording
{
    Q_OBJECT
public:
    Languages();

    // The text of `key` in the active language, trimmed. A key the language lacks shows as
    // "<KEY>"; in a file language, as the English text in angle brackets when English has it,
    // or as the plain English text for an optional key.
    QString langText(const QString &key) const override;
    // The text of `key` with its arguments filled in (formatText).
    QString formattedText(const QString &key, const QStringList &arguments) const override
    {
        return formatText(langText(key), arguments);
    }
    // The same lookup in the language of `languageIndex` (0 English, 1 Swedish, 2 and up the
    // registered files; English for an index outside the list or a file that cannot be read).
    QString langTextIn(const QString &key, int languageIndex) const;

    // Fills %1, %2, ... ("%0" gives all arguments, each followed by a blank; "%%" gives "%";
    // "%" before any other character gives that character; a number above the count of
    // arguments stays as it is).
    static QString formatText(const QString &text, const QStringList &arguments);
    // With no argument list the text stays as it is.
    static QString formatText(const QString &text) { return text; }
    // Every "~~" pair becomes a line break (CR LF); a single "~" stays.
    static QString expandLineBreaks(const QString &text);

    // Name lookups. Month, zodiac and animal take 1-12, elements 1-5; other numbers give
    // "<###n###>" ("<##Invalid element n##>" for elements). Weekdays run 1-7 from Monday,
    // polarity 0 (Yin) and 1 (Yang), buttons 0-7 in the message dialog's order.
    QString longMonthName(int month) const override;
    QString shortMonthName(int month) const override;
    QString longDayName(int day) const override;
    QString shortDayName(int day) const override;
    QString zodiacName(int sign) const;
    QString animalName(int animal) const;
    QString elementName(int element) const;
    QString polarityName(int polarity) const;
    QString buttonCaption(int button) const;

    // The name filters of a file dialog as Qt takes them ("Description (*.ext)" joined by ";;"):
    // 0 list files, 1 language files, 2 every list kind that can be opened (up to vCard), 4 every
    // list kind that can be saved (iCalendar too), 3 text, 5 sounds, 6 name-day files, 7
    // pictures, 8 all files; empty for any other kind. The position of a list kind's filter is
    // its kind number.
    QString fileDialogFilter(int kind) const;
    QString fileDialogFilterIn(int kind, int languageIndex) const;

    // The user's guide of the current language in the program's folder: "Vornelle", the
    // language's suffix and ".pdf".
    QString guideFileName(const QString &programFolder) const;

    // The selectable languages and the index of the one in use.
    const LanguageList &languageList() const { return m_list; }
    void setLanguageList(const LanguageList &list) { m_list = list; }
    int languageIndex() const { return m_index; }

    // Activates the language of `index` and re-translates the open windows. A file that cannot
    // be loaded is reported and English is used instead.
    void setLanguage(int index, Messenger &messenger);
    // The start-up step: takes the stored list and index and activates that language.
    void chooseLanguage(const LanguageSettings &settings, Messenger &messenger);

    // Checks a language file: one section, every required key present. Problems are shown in
    // `messageLanguage` (0 English, 1 Swedish), missing keys listed in the message's details.
    LanguageFileCheck checkLanguageFile(const QString &fileName, int messageLanguage, Messenger &messenger);
    // The keys a language file must hold: every key of the built-in tables but those that the
    // program takes from the built-in tables only and the optional ones.
    QStringList requiredKeys() const;
    // The keys a language file may lack; the English text stands in for them.
    static const QStringList &optionalKeys();

    const Language &activeLanguage() const { return *m_active; }
    const BuiltInLanguage &english() const { return m_english; }
    const BuiltInLanguage &swedish() const { return m_swedish; }

signals:
    // A language was activated for good: windows re-translate themselves.
    void languageChanged();

private:
    void activate(const Language &language, bool retranslate);
    QString textIn(const Language &language, const QString &key) const;
    LanguageFileCheck checkLanguageFile(const QString &fileName, Messenger &messenger) const;
    QString nameOf(const char *const keys[], int count, int index) const;
    QString fileDialogFilter(int kind, const std::function<QString(const QString &)> &text) const;

    BuiltInLanguage m_swedish;
    FileLanguage m_file;
    BuiltInLanguage m_english;
    const Language *m_active;
    LanguageList m_list;
    int m_index = 0;
};
