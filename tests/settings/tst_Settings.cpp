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
    std::unique_ptr<QTemporaryDir> m_folder;

    QString hivePath() const { return m_folder->filePath(QStringLiteral("Vornelle.reg")); }
    QString programFolder() const { return m_folder->filePath(QStringLiteral("bin")); }
    void writeHive(const QString &body) { QVERIFY(writeFile(hivePath(), hiveText(body))); }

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
        QDir().mkpath(programFolder());
        m_log.clear();
    }

    void freshAccountHasEveryDefault()
    {
        const Settings s = loaded();
        QCOMPARE(s, Settings(programFolder()));
        QCOMPARE(s.saveSettings(), true);
        QCOMPARE(s.executeDaily(), true);
        QCOMPARE(s.dialogAtStartup(), true);
        QCOMPARE(s.remindEverybody(), false);
        QCOMPARE(s.remindPersons(), false);
        QCOMPARE(s.useHoverLinkColor(), false);
        QCOMPARE(s.reminderFileWarning(), true);
        QCOMPARE(s.reminderFileWarningAnswer(), true);
        QCOMPARE(s.openRecentFile(), true);
        QCOMPARE(s.useEmailLinks(), true);
        QCOMPARE(s.showNameDays(), false);
        QCOMPARE(s.overdueAtStartup(), false);
        QCOMPARE(s.playCongratSound(), false);
        QCOMPARE(s.playReminderSound(), false);
        QCOMPARE(s.useRecycleBin(), true);
        QCOMPARE(s.showReminderFileQuestion(), true);
        QCOMPARE(s.reminderFileAnswer(), true);
        QCOMPARE(s.reportSortAscending(), true);
        QCOMPARE(s.defaultBackground(), true);
        QCOMPARE(s.backgroundStretched(), true);
        QCOMPARE(s.showCalendarWarning(), true);
        QCOMPARE(s.daysInAdvance(), 7);
        QCOMPARE(s.daysOverdue(), 2);
        QCOMPARE(s.underlineMode(), 0);
        QCOMPARE(s.country(), 0);
        QCOMPARE(s.historyCount(), 4);
        QCOMPARE(s.sortDate(), 1);
        QCOMPARE(s.translucency(), 0);
        QCOMPARE(s.reportSortColumn(), 0);
        QCOMPARE(s.textColor(), 0x0000FFFF);
        QCOMPARE(s.shadowColor(), 0);
        QCOMPARE(s.linkColor(1), 0x0000FFFF);
        QCOMPARE(s.visitedLinkColor(1), 0x00FF0000);
        QCOMPARE(s.hoverLinkColor(1), 1); // hover colour off by default
        QCOMPARE(s.hoverLinkColor(1, true), 0x00000080);
        QCOMPARE(s.executeTime(), 0.0);
        QCOMPARE(s.congratSoundFile(), QString());
        QCOMPARE(s.reminderSoundFile(), QString());
        QCOMPARE(s.recentFile(), QString());
        QCOMPARE(s.customColors(), QString());
        QCOMPARE(s.nameDayFile(), QString());
        QCOMPARE(s.userBackground(), QString());
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    void defaultModeIgnoresTheCurrentValue()
    {
        writeHive(QStringLiteral("[General]\n\"Save Settings\"=dword:00000000\n\"Recent File\"=\"/a.vrn\"\n"
                                 "[Reminder]\n\"Days\"=dword:0000000a\n"
                                 "[Reminder\\Dialog]\n\"Text Color\"=dword:00000001\n"));
        const Settings s = loaded();
        QCOMPARE(s.saveSettings(), false);
        QCOMPARE(s.saveSettings(true), true);
        QCOMPARE(s.daysInAdvance(), 10);
        QCOMPARE(s.daysInAdvance(true), 7);
        QCOMPARE(s.textColor(), 1);
        QCOMPARE(s.textColor(true), 0x0000FFFF);
        QCOMPARE(s.recentFile(), QStringLiteral("/a.vrn"));
        QCOMPARE(s.recentFile(true), QString());
    }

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
        writeHive(QStringLiteral("[%1]\n\"%2\"=dword:%3\n").arg(section, name).arg(static_cast<quint32>(stored), 8, 16, QLatin1Char('0')));
        const Settings s = loaded();
        const QHash<QString, qint32> got = {
            {"Days", s.daysInAdvance()},       {"Days Overdue", s.daysOverdue()},
            {"History Files", s.historyCount()}, {"Underline", s.underlineMode()},
            {"Sort Date", s.sortDate()},       {"Translucent", s.translucency()},
            {"Column Sort", s.reportSortColumn()}, {"Country", s.country()},
        };
        QCOMPARE(got.value(name), expected);
    }

    void outOfRangeTranslucencyStaysInTheRecord()
    {
        writeHive(QStringLiteral("[Reminder\\Dialog]\n\"Translucent\"=dword:0000005f\n"));
        const Settings s = loaded();
        QCOMPARE(s.translucency(), 0);
        QVERIFY(s.writeSettings(*std::make_unique<RegistryStore>(hivePath(), m_clock), 0, LanguageList{}));
        QVERIFY(dumpHive(readFile(hivePath())).contains(QStringLiteral("Reminder\\Dialog|Translucent=dword:95")));
    }

    void setterRanges()
    {
        Settings s(programFolder());
        s.setReportSortColumn(5);
        QCOMPARE(s.reportSortColumn(), 0);
        s.setDaysInAdvance(-100);
        QCOMPARE(s.daysInAdvance(), 1);
        s.setHistoryCount(10);
        QCOMPARE(s.historyCount(), 10);
    }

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
        QCOMPARE(s.remindPersons(), remindPersons);
        QCOMPARE(s.isReminding(), remindPersons);
    }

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
        QCOMPARE(s.nameDayFile(), expected.isEmpty() ? QString() : programFolder() + QLatin1Char('/') + expected);
        QCOMPARE(s.nameDayFile(true), s.nameDayFile());
    }

    void linkColours_data()
    {
        QTest::addColumn<bool>("useEmail");
        QTest::addColumn<bool>("useHover");
        QTest::addColumn<ColorValue>("link");
        QTest::addColumn<ColorValue>("visited");
        QTest::addColumn<ColorValue>("hover");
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
        s.setUseEmailLinks(useEmail);
        s.setUseHoverLinkColor(useHover);
        s.setLinkColor(0x000011);
        s.setVisitedLinkColor(0x000022);
        s.setHoverLinkColor(0x000033);
        QCOMPARE(s.linkColor(0x00AAAAAA), link);
        QCOMPARE(s.visitedLinkColor(0x00AAAAAA), visited);
        QCOMPARE(s.hoverLinkColor(0x00AAAAAA), hover);
        QCOMPARE(s.linkColor(0x00AAAAAA, true), 0x0000FFFF);
        QCOMPARE(s.visitedLinkColor(0x00AAAAAA, true), 0x00FF0000);
        QCOMPARE(s.hoverLinkColor(0x00AAAAAA, true), 0x00000080);
    }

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
        s.setUseEmailLinks(useEmail);
        s.setUnderlineMode(mode);
        QCOMPARE(s.isLinkUnderlined(true), withMouse);
        QCOMPARE(s.isLinkUnderlined(false), withoutMouse);
    }

    void executeTimeFromText()
    {
        Settings s(programFolder());
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        s.setExecuteTimeText(QStringLiteral("07:30"), swedish);
        QCOMPARE(s.executeTime(), 7.5 / 24);
        s.setExecuteTimeText(QStringLiteral("half past seven"), swedish);
        QCOMPARE(s.executeTime(), 0.0);
        s.setExecuteTimeText(QStringLiteral("25:00"), swedish);
        QCOMPARE(s.executeTime(), 0.0);
    }

    void wholeRecordRoundTrip()
    {
        QVERIFY(writeFile(programFolder() + QStringLiteral("/NamesSv.ini"), "[Names]\n"));
        Settings s(programFolder());
        s.setSaveSettings(true);
        s.setExecuteDaily(false);
        s.setDialogAtStartup(false);
        s.setRemindEverybody(true);
        s.setRemindPersons(true);
        s.setUseHoverLinkColor(true);
        s.setReminderFileWarning(false);
        s.setReminderFileWarningAnswer(false);
        s.setOpenRecentFile(false);
        s.setUseEmailLinks(false);
        s.setShowNameDays(true);
        s.setOverdueAtStartup(true);
        s.setPlayCongratSound(true);
        s.setPlayReminderSound(true);
        s.setUseRecycleBin(false);
        s.setShowReminderFileQuestion(false);
        s.setReminderFileAnswer(false);
        s.setReportSortAscending(false);
        s.setDefaultBackground(false);
        s.setBackgroundStretched(false);
        s.setShowCalendarWarning(false);
        s.setDaysInAdvance(30);
        s.setDaysOverdue(14);
        s.setUnderlineMode(1);
        s.setCountry(9);
        s.setHistoryCount(8);
        s.setSortDate(3);
        s.setTranslucency(40);
        s.setReportSortColumn(1);
        s.setTextColor(0x00102030);
        s.setShadowColor(0x00405060);
        s.setLinkColor(0x00708090);
        s.setVisitedLinkColor(0x00A0B0C0);
        s.setHoverLinkColor(0x00D0E0F0);
        s.setExecuteTime(18.25 / 24);
        s.setCongratSoundFile(QString::fromUtf8("/usr/share/sounds/fanfare \"1\".wav"));
        s.setReminderSoundFile(QStringLiteral("/home/u/ding.wav"));
        s.setRecentFile(QString::fromUtf8("/home/u/Födelsedagar.vrn"));
        s.setCustomColors(QStringLiteral("ColorA=ffffff\r\nColorB=0000ff"));
        s.setNameDayFile(QStringLiteral("/home/u/MyNames.ini"));
        s.setUserBackground(QStringLiteral("C:\\Pictures\\party.jpg"));
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.writeSettings(store, 0, LanguageList{}));
            // The values that the options dialog, the main window and the reminder bookkeeping write.
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            store.writeBool(QStringLiteral("Save Settings"), s.saveSettings());
            store.writeInteger(QStringLiteral("Sort Date"), s.sortDate());
            store.writeString(QStringLiteral("Recent File"), s.recentFile());
            store.writeBool(QStringLiteral("Show Calendar Warning"), s.showCalendarWarning());
            store.writeBool(QStringLiteral("Reminder File Answer"), s.reminderFileAnswer());
            QVERIFY(store.closeKey());
            QVERIFY(store.openKey(QStringLiteral("Reminder"), true));
            store.writeBool(QStringLiteral("Warning Answer"), s.reminderFileWarningAnswer());
            QVERIFY(store.closeKey());
            QVERIFY(store.openKey(QStringLiteral("Reminder\\Names\\family"), true)); // a file with chosen persons
            QVERIFY(store.closeKey());
        }
        const Settings back = loaded();
        QCOMPARE(back.customColors(), s.customColors());
        QCOMPARE(back.executeTime(), s.executeTime());
        QVERIFY(back == s);
    }

    void saveDeletesEmptyTextsAndRewritesLanguageFiles()
    {
        writeHive(QStringLiteral("[General]\n\"Custom Colors\"=\"ColorA=000000\"\n\"Name Day File\"=\"/old.ini\"\n"
                                 "[General\\Language Files]\n\"1\"=\"A\"\n\"4\"=\"left from an earlier run\"\n"
                                 "[Reminder]\n\"Sound File\"=\"/a.wav\"\n"
                                 "[Reminder\\Dialog]\n\"Sound File\"=\"/b.wav\"\n\"User Background\"=\"/c.png\"\n"));
        Settings s(programFolder()); // every text empty
        LanguageList languages;
        languages.descriptions << "Deutsch" << QString::fromUtf8("Français") << "Suomi";
        languages.fileNames << "/l/de.lng" << "/l/fr.lng" << "/l/fi.lng";
        m_log.clear();
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.writeSettings(store, 3, languages));
        }
        const QStringList dump = dumpHive(readFile(hivePath()));
        for (const char *gone : {"General|Custom Colors", "General|Name Day File", "Reminder|Sound File",
                                    "Reminder\\Dialog|Sound File", "Reminder\\Dialog|User Background",
                                    "General\\Language Files|4"})
            QVERIFY2(!dump.join('\n').contains(QLatin1StringView(gone)), gone);
        QVERIFY(dump.contains("General|Language=dword:3"));
        const QString sep(QChar(0x1F));
        QCOMPARE(dump.filter(QStringLiteral("Language Files")),
                 (QStringList{"General\\Language Files|1=sz:Deutsch" + sep + "/l/de.lng",
                              QString::fromUtf8("General\\Language Files|2=sz:Français") + sep + "/l/fr.lng",
                              "General\\Language Files|3=sz:Suomi" + sep + "/l/fi.lng"}));
        const QStringList log = m_log.lines();
        QVERIFY(log.contains(QStringLiteral("Saving language 'Deutsch'")));
        QVERIFY(log.contains(QStringLiteral("Saved 3 languages")));
        QVERIFY(!log.contains(QStringLiteral("Saving language 'Svenska'")));
    }

    void saveWritesTheOptionsDialogsValuesOnly()
    {
        Settings s(programFolder());
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(s.writeSettings(store, 0, LanguageList{}));
        }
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

    void nothingIsSavedWithSavingOff()
    {
        Settings s(programFolder());
        s.setSaveSettings(false);
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(s.writeSettings(store, 0, LanguageList{}));
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    void saveToReadOnlyStoreFails()
    {
        writeHive(QStringLiteral("[General]\n"));
        RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
        QVERIFY(!Settings(programFolder()).writeSettings(store, 0, LanguageList{}));
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
