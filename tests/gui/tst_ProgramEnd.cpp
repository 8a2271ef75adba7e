// Starts the real program and ends it with a termination signal: it ends as Exit does, and the
// settings file holds this run's values, whole.
#include "core/Clock.h"
#include "settings/RegistryStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// Each data row starts a copy of the program on the example list, waits until start-up has reached
// the reminder check, then sends one termination signal. It then checks that the program ended
// normally with code 0 and that the settings file holds this run's values.
class tst_ProgramEnd : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the program's copy inside m_dir, next to the library that initTestCase copies beside
    // it.
    QString m_program;

private slots:
    void initTestCase()
    {
        m_program = m_dir.filePath(QStringLiteral("vornelle"));
        QVERIFY(QFile::copy(QStringLiteral(VORNELLE_PROGRAM), m_program));
        // The library goes beside the copy under the name libdebuglog.so, so the run writes the
        // debug log that the test waits on and reads.
        QVERIFY(QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), m_dir.filePath(QStringLiteral("libdebuglog.so"))));
    }

    // Three rows, one per signal; each must end the program exactly as Exit does.
    void signalEndsInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalEndsInOrder()
    {
        QFETCH(int, signalNumber);
        // A fresh home for every row, so no settings, lock or list of one row reaches the next.
        QTemporaryDir home;
        const QString runtime = home.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        // The runtime folder is made owner-only, as the XDG base-directory rules expect of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString config = home.filePath(QStringLiteral("config"));
        const QString log = home.filePath(QStringLiteral("debug.log"));
        const QString list = home.filePath(QStringLiteral("Friends.vrn"));
        QVERIFY(QFile::copy(QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn"), list));
        // The list is made writable by its owner so the program may write to it.
        QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Settings of this version are written first so the program skips the first-run welcome
        // step and reaches the reminder check.
        QVERIFY(TestSupport::writeSettingsOfThisVersion(config));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window run without any display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("HOME"), home.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("VORNELLE_TODAY"), QStringLiteral("2026-06-10"));
        env.insert(QStringLiteral("VORNELLE_DEBUG_LOG"), log);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(m_program, {list});
        QVERIFY(program.waitForStarted());
        // The signal is sent only once the log shows "Check Reminders", so it arrives after
        // start-up has finished; the wait gives up after 20000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(TestSupport::readFile(log)).contains(QStringLiteral("Check Reminders")),
                                 20000);

        // kill returns 0 when the signal was delivered to the child's process id.
        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(20000));
        // A NormalExit with code 0 shows the program handled the signal itself, rather than being
        // ended by it.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The log names the signal's number, for example 15 for SIGTERM.
        QVERIFY(QString::fromUtf8(TestSupport::readFile(log))
                    .contains(QStringLiteral("Signal %1 received - end the program").arg(signalNumber)));

        // The hive is whole (it reads as one) and holds what this run did.
        const QString hive = config + QStringLiteral("/Tarnwick/Vornelle.reg");
        // A file that starts with the REGEDIT4 header was written from its beginning, not left
        // half-written.
        QVERIFY(TestSupport::readFile(hive).startsWith("REGEDIT4"));
        const Clock clock;
        // Read-only access, so the check itself cannot change the file it checks.
        RegistryStore store(hive, clock, RegistryStore::Access::ReadOnly);
        const QString general = QStringLiteral("General");
        // The list passed on the command line must be stored as the recent file.
        QCOMPARE(store.readString(general, QStringLiteral("Recent File"), QString()), list);
        // The window's default size, at least the design size.
        QVERIFY(store.readInteger(general, QStringLiteral("Width"), 0) >= 510);
        QVERIFY(store.readInteger(general, QStringLiteral("Height"), 0) >= 300);
        QVERIFY(!store.readString(general, QStringLiteral("Column Width"), QString()).isEmpty());
        QVERIFY(store.openKey(general, false));
        // The key is opened first because valueExists looks in the open key.
        QVERIFY(store.valueExists(QStringLiteral("Show Reminder File Question")));
    }
};

QTEST_GUILESS_MAIN(tst_ProgramEnd)
#include "tst_ProgramEnd.moc"
