#include "core/PersonUids.h"

#include <QSet>
#include <QTest>

namespace {
// The UIDs earlier versions gave Anna and Bo, born on 1 January 1980 (day 29221), in every export:
// a calendar that imported one of them must find its events again.
const QString Anna = QStringLiteral("65270f310b56a5875a36426d30e061f82a3ae981");
const QString Bo = QStringLiteral("4444cc76d8476278131b272952c16763788f2d7c");

QString made(const QString &hash, int number = 1)
{
    return number > 1 ? hash + QStringLiteral("-%1@vornelle").arg(number) : hash + QStringLiteral("@vornelle");
}

PeopleList peopleOf(const QStringList &names)
{
    PeopleList people;
    for (const QString &name : names)
        people.emplace_back(name, QString(), 29221);
    return people;
}

PersonUids uidsOf(const QStringList &carried)
{
    PersonUids uids;
    for (qsizetype i = 0; i < carried.size(); ++i)
        uids.setUid(static_cast<std::size_t>(i), carried.at(i));
    return uids;
}
} // namespace

class tst_PersonUids : public QObject
{
    Q_OBJECT

private slots:
    void completed_data()
    {
        QTest::addColumn<QStringList>("names");   // all born on 1 January 1980
        QTest::addColumn<QStringList>("carried"); // the UID each person carries; empty for none
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none carried") << QStringList{"Anna", "Bo"} << QStringList{} << QStringList{made(Anna), made(Bo)};
        QTest::newRow("same name and date") << QStringList{"Anna", "Bo", "Anna", "Anna"} << QStringList{}
                                            << QStringList{made(Anna), made(Bo), made(Anna, 2), made(Anna, 3)};
        QTest::newRow("carried kept") << QStringList{"Anna", "Bo"} << QStringList{"urn:uuid:1f0e", ""}
                                      << QStringList{"urn:uuid:1f0e", made(Bo)};
        // Two cards with one UID: the first keeps it, wherever it stands.
        QTest::newRow("carried twice") << QStringList{"Anna", "Bo", "Cy"} << QStringList{"", "x", "x"}
                                       << QStringList{made(Anna), "x", "x-2"};
        QTest::newRow("numbered one carried too") << QStringList{"Anna", "Bo", "Cy", "Di"}
                                                  << QStringList{"x", "x", "x", "x-2"}
                                                  << QStringList{"x", "x-3", "x-4", "x-2"};
        // Bo was Anna once and kept her UID: the Anna listed now gets another.
        QTest::newRow("made one carried by another") << QStringList{"Anna", "Bo"} << QStringList{"", made(Anna)}
                                                     << QStringList{made(Anna, 2), made(Anna)};
        QTest::newRow("more carried than persons") << QStringList{"Anna"} << QStringList{"", "y"}
                                                   << QStringList{made(Anna)};
    }

    void completed()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, expected);
        const PeopleList people = peopleOf(names);
        const PersonUids uids = uidsOf(carried);
        const QStringList completed = uids.completed(people);
        QCOMPARE(completed, expected);
        // The same list gives the same UIDs in every export.
        QCOMPARE(uids.completed(people), completed);
    }

    // A UID that would break the calendar it goes into is none.
    void unusableUidsAreNone_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "0a1b-2c3d@example.org" << true;
        QTest::newRow("separators") << "a,b;c\\d:e" << true;
        QTest::newRow("letters") << "kort-Åsa-漢" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("carriage return") << "a\rb" << false;
        QTest::newRow("nul") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")) << false;
        QTest::newRow("delete") << "a\x7F" << false;
    }

    void unusableUidsAreNone()
    {
        QFETCH(QString, uid);
        QFETCH(bool, kept);
        PersonUids uids;
        uids.setUid(0, QStringLiteral("before"));
        uids.setUid(0, uid);
        QCOMPARE(uids.uid(0), kept ? uid : QString());
        QCOMPARE(uids.isEmpty(), !kept);
        QCOMPARE(uids.completed(peopleOf({QStringLiteral("Anna")})).first(), kept ? uid : made(Anna));
    }

    void carriersInListOrder()
    {
        PersonUids uids;
        for (const std::size_t index : {std::size_t(40), std::size_t(3), std::size_t(17), std::size_t(0)})
            uids.setUid(index, QStringLiteral("u%1").arg(index));
        QCOMPARE(uids.carriers(), (std::vector<std::size_t>{0, 3, 17, 40}));
    }

    // However many persons share names, dates and carried UIDs, no two get the same one.
    void noTwoAlike()
    {
        PeopleList people;
        PersonUids uids;
        for (int i = 0; i < 300; ++i) {
            people.emplace_back(QStringLiteral("P%1").arg(i % 7), QString(), 29221 + i % 3);
            if (i % 5 == 0)
                uids.setUid(static_cast<std::size_t>(i), i % 2 ? QStringLiteral("card") : made(Anna, i % 4 + 1));
        }
        const QStringList completed = uids.completed(people);
        QCOMPARE(completed.size(), qsizetype(300));
        QCOMPARE(QSet<QString>(completed.cbegin(), completed.cend()).size(), qsizetype(300));
    }
};

QTEST_GUILESS_MAIN(tst_PersonUids)
#include "tst_PersonUids.moc"
