/*
 * Tests Settings as a whole record backed by a hive file in a fresh temporary folder. It covers
 * the defaults of a fresh account and values read from hand-written hive text. It also checks
 * range corrections on load and on set, the link-colour and underline rules, and parsing of the
 * execute time. Further tests make a full write-and-read round trip, check which keys
 * writeSettings writes, deletes or skips, and check that a save to a read-only store fails.
 * loaded() is the usual read path: it opens a RegistryStore on the hive, reads into a Settings
 * built for the program folder, and returns that record. Name-day files in the program folder
 * decide the NameDayFile default.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "languages/LanguageList.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;
using TestSupport::readFile;
using TestSupport::writeFile;

class tst_Settings : public QObject
{
    Q_OBJECT

    LogCapture m_log;
    Clock m_clock{QDate(2026, 3, 14)};
    // Held by pointer so that init can replace it; each test then gets a new, empty folder, and
    // the old one goes away with its files.
    std::unique_ptr<QTemporaryDir> m_folder;

    QString hivePath() const { return m_folder->filePath(QStringLiteral("Vornelle.reg")); }
    // Settings is built with this folder and looks in it for name-day files, as nameDayFileDefault
    // shows.
    QString programFolder() const { return m_folder->filePath(QStringLiteral("bin")); }
    // QVERIFY inside this void helper returns only from the helper, so the calling test carries on
    // after a failed write.
    void writeHive(const QString &body) { QVERIFY(writeFile(hivePath(), hiveText(body))); }

    // The store is local and closed on return; the returned record keeps the values it read.
    Settings loaded()
    {
        RegistryStore store(hivePath(), m_clock);
        Settings settings(programFolder());
        settings.readSettings(store);
        return settings;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // The program folder has to exist before tests write name-day files into it.
        QDir().mkpath(programFolder());
        m_log.clear();
    }

    // With no hive at all, reading gives the same record as a plain Settings and creates no file,
    // which the last check confirms.
    void freshAccountHasEveryDefault()
    {
        const Settings s = loaded();
        QCOMPARE(s, Settings(programFolder()));
        QCOMPARE(s.value<Setting::SaveSettings>(), true);
        QCOMPARE(s.value<Setting::ExecuteDaily>(), true);
        QCOMPARE(s.value<Setting::DialogAtStartup>(), true);
        QCOMPARE(s.value<Setting::RemindEverybody>(), false);
        QCOMPARE(s.value<Setting::RemindPersons>(), false);
        QCOMPARE(s.value<Setting::UseHoverLinkColor>(), false);
        QCOMPARE(s.value<Setting::ReminderFileWarning>(), true);
        QCOMPARE(s.value<Setting::ReminderFileWarningAnswer>(), true);
        QCOMPARE(s.value<Setting::OpenRecentFile>(), true);
        QCOMPARE(s.value<Setting::UseEmailLinks>(), true);
        QCOMPARE(s.value<Setting::ShowNameDays>(), false);
        QCOMPARE(s.value<Setting::OverdueAtStartup>(), false);
        QCOMPARE(s.value<Setting::PlayCongratSound>(), false);
        QCOMPARE(s.value<Setting::PlayReminderSound>(), false);
        QCOMPARE(s.value<Setting::UseRecycleBin>(), true);
        QCOMPARE(s.value<Setting::ShowReminderFileQuestion>(), true);
        QCOMPARE(s.value<Setting::ReminderFileAnswer>(), true);
        QCOMPARE(s.value<Setting::ReportSortAscending>(), true);
        QCOMPARE(s.value<Setting::DefaultBackground>(), true);
        QCOMPARE(s.value<Setting::BackgroundStretched>(), true);
        QCOMPARE(s.value<Setting::ShowCalendarWarning>(), true);
        QCOMPARE(s.value<Setting::DaysInAdvance>(), 7);
        QCOMPARE(s.value<Setting::DaysOverdue>(), 2);
        QCOMPARE(s.value<Setting::UnderlineMode>(), 0);
        QCOMPARE(s.value<Setting::Country>(), 0);
        QCOMPARE(s.value<Setting::HistoryCount>(), 4);
        QCOMPARE(s.value<Setting::SortDate>(), 1);
        QCOMPARE(s.value<Setting::Translucency>(), 0);
        QCOMPARE(s.value<Setting::ReportSortColumn>(), 0);
        QCOMPARE(s.value<Setting::TextColor>(), 0x0000FFFF);
        QCOMPARE(s.value<Setting::ShadowColor>(), 0);
        // E-mail links are on by default, so linkColor returns the stored colour rather than the
        // fallback 1; hover colour is off by default, so the hover check below gets the fallback.
        QCOMPARE(s.values().linkColor(1), 0x0000FFFF);
        QCOMPARE(s.values().visitedLinkColor(1), 0x00FF0000);
        QCOMPARE(s.values().hoverLinkColor(1), 1); // hover colour off by default
        QCOMPARE(s.value<Setting::HoverLinkColor>(), 0x00000080);
        QCOMPARE(s.value<Setting::ExecuteTime>(), 0.0);
        QCOMPARE(s.value<Setting::CongratSoundFile>(), QString());
        QCOMPARE(s.value<Setting::ReminderSoundFile>(), QString());
        QCOMPARE(s.value<Setting::RecentFile>(), QString());
        QCOMPARE(s.value<Setting::CustomColors>(), QString());
        QCOMPARE(s.value<Setting::NameDayFile>(), QString());
        QCOMPARE(s.value<Setting::UserBackground>(), QString());
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    // Values read from the hive replace the current values only; defaultValue still gives the
    // declared defaults.
    void defaultModeIgnoresTheCurrentValue()
    {
        writeHive(QStringLiteral("[General]\n\"Save Settings\"=dword:00000000\n\"Recent File\"=\"/a.vrn\"\n"
                                 "[Reminder]\n\"Days\"=dword:0000000a\n"
                                 "[Reminder\\Dialog]\n\"Text Color\"=dword:00000001\n"));
        const Settings s = loaded();
        QCOMPARE(s.value<Setting::SaveSettings>(), false);
        QCOMPARE(s.defaultValue<Setting::SaveSettings>(), true);
        QCOMPARE(s.value<Setting::DaysInAdvance>(), 10);
        QCOMPARE(s.defaultValue<Setting::DaysInAdvance>(), 7);
        QCOMPARE(s.value<Setting::TextColor>(), 1);
        QCOMPARE(s.defaultValue<Setting::TextColor>(), 0x0000FFFF);
        QCOMPARE(s.value<Setting::RecentFile>(), QStringLiteral("/a.vrn"));
        QCOMPARE(s.defaultValue<Setting::RecentFile>(), QString());
    }

    // The rows show each setting's rule. Days and Days Overdue are clamped to 1 and 60. History
    // Files and Sort Date fall back to 4 and 1 when out of range, while 0 and 10 are kept for
    // history. Underline goes to 2, Translucent 95 to 0, and Column Sort 2 to 0. Country has no
    // range, so 77 is kept.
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
        // Stored numbers are written as eight hex digits of their unsigned bit pattern; for
        // example, -3 becomes fffffffd.
        writeHive(QStringLiteral("[%1]\n\"%2\"=dword:%3\n").arg(section, name).arg(static_cast<quint32>(stored), 8, 16, QLatin1Char('0')));
        const Settings s = loaded();
        // The loaded number for every ranged name is gathered, so one lookup by the row's name
        // serves all rows.
        const QHash<QString, qint32> got = {
            {"Days", s.value<Setting::DaysInAdvance>()},       {"Days Overdue", s.value<Setting::DaysOverdue>()},
            {"History Files", s.value<Setting::HistoryCount>()}, {"Underline", s.value<Setting::UnderlineMode>()},
            {"Sort Date", s.value<Setting::SortDate>()},       {"Translucent", s.value<Setting::Translucency>()},
            {"Column Sort", s.value<Setting::ReportSortColumn>()}, {"Country", s.value<Setting::Country>()},
        };
        QCOMPARE(got.value(name), expected);
    }

    // 0x5f is 95. It reads as 0, yet a save writes 95 back, because Translucent's range keeps the
    // stored number.
    void outOfRangeTranslucencyStaysInTheRecord()
    {
        writeHive(QStringLiteral("[Reminder\\Dialog]\n\"Translucent\"=dword:0000005f\n"));
        const Settings s = loaded();
        QCOMPARE(s.value<Setting::Translucency>(), 0);
        // The store is a temporary that lives until the end of this statement, so it is closed
        // before the file is read on the next line.
        QVERIFY(s.writeSettings(*std::make_unique<RegistryStore>(hivePath(), m_clock), 0, LanguageList{}));
        QVERIFY(dumpHive(readFile(hivePath())).contains(QStringLiteral("Reminder\\Dialog|Translucent=dword:95")));
    }

    // setValue applies the same ranges as loading: column 5 becomes 0, -100 days becomes 1, and
    // history 10 is kept.
    void setterRanges()
    {
        Settings s(programFolder());
        s.setValue<Setting::ReportSortColumn>(5);
        QCOMPARE(s.value<Setting::ReportSortColumn>(), 0);
        s.setValue<Setting::DaysInAdvance>(-100);
        QCOMPARE(s.value<Setting::DaysInAdvance>(), 1);
        s.setValue<Setting::HistoryCount>(10);
        QCOMPARE(s.value<Setting::HistoryCount>(), 10);
    }

    // Persons reads as on only when some sub-key exists under Reminder\Names. A plain value in
    // Names is not enough, and a stored off stays off.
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
        const Settings s = loaded();
        QCOMPARE(s.value<Setting::RemindPersons>(), remindPersons);
        // RemindEverybody stays at its default of false in every row, so isReminding is expected
        // to follow the persons flag.
        QCOMPARE(s.isReminding(), remindPersons);
    }

    // The default comes from files found in the program folder: none gives an empty text,
    // Names.ini alone gives its path, and with both present NamesSv.ini wins.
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
        const Settings s = loaded();
        QCOMPARE(s.value<Setting::NameDayFile>(), expected.isEmpty() ? QString() : programFolder() + QLatin1Char('/') + expected);
        // No hive is written, so the loaded value is the default itself.
        QCOMPARE(s.defaultValue<Setting::NameDayFile>(), s.value<Setting::NameDayFile>());
    }

    // With e-mail links off, every colour falls back, even with hover on. With links on and hover
    // off, only the hover colour falls back.
    void linkColours_data()
    {
        QTest::addColumn<bool>("useEmail");
        QTest::addColumn<bool>("useHover");
        QTest::addColumn<ColorValue>("link");
        QTest::addColumn<ColorValue>("visited");
        QTest::addColumn<ColorValue>("hover");
        // The fallback differs from all three stored colours, so each result shows which source it
        // came from.
        const ColorValue fallback = 0x00AAAAAA;
        QTest::newRow("links off") << false << true << fallback << fallback << fallback;
        QTest::newRow("links on, hover off") << true << false << 0x000011 << 0x000022 << fallback;
        QTest::newRow("links and hover on") << true << true << 0x000011 << 0x000022 << 0x000033;
    }
    void linkColours()
    {
        QFETCH(bool, useEmail);
        QFETCH(bool, useHover);
        QFETCH(ColorValue, link);
        QFETCH(ColorValue, visited);
        QFETCH(ColorValue, hover);
        Settings s(programFolder());
        s.setValue<Setting::UseEmailLinks>(useEmail);
        s.setValue<Setting::UseHoverLinkColor>(useHover);
        s.setValue<Setting::LinkColor>(0x000011);
        s.setValue<Setting::VisitedLinkColor>(0x000022);
        s.setValue<Setting::HoverLinkColor>(0x000033);
        QCOMPARE(s.values().linkColor(0x00AAAAAA), link);
        QCOMPARE(s.values().visitedLinkColor(0x00AAAAAA), visited);
        QCOMPARE(s.values().hoverLinkColor(0x00AAAAAA), hover);
        // Setting the colours leaves their defaults unchanged.
        QCOMPARE(s.defaultValue<Setting::LinkColor>(), 0x0000FFFF);
        QCOMPARE(s.defaultValue<Setting::VisitedLinkColor>(), 0x00FF0000);
        QCOMPARE(s.defaultValue<Setting::HoverLinkColor>(), 0x00000080);
    }

    // Mode 0 underlines always, 1 only under the mouse, and 2 never. With e-mail links off nothing
    // is underlined, whatever the mode.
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
        Settings s(programFolder());
        s.setValue<Setting::UseEmailLinks>(useEmail);
        s.setValue<Setting::UnderlineMode>(mode);
        QCOMPARE(s.isLinkUnderlined(true), withMouse);
        QCOMPARE(s.isLinkUnderlined(false), withoutMouse);
    }

    // The time is stored as a fraction of a day: "07:30" gives 7.5/24, which is 0.3125. Text that
    // does not parse as a time, and the invalid hour 25, set 0.0 rather than keeping the earlier
    // value.
    void executeTimeFromText()
    {
        Settings s(programFolder());
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        s.setExecuteTimeText(QStringLiteral("07:30"), swedish);
        QCOMPARE(s.value<Setting::ExecuteTime>(), 7.5 / 24);
        s.setExecuteTimeText(QStringLiteral("half past seven"), swedish);
        QCOMPARE(s.value<Setting::ExecuteTime>(), 0.0);
        s.setExecuteTimeText(QStringLiteral("25:00"), swedish);
        QCOMPARE(s.value<Setting::ExecuteTime>(), 0.0);
    }

    void wholeRecordRoundTrip()
    {
        // With NamesSv.ini present the NameDayFile default is a program-folder path, so the custom
        // path below is a real change.
        QVERIFY(writeFile(programFolder() + QStringLiteral("/NamesSv.ini"), "[Names]\n"));
        Settings s(programFolder());
        s.setValue<Setting::SaveSettings>(true);
        s.setValue<Setting::ExecuteDaily>(false);
        s.setValue<Setting::DialogAtStartup>(false);
        s.setValue<Setting::RemindEverybody>(true);
        s.setValue<Setting::RemindPersons>(true);
        s.setValue<Setting::UseHoverLinkColor>(true);
        s.setValue<Setting::ReminderFileWarning>(false);
        s.setValue<Setting::ReminderFileWarningAnswer>(false);
        s.setValue<Setting::OpenRecentFile>(false);
        s.setValue<Setting::UseEmailLinks>(false);
        s.setValue<Setting::ShowNameDays>(true);
        s.setValue<Setting::OverdueAtStartup>(true);
        s.setValue<Setting::PlayCongratSound>(true);
        s.setValue<Setting::PlayReminderSound>(true);
        s.setValue<Setting::UseRecycleBin>(false);
        s.setValue<Setting::ShowReminderFileQuestion>(false);
        s.setValue<Setting::ReminderFileAnswer>(false);
        s.setValue<Setting::ReportSortAscending>(false);
        s.setValue<Setting::DefaultBackground>(false);
        s.setValue<Setting::BackgroundStretched>(false);
        s.setValue<Setting::ShowCalendarWarning>(false);
        s.setValue<Setting::DaysInAdvance>(30);
        s.setValue<Setting::DaysOverdue>(14);
        s.setValue<Setting::UnderlineMode>(1);
        s.setValue<Setting::Country>(9);
        s.setValue<Setting::HistoryCount>(8);
        s.setValue<Setting::SortDate>(3);
        s.setValue<Setting::Translucency>(40);
        s.setValue<Setting::ReportSortColumn>(1);
        s.setValue<Setting::TextColor>(0x00102030);
        s.setValue<Setting::ShadowColor>(0x00405060);
        s.setValue<Setting::LinkColor>(0x00708090);
        s.setValue<Setting::VisitedLinkColor>(0x00A0B0C0);
        s.setValue<Setting::HoverLinkColor>(0x00D0E0F0);
        // 18.25/24 is 18:15 as a fraction of a day.
        s.setValue<Setting::ExecuteTime>(18.25 / 24);
        s.setValue<Setting::CongratSoundFile>(QString::fromUtf8("/usr/share/sounds/fanfare \"1\".wav"));
        s.setValue<Setting::ReminderSoundFile>(QStringLiteral("/home/u/ding.wav"));
        s.setValue<Setting::RecentFile>(QString::fromUtf8("/home/u/Födelsedagar.vrn"));
        // The CR LF inside the text must survive the store unchanged.
        s.setValue<Setting::CustomColors>(QStringLiteral("ColorA=ffffff\r\nColorB=0000ff"));
        s.setValue<Setting::NameDayFile>(QStringLiteral("/home/u/MyNames.ini"));
        s.setValue<Setting::UserBackground>(QStringLiteral("C:\\Pictures\\party.jpg"));
        {
            RegistryStore store(hivePath(), m_clock);
            // Save Settings, Sort Date, Recent File, Show Calendar Warning and the two answer
            // flags are absent from the list of names a save writes, so the block below writes
            // them by hand.
            QVERIFY(s.writeSettings(store, 0, LanguageList{}));
            // The values that the options dialog, the main window and the reminder bookkeeping write.
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            store.writeBool(QStringLiteral("Save Settings"), s.value<Setting::SaveSettings>());
            store.writeInteger(QStringLiteral("Sort Date"), s.value<Setting::SortDate>());
            store.writeString(QStringLiteral("Recent File"), s.value<Setting::RecentFile>());
            store.writeBool(QStringLiteral("Show Calendar Warning"), s.value<Setting::ShowCalendarWarning>());
            store.writeBool(QStringLiteral("Reminder File Answer"), s.value<Setting::ReminderFileAnswer>());
            QVERIFY(store.closeKey());
            QVERIFY(store.openKey(QStringLiteral("Reminder"), true));
            store.writeBool(QStringLiteral("Warning Answer"), s.value<Setting::ReminderFileWarningAnswer>());
            QVERIFY(store.closeKey());
            QVERIFY(store.openKey(QStringLiteral("Reminder\\Names\\family"), true)); // a file with chosen persons
            QVERIFY(store.closeKey());
        }
        const Settings back = loaded();
        // These two are checked on their own first, so a failure points at the text with a line
        // break or at the fractional time before the whole-record comparison.
        QCOMPARE(back.value<Setting::CustomColors>(), s.value<Setting::CustomColors>());
        QCOMPARE(back.value<Setting::ExecuteTime>(), s.value<Setting::ExecuteTime>());
        QVERIFY(back == s);
    }

    void saveDeletesEmptyTextsAndRewritesLanguageFiles()
    {
        writeHive(QStringLiteral("[General]\n\"Custom Colors\"=\"ColorA=000000\"\n\"Name Day File\"=\"/old.ini\"\n"
                                 "[General\\Language Files]\n\"1\"=\"A\"\n\"4\"=\"left from an earlier run\"\n"
                                 "[Reminder]\n\"Sound File\"=\"/a.wav\"\n"
                                 "[Reminder\\Dialog]\n\"Sound File\"=\"/b.wav\"\n\"User Background\"=\"/c.png\"\n"));
        // No name-day file is in the program folder, so even NameDayFile is empty and its old
        // value must be deleted.
        Settings s(programFolder()); // every text empty
        LanguageList languages;
        languages.descriptions << "Deutsch" << QString::fromUtf8("Français") << "Suomi";
        languages.fileNames << "/l/de.lng" << "/l/fr.lng" << "/l/fi.lng";
        // Clearing here keeps only the log lines of this save.
        m_log.clear();
        {
            RegistryStore store(hivePath(), m_clock);
            // Index 3 is written as General|Language, and the list rewrites General\Language
            // Files.
            QVERIFY(s.writeSettings(store, 3, languages));
        }
        const QStringList dump = dumpHive(readFile(hivePath()));
        // Each empty text is deleted from the hive, and entry 4 from earlier goes too, because the
        // list has only three languages.
        for (const char *gone : {"General|Custom Colors", "General|Name Day File", "Reminder|Sound File",
                                    "Reminder\\Dialog|Sound File", "Reminder\\Dialog|User Background",
                                    "General\\Language Files|4"})
            QVERIFY2(!dump.join('\n').contains(QLatin1StringView(gone)), gone);
        QVERIFY(dump.contains("General|Language=dword:3"));
        // Each entry joins description and file name with the character 0x1F, numbered from 1 in
        // list order.
        const QString sep(QChar(0x1F));
        QCOMPARE(dump.filter(QStringLiteral("Language Files")),
                 (QStringList{"General\\Language Files|1=sz:Deutsch" + sep + "/l/de.lng",
                              QString::fromUtf8("General\\Language Files|2=sz:Français") + sep + "/l/fr.lng",
                              "General\\Language Files|3=sz:Suomi" + sep + "/l/fi.lng"}));
        const QStringList log = m_log.lines();
        QVERIFY(log.contains(QStringLiteral("Saving language 'Deutsch'")));
        QVERIFY(log.contains(QStringLiteral("Saved 3 languages")));
        // Only languages in the list are logged, so one that was never given must not appear.
        QVERIFY(!log.contains(QStringLiteral("Saving language 'Svenska'")));
    }

    void saveWritesTheOptionsDialogsValuesOnly()
    {
        Settings s(programFolder());
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.writeSettings(store, 0, LanguageList{}));
        }
        // Stripping everything from "=" leaves "Section|Name". A key with no values shows up as
        // "General\Language Files|" with an empty name.
        QStringList names = dumpHive(readFile(hivePath())).replaceInStrings(QRegularExpression("=.*"), QString());
        names.sort();
        QCOMPARE(names, (QStringList{
                            "General\\Language Files|", "General\\Report|Column Sort",
                            "General\\Report|Column Sort Ascending",
                            "General|Country", "General|History Files", "General|Language", "General|Name Day",
                            "General|Open Recent File", "General|Show Reminder File Question", "General|Use Recycle Bin",
                            "Reminder\\Dialog|ALink Color", "Reminder\\Dialog|Default Background", "Reminder\\Dialog|Desktop Notifications",
                            "Reminder\\Dialog|Execute", "Reminder\\Dialog|Execute Time", "Reminder\\Dialog|Link Color",
                            "Reminder\\Dialog|Play Sound", "Reminder\\Dialog|Shadow Color", "Reminder\\Dialog|Startup",
                            "Reminder\\Dialog|Stretched", "Reminder\\Dialog|Text Color", "Reminder\\Dialog|Translucent",
                            "Reminder\\Dialog|Underline", "Reminder\\Dialog|Use ALink Color", "Reminder\\Dialog|Use Email",
                            "Reminder\\Dialog|VLink Color", "Reminder|Days", "Reminder|Days Overdue", "Reminder|Everybody",
                            "Reminder|Overdue Startup", "Reminder|Persons", "Reminder|Play Sound", "Reminder|Warning"}));
    }

    // With saving off, writeSettings still reports success but creates no hive file.
    void nothingIsSavedWithSavingOff()
    {
        Settings s(programFolder());
        s.setValue<Setting::SaveSettings>(false);
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(s.writeSettings(store, 0, LanguageList{}));
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    // A store opened read-only makes writeSettings return false.
    void saveToReadOnlyStoreFails()
    {
        writeHive(QStringLiteral("[General]\n"));
        RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
        QVERIFY(!Settings(programFolder()).writeSettings(store, 0, LanguageList{}));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
