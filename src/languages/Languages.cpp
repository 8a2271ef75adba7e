/*
 * Looks up every user-visible text by key in the active language and switches among the built-in
 * English and Swedish tables and one loaded language file. setLanguage and chooseLanguage decide
 * which Language m_active points at and emit languageChanged. checkLanguageFile points m_active at
 * another language for a moment so that its messages come in the language asked for, then restores
 * it. The key arrays feed the numbered name lookups, while the optional and built-in-only keys
 * decide which English keys a language file must contain.
 */
#include "languages/Languages.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/IniFile.h"
#include "core/ListFileKinds.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {
// nameOf reads each array with number minus one, so the order must follow the callers' numbering;
// month 5 reads MONTH_MayLong.
const char *const longMonthKeys[] = {"MONTH_January", "MONTH_February", "MONTH_March",     "MONTH_April",
                                     "MONTH_MayLong", "MONTH_June",     "MONTH_July",      "MONTH_August",
                                     "MONTH_September", "MONTH_October", "MONTH_November", "MONTH_December"};
const char *const shortMonthKeys[] = {"MONTH_Jan", "MONTH_Feb", "MONTH_Mar", "MONTH_Apr", "MONTH_May", "MONTH_Jun",
                                      "MONTH_Jul", "MONTH_Aug", "MONTH_Sep", "MONTH_Oct", "MONTH_Nov", "MONTH_Dec"};
// Weekday 1 is Monday and 7 is Sunday, in both day arrays.
const char *const longDayKeys[] = {"WEEKDAY_Monday", "WEEKDAY_Tuesday",  "WEEKDAY_Wednesday", "WEEKDAY_Thursday",
                                   "WEEKDAY_Friday", "WEEKDAY_Saturday", "WEEKDAY_Sunday"};
const char *const shortDayKeys[] = {"WEEKDAY_Mon", "WEEKDAY_Tue", "WEEKDAY_Wed", "WEEKDAY_Thu",
                                    "WEEKDAY_Fri", "WEEKDAY_Sat", "WEEKDAY_Sun"};
// Sign 1 is Capricorn, so the numbering starts there and not at Aries.
const char *const zodiacKeys[] = {"ZODIAC_Capricorn", "ZODIAC_Aquarius", "ZODIAC_Pisces",  "ZODIAC_Aries",
                                  "ZODIAC_Taurus",    "ZODIAC_Gemini",   "ZODIAC_Cancer",  "ZODIAC_Leo",
                                  "ZODIAC_Virgo",     "ZODIAC_Libra",    "ZODIAC_Scorpio", "ZODIAC_Sagittarius"};
const char *const animalKeys[] = {"ANIMAL_Rat",   "ANIMAL_Ox",    "ANIMAL_Tiger",  "ANIMAL_Rabbit",
                                  "ANIMAL_Dragon", "ANIMAL_Snake", "ANIMAL_Horse",  "ANIMAL_Goat",
                                  "ANIMAL_Monkey", "ANIMAL_Rooster", "ANIMAL_Dog", "ANIMAL_Pig"};
// elementName reads this array directly with element minus one, after its own 1-5 check.
const char *const elementKeys[] = {"ELEMENT_Metal", "ELEMENT_Water", "ELEMENT_Wood", "ELEMENT_Fire", "ELEMENT_Earth"};
const char *const polarityKeys[] = {"POLARITY_Yin", "POLARITY_Yang"};
// buttonCaption adds one before nameOf, so button 0 gives BUTTON_Yes and 7 gives
// BUTTON_ShowDetails.
const char *const buttonKeys[] = {"BUTTON_Yes",   "BUTTON_YesToAll", "BUTTON_No",     "BUTTON_OK",
                                  "BUTTON_Abort", "BUTTON_Retry",    "BUTTON_Cancel", "BUTTON_ShowDetails"};

// The keys the language-file dialog and the hidden help item take from the built-in tables only.
const char *const builtInOnlyKeys[] = {"EDITLANG_Caption", "EDITLANG_DescriptionCaption", "EDITLANG_FilenameCaption",
                                       "MAIN_HelpHelpCaption", "MAIN_HelpHelpHint"};

// Keys added after the language files were first made: a file may lack them and then shows the
// English text, so that older translations stay valid.
const char *const optionalKeyNames[] = {"ADDITEM_DateFormHint",
                                        "DAVBOOK_BooksCaption",
                                        "DAVBOOK_Caption",
                                        "DAVBOOK_CertificateQuestion",
                                        "DAVBOOK_ConflictDeleteQuestion",
                                        "DAVBOOK_ConflictQuestion",
                                        "DAVBOOK_ErrorCertificate",
                                        "DAVBOOK_ErrorNotCardDav",
                                        "DAVBOOK_ErrorNotFound",
                                        "DAVBOOK_ErrorOther",
                                        "DAVBOOK_ErrorPlainHttp",
                                        "DAVBOOK_ErrorTimeout",
                                        "DAVBOOK_ErrorUnreachable",
                                        "DAVBOOK_ErrorWrongPassword",
                                        "DAVBOOK_FindCaption",
                                        "DAVBOOK_Found",
                                        "DAVBOOK_InvalidAddress",
                                        "DAVBOOK_NoBooks",
                                        "DAVBOOK_NoSecretStore",
                                        "DAVBOOK_NoUser",
                                        "DAVBOOK_NotSaved",
                                        "DAVBOOK_OfflineAsOf",
                                        "DAVBOOK_OfflineNotSaved",
                                        "DAVBOOK_OpenCaption",
                                        "DAVBOOK_PasswordCaption",
                                        "DAVBOOK_PasswordQuestion",
                                        "DAVBOOK_PlainHttpQuestion",
                                        "DAVBOOK_RememberCaption",
                                        "DAVBOOK_Searching",
                                        "DAVBOOK_SecretStoreError",
                                        "DAVBOOK_ServerCaption",
                                        "DAVBOOK_StatusName",
                                        "DAVBOOK_UserCaption",
                                        "FILTER_Ics",
                                        "FILTER_Vcf",
                                        "FIND_DirectionCaption",
                                        "FIND_DownCaption",
                                        "FIND_MatchCaseCaption",
                                        "FIND_NextCaption",
                                        "FIND_UpCaption",
                                        "FIND_WhatCaption",
                                        "MAIN_FileOpenAddressBookCaption",
                                        "MAIN_FileOpenAddressBookHint",
                                        "MSG_AddressBookNotCopied",
                                        "MSG_AddressBookTooLarge",
                                        "MSG_AutostartNotChanged",
                                        "MSG_BirthdateCannotBeSaved",
                                        "MSG_CalendarNotReadable",
                                        "MSG_CardsLeftOut",
                                        "MSG_EmailCannotBeSaved",
                                        "MSG_FewerPersonsThanCounted",
                                        "MSG_FirstInstanceNotReached",
                                        "MSG_HandOversDropped",
                                        "MSG_KeepsRunningInTray",
                                        "MSG_LineTooLong",
                                        "MSG_NameCannotBeSaved",
                                        "MSG_NotRegularFile",
                                        "MSG_PersonLeftOut",
                                        "MSG_PersonsLeftOut",
                                        "MSG_PersonsNotMerged",
                                        "MSG_ReportOverList",
                                        "MSG_StartupFileMissing",
                                        "OPTIONS_AutostartCaption",
                                        "OPTIONS_AutostartHint",
                                        "OPTIONS_DesktopNotificationsCaption",
                                        "OPTIONS_DesktopNotificationsHint",
                                        "OPTIONS_SessionCaption",
                                        "PROPERTY_NoYear",
                                        "PROPERTY_NoYearCaption",
                                        "PROPERTY_NoYearHint",
                                        "TEXT_BirthdayOf",
                                        "TEXT_CardAtPosition",
                                        "TEXT_IsoDateAccepted",
                                        "TEXT_NotifyBirthdaysToday",
                                        "TEXT_NotifyComingBirthdays",
                                        "TEXT_OpenReadOnly",
                                        "TEXT_PropertyLeftOut",
                                        "WEBUPD_ErrorNoNetwork",
                                        "WEBUPD_ErrorNoVersion",
                                        "WEBUPD_ErrorRedirects",
                                        "WEBUPD_ErrorTooLarge",
                                        "WEBUPD_ErrorTooSlow",
                                        "WEBUPD_ErrorUnreachable",
                                        "WELCOME_AutostartCaption",
                                        "WELCOME_Caption",
                                        "WELCOME_ChoiceCaption",
                                        "WELCOME_CreateCaption",
                                        "WELCOME_ImportCaption",
                                        "WELCOME_ImportNote",
                                        "WELCOME_NoList",
                                        "WELCOME_OpenCaption",
                                        "WELCOME_RemindNote"};

// "Description (patterns)" as a Qt name filter. A trailing group of patterns in the description
// ("Text file (*.txt)") is replaced by the patterns in Qt's form; "*.*" means every file here.
QString qtNameFilter(const QString &description, const QStringList &patterns)
{
    // "*.*" becomes "*" so that the rebuilt group reads "(*)".
    QStringList qtPatterns;
    for (const QString &pattern : patterns)
        qtPatterns.append(pattern == QLatin1StringView("*.*") ? QStringLiteral("*") : pattern);
    const QString group = QLatin1Char('(') + qtPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    QString text = description.trimmed();
    // Example: for "Bitmap (*.bmp,*.dib)" the last "(" is at 7, the text ends with ")" and holds
    // "*" after it, so the result is "Bitmap (*.bmp *.dib)". For "Files (old)" no "*" follows the
    // "(", so the group is appended: "Files (old) (*.x)".
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (text.endsWith(QLatin1Char(')')) && open >= 0 && text.indexOf(QLatin1Char('*'), open) > 0)
        return text.left(open).trimmed() + QLatin1Char(' ') + group;
    return text + QLatin1Char(' ') + group;
}
} // namespace

// m_active starts at English, so every lookup works before chooseLanguage runs.
Languages::Languages()
    : m_swedish(QStringLiteral("<Svenska>"), QStringLiteral(":/languages/Swedish.lng")),
      m_english(QStringLiteral("<English>"), QStringLiteral(":/languages/English.lng")), m_active(&m_english)
{
}

QString Languages::textIn(const Language &language, const QString &key) const
{
    QString defaultText;
    // Only a FileLanguage falls back to English. A built-in table that lacks a key shows "<KEY>"
    // with the key itself.
    if (dynamic_cast<const FileLanguage *>(&language)) {
        const QString english = m_english.text(key).trimmed();
        // Example: a file lacking an optional key shows the English text plainly. A file lacking a
        // required key whose English is "Save" shows "<Save>". A key English lacks too shows
        // "<KEY>".
        if (!english.isEmpty() && optionalKeys().contains(key, Qt::CaseInsensitive))
            defaultText = english;
        else
            defaultText = QLatin1Char('<') + (english.isEmpty() ? key : english) + QLatin1Char('>');
    } else {
        defaultText = QLatin1Char('<') + key + QLatin1Char('>');
    }
    // Trimmed at the end, so blanks around a file's text never reach the user.
    return language.text(key, defaultText).trimmed();
}

QString Languages::langText(const QString &key) const
{
    return textIn(*m_active, key);
}

QString Languages::langTextIn(const QString &key, int languageIndex) const
{
    if (languageIndex == 1)
        return textIn(m_swedish, key);
    if (languageIndex >= 2 && languageIndex < m_list.count()) {
        const QString fileName = m_list.fileNames.value(languageIndex);
        // Reuses the loaded file only when it is the active one with the same name. Any other file
        // is read afresh into a local FileLanguage for this one lookup.
        if (m_active == &m_file && m_file.fileName() == fileName)
            return textIn(m_file, key);
        FileLanguage other;
        // A file that fails to load falls through to English without a message.
        if (other.load(fileName) == FileLanguage::LoadResult::Loaded)
            return textIn(other, key);
    }
    return textIn(m_english, key);
}

// Example: "%1 of %2%%" with {"3","10"} gives "3 of 10%". "%0" with {"a","b"} gives "a b ". "%3"
// with two arguments stays "%3".
QString Languages::formatText(const QString &text, const QStringList &arguments)
{
    QString result;
    result.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (i + 1 >= n)
            break; // a lone "%" at the end has nothing to introduce
        const QChar next = text.at(i + 1);
        if (next.unicode() < '0' || next.unicode() > '9') {
            result += next; // "%%" gives "%", "%x" gives "x"
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // Takes every digit after "%", so "%12" means argument 12, not argument 1 followed by "2".
        while (end < n && text.at(end).unicode() >= '0' && text.at(end).unicode() <= '9')
            ++end;
        const QString digits = text.mid(i + 1, end - i - 1);
        bool ok = false;
        const int k = digits.toInt(&ok);
        // The digits are all decimal here, so toInt fails only when they overflow an int; they are
        // then copied without the "%".
        if (!ok) {
            result += digits;
        } else if (k == 0) {
            for (const QString &argument : arguments)
                result += argument + QLatin1Char(' ');
        } else if (k <= arguments.size()) {
            result += arguments.at(k - 1);
        } else {
            result += QLatin1Char('%') + digits;
        }
        // Resumes after the last digit once the loop's ++i runs.
        i = end - 1;
    }
    return result;
}

// Example: "a~~b~c~~~d" becomes "a", a line break, "b~c", a line break and "~d", since each pair
// is taken from the left.
QString Languages::expandLineBreaks(const QString &text)
{
    // Most texts hold no pair and are returned as they are.
    if (!text.contains(QStringLiteral("~~")))
        return text;
    QString result;
    result.reserve(text.size());
    bool pendingTilde = false;
    for (QChar c : text) {
        if (c == QLatin1Char('~')) {
            if (pendingTilde) {
                result += QStringLiteral("\r\n");
                pendingTilde = false;
            } else {
                pendingTilde = true;
            }
            continue;
        }
        // A pending "~" followed by another character was a single tilde and is written before
        // that character.
        if (pendingTilde) {
            result += QLatin1Char('~');
            pendingTilde = false;
        }
        result += c;
    }
    // A single "~" at the very end is still pending and must be written out.
    if (pendingTilde)
        result += QLatin1Char('~');
    return result;
}

// Example: month 13 or 0 gives "<###13###>" or "<###0###>" rather than reading outside the array.
QString Languages::nameOf(const char *const keys[], int count, int index) const
{
    if (index < 1 || index > count)
        return QStringLiteral("<###%1###>").arg(index);
    return langText(QLatin1StringView(keys[index - 1]));
}

QString Languages::longMonthName(int month) const { return nameOf(longMonthKeys, 12, month); }
QString Languages::shortMonthName(int month) const { return nameOf(shortMonthKeys, 12, month); }
QString Languages::longDayName(int day) const { return nameOf(longDayKeys, 7, day); }
QString Languages::shortDayName(int day) const { return nameOf(shortDayKeys, 7, day); }
QString Languages::zodiacName(int sign) const { return nameOf(zodiacKeys, 12, sign); }
QString Languages::animalName(int animal) const { return nameOf(animalKeys, 12, animal); }
// Polarity and buttons are counted from 0 by their callers, hence the +1 before the 1-based
// nameOf.
QString Languages::polarityName(int polarity) const { return nameOf(polarityKeys, 2, polarity + 1); }
QString Languages::buttonCaption(int button) const { return nameOf(buttonKeys, 8, button + 1); }

QString Languages::elementName(int element) const
{
    if (element < 1 || element > 5)
        return QStringLiteral("<##Invalid element %1##>").arg(element);
    return langText(QLatin1StringView(elementKeys[element - 1]));
}

// `text` supplies each translated description, so one switch builds the filters in the active
// language or in the language of any index.
QString Languages::fileDialogFilter(int kind, const std::function<QString(const QString &)> &text) const
{
    const auto entry = [&](const char *key, const QStringList &patterns) {
        return qtNameFilter(text(QLatin1StringView(key)), patterns);
    };
    const auto listEntry = [&](const ListFileKindInfo &info) {
        return entry(info.filterKey, {QLatin1Char('*') + QLatin1StringView(info.extension)});
    };
    const QString all = entry("FILTER_All", {QStringLiteral("*.*")});
    QStringList filters;
    switch (kind) {
    // The kinds table is read with kind number minus one.
    case 0: filters = {listEntry(listFileKinds()[ListFileKind::Native - 1])}; break;
    case 1: filters = {entry("FILTER_Lng", {QStringLiteral("*.lng")})}; break;
    case 2:
    case 4:
        // Calendars are written, never read: only the save dialog offers them.
        for (const ListFileKindInfo &info : listFileKinds()) {
            // Kind 2 keeps only the readable kinds and kind 4 keeps every kind, both in table
            // order.
            if (info.readable || kind == 4)
                filters.append(listEntry(info));
        }
        break;
    case 3: filters = {entry("FILTER_Txt", {QStringLiteral("*.txt")})}; break;
    // Sounds and name-day files also offer the all-files filter as a second choice.
    case 5: filters = {entry("FILTER_Wav", {QStringLiteral("*.wav")}), all}; break;
    case 6: filters = {entry("FILTER_Ini", {QStringLiteral("*.ini")}), all}; break;
    case 7:
        // The picture descriptions are fixed English texts, not looked up. Each description's
        // trailing group is rebuilt from the pattern list, so the JPEG filter matches all four
        // extensions.
        filters = {qtNameFilter(QStringLiteral("Bitmap (*.bmp,*.dib)"), {QStringLiteral("*.bmp"), QStringLiteral("*.dib")}),
                   qtNameFilter(QStringLiteral("CompuServe Graphics Interchange (*.gif)"), {QStringLiteral("*.gif")}),
                   qtNameFilter(QStringLiteral("JPEG - JFIF Compliant (*.jpg,*.jpeg)"),
                                {QStringLiteral("*.jpg"), QStringLiteral("*.jif"), QStringLiteral("*.jpe"),
                                 QStringLiteral("*.jpeg")}),
                   qtNameFilter(QStringLiteral("Portable Network Graphics (*.png)"), {QStringLiteral("*.png")})};
        break;
    case 8: filters = {all}; break;
    default: break;
    }
    // ";;" is the separator Qt's file dialogs take between filters. An unknown kind leaves the
    // list empty and gives an empty string.
    return filters.join(QStringLiteral(";;"));
}

QString Languages::fileDialogFilter(int kind) const
{
    return fileDialogFilter(kind, [this](const QString &key) { return langText(key); });
}

QString Languages::fileDialogFilterIn(int kind, int languageIndex) const
{
    return fileDialogFilter(kind, [this, languageIndex](const QString &key) { return langTextIn(key, languageIndex); });
}

QString Languages::guideFileName(const QString &programFolder) const
{
    // The suffix is looked up in the active language, so a change of language changes which guide
    // file is named.
    return QDir(programFolder).filePath(QStringLiteral("Vornelle") + langText(QStringLiteral("TEXT_Suffix"))
                                        + QStringLiteral(".pdf"));
}

void Languages::activate(const Language &language, bool retranslate)
{
    // Only repoints m_active. Windows re-translate only when retranslate is set, so
    // checkLanguageFile's temporary switches stay unseen.
    m_active = &language;
    if (retranslate)
        emit languageChanged();
}

void Languages::setLanguage(int index, Messenger &messenger)
{
    // The count leaves out the two built-in entries and never goes below zero.
    DEBUG_LOG(QStringLiteral("Number of language files: %1").arg(qMax<qsizetype>(0, m_list.count() - 2)));
    // Swedish is built in and cannot fail to load.
    if (index == 1) {
        activate(m_swedish, true);
        m_index = 1;
    } else if (index >= 2 && index < m_list.count()) {
        const QString fileName = m_list.fileNames.value(index);
        DEBUG_LOG(QStringLiteral("Loading language file '%1'...").arg(fileName));
        // These two messages come from the English table: the file that should have given the
        // texts is the one that failed.
        switch (m_file.load(fileName)) {
        case FileLanguage::LoadResult::Loaded:
            activate(m_file, true);
            m_index = index;
            break;
        case FileLanguage::LoadResult::FileNotFound:
            messenger.showWarning(formatText(textIn(m_english, QStringLiteral("MSG_FileNotAccessible")),
                                             {escapeAmpersands(fileName)}));
            DEBUG_LOG(QStringLiteral("Language file not found - use default English"));
            activate(m_english, true);
            // After a failure m_index is 0, so languageIndex() reports English rather than the
            // file that failed.
            m_index = 0;
            break;
        case FileLanguage::LoadResult::NotALanguageFile:
            messenger.showWarning(formatText(textIn(m_english, QStringLiteral("MSG_NotALanguageFile")),
                                             {escapeAmpersands(fileName)}));
            activate(m_english, true);
            m_index = 0;
            break;
        }
    } else {
        // Index 0, negative indexes and indexes at or past the list's end all give English.
        activate(m_english, true);
        m_index = 0;
    }
    DEBUG_LOG(QStringLiteral("Language set to '%1'").arg(m_active->language()));
}

void Languages::chooseLanguage(const LanguageSettings &settings, Messenger &messenger)
{
    bool consistent = true;
    m_list = LanguageList::fromRegistryValues(settings.languageFileValues, &consistent);
    // Values that cannot be split are already left out of m_list. The message only reports them,
    // in a fixed English text.
    if (!consistent) {
        messenger.showError(QStringLiteral("The \"Language Files\" Registry section has incorrect number of values. "
                                           "Please correct them!"));
    }
    int index = settings.languageIndex;
    // An index equal to the count passes this test; setLanguage then treats it as out of range and
    // uses English.
    if (index < 0 || index > m_list.count())
        index = 0;
    setLanguage(index, messenger);
}

const QStringList &Languages::optionalKeys()
{
    // Built once on the first call and kept; C++ initialises a function-local static only once,
    // even with concurrent callers.
    static const QStringList keys = [] {
        QStringList names;
        for (const char *key : optionalKeyNames)
            names.append(QString::fromLatin1(key));
        return names;
    }();
    return keys;
}

QStringList Languages::requiredKeys() const
{
    // Compared in upper case because table keys match without regard to case. The result keeps the
    // English table's spelling and file order.
    QSet<QString> notRequired;
    for (const char *key : builtInOnlyKeys)
        notRequired.insert(QString::fromLatin1(key).toUpper());
    for (const QString &key : optionalKeys())
        notRequired.insert(key.toUpper());
    QStringList keys;
    // The English table's keys are the full set from which the exclusions are taken.
    for (const QString &key : m_english.table().keys()) {
        if (!notRequired.contains(key.toUpper()))
            keys.append(key);
    }
    return keys;
}

// Swaps m_active to the message language without re-translating, runs the const check, whose
// messages all go through langText or fixed text, then restores the language that was active.
LanguageFileCheck Languages::checkLanguageFile(const QString &fileName, int messageLanguage, Messenger &messenger)
{
    // The messages speak the language asked for, the message dialog's buttons included.
    const Language *const current = m_active;
    // Any value other than 1 gives English. The cast gives both branches of ?: the type const
    // Language &.
    activate(messageLanguage == 1 ? static_cast<const Language &>(m_swedish) : m_english, false);
    const LanguageFileCheck result = checkLanguageFile(fileName, messenger);
    activate(*current, false);
    return result;
}

LanguageFileCheck Languages::checkLanguageFile(const QString &fileName, Messenger &messenger) const
{
    LanguageFileCheck result;
    QFile file(fileName);
    // A file that cannot be opened is reported as a wrong format, with the description left empty.
    if (!file.open(QIODevice::ReadOnly)) {
        messenger.showError(langText(QStringLiteral("MSG_WrongFileFormat")));
        return result;
    }
    // Read as the profile functions read it, like the name-day files.
    const IniFile ini = IniFile::fromText(TextCodec::decode8Bit(file.readAll()));
    const QStringList sections = ini.sectionNames();
    // Both zero sections and more than one take this path, with the count filled into the message.
    if (sections.size() != 1) {
        messenger.showWarning(
            formatText(langText(QStringLiteral("MSG_TooManySections")), {QString::number(sections.size())}));
        return result;
    }
    result.description = sections.first();
    DEBUG_LOG(QStringLiteral("Language description: '") + result.description + QLatin1Char('\''));
    // Built once here because both the empty-description case and the missing-keys case show this
    // same message.
    const QString notALanguageFile =
        formatText(langText(QStringLiteral("MSG_NotALanguageFile")), {escapeAmpersands(fileName)});
    // A file whose one section has an empty name is not taken as a language file.
    if (result.description.isEmpty()) {
        messenger.showWarning(notALanguageFile);
        return result;
    }

    const QStringList required = requiredKeys();
    // An empty list would let every file pass, so the check stops with an error instead.
    if (required.isEmpty()) {
        messenger.showError(
            QStringLiteral("Vornelle Language File Check - Error loading language constants into string list."));
        return result;
    }
    const QStringList fileKeys = ini.keyNames(result.description);
    DEBUG_LOG(QStringLiteral("Constants = %1, File's constants = %2").arg(required.size()).arg(fileKeys.size()));

    // Both sides are upper-cased so that "msg_x" in a file matches "MSG_X". Keys the file has
    // beyond the required ones are only logged, never rejected.
    QSet<QString> requiredUpper;
    for (const QString &key : required)
        requiredUpper.insert(key.toUpper());
    QSet<QString> fileUpper;
    for (const QString &key : fileKeys) {
        fileUpper.insert(key.toUpper());
        if (!requiredUpper.contains(key.toUpper()))
            DEBUG_LOG(QStringLiteral("Constant '") + key + QStringLiteral("' not used."));
    }
    QStringList missing;
    // The missing keys are listed in the English table's order and spelling.
    for (const QString &key : required) {
        if (!fileUpper.contains(key.toUpper()))
            missing.append(key);
    }
    if (!missing.isEmpty()) {
        // Example: 300 required keys and a file of 298 keys, one of them extra, give found 298,
        // missing 3 and total 300.
        DetailsInfo details;
        details.found = static_cast<int>(fileKeys.size());
        details.missing = static_cast<int>(missing.size());
        details.total = static_cast<int>(required.size());
        details.heading = langText(QStringLiteral("DETAILS_MessageCaption"));
        // Joined with CR LF, one missing key per line in the details.
        details.missingList = missing.join(QStringLiteral("\r\n"));
        messenger.showMessageFormWithDetails(notALanguageFile, MessageKind::Warning, MessageButton::OK, details);
        return result;
    }
    // valid is set only here. Every earlier return leaves it false, though the description may
    // already be filled.
    result.valid = true;
    return result;
}
