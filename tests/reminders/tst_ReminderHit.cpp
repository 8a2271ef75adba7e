#include "reminders/ReminderHit.h"

#include <QTest>

class tst_ReminderHit : public QObject
{
    Q_OBJECT

private slots:
    void lineHasTheFiveFieldsInOrder()
    {
        // 2 January 2027 is day 46389, 2 January 1990 day 32875.
        const ReminderHit hit{46389, QStringLiteral("Åsa Berg"), 32875, QStringLiteral("asa@example.se"),
                              QStringLiteral("/home/u/Family & friends.vrn")};
        const QString sep(QChar(31));
        QCOMPARE(hit.line(), QStringLiteral("46389") + sep + QStringLiteral("Åsa Berg") + sep + QStringLiteral("32875")
                                 + sep + QStringLiteral("asa@example.se") + sep
                                 + QStringLiteral("/home/u/Family & friends.vrn"));
        QCOMPARE(hit.nameDate(), QStringLiteral("Åsa Berg") + sep + QStringLiteral("32875"));
        QCOMPARE(ReminderHit::fromLine(hit.line()), std::optional<ReminderHit>(hit));
    }

    void emptyEmailSurvives()
    {
        const ReminderHit hit{46389, QStringLiteral("Bo"), 32875, QString(), QStringLiteral("/a.vrn")};
        QCOMPARE(ReminderHit::fromLine(hit.line()), std::optional<ReminderHit>(hit));
    }

    void malformedLinesAreNoHits_data()
    {
        QTest::addColumn<QString>("line");
        const QString sep(QChar(31));
        QTest::newRow("four fields") << QStringLiteral("46389") + sep + "Bo" + sep + "32875" + sep + "bo@x";
        QTest::newRow("six fields") << QStringLiteral("46389") + sep + "Bo" + sep + "32875" + sep + "bo@x" + sep
                                           + "/a.vrn" + sep;
        QTest::newRow("day no number") << QStringLiteral("soon") + sep + "Bo" + sep + "32875" + sep + sep + "/a.vrn";
        QTest::newRow("birth date no number") << QStringLiteral("46389") + sep + "Bo" + sep + sep + sep + "/a.vrn";
        QTest::newRow("empty") << QString();
    }
    void malformedLinesAreNoHits()
    {
        QFETCH(QString, line);
        QVERIFY(!ReminderHit::fromLine(line));
    }
};

QTEST_GUILESS_MAIN(tst_ReminderHit)
#include "tst_ReminderHit.moc"
