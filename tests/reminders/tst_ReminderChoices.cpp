/*
 * Tests how the reminder dialog's node texts ("name, date" in the short date format) map to and
 * from the nameDate keys the bookkeeping stores, how dialog choices are applied to a Session's
 * reminder bookkeeping and read back, and the three-way file comparison. Every call to session()
 * builds a new Session on the same hive file in the temporary folder and loads its reminder state.
 * A test can therefore apply and save with one session and read back with a second one, as the
 * next run of the program would. The clock is fixed to 10 June 2026, and that year is also passed
 * as the last argument to nameDateOfNode and applyChoices.
 */
#include "ReminderTestSupport.h"

#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/ReminderChoices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ReminderTestSupport;

class tst_ReminderChoices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Clock m_clock{QDate(2026, 6, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_format; // yyyy-mm-dd

    // Every session opens this one hive file, which is how state saved by one session reaches the
    // next.
    QString hivePath() const { return m_dir.filePath(QStringLiteral("Vornelle.reg")); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    std::unique_ptr<Session> session()
    {
        auto s = std::make_unique<Session>(hivePath(), m_clock, m_languages, m_messenger);
        // Loads the stored reminder state, so each new session starts from what the last saved
        // session wrote.
        s->reminders.loadReminder();
        return s;
    }

private slots:
    // Each row pairs a node text with the nameDate key it must yield; a name that contains a comma
    // keeps it, so the date is taken from the part after the last comma.
    void nodeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nameDate");
        QTest::newRow("plain") << "Anna, 1980-01-02" << nameDate(QStringLiteral("Anna"), 1980, 1, 2);
        QTest::newRow("comma in the name") << "Smith, John, 1975-12-31"
                                           << nameDate(QStringLiteral("Smith, John"), 1975, 12, 31);
        // A date part that cannot be read keeps the name before the comma and gives a birth value
        // of 0.0, the same result as a text with no comma at all.
        QTest::newRow("unreadable date") << "Bo, soon" << nameDateOf(QStringLiteral("Bo"), 0.0);
        QTest::newRow("no date") << "Cleo" << nameDateOf(QStringLiteral("Cleo"), 0.0);
        // A month-day text without a year maps to year 1604, the year in which yearless birthdays
        // are kept.
        QTest::newRow("no year") << "Dan, 12-24" << nameDate(QStringLiteral("Dan"), 1604, 12, 24);
    }
    void nodeTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, nameDate);
        QCOMPARE(ReminderChoices::nameDateOfNode(text, m_format, 2026), nameDate);
    }

    // Goes both ways: personNodeText writes a 1604 birthdate without its year, and reading the
    // text back must give the person's own nameDate in both rows.
    void nodeTextOfAPerson_data()
    {
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dated") << QDate(1980, 1, 2) << "Anna, 1980-01-02";
        QTest::newRow("no year") << QDate(1604, 1, 2) << "Anna, 01-02";
    }
    void nodeTextOfAPerson()
    {
        QFETCH(QDate, birthdate);
        const Person anna = person(QStringLiteral("Anna"), birthdate.year(), birthdate.month(), birthdate.day());
        const QString text = ReminderChoices::personNodeText(anna, m_format);
        QTEST(text, "expected");
        QCOMPARE(ReminderChoices::nameDateOfNode(text, m_format, 2026), anna.nameDate());
    }

    // The files and persons chosen in the dialog reach the bookkeeping and come back from the
    // store in the next run, in the dialog's form; persons gone from a file are dropped.
    void roundTripThroughTheBookkeeping()
    {
        // The list files must exist on disk, because currentChoices reads them and keeps only
        // persons that are still listed.
        QVERIFY(writeListFile(file(QStringLiteral("b.vrn")),
                              {person(QStringLiteral("Bo"), 1990, 6, 15), person(QStringLiteral("Smith, Al"), 1970, 3, 4)}));
        QVERIFY(writeListFile(file(QStringLiteral("a.vrn")), {person(QStringLiteral("Anna"), 1980, 1, 2)}));
        QVERIFY(writeListFile(file(QStringLiteral("c.vrn")), {person(QStringLiteral("Cleo"), 2000, 2, 29)}));
        const QStringList files{file(QStringLiteral("a.vrn")), file(QStringLiteral("b.vrn")),
                                file(QStringLiteral("c.vrn"))};
        // File a is chosen with no persons; it must still come back as a registered file with an
        // empty list.
        const std::vector<ReminderFileChoice> chosen{
            {files.at(0), {}},
            {files.at(1), {QStringLiteral("Bo, 1990-06-15"), QStringLiteral("Smith, Al, 1970-03-04")}},
            {files.at(2), {QStringLiteral("Cleo, 2000-02-29")}}};
        {
            auto s = session();
            // SaveSettings is switched on before saving; the second session depends on what
            // saveReminder writes to the hive.
            s->settings.setValue<Setting::SaveSettings>(true);
            ReminderChoices::applyChoices(s->reminders, files, chosen, m_format, 2026);
            QCOMPARE(s->reminders.reminderFiles(), files);
            // Sections are numbered by file position from 1, so the persons of the second file sit
            // in section "2".
            QCOMPARE(s->reminders.listReminderPersons(QStringLiteral("2")),
                     (QStringList{nameDate(QStringLiteral("Bo"), 1990, 6, 15),
                                  nameDate(QStringLiteral("Smith, Al"), 1970, 3, 4)}));
            QVERIFY(s->reminders.saveReminder());
        }
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        // currentChoices needs a list-file reader to check the chosen persons against the files'
        // current contents.
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        {
            auto s = session();
            // The new session must give back exactly the applied choices, in node-text form and in
            // file order.
            QCOMPARE(ReminderChoices::currentChoices(s->reminders, listFiles, m_messenger, m_format), chosen);
        }
        // Cleo leaves her file and the first file is deleted: the next run shows neither.
        QVERIFY(writeListFile(files.at(2), {person(QStringLiteral("Dan"), 2001, 1, 1)}));
        QVERIFY(QFile::remove(files.at(1)));
        auto s = session();
        // b is gone entirely; c stays with an empty list, because Cleo is no longer in it and Dan
        // was never chosen.
        const std::vector<ReminderFileChoice> left{{files.at(0), {}}, {files.at(2), {}}};
        QCOMPARE(ReminderChoices::currentChoices(s->reminders, listFiles, m_messenger, m_format), left);
    }

    // Removing a file in the dialog moves the persons of the following files up a section, and
    // the dismissed persons follow their files.
    void removedFileRenumbersTheSections()
    {
        auto s = session();
        const QStringList files{file(QStringLiteral("x.vrn")), file(QStringLiteral("y.vrn"))};
        for (const QString &path : files)
            QVERIFY(writeListFile(path, {person(QStringLiteral("Eve"), 1985, 6, 11)}));
        // First pass: Eve is chosen only for y, the second file, so she is stored in section "2".
        ReminderChoices::applyChoices(s->reminders, files,
                                      {{files.at(0), {}}, {files.at(1), {QStringLiteral("Eve, 1985-06-11")}}},
                                      m_format, 2026);
        s->reminders.addAlreadyShownPerson(files.at(1), person(QStringLiteral("Eve"), 1985, 6, 11));
        // Second pass with x removed: y becomes the first file, so its persons must move from
        // section "2" to section "1".
        ReminderChoices::applyChoices(s->reminders, {files.at(1)}, {{files.at(1), {QStringLiteral("Eve, 1985-06-11")}}},
                                      m_format, 2026);
        QCOMPARE(s->reminders.reminderSections(), QStringList{QStringLiteral("1")});
        QCOMPARE(s->reminders.listReminderPersons(QStringLiteral("1")),
                 QStringList{nameDate(QStringLiteral("Eve"), 1985, 6, 11)});
        QCOMPARE(s->reminders.listReminderPersons(QStringLiteral("2")), QStringList());
        // The dismissal is keyed by the file path, not by the section number, so it survives the
        // renumbering.
        QVERIFY(s->reminders.isAlreadyShownPerson(files.at(1), person(QStringLiteral("Eve"), 1985, 6, 11)));
    }

    void sameFiles()
    {
        const QString listed = file(QStringLiteral("same.vrn"));
        QVERIFY(writeListFile(listed, {person(QStringLiteral("Anna"), 1980, 1, 2)}));
        QDir(m_dir.path()).mkdir(QStringLiteral("copy"));
        const QString copy = file(QStringLiteral("copy/SAME.vrn"));
        QVERIFY(QFile::copy(listed, copy));
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadWrite));
        // The copy's modification time is set to the listed file's, so the two files differ only
        // in folder and letter case of the name.
        QVERIFY(copied.setFileTime(QFileInfo(listed).lastModified(), QFileDevice::FileModificationTime));
        copied.close();
        const QString other = file(QStringLiteral("other.vrn"));
        QVERIFY(writeListFile(other, {person(QStringLiteral("Bo"), 1990, 6, 15), person(QStringLiteral("Al"), 1990, 6, 15)}));

        QCOMPARE(ReminderChoices::compareFiles(listed, listed), ReminderChoices::Sameness::Same);
        // A path through "copy/.." names the same file and must count as Same, not merely
        // Possibly.
        QCOMPARE(ReminderChoices::compareFiles(m_dir.path() + QStringLiteral("/copy/../same.vrn"), listed),
                 ReminderChoices::Sameness::Same);
        QCOMPARE(ReminderChoices::compareFiles(copy, listed), ReminderChoices::Sameness::Possibly);
        // other holds different persons, so it must count as Different.
        QCOMPARE(ReminderChoices::compareFiles(other, listed), ReminderChoices::Sameness::Different);
    }
};

QTEST_GUILESS_MAIN(tst_ReminderChoices)
#include "tst_ReminderChoices.moc"
