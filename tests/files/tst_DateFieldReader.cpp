#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/DateFieldReader.h"
#include "languages/Languages.h"

#include <QTest>

// The quick scan of a date field and the full reading agree: on the usual shapes the scan gives the
// full reading's date, and it leaves everything else (refusals, warnings, odd formats) alone.
class tst_DateFieldReader : public QObject
{
    Q_OBJECT
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_formats;
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    const ListFormatContext m_context{m_languages, m_messenger, m_formats, m_dateText, m_clock};

private slots:
    void agree_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QDate>("date"); // invalid: refused
        QTest::addColumn<bool>("quick"); // whether the quick scan answers

        const QString dmy = QStringLiteral("dd/mm/yyyy");
        const QString mdy = QStringLiteral("m/d/yyyy");
        const QString ymd = QStringLiteral("yyyy/mm/dd");
        const QChar dot = QLatin1Char('.');
        const QChar slash = QLatin1Char('/');
        const QChar dash = QLatin1Char('-');
        const QDate refused;

        // Day, month, year.
        QTest::newRow("dmy") << dmy << dot << QByteArray("07.03.1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, no leading zeros") << dmy << dot << QByteArray("7.3.1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, leading zeros") << dmy << dot << QByteArray("007.03.1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, two-digit year past") << dmy << dot << QByteArray("7.3.80") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, this year's two digits") << dmy << dot << QByteArray("7.3.26") << QDate(2026, 3, 7) << true;
        QTest::newRow("dmy, two digits after this year")
            << dmy << dot << QByteArray("7.3.27") << QDate(1927, 3, 7) << true;
        QTest::newRow("dmy, year 00") << dmy << dot << QByteArray("1.1.00") << QDate(2000, 1, 1) << true;
        QTest::newRow("dmy, year 99") << dmy << dot << QByteArray("31.12.99") << QDate(1999, 12, 31) << true;
        QTest::newRow("dmy, four digits") << dmy << dot << QByteArray("7380") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, six digits") << dmy << dot << QByteArray("070380") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, eight digits") << dmy << dot << QByteArray("07031980") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, five digits") << dmy << dot << QByteArray("07380") << refused << false;
        QTest::newRow("dmy, separators at the ends")
            << dmy << dot << QByteArray(".07.03.1980.") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, year of five digits") << dmy << dot << QByteArray("7.3.19805") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, 29 February of a leap year")
            << dmy << dot << QByteArray("29.02.2000") << QDate(2000, 2, 29) << true;
        QTest::newRow("dmy, 29 February of 1900") << dmy << dot << QByteArray("29.02.1900") << refused << false;
        QTest::newRow("dmy, 29 February of 1981") << dmy << dot << QByteArray("29.2.81") << refused << false;
        QTest::newRow("dmy, 31 April") << dmy << dot << QByteArray("31.04.1980") << refused << false;
        QTest::newRow("dmy, day 0") << dmy << dot << QByteArray("00.03.1980") << refused << false;
        QTest::newRow("dmy, month 13") << dmy << dot << QByteArray("01.13.1980") << refused << false;
        QTest::newRow("dmy, today") << dmy << dot << QByteArray("14.12.2026") << QDate(2026, 12, 14) << true;
        QTest::newRow("dmy, tomorrow") << dmy << dot << QByteArray("15.12.2026") << refused << false;
        QTest::newRow("dmy, next year") << dmy << dot << QByteArray("1.1.2027") << refused << false;
        QTest::newRow("dmy, before the calendar reform")
            << dmy << dot << QByteArray("14.10.1582") << QDate(1582, 10, 14) << false;
        QTest::newRow("dmy, the reform's first day")
            << dmy << dot << QByteArray("15.10.1582") << QDate(1582, 10, 15) << false;
        QTest::newRow("dmy, year 99 in four digits")
            << dmy << dot << QByteArray("01.01.0099") << QDate(99, 1, 1) << false;
        QTest::newRow("dmy, year 0 in four digits") << dmy << dot << QByteArray("01.01.0000") << refused << false;
        QTest::newRow("dmy, a sign") << dmy << dot << QByteArray("+7.3.1980") << QDate(1980, 3, 7) << false;
        QTest::newRow("dmy, a blank in front") << dmy << dot << QByteArray(" 7.3.1980") << refused << false;
        // Only the year's first four characters count.
        QTest::newRow("dmy, a blank after") << dmy << dot << QByteArray("7.3.1980 ") << QDate(1980, 3, 7) << false;
        QTest::newRow("dmy, a blank after two digits") << dmy << dot << QByteArray("7.3.80 ") << refused << false;
        QTest::newRow("dmy, blanks") << dmy << dot << QByteArray("   ") << refused << false;
        QTest::newRow("dmy, empty") << dmy << dot << QByteArray() << refused << false;
        QTest::newRow("dmy, another separator") << dmy << dot << QByteArray("7/3/1980") << refused << false;
        QTest::newRow("dmy, one separator") << dmy << dot << QByteArray("7.3") << refused << false;
        QTest::newRow("dmy, three separators") << dmy << dot << QByteArray("7.3.1980.1") << refused << false;
        QTest::newRow("dmy, an empty part") << dmy << dot << QByteArray("7..1980") << refused << false;
        QTest::newRow("dmy, other digits")
            << dmy << dot << QByteArray("\xd9\xa7.\xd9\xa3.\xd9\xa1\xd9\xa9\xd9\xa8\xd9\xa0") << refused << false;
        QTest::newRow("dmy, ISO") << dmy << dot << QByteArray("1980-03-07") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, ISO without zeros") << dmy << dot << QByteArray("1980-3-7") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, ISO 30 February") << dmy << dot << QByteArray("1980-02-30") << refused << false;
        QTest::newRow("dmy, ISO in the future") << dmy << dot << QByteArray("2026-12-15") << refused << false;
        QTest::newRow("dmy, ISO before the reform")
            << dmy << dot << QByteArray("1500-06-01") << QDate(1500, 6, 1) << false;
        QTest::newRow("dmy, --MM-DD") << dmy << dot << QByteArray("--03-07") << QDate(1604, 3, 7) << true;
        QTest::newRow("dmy, --MMDD") << dmy << dot << QByteArray("--0229") << QDate(1604, 2, 29) << true;
        QTest::newRow("dmy, --MM-DD, no such day") << dmy << dot << QByteArray("--02-30") << refused << false;
        QTest::newRow("dmy, --M-D") << dmy << dot << QByteArray("--3-7") << refused << false;
        QTest::newRow("dmy, dashes") << dmy << dash << QByteArray("07-03-1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, dashes, ISO without zeros")
            << dmy << dash << QByteArray("1980-3-7") << QDate(1980, 3, 7) << true;
        QTest::newRow("dmy, slashes") << dmy << slash << QByteArray("07/03/1980") << QDate(1980, 3, 7) << true;

        // Month, day, year.
        QTest::newRow("mdy") << mdy << slash << QByteArray("3/7/1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("mdy, two-digit year") << mdy << slash << QByteArray("12/31/99") << QDate(1999, 12, 31) << true;
        QTest::newRow("mdy, six digits") << mdy << slash << QByteArray("030780") << QDate(1980, 3, 7) << true;
        QTest::newRow("mdy, four digits, month 0") << mdy << slash << QByteArray("0307") << refused << false;
        QTest::newRow("mdy, 31 February") << mdy << slash << QByteArray("2/31/1980") << refused << false;
        QTest::newRow("mdy, day and month swapped") << mdy << slash << QByteArray("31/12/1999") << refused << false;
        QTest::newRow("mdy, ISO") << mdy << slash << QByteArray("1999-12-31") << QDate(1999, 12, 31) << true;

        // Year, month, day.
        QTest::newRow("ymd") << ymd << dash << QByteArray("1980-03-07") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, no leading zeros") << ymd << dash << QByteArray("1980-3-7") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, six digits") << ymd << dash << QByteArray("800307") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, eight digits") << ymd << dash << QByteArray("19800307") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, four digits, month 0") << ymd << dash << QByteArray("0307") << refused << false;
        QTest::newRow("ymd, 27 is 1927") << ymd << dash << QByteArray("27-01-01") << QDate(1927, 1, 1) << true;
        QTest::newRow("ymd, 26 is 2026") << ymd << dash << QByteArray("26-01-01") << QDate(2026, 1, 1) << true;
        QTest::newRow("ymd, 0 is 2000") << ymd << dash << QByteArray("0-01-01") << QDate(2000, 1, 1) << true;
        QTest::newRow("ymd, year 0000") << ymd << dash << QByteArray("0000-01-01") << refused << false;
        QTest::newRow("ymd, separators at the ends")
            << ymd << dash << QByteArray("-1980-03-07-") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, future") << ymd << dash << QByteArray("2026-12-15") << refused << false;
        QTest::newRow("ymd, 29 February 1900") << ymd << dash << QByteArray("1900-02-29") << refused << false;
        QTest::newRow("ymd, --MM-DD") << ymd << dash << QByteArray("--03-07") << QDate(1604, 3, 7) << true;
        QTest::newRow("ymd, dots") << ymd << dot << QByteArray("1980.03.07") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, dots, ISO") << ymd << dot << QByteArray("1980-03-07") << QDate(1980, 3, 7) << true;
        QTest::newRow("ymd, a year-less day in 1604")
            << ymd << dash << QByteArray("1604-02-29") << QDate(1604, 2, 29) << true;

        // Formats whose written dates the quick scan does not read back.
        QTest::newRow("two-digit years in the format")
            << QStringLiteral("dd/mm/yy") << dot << QByteArray("07.03.80") << QDate(1980, 3, 7) << false;
        QTest::newRow("day before month after the year")
            << QStringLiteral("yyyy/dd/mm") << dash << QByteArray("1980-07-03") << QDate(1980, 7, 3) << false;
        QTest::newRow("the separator itself in the format")
            << QStringLiteral("dd.mm.yyyy") << dot << QByteArray("07.03.1980") << QDate(1980, 3, 7) << true;
        QTest::newRow("another separator in the format")
            << QStringLiteral("dd.mm.yyyy") << slash << QByteArray("07/03/1980") << refused << false;
        QTest::newRow("the time separator in the format")
            << QStringLiteral("dd:mm:yyyy") << QChar(u':') << QByteArray("07:03:1980") << QDate(1980, 3, 7) << false;
        QTest::newRow("a separator that is a letter")
            << dmy << QChar(u'x') << QByteArray("07x03x1980") << QDate(1980, 3, 7) << false;
    }

    void agree()
    {
        QFETCH(QString, format);
        QFETCH(QChar, separator);
        QFETCH(QByteArray, field);
        QFETCH(QDate, date);
        QFETCH(bool, quick);
        m_formats.shortDateFormat = format;
        m_formats.dateSeparator = separator;
        m_messenger.clear();
        const DateValue expected = date.isValid() ? DateValues::fromDate(date) : NoDate;

        DateFieldReader full(m_context);
        const DateFieldReader::FieldDate read = full.dateOf(QString::fromUtf8(field));
        QCOMPARE(DateValues::toDate(read.birthdate), DateValues::toDate(expected));
        QCOMPARE(read.birthdate, expected);
        QCOMPARE(read.problem.isEmpty(), date.isValid());
        QVERIFY(m_messenger.records.isEmpty());

        const std::optional<DateValue> scanned = DateFieldReader(m_context).quickDate(field);
        QCOMPARE(scanned.has_value(), quick);
        if (scanned)
            QCOMPARE(*scanned, expected);
    }

    // Before the calendar reform the full reading may warn, and only it does.
    void warningOfTheReformLeftToTheFullReading()
    {
        m_formats.shortDateFormat = QStringLiteral("dd/mm/yyyy");
        m_formats.dateSeparator = QLatin1Char('.');
        m_messenger.clear();
        m_calendarWarning = true;
        DateFieldReader reader(m_context);
        QVERIFY(!reader.quickDate("01.06.1500"));
        QCOMPARE(reader.dateOf(QStringLiteral("01.06.1500")).birthdate, DateValues::fromDate(QDate(1500, 6, 1)));
        m_calendarWarning = false;
        QCOMPARE(m_messenger.records.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_DateFieldReader)
#include "tst_DateFieldReader.moc"
