/*
 * Checks that upgradeSettings brings hive files from older settings layouts up to the current one.
 * Each test writes hive text into a fresh temporary folder and runs the upgrade through a new
 * RegistryStore and Settings. It then checks four results: the hive read back and flattened by
 * dumpHive into 'key|name=type:value' lines, the captured log lines, the messages kept by a
 * RecordingMessenger, and the language index passed by reference. The messenger answers any
 * question from its queue of preset answers, so each test decides up front how the user replies.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsUpgrade.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;
using TestSupport::readFile;
using TestSupport::writeFile;

class tst_SettingsUpgrade : public QObject
{
    Q_OBJECT

    LogCapture m_log;
    // A fixed date means every RegistryStore built here sees the same day on every run.
    Clock m_clock{QDate(2026, 3, 14)};
    Languages m_languages;
    // Recreated in init, so every test function starts in its own empty folder, which is removed
    // when the QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_folder;

    // The hive file sits directly in the temporary folder. The 'bin' folder below it is the
    // program folder, and the expected Name Day File and Sound File paths are rooted there.
    QString hivePath() const { return m_folder->filePath(QStringLiteral("Vornelle.reg")); }
    QString programFolder() const { return m_folder->filePath(QStringLiteral("bin")); }
    // QVERIFY inside a void helper only returns from the helper, so a failed write does not stop
    // the test that called it.
    void writeHive(const QString &body) { QVERIFY(writeFile(hivePath(), hiveText(body))); }

    // A new store and Settings are built for every call, so between two calls in one test only the
    // hive file and languageIndex carry over. languageIndex is both input (the index in use) and
    // output.
    UpgradeOutcome upgrade(RecordingMessenger &messenger, int &languageIndex)
    {
        RegistryStore store(hivePath(), m_clock);
        const Settings settings(programFolder());
        return upgradeSettings(store, settings, m_languages, messenger, languageIndex);
    }

    // The lines of the climb: where it starts, each step, each failure.
    QStringList upgradingLines() const
    {
        QStringList lines;
        // Only lines with these three prefixes are kept, in log order, so other messages the
        // upgrade logs do not affect the comparisons.
        for (const QString &line : m_log.lines())
            if (line.startsWith(QLatin1StringView("Version to start")) || line.startsWith(QLatin1StringView("Upgrading to"))
                || line.startsWith(QLatin1StringView("Failed to upgrade")))
                lines.append(line);
        return lines;
    }

private slots:
    void init()
    {
        // Assigning a new QTemporaryDir destroys the previous one, and with it the earlier test's
        // hive.
        m_folder = std::make_unique<QTemporaryDir>();
        // Every upgrade test gets a NamesSv.ini in the program folder, and that file is the Name
        // Day File the expected rows show after the climb.
        QVERIFY(writeFile(programFolder() + QStringLiteral("/NamesSv.ini"), "[Names]\n"));
        // Cleared so each test sees only the log lines of its own upgrade.
        m_log.clear();
    }

    // Each row gives five things: the stored version (or NoSettingsVersion for none), the hive
    // body, the language index going in, the expected dump with %FOLDER% standing for the program
    // folder, and the index expected back.
    void olderLayoutsClimbToThePresent_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("languageBefore");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("languageAfter");

        // One body in the oldest layout feeds both the version 3 row and the no-version row. Its
        // dword colours show up in decimal in the dump: Link 0000ff00 becomes 65280, VLink
        // 00ff00ff becomes 16711935 and ALink 00000080 becomes 128.
        const QString before340 = QStringLiteral(
            "[]\n@=\"old default\"\n"
            "[General]\n\"Toolbar\"=dword:00000001\n\"Display Age\"=dword:00000001\n\"Exit\"=dword:00000001\n"
            "\"Recent Files\"=dword:00000005\n\"Column Order\"=\"0,1,2\"\n\"Column Width\"=\"150,100,120\"\n"
            "\"Language\"=dword:00000000\n\"Country\"=dword:00000009\n\"Country Language\"=dword:00000001\n"
            "\"Charset\"=dword:00000000\n"
            "[General\\Printout]\n\"Copies\"=dword:00000001\n"
            "[General\\Printout\\HTML]\n\"Clock\"=dword:00000001\n\"Title\"=\"My list\"\n"
            "[Even Birthday Check]\n\"Startup\"=dword:00000001\n\"Days\"=dword:00000005\n\"Even Ages\"=dword:00000001\n\"Ages\"=\"10,20\"\n"
            "[Birthday Dialog]\n@=\"dialog default\"\n\"Control Files\"=dword:00000001\n\"Sound\"=dword:00000003\n"
            "\"Use Email Default\"=dword:00000001\n\"Warning\"=dword:00000000\n"
            "[Birthday Dialog\\Files]\n\"/lists/family.vrn\"=\"family\"\n"
            "[Recent Files]\n\"1\"=\"/lists/family.vrn\"\n\"2\"=\"/lists/work.vrn\"\n"
            "[Color\\Email]\n\"Link\"=dword:0000ff00\n\"VLink\"=dword:00ff00ff\n\"ALink\"=dword:00000080\n\"Hover Color\"=dword:00000001\n"
            "[HTML]\n\"Old\"=dword:00000001\n");
        // From version 3 the column lists gain entries ("0,1,2" becomes "0,1,2,3,4" and the widths
        // gain "60,0"). Recent Files becomes History Files, with its count under General and the
        // first file as Recent File. Values with no successor, such as Display Age, Exit, Charset
        // and the HTML key, are gone.
        const QStringList from3 = {
            "General|Column Order=sz:0,1,2,3,4", "General|Column Width=sz:150,100,120,60,0",
            "General|Country=dword:10", "General|History Files=dword:5", "General|Language=dword:1",
            "General|Name Day File=sz:%FOLDER%/NamesSv.ini", "General|Recent File=sz:/lists/family.vrn",
            "General|Toolbar=dword:1", "General|Version=dword:350088",
            "History Files|1=sz:/lists/family.vrn", "History Files|2=sz:/lists/work.vrn",
            "Reminder|Days=dword:5", "Reminder|Warning=dword:0", "Reminder|Warning Answer=dword:1",
            "Reminder\\Files|/lists/family.vrn=sz:family",
            "Reminder\\Dialog|ALink Color=dword:128", "Reminder\\Dialog|Link Color=dword:65280",
            "Reminder\\Dialog|Play Sound=dword:1", "Reminder\\Dialog|Sound File=sz:%FOLDER%/Fanfare.wav",
            "Reminder\\Dialog|Use ALink Color=dword:1", "Reminder\\Dialog|Use Email=dword:1",
            "Reminder\\Dialog|VLink Color=dword:16711935"};
        // The index 0 going in comes back as 1, just as the stored Language moves from 0 to 1.
        QTest::newRow("3") << 3 << before340 << 0 << from3 << 1;
        // Without a stored version the built-in languages keep their numbers.
        QStringList fromNoVersion = from3;
        fromNoVersion.replaceInStrings(QStringLiteral("General|Language=dword:1"), QStringLiteral("General|Language=dword:0"));
        QTest::newRow("no version stored") << NoSettingsVersion << before340 << 0 << fromNoVersion << 0;

        // Here the stored Language 1 becomes 0 in both the hive and the index. The Toolbar sub-key
        // collapses into one Toolbar value taken from Buttons, and an empty Color\HTML key appears
        // in the dump.
        QTest::newRow("31")
            << 31
            << QStringLiteral("[General]\n\"Display Age\"=dword:00000001\n\"Exit\"=dword:00000000\n\"Language\"=dword:00000001\n"
                              "[General\\Toolbar]\n\"Buttons\"=dword:00000000\n\"Text\"=dword:00000001\n"
                              "[General\\Printout\\HTML]\n\"Clock\"=dword:00000001\n"
                              "[Even Birthday Check]\n\"Startup\"=dword:00000001\n\"Everybody\"=dword:00000001\n"
                              "[Birthday Dialog]\n\"Control Files\"=dword:00000001\n")
            << 1
            << QStringList{"Color\\HTML|", "General|Language=dword:0", "General|Name Day File=sz:%FOLDER%/NamesSv.ini",
                           "General|Toolbar=dword:0", "General|Version=dword:350088", "Reminder|Everybody=dword:1",
                           "Reminder\\Dialog|Control Files=dword:1"}
            << 0;

        // Index 3 is left as it is. "LINK" in capitals still becomes Link Color, and Hover Color 0
        // becomes Use ALink Color 0.
        QTest::newRow("32")
            << 32
            << QStringLiteral("[General]\n\"Display Age\"=dword:00000001\n\"Language\"=dword:00000003\n"
                              "[General\\HTML]\n\"Title\"=\"x\"\n[General\\Toolbar]\n\"Buttons\"=dword:00000001\n"
                              "[Birthday Reminder]\n\"Startup\"=dword:00000001\n"
                              "[Color\\Email]\n\"LINK\"=dword:00000001\n\"Hover Color\"=dword:00000000\n")
            << 3
            << QStringList{"General|Language=dword:3", "General|Name Day File=sz:%FOLDER%/NamesSv.ini",
                           "General|Toolbar=dword:1", "General|Version=dword:350088", "Reminder|Startup=dword:1",
                           "Reminder\\Dialog|Link Color=dword:1", "Reminder\\Dialog|Use ALink Color=dword:0"}
            << 3;

        // Layout 33 keeps Display Age, while Dont Show Exit, Toolbar Text, Ages and Even Ages
        // vanish. Toolbar takes its value from Toolbar Buttons, and Language 1 again swaps to 0.
        QTest::newRow("33")
            << 33
            << QStringLiteral("[General]\n\"Dont Show Exit\"=dword:00000001\n\"Recent Files\"=dword:00000006\n"
                              "\"Column Order\"=\"1,0,2\"\n\"Toolbar Buttons\"=dword:00000001\n\"Toolbar Text\"=dword:00000000\n"
                              "\"Language\"=dword:00000001\n\"Display Age\"=dword:00000001\n"
                              "[Recent Files]\n\"1\"=\"/a.vrn\"\n"
                              "[Birthday Reminder]\n\"Ages\"=\"1\"\n\"Even Ages\"=dword:00000001\n\"Days\"=dword:00000003\n")
            << 1
            << QStringList{"General|Column Order=sz:1,0,2,3,4", "General|Display Age=dword:1",
                           "General|History Files=dword:6", "General|Language=dword:0",
                           "General|Name Day File=sz:%FOLDER%/NamesSv.ini", "General|Recent File=sz:/a.vrn",
                           "General|Toolbar=dword:1", "General|Version=dword:350088", "History Files|1=sz:/a.vrn",
                           "Reminder|Days=dword:3"}
            << 0;

        // From layout 34 on, Country and the column lists are kept as stored, an existing Name Day
        // File is not replaced, and Language 1 stays 1.
        const QString after340 = QStringLiteral(
            "[General]\n\"Column Order\"=\"0,1,2\"\n\"Toolbar Buttons\"=dword:00000000\n\"Toolbar Text\"=dword:00000001\n"
            "\"Country\"=dword:00000009\n\"Country Language\"=dword:00000000\n\"Charset\"=dword:00000001\n"
            "\"Name Day File\"=\"/my/names.ini\"\n\"Language\"=dword:00000001\n"
            "[Birthday Reminder]\n\"Days\"=dword:00000004\n"
            "[Reminder]\n\"Old Style\"=dword:00000001\n\"Everybody\"=dword:00000001\n"
            "[Birthday Dialog]\n\"Control Files\"=dword:00000001\n\"Sound\"=dword:00000002\n"
            "\"Warning Answer\"=dword:00000000\n\"Use Email Default\"=dword:00000000\n"
            "[Birthday Dialog\\Files]\n\"/f.vrn\"=\"f\"\n"
            "[Color\\Email]\n\"VLink\"=dword:00ff0000\n\"Link\"=dword:0000ffff\n");
        const QStringList from34 = {
            "General|Column Order=sz:0,1,2", "General|Country=dword:9", "General|Language=dword:1",
            "General|Name Day File=sz:/my/names.ini", "General|Toolbar=dword:0", "General|Version=dword:350088",
            "Reminder|Everybody=dword:1", "Reminder|Warning=dword:1", "Reminder|Warning Answer=dword:0",
            "Reminder\\Files|/f.vrn=sz:f", "Reminder\\Dialog|Control Files=dword:1",
            "Reminder\\Dialog|Link Color=dword:65535", "Reminder\\Dialog|Play Sound=dword:1",
            "Reminder\\Dialog|Sound File=sz:Default", "Reminder\\Dialog|VLink Color=dword:16711680"};
        // Versions 34 and 341085 take the same path, so the two rows share body and expectations.
        QTest::newRow("34") << 34 << after340 << 1 << from34 << 1;
        QTest::newRow("341085") << 341085 << after340 << 1 << from34 << 1;

        // Only the last step runs here. The reminder question values are renamed to the Reminder
        // File ones, while Report's Encoding, Use Hover Color and the HTML key with its sub-key
        // are dropped. Charset survives.
        QTest::newRow("341087")
            << 341087
            << QStringLiteral("[General]\n\"Show Reminder Question\"=dword:00000000\n\"Reminder Question Answer\"=dword:00000000\n"
                              "\"Charset\"=dword:00000001\n"
                              "[General\\Report]\n\"Encoding\"=dword:00000001\n\"Column Sort\"=dword:00000001\n"
                              "[Reminder\\Dialog]\n\"Use Hover Color\"=dword:00000001\n\"Use ALink Color\"=dword:00000001\n"
                              "[HTML]\n\"x\"=dword:00000001\n[HTML\\Sub]\n")
            << 0
            << QStringList{"General\\Report|Column Sort=dword:1", "General|Charset=dword:1",
                           "General|Reminder File Answer=dword:0", "General|Show Reminder File Question=dword:0",
                           "General|Version=dword:350088", "Reminder\\Dialog|Use ALink Color=dword:1"}
            << 0;
    }
    void olderLayoutsClimbToThePresent()
    {
        QFETCH(qint32, version);
        QFETCH(QString, body);
        QFETCH(int, languageBefore);
        QFETCH(QStringList, expected);
        QFETCH(int, languageAfter);
        // Version is appended as its own [General] block, written as eight hex digits the way the
        // hive holds dwords; the no-version row leaves it out.
        if (version != NoSettingsVersion)
            body += QStringLiteral("\n[General]\n\"Version\"=dword:%1\n").arg(version, 8, 16, QLatin1Char('0'));
        writeHive(body);
        RecordingMessenger messenger;
        int language = languageBefore;
        const UpgradeOutcome outcome = upgrade(messenger, language);
        // No row may stop the run or show a message, and none counts as a first run.
        QVERIFY(outcome.carryOn);
        QVERIFY(!outcome.firstRun);
        QCOMPARE(messenger.records.size(), 0);
        // Paths are only known at run time, so %FOLDER% is filled in here, and the list is sorted
        // to match the order of the dump.
        expected.replaceInStrings(QStringLiteral("%FOLDER%"), programFolder());
        expected.sort();
        QCOMPARE(dumpHive(readFile(hivePath())), expected);
        QCOMPARE(language, languageAfter);
    }

    // The stored 3, and anything below it, climb every step from 3.10. 33 starts at 3.40, 341086
    // at 3.41 and 341087 at 3.50, while the current version logs no step at all.
    void stepsRunFromTheStoredVersionOn_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("3") << 3 << QStringList{"3.10", "3.20", "3.21", "3.30", "3.40", "3.41", "3.50"};
        QTest::newRow("below 3") << 1 << QStringList{"3.10", "3.20", "3.21", "3.30", "3.40", "3.41", "3.50"};
        QTest::newRow("33") << 33 << QStringList{"3.40", "3.41", "3.50"};
        QTest::newRow("341086") << 341086 << QStringList{"3.41", "3.50"};
        QTest::newRow("341087") << 341087 << QStringList{"3.50"};
        QTest::newRow("present") << CurrentSettingsVersion << QStringList();
    }
    void stepsRunFromTheStoredVersionOn()
    {
        QFETCH(qint32, version);
        QFETCH(QStringList, steps);
        // The cast makes arg format the number as an unsigned hex dword, so it is never written
        // with a minus sign.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:%1\n").arg(static_cast<quint32>(version), 8, 16, QLatin1Char('0')));
        RecordingMessenger messenger;
        int language = 0;
        // Only the log is checked, so the outcome is not kept.
        upgrade(messenger, language);
        // The start line shows the version in decimal: the row 33, stored as 00000021, reads
        // "Version to start upgrade from: 33".
        QStringList expected{QStringLiteral("Version to start upgrade from: %1").arg(version)};
        for (const QString &step : steps)
            expected.append(QStringLiteral("Upgrading to version ") + step);
        QCOMPARE(upgradingLines(), expected);
    }

    // With no hive file at all the upgrade reports a first run, writes nothing but the current
    // version and logs the stamp.
    void firstRunOnEmptyStore()
    {
        RecordingMessenger messenger;
        int language = 0;
        const UpgradeOutcome outcome = upgrade(messenger, language);
        QVERIFY(outcome.firstRun);
        QVERIFY(outcome.carryOn);
        QCOMPARE(messenger.records.size(), 0);
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"General|Version=dword:350088"});
        QVERIFY(m_log.lines().contains(QStringLiteral("Set current application version")));
    }

    void presentVersionChangesNothingButUnnamedValues()
    {
        // 00055788 is the current 350088 in hex, so the file must come back byte for byte and
        // without the stamp line in the log.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00055788\n\"Display Age\"=dword:00000001\n"));
        const QByteArray before = readFile(hivePath());
        RecordingMessenger messenger;
        int language = 0;
        upgrade(messenger, language);
        QCOMPARE(readFile(hivePath()), before);
        QVERIFY(!m_log.lines().contains(QStringLiteral("Set current application version")));

        // Unnamed '@' values are removed even at the current version. The root key, which held
        // only such a value, disappears from the dump, while Reminder\Names\a stays because of its
        // named value.
        writeHive(QStringLiteral("[]\n@=\"x\"\n[General]\n\"Version\"=dword:00055788\n[Reminder\\Names\\a]\n@=dword:00000001\n\"1\"=\"P\"\n"));
        upgrade(messenger, language);
        QCOMPARE(dumpHive(readFile(hivePath())), (QStringList{"General|Version=dword:350088", "Reminder\\Names\\a|1=sz:P"}));
    }

    void unknownVersionWarnsAndStamps()
    {
        // A stored 35 (hex 23) draws one warning with the future-version text, yet the run goes
        // on, Display Age stays untouched and the current version is stamped.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00000023\n\"Display Age\"=dword:00000001\n"));
        RecordingMessenger messenger;
        int language = 0;
        const UpgradeOutcome outcome = upgrade(messenger, language);
        QVERIFY(outcome.carryOn);
        QCOMPARE(messenger.records.size(), 1);
        // The text is compared with what m_languages returns, so the check holds whichever
        // translation is loaded.
        QCOMPARE(messenger.records.at(0).text, m_languages.langText(QStringLiteral("MSG_UpgradeFromFutureVersion")));
        QCOMPARE(messenger.records.at(0).kind, MessageKind::Warning);
        QCOMPARE(dumpHive(readFile(hivePath())), (QStringList{"General|Display Age=dword:1", "General|Version=dword:350088"}));
    }

    void newerVersionAnsweredNoStops()
    {
        // A stored 360000 (hex 57e40) is above the current 350088 and triggers a Yes/No question.
        // The queued No makes carryOn false and leaves the file byte for byte.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00057e40\n"));
        const QByteArray before = readFile(hivePath());
        RecordingMessenger messenger;
        messenger.answers.enqueue(MessageResult::No);
        int language = 0;
        const UpgradeOutcome outcome = upgrade(messenger, language);
        QVERIFY(!outcome.carryOn);
        QCOMPARE(messenger.records.size(), 1);
        QCOMPARE(messenger.records.at(0).text, m_languages.langText(QStringLiteral("MSG_ContinueFutureVersionExist")));
        QCOMPARE(messenger.records.at(0).buttons, unsigned(MessageButton::YesNo));
        QCOMPARE(readFile(hivePath()), before);
    }

    void newerVersionAnsweredYesStamps()
    {
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00057e40\n"));
        RecordingMessenger messenger;
        // Answering Yes lets the run go on, and the stored version is overwritten with the current
        // one.
        messenger.answers.enqueue(MessageResult::Yes);
        int language = 0;
        QVERIFY(upgrade(messenger, language).carryOn);
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"General|Version=dword:350088"});
    }

    void failedStepStopsTheClimbButStamps()
    {
        // A stored 34 (hex 22) starts at step 3.41. A string where a colour dword is expected
        // makes that step fail, so step 3.50 is never logged.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00000022\n"
                                 "[Birthday Reminder]\n\"Days\"=dword:00000004\n"
                                 "[Color\\Email]\n\"Link\"=\"not a number\"\n[HTML]\n"));
        RecordingMessenger messenger;
        int language = 0;
        upgrade(messenger, language);
        QCOMPARE(upgradingLines(), (QStringList{"Version to start upgrade from: 34", "Upgrading to version 3.41",
                                                "Failed to upgrade to 3.41"}));
        // After the failure Color\Email and the empty HTML key are left as written, while Days
        // already sits under Reminder and the version is stamped all the same.
        QCOMPARE(dumpHive(readFile(hivePath())),
                 (QStringList{"Color\\Email|Link=sz:not a number", "General|Version=dword:350088", "HTML|",
                              "Reminder|Days=dword:4"}));
    }

    void languageFileIndexIsNotSwapped()
    {
        // Layout 33 turns a stored 1 into 0 (see row 33), but here the stored 4 and the caller's
        // index 1 both come through unchanged.
        writeHive(QStringLiteral("[General]\n\"Version\"=dword:00000021\n\"Language\"=dword:00000004\n"));
        RecordingMessenger messenger;
        int language = 1; // the language file is gone; the program fell back to a built-in one
        upgrade(messenger, language);
        QCOMPARE(language, 1);
        QVERIFY(dumpHive(readFile(hivePath())).contains(QStringLiteral("General|Language=dword:4")));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_SettingsUpgrade)
#include "tst_SettingsUpgrade.moc"
