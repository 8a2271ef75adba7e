#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/XmlListFormat.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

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
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    ListFormatContext m_context{m_languages, m_messenger, m_formats, m_dateText, m_clock};

private slots:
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
        m_formats.shortDateFormat = shortDateFormat;
        m_formats.dateSeparator = separator.at(0);
        const FormatSettings before = m_formats;
        const XmlListFormat format(m_context);
        QCOMPARE(format.parseBirthdate(QStringLiteral("1980-03-07")), DateValues::fromDate(QDate(1980, 3, 7)));
        QCOMPARE(format.parseBirthdate(QStringLiteral("1980-13-07")), NoDate);
        QVERIFY(m_formats == before);
    }

    void errorsAreOneMessage()
    {
        const QString file = m_dir.filePath(QStringLiteral("a&b.xml"));
        QVERIFY(TestSupport::writeFile(file, "<vornelledocument version=\"3\"><person><name>A</name>"
                                     "<birthdate>1980-03-07</birthdate></person></vornelledocument>"));
        XmlListFormat format(m_context);
        QCOMPARE(format.openForReading(file), 0);
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.at(0).kind, MessageKind::Error);
        QCOMPARE(m_messenger.records.at(0).text,
                 QStringLiteral("Error reading file. Invalid file format.\r\n\r\nXML Error: Invalid version value: \"3\""));
    }

    void ampersandsInTheErrorAreDoubled()
    {
        const QString file = m_dir.filePath(QStringLiteral("b.xml"));
        QVERIFY(TestSupport::writeFile(file, "<vornelledocument><person><name>A</name><birthdate>1980-03-07</birthdate>"
                                     "<email>a&amp;b</email></person></vornelledocument>"));
        XmlListFormat format(m_context);
        QCOMPARE(format.openForReading(file), 2);
        PeopleList people{Person(QStringLiteral("old"), QString(), 1)};
        qint64 count = 7;
        QVERIFY(!format.readPeople(people, false, count));
        QVERIFY(people.empty());
        QCOMPARE(count, 0);
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.at(0).text,
                 QStringLiteral("Error reading file. Invalid file format.\r\n\r\nXML Error: 'a&&b' is not a valid e-mail address!"));
    }
};

QTEST_GUILESS_MAIN(tst_XmlListFormat)
#include "tst_XmlListFormat.moc"
