#include "reminders/ReminderHit.h"

#include <QTest>

class tst_ReminderHit : public QObject
{
    Q_OBJECT

private slots:
    // The person's nameDate: the name, the character 31 and the birth date's day number.
    void nameDateOfTheHit()
    {
        // 2 January 2027 is day 46389, 2 January 1990 day 32875.
        const ReminderHit hit{46389, QStringLiteral("Åsa Berg"), 32875, QStringLiteral("asa@example.se"),
                              QStringLiteral("/home/u/Family & friends.vrn")};
        QCOMPARE(hit.nameDate(), QStringLiteral("Åsa Berg") + QChar(31) + QStringLiteral("32875"));
    }
};

QTEST_GUILESS_MAIN(tst_ReminderHit)
#include "tst_ReminderHit.moc"
