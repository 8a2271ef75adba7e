/*
 * Exercises XmlListFormat through a ListFormatContext built from one shared set of languages,
 * messenger, format settings, date text and a clock set to one day, so future-date checks give the
 * same answer on every run. Birth-date parsing is checked on its own, apart from any file. The
 * other tests write or hand-write a document in a temporary directory, call openForReading and
 * then readPeople, and inspect the people, rejectedDates and errorString. The fixture object lives
 * across all test functions, so m_formats keeps whatever an earlier test set, and init only clears
 * the recorded messages.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/XmlListFormat.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The format as the list-file module drives it: the regional date format does not matter, and
// errors are shown as one message.
class tst_XmlListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_formats;
    // A set day makes the kept Today person and the rejected tomorrow row reproducible, since both
    // are judged against this clock.
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    // C++ initializes members in declaration order, so DateText and the context below are built
    // only after the settings, clock, languages and messenger they are given; moving these two
    // lines above those members would hand them unbuilt objects.
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    ListFormatContext m_context{m_languages, m_messenger, m_formats, m_dateText, m_clock};

private slots:
    // Several tests assert that the messenger stays empty, so records from an earlier test must
    // not carry over.
    void init() { m_messenger.clear(); }

    void birthdateWhateverTheRegionalFormat_data()
    {
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("separator");
        QTest::newRow("day first") << "dd.mm.yyyy" << ".";
        QTest::newRow("month first") << "m/d/yyyy" << "/";
        QTest::newRow("year first") << "yyyy-mm-dd" << "-";
    }

    void birthdateWhateverTheRegionalFormat()
    {
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, separator);
        // Each row sets a different regional format, yet the ISO text below must still parse, so
        // parseBirthdate does not follow shortDateFormat.
        m_formats.shortDateFormat = shortDateFormat;
        m_formats.dateSeparator = separator.at(0);
        const FormatSettings before = m_formats;
        const XmlListFormat format(m_context);
        QCOMPARE(format.parseBirthdate(QStringLiteral("1980-03-07")), DateValues::fromDate(QDate(1980, 3, 7)));
        QCOMPARE(format.parseBirthdate(QStringLiteral("1980-13-07")), NoDate);
        // Parsing must leave the shared settings exactly as they were before the call.
        QVERIFY(m_formats == before);
    }

    // A birthday without a year is read in ISO 8601's month-and-day forms, and any date in 1604 is one.
    void birthdateWithoutYear_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("birthdate");
        QTest::newRow("--MM-DD") << "--03-07" << QDate(1604, 3, 7);
        QTest::newRow("--MMDD") << "--0307" << QDate(1604, 3, 7);
        // Valid because 1604 is a leap year: it is divisible by 4 and not by 100.
        QTest::newRow("29 February") << "--02-29" << QDate(1604, 2, 29);
        QTest::newRow("1604") << "1604-12-31" << QDate(1604, 12, 31);
        QTest::newRow("no such day") << "--02-30" << QDate();
        QTest::newRow("month alone") << "--03" << QDate();
    }

    void birthdateWithoutYear()
    {
        QFETCH(QString, text);
        QFETCH(QDate, birthdate);
        m_formats.shortDateFormat = QStringLiteral("dd.mm.yyyy");
        m_formats.dateSeparator = QLatin1Char('.');
        const XmlListFormat format(m_context);
        // An invalid QDate in a row stands for NoDate, the result for text that is not a year-less
        // birthday.
        QCOMPARE(format.parseBirthdate(text), birthdate.isValid() ? DateValues::fromDate(birthdate) : NoDate);
    }

    // Written as --MM-DD, which the document's own type declaration takes: the document reads back.
    void birthdateWithoutYearWritten()
    {
        const QString file = m_dir.filePath(QStringLiteral("without-year.xml"));
        const PeopleList people{Person(QStringLiteral("Leap"), QString(), DateValues::fromDate(QDate(1604, 2, 29))),
                                Person(QStringLiteral("Anna"), QString(), DateValues::fromDate(QDate(1980, 3, 7)))};
        XmlListFormat format(m_context);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The test calls beginWriting before writePeople on the same open file, and closes it
        // before reading the bytes back.
        QVERIFY(format.beginWriting(out, 2) && format.writePeople(out, people, 2));
        out.close();
        const QByteArray bytes = TestSupport::readFile(file);
        QVERIFY2(bytes.contains("<birthdate>--02-29</birthdate>"), bytes.constData());
        // openForReading gives 2 for this accepted document, while the refused document in
        // errorsAreOneMessage gives 0.
        QCOMPARE(format.openForReading(file), 2);
        PeopleList read;
        qint64 count = 0;
        QVERIFY(format.readPeople(read, false, count));
        QCOMPARE(read, people);
        // The year-less leap day reads back as a date without being rejected.
        QVERIFY(format.rejectedDates().isEmpty());
    }

    void errorsAreOneMessage()
    {
        // The expected message below contains no file name, so the ampersand here never appears in
        // it.
        const QString file = m_dir.filePath(QStringLiteral("a&b.xml"));
        QVERIFY(TestSupport::writeFile(file, "<vornelledocument version=\"3\"><person><name>A</name>"
                                     "<birthdate>1980-03-07</birthdate></person></vornelledocument>"));
        XmlListFormat format(m_context);
        QCOMPARE(format.openForReading(file), 0);
        // The error is kept for errorString rather than shown: the messenger stays empty, and the
        // XML reason follows the general text after two CRLF pairs.
        QVERIFY(m_messenger.records.isEmpty());
        QCOMPARE(format.errorString(),
                 QStringLiteral("Error reading file. Invalid file format.\r\n\r\nXML Error: Invalid version value: \"3\""));
    }

    void ampersandsInTheErrorAreDoubled()
    {
        const QString file = m_dir.filePath(QStringLiteral("b.xml"));
        QVERIFY(TestSupport::writeFile(file, "<vornelledocument><person><name>A</name><birthdate>1980-03-07</birthdate>"
                                     "<email>a&amp;b</email></person></vornelledocument>"));
        XmlListFormat format(m_context);
        QCOMPARE(format.openForReading(file), 2);
        // The list starts non-empty and the count starts at 7, so the test can see that a failed
        // read clears both.
        PeopleList people{Person(QStringLiteral("old"), QString(), 1)};
        qint64 count = 7;
        QVERIFY(!format.readPeople(people, false, count));
        QVERIFY(people.empty());
        QCOMPARE(count, 0);
        QVERIFY(m_messenger.records.isEmpty());
        QCOMPARE(format.errorString(),
                 QStringLiteral("Error reading file. Invalid file format.\r\n\r\nXML Error: 'a&&b' is not a valid e-mail address!"));
    }

    // A birth date that is not one a person can have leaves that person out, named by line,
    // name and the text found; nobody is given another date.
    void unacceptedBirthdatesLeaveThePersonOut_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("reason");
        QTest::newRow("30 February") << "1980-02-30" << "1980-02-30 is not a valid date!";
        QTest::newRow("not a number") << "NaN" << "NaN is not a valid date!";
        // With empty text, nothing comes before " is not a valid date!", which leaves the reason
        // with a leading space.
        QTest::newRow("empty") << "" << " is not a valid date!";
        QTest::newRow("year 0") << "0000-01-01" << "0000-01-01 is not a valid date!";
        QTest::newRow("month 13") << "1980-13-01" << "1980-13-01 is not a valid date!";
        QTest::newRow("a word") << "hello" << "hello is not a valid date!";
        QTest::newRow("regional form") << "07.03.1980" << "07.03.1980 is not a valid date!";
        // Only a day after the clock's day counts as future; the Today person on the clock's own
        // day is kept.
        QTest::newRow("tomorrow") << "2026-12-15" << "It is not possible to enter a future date!";
    }
    void unacceptedBirthdatesLeaveThePersonOut()
    {
        QFETCH(QString, date);
        QFETCH(QString, reason);
        const QString file = m_dir.filePath(QStringLiteral("dates.xml"));
        QVERIFY(TestSupport::writeFile(file, "<?xml version=\"1.0\"?>\n"
                                             "<vornelledocument version=\"2\">\n"
                                             "<person><name>Anna</name><birthdate>1980-03-07</birthdate></person>\n"
                                             "<person><name>Bo &amp; Co</name>\n"
                                             "<birthdate>" + date.toUtf8() + "</birthdate></person>\n"
                                             "<person><name>First</name><birthdate>0001-01-01</birthdate></person>\n"
                                             "<person><name>Today</name><birthdate>2026-12-14</birthdate></person>\n"
                                             "</vornelledocument>\n"));
        XmlListFormat format(m_context);
        QCOMPARE(format.openForReading(file), 2);
        PeopleList people;
        qint64 count = 0;
        QVERIFY(format.readPeople(people, false, count));
        QCOMPARE(people, (PeopleList{Person(QStringLiteral("Anna"), QString(), DateValues::fromDate(QDate(1980, 3, 7))),
                                     Person(QStringLiteral("First"), QString(), DateValues::fromDate(QDate(1, 1, 1))),
                                     Person(QStringLiteral("Today"), QString(), DateValues::fromDate(QDate(2026, 12, 14)))}));
        const RejectedDates rejected = format.rejectedDates();
        QCOMPARE(rejected.size(), 1);
        // The declaration's line and the block inserted before the root do not move the line.
        QCOMPARE(rejected[0].line, 5);
        // The name is kept as read, with &amp; turned back into one ampersand.
        QCOMPARE(rejected[0].name, QStringLiteral("Bo & Co"));
        QCOMPARE(rejected[0].text, date);
        QCOMPARE(rejected[0].reason, reason);
        QVERIFY(m_messenger.records.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_XmlListFormat)
#include "tst_XmlListFormat.moc"
