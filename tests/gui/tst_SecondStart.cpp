// Starts the real program twice: the second start hands its file over and ends with exit code 0,
// and the first opens that file. The debug-log library placed beside a copy of the program shows
// what the first did.
#include "startup/SingleInstance.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_SecondStart : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QString m_program;
    QString m_log;

    QString log() const { return QString::fromUtf8(TestSupport::readFile(m_log)); }

    int runSecond(const QStringList &arguments)
    {
        QProcess second;
        second.setProcessEnvironment(m_env);
        second.start(m_program, arguments);
        if (!second.waitForFinished(20000))
            return -1;
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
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
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("VORNELLE_DEBUG_LOG"), m_log);
        // This process finds the program's lock as the program does.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }

    void secondStartHandsOverItsFile()
    {
        QVERIFY(TestSupport::writeSettingsOfThisVersion(m_dir.filePath(QStringLiteral("config"))));
        QProcess first;
        first.setProcessEnvironment(m_env);
        first.start(m_program, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("MainForm.FormCreate complete")), 20000);

        const QString example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");
        QCOMPARE(runSecond({example}), 0);
        QVERIFY(log().contains(QStringLiteral("1: 'open(") + example + QStringLiteral(")'")));
        QVERIFY(log().contains(QStringLiteral("2: '") + example + QStringLiteral("'")));
        QVERIFY(log().contains(QStringLiteral("Read 30 people from the file")));

        QCOMPARE(runSecond({}), 0);
        QVERIFY(log().contains(QStringLiteral("1: ''")));
        QVERIFY(log().contains(QStringLiteral("Previous instance found, forward parameters to that instance...")));

        // The dialog request runs the birthday check in the first instance, which then ends.
        QCOMPARE(runSecond({QStringLiteral("-onlydialog")}), 0);
        QVERIFY(log().contains(QStringLiteral("2: 'onlydialog()'")));
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }

    // A first instance that cannot be reached: the second start says so and fails.
    void unreachableFirstInstanceIsReported()
    {
        const SingleInstance probe;
        QLockFile heldByAnother(probe.lockPath());
        QVERIFY(heldByAnother.tryLock(0));
        QProcess second;
        second.setProcessEnvironment(m_env);
        second.start(m_program, {QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn")});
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
