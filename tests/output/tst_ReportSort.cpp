/*
 * Checks ReportSort::sortRows on (name, date) rows. Column 0 orders by name and column 1 by the
 * date text read as a date under the FormatSettings given, in either direction. Rows with equal
 * keys keep their input order, and day-month dates without a year come after all full dates. Every
 * case passes the year 2026 and the format built by dayMonthYear, then compares the resulting
 * order of names.
 */
#include "core/FormatSettings.h"
#include "output/ReportSort.h"

#include <QTest>

class tst_ReportSort : public QObject
{
    Q_OBJECT
private slots:
    void sortsByTheReportSettings_data();
    void sortsByTheReportSettings();
    void equalRowsKeepTheirOrder();
    void yearlessBirthdaysComeLast_data();
    void yearlessBirthdaysComeLast();
};

namespace {
// Day, month and year with a dot between them, as the dates in the rows are written.
FormatSettings dayMonthYear()
{
    FormatSettings format;
    format.dateSeparator = QLatin1Char('.');
    format.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    return format;
}

// Collects the names in the rows' current order, for one comparison against the expected list.
QStringList names(const ReportRows &rows)
{
    QStringList result;
    for (const ReportRow &row : rows)
        result << row.name;
    return result;
}
} // namespace

void tst_ReportSort::sortsByTheReportSettings_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("order");
    // As texts the dates would run 01.01.2000, 15.06.1985, 24.12.1990; as dates they do not.
    QTest::newRow("name ascending") << 0 << true << QStringList{"Anna", "Bo", "Cecilia", "Örjan"};
    QTest::newRow("name descending") << 0 << false << QStringList{"Örjan", "Cecilia", "Bo", "Anna"};
    // By date: Cecilia 1950, Anna 1985, Örjan 1990, Bo 2000.
    QTest::newRow("birth date ascending") << 1 << true << QStringList{"Cecilia", "Anna", "Örjan", "Bo"};
    QTest::newRow("birth date descending") << 1 << false << QStringList{"Bo", "Örjan", "Anna", "Cecilia"};
}

void tst_ReportSort::sortsByTheReportSettings()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, order);
    ReportRows rows{{QStringLiteral("Örjan"), QStringLiteral("24.12.1990")},
                    {QStringLiteral("Bo"), QStringLiteral("01.01.2000")},
                    {QStringLiteral("Anna"), QStringLiteral("15.06.1985")},
                    {QStringLiteral("Cecilia"), QStringLiteral("02.03.1950")}};
    ReportSort::sortRows(rows, column, ascending, dayMonthYear(), 2026);
    QCOMPARE(names(rows), order);
}

void tst_ReportSort::equalRowsKeepTheirOrder()
{
    ReportRows rows{{QStringLiteral("first"), QStringLiteral("01.01.2000")},
                    {QStringLiteral("early"), QStringLiteral("01.01.1990")},
                    {QStringLiteral("second"), QStringLiteral("01.01.2000")}};
    // The two rows of 01.01.2000 tie, so after early moves to the front, first must still come
    // before second.
    ReportSort::sortRows(rows, 1, true, dayMonthYear(), 2026);
    QCOMPARE(names(rows), (QStringList{"early", "first", "second"}));
}

void tst_ReportSort::yearlessBirthdaysComeLast_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("order");
    // Full dates come first in either direction; the yearless 02.03 and 24.12 then follow the same
    // direction among themselves.
    QTest::newRow("ascending") << true << QStringList{"Anna", "Bo", "Märta", "Dan"};
    QTest::newRow("descending") << false << QStringList{"Bo", "Anna", "Dan", "Märta"};
}

void tst_ReportSort::yearlessBirthdaysComeLast()
{
    QFETCH(bool, ascending);
    QFETCH(QStringList, order);
    // Day and month alone, as the list shows a birthday without a year in dd.mm.yyyy.
    ReportRows rows{{QStringLiteral("Dan"), QStringLiteral("24.12")},
                    {QStringLiteral("Bo"), QStringLiteral("01.01.2000")},
                    {QStringLiteral("Märta"), QStringLiteral("02.03")},
                    {QStringLiteral("Anna"), QStringLiteral("15.06.1985")}};
    ReportSort::sortRows(rows, 1, ascending, dayMonthYear(), 2026);
    QCOMPARE(names(rows), order);
}

QTEST_GUILESS_MAIN(tst_ReportSort)
#include "tst_ReportSort.moc"
