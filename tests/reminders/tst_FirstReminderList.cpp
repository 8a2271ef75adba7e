#include "ReminderTestSupport.h"

#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/FirstReminderList.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ReminderTestSupport;

class tst_FirstReminderList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Clock m_clock{QDate(2026, 12, 15)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    NeutralListFileServices m_listServices{m_languages, m_messenger};
    ListFileModule m_listFiles{m_languages, m_messenger, m_listServices.services()};

    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString hivePath() const { return file(QStringLiteral("Vornelle.reg")); }

private slots:
    // The first list comes after the reminder files there are; theirs keep their marked persons,
    // and the next run finds all of it with every birthday reminded.
    void remindOfKeepsTheOthers()
    {
        const QString older = file(QStringLiteral("Older.vrn"));
        const QString first = file(QStringLiteral("First.vrn"));
        QVERIFY(writeListFile(older, {person(QStringLiteral("Anna"), 1980, 1, 2)}));
        {
            Session run(hivePath(), m_clock, m_languages, m_messenger);
            run.reminders.setReminderFiles({older});
            run.reminders.addReminderPerson(older, person(QStringLiteral("Anna"), 1980, 1, 2));
            QVERIFY(run.reminders.saveReminder());
            FirstReminderList list(run.settings, run.store, run.reminders, m_listFiles);
            QVERIFY(list.createEmptyList(first));
            list.remindOf(first);
            // Twice is once.
            list.remindOf(first);
        }
        Session next(hivePath(), m_clock, m_languages, m_messenger);
        next.reminders.loadReminder();
        QCOMPARE(next.reminders.reminderFiles(), (QStringList{older, first}));
        QCOMPARE(next.reminders.listReminderPersons(QStringLiteral("1")),
                 QStringList{nameDate(QStringLiteral("Anna"), 1980, 1, 2)});
        QVERIFY(next.reminders.listReminderPersons(QStringLiteral("2")).isEmpty());
        QVERIFY(next.settings.value<Setting::RemindEverybody>());
        QVERIFY(next.settings.value<Setting::OpenRecentFile>());
        QCOMPARE(next.settings.value<Setting::RecentFile>(), first);
    }

    // Only lists of the program's own kind can be reminded of; for others the reason is known.
    void remindableLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("address book") << "Contacts.vcf" << QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\n");
        QTest::newRow("text") << "List.vrn" << QByteArray("Anna\t1980-01-02\r\n");
        QTest::newRow("missing") << "Gone.vrn" << QByteArray();
    }
    void remindableLists()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        if (!bytes.isEmpty())
            QVERIFY(TestSupport::writeFile(file(name), bytes));
        Session run(hivePath(), m_clock, m_languages, m_messenger);
        FirstReminderList list(run.settings, run.store, run.reminders, m_listFiles);
        QVERIFY(!list.isRemindableList(file(name)));
        QVERIFY(!m_listFiles.errorString().isEmpty());
        const QString own = file(QStringLiteral("Own.vrn"));
        QVERIFY(writeListFile(own, {person(QStringLiteral("Anna"), 1980, 1, 2)}));
        QVERIFY(list.isRemindableList(own));
    }
};

QTEST_GUILESS_MAIN(tst_FirstReminderList)
#include "tst_FirstReminderList.moc"
