#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// What every kind shares: a list the program writes reads back, or is refused before writing.
class tst_ListFileModule : public QObject
{
    Q_OBJECT
    Languages m_languages;
    RecordingMessenger m_messenger;
    ListFileModule m_module{m_languages, m_messenger};

    bool write(const QString &fileName, const PeopleList &people)
    {
        QString name = fileName;
        m_module.setPeople(people);
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
                   == ListFileResult::Success
               && m_module.writePeople();
    }

    bool read(const QString &fileName)
    {
        QString name = fileName;
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                   == ListFileResult::Success
               && m_module.readPeople(name, false);
    }

private slots:
    void init() { m_messenger.clear(); }

    // E-mail addresses that fail the address check: kept by the kinds that do not check them, and
    // refused by XML, whose reader would refuse the whole file.
    void invalidEmailsThroughEveryKind_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("carried");
        QTest::newRow("native") << "list.vrn" << true;
        QTest::newRow("tab") << "list.txt" << true;
        QTest::newRow("semicolon") << "list.skv" << true;
        QTest::newRow("comma") << "list.csv" << true;
        QTest::newRow("xml") << "list.xml" << false;
    }

    void invalidEmailsThroughEveryKind()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, carried);
        const PeopleList people{
            {QStringLiteral("Anna Berg"), QStringLiteral("anna@berg.se"), DateValues::fromDate(QDate(1980, 3, 7))},
            {QStringLiteral("Björn Ek"), QStringLiteral("björn@example.org"), DateValues::fromDate(QDate(1975, 2, 11))},
            {QStringLiteral("Carl"), QStringLiteral("carl at home"), DateValues::fromDate(QDate(1990, 12, 1))}};
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        QVERIFY(TestSupport::writeFile(file, "old contents"));
        const bool written = write(file, people);
        if (carried) {
            QVERIFY(written);
            QVERIFY(read(file));
            QVERIFY(m_module.people() == people);
            QCOMPARE(m_messenger.records.size(), 0);
            return;
        }
        QVERIFY(!written);
        QCOMPARE(m_module.lastError(), ListFileError::Refused);
        // The first person the kind cannot carry, by name and address; the old file untouched.
        const QString refusal = m_module.lastRefusal();
        QVERIFY2(refusal.contains(QStringLiteral("Björn Ek")) && refusal.contains(QStringLiteral("'björn@example.org'")),
                 qPrintable(refusal));
        QVERIFY(!refusal.contains(QStringLiteral("Carl")));
        QCOMPARE(TestSupport::readFile(file), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fileName});
    }
};

QTEST_GUILESS_MAIN(tst_ListFileModule)
#include "tst_ListFileModule.moc"
