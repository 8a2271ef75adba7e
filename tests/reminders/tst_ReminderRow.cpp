/*
 * Tests ReminderRows, which turns scan hits into sorted display rows for the reminder window. It
 * also picks the initially selected row and formats the due text, the age and the birthday in
 * words. init() gives every test a fresh Session, so dismissals made in one test cannot reach
 * another. The clock and m_today both stand at 10 June 2026, and rowsOf receives the manual flag,
 * today, the session's bookkeeping, the languages and a locale.
 */
#include "ReminderTestSupport.h"
#include "core/RegionalSettings.h"
#include "reminders/ReminderHit.h"
#include "reminders/ReminderRow.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

using namespace ReminderTestSupport;

namespace {
// Builds a hit from QDates in the field order occurrence, name, birth date, email, file; the email
// defaults to empty.
ReminderHit hitOf(const QDate &occurrence, const QString &name, const QDate &birthdate, const QString &file,
                  const QString &email = QString())
{
    return {DateValues::fromDate(occurrence), name, DateValues::fromDate(birthdate), email, file};
}
} // namespace

class tst_ReminderRow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Clock m_clock{QDate(2026, 6, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    std::unique_ptr<Session> m_session;
    const QDate m_today{2026, 6, 10};

private slots:
    // Runs before each test function, replacing the session with one on the same hive path.
    void init()
    {
        m_session = std::make_unique<Session>(m_dir.filePath(QStringLiteral("Vornelle.reg")), m_clock, m_languages,
                                              m_messenger);
    }

    // Offsets are days from today, and hits are named A, B, C by input position; names gives the
    // expected row order and selected the expected initial row.
    void orderAndSelection_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        // Rows sort by day, C (-3), B (+1), A (+5), and the selection falls on B, the first coming
        // row.
        QTest::newRow("-3, +1, +5 given out of order") << QList<int>{5, -3, 1} << QStringList{"B", "C", "A"} << 1;
        // With every row in the past, the selection is the first row, index 0.
        QTest::newRow("all passed") << QList<int>{-1, -2} << QStringList{"B", "A"} << 0;
        QTest::newRow("all coming") << QList<int>{4, 2} << QStringList{"B", "A"} << 0;
        // Hits of one day keep their order.
        QTest::newRow("same day") << QList<int>{2, 2, -1} << QStringList{"C", "A", "B"} << 1;
    }

    void orderAndSelection()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        ReminderHits hits;
        for (int i = 0; i < offsets.size(); ++i)
            hits.append(hitOf(m_today.addDays(offsets[i]), QString(QChar(u'A' + i)), QDate(1990, 1, 1), "/l/a.vrn"));
        const std::vector<ReminderRow> rows =
            ReminderRows::rowsOf(hits, false, m_today, m_session->reminders, m_languages, QLocale::c());
        QStringList order;
        for (const ReminderRow &row : rows)
            order.append(row.name);
        QCOMPARE(order, names);
        QCOMPARE(ReminderRows::initialSelection(rows, m_today), selected);
    }

    void noRowsNoSelection()
    {
        // An empty row list gives -1, meaning no selection.
        QCOMPARE(ReminderRows::initialSelection({}, m_today), -1);
    }

    void dueText_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        // The singular form is used only for exactly 1 and -1; 0 takes the plural.
        QTest::newRow("-3") << -3 << "-3 days";
        QTest::newRow("-1") << -1 << "-1 day";
        QTest::newRow("0") << 0 << "0 days";
        QTest::newRow("1") << 1 << "1 day";
        QTest::newRow("5") << 5 << "5 days";
    }

    void dueText()
    {
        QFETCH(int, days);
        QFETCH(QString, expected);
        QCOMPARE(ReminderRows::dueText(days, m_languages, QLocale::c()), expected);
    }

    void negativeDueTextInTheLocalesForm()
    {
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        // The minus sign comes from the locale, not from a fixed hyphen.
        QCOMPARE(ReminderRows::dueText(-3, m_languages, swedish), swedish.negativeSign() + QStringLiteral("3 days"));
    }

    void age_data()
    {
        QTest::addColumn<QDate>("occurrence");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age"); // -1: none
        // The age is the occurrence's year minus the birth year: 2026 - 1990 = 36.
        QTest::newRow("coming") << QDate(2026, 6, 12) << QDate(1990, 6, 12) << QDate(2026, 6, 10) << 36;
        QTest::newRow("passed") << QDate(2026, 6, 8) << QDate(1990, 6, 8) << QDate(2026, 6, 10) << 36;
        // The occurrence falls in 2027 while today is in 2026, so the age is 2027 - 2000 = 27,
        // taken from the occurrence's year.
        QTest::newRow("over the year end") << QDate(2027, 1, 2) << QDate(2000, 1, 2) << QDate(2026, 12, 30) << 27;
        // A leapling's occurrence on 28 February 2027 still counts as the 27th birthday.
        QTest::newRow("29 February, common year") << QDate(2027, 2, 28) << QDate(2000, 2, 29) << QDate(2027, 2, 25)
                                                  << 27;
        QTest::newRow("29 February, leap year") << QDate(2028, 2, 29) << QDate(2000, 2, 29) << QDate(2028, 2, 27)
                                                << 28;
        // A 1604 birth year means no year is known, so no age is given.
        QTest::newRow("no year, coming") << QDate(2026, 6, 12) << QDate(1604, 6, 12) << QDate(2026, 6, 10) << -1;
        QTest::newRow("no year, 29 February") << QDate(2027, 2, 28) << QDate(1604, 2, 29) << QDate(2027, 2, 25) << -1;
    }

    void age()
    {
        QFETCH(QDate, occurrence);
        QFETCH(QDate, birthdate);
        QFETCH(QDate, today);
        QFETCH(int, age);
        // value_or(-1) turns a missing age into the table's -1.
        QCOMPARE(ReminderRows::reminderAge(occurrence, birthdate, today).value_or(-1), age);
    }

    void rowTexts()
    {
        // Bo's birthday is 3 days past, so it sorts before Ann's, which is tomorrow; Ann was born
        // in 2025, which gives the singular "1 year".
        const ReminderHits hits{hitOf(QDate(2026, 6, 11), "Ann", QDate(2025, 6, 11), "/lists/family.vrn", "a@b.se"),
                               hitOf(QDate(2026, 6, 7), "Bo", QDate(1980, 6, 7), "/lists/work.vrn")};
        const std::vector<ReminderRow> rows =
            ReminderRows::rowsOf(hits, false, m_today, m_session->reminders, m_languages, QLocale::c());
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].name, QStringLiteral("Bo"));
        QCOMPARE(rows[0].ageText, QStringLiteral("46 years"));
        QCOMPARE(rows[0].dueText, QStringLiteral("-3 days"));
        // documentName holds only the file name, while path keeps the full path.
        QCOMPARE(rows[0].documentName, QStringLiteral("work.vrn"));
        QCOMPARE(rows[1].ageText, QStringLiteral("1 year"));
        QCOMPARE(rows[1].dueText, QStringLiteral("1 day"));
        QCOMPARE(rows[1].path, QStringLiteral("/lists/family.vrn"));
        QCOMPARE(rows[1].nameDate, nameDate("Ann", 2025, 6, 11));
        QCOMPARE(rows[1].email, QStringLiteral("a@b.se"));
    }

    // A birthday without a year is reminded of on its day, without an age.
    void rowWithoutAYear()
    {
        // Cai has no year and comes after Ann by date; the row has an empty age text but still a
        // due text.
        const ReminderHits hits{hitOf(QDate(2026, 6, 12), "Cai", QDate(1604, 6, 12), "/lists/family.vrn"),
                               hitOf(QDate(2026, 6, 11), "Ann", QDate(2025, 6, 11), "/lists/family.vrn")};
        const std::vector<ReminderRow> rows =
            ReminderRows::rowsOf(hits, false, m_today, m_session->reminders, m_languages, QLocale::c());
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[1].name, QStringLiteral("Cai"));
        QVERIFY(!rows[1].age);
        QCOMPARE(rows[1].ageText, QString());
        QCOMPARE(rows[1].dueText, QStringLiteral("2 days"));
        QCOMPARE(rows[1].nameDate, nameDate("Cai", 1604, 6, 12));
        QCOMPARE(rows[0].ageText, QStringLiteral("1 year"));
    }

    void hitWithoutADayIsLeftOut()
    {
        // A NaN occurrence has no day, so the row is dropped and only Ann remains.
        const ReminderHits hits{{std::numeric_limits<double>::quiet_NaN(), "Nobody", 32875, QString(), "/l/a.vrn"},
                                hitOf(QDate(2026, 6, 11), "Ann", QDate(1990, 6, 11), "/l/a.vrn")};
        const std::vector<ReminderRow> rows =
            ReminderRows::rowsOf(hits, false, m_today, m_session->reminders, m_languages, QLocale::c());
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].name, QStringLiteral("Ann"));
    }

    void dismissedOnlyInManualScans()
    {
        const QString file = m_dir.filePath(QStringLiteral("a.vrn"));
        QVERIFY(writeListFile(file, {person("Ann", 1990, 6, 11)}));
        m_session->reminders.setReminderFiles({file});
        // Marks Ann as already shown for this file, which is what makes her row dismissed.
        m_session->reminders.changeShownPerson(file, nameDate("Ann", 1990, 6, 11), true);
        const ReminderHits hits{hitOf(QDate(2026, 6, 11), "Ann", QDate(1990, 6, 11), file),
                               hitOf(QDate(2026, 6, 12), "Bo", QDate(1990, 6, 12), file)};
        // Manual scans flag Ann's row as dismissed; Bo, who was never dismissed, is not flagged.
        const auto manual = ReminderRows::rowsOf(hits, true, m_today, m_session->reminders, m_languages, QLocale::c());
        QVERIFY(manual[0].dismissed);
        QVERIFY(!manual[1].dismissed);
        const auto automatic =
            ReminderRows::rowsOf(hits, false, m_today, m_session->reminders, m_languages, QLocale::c());
        QVERIFY(!automatic[0].dismissed);
    }

    void birthdayInWords_data()
    {
        // Month-first and letterless formats put the month before the day, while day-first and
        // year-first formats put the day first; the year follows, and the weekday is added in
        // brackets.
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("month first") << "m/d/yyyy" << "June 13 2026 (Saturday)";
        QTest::newRow("day first") << "dd.mm.yyyy" << "13 June 2026 (Saturday)";
        QTest::newRow("year first") << "yyyy-mm-dd" << "13 June 2026 (Saturday)";
        QTest::newRow("no field letters") << "///" << "June 13 2026 (Saturday)";
    }

    void birthdayInWords()
    {
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, expected);
        FormatSettings format;
        // Fills the long month and day names from the languages object before the format is
        // chosen.
        RegionalSettings::translateMonthAndDayNames(format, m_languages);
        format.shortDateFormat = shortDateFormat;
        QCOMPARE(ReminderRows::birthdayInWords(QDate(2026, 6, 13), format), expected);
    }

    void birthdayInWordsBeginsUpperCase()
    {
        FormatSettings format;
        // Every month and day name is lower case; only the first letter of the whole text is
        // raised, and the weekday in brackets stays lower case.
        format.longMonthNames.fill(QStringLiteral("juni"));
        format.longDayNames.fill(QStringLiteral("lördag"));
        format.shortDateFormat = QStringLiteral("mm/dd/yyyy");
        QCOMPARE(ReminderRows::birthdayInWords(QDate(2026, 6, 13), format), QStringLiteral("Juni 13 2026 (lördag)"));
    }
};

QTEST_GUILESS_MAIN(tst_ReminderRow)
#include "tst_ReminderRow.moc"
