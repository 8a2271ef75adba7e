#include "core/Clock.h"
#include "core/RegionalSettings.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/DelimitedListFormat.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
DateValue day(int year, int month, int dayOfMonth)
{
    return DateValues::fromDate(QDate(year, month, dayOfMonth));
}
} // namespace

class tst_DelimitedListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_formats;
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    Drives m_drives;
    SafeSaving m_saving{m_drives, m_languages, m_messenger, QString()};
    ListFileModule m_module{m_languages, m_messenger, ListFileServices{m_formats, m_dateText, m_clock, m_saving}};

    QString path(const QString &name) const { return m_dir.filePath(name); }

    bool write(const QString &fileName, const PeopleList &people)
    {
        QString name = fileName;
        m_module.setPeople(people);
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
                   == ListFileResult::Success
               && m_module.writePeople();
    }

    bool read(const QString &fileName)
    {
        QString name = fileName;
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                   == ListFileResult::Success
               && m_module.readPeople(name, false);
    }

private slots:
    void init()
    {
        m_formats.shortDateFormat = QStringLiteral("dd.mm.yyyy");
        m_formats.dateSeparator = QLatin1Char('.');
        m_messenger.clear();
    }

    void quoteField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Anna Berg" << "," << "Anna Berg";
        QTest::newRow("empty") << "" << "," << "";
        QTest::newRow("comma with comma") << "Berg, Anna" << "," << "\"Berg, Anna\"";
        QTest::newRow("comma with semicolon") << "Berg, Anna" << ";" << "Berg, Anna";
        QTest::newRow("semicolon with comma") << "Berg; Anna" << "," << "Berg; Anna";
        QTest::newRow("tab with tab") << "Berg\tAnna" << "\t" << "\"Berg\tAnna\"";
        QTest::newRow("quote") << "Anna \"Annie\" Berg" << ";" << "\"Anna \"\"Annie\"\" Berg\"";
        QTest::newRow("beyond ASCII") << "Åsa" << "," << "\"Åsa\"";
        QTest::newRow("control character") << "a\x01" "b" << "," << "\"a\x01" "b\"";
        QTest::newRow("delete is ASCII") << "a\x7f" << "," << "a\x7f";
    }

    void quoteField()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QTEST(DelimitedListFormat::quoteField(text, separator.at(0)), "field");
    }

    void textLineFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("three") << "Anna;07.03.1980;a@b.se" << ";" << QStringList{"Anna", "07.03.1980", "a@b.se"};
        QTest::newRow("quoted separator") << "\"Berg, Anna\",07.03.1980," << ","
                                          << QStringList{"Berg, Anna", "07.03.1980", ""};
        QTest::newRow("doubled quotes") << "\"Anna \"\"A\"\" B\"\t1\tx" << "\t" << QStringList{"Anna \"A\" B", "1", "x"};
        QTest::newRow("after the closing quote") << "\"Anna\" Berg;1;x" << ";" << QStringList{"Anna", "1", "x"};
        QTest::newRow("quotes inside an unquoted field") << "An\"na;B\"erg;1" << ";"
                                                         << QStringList{"An\"na;B\"erg", "1", ""};
        QTest::newRow("four fields keep three") << "A\t1\tx\textra" << "\t" << QStringList{"A", "1", "x"};
        QTest::newRow("one field") << "Anna" << "," << QStringList{"Anna", "", ""};
        QTest::newRow("empty line") << "" << "," << QStringList{"", "", ""};
        QTest::newRow("unterminated quote") << "\"Anna, Berg" << "," << QStringList{"Anna, Berg", "", ""};
        QTest::newRow("character 0 ends the line") << QStringLiteral("Anna;1;a@b.se") + QChar(0) + "x" << ";"
                                                   << QStringList{"Anna", "1", "a@b.se"};
        QTest::newRow("empty quoted field") << "\"\",1," << "," << QStringList{"", "1", ""};
    }

    void textLineFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, separator);
        QTEST(DelimitedListFormat::textLineFields(line, separator.at(0)), "fields");
    }

    void writesTheFile()
    {
        const QString file = path(QStringLiteral("out.csv"));
        QVERIFY(write(file, {Person(QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.se"), day(1980, 3, 7)),
                             Person(QStringLiteral("Örjan \"Ö\""), QString(), day(2001, 12, 24))}));
        QCOMPARE(TestSupport::readFile(file),
                 QByteArray("Name,Birthday,E-mail\r\n"
                            "\"Berg, Anna\",07.03.1980,anna@example.se\r\n"
                            "\"\xC3\x96rjan \"\"\xC3\x96\"\"\",24.12.2001,\r\n"));
    }

    // Every kind writes and reads back the same persons.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("extension");
        for (const char *extension : {"vrn", "txt", "skv", "csv", "xml"})
            QTest::newRow(extension) << QString::fromLatin1(extension);
    }

    void roundTrip()
    {
        QFETCH(QString, extension);
        const PeopleList people = {
            Person(QStringLiteral("Berg, Anna \"Annie\""), QStringLiteral("anna@example.se"), day(1980, 3, 7)),
            Person(QStringLiteral("Lund; Bo"), QString(), day(1955, 1, 31)),
            Person(QStringLiteral("Åsa Öberg-Ångström"), QStringLiteral("asa@example.se"), day(2000, 2, 29)),
            Person(QStringLiteral("Zoë & <Chloé>"), QString(), day(1903, 10, 1)),
            Person(QStringLiteral("李小龍 😀"), QStringLiteral("li@example.com"), day(1940, 11, 27)),
            Person(QString(80, QLatin1Char('x')), QString(), day(2026, 12, 14)),
        };
        const QString file = path(QStringLiteral("round.") + extension);
        QVERIFY(write(file, people));
        QVERIFY(read(file));
        QCOMPARE(m_module.people().size(), people.size());
        for (size_t i = 0; i < people.size(); ++i)
            QCOMPARE(m_module.people()[i], people[i]);
        QCOMPARE(m_messenger.records.size(), 0);
    }

    void reads_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("messages");
        QTest::newRow("no header loses the first person")
            << "a.csv" << QByteArray("Anna,07.03.1980,\r\nBo,08.03.1980,\r\n") << QStringList{"Bo"} << 0;
        QTest::newRow("byte-order mark and line feeds")
            << "a.skv" << QByteArray("\xEF\xBB\xBFName;Birthday;E-mail\nAnna;07.03.1980;\nBo;08.03.1980;")
            << QStringList{"Anna", "Bo"} << 0;
        QTest::newRow("Windows-1252") << "a.txt" << QByteArray("N\tB\tE\r\n\xC5sa\t07.03.1980\t\r\n")
                                      << QStringList{QStringLiteral("Åsa")} << 0;
        QTest::newRow("blank lines hold no person")
            << "a.csv" << QByteArray("N,B,E\r\n\r\nAnna,07.03.1980,\r\n\r\n") << QStringList{"Anna"} << 0;
        QTest::newRow("names and e-mails trimmed")
            << "a.csv" << QByteArray("N,B,E\r\n  Anna  ,07.03.1980, a@b.se \r\n") << QStringList{"Anna"} << 0;
        QTest::newRow("a date not accepted") << "a.csv" << QByteArray("N,B,E\r\nAnna,31.02.1980,\r\nBo,,\r\n")
                                             << QStringList{} << 0;
        QTest::newRow("empty file") << "a.csv" << QByteArray() << QStringList{} << 0;
    }

    void reads()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(int, messages);
        const QString file = path(fileName);
        QVERIFY(TestSupport::writeFile(file, bytes));
        QVERIFY(read(file));
        QStringList read;
        for (const Person &person : m_module.people())
            read << person.name;
        QCOMPARE(read, names);
        QCOMPARE(m_messenger.records.size(), messages);
    }

    void dateNotAcceptedLeavesThePersonOut()
    {
        const QString file = path(QStringLiteral("dates.txt"));
        QVERIFY(TestSupport::writeFile(file, "N\tB\tE\r\nAnna\t31.02.1980\ta@b.se\r\nBo\t\t\r\nCarl\t07.03.1980\t\r\n"));
        QVERIFY(read(file));
        QCOMPARE(m_module.people().size(), size_t(1));
        QCOMPARE(m_module.people()[0].name, QStringLiteral("Carl"));
        QCOMPARE(m_module.people()[0].birthdate, day(1980, 3, 7));
        QVERIFY(m_messenger.records.isEmpty());
        // The reasons are kept for the caller, with the line and the person.
        QCOMPARE(m_module.rejectedDates().size(), 2);
        QCOMPARE(m_module.rejectedDates().at(0).name, QStringLiteral("Anna"));
        QCOMPARE(m_module.rejectedDates().at(1).line, 3);
        QCOMPARE(m_module.rejectedDates().at(1).reason, QStringLiteral("Date must be entered!"));
    }

    void dateNotAcceptedNamesTheLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such day") << QByteArray("N\tB\tE\r\nCarl\t07.03.1980\t\r\nAnna\t31.02.1980\t\r\n") << 3
                                     << "Anna" << "31.02.1980" << "31.02.1980 is not a valid date!";
        QTest::newRow("empty, after a blank line")
            << QByteArray("N\tB\tE\r\n\r\nBo Ek\t\tb@e.se\r\n") << 3 << "Bo Ek" << "" << "Date must be entered!";
        QTest::newRow("future, line feeds only")
            << QByteArray("N\tB\tE\nA\t01.01.1990\t\nB\t01.01.1991\t\nCecilia\t15.12.2026\t\n") << 4 << "Cecilia"
            << "15.12.2026" << "It is not possible to enter a future date!";
        QTest::newRow("not a leap year") << QByteArray("N\tB\tE\r\nDan\t29.02.1981\t\r\n") << 2 << "Dan"
                                         << "29.02.1981" << "1981 is not a leap year!";
    }

    void dateNotAcceptedNamesTheLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const QString file = path(QStringLiteral("named.txt"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        QVERIFY(read(file));
        QCOMPARE(m_module.rejectedDates().size(), 1);
        const RejectedDate rejected = m_module.rejectedDates().first();
        QCOMPARE(rejected.line, line);
        QCOMPARE(rejected.name, name);
        QCOMPARE(rejected.text, text);
        QCOMPARE(rejected.reason, reason);
        // Told by the caller, not while reading; nobody is given another date: the person is left out.
        QVERIFY(m_messenger.records.isEmpty());
        for (const Person &person : m_module.people())
            QVERIFY(person.name != name);
    }

    void isoDatesWhateverTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        // Anna's and Bo's birth dates in the locale's short format, with the year in full.
        QTest::addColumn<QByteArray>("annaLocal");
        QTest::addColumn<QByteArray>("boLocal");
        QTest::newRow("sv_SE") << "sv_SE" << QByteArray("1980-03-07") << QByteArray("1999-12-31");
        QTest::newRow("de_DE") << "de_DE" << QByteArray("07.03.1980") << QByteArray("31.12.1999");
        QTest::newRow("en_US") << "en_US" << QByteArray("3/7/1980") << QByteArray("12/31/1999");
        // "d MMM yyyy": a blank is no separator, and the month takes two digits.
        QTest::newRow("C") << "C" << QByteArray("7/03/1980") << QByteArray("31/12/1999");
    }

    void isoDatesWhateverTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, annaLocal);
        QFETCH(QByteArray, boLocal);
        RegionalSettings regional(m_languages);
        regional.normaliseRegionalSettings(QLocale(locale));
        DateText dateText(regional.current(), m_clock, m_languages, m_messenger, m_calendarWarning);
        ListFileModule module(m_languages, m_messenger,
                              ListFileServices{regional.current(), dateText, m_clock, m_saving});
        const QString file = path(QStringLiteral("iso.csv"));
        // The same persons, the dates once in ISO form and once in the locale's own short format.
        PeopleList people{{QStringLiteral("Anna"), QString(), day(1980, 3, 7)},
                          {QStringLiteral("Bo"), QString(), day(1999, 12, 31)}};
        const QByteArray bytes = "Name,Birthday,E-mail\r\nAnna,1980-03-07,\r\nBo,1999-12-31,\r\n"
                                 "Anna," + annaLocal + ",\r\nBo," + boLocal + ",\r\n"
                                 "Carl,1980-02-30,\r\nDan,2026-12-15,\r\n";
        QVERIFY(TestSupport::writeFile(file, bytes));
        QString name = file;
        QCOMPARE(module.openListFile(ListFileKind::CommaText, name, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(module.readPeople(name, false));
        QCOMPARE(module.people().size(), size_t(4));
        for (size_t i = 0; i < 4; ++i)
            QCOMPARE(module.people()[i].birthdate, people[i % 2].birthdate);
        // A day that does not exist, or lies ahead, is refused in ISO form as in any other.
        QCOMPARE(module.rejectedDates().size(), 2);
        QCOMPARE(module.rejectedDates().at(0).line, 6);
        QCOMPARE(module.rejectedDates().at(1).line, 7);
        QCOMPARE(module.rejectedDates().at(1).reason, QStringLiteral("It is not possible to enter a future date!"));

        // Writing keeps the locale's own format.
        QVERIFY(module.openListFile(ListFileKind::CommaText, name, ListFileAccess::Write) == ListFileResult::Success);
        module.setPeople({people[0]});
        QVERIFY(module.writePeople());
        QCOMPARE(TestSupport::readFile(file), "Name,Birthday,E-mail\r\nAnna," + annaLocal + ",\r\n");
    }
};

QTEST_GUILESS_MAIN(tst_DelimitedListFormat)
#include "tst_DelimitedListFormat.moc"
