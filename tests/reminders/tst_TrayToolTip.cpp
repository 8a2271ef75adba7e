/*
 * Tests TrayToolTip::text, which turns reminder hits and a date into the tray tooltip: the program
 * name, then a line of today's birthdays and a line of coming ones. The data rows cover no hits,
 * only passed hits, mixed days sorted by day, and a cap on coming entries. A separate test checks
 * that the "today" label comes from the selected language.
 */
#include "core/DateValue.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "reminders/TrayToolTip.h"

#include <QTest>

Q_DECLARE_METATYPE(ReminderHits)

namespace {
// Builds a hit whose date is the given day and whose birth date has the same day and month in
// 1990; the remaining fields get an empty string and a fixed list path.
ReminderHit hit(const char *name, const QDate &day)
{
    return {DateValues::fromDate(day), QString::fromLatin1(name), DateValues::fromDate(QDate(1990, day.month(), day.day())),
            QString(), QStringLiteral("/lists/family.vrn")};
}
} // namespace

class tst_TrayToolTip : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        const QDate today(2026, 12, 15);
        QTest::addColumn<ReminderHits>("hits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody") << ReminderHits{} << "Vornelle";
        QTest::newRow("passed only") << ReminderHits{hit("Ann", today.addDays(-1))} << "Vornelle";
        // The hits arrive out of order: today's names keep their input order (Ann, Dag), while
        // coming ones are sorted by day and shown with an ISO date (Bo on the 16th, Cia on the
        // 18th).
        QTest::newRow("today and coming, in day order")
            << ReminderHits{hit("Cia", today.addDays(3)), hit("Ann", today), hit("Bo", today.addDays(1)),
                            hit("Dag", today)}
            << "Vornelle\nBirthdays today: Ann, Dag\nComing birthdays: Bo 2026-12-16, Cia 2026-12-18";
        ReminderHits many;
        for (int day = 1; day <= 7; ++day)
            many << hit(QByteArray("P").append(char('0' + day)).constData(), today.addDays(day));
        // Seven coming hits, one per day from 16 December; only the first five are listed,
        // followed by "...".
        QTest::newRow("more than five coming")
            << many
            << "Vornelle\nComing birthdays: P1 2026-12-16, P2 2026-12-17, P3 2026-12-18, P4 2026-12-19, "
               "P5 2026-12-20, ...";
    }
    void text()
    {
        QFETCH(ReminderHits, hits);
        Languages languages;
        const FormatSettings iso;
        QTEST(TrayToolTip::text(hits, QDate(2026, 12, 15), languages, iso), "expected");
    }

    void swedish()
    {
        Languages languages;
        RecordingMessenger messenger;
        // With language 1 selected, the label is taken from that language's
        // TEXT_NotifyBirthdaysToday entry instead of the built-in English text.
        languages.setLanguage(1, messenger);
        const QDate today(2026, 12, 15);
        const QString text = TrayToolTip::text({hit("Ann", today)}, today, languages, FormatSettings());
        QCOMPARE(text, QStringLiteral("Vornelle\n") + languages.langText(QStringLiteral("TEXT_NotifyBirthdaysToday"))
                           + QStringLiteral(": Ann"));
        QVERIFY(!text.contains(QStringLiteral("Birthdays today")));
    }
};

QTEST_GUILESS_MAIN(tst_TrayToolTip)
#include "tst_TrayToolTip.moc"
