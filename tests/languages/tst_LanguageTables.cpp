/*
 * Checks the built-in English and Swedish tables against each other, against the resource files
 * and against the source code. Tables come from Languages (english(), swedish()), or are parsed
 * straight from resources/languages by tableFile. The checks cover equal key sets and counts per
 * prefix, and every quoted key in src being present in both tables. They also check that
 * translations keep placeholders, CRLF breaks and the & mark, and that Template.lng lists the
 * required keys in order with the English texts. Finally, some fixed English texts must stay as
 * they are, and no text may be empty.
 */
#include "languages/Languages.h"
#include "languages/LanguageTable.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
QString tablePath(const QString &name)
{
    return QStringLiteral(VORNELLE_SOURCE_DIR "/resources/languages/") + name;
}

LanguageTable tableFile(const QString &name)
{
    return LanguageTable::fromText(QString::fromUtf8(TestSupport::readFile(tablePath(name))));
}

// A set drops duplicates, so comparing its size with keys().size() shows whether any key appears
// twice.
QSet<QString> keySet(const LanguageTable &table)
{
    const QStringList keys = table.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

// The placeholders of a text: %1, %2, ... and %%.
QStringList placeholdersOf(const QString &text)
{
    // Both "%1" and "%%" are collected, and repeats are dropped before sorting. So "%2 of %1, %1"
    // and "%1 %2" give the same list, and a translation may reorder or repeat placeholders.
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|%)"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.removeDuplicates();
    found.sort();
    return found;
}

// A quoted literal in the sources counts as a key only when one of these 32 names stands before
// its underscore, as in "MONTH_MayLong".
const char *const prefixes[] = {"ABOUT",   "ADDITEM", "ANIMAL",   "BUTTON",    "COLUMN",  "CONGRAT", "COUNTRY",
                                "DETAILS", "DISK",    "EDITLANG", "ELEMENT",   "EXAMPLE", "FILEINFO", "FILENAME",
                                "FILTER",  "LANGUAGE", "MAIN",    "MONTH",     "MSG",     "NAMES",   "OPTIONS",
                                "POLARITY", "PROPERTY", "REMINDER", "REPLACE", "SEARCHDAY", "TAB",   "TEXT",
                                "TITLE",   "WEBUPD",  "WEEKDAY",  "ZODIAC"};
} // namespace

class tst_LanguageTables : public QObject
{
    Q_OBJECT
private slots:
    void bothTablesHoldTheSameKeys();
    void groupSizes_data();
    void groupSizes();
    void everyKeyInTheCodeIsInBothTables();
    void translationsKeepPlaceholdersAndLineBreaks();
    void templateHoldsTheRequiredKeysWithTheEnglishTexts();
    void englishTextsOthersRelyOn_data();
    void englishTextsOthersRelyOn();
    void noTextIsEmpty();
};

void tst_LanguageTables::bothTablesHoldTheSameKeys()
{
    Languages languages;
    const QSet<QString> english = keySet(languages.english().table());
    const QSet<QString> swedish = keySet(languages.swedish().table());
    // The 492 keys of the program and the optional ones added since.
    const qsizetype optional = Languages::optionalKeys().size();
    // Subtracting the optional keys keeps the figure 492 fixed as optional keys are added.
    // Counting keys() as well as the set catches a key listed twice.
    QCOMPARE(english.size() - optional, 492);
    QCOMPARE(languages.english().table().keys().size() - optional, 492); // no key twice
    QCOMPARE(languages.swedish().table().keys().size() - optional, 492);
    // Both differences must be empty, so each table has exactly the other's keys.
    QCOMPARE(swedish - english, QSet<QString>());
    QCOMPARE(english - swedish, QSet<QString>());
    for (const QString &key : Languages::optionalKeys())
        QVERIFY2(english.contains(key), qPrintable(key));
}

void tst_LanguageTables::groupSizes_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("count");
    // The 32 counts add up to 492, the total checked in bothTablesHoldTheSameKeys, so every
    // non-optional key carries one of these prefixes. For example, MAIN 98 plus OPTIONS 93 plus
    // MSG 59 make 250 of them.
    const std::pair<const char *, int> groups[] = {
        {"ABOUT", 5},    {"ADDITEM", 4},   {"ANIMAL", 12},  {"BUTTON", 12},   {"COLUMN", 6},   {"CONGRAT", 1},
        {"COUNTRY", 9},  {"DETAILS", 4},   {"DISK", 2},     {"EDITLANG", 3},  {"ELEMENT", 5},  {"EXAMPLE", 3},
        {"FILEINFO", 4}, {"FILENAME", 1},  {"FILTER", 10},  {"LANGUAGE", 2},  {"MAIN", 98},    {"MONTH", 24},
        {"MSG", 59},     {"NAMES", 3},     {"OPTIONS", 93}, {"POLARITY", 2},  {"PROPERTY", 11}, {"REMINDER", 9},
        {"REPLACE", 5},  {"SEARCHDAY", 18}, {"TAB", 8},     {"TEXT", 33},     {"TITLE", 7},    {"WEBUPD", 13},
        {"WEEKDAY", 14}, {"ZODIAC", 12}};
    for (const auto &[prefix, count] : groups)
        QTest::newRow(prefix) << QString::fromLatin1(prefix) << count;
}

void tst_LanguageTables::groupSizes()
{
    QFETCH(QString, prefix);
    QFETCH(int, count);
    Languages languages;
    int found = 0;
    for (const QString &key : languages.english().table().keys())
        found += key.startsWith(prefix + QLatin1Char('_')) && !Languages::optionalKeys().contains(key) ? 1 : 0;
    QCOMPARE(found, count);
}

void tst_LanguageTables::everyKeyInTheCodeIsInBothTables()
{
    QStringList alternatives;
    for (const char *prefix : prefixes)
        alternatives.append(QString::fromLatin1(prefix));
    // The pattern reads "((?:ABOUT|ADDITEM|…)_[A-Za-z0-9]+)" inside quotes, and group 1 is the key
    // without the quotes. Only keys written whole as one literal are found, so a key put together
    // at run time is not checked.
    const QRegularExpression literal(QStringLiteral("\"((?:%1)_[A-Za-z0-9]+)\"").arg(alternatives.join(QLatin1Char('|'))));

    Languages languages;
    QSet<QString> codeKeys;
    QStringList missing;
    QDirIterator files(QStringLiteral(VORNELLE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString source = QString::fromUtf8(TestSupport::readFile(path));
        for (const QRegularExpressionMatch &match : literal.globalMatch(source)) {
            const QString key = match.captured(1);
            codeKeys.insert(key);
            // Each entry names the key and the file, relative to the source root, where it was
            // found.
            if (!languages.english().table().contains(key) || !languages.swedish().table().contains(key))
                missing.append(key + QStringLiteral(" in ") + QDir(QStringLiteral(VORNELLE_SOURCE_DIR)).relativeFilePath(path));
        }
    }
    // The walk sees the keys the code uses (not an empty match).
    QVERIFY(codeKeys.contains(QStringLiteral("MONTH_MayLong")));
    QVERIFY(codeKeys.contains(QStringLiteral("MSG_FileNotFound")));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void tst_LanguageTables::translationsKeepPlaceholdersAndLineBreaks()
{
    // Both tables are parsed from the resource files rather than taken from Languages, so the
    // files themselves are compared. Only English keys are walked. A key absent from Swedish gives
    // "" there, which is reported unless the English text has no placeholder, no break and no &.
    // For &, only its presence is compared.
    const LanguageTable raw = tableFile(QStringLiteral("Swedish.lng"));
    const LanguageTable english = tableFile(QStringLiteral("English.lng"));
    QStringList differing;
    for (const QString &key : english.keys()) {
        const QString englishText = english.text(key);
        const QString swedishText = raw.text(key);
        if (placeholdersOf(englishText) != placeholdersOf(swedishText)
            || englishText.count(QStringLiteral("\r\n")) != swedishText.count(QStringLiteral("\r\n"))
            || englishText.contains(QLatin1Char('&')) != swedishText.contains(QLatin1Char('&')))
            differing.append(key);
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral(", "))));
}

void tst_LanguageTables::templateHoldsTheRequiredKeysWithTheEnglishTexts()
{
    Languages languages;
    const LanguageTable templateTable = tableFile(QStringLiteral("Template.lng"));
    const QStringList required = languages.requiredKeys();
    // The key lists are compared as lists, so the template's key order and letter case must match
    // requiredKeys() too.
    QCOMPARE(templateTable.keys(), required);
    for (const QString &key : required)
        QCOMPARE(templateTable.text(key), languages.english().text(key));
}

void tst_LanguageTables::englishTextsOthersRelyOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("check box") << "TEXT_DontShowNextTime" << "Don't show this message next time";
    QTest::newRow("found") << "DETAILS_FoundCaption" << "Constants found in the file (incl. invalid): %1";
    QTest::newRow("total") << "DETAILS_TotalCaption" << "Constants used in Vornelle: %1";
    QTest::newRow("sections") << "MSG_TooManySections"
                              << "There are %1 sections in the \"language\" file. Please change to ONE section if you "
                                 "want to use the file.";
    // langText gives the text with %1 and %2 unfilled and %% still doubled.
    QTest::newRow("percent") << "WEBUPD_PercentComplete" << "%1%% of %2 completed";
    QTest::newRow("suffix") << "TEXT_Suffix" << "En";
    QTest::newRow("replace all") << "REPLACE_ReplaceAllCaption" << "Yes to &All";
    QTest::newRow("no country") << "OPTIONS_CountryNone" << "<no country>";
}

void tst_LanguageTables::englishTextsOthersRelyOn()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    // A new Languages is expected to start in English, which these texts rely on.
    QCOMPARE(Languages().langText(key), text);
}

void tst_LanguageTables::noTextIsEmpty()
{
    Languages languages;
    QStringList empty;
    for (const LanguageTable *table : {&languages.english().table(), &languages.swedish().table()}) {
        for (const QString &key : table->keys()) {
            // text() gives back the key for an empty text, so a text equal to its key marks an
            // empty one. A text that really equals its own key would be listed as well.
            if (table->text(key) == key)
                empty.append(key);
        }
    }
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_LanguageTables)
#include "tst_LanguageTables.moc"
