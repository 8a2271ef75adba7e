/*
 * Tests RegistryStore, which keeps settings in one registry export file under the program's key
 * and reads and writes them by section and value name. Each test gets a fresh temporary folder
 * from init and a clock fixed at one day, and the captured log is cleared after construction
 * wherever a test checks only the lines its own call produces. Writes go through openKey, the
 * write calls and closeKey, which saves the file and reports whether the save worked; reads see a
 * file that was changed on disk. Further tests cover damaged, foreign-form and non-regular files,
 * which are moved aside, copied aside or refused rather than lost.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "support/NonRegularFiles.h"
#include "support/Watchdog.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;
using TestSupport::readFile;
using TestSupport::writeFile;

class tst_RegistryStore : public QObject
{
    Q_OBJECT

    LogCapture m_log;
    // The clock's day is the suffix of the names given to files that are set aside.
    Clock m_clock{QDate(2026, 3, 14)};
    // Replaced before each test, so no file carries over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_folder;

    // The file sits one folder down, so the store must create that folder on its first save.
    QString hivePath() const { return m_folder->filePath(QStringLiteral("Tarnwick/Vornelle.reg")); }
    // The body is wrapped under the program's root, so tests name sections relative to it. QVERIFY
    // here returns only from this helper, not from the test.
    void writeHive(const QString &body) { QVERIFY(writeFile(hivePath(), hiveText(body))); }

private slots:
    // Runs before each test: a new temporary folder and an empty log.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_log.clear();
    }

    void freshAccountReadsDefaultsAndIsEmpty()
    {
        // There is no file, so every read returns its default.
        RegistryStore store(hivePath(), m_clock);
        // Clearing here drops the lines that construction logged.
        m_log.clear();
        QCOMPARE(store.readBool(QStringLiteral("General"), QStringLiteral("Save Settings"), true), true);
        QCOMPARE(store.readInteger(QStringLiteral("Reminder"), QStringLiteral("Days"), 7), 7);
        QCOMPARE(store.readDateTime(QStringLiteral("Reminder\\Dialog"), QStringLiteral("Execute Time"), 0.25), 0.25);
        QCOMPARE(store.readString(QStringLiteral("General"), QStringLiteral("Recent File"), QStringLiteral("x")),
                 QStringLiteral("x"));
        // Each read logs one line with the full path under Software and the value name, even
        // though it found nothing.
        QCOMPARE(m_log.lines(),
                 (QStringList{"Exiting ReadBool - section Software\\Tarnwick\\Vornelle\\General\\Save Settings",
                              "Exiting ReadInteger - section Software\\Tarnwick\\Vornelle\\Reminder\\Days",
                              "Exiting ReadDateTime - section Software\\Tarnwick\\Vornelle\\Reminder\\Dialog\\Execute Time",
                              "Exiting ReadString - section Software\\Tarnwick\\Vornelle\\General\\Recent File"}));
        m_log.clear();
        // With no file the root key is missing. isStoreEmpty logs that and counts the store as
        // empty.
        QVERIFY(store.isStoreEmpty());
        QCOMPARE(m_log.lines(), QStringList{"Root section not found!"});
        QVERIFY(!QFileInfo::exists(hivePath())); // reading writes nothing
    }

    void creationLogsTheAccess()
    {
        { RegistryStore store(hivePath(), m_clock); }
        { RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly); }
        // Each store logs its creation and its access level. The braces end each store before the
        // next one is built.
        QCOMPARE(m_log.lines(), (QStringList{"Registry object created...", "User has all access to the Registry",
                                             "Registry object created...", "User has only read access to the Registry"}));
    }

    // logLine is the one line expected in the log, or empty for none. Whenever the stored type
    // does not match the read, the store returns the caller's default and logs an error.
    void typedReads_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("logLine");
        const QString ok;
        QTest::newRow("bool one") << "\"V\"=dword:00000001" << "bool" << "true" << ok;
        // Any non-zero dword is true, here 0x100, which is 256.
        QTest::newRow("bool any non-zero") << "\"V\"=dword:00000100" << "bool" << "true" << ok;
        QTest::newRow("bool zero") << "\"V\"=dword:00000000" << "bool" << "false" << ok;
        // Bool reads need a dword. A string gives the default true and an error line, even though
        // its text is "0".
        QTest::newRow("bool stored as string") << "\"V\"=\"0\"" << "bool" << "true" << "Error reading boolean value General\\V";
        QTest::newRow("bool missing") << "\"Other\"=dword:00000000" << "bool" << "true" << "No value found for General\\V";
        // 0xfffffffe reads as -2, the signed view of the 32 bits.
        QTest::newRow("integer negative") << "\"V\"=dword:fffffffe" << "integer" << "-2" << ok;
        // Integers must be dwords, so binary is refused even when it is four bytes long.
        QTest::newRow("integer as binary") << "\"V\"=hex:05,00,00,00" << "integer" << "99" << "Error reading integer value General\\V";
        // A dword line that was kept raw because it failed to parse is read as an error, not as a
        // number.
        QTest::newRow("integer kept line") << "\"V\"=dword:xyz" << "integer" << "99" << "Error reading integer value General\\V";
        // A date-time is eight binary bytes read as a double; these give 0.25.
        QTest::newRow("date-time") << "\"V\"=hex:00,00,00,00,00,00,d0,3f" << "date" << "0.25" << ok;
        QTest::newRow("date-time as dword") << "\"V\"=dword:00000001" << "date" << "0.5" << "Error reading date/time value General\\V";
        // Only eight bytes are accepted, so four bytes give the default.
        QTest::newRow("date-time of 4 bytes") << "\"V\"=hex:00,00,80,3e" << "date" << "0.5" << "Error reading date/time value General\\V";
        // Eight bytes that form a not-a-number are refused, so the caller gets the default
        // instead.
        QTest::newRow("date-time not a number") << "\"V\"=hex:00,00,00,00,00,00,f8,7f" << "date" << "0.5" << "Error reading date/time value General\\V";
        QTest::newRow("string") << "\"V\"=\"C:\\\\a.vrn\"" << "string" << "C:\\a.vrn" << ok;
        // An expand string is returned exactly as stored, with its %HOME% marker not replaced.
        QTest::newRow("expand string not expanded") << "\"V\"=hex(2):25,48,4f,4d,45,25,00" << "string" << "%HOME%" << ok;
        QTest::newRow("string as dword") << "\"V\"=dword:00000001" << "string" << "default" << "Error reading string value General\\V";
    }
    void typedReads()
    {
        QFETCH(QString, line);
        QFETCH(QString, kind);
        QFETCH(QString, result);
        QFETCH(QString, logLine);
        // The file is written before the store is built, so the constructor reads it.
        writeHive(QStringLiteral("[General]\n") + line + QStringLiteral("\n"));
        RegistryStore store(hivePath(), m_clock);
        m_log.clear();
        const QString section = QStringLiteral("General");
        const QString name = QStringLiteral("V");
        QString read;
        // kind picks the typed read, and the result is turned into text for comparison with the
        // result column.
        if (kind == QLatin1StringView("bool"))
            read = store.readBool(section, name, true) ? QStringLiteral("true") : QStringLiteral("false");
        else if (kind == QLatin1StringView("integer"))
            read = QString::number(store.readInteger(section, name, 99));
        else if (kind == QLatin1StringView("date"))
            read = QString::number(store.readDateTime(section, name, 0.5));
        else
            read = store.readString(section, name, QStringLiteral("default"));
        QCOMPARE(read, result);
        QCOMPARE(m_log.lines(), logLine.isEmpty() ? QStringList() : QStringList{logLine});
    }

    void namesIgnoreCase()
    {
        writeHive(QStringLiteral("[General]\n\"Save Settings\"=dword:00000000\n"));
        RegistryStore store(hivePath(), m_clock);
        // Section and value names match regardless of case, both on reading and on writing.
        QCOMPARE(store.readBool(QStringLiteral("GENERAL"), QStringLiteral("save settings"), true), false);
        QVERIFY(store.openKey(QStringLiteral("general"), false));
        // writeBool goes to the key opened by openKey, and closeKey then saves the file. The value
        // keeps the file's spelling, Save Settings.
        store.writeBool(QStringLiteral("SAVE SETTINGS"), true);
        QVERIFY(store.closeKey());
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"General|Save Settings=dword:1"});
    }

    // Empty means the root key has neither sub-keys nor values. The log shows the counts that were
    // checked, and the value count is skipped once a key is found.
    void isStoreEmpty_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QStringList>("log");
        // An empty bracket pair names the program's root key itself.
        QTest::newRow("root without keys or values") << "[]\n" << true << QStringList{"No. of keys 0", "No. of values 0"};
        QTest::newRow("root with one value") << "[]\n@=\"x\"\n" << false << QStringList{"No. of keys 0", "No. of values 1"};
        QTest::newRow("root with an empty key") << "[General]\n" << false << QStringList{"No. of keys 1"};
        // An empty body leaves the file without a root key, which is logged as such.
        QTest::newRow("other program only") << "" << true << QStringList{"Root section not found!"};
    }
    void isStoreEmpty()
    {
        QFETCH(QString, body);
        QFETCH(bool, empty);
        QFETCH(QStringList, log);
        writeHive(body);
        RegistryStore store(hivePath(), m_clock);
        m_log.clear();
        QCOMPARE(store.isStoreEmpty(), empty);
        QCOMPARE(m_log.lines(), log);
    }

    // Erasing a section that does not exist succeeds and leaves the file exactly as it was, byte
    // for byte.
    void eraseSectionOfMissingKeyChangesNothing()
    {
        writeHive(QStringLiteral("[General]\n\"A\"=dword:00000001\n"));
        const QByteArray before = readFile(hivePath());
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(store.eraseSection(QStringLiteral("Reminder\\Names")));
        QCOMPARE(readFile(hivePath()), before);
    }

    void eraseSectionTakesNestedKeys()
    {
        writeHive(QStringLiteral("[Reminder]\n\"Days\"=dword:00000007\n"
                                 "[Reminder\\Names]\n\"x\"=\"y\"\n[Reminder\\Names\\a.vrn]\n\"1\"=\"P\"\n"
                                 "[Reminder\\Names\\b.vrn\\deeper]\n[Reminder\\NamesToo]\n"));
        RegistryStore store(hivePath(), m_clock);
        // Erasing takes the key and every key below it, matched regardless of case, but not the
        // sibling NamesToo, whose name only starts with the same text.
        QVERIFY(store.eraseSection(QStringLiteral("reminder\\names")));
        QCOMPARE(dumpHive(readFile(hivePath())), (QStringList{"Reminder\\NamesToo|", "Reminder|Days=dword:7"}));
    }

    void eraseSectionOnReadOnlyStoreFails()
    {
        writeHive(QStringLiteral("[Reminder\\Names\\a.vrn]\n\"1\"=\"P\"\n"));
        RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
        m_log.clear();
        // A read-only store refuses to erase: it returns false and logs the error instead of
        // throwing.
        QVERIFY(!store.eraseSection(QStringLiteral("Reminder\\Names")));
        QCOMPARE(m_log.lines(), QStringList{"Registry error in Global.EraseSection method."});
        // After the refused erase the key is still present in the store.
        QVERIFY(store.keyExists(QStringLiteral("Reminder\\Names\\a.vrn")));
    }

    void writerRoundTripThroughTheFile()
    {
        {
            // Values written through one store are saved on closeKey and read back from the file
            // by a new store.
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(store.openKey(QStringLiteral("Reminder\\Dialog"), true));
            store.writeBool(QStringLiteral("Execute"), false);
            // 0x00123456 is 1193046, as the dump shows.
            store.writeInteger(QStringLiteral("Text Color"), 0x00123456);
            store.writeInteger(QStringLiteral("Negative"), -5);
            // 0.75 is stored as an eight-byte binary double, which the dump shows as hex.
            store.writeDateTime(QStringLiteral("Execute Time"), 0.75);
            store.writeString(QStringLiteral("Sound File"), QString::fromUtf8("/home/åsa/ring \"1\".wav"));
            QVERIFY(store.closeKey());
        }
        // The expected list is sorted, so "Execute Time" comes before "Execute=" because a blank
        // sorts before '='.
        QCOMPARE(dumpHive(readFile(hivePath())),
                 (QStringList{"Reminder\\Dialog|Execute Time=binary:000000000000e83f", "Reminder\\Dialog|Execute=dword:0",
                              "Reminder\\Dialog|Negative=dword:-5",
                              QString::fromUtf8("Reminder\\Dialog|Sound File=sz:/home/åsa/ring \"1\".wav"),
                              "Reminder\\Dialog|Text Color=dword:1193046"}));
        RegistryStore again(hivePath(), m_clock);
        QCOMPARE(again.readDateTime(QStringLiteral("Reminder\\Dialog"), QStringLiteral("Execute Time"), 0), 0.75);
        QCOMPARE(again.readInteger(QStringLiteral("Reminder\\Dialog"), QStringLiteral("Negative"), 0), -5);
        QCOMPARE(again.readString(QStringLiteral("Reminder\\Dialog"), QStringLiteral("Sound File"), QString()),
                 QString::fromUtf8("/home/åsa/ring \"1\".wav"));
    }

    void emptyTextDeletesTheValue()
    {
        writeHive(QStringLiteral("[Reminder\\Dialog]\n\"User Background\"=\"/a.png\"\n\"Stretched\"=dword:00000001\n"));
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(store.openKey(QStringLiteral("Reminder\\Dialog"), true));
        // Writing an empty string removes the value instead of storing empty text.
        store.writeString(QStringLiteral("User Background"), QString());
        QVERIFY(store.closeKey());
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"Reminder\\Dialog|Stretched=dword:1"});
    }

    void openWithoutCreationOfMissingKeyFails()
    {
        RegistryStore store(hivePath(), m_clock);
        // Without creation, opening a missing key fails and leaves no current key, so a write then
        // throws RegistryError.
        QVERIFY(!store.openKey(QStringLiteral("General"), false));
        QVERIFY(!store.hasCurrentKey());
        QVERIFY_THROWS_EXCEPTION(RegistryError, store.writeBool(QStringLiteral("A"), true));
        // A path with an empty element, or with a leading backslash, is refused even when creation
        // is allowed.
        QVERIFY(!store.openKey(QStringLiteral("General\\\\Report"), true)); // not a key path
        QVERIFY(!store.openKey(QStringLiteral("\\General"), true));
        // None of the failed calls created the file.
        QVERIFY(!QFileInfo::exists(hivePath()));
    }

    void listsAndDeletes()
    {
        writeHive(QStringLiteral("[General]\n@=\"old\"\n\"B\"=dword:00000001\n\"A\"=\"x\"\n"
                                 "[General\\Report]\n[General\\Language Files]\n"));
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(store.openKey(QStringLiteral("General"), false));
        // valueNames and keyNames keep file order, and the unnamed value is listed as an empty
        // name.
        QCOMPARE(store.valueNames(), (QStringList{"", "B", "A"}));
        QCOMPARE(store.keyNames(), (QStringList{"Report", "Language Files"}));
        QVERIFY(store.hasSubKeys());
        // An empty name deletes the unnamed @ value. Deleting a value that is not there returns
        // false.
        QVERIFY(store.deleteValue(QString()));
        QVERIFY(!store.deleteValue(QStringLiteral("missing")));
        QVERIFY(store.closeKey());
        // deleteKey takes a path from the root and works after closeKey. It returns false once the
        // key is gone.
        QVERIFY(store.deleteKey(QStringLiteral("General\\Report")));
        QVERIFY(!store.deleteKey(QStringLiteral("General\\Report")));
        QCOMPARE(dumpHive(readFile(hivePath())),
                 (QStringList{"General\\Language Files|", "General|A=sz:x", "General|B=dword:1"}));
    }

    void moveKeyAndRenameValue()
    {
        writeHive(QStringLiteral("[Birthday Dialog]\n\"Sound\"=dword:00000002\n[Birthday Dialog\\Files]\n\"a\"=\"b\"\n"
                                 "[Taken]\n[General]\n\"Exit\"=dword:00000001\n\"Kept\"=dword:00000002\n\"Old\"=dword:00000003\n"));
        RegistryStore store(hivePath(), m_clock);
        // moveKey refuses a target that exists, a source that is missing, and a target inside the
        // source.
        QVERIFY(!store.moveKey(QStringLiteral("Birthday Dialog"), QStringLiteral("Taken"))); // target exists
        QVERIFY(!store.moveKey(QStringLiteral("Missing"), QStringLiteral("Elsewhere")));
        QVERIFY(!store.moveKey(QStringLiteral("Birthday Dialog"), QStringLiteral("Birthday Dialog\\Inner")));
        // Reminder did not exist, so the move creates it above Dialog. The Files sub-key moves
        // along with its parent.
        QVERIFY(store.moveKey(QStringLiteral("Birthday Dialog"), QStringLiteral("Reminder\\Dialog")));
        QVERIFY(store.openKey(QStringLiteral("General"), false));
        QVERIFY(store.renameValue(QStringLiteral("Exit"), QStringLiteral("Dont Show Exit")));
        // renameValue refuses a name that is already used and a source that is missing. On refusal
        // Old and Kept keep their values.
        QVERIFY(!store.renameValue(QStringLiteral("Old"), QStringLiteral("Kept"))); // a value of that name exists
        QVERIFY(!store.renameValue(QStringLiteral("Missing"), QStringLiteral("New")));
        QVERIFY(store.closeKey());
        QCOMPARE(dumpHive(readFile(hivePath())),
                 (QStringList{"General|Dont Show Exit=dword:1", "General|Kept=dword:2", "General|Old=dword:3",
                              "Reminder\\Dialog\\Files|a=sz:b", "Reminder\\Dialog|Sound=dword:2", "Taken|"}));
    }

    // Each row is a file that cannot be parsed: text that is no hive, a path far deeper than the
    // depth limit, or a file over the size limit.
    void damagedFileIsMovedAsideNeverLost_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("no hive") << QByteArray("this is no hive\n\"General\"=dword:1\n");
        QTest::newRow("a key 50,000 deep")
            << hiveText(QStringLiteral("[") + QStringLiteral("K\\").repeated(50000) + QStringLiteral("K]\n\"A\"=\"b\"\n"));
        QTest::newRow("over 16 MB") << hiveText(QStringLiteral("[General]\n")).append(16 * 1024 * 1024, ';');
    }
    void damagedFileIsMovedAsideNeverLost()
    {
        QFETCH(QByteArray, damaged);
        QVERIFY(writeFile(hivePath(), damaged));
        // A .bad- file for the clock's day already exists, so the damaged file must get the -2
        // suffix rather than overwrite it.
        QVERIFY(writeFile(hivePath() + QStringLiteral(".bad-2026-03-14"), "an earlier one"));
        {
            RegistryStore store(hivePath(), m_clock);
            // By the time of these reads the damaged file has been moved aside, so the store
            // starts empty and nothing stays at the path until the first save.
            QVERIFY(store.isStoreEmpty());
            QCOMPARE(store.readInteger(QStringLiteral("Reminder"), QStringLiteral("Days"), 7), 7);
            QVERIFY(!QFileInfo::exists(hivePath()));
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            store.writeInteger(QStringLiteral("Version"), 350088);
            QVERIFY(store.closeKey());
        }
        // The moved file keeps the damaged bytes unchanged.
        QCOMPARE(readFile(hivePath() + QStringLiteral(".bad-2026-03-14-2")), damaged);
        QCOMPARE(readFile(hivePath() + QStringLiteral(".bad-2026-03-14")), QByteArray("an earlier one"));
        // The new file holds only what this run wrote.
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"General|Version=dword:350088"});
    }

    // A file the store writes back in another form is copied aside once, before the first write.
    void fileOfAnotherFormIsCopiedAsideOnce_data()
    {
        // copied says whether the first write copies the file aside. A .original file already
        // exists, so the copy must take the -2 name.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("copied");
        const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                                            "\"Name\"=\"%1\"\r\n")
                                 .arg(QString::fromUtf8("Åsa"));
        QTest::newRow("version 5 in UTF-16")
            << (QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)) << true;
        // A version 5 header counts as another form even when the file is in UTF-8.
        QTest::newRow("version 5 in UTF-8") << text.toUtf8() << true;
        QTest::newRow("Windows-1252") << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                                                    "\"Name\"=\"\xc5sa\"\r\n")
                                      << true;
        // The program's own form, as hiveText writes it, is not copied.
        QTest::newRow("the program's own form") << hiveText(QString::fromUtf8("[General]\n\"Name\"=\"Åsa\"\n")) << false;
    }

    void fileOfAnotherFormIsCopiedAsideOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, copied);
        QVERIFY(writeFile(hivePath(), bytes));
        QVERIFY(writeFile(hivePath() + QStringLiteral(".original"), "a copy of an earlier day"));
        // Both runs write, but only the first may copy, so no third copy appears.
        for (int run = 0; run < 2; ++run) {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            store.writeInteger(QStringLiteral("Run"), run);
            QVERIFY(store.closeKey());
        }
        const QStringList expected = copied ? QStringList{"Vornelle.reg", "Vornelle.reg.original", "Vornelle.reg.original-2"}
                                            : QStringList{"Vornelle.reg", "Vornelle.reg.original"};
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("Tarnwick"))).entryList(QDir::Files, QDir::Name), expected);
        // The earlier .original file is never overwritten.
        QCOMPARE(readFile(hivePath() + QStringLiteral(".original")), QByteArray("a copy of an earlier day"));
        if (copied)
            QCOMPARE(readFile(hivePath() + QStringLiteral(".original-2")), bytes);
        // The value read from the foreign form is kept, and Run holds 1 from the second run.
        QCOMPARE(dumpHive(readFile(hivePath())),
                 (QStringList{QString::fromUtf8("General|Name=sz:Åsa"), "General|Run=dword:1"}));
    }

    void damagedFileIsLeftAloneByAReader()
    {
        // The unclosed key header makes the parse fail.
        const QByteArray damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\\n";
        QVERIFY(writeFile(hivePath(), damaged));
        {
            // A read-only store that finds a damaged file neither moves it nor copies it, and
            // reads give their defaults.
            RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
            QCOMPARE(store.readBool(QStringLiteral("General"), QStringLiteral("Save Settings"), true), true);
        }
        QCOMPARE(readFile(hivePath()), damaged);
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("Tarnwick"))).entryList(QDir::Files), QStringList{"Vornelle.reg"});
    }

    // A settings file that is no regular file is neither waited on nor read, and never replaced:
    // the run goes on with the defaults and saves nothing.
    void nonRegularSettingsFileRefused_data()
    {
        QTest::addColumn<NonRegularFiles::Kind>("kind");
        QTest::newRow("fifo") << NonRegularFiles::Kind::Fifo;
        QTest::newRow("device") << NonRegularFiles::Kind::Device;
        QTest::newRow("folder") << NonRegularFiles::Kind::Folder;
    }

    void nonRegularSettingsFileRefused()
    {
        QFETCH(NonRegularFiles::Kind, kind);
        QVERIFY(QDir().mkpath(QFileInfo(hivePath()).absolutePath()));
        // make puts an entry of the given kind at the settings path itself.
        QVERIFY(NonRegularFiles::make(kind, hivePath()));
        const QFileInfo before(hivePath());
        {
            // The store is built and used under a Watchdog, because opening a fifo for reading can
            // wait for a writer.
            const Watchdog watchdog(QStringLiteral("Reading a settings file that is no regular file"), 20);
            RegistryStore store(hivePath(), m_clock);
            QCOMPARE(store.readInteger(QStringLiteral("Reminder"), QStringLiteral("Days"), 7), 7);
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            store.writeInteger(QStringLiteral("A"), 2);
            // The write does not throw, but closeKey returns false because the save is refused.
            QVERIFY(!store.closeKey());
        }
        const QStringList lines = m_log.lines();
        // The refusal is logged exactly once, across both the read and the failed save.
        QVERIFY2(lines.filter(QStringLiteral("not a regular file")).size() == 1, qPrintable(lines.join(u'\n')));
        const QFileInfo after(hivePath());
        // The entry is still there as it was made, with the device case expected as a symbolic
        // link, and the folder holds no other entry, so nothing was set aside or written next to
        // it.
        QCOMPARE(after.isDir(), kind == NonRegularFiles::Kind::Folder);
        QCOMPARE(after.isSymLink(), kind == NonRegularFiles::Kind::Device);
        QCOMPARE(QDir(QFileInfo(hivePath()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("Vornelle.reg")});
    }

    void readOnlyStoreNeverWrites()
    {
        writeHive(QStringLiteral("[General]\n\"A\"=dword:00000001\n"));
        const QByteArray before = readFile(hivePath());
        {
            RegistryStore store(hivePath(), m_clock, RegistryStore::Access::ReadOnly);
            // A read-only store may open an existing key but may not create one.
            QVERIFY(!store.openKey(QStringLiteral("Reminder"), true));
            QVERIFY(store.openKey(QStringLiteral("General"), true));
            // Each change to a read-only store throws RegistryError, and the file stays byte for
            // byte as it was.
            QVERIFY_THROWS_EXCEPTION(RegistryError, store.writeInteger(QStringLiteral("A"), 2));
            QVERIFY_THROWS_EXCEPTION(RegistryError, store.deleteValue(QStringLiteral("A")));
            QVERIFY_THROWS_EXCEPTION(RegistryError, store.moveKey(QStringLiteral("General"), QStringLiteral("G2")));
        }
        QCOMPARE(readFile(hivePath()), before);
    }

    void keepsLinesItDoesNotUnderstandWhenWriting()
    {
        writeHive(QStringLiteral("[General]\n; note\n\"Multi\"=hex(7):41,00,00,00\n\"Days\"=dword:00000003\n"));
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(store.openKey(QStringLiteral("General"), false));
        store.writeInteger(QStringLiteral("Days"), 4);
        QVERIFY(store.closeKey());
        const QByteArray written = readFile(hivePath());
        // Lines the store does not understand survive a write, and the changed dword is written
        // again as eight hex digits.
        QVERIFY(written.contains("\"Multi\"=hex(7):41,00,00,00\r\n"));
        QVERIFY(written.contains("; note\r\n"));
        QVERIFY(written.contains("\"Days\"=dword:00000004\r\n"));
    }

    void readsWhatAnEditorChangedMeanwhile()
    {
        writeHive(QStringLiteral("[Reminder]\n\"Days\"=dword:00000003\n"));
        RegistryStore store(hivePath(), m_clock);
        // The first read loads the file the store found when it was built.
        QCOMPARE(store.readInteger(QStringLiteral("Reminder"), QStringLiteral("Days"), 7), 3);
        // 0x0000000c is 12. The file changes after the store was built, and the next read sees the
        // change.
        writeHive(QStringLiteral("[Reminder]\n\"Days\"=dword:0000000c\n\"Everybody\"=dword:00000001\n"));
        QCOMPARE(store.readInteger(QStringLiteral("Reminder"), QStringLiteral("Days"), 7), 12);
        // A write keeps the edit.
        QVERIFY(store.openKey(QStringLiteral("General"), true));
        // closeKey saves a hive that holds the outside edit, so Days 12 and Everybody survive the
        // write.
        QVERIFY(store.closeKey());
        QCOMPARE(dumpHive(readFile(hivePath())), (QStringList{"General|", "Reminder|Days=dword:12", "Reminder|Everybody=dword:1"}));
    }

    void failedSaveIsTriedAgain()
    {
        // A file where the settings folder belongs makes every save fail.
        const QString folder = QFileInfo(hivePath()).absolutePath();
        QVERIFY(writeFile(folder, "in the way"));
        RegistryStore store(hivePath(), m_clock);
        QVERIFY(store.openKey(QStringLiteral("General"), true));
        store.writeInteger(QStringLiteral("A"), 2);
        // The save fails, but the store keeps the change, and reads return it.
        QVERIFY(!store.closeKey());
        QCOMPARE(store.readInteger(QStringLiteral("General"), QStringLiteral("A"), 0), 2); // kept in the store
        QVERIFY(QFile::remove(folder));
        // Once the folder path is free, flush writes the change that was kept from before.
        QVERIFY(store.flush());
        QCOMPARE(dumpHive(readFile(hivePath())), QStringList{"General|A=dword:2"});
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(tst_RegistryStore)
#include "tst_RegistryStore.moc"
