/*
 * Tests TDefaultSettings against hive files read and written through RegistryStore. loaded()
 * builds a fresh store and record and calls ReadSettings. Values go back to the hive with
 * WriteSettings, which also takes the language index and the list of language files. The tests
 * cover the defaults of an empty account, the range rules applied on load and in setters, and
 * derived getters for link colours, underlining and person reminders. They also run a full
 * write-and-read round trip and check which values a save writes, deletes or skips.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "languages/LanguageList.h"
#include "settings/RegistryStore.h"
#include "settings/TDefaultSettings.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;
using TestSupport::readFile;
using TestSupport::writeFile;

class tst_TDefaultSettings : public QObject
{
    Q_OBJECT

    LogCapture m_log;
    // A fixed date means every RegistryStore built here sees the same day on every run.
    Clock m_clock{QDate(2026, 3, 14)};
    // Recreated in init, so each test function gets its own empty folder.
    std::unique_ptr<QTemporaryDir> m_folder;

    QString hivePath() const { return m_folder->filePath(QStringLiteral("Vornelle.reg")); }
    // Name day files are looked up in this folder (see nameDayFileDefault).
    QString programFolder() const { return m_folder->filePath(QStringLiteral("bin")); }
    void writeHive(const QString &body) { QVERIFY(writeFile(hivePath(), hiveText(body))); }

    // Every call builds a new store and record, so it reads the hive file as it is at that moment;
    // the store is destroyed when the function returns.
    TDefaultSettings loaded()
    {
        RegistryStore store(hivePath(), m_clock);
        TDefaultSettings settings(programFolder());
        settings.ReadSettings(store);
        return settings;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // The program folder exists from the start but stays empty, so no default name day file is
        // found unless a test writes one.
        QDir().mkpath(programFolder());
        // Cleared so each test sees only its own log lines.
        m_log.clear();
    }

    void freshAccountHasEveryDefault()
    {
        // With no hive file ReadSettings must leave every value equal to a newly constructed
        // record; the getters below spell those defaults out.
        const TDefaultSettings s = loaded();
        QCOMPARE(s, TDefaultSettings(programFolder()));
        QCOMPARE(s.GetSaveSettings(), true);
        QCOMPARE(s.GetExecuteDaily(), true);
        QCOMPARE(s.GetDialogAtStartup(), true);
        QCOMPARE(s.GetRemindEverybody(), false);
        QCOMPARE(s.GetRemindPersons(), false);
        QCOMPARE(s.GetUseHoverLinkColor(), false);
        QCOMPARE(s.GetReminderFileWarning(), true);
        QCOMPARE(s.GetReminderFileWarningAnswer(), true);
        QCOMPARE(s.GetOpenRecentFile(), false);
        QCOMPARE(s.GetUseEmailLinks(), true);
        QCOMPARE(s.GetShowNameDays(), false);
        QCOMPARE(s.GetOverdueAtStartup(), false);
        QCOMPARE(s.GetPlayCongratSound(), false);
        QCOMPARE(s.GetPlayReminderSound(), false);
        QCOMPARE(s.GetUseRecycleBin(), true);
        QCOMPARE(s.GetShowReminderFileQuestion(), true);
        QCOMPARE(s.GetReminderFileAnswer(), true);
        QCOMPARE(s.GetReportSortAscending(), true);
        QCOMPARE(s.GetDefaultBackground(), true);
        QCOMPARE(s.GetBackgroundStretched(), true);
        QCOMPARE(s.GetShowCalendarWarning(), true);
        QCOMPARE(s.GetDaysInAdvance(), 7);
        QCOMPARE(s.GetDaysOverdue(), 2);
        QCOMPARE(s.GetUnderlineMode(), 0);
        QCOMPARE(s.GetCountry(), 0);
        QCOMPARE(s.GetHistoryCount(), 4);
        QCOMPARE(s.GetSortDate(), 1);
        QCOMPARE(s.GetTranslucency(), 0);
        QCOMPARE(s.GetReportSortColumn(), 0);
        QCOMPARE(s.GetTextColor(), 0x0000FFFF);
        QCOMPARE(s.GetShadowColor(), 0);
        // Link colour getters take a fallback colour. Use Email is on by default, so the link and
        // visited colours come back; the hover colour has a switch of its own.
        QCOMPARE(s.GetLinkColor(1), 0x0000FFFF);
        QCOMPARE(s.GetVisitedLinkColor(1), 0x00FF0000);
        QCOMPARE(s.GetHoverLinkColor(1), 1); // hover colour off by default
        // A true second argument asks for the built-in default, which ignores the switch, so 0x80
        // comes back instead of the fallback 1.
        QCOMPARE(s.GetHoverLinkColor(1, true), 0x00000080);
        QCOMPARE(s.GetExecuteTime(), 0.0);
        QCOMPARE(s.GetCongratSoundFile(), QString());
        QCOMPARE(s.GetReminderSoundFile(), QString());
        QCOMPARE(s.GetRecentFile(), QString());
        QCOMPARE(s.GetCustomColors(), QString());
        QCOMPARE(s.GetNameDayFile(), QString());
        QCOMPARE(s.GetUserBackground(), QString());
        // Reading alone never creates the hive file.
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    // Passing true to a getter returns the built-in default whatever was loaded. For example, the
    // stored Days 0000000a reads back as 10, but as 7 in default mode.
    void defaultModeIgnoresTheCurrentValue()
    {
        writeHive(QStringLiteral("[General]\n\"Save Settings\"=dword:00000000\n\"Recent File\"=\"/a.vrn\"\n"
                                 "[Reminder]\n\"Days\"=dword:0000000a\n"
                                 "[Reminder\\Dialog]\n\"Text Color\"=dword:00000001\n"));
        const TDefaultSettings s = loaded();
        QCOMPARE(s.GetSaveSettings(), false);
        QCOMPARE(s.GetSaveSettings(true), true);
        QCOMPARE(s.GetDaysInAdvance(), 10);
        QCOMPARE(s.GetDaysInAdvance(true), 7);
        QCOMPARE(s.GetTextColor(), 1);
        QCOMPARE(s.GetTextColor(true), 0x0000FFFF);
        QCOMPARE(s.GetRecentFile(), QStringLiteral("/a.vrn"));
        QCOMPARE(s.GetRecentFile(true), QString());
    }

    // Each row stores one dword and names the getter to read. Days and Days Overdue are clamped
    // into 1..60, History Files outside 0..10 falls back to 4 rather than being clamped, and
    // Underline outside 0..2 becomes 2. Sort Date outside 1..3 becomes 1, Translucent 95 becomes 0
    // while 90 is kept, Column Sort 2 becomes 0, and Country is taken as stored.
    void outOfRangeNumbersLoadCorrected_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("days 0") << "Reminder" << "Days" << 0 << 1;
        QTest::newRow("days 365") << "Reminder" << "Days" << 365 << 60;
        QTest::newRow("days 60") << "Reminder" << "Days" << 60 << 60;
        QTest::newRow("days overdue -3") << "Reminder" << "Days Overdue" << -3 << 1;
        QTest::newRow("days overdue 61") << "Reminder" << "Days Overdue" << 61 << 60;
        QTest::newRow("history 11") << "General" << "History Files" << 11 << 4;
        QTest::newRow("history -1") << "General" << "History Files" << -1 << 4;
        QTest::newRow("history 0") << "General" << "History Files" << 0 << 0;
        QTest::newRow("history 10") << "General" << "History Files" << 10 << 10;
        QTest::newRow("underline 7") << "Reminder\\Dialog" << "Underline" << 7 << 2;
        QTest::newRow("underline -1") << "Reminder\\Dialog" << "Underline" << -1 << 2;
        QTest::newRow("underline 1") << "Reminder\\Dialog" << "Underline" << 1 << 1;
        QTest::newRow("sort date 0") << "General" << "Sort Date" << 0 << 1;
        QTest::newRow("sort date 4") << "General" << "Sort Date" << 4 << 1;
        QTest::newRow("sort date 3") << "General" << "Sort Date" << 3 << 3;
        QTest::newRow("translucent 95") << "Reminder\\Dialog" << "Translucent" << 95 << 0;
        QTest::newRow("translucent 90") << "Reminder\\Dialog" << "Translucent" << 90 << 90;
        QTest::newRow("column sort 2") << "General\\Report" << "Column Sort" << 2 << 0;
        QTest::newRow("column sort 1") << "General\\Report" << "Column Sort" << 1 << 1;
        QTest::newRow("country unknown kept") << "General" << "Country" << 77 << 77;
    }
    void outOfRangeNumbersLoadCorrected()
    {
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(qint32, stored);
        QFETCH(qint32, expected);
        // Casting to unsigned writes a negative number as its eight-digit two's complement: -3 is
        // written as fffffffd, the way a dword holds it.
        writeHive(QStringLiteral("[%1]\n\"%2\"=dword:%3\n").arg(section, name).arg(static_cast<quint32>(stored), 8, 16, QLatin1Char('0')));
        const TDefaultSettings s = loaded();
        // All getters are read into one table so a row only needs the value name to pick its
        // getter; no two of these names repeat.
        const QHash<QString, qint32> got = {
            {"Days", s.GetDaysInAdvance()},       {"Days Overdue", s.GetDaysOverdue()},
            {"History Files", s.GetHistoryCount()}, {"Underline", s.GetUnderlineMode()},
            {"Sort Date", s.GetSortDate()},       {"Translucent", s.GetTranslucency()},
            {"Column Sort", s.GetReportSortColumn()}, {"Country", s.GetCountry()},
        };
        QCOMPARE(got.value(name), expected);
    }

    // The getter corrects 95 to 0, but WriteSettings writes the stored 95 back, so the correction
    // does not reach the hive.
    void outOfRangeTranslucencyStaysInTheRecord()
    {
        writeHive(QStringLiteral("[Reminder\\Dialog]\n\"Translucent\"=dword:0000005f\n"));
        const TDefaultSettings s = loaded();
        QCOMPARE(s.GetTranslucency(), 0);
        // The temporary unique_ptr lives until the end of this full expression, so the store is
        // destroyed before the next line reads the file.
        QVERIFY(s.WriteSettings(*std::make_unique<RegistryStore>(hivePath(), m_clock), 0, LanguageList{}));
        QVERIFY(dumpHive(readFile(hivePath())).contains(QStringLiteral("Reminder\\Dialog|Translucent=dword:95")));
    }

    // Setters follow the same rules as loading: column 5 falls back to 0, -100 days is clamped to
    // 1, and 10 history files is within range.
    void setterRanges()
    {
        TDefaultSettings s(programFolder());
        s.SetReportSortColumn(5);
        QCOMPARE(s.GetReportSortColumn(), 0);
        s.SetDaysInAdvance(-100);
        QCOMPARE(s.GetDaysInAdvance(), 1);
        s.SetHistoryCount(10);
        QCOMPARE(s.GetHistoryCount(), 10);
    }

    // Persons counts only when Reminder\Names has at least one sub-key. Values placed directly
    // under Names do not count, and with Persons off a sub-key changes nothing. IsReminding
    // follows the same result here because Everybody stays at its default, off.
    void remindPersonsNeedsChosenPersons_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("remindPersons");
        QTest::newRow("persons without names key") << "[Reminder]\n\"Persons\"=dword:00000001\n" << false;
        QTest::newRow("names key without sub-keys")
            << "[Reminder]\n\"Persons\"=dword:00000001\n[Reminder\\Names]\n\"1\"=\"x\"\n" << false;
        QTest::newRow("names of a file") << "[Reminder]\n\"Persons\"=dword:00000001\n[Reminder\\Names\\family]\n" << true;
        QTest::newRow("persons off") << "[Reminder]\n\"Persons\"=dword:00000000\n[Reminder\\Names\\family]\n" << false;
    }
    void remindPersonsNeedsChosenPersons()
    {
        QFETCH(QString, body);
        QFETCH(bool, remindPersons);
        writeHive(body);
        const TDefaultSettings s = loaded();
        QCOMPARE(s.GetRemindPersons(), remindPersons);
        QCOMPARE(s.IsReminding(), remindPersons);
    }

    // With no stored Name Day File, the default is NamesSv.ini in the program folder if present,
    // else Names.ini, else an empty string.
    void nameDayFileDefault_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("names only") << QStringList{"Names.ini"} << "Names.ini";
        QTest::newRow("both") << QStringList{"Names.ini", "NamesSv.ini"} << "NamesSv.ini";
    }
    void nameDayFileDefault()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        for (const QString &file : files)
            QVERIFY(writeFile(programFolder() + QLatin1Char('/') + file, "[Names]\n"));
        const TDefaultSettings s = loaded();
        // The default is the full path in the program folder. Default mode gives the same value,
        // because that default is itself worked out from the folder.
        QCOMPARE(s.GetNameDayFile(), expected.isEmpty() ? QString() : programFolder() + QLatin1Char('/') + expected);
        QCOMPARE(s.GetNameDayFile(true), s.GetNameDayFile());
    }

    // Each getter returns its argument when its switch is off. All three need Use Email, and the
    // hover colour also needs Use Hover. Default mode returns the built-in colours regardless of
    // switches and set values.
    void linkColours_data()
    {
        QTest::addColumn<bool>("useEmail");
        QTest::addColumn<bool>("useHover");
        QTest::addColumn<TColor>("link");
        QTest::addColumn<TColor>("visited");
        QTest::addColumn<TColor>("hover");
        const TColor fallback = 0x00AAAAAA;
        QTest::newRow("links off") << false << true << fallback << fallback << fallback;
        QTest::newRow("links on, hover off") << true << false << 0x000011 << 0x000022 << fallback;
        QTest::newRow("links and hover on") << true << true << 0x000011 << 0x000022 << 0x000033;
    }
    void linkColours()
    {
        QFETCH(bool, useEmail);
        QFETCH(bool, useHover);
        QFETCH(TColor, link);
        QFETCH(TColor, visited);
        QFETCH(TColor, hover);
        TDefaultSettings s(programFolder());
        s.SetUseEmailLinks(useEmail);
        s.SetUseHoverLinkColor(useHover);
        s.SetLinkColor(0x000011);
        s.SetVisitedLinkColor(0x000022);
        s.SetHoverLinkColor(0x000033);
        QCOMPARE(s.GetLinkColor(0x00AAAAAA), link);
        QCOMPARE(s.GetVisitedLinkColor(0x00AAAAAA), visited);
        QCOMPARE(s.GetHoverLinkColor(0x00AAAAAA), hover);
        QCOMPARE(s.GetLinkColor(0x00AAAAAA, true), 0x0000FFFF);
        QCOMPARE(s.GetVisitedLinkColor(0x00AAAAAA, true), 0x00FF0000);
        QCOMPARE(s.GetHoverLinkColor(0x00AAAAAA, true), 0x00000080);
    }

    // Mode 0 underlines always, 1 only under the mouse and 2 never; with links off nothing is
    // underlined, whatever the mode.
    void underline_data()
    {
        QTest::addColumn<bool>("useEmail");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withMouse");
        QTest::addColumn<bool>("withoutMouse");
        QTest::newRow("always") << true << 0 << true << true;
        QTest::newRow("on hover") << true << 1 << true << false;
        QTest::newRow("never") << true << 2 << false << false;
        QTest::newRow("links off") << false << 0 << false << false;
    }
    void underline()
    {
        QFETCH(bool, useEmail);
        QFETCH(int, mode);
        QFETCH(bool, withMouse);
        QFETCH(bool, withoutMouse);
        TDefaultSettings s(programFolder());
        s.SetUseEmailLinks(useEmail);
        s.SetUnderlineMode(mode);
        QCOMPARE(s.IsLinkUnderlined(true), withMouse);
        QCOMPARE(s.IsLinkUnderlined(false), withoutMouse);
    }

    // The time is kept as a fraction of a day, so 07:30 gives 7.5 / 24 = 0.3125. Text that does
    // not parse as a time of day, such as words or 25:00, sets 0.0 rather than keeping the earlier
    // value.
    void executeTimeFromText()
    {
        TDefaultSettings s(programFolder());
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        s.SetExecuteTimeText(QStringLiteral("07:30"), swedish);
        QCOMPARE(s.GetExecuteTime(), 7.5 / 24);
        s.SetExecuteTimeText(QStringLiteral("half past seven"), swedish);
        QCOMPARE(s.GetExecuteTime(), 0.0);
        s.SetExecuteTimeText(QStringLiteral("25:00"), swedish);
        QCOMPARE(s.GetExecuteTime(), 0.0);
    }

    // Every field is moved away from its default, written, read back into a new record and
    // compared with operator==.
    void wholeRecordRoundTrip()
    {
        QVERIFY(writeFile(programFolder() + QStringLiteral("/NamesSv.ini"), "[Names]\n"));
        TDefaultSettings s(programFolder());
        s.SetSaveSettings(true);
        s.SetExecuteDaily(false);
        s.SetDialogAtStartup(false);
        s.SetRemindEverybody(true);
        s.SetRemindPersons(true);
        s.SetUseHoverLinkColor(true);
        s.SetReminderFileWarning(false);
        s.SetReminderFileWarningAnswer(false);
        s.SetOpenRecentFile(true);
        s.SetUseEmailLinks(false);
        s.SetShowNameDays(true);
        s.SetOverdueAtStartup(true);
        s.SetPlayCongratSound(true);
        s.SetPlayReminderSound(true);
        s.SetUseRecycleBin(false);
        s.SetShowReminderFileQuestion(false);
        s.SetReminderFileAnswer(false);
        s.SetReportSortAscending(false);
        s.SetDefaultBackground(false);
        s.SetBackgroundStretched(false);
        s.SetShowCalendarWarning(false);
        s.SetDaysInAdvance(30);
        s.SetDaysOverdue(14);
        s.SetUnderlineMode(1);
        s.SetCountry(9);
        s.SetHistoryCount(8);
        s.SetSortDate(3);
        s.SetTranslucency(40);
        s.SetReportSortColumn(1);
        s.SetTextColor(0x00102030);
        s.SetShadowColor(0x00405060);
        s.SetLinkColor(0x00708090);
        s.SetVisitedLinkColor(0x00A0B0C0);
        s.SetHoverLinkColor(0x00D0E0F0);
        s.SetExecuteTime(18.25 / 24);
        // Quotes, non-ASCII letters, backslashes and CR LF in texts check that the written hive
        // reads back to the same strings.
        s.SetCongratSoundFile(QString::fromUtf8("/usr/share/sounds/fanfare \"1\".wav"));
        s.SetReminderSoundFile(QStringLiteral("/home/u/ding.wav"));
        s.SetRecentFile(QString::fromUtf8("/home/u/Födelsedagar.vrn"));
        s.SetCustomColors(QStringLiteral("ColorA=ffffff\r\nColorB=0000ff"));
        s.SetNameDayFile(QStringLiteral("/home/u/MyNames.ini"));
        s.SetUserBackground(QStringLiteral("C:\\Pictures\\party.jpg"));
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.WriteSettings(store, 0, LanguageList{}));
            // The values that the options dialog, the main window and the reminder bookkeeping write.
            QVERIFY(store.OpenKey(QStringLiteral("General"), true));
            store.WriteBool(QStringLiteral("Save Settings"), s.GetSaveSettings());
            store.WriteInteger(QStringLiteral("Sort Date"), s.GetSortDate());
            store.WriteString(QStringLiteral("Recent File"), s.GetRecentFile());
            store.WriteBool(QStringLiteral("Show Calendar Warning"), s.GetShowCalendarWarning());
            store.WriteBool(QStringLiteral("Reminder File Answer"), s.GetReminderFileAnswer());
            QVERIFY(store.CloseKey());
            QVERIFY(store.OpenKey(QStringLiteral("Reminder"), true));
            store.WriteBool(QStringLiteral("Warning Answer"), s.GetReminderFileWarningAnswer());
            QVERIFY(store.CloseKey());
            // Without a Names sub-key, Persons would load as false and the record comparison would
            // fail (see remindPersonsNeedsChosenPersons).
            QVERIFY(store.OpenKey(QStringLiteral("Reminder\\Names\\family"), true)); // a file with chosen persons
            QVERIFY(store.CloseKey());
        }
        // The inner block has ended, so its store was destroyed before the file is read again.
        const TDefaultSettings back = loaded();
        // These two are compared on their own first, so a mismatch reports the actual values,
        // which a bare operator== check would not.
        QCOMPARE(back.GetCustomColors(), s.GetCustomColors());
        QCOMPARE(back.GetExecuteTime(), s.GetExecuteTime());
        QVERIFY(back == s);
    }

    // A save with empty texts removes their stored values instead of writing empty strings. It
    // also rewrites Language Files from the given list, so the old entry 4, beyond the list's
    // three, is dropped.
    void saveDeletesEmptyTextsAndRewritesLanguageFiles()
    {
        writeHive(QStringLiteral("[General]\n\"Custom Colors\"=\"ColorA=000000\"\n\"Name Day File\"=\"/old.ini\"\n"
                                 "[General\\Language Files]\n\"1\"=\"A\"\n\"4\"=\"left from an earlier run\"\n"
                                 "[Reminder]\n\"Sound File\"=\"/a.wav\"\n"
                                 "[Reminder\\Dialog]\n\"Sound File\"=\"/b.wav\"\n\"User Background\"=\"/c.png\"\n"));
        TDefaultSettings s(programFolder()); // every text empty
        LanguageList languages;
        languages.descriptions << "Deutsch" << QString::fromUtf8("Français") << "Suomi";
        languages.fileNames << "/l/de.lng" << "/l/fr.lng" << "/l/fi.lng";
        // Cleared after the hive is written, so the log holds only the lines of the save.
        m_log.clear();
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.WriteSettings(store, 3, languages));
        }
        const QStringList dump = dumpHive(readFile(hivePath()));
        for (const char *gone : {"General|Custom Colors", "General|Name Day File", "Reminder|Sound File",
                                    "Reminder\\Dialog|Sound File", "Reminder\\Dialog|User Background",
                                    "General\\Language Files|4"})
            QVERIFY2(!dump.join('\n').contains(QLatin1StringView(gone)), gone);
        // The language index passed to WriteSettings is stored as it is.
        QVERIFY(dump.contains("General|Language=dword:3"));
        // Each language entry holds its description and file name joined by the 0x1F separator,
        // numbered from 1 in list order.
        const QString sep(QChar(0x1F));
        QCOMPARE(dump.filter(QStringLiteral("Language Files")),
                 (QStringList{"General\\Language Files|1=sz:Deutsch" + sep + "/l/de.lng",
                              QString::fromUtf8("General\\Language Files|2=sz:Français") + sep + "/l/fr.lng",
                              "General\\Language Files|3=sz:Suomi" + sep + "/l/fi.lng"}));
        const QStringList log = m_log.lines();
        QVERIFY(log.contains(QStringLiteral("Saving language 'Deutsch'")));
        QVERIFY(log.contains(QStringLiteral("Saved 3 languages")));
        // A language that is not in the list gets no 'Saving language' line.
        QVERIFY(!log.contains(QStringLiteral("Saving language 'Svenska'")));
    }

    void saveWritesTheOptionsDialogsValuesOnly()
    {
        TDefaultSettings s(programFolder());
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.WriteSettings(store, 0, LanguageList{}));
        }
        // Values are cut off at the first '=', leaving 'key|name' so only which names are written
        // is compared.
        QStringList names = dumpHive(readFile(hivePath())).replaceInStrings(QRegularExpression("=.*"), QString());
        names.sort();
        // Save Settings, Sort Date, Recent File and the two answer values are missing, as are the
        // empty texts; these are the values the round trip writes by hand. General\Language Files
        // shows that the key is created even for an empty list.
        QCOMPARE(names, (QStringList{
                            "General\\Language Files|", "General\\Report|Column Sort",
                            "General\\Report|Column Sort Ascending",
                            "General|Country", "General|History Files", "General|Language", "General|Name Day",
                            "General|Open Recent File", "General|Show Reminder File Question", "General|Use Recycle Bin",
                            "Reminder\\Dialog|ALink Color", "Reminder\\Dialog|Default Background",
                            "Reminder\\Dialog|Execute", "Reminder\\Dialog|Execute Time", "Reminder\\Dialog|Link Color",
                            "Reminder\\Dialog|Play Sound", "Reminder\\Dialog|Shadow Color", "Reminder\\Dialog|Startup",
                            "Reminder\\Dialog|Stretched", "Reminder\\Dialog|Text Color", "Reminder\\Dialog|Translucent",
                            "Reminder\\Dialog|Underline", "Reminder\\Dialog|Use ALink Color", "Reminder\\Dialog|Use Email",
                            "Reminder\\Dialog|VLink Color", "Reminder|Days", "Reminder|Days Overdue", "Reminder|Everybody",
                            "Reminder|Overdue Startup", "Reminder|Persons", "Reminder|Play Sound", "Reminder|Warning"}));
    }

    // With Save Settings off, WriteSettings reports success but creates no file.
    void nothingIsSavedWithSavingOff()
    {
        TDefaultSettings s(programFolder());
        s.SetSaveSettings(false);
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(s.WriteSettings(store, 0, LanguageList{}));
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    // Writing through a read-only store makes WriteSettings return false.
    void saveToReadOnlyStoreFails()
    {
        writeHive(QStringLiteral("[General]\n"));
        RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
        QVERIFY(!TDefaultSettings(programFolder()).WriteSettings(store, 0, LanguageList{}));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_TDefaultSettings)
#include "tst_TDefaultSettings.moc"
