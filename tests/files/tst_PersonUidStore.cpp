#include "files/PersonUidStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
PersonUids uidsOf(const QStringList &carried)
{
    PersonUids uids;
    for (qsizetype i = 0; i < carried.size(); ++i)
        uids.setUid(static_cast<std::size_t>(i), carried.at(i));
    return uids;
}

QStringList carriedOf(const PersonUids &uids, std::size_t count)
{
    QStringList carried;
    for (std::size_t i = 0; i < count; ++i)
        carried.append(uids.uid(i));
    return carried;
}
} // namespace

class tst_PersonUidStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    const PeopleList m_people{TestSupport::person(QStringLiteral("Anna"), 1980, 3, 7),
                              TestSupport::person(QStringLiteral("Bo"), 1975, 12, 1),
                              TestSupport::person(QStringLiteral("Anna"), 1980, 3, 7, QStringLiteral("a@example.org")),
                              TestSupport::person(QStringLiteral("Cy"), 1604, 2, 29)};

    QString listFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        return TestSupport::writeFile(path, "list") ? path : QString();
    }
    PersonUidStore store() const { return PersonUidStore(m_dir.filePath(QStringLiteral("store"))); }

private slots:
    // What was kept for a list file is found again for the same persons, the second of two
    // persons of one name and date by its place among them.
    void keptAndFoundAgain_data()
    {
        QTest::addColumn<QStringList>("carried");
        QTest::newRow("all") << QStringList{"u1", "urn:uuid:2", "u,3;\\", "u4"};
        QTest::newRow("second of a name and date") << QStringList{"", "", "card-7", ""};
        QTest::newRow("first of a name and date") << QStringList{"card-7", "", "", ""};
        QTest::newRow("without a year") << QStringList{"", "", "", "Åsa@kort"};
    }

    void keptAndFoundAgain()
    {
        QFETCH(QStringList, carried);
        const QString list = listFile(QStringLiteral("kept.vrn"));
        QVERIFY(store().keep(list, m_people, uidsOf(carried)));
        QCOMPARE(carriedOf(store().uidsOf(list, m_people), m_people.size()), carried);
        // Another path to the same file is the same file.
        const QString other = QDir(m_dir.path()).filePath(QStringLiteral("store/../kept.vrn"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("store"))));
        QCOMPARE(carriedOf(store().uidsOf(other, m_people), m_people.size()), carried);
    }

    // The persons are found by name and birth date: a person changed elsewhere carries nothing,
    // the others keep theirs wherever they stand now.
    void foundByNameAndDate()
    {
        const QString list = listFile(QStringLiteral("moved.vrn"));
        QVERIFY(store().keep(list, m_people, uidsOf({"a1", "b", "a2", "c"})));
        PeopleList now{m_people[3], m_people[2], m_people[1], m_people[0]};
        now[0].name = QStringLiteral("Cyril");
        QCOMPARE(carriedOf(store().uidsOf(list, now), now.size()), (QStringList{"", "a1", "b", "a2"}));
        QVERIFY(store().uidsOf(m_dir.filePath(QStringLiteral("other.vrn")), m_people).isEmpty());
    }

    // A list whose persons carry nothing leaves no file behind; one that did is forgotten.
    void nothingCarriedNothingKept()
    {
        const QString list = listFile(QStringLiteral("none.vrn"));
        QVERIFY(store().keep(list, m_people, {}));
        QVERIFY(!QFile::exists(store().storeFileOf(list)));
        QVERIFY(store().keep(list, m_people, uidsOf({"x"})));
        QVERIFY(QFile::exists(store().storeFileOf(list)));
        QVERIFY(store().keep(list, m_people, {}));
        QVERIFY(!QFile::exists(store().storeFileOf(list)));
        QVERIFY(store().uidsOf(list, m_people).isEmpty());
    }

    // A damaged store gives no UIDs, and the next keep writes it anew.
    void damagedStoreGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"list":"LIST","persons":[{"name":"Anna","birthdate":29)");
        QTest::newRow("not json") << QByteArray("\x00\xFF\xFE garbage", 11);
        QTest::newRow("another list") << QByteArray(
            R"({"list":"/elsewhere.vrn","persons":[{"name":"Anna","birthdate":29287,"place":1,"uid":"x"}]})");
        QTest::newRow("wrong types") << QByteArray(
            R"({"list":"LIST","persons":[{"name":7,"birthdate":"29287","place":"1","uid":["x"]},3,null]})");
        QTest::newRow("day out of range") << QByteArray(
            R"({"list":"LIST","persons":[{"name":"Anna","birthdate":1e300,"place":1,"uid":"x"}]})");
        QTest::newRow("control character") << QByteArray(
            R"({"list":"LIST","persons":[{"name":"Anna","birthdate":29287,"place":1,"uid":"x\ny"}]})");
        QTest::newRow("no place") << QByteArray(
            R"({"list":"LIST","persons":[{"name":"Anna","birthdate":29287,"place":0,"uid":"x"}]})");
    }

    void damagedStoreGivesNothing()
    {
        QFETCH(QByteArray, bytes);
        const QString list = listFile(QStringLiteral("damaged.vrn"));
        bytes.replace("LIST", QFileInfo(list).canonicalFilePath().toUtf8());
        QVERIFY(TestSupport::writeFile(store().storeFileOf(list), bytes));
        QVERIFY(store().uidsOf(list, m_people).isEmpty());
        QVERIFY(store().keep(list, m_people, uidsOf({"x"})));
        QCOMPARE(store().uidsOf(list, m_people).uid(0), QStringLiteral("x"));
    }

    // A store that cannot be written says so; nothing else depends on it.
    void unwritableStore()
    {
        const QString list = listFile(QStringLiteral("unwritable.vrn"));
        const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
        QVERIFY(TestSupport::writeFile(blocked, "a file where the folder should be"));
        const PersonUidStore store(blocked);
        QVERIFY(!store.keep(list, m_people, uidsOf({"x"})));
        QVERIFY(store.uidsOf(list, m_people).isEmpty());
    }

    // A list file that does not exist has no store.
    void missingListFile()
    {
        const QString list = m_dir.filePath(QStringLiteral("missing.vrn"));
        QVERIFY(store().storeFileOf(list).isEmpty());
        QVERIFY(!store().keep(list, m_people, uidsOf({"x"})));
        QVERIFY(store().uidsOf(list, m_people).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PersonUidStore)
#include "tst_PersonUidStore.moc"
