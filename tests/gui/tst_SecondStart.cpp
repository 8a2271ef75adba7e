// Starts the real program more than once: a second start hands its request over, is answered at
// once and ends with exit code 0, whatever the first is doing; the first carries the request out
// once no dialog stops it. The debug-log library placed beside a copy of the program shows what
// the first did. Every run has a private home, settings, runtime folder and a fixed date.
#include "core/Clock.h"
#include "settings/RegistryStore.h"
#include "startup/SingleInstance.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

class tst_SecondStart : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QString m_program;
    QString m_log;
    QString m_config;

    QString log() const { return QString::fromUtf8(TestSupport::readFile(m_log)); }
    QString example() const { return QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn"); }

    // A copy of the example list under a name of its own.
    QString listNamed(const QString &name) const
    {
        const QString path = m_dir.filePath(QStringLiteral("lists/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFileInfo::exists(path))
            QFile::copy(example(), path);
        return path;
    }

    std::unique_ptr<QProcess> start(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_env);
        process->start(m_program, arguments);
        return process;
    }

    int runSecond(const QStringList &arguments)
    {
        const std::unique_ptr<QProcess> second = start(arguments);
        if (!second->waitForFinished(20000))
            return -1;
        return second->exitStatus() == QProcess::NormalExit ? second->exitCode() : -1;
    }

    // A first instance whose start-up asks about a file named on the command line that is not
    // there: the question stays open, as nobody answers it.
    std::unique_ptr<QProcess> startWithQuestionOpen()
    {
        std::unique_ptr<QProcess> first = start({m_dir.filePath(QStringLiteral("Missing.vrn"))});
        if (!first->waitForStarted())
            return nullptr;
        const QDeadlineTimer deadline(20000);
        while (!log().contains(QStringLiteral("Passed file not found")) && !deadline.hasExpired())
            QTest::qWait(50);
        return deadline.hasExpired() ? nullptr : std::move(first);
    }

    void endWithSignal(QProcess &program)
    {
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        m_program = m_dir.filePath(QStringLiteral("vornelle"));
        QVERIFY(QFile::copy(QStringLiteral(VORNELLE_PROGRAM), m_program));
        QVERIFY(QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), m_dir.filePath(QStringLiteral("libdebuglog.so"))));
        const QString runtime = m_dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_log = m_dir.filePath(QStringLiteral("debug.log"));
        m_config = m_dir.filePath(QStringLiteral("config"));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        m_env.insert(QStringLiteral("VORNELLE_TODAY"), QStringLiteral("2026-06-10"));
        m_env.insert(QStringLiteral("VORNELLE_DEBUG_LOG"), m_log);
        // This process finds the program's lock as the program does.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }

    void init()
    {
        QFile::remove(m_log);
        QVERIFY(TestSupport::writeSettingsOfThisVersion(m_config));
    }

    void secondStartHandsOverItsFile()
    {
        const std::unique_ptr<QProcess> first = start({});
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("MainForm.FormCreate complete")), 20000);

        QCOMPARE(runSecond({example()}), 0);
        QVERIFY(log().contains(QStringLiteral("1: 'open(") + example() + QStringLiteral(")'")));
        QVERIFY(log().contains(QStringLiteral("2: '") + example() + QStringLiteral("'")));
        QTRY_VERIFY(log().contains(QStringLiteral("Read 30 people from the file")));

        QCOMPARE(runSecond({}), 0);
        QVERIFY(log().contains(QStringLiteral("1: ''")));
        QVERIFY(log().contains(QStringLiteral("Previous instance found, forward parameters to that instance...")));

        // "Show today's birthdays" runs the birthday check; the program the user keeps goes on.
        for (const QString &onlyDialog : {QStringLiteral("-onlydialog"), QStringLiteral("--onlydialog")}) {
            QCOMPARE(runSecond({onlyDialog}), 0);
            QVERIFY(log().contains(QStringLiteral("2: 'onlydialog()'")));
            QTRY_VERIFY(log().contains(QStringLiteral("Hand-over: check if someone is having a birthday")));
        }
        const QString other = listNamed(QStringLiteral("Other.vrn"));
        QCOMPARE(runSecond({other}), 0);
        QTRY_VERIFY(log().contains(QStringLiteral("The list '") + other + QStringLiteral("' is open")));
        QCOMPARE(first->state(), QProcess::Running);
        endWithSignal(*first);
    }

    // While a question of the first is open, the second starts are answered at once; what they
    // handed over waits, and a termination signal still ends the first in order, with its
    // settings written whole.
    void handOversWaitWhileAQuestionIsOpen()
    {
        const std::unique_ptr<QProcess> first = startWithQuestionOpen();
        QVERIFY(first);
        const QStringList lists = {listNamed(QStringLiteral("A.vrn")), listNamed(QStringLiteral("B.vrn")),
                                   listNamed(QStringLiteral("C.vrn"))};
        for (const QString &list : lists)
            QCOMPARE(runSecond({list}), 0);
        for (const QString &list : lists)
            QVERIFY(log().contains(QStringLiteral("1: 'open(") + list + QStringLiteral(")'")));
        QTRY_VERIFY(log().contains(QStringLiteral("Hand-over waits: a dialog is open")));
        QVERIFY(!log().contains(QStringLiteral("Passed file exists")));

        endWithSignal(*first);
        QVERIFY(log().contains(QStringLiteral("Signal 15 received - end the program")));
        // The program ended instead of opening what waited.
        QVERIFY(log().contains(QStringLiteral("The program ends: 3 hand-overs are not carried out")));
        QVERIFY(!log().contains(QStringLiteral("Passed file exists")));
        const QString hive = m_config + QStringLiteral("/Tarnwick/Vornelle.reg");
        QVERIFY(TestSupport::readFile(hive).startsWith("REGEDIT4"));
        const Clock clock;
        RegistryStore store(hive, clock, RegistryStore::Access::ReadOnly);
        const QString general = QStringLiteral("General");
        QVERIFY(store.readInteger(general, QStringLiteral("Width"), 0) >= 510);
        QVERIFY(!store.readString(general, QStringLiteral("Column Width"), QString()).isEmpty());
        QVERIFY(store.openKey(general, false));
        QVERIFY(store.valueExists(QStringLiteral("Show Reminder File Question")));
    }

    // The first run's welcome step: the termination signal closes it.
    void signalEndsTheFirstRun()
    {
        QVERIFY(QFile::remove(m_config + QStringLiteral("/Tarnwick/Vornelle.reg")));
        const std::unique_ptr<QProcess> first = start({});
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("Vornelle is run for the first time")), 20000);
        endWithSignal(*first);
        QVERIFY(log().contains(QStringLiteral("Signal 15 received - end the program")));
        QVERIFY(TestSupport::readFile(m_config + QStringLiteral("/Tarnwick/Vornelle.reg")).startsWith("REGEDIT4"));
    }

    // Many starts at once while the first shows a question: each is answered and ends, and only
    // the first runs on.
    void manyStartsAtOnce()
    {
        for (int round = 0; round < 5; ++round) {
            QFile::remove(m_log);
            const std::unique_ptr<QProcess> first = startWithQuestionOpen();
            QVERIFY(first);
            std::vector<std::unique_ptr<QProcess>> seconds;
            QStringList lists;
            for (int i = 0; i < 20; ++i) {
                lists << listNamed(QStringLiteral("Round%1-%2.vrn").arg(round).arg(i));
                seconds.push_back(start({lists.last()}));
            }
            for (const auto &second : seconds) {
                QVERIFY(second->waitForFinished(30000));
                QCOMPARE(second->exitStatus(), QProcess::NormalExit);
                QCOMPARE(second->exitCode(), 0);
            }
            for (const QString &list : lists)
                QVERIFY2(log().contains(QStringLiteral("1: 'open(") + list + QStringLiteral(")'")), qPrintable(list));
            QCOMPARE(first->state(), QProcess::Running);
            endWithSignal(*first);
        }
    }

    // A first instance killed outright leaves its lock and socket behind: the next start is the
    // first all the same, and hand-overs reach it.
    void killedFirstInstanceIsReplaced()
    {
        const std::unique_ptr<QProcess> killed = start({});
        QVERIFY(killed->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("MainForm.FormCreate complete")), 20000);
        QCOMPARE(::kill(pid_t(killed->processId()), SIGKILL), 0);
        QVERIFY(killed->waitForFinished(20000));
        const SingleInstance probe;
        QVERIFY(QFileInfo::exists(probe.lockPath()));
        QVERIFY(QFileInfo::exists(probe.serverName()));

        QFile::remove(m_log);
        const std::unique_ptr<QProcess> next = start({});
        QVERIFY(next->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("MainForm.FormCreate complete")), 20000);
        QVERIFY(!log().contains(QStringLiteral("Previous instance found")));
        QCOMPARE(runSecond({example()}), 0);
        QTRY_VERIFY(log().contains(QStringLiteral("Read 30 people from the file")));
        endWithSignal(*next);
    }

    // A first instance that cannot be reached: the second start says so and fails.
    void unreachableFirstInstanceIsReported()
    {
        const SingleInstance probe;
        QLockFile heldByAnother(probe.lockPath());
        QVERIFY(heldByAnother.tryLock(0));
        QProcess second;
        second.setProcessEnvironment(m_env);
        second.start(m_program, {example()});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        const QString error = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(error.contains(QStringLiteral("Vornelle is already running with these settings, but it does not answer.")),
                 qPrintable(error));
    }

    // The version is printed without a display and without touching a running instance.
    void version()
    {
        QProcess program;
        QProcessEnvironment environment = m_env;
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(environment);
        program.start(m_program, {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("Vornelle 3.50 (Build 88)\n"));
    }
};

QTEST_GUILESS_MAIN(tst_SecondStart)
#include "tst_SecondStart.moc"
