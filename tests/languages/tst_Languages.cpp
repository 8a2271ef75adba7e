/*
 * Tests the Languages class: placeholder and line-break helpers, text lookup by key in the
 * built-in English and Swedish and in language files, name tables, file-dialog filters, and
 * switching language with setLanguage or chooseLanguage. Each language file is written into the
 * shared temporary directory m_dir with languageFile. It is then registered by passing a
 * description, a U+001F character and the path to LanguageList::fromRegistryValues, which places
 * it after the two built-in entries, so the first file has index 2. Problems during a switch go to
 * a RecordingMessenger, whose records the tests inspect, and each switch shown here emits
 * languageChanged exactly once.
 */
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A language file holding only the given KEY=text lines under the section [Deutsch].
static QByteArray languageFile(const QByteArray &lines)
{
    // Callers' lines are appended unchanged, so they must bring their own CRLF endings to match
    // the header lines.
    return "; test language\r\n[Deutsch]\r\n" + lines;
}

class tst_Languages : public QObject
{
    Q_OBJECT
private slots:
    void formatText_data();
    void formatText();
    void formatTextWithoutArguments();
    void expandLineBreaks_data();
    void expandLineBreaks();
    void langTextInBuiltInLanguages_data();
    void langTextInBuiltInLanguages();
    void fileLanguageFallsBackToEnglishInBrackets();
    void fileLanguageWithoutOptionalKeysShowsPlainEnglish();
    void nameLookups_data();
    void nameLookups();
    void fileDialogFilter_data();
    void fileDialogFilter();
    void fileDialogFilterInSwedish();
    void guideFileNameFollowsTheLanguage();
    void languageListRegistryValues();
    void setLanguageToSwedishRetranslates();
    void setLanguageLoadsAFile();
    void setLanguageWithMissingFileWarnsInEnglish();
    void setLanguageWithNonLanguageFileWarns();
    void chooseLanguage_data();
    void chooseLanguage();
    void chooseLanguageReportsValuesThatCannotBeSplit();
    void langTextInAFileThatIsNotActive();

private:
    // One directory serves every test in the object, so each test writes its own file name; only
    // the chooseLanguage rows rewrite the same choose.lng, one row at a time.
    QTemporaryDir m_dir;
};

void tst_Languages::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // Placeholders are 1-based. A %N with no matching argument stays as written, so "%1 and %2"
    // with only "x" gives "x and %2".
    QTest::newRow("two placeholders") << "%1 and %2" << QStringList{"a", "b"} << "a and b";
    QTest::newRow("one argument for two") << "%1 and %2" << QStringList{"x"} << "x and %2";
    QTest::newRow("percent sign") << "100%%" << QStringList{"x"} << "100%";
    // %0 stands for every argument, each followed by a blank: a and b give "a b " inside the
    // brackets.
    QTest::newRow("zero gives all") << "[%0]" << QStringList{"a", "b"} << "[a b ]";
    // A % before anything but a digit, % or 0 is dropped and the character kept.
    QTest::newRow("other character") << "%a%-" << QStringList{} << "a-";
    QTest::newRow("repeated and reversed") << "%2%1%2" << QStringList{"a", "b"} << "bab";
    // Digits are read greedily, so %10 picks the tenth argument rather than the first followed by
    // 0.
    QTest::newRow("two digits") << "%10!" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"} << "ten!";
    QTest::newRow("two digits above the count") << "%12" << QStringList{"a"} << "%12";
    // A number too large to be an index loses its % like any other character, whereas %12 in the
    // row above, merely above the count, stays intact.
    QTest::newRow("too large a number") << "%99999999999x" << QStringList{"a"} << "99999999999x";
    QTest::newRow("lone percent at the end") << "50%" << QStringList{"a"} << "50";
    // Substituted text is not scanned again, so an argument that looks like a placeholder survives
    // as it is.
    QTest::newRow("argument holding a placeholder") << "%1" << QStringList{"%2"} << "%2";
}

void tst_Languages::formatText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(Languages::formatText(text, arguments), expected);
}

void tst_Languages::formatTextWithoutArguments()
{
    // With no argument list at all, the text comes back untouched, and even %% is not collapsed.
    QCOMPARE(Languages::formatText(QStringLiteral("100%% of %1")), QStringLiteral("100%% of %1"));
}

void tst_Languages::expandLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Tildes are paired from the left: in a~~~b the first two become CRLF and the third stays, and
    // a lone tilde is never changed.
    QTest::newRow("none") << "a~b" << "a~b";
    QTest::newRow("one pair") << "a~~b" << "a\r\nb";
    QTest::newRow("two pairs") << "a~~~~b" << "a\r\n\r\nb";
    QTest::newRow("three tildes") << "a~~~b" << "a\r\n~b";
    QTest::newRow("trailing single") << "a~" << "a~";
    QTest::newRow("at both ends") << "~~a~~" << "\r\na\r\n";
}

void tst_Languages::expandLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Languages::expandLineBreaks(text), expected);
}

void tst_Languages::langTextInBuiltInLanguages_data()
{
    // Language indexes are positions in the language list: 0 is English and 1 is Swedish.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << 0 << "BUTTON_OK" << "OK";
    // Keys match in any letter case.
    QTest::newRow("English, any case") << 0 << "button_cancel" << "Cancel";
    // Built-in texts come back with real CRLF breaks, while %1 is left for formatText.
    QTest::newRow("English line breaks") << 0 << "MSG_FileNotAccessible"
                                         << "Cannot open the %1 file.\r\n\r\nMake sure a disk is in the drive you specified.";
    QTest::newRow("Swedish") << 1 << "BUTTON_Cancel" << "Avbryt";
    QTest::newRow("Swedish suffix") << 1 << "TEXT_Suffix" << "Sv";
    // A key unknown in every language comes back as itself in angle brackets, whichever language
    // is asked.
    QTest::newRow("unknown key") << 0 << "MSG_NoSuchKey" << "<MSG_NoSuchKey>";
    QTest::newRow("unknown key in Swedish") << 1 << "MSG_NoSuchKey" << "<MSG_NoSuchKey>";
    // An index beyond the list answers in English.
    QTest::newRow("index above the list") << 7 << "BUTTON_Cancel" << "Cancel";
}

void tst_Languages::langTextInBuiltInLanguages()
{
    QFETCH(int, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    Languages languages;
    QCOMPARE(languages.langTextIn(key, language), expected);
    // Only the two built-in indexes are also switched to. There, langText on the active language
    // must agree with langTextIn, which reads a language without switching.
    if (language <= 1) {
        RecordingMessenger messenger;
        languages.setLanguage(language, messenger);
        QCOMPARE(languages.langText(key), expected);
    }
}

void tst_Languages::fileLanguageFallsBackToEnglishInBrackets()
{
    const QString path = m_dir.filePath(QStringLiteral("fallback.lng"));
    // The blanks around &Bearbeiten show that values are trimmed, and main_helpcaption shows that
    // keys in the file match in any case.
    QVERIFY(TestSupport::writeFile(path, languageFile("MAIN_EditCaption=  &Bearbeiten  \r\n"
                                                      "MAIN_ViewCaption=\r\n"
                                                      "main_helpcaption=&Hilfe\r\n")));
    Languages languages;
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Deutsch") + QChar(0x1F) + path}));
    RecordingMessenger messenger;
    languages.setLanguage(2, messenger);
    // A valid file loads without any message.
    QVERIFY(messenger.records.isEmpty());
    // A file language is named by its section header, without the brackets the built-ins carry.
    QCOMPARE(languages.activeLanguage().language(), QStringLiteral("Deutsch"));
    QCOMPARE(languages.langText(QStringLiteral("MAIN_EditCaption")), QStringLiteral("&Bearbeiten"));
    QCOMPARE(languages.langText(QStringLiteral("MAIN_HelpCaption")), QStringLiteral("&Hilfe"));
    // A line with an empty text shows the key; a missing key the English text in angle brackets.
    QCOMPARE(languages.langText(QStringLiteral("MAIN_ViewCaption")), QStringLiteral("MAIN_ViewCaption"));
    QCOMPARE(languages.langText(QStringLiteral("MAIN_FileCaption")), QStringLiteral("<&File>"));
    // A key unknown even in English gives only the key in brackets, exactly as with the built-ins.
    QCOMPARE(languages.langText(QStringLiteral("MSG_NoSuchKey")), QStringLiteral("<MSG_NoSuchKey>"));
}

void tst_Languages::fileLanguageWithoutOptionalKeysShowsPlainEnglish()
{
    const QString path = m_dir.filePath(QStringLiteral("older.lng"));
    QVERIFY(TestSupport::writeFile(path, languageFile("FILTER_Vrn=Vornelle-Datei (*.vrn)\r\n"
                                                      "FILTER_Ics=Kalender (*.ics)\r\n")));
    Languages languages;
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Deutsch") + QChar(0x1F) + path}));
    RecordingMessenger messenger;
    languages.setLanguage(2, messenger);
    QCOMPARE(languages.activeLanguage().language(), QStringLiteral("Deutsch"));
    // TEXT_BirthdayOf is absent from the file, yet its English text comes back plain, without the
    // brackets that a missing required key gets.
    QCOMPARE(languages.langText(QStringLiteral("TEXT_BirthdayOf")), QStringLiteral("%1's birthday"));
    // Kind 4 is the save list: seven filters joined by ";;", as the fileDialogFilter rows below
    // also show.
    const QStringList filters = languages.fileDialogFilter(4).split(QStringLiteral(";;"));
    QCOMPARE(filters.size(), 7);
    QCOMPARE(filters.first(), QStringLiteral("Vornelle-Datei (*.vrn)"));
    QCOMPARE(filters.at(1), QStringLiteral("<Text file (tab delimited) (*.txt)> (*.txt)")); // a required key, in brackets
    // The file lacks a vcf entry, so this optional filter appears in plain English, while the ics
    // entry takes the file's text.
    QCOMPARE(filters.at(5), QStringLiteral("vCard address book (*.vcf)"));
    QCOMPARE(filters.at(6), QStringLiteral("Kalender (*.ics)"));
}

void tst_Languages::nameLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("swedish");
    // Months and week days are numbered from 1, and day 1 is Monday.
    QTest::newRow("January") << "longMonth" << 1 << "January" << "januari";
    QTest::newRow("May long") << "longMonth" << 5 << "May" << "maj";
    QTest::newRow("December") << "longMonth" << 12 << "December" << "december";
    // A month, zodiac or animal number outside 1..12, or a day number outside 1..7, shows as the
    // number between <### and ###> in every language.
    QTest::newRow("month 0") << "longMonth" << 0 << "<###0###>" << "<###0###>";
    QTest::newRow("month 13") << "shortMonth" << 13 << "<###13###>" << "<###13###>";
    QTest::newRow("short September") << "shortMonth" << 9 << "Sep" << "sep";
    QTest::newRow("Monday first") << "longDay" << 1 << "Monday" << "måndag";
    QTest::newRow("Sunday last") << "shortDay" << 7 << "Sun" << "sön";
    QTest::newRow("zodiac 1") << "zodiac" << 1 << "Capricorn" << "Stenbocken";
    QTest::newRow("zodiac 12") << "zodiac" << 12 << "Sagittarius" << "Skytten";
    QTest::newRow("zodiac -1") << "zodiac" << -1 << "<###-1###>" << "<###-1###>";
    QTest::newRow("animal 1") << "animal" << 1 << "Rat" << "Råtta";
    QTest::newRow("animal 10") << "animal" << 10 << "Rooster" << "Tupp";
    QTest::newRow("animal 13") << "animal" << 13 << "<###13###>" << "<###13###>";
    QTest::newRow("element 1") << "element" << 1 << "Metal" << "Metall";
    QTest::newRow("element 5") << "element" << 5 << "Earth" << "Jord";
    // Elements run 1..5, and one out of range has its own marker text.
    QTest::newRow("element 6") << "element" << 6 << "<##Invalid element 6##>" << "<##Invalid element 6##>";
    QTest::newRow("Yin") << "polarity" << 0 << "Yin" << "Yin";
    QTest::newRow("Yang") << "polarity" << 1 << "Yang" << "Yang";
    // Button captions are numbered from 0, and the & marks each caption's keyboard mnemonic.
    QTest::newRow("button Yes") << "button" << 0 << "&Yes" << "&Ja";
    QTest::newRow("button Cancel") << "button" << 6 << "Cancel" << "Avbryt";
    QTest::newRow("button details") << "button" << 7 << "Show &Details" << "Visa &detaljer";
}

void tst_Languages::nameLookups()
{
    QFETCH(QString, lookup);
    QFETCH(int, index);
    QFETCH(QString, english);
    QFETCH(QString, swedish);
    Languages languages;
    RecordingMessenger messenger;
    // The lambda is called again after setLanguage, so the same lookup is checked once in English
    // and once in Swedish.
    const auto name = [&] {
        if (lookup == QLatin1StringView("longMonth"))
            return languages.longMonthName(index);
        if (lookup == QLatin1StringView("shortMonth"))
            return languages.shortMonthName(index);
        if (lookup == QLatin1StringView("longDay"))
            return languages.longDayName(index);
        if (lookup == QLatin1StringView("shortDay"))
            return languages.shortDayName(index);
        if (lookup == QLatin1StringView("zodiac"))
            return languages.zodiacName(index);
        if (lookup == QLatin1StringView("animal"))
            return languages.animalName(index);
        if (lookup == QLatin1StringView("element"))
            return languages.elementName(index);
        if (lookup == QLatin1StringView("polarity"))
            return languages.polarityName(index);
        // Any lookup name not matched above falls to buttonCaption.
        return languages.buttonCaption(index);
    };
    QCOMPARE(name(), english);
    languages.setLanguage(1, messenger);
    QCOMPARE(name(), swedish);
}

void tst_Languages::fileDialogFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    const QString lists = QStringLiteral("Vornelle file (*.vrn);;Text file (tab delimited) (*.txt);;"
                                         "SKV (semicolon delimited) (*.skv);;CSV (comma delimited) (*.csv);;"
                                         "XML file (*.xml);;vCard address book (*.vcf)");
    // Kinds run 0..8, and any other kind gives an empty filter.
    QTest::newRow("native") << 0 << "Vornelle file (*.vrn)";
    QTest::newRow("language") << 1 << "Vornelle language file (*.lng)";
    QTest::newRow("open") << 2 << lists;
    QTest::newRow("text") << 3 << "Text file (*.txt)";
    // The save list is the open list plus an iCalendar entry.
    QTest::newRow("save") << 4 << lists + QStringLiteral(";;iCalendar calendar (*.ics)");
    QTest::newRow("sounds") << 5 << "Sounds (*.wav);;All files (*)";
    QTest::newRow("name days") << 6 << "Ini file (*.ini);;All files (*)";
    QTest::newRow("pictures") << 7
                              << "Bitmap (*.bmp *.dib);;CompuServe Graphics Interchange (*.gif);;"
                                 "JPEG - JFIF Compliant (*.jpg *.jif *.jpe *.jpeg);;Portable Network Graphics (*.png)";
    QTest::newRow("all") << 8 << "All files (*)";
    QTest::newRow("nine") << 9 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_Languages::fileDialogFilter()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    Languages languages;
    QCOMPARE(languages.fileDialogFilter(kind), expected);
}

void tst_Languages::fileDialogFilterInSwedish()
{
    Languages languages;
    // fileDialogFilterIn takes the kind first and the language index second.
    QCOMPARE(languages.fileDialogFilterIn(1, 1), QStringLiteral("Vornelle-språkfil (*.lng)"));
    // Asking in Swedish leaves the active language alone, so fileDialogFilter still answers in
    // English.
    QCOMPARE(languages.fileDialogFilter(1), QStringLiteral("Vornelle language file (*.lng)"));

    // A translation without the pattern in its description still gets one.
    const QString path = m_dir.filePath(QStringLiteral("filters.lng"));
    QVERIFY(TestSupport::writeFile(path, languageFile("FILTER_Txt=Textdatei (nur Text)\r\n")));
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Deutsch") + QChar(0x1F) + path}));
    // setLanguageList alone is enough for fileDialogFilterIn to read the file at index 2, without
    // switching to it.
    QCOMPARE(languages.fileDialogFilterIn(3, 2), QStringLiteral("Textdatei (nur Text) (*.txt)"));
}

void tst_Languages::guideFileNameFollowsTheLanguage()
{
    Languages languages;
    RecordingMessenger messenger;
    // Only the part before .pdf changes with the active language: En for English, Sv for Swedish.
    QCOMPARE(languages.guideFileName(QStringLiteral("/opt/vornelle")), QStringLiteral("/opt/vornelle/VornelleEn.pdf"));
    languages.setLanguage(1, messenger);
    QCOMPARE(languages.guideFileName(QStringLiteral("/opt/vornelle")), QStringLiteral("/opt/vornelle/VornelleSv.pdf"));
}

void tst_Languages::languageListRegistryValues()
{
    // Each stored value joins a description and its file path with this one U+001F character.
    const QString unit(QChar(0x1F));
    const QStringList values{QStringLiteral("Deutsch") + unit + QStringLiteral("/l/de.lng"),
                             QStringLiteral("Suomi") + unit + QStringLiteral("/l/fi.lng")};
    bool consistent = false;
    const LanguageList list = LanguageList::fromRegistryValues(values, &consistent);
    // consistent is true because every value split into a description and a path.
    QVERIFY(consistent);
    // The two built-in languages always lead the list, with empty file names.
    QCOMPARE(list.descriptions, (QStringList{"English", "Svenska", "Deutsch", "Suomi"}));
    QCOMPARE(list.fileNames, (QStringList{"", "", "/l/de.lng", "/l/fi.lng"}));
    // registryValues gives back only the file entries, in the form they were read, so reading and
    // writing round-trip.
    QCOMPARE(list.registryValues(), values);
}

void tst_Languages::setLanguageToSwedishRetranslates()
{
    Languages languages;
    RecordingMessenger messenger;
    QSignalSpy changed(&languages, &Languages::languageChanged);
    languages.setLanguage(1, messenger);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(languages.languageIndex(), 1);
    // For a built-in language, language() gives its name in angle brackets.
    QCOMPARE(languages.activeLanguage().language(), QStringLiteral("<Svenska>"));
    languages.setLanguage(0, messenger);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(languages.activeLanguage().language(), QStringLiteral("<English>"));
    QVERIFY(messenger.records.isEmpty());
}

void tst_Languages::setLanguageLoadsAFile()
{
    const QString path = m_dir.filePath(QStringLiteral("Deutsch.lng"));
    // Windows-1252 bytes, as a file made on Windows has them: "Schließen".
    QVERIFY(TestSupport::writeFile(path, languageFile("BUTTON_Close=Schlie\xDF" "en\r\n")));
    Languages languages;
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Deutsch") + QChar(0x1F) + path}));
    RecordingMessenger messenger;
    QSignalSpy changed(&languages, &Languages::languageChanged);
    languages.setLanguage(2, messenger);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(languages.languageIndex(), 2);
    // The byte 0xDF, written just above, must arrive as the single character ß.
    QCOMPARE(languages.langText(QStringLiteral("BUTTON_Close")), QStringLiteral("Schließen"));
}

void tst_Languages::setLanguageWithMissingFileWarnsInEnglish()
{
    Languages languages;
    RecordingMessenger messenger;
    // Swedish is made active first, to show that the warning is still in English and that a failed
    // load ends in English at index 0, not in the Swedish that was active before.
    languages.setLanguage(1, messenger);
    // The & in the path is doubled in the expected message, as the R&&D below shows.
    const QString path = m_dir.filePath(QStringLiteral("R&D/missing.lng"));
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Gone") + QChar(0x1F) + path}));
    languages.setLanguage(2, messenger);
    QCOMPARE(messenger.records.size(), 1);
    QCOMPARE(messenger.records.first().kind, MessageKind::Warning);
    QCOMPARE(messenger.records.first().text,
             QStringLiteral("Cannot open the %1 file.\r\n\r\nMake sure a disk is in the drive you specified.")
                 .arg(m_dir.filePath(QStringLiteral("R&&D/missing.lng"))));
    QCOMPARE(languages.activeLanguage().language(), QStringLiteral("<English>"));
    QCOMPARE(languages.languageIndex(), 0);
}

void tst_Languages::setLanguageWithNonLanguageFileWarns()
{
    const QString path = m_dir.filePath(QStringLiteral("notes.lng"));
    // The only entry lies before the [Deutsch] header, and the section itself holds nothing.
    QVERIFY(TestSupport::writeFile(path, "; comment\r\n\r\nBUTTON_OK=Gut\r\n[Deutsch]\r\n"));
    Languages languages;
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Notes") + QChar(0x1F) + path}));
    RecordingMessenger messenger;
    languages.setLanguage(2, messenger);
    QCOMPARE(messenger.records.size(), 1);
    QCOMPARE(messenger.lastText(), QStringLiteral("'%1' is not a Vornelle language file.  See the file Template.lng for "
                                                  "further details on the correct contents.")
                                       .arg(path));
    // After the warning, BUTTON_OK still gives the English text.
    QCOMPARE(languages.langText(QStringLiteral("BUTTON_OK")), QStringLiteral("OK"));
}

void tst_Languages::chooseLanguage_data()
{
    // storedIndex is the index read from settings. Any value outside 0..2, negative or too large,
    // falls back to English at index 0 without a message.
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<QString>("activeLanguage");
    QTest::addColumn<int>("index");
    QTest::newRow("English") << 0 << "<English>" << 0;
    QTest::newRow("Swedish") << 1 << "<Svenska>" << 1;
    QTest::newRow("the file") << 2 << "Deutsch" << 2;
    QTest::newRow("one above the last") << 3 << "<English>" << 0;
    QTest::newRow("far above") << 40 << "<English>" << 0;
    QTest::newRow("negative") << -1 << "<English>" << 0;
}

void tst_Languages::chooseLanguage()
{
    QFETCH(int, storedIndex);
    QFETCH(QString, activeLanguage);
    QFETCH(int, index);
    const QString path = m_dir.filePath(QStringLiteral("choose.lng"));
    QVERIFY(TestSupport::writeFile(path, languageFile("BUTTON_OK=Gut\r\n")));
    Languages languages;
    RecordingMessenger messenger;
    // chooseLanguage takes the stored index and the registry values together, builds the list and
    // switches in one call.
    languages.chooseLanguage({storedIndex, {QStringLiteral("Deutsch") + QChar(0x1F) + path}}, messenger);
    QVERIFY(messenger.records.isEmpty());
    QCOMPARE(languages.activeLanguage().language(), activeLanguage);
    QCOMPARE(languages.languageIndex(), index);
    // The list always holds the two built-ins plus the one file, whatever index was stored.
    QCOMPARE(languages.languageList().count(), 3);
}

void tst_Languages::chooseLanguageReportsValuesThatCannotBeSplit()
{
    const QString path = m_dir.filePath(QStringLiteral("split.lng"));
    QVERIFY(TestSupport::writeFile(path, languageFile("BUTTON_OK=Gut\r\n")));
    Languages languages;
    RecordingMessenger messenger;
    // The first value has no U+001F to split on, so only the second becomes index 2.
    languages.chooseLanguage({2, {QStringLiteral("no separator here"), QStringLiteral("Deutsch") + QChar(0x1F) + path}},
                             messenger);
    QCOMPARE(messenger.records.size(), 1);
    QCOMPARE(messenger.records.first().kind, MessageKind::Error);
    // One Error about the count of values is reported, not one for each bad value.
    QCOMPARE(messenger.records.first().text,
             QStringLiteral("The \"Language Files\" Registry section has incorrect number of values. "
                            "Please correct them!"));
    // The readable entry is still used.
    QCOMPARE(languages.langText(QStringLiteral("BUTTON_OK")), QStringLiteral("Gut"));
}

void tst_Languages::langTextInAFileThatIsNotActive()
{
    const QString path = m_dir.filePath(QStringLiteral("other.lng"));
    QVERIFY(TestSupport::writeFile(path, languageFile("BUTTON_OK=Gut\r\n")));
    Languages languages;
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Deutsch") + QChar(0x1F) + path}));
    QCOMPARE(languages.langTextIn(QStringLiteral("BUTTON_OK"), 2), QStringLiteral("Gut"));
    // A key the file lacks gives the English text in brackets, as it does for the active language.
    QCOMPARE(languages.langTextIn(QStringLiteral("BUTTON_Cancel"), 2), QStringLiteral("<Cancel>"));
    // The lookup does not change the language in use.
    QCOMPARE(languages.langText(QStringLiteral("BUTTON_OK")), QStringLiteral("OK"));
}

// Runs the tests with a core application and no GUI; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_Languages)
#include "tst_Languages.moc"
