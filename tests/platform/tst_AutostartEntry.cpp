/*
 * Checks AutostartEntry against a desktop autostart file in a temporary config folder. enable
 * writes the file with the program in its Exec line, isEnabled reads the state back from the file,
 * and disable removes it. initTestCase must run first, since it points XDG_CONFIG_HOME at the
 * temporary folder that both the default entry path and entryPath rely on. Entries built with an
 * explicit path cover hand-written files and a folder that cannot be made.
 */
#include "platform/AutostartEntry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AutostartEntry : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

    // Where the default entry is expected: the autostart folder under the config home set in
    // initTestCase.
    QString entryPath() const { return m_config.filePath(QStringLiteral("autostart/vornelle.desktop")); }

    static QString contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Set before any AutostartEntry is built, so the default path lands in the temporary
        // folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void pathFollowsTheSessionConfigFolder()
    {
        QCOMPARE(AutostartEntry().filePath(), entryPath());
    }

    void writtenValidatedAndRemoved_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/vornelle" << "Exec=/usr/bin/vornelle --minimized";
        QTest::newRow("blank in the path") << "/home/a b/vornelle" << "Exec=\"/home/a b/vornelle\" --minimized";
        // In the file, a $ inside a quoted Exec argument is escaped with a backslash, that
        // backslash is doubled, and % is written as %%; the C++ literal doubles each backslash
        // once more.
        QTest::newRow("dollar and percent") << "/opt/$x%/vornelle"
                                            << "Exec=\"/opt/\\\\$x%%/vornelle\" --minimized";
    }
    void writtenValidatedAndRemoved()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        const AutostartEntry entry;
        QVERIFY(!entry.isEnabled());
        QVERIFY(entry.enable(program));
        QVERIFY(entry.isEnabled());
        QVERIFY2(contents(entryPath()).split(QLatin1Char('\n')).contains(exec), qPrintable(contents(entryPath())));

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/install-deps.sh adds it)");
        QProcess validate;
        validate.start(validator, {entryPath()});
        QVERIFY(validate.waitForFinished());
        const QByteArray output = validate.readAllStandardOutput() + validate.readAllStandardError();
        // Any output, warnings included, fails the test, as well as a non-zero exit code.
        QVERIFY2(validate.exitCode() == 0 && output.trimmed().isEmpty(), output.constData());

        QVERIFY(entry.disable());
        QVERIFY(!QFile::exists(entryPath()));
        QVERIFY(!entry.isEnabled());
        QVERIFY(entry.disable()); // nothing left to remove is no failure
    }

    // The state is read from the file: an entry the session was told to skip is off.
    void stateReadFromTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("hidden") << "[Desktop Entry]\nType=Application\nExec=vornelle\nHidden=true\n" << false;
        QTest::newRow("switched off")
            << "[Desktop Entry]\nType=Application\nExec=vornelle\nX-GNOME-Autostart-enabled=false\n" << false;
        QTest::newRow("no command") << "[Desktop Entry]\nType=Application\n" << false;
        QTest::newRow("other group only") << "[Other]\nExec=vornelle\n" << false;
        // Blanks around the equals sign still count as an Exec key.
        QTest::newRow("written by hand") << "[Desktop Entry]\nType=Application\nExec = vornelle\n" << true;
    }
    void stateReadFromTheFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        // Each row rewrites hand.desktop, since WriteOnly truncates it, and the entry reads only
        // that file.
        const AutostartEntry entry(m_config.filePath(QStringLiteral("hand.desktop")));
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QCOMPARE(entry.isEnabled(), enabled);
    }

    void unwritableFolderFails()
    {
        QFile blocker(m_config.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        // The entry's folder would have to be made inside a plain file, so enable fails and no
        // entry is left.
        const AutostartEntry entry(m_config.filePath(QStringLiteral("blocked/autostart/vornelle.desktop")));
        QVERIFY(!entry.enable(QStringLiteral("/usr/bin/vornelle")));
        QVERIFY(!entry.isEnabled());
    }
};

QTEST_GUILESS_MAIN(tst_AutostartEntry)
#include "tst_AutostartEntry.moc"
