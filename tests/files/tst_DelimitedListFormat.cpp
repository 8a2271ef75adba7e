/*
 * Tests the delimited list format at two levels: single fields are quoted, unquoted and split, and
 * whole lists are written and read through ListFileModule, whose file kind follows the extension.
 * The fixture builds one chain of collaborators: format settings, a clock fixed to one day, date
 * text and safe saving, all handed to the module. Every test therefore sees the same today and,
 * after init, the same day-first short date format. The write and read helpers open the file and
 * then write or read, and fail as soon as either step fails. Checks cover the persons read back,
 * rejected dates with their line and reason, a silent messenger, and the error text for refused
 * files.
 */
#include "core/Clock.h"
#include "core/LogCapture.h"
#include "core/RegionalSettings.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/DelimitedListFormat.h"
#include "files/DelimitedRecordReader.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "support/AwkwardPersons.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {
// Builds the stored form of a calendar day through DateValues::fromDate, so expected values
// compare directly with the birthdates the module holds.
DateValue day(int year, int month, int dayOfMonth)
{
    return DateValues::fromDate(QDate(year, month, dayOfMonth));
}

// The text in UTF-16 of either byte order, with its byte-order mark.
QByteArray utf16(const QString &text, bool bigEndian)
{
    // The byte-order mark comes first so the reader can tell which byte order follows.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Each QChar is one UTF-16 code unit, so a character outside the Basic Multilingual Plane is
    // already two surrogates here and is written as four bytes without special handling.
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // Only the order of the two bytes changes; for example a unit 0x00C5 gives C5 00
        // little-endian and 00 C5 big-endian.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

// Members are initialised in declaration order, so m_dateText, m_saving and m_module can take
// references to the members above them; moving one of those below its user would pass it an
// unconstructed object.
class tst_DelimitedListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_formats;
    // A fixed today keeps the future-date refusals and the generated persons independent of when
    // the suite runs.
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    // m_calendarWarning is passed by reference, so the flag is shared between the fixture and the
    // date text for the fixture's lifetime.
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    Drives m_drives;
    SafeSaving m_saving{m_drives, m_languages, m_messenger, QString()};
    // The module uses these services for parsing dates on read, checking them against the clock
    // and saving on write.
    ListFileModule m_module{m_languages, m_messenger, ListFileServices{m_formats, m_dateText, m_clock, m_saving}};

    // Every file lands in the temporary directory, which is removed with the fixture.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // setPeople comes first because writePeople writes whatever the module holds; the && stops
    // before writing if opening the file did not succeed.
    bool write(const QString &fileName, const PeopleList &people)
    {
        QString name = fileName;
        m_module.setPeople(people);
        // The kind comes from the extension, so the same helper covers every kind the tests name.
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
                   == ListFileResult::Success
               && m_module.writePeople();
    }

    // Succeeds only if opening and reading both succeed; persons refused for their dates do not
    // make it fail, as the rejected-date tests show.
    bool read(const QString &fileName)
    {
        QString name = fileName;
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                   == ListFileResult::Success
               && m_module.readPeople(name, false);
    }

private slots:
    // Runs before each test function. It restores the day-first dotted format that several tests
    // change, and it clears the messenger so each test counts only its own records.
    void init()
    {
        m_formats.shortDateFormat = QStringLiteral("dd.mm.yyyy");
        m_formats.dateSeparator = QLatin1Char('.');
        m_messenger.clear();
    }

    // Together the rows give the rules. A field is quoted when it holds the separator, a double
    // quote, a control character or anything beyond ASCII. An apostrophe goes in front when the
    // text starts with = + - @ tab or carriage return, or with apostrophes followed by one of
    // these. Otherwise the text is left as it is.
    void quoteField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Anna Berg" << "," << "Anna Berg";
        QTest::newRow("empty") << "" << "," << "";
        QTest::newRow("comma with comma") << "Berg, Anna" << "," << "\"Berg, Anna\"";
        // A comma is ordinary text when the separator is a semicolon, so only the separator in use
        // forces quoting.
        QTest::newRow("comma with semicolon") << "Berg, Anna" << ";" << "Berg, Anna";
        QTest::newRow("semicolon with comma") << "Berg; Anna" << "," << "Berg; Anna";
        QTest::newRow("tab with tab") << "Berg\tAnna" << "\t" << "\"Berg\tAnna\"";
        // Inner double quotes are doubled and the whole field is wrapped, so the reader can tell
        // them from the closing quote.
        QTest::newRow("quote") << "Anna \"Annie\" Berg" << ";" << "\"Anna \"\"Annie\"\" Berg\"";
        QTest::newRow("beyond ASCII") << "Åsa" << "," << "\"Åsa\"";
        QTest::newRow("control character") << "a\x01" "b" << "," << "\"a\x01" "b\"";
        // DEL is the last ASCII code, so it counts as neither a control character here nor beyond
        // ASCII.
        QTest::newRow("delete is ASCII") << "a\x7f" << "," << "a\x7f";
        QTest::newRow("equals sign") << "=1+2" << "," << "'=1+2";
        QTest::newRow("plus") << "+46 8 123" << ";" << "'+46 8 123";
        QTest::newRow("minus") << "-x@example.se" << "\t" << "'-x@example.se";
        QTest::newRow("at sign") << "@home" << "," << "'@home";
        // A leading tab is both a formula start, which adds the apostrophe, and a control
        // character, which adds the quoting; the apostrophe ends up inside the quotes.
        QTest::newRow("tab first") << "\tAnna" << "," << "\"'\tAnna\"";
        QTest::newRow("carriage return first") << "\rAnna" << ";" << "\"'\rAnna\"";
        // The reader strips exactly one apostrophe from a protected field, so two existing
        // apostrophes before '=' get a third, and reading gives back the two.
        QTest::newRow("apostrophes before a formula") << "''=x" << "," << "'''=x";
        // An apostrophe followed by a letter protects nothing, so none is added, and the reader
        // must keep it too.
        QTest::newRow("apostrophe of the name's own") << "'t Hooft" << "," << "'t Hooft";
        QTest::newRow("formula sign inside") << "Anna=Bo" << "," << "Anna=Bo";
        // The apostrophe is added before quoting is decided, so the quotes wrap the protected
        // text.
        QTest::newRow("protected and quoted") << "=a,b" << "," << "\"'=a,b\"";
    }

    void quoteField()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        // The separator column is a string because a QTest row takes it that way; .at(0) gives the
        // single QChar the function wants.
        QTEST(DelimitedListFormat::quoteField(text, separator.at(0)), "field");
    }

    // The reverse of quoteField on an unquoted field: one apostrophe is dropped only when what
    // follows it, past further apostrophes, starts with a formula sign or tab; anything else is
    // returned unchanged.
    void fieldText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Anna" << "Anna";
        QTest::newRow("protected formula") << "'=1+2" << "=1+2";
        QTest::newRow("protected tab") << "'\tAnna" << "\tAnna";
        QTest::newRow("protected apostrophes") << "'''=x" << "''=x";
        QTest::newRow("name's own apostrophe") << "'t Hooft" << "'t Hooft";
        // No formula sign follows the apostrophes, so nothing is stripped.
        QTest::newRow("apostrophes alone") << "''" << "''";
        // A formula with no apostrophe in front is kept as it is; only the protecting apostrophe
        // is removed, never a formula sign.
        QTest::newRow("formula as a spreadsheet wrote it") << "=SUM(A1)" << "=SUM(A1)";
        QTest::newRow("empty") << "" << "";
    }

    void fieldText()
    {
        QFETCH(QString, field);
        QTEST(DelimitedListFormat::fieldText(field), "text");
    }

    // Whatever the text, the field written reads back as that text.
    void fieldRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        // Each text mixes apostrophes, formula signs and control characters at the edges, where
        // quoteField and fieldText must stay exact inverses; the row is named by the text itself.
        for (const char *text : {"'", "''", "'=", "=", "'-'", "''@x", "'\t'", "-", "'a'", "a'=", "@'", "'+'+", "'\r"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    // Each text is checked under all three separators because quoting depends on the separator.
    // The reader's unquoting sits between quoteField and fieldText, so this tests the whole path a
    // cell takes, not each function alone.
    void fieldRoundTrip()
    {
        QFETCH(QString, text);
        for (const QChar separator : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')}) {
            QByteArray written = DelimitedListFormat::quoteField(text, separator).toUtf8();
            QBuffer buffer(&written);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            // The reader takes the separator as a byte, which holds for all three since they are
            // ASCII.
            DelimitedRecordReader reader(buffer, separator.toLatin1());
            QVERIFY(reader.readRecord());
            // Exactly one field shows that no separator or line break leaked out of the quotes.
            QCOMPARE(reader.fieldCount(), 1);
            QCOMPARE(DelimitedListFormat::fieldText(QString::fromUtf8(reader.field(0))), text);
        }
    }

    // The rows show how the separator is chosen. Separators inside quotes do not count. When
    // titles alone split into the same number of fields either way, the comma wins. A line whose
    // second field is a date decides, and blank lines are skipped. One column or no text falls
    // back to the comma.
    void detectedSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::newRow("comma header") << "Name,Birthday,E-mail\r\nAnna;B,1980-03-07,\r\n" << ",";
        QTest::newRow("semicolon header") << QStringLiteral("Namn;Födelsedag;E-post\r\nBerg, Anna;1980-03-07;\r\n")
                                          << ";";
        QTest::newRow("semicolon in a comma header's title") << "Name,\"Born; day\",E-mail\r\n" << ",";
        // The data line split on semicolons puts 1980-03-07 second, which decides it even though
        // the title line splits into three fields either way.
        QTest::newRow("commas in a semicolon header's titles")
            << "Name, first;Birthday;E-mail, home\r\nBerg, Anna;1980-03-07;\r\n" << ";";
        // Split on commas the line gives "Name", " first;Birthday;E-mail" and " home", three
        // fields, the same count as on semicolons; with no data line to decide, the tie goes to
        // the comma.
        QTest::newRow("titles alone with as many fields either way") << "Name, first;Birthday;E-mail, home\r\n" << ",";
        // On commas the titles are one field and on semicolons three, so the semicolon wins
        // without any date.
        QTest::newRow("titles alone") << "Namn;Född;E-post\r\n\r\n" << ";";
        QTest::newRow("a later date decides") << "Name;Birthday;E-mail\r\nAnna;;\r\nBo, Ek;1980-03-07;\r\n" << ";";
        // On commas the date sits inside the fourth field, while on semicolons it is the second
        // field, so the semicolon is taken even though it appears only twice against three commas.
        QTest::newRow("the date decides for semicolons") << "Berg, Anna, Jr, X;07.03.1980;\r\n" << ";";
        QTest::newRow("the date decides for commas") << "A; B; C; D,07.03.1980,\r\n" << ",";
        QTest::newRow("blank lines first") << "\r\n\r\nA;1980-03-07;x\r\n" << ";";
        QTest::newRow("quoted semicolons") << "\"Lund; Bo\";\"1955-01-31\";\r\n" << ";";
        QTest::newRow("single column") << "Anna\r\n" << ",";
        QTest::newRow("empty file") << "" << ",";
    }

    void detectedSeparator()
    {
        QFETCH(QString, text);
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const auto rewound = [&buffer]() -> QIODevice * { return buffer.seek(0) ? &buffer : nullptr; };
        // The lambda hands back the buffer seeked to its start, or null if seeking fails, so
        // detectedSeparator can begin reading from the top each time it asks.
        QTEST(QString(DelimitedListFormat::detectedSeparator(rewound, true)), "separator");
    }

    // A line counts as titles when it has at least two fields and the second is neither blank nor
    // shaped like a date.
    void isHeader_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("header");
        QTest::newRow("titles") << QStringList{"Name", "Birthday", "E-mail"} << true;
        QTest::newRow("Swedish titles") << QStringList{"Namn", QStringLiteral("Födelsedag"), "E-post"} << true;
        QTest::newRow("only two titles") << QStringList{"Name", "Birthday"} << true;
        QTest::newRow("ISO date") << QStringList{"Anna", "1980-03-07", ""} << false;
        QTest::newRow("regional date") << QStringList{"Anna", "07.03.1980"} << false;
        // A date shape that names no real day still marks the line as a person, so its date is
        // refused later rather than the line being dropped as titles.
        QTest::newRow("mistyped date") << QStringList{"Anna", "31.02.1980", ""} << false;
        QTest::newRow("missing date") << QStringList{"Anna", "", "a@b.se"} << false;
        QTest::newRow("blank date") << QStringList{"Anna", "  "} << false;
        // A single field can never be a title line, whatever it holds.
        QTest::newRow("one field") << QStringList{"Anna"} << false;
    }

    void isHeader()
    {
        QFETCH(QStringList, fields);
        QTEST(DelimitedListFormat::isHeader(fields), "header");
    }

    // The expected bytes fix the written form: English titles, CR LF endings, ISO dates,
    // comma-separated, UTF-8 with no byte-order mark, and an empty last field for a missing
    // e-mail.
    void writesTheFile()
    {
        const QString file = path(QStringLiteral("out.csv"));
        // Year 1604 is the stored form of a birthday without a year; it is written in the --MM-DD
        // form.
        QVERIFY(write(file, {Person(QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.se"), day(1980, 3, 7)),
                             Person(QStringLiteral("Örjan \"Ö\""), QString(), day(2001, 12, 24)),
                             Person(QStringLiteral("Leap"), QString(), day(1604, 2, 29))}));
        // A birthday without a year is its month and day, as it stands: no apostrophe in front.
        QCOMPARE(TestSupport::readFile(file),
                 QByteArray("Name,Birthday,E-mail\r\n"
                            "\"Berg, Anna\",1980-03-07,anna@example.se\r\n"
                            "\"\xC3\x96rjan \"\"\xC3\x96\"\"\",2001-12-24,\r\n"
                            "Leap,--02-29,\r\n"));
    }

    // Every kind writes and reads back the same persons.
    void roundTrip_data()
    {
        // Every extension the module maps to a kind goes through the same helpers, including xml.
        QTest::addColumn<QString>("extension");
        for (const char *extension : {"vrn", "txt", "skv", "csv", "xml"})
            QTest::newRow(extension) << QString::fromLatin1(extension);
    }

    void roundTrip()
    {
        QFETCH(QString, extension);
        // Each person stresses something: a comma with quotes, a semicolon, letters beyond ASCII,
        // markup characters, CJK with an emoji outside the Basic Multilingual Plane, an
        // 80-character name, a birthday on the clock's own day, and two without a year, one of
        // them 29 February.
        const PeopleList people = {
            Person(QStringLiteral("Berg, Anna \"Annie\""), QStringLiteral("anna@example.se"), day(1980, 3, 7)),
            Person(QStringLiteral("Lund; Bo"), QString(), day(1955, 1, 31)),
            Person(QStringLiteral("Åsa Öberg-Ångström"), QStringLiteral("asa@example.se"), day(2000, 2, 29)),
            Person(QStringLiteral("Zoë & <Chloé>"), QString(), day(1903, 10, 1)),
            Person(QStringLiteral("李小龍 😀"), QStringLiteral("li@example.com"), day(1940, 11, 27)),
            Person(QString(80, QLatin1Char('x')), QString(), day(2026, 12, 14)),
            Person(QStringLiteral("Without Year"), QStringLiteral("w@example.se"), day(1604, 3, 7)),
            Person(QStringLiteral("Leap Without Year"), QString(), day(1604, 2, 29)),
        };
        const QString file = path(QStringLiteral("round.") + extension);
        QVERIFY(write(file, people));
        QVERIFY(read(file));
        // Sizes are compared before the loop indexes both lists, so a short read fails here
        // instead of reading out of range.
        QCOMPARE(m_module.people().size(), people.size());
        for (size_t i = 0; i < people.size(); ++i)
            QCOMPARE(m_module.people()[i], people[i]);
        // A clean round trip must leave the messenger silent; any record would mean a warning was
        // shown while reading.
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // Lists as spreadsheets save them, made by hand here: LibreOffice (byte-order mark, CR LF, a
    // quoted cell over two lines), Excel in a semicolon locale (Windows-1252, a line feed inside a
    // cell) and a file without a line of titles.
    void readsSpreadsheetFiles_data()
    {
        // The files come from the source tree, not the temporary directory, and each row lists the
        // expected fields person by person.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("birthdates");
        QTest::addColumn<QStringList>("emails");
        QTest::newRow("LibreOffice") << "libreoffice.csv"
                                     << QStringList{"Anna Berg", "Bo \"Bosse\" Lund\nStorgatan 1, Uppsala",
                                                    "Berg, Carl", QStringLiteral("Åsa Öberg")}
                                     << QStringList{"1980-03-07", "1955-01-31", "2000-02-29", "1903-10-01"}
                                     << QStringList{"anna@example.se", "", "carl@example.se", "asa@example.se"};
        QTest::newRow("Excel, semicolons") << "excel-semicolon.csv"
                                           << QStringList{"Berg, Anna", "Lund; Bo", "Carl\nEk",
                                                          QStringLiteral("Åsa Öberg")}
                                           << QStringList{"1980-03-07", "1955-01-31", "2000-02-29", "1903-10-01"}
                                           << QStringList{"anna@example.se", "", "carl@example.se", ""};
        QTest::newRow("without a header") << "without-header.csv" << QStringList{"Anna Berg", "Bo Lund"}
                                          << QStringList{"1980-03-07", "1955-01-31"}
                                          << QStringList{"anna@example.se", ""};
    }

    void readsSpreadsheetFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, names);
        QFETCH(QStringList, birthdates);
        QFETCH(QStringList, emails);
        // The macro and the directory literal join at compile time into one path string.
        QVERIFY(read(QStringLiteral(VORNELLE_SOURCE_DIR "/tests/files/spreadsheets/") + fixture));
        QStringList readNames;
        QStringList readBirthdates;
        QStringList readEmails;
        for (const Person &person : m_module.people()) {
            readNames << person.name;
            // Dates are compared as ISO text so that a failure prints readable dates.
            readBirthdates << DateValues::toDate(person.birthdate).toString(Qt::ISODate);
            readEmails << person.email;
        }
        QCOMPARE(readNames, names);
        QCOMPARE(readBirthdates, birthdates);
        QCOMPARE(readEmails, emails);
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // Persons no spreadsheet makes easy, through each text kind and back: equal, field by field.
    void awkwardPersonsRoundTrip_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("dateSeparator");
        for (const char *extension : {"txt", "skv", "csv"}) {
            // Both date orders are tried with all three text kinds; the separator is set apart
            // from the format string, so the two need not match.
            QTest::addRow("%s, day first", extension) << QString::fromLatin1(extension) << "dd/mm/yyyy" << ".";
            QTest::addRow("%s, month first", extension) << QString::fromLatin1(extension) << "m/d/yyyy" << "/";
        }
    }

    void awkwardPersonsRoundTrip()
    {
        QFETCH(QString, extension);
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, dateSeparator);
        m_formats.shortDateFormat = shortDateFormat;
        m_formats.dateSeparator = dateSeparator.at(0);
        AwkwardPersons::Options options;
        // Four hundred generated persons, with ages counted from the fixed clock, so none of their
        // birthdays lies in the future.
        options.count = 400;
        options.today = m_clock.today();
        const PeopleList people = AwkwardPersons::generate(options);
        const QString file = path(QStringLiteral("awkward.") + extension);
        QVERIFY(write(file, people));
        QVERIFY(read(file));
        QCOMPARE(m_module.people().size(), people.size());
        // The apostrophes around name and e-mail make leading or trailing blanks visible in a
        // failure message.
        const auto shown = [](const Person &person) {
            return QStringLiteral("'%1' %2 '%3'").arg(person.name,
                                                      DateValues::toDate(person.birthdate).toString(Qt::ISODate),
                                                      person.email);
        };
        for (size_t i = 0; i < people.size(); ++i) {
            const Person &back = m_module.people()[i];
            // Compared one by one with a message naming the index, so a failure points at the
            // first person who changed instead of one whole-list mismatch.
            QVERIFY2(back == people[i], qPrintable(QStringLiteral("person %1: %2 read back as %3")
                                                       .arg(QString::number(i), shown(people[i]), shown(back))));
        }
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // A list written under one regional format and read under another keeps its dates.
    void datesSurviveAChangeOfFormat_data()
    {
        QTest::addColumn<QString>("writtenUnder");
        QTest::addColumn<QString>("readUnder");
        QTest::newRow("day first, then month first") << "dd/mm/yyyy" << "mm/dd/yyyy";
        QTest::newRow("month first, then day first") << "mm/dd/yyyy" << "dd/mm/yyyy";
        QTest::newRow("year first, then day first") << "yyyy/mm/dd" << "dd/mm/yyyy";
    }

    // Each kind is written under one short date format and read under another. Writing uses ISO
    // dates, as writesTheFile shows, so the regional order at read time must not matter. The
    // birthdays 3 May and 5 March swap day and month, so any misreading would show as a different
    // date.
    void datesSurviveAChangeOfFormat()
    {
        QFETCH(QString, writtenUnder);
        QFETCH(QString, readUnder);
        const PeopleList people = {Person(QStringLiteral("Anna"), QString(), day(1979, 5, 3)),
                                   Person(QStringLiteral("Bo"), QString(), day(1979, 3, 5)),
                                   Person(QStringLiteral("Carl"), QString(), day(2004, 12, 1))};
        // The separator matches the slashes in all three formats.
        m_formats.dateSeparator = QLatin1Char('/');
        for (const char *extension : {"txt", "skv", "csv"}) {
            const QString file = path(QStringLiteral("moved.") + QLatin1StringView(extension));
            m_formats.shortDateFormat = writtenUnder;
            QVERIFY(write(file, people));
            m_formats.shortDateFormat = readUnder;
            QVERIFY(read(file));
            QCOMPARE(m_module.people(), people);
        }
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // leftOut is the number of rejected dates, persons dropped for their birthday, not a count of
    // lines skipped.
    void reads_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("leftOut");
        // The first line has a date second, so it is a person, not a title line, and is kept.
        QTest::newRow("no header keeps the first person")
            << "a.csv" << QByteArray("Anna,07.03.1980,\r\nBo,08.03.1980,\r\n") << QStringList{"Anna", "Bo"} << 0;
        // 31.02.1980 is date-shaped, so the first line is a person; its date is then refused,
        // leaving Bo and one rejected date.
        QTest::newRow("a first person with a mistyped date is no header")
            << "a.txt" << QByteArray("Anna\t31.02.1980\t\r\nBo\t08.03.1980\t\r\n") << QStringList{"Bo"} << 1;
        // A .csv file gets its separator by detection, so semicolons are accepted there.
        QTest::newRow("semicolons in a .csv file")
            << "a.csv" << QByteArray("Berg, Anna;07.03.1980;\r\n\"Lund; Bo\";08.03.1980;\r\n")
            << QStringList{"Berg, Anna", "Lund; Bo"} << 0;
        // A .skv file always splits on semicolons, so "Anna,07.03.1980," is one field with no
        // date; that person is refused and nobody is read.
        QTest::newRow("a .skv file keeps its semicolon")
            << "a.skv" << QByteArray("N;B;E\r\nAnna,07.03.1980,\r\n") << QStringList{} << 1;
        QTest::newRow("a line break in a quoted name")
            << "a.txt" << QByteArray("N\tB\tE\r\n\"Anna\r\nBerg\"\t07.03.1980\t\r\nBo\t08.03.1980\t\r\n")
            << QStringList{"Anna\r\nBerg", "Bo"} << 0;
        // The UTF-8 byte-order mark is dropped before the first field, so the name is plain "Anna"
        // and the line is still seen as a person, not titles.
        QTest::newRow("byte-order mark before a person")
            << "a.csv" << QByteArray("\xEF\xBB\xBF" "Anna,07.03.1980,\r\n") << QStringList{"Anna"} << 0;
        // The protecting apostrophe is removed from both the name and the e-mail.
        QTest::newRow("a protected formula")
            << "a.csv" << QByteArray("N,B,E\r\n'=Anna,07.03.1980,'@a\r\n") << QStringList{"=Anna"} << 0;
        // Lone line feeds end records, and the last record is read even with no line ending after
        // it.
        QTest::newRow("byte-order mark and line feeds")
            << "a.skv" << QByteArray("\xEF\xBB\xBFName;Birthday;E-mail\nAnna;07.03.1980;\nBo;08.03.1980;")
            << QStringList{"Anna", "Bo"} << 0;
        // A lone 0xC5 byte is not valid UTF-8, so the file falls back to the 8-bit encoding the
        // row names, where that byte reads as Å.
        QTest::newRow("Windows-1252") << "a.txt" << QByteArray("N\tB\tE\r\n\xC5sa\t07.03.1980\t\r\n")
                                      << QStringList{QStringLiteral("Åsa")} << 0;
        QTest::newRow("blank lines hold no person")
            << "a.csv" << QByteArray("N,B,E\r\n\r\nAnna,07.03.1980,\r\n\r\n") << QStringList{"Anna"} << 0;
        QTest::newRow("names and e-mails trimmed")
            << "a.csv" << QByteArray("N,B,E\r\n  Anna  ,07.03.1980, a@b.se \r\n") << QStringList{"Anna"} << 0;
        // An impossible day and an empty date are both refused, so both persons are left out.
        QTest::newRow("a date not accepted") << "a.csv" << QByteArray("N,B,E\r\nAnna,31.02.1980,\r\nBo,,\r\n")
                                             << QStringList{} << 2;
        // An empty file reads successfully and holds no persons.
        QTest::newRow("empty file") << "a.csv" << QByteArray() << QStringList{} << 0;
        // The last name ends with a character outside the Basic Multilingual Plane, so the UTF-16
        // text carries a surrogate pair the reader must join.
        const QString unicode = QStringLiteral("Namn;F\u00f6delsedag;E-post\r\n\u00c5sa \u00d6berg;07.03.1980;\r\n"
                                               "\u6f22\u5b57 \U0001F382;08.03.1980;b@c.se\r\n");
        const QStringList unicodeNames{QStringLiteral("\u00c5sa \u00d6berg"), QStringLiteral("\u6f22\u5b57 \U0001F382")};
        QTest::newRow("UTF-16, little-endian") << "a.skv" << utf16(unicode, false) << unicodeNames << 0;
        QTest::newRow("UTF-16, big-endian") << "a.csv" << utf16(unicode, true) << unicodeNames << 0;
        // The first record alone is 300000 units, 600000 bytes, so the decoding must carry on
        // across reads. Its date field "1" is refused, which gives the one left out, and the
        // second record must still decode.
        QTest::newRow("UTF-16 across blocks") << "a.txt"
                                              << utf16(QString(300000, QLatin1Char('x')) + QStringLiteral("\t1\t\r\n")
                                                           + QStringLiteral("\u00c5sa\t07.03.1980\t\r\n"),
                                                       false)
                                              << QStringList{QStringLiteral("\u00c5sa")} << 1;
    }

    void reads()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(int, leftOut);
        const QString file = path(fileName);
        // The bytes are written raw, so the reader sees exactly the row's encoding and line
        // endings.
        QVERIFY(TestSupport::writeFile(file, bytes));
        QVERIFY(read(file));
        QStringList read;
        for (const Person &person : m_module.people())
            read << person.name;
        QCOMPARE(read, names);
        QCOMPARE(m_module.rejectedDates().size(), leftOut);
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // Text that is neither 8-bit text nor whole UTF-16 is refused: nothing stands in for it.
    void brokenUtf16Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The two inserted bytes are the lone surrogate the row is named for; sliced(2) drops the
        // second byte-order mark so 'x' follows straight after.
        QTest::newRow("a lone surrogate") << utf16(QStringLiteral("Anna;07.03.1980;\r\n"), false) + QByteArray("\x00\xD8", 2)
                                                 + utf16(QStringLiteral("x"), false).sliced(2);
        // One extra byte leaves the length odd, so the last code unit is never whole.
        QTest::newRow("an odd last byte") << utf16(QStringLiteral("Anna;07.03.1980;\r\n"), true) + QByteArray(1, 0);
    }

    void brokenUtf16Refused()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("broken.csv"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        QVERIFY(!read(file));
        // Both cases give the same generic message and keep no persons; nothing is substituted for
        // the broken unit.
        QCOMPARE(m_module.errorString(), QStringLiteral("Error reading file. Invalid file format."));
        QVERIFY(m_module.people().empty());
    }

    // A record over the limit refuses the file with the line it begins on; nothing is held whole.
    void recordOverTheLimitRefused()
    {
        const QString file = path(QStringLiteral("long.txt"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A title line and one valid person come first, so the refusal must also discard persons
        // already read.
        QVERIFY(out.write("N\tB\tE\r\nAnna\t07.03.1980\t\r\n") > 0);
        // One block is 1 << 20 = 1048576 bytes of 'x', with no separator or line break.
        const QByteArray block(1 << 20, 'x');
        // The condition is tested before each write, so one block more is written than fits within
        // MaxRecordBytes; the third line thus ends past the limit however the limit divides by the
        // block size.
        for (qsizetype written = 0; written <= DelimitedRecordReader::MaxRecordBytes; written += block.size())
            QVERIFY(out.write(block) == block.size());
        out.close();
        QVERIFY(!read(file));
        QCOMPARE(m_module.errorString(), QStringLiteral("'%1' cannot be read: line 3 is longer than 16 MB.").arg(file));
        QVERIFY(m_module.people().empty());
        // Removed at once so the large file does not stay on disk until the temporary directory
        // goes.
        QFile::remove(file);
    }

    // A birthday without a year: its month and day in ISO 8601's forms, or any date in 1604.
    void birthdaysWithoutYear_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QDate>("birthdate"); // invalid: the person is left out
        QTest::newRow("--MM-DD") << QByteArray("--03-07") << QDate(1604, 3, 7);
        QTest::newRow("--MMDD") << QByteArray("--0307") << QDate(1604, 3, 7);
        // 1604 is a leap year, so 29 February without a year has a day to land on.
        QTest::newRow("29 February") << QByteArray("--02-29") << QDate(1604, 2, 29);
        QTest::newRow("quoted") << QByteArray("\"--12-31\"") << QDate(1604, 12, 31);
        QTest::newRow("blanks around") << QByteArray(" --01-01 ") << QDate(1604, 1, 1);
        QTest::newRow("a spreadsheet's apostrophe") << QByteArray("'--03-07") << QDate(1604, 3, 7);
        // Any full date in 1604 is read as a birthday without a year, in ISO form or in the
        // regional one.
        QTest::newRow("1604 in ISO form") << QByteArray("1604-02-29") << QDate(1604, 2, 29);
        QTest::newRow("1604 in the regional form") << QByteArray("07.03.1604") << QDate(1604, 3, 7);
        QTest::newRow("no such day") << QByteArray("--02-30") << QDate();
        QTest::newRow("no such month") << QByteArray("--13-01") << QDate();
        // A day with no month is not one of the accepted forms, so the person is refused.
        QTest::newRow("day alone") << QByteArray("---07") << QDate();
    }

    void birthdaysWithoutYear()
    {
        QFETCH(QByteArray, field);
        QFETCH(QDate, birthdate);
        const QString file = path(QStringLiteral("without-year.csv"));
        // The field is put between a title line and an e-mail exactly as given, quotes and blanks
        // included.
        QVERIFY(TestSupport::writeFile(file, "Name,Birthday,E-mail\r\nAnna," + field + ",a@b.se\r\n"));
        QVERIFY(read(file));
        if (!birthdate.isValid()) {
            QVERIFY(m_module.people().empty());
            QCOMPARE(m_module.rejectedDates().size(), 1);
            // The rejected text is the field as written, compared as Latin-1 bytes against the
            // row's bytes.
            QCOMPARE(m_module.rejectedDates().first().text.toLatin1(), field);
            return;
        }
        QVERIFY(m_module.rejectedDates().isEmpty());
        QCOMPARE(m_module.people().size(), size_t(1));
        QCOMPARE(DateValues::toDate(m_module.people()[0].birthdate), birthdate);
        QCOMPARE(m_messenger.records.size(), 0);
    }

    void dateNotAcceptedLeavesThePersonOut()
    {
        const QString file = path(QStringLiteral("dates.txt"));
        // Anna has an impossible day and Bo an empty date; only Carl is read.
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

    // Line numbers count physical lines of the file: blank lines count, lone line feeds count, and
    // a quoted record spanning several lines pushes later numbers on. The number reported is the
    // line a record begins on.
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
        // This date is one day after the clock's fixed day, so it is refused as lying in the
        // future.
        QTest::newRow("future, line feeds only")
            << QByteArray("N\tB\tE\nA\t01.01.1990\t\nB\t01.01.1991\t\nCecilia\t15.12.2026\t\n") << 4 << "Cecilia"
            << "15.12.2026" << "It is not possible to enter a future date!";
        // A 29 February outside a leap year gets its own reason, not the generic invalid-date one.
        QTest::newRow("not a leap year") << QByteArray("N\tB\tE\r\nDan\t29.02.1981\t\r\n") << 2 << "Dan"
                                         << "29.02.1981" << "1981 is not a leap year!";
        QTest::newRow("after a record over three lines")
            << QByteArray("N\tB\tE\r\n\"Anna\r\nBerg\nUppsala\"\t07.03.1980\t\r\nEve\t31.02.1980\t\r\n") << 5 << "Eve"
            << "31.02.1980" << "31.02.1980 is not a valid date!";
        QTest::newRow("a record over two lines, without a header")
            << QByteArray("Carl\t07.03.1980\t\r\n\"Eve\r\nEk\"\t31.02.1980\t\"e@\r\nk\"\r\n") << 2 << "Eve\r\nEk"
            << "31.02.1980" << "31.02.1980 is not a valid date!";
    }

    // While the debug log is written, every record's date goes through every step of the reading,
    // and every person read gets a line.
    void debugLogFollowsEveryRecord()
    {
        // The capture lasts for this scope; checking active first keeps the line checks from
        // passing or failing for lack of a log.
        const LogCapture log;
        QVERIFY(log.active());
        const QString file = path(QStringLiteral("logged.csv"));
        QVERIFY(TestSupport::writeFile(file, "N,B,E\r\nAnna,07.03.1980,a@b.se\r\nBo,07.03.1980,\r\n"));
        QVERIFY(read(file));
        QCOMPARE(m_module.people().size(), size_t(2));
        const QStringList lines = log.lines();
        // Both persons share one date text, yet each step is logged twice, once per record, not
        // once per distinct text.
        QCOMPARE(lines.count(QStringLiteral("Date = '07.03.1980'")), 2);
        QCOMPARE(lines.count(QStringLiteral("Date so far: 1980-03-07")), 2);
        QVERIFY(lines.contains(QStringLiteral("Name: 'Anna', Date: 07.03.1980, E-mail: 'a@b.se'")));
        QVERIFY(lines.contains(QStringLiteral("Name: 'Bo', Date: 07.03.1980, E-mail: ''")));
    }

    // A date text met again gives the same answer, each time for its own line and person.
    void sameDateTextAgain()
    {
        // The same invalid text and the same valid text each appear twice, so any reuse of an
        // earlier result must still report each record with its own line and name.
        const QString file = path(QStringLiteral("again.txt"));
        QVERIFY(TestSupport::writeFile(file, "N\tB\tE\r\nAnna\t31.02.1980\t\r\nBo\t07.03.1980\t\r\n"
                                             "Carl\t31.02.1980\t\r\nDan\t07.03.1980\t\r\n"));
        QVERIFY(read(file));
        QStringList names;
        for (const Person &person : m_module.people()) {
            names << person.name;
            QCOMPARE(person.birthdate, day(1980, 3, 7));
        }
        // Only the persons with the valid date remain, in file order, with the same birthdate.
        QCOMPARE(names, (QStringList{QStringLiteral("Bo"), QStringLiteral("Dan")}));
        // Copied once so each index below reads the same list.
        const RejectedDates rejected = m_module.rejectedDates();
        QCOMPARE(rejected.size(), 2);
        QCOMPARE(rejected[0].line, 2);
        QCOMPARE(rejected[0].name, QStringLiteral("Anna"));
        QCOMPARE(rejected[1].line, 4);
        QCOMPARE(rejected[1].name, QStringLiteral("Carl"));
        QCOMPARE(rejected[1].reason, QStringLiteral("31.02.1980 is not a valid date!"));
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
        // Each row leaves exactly one rejected date, so first() is the one under test.
        const RejectedDate rejected = m_module.rejectedDates().first();
        QCOMPARE(rejected.line, line);
        QCOMPARE(rejected.name, name);
        QCOMPARE(rejected.text, text);
        QCOMPARE(rejected.reason, reason);
        // Told by the caller, not while reading; nobody is given another date: the person is left out.
        QVERIFY(m_messenger.records.isEmpty());
        // Checking every person read shows that the refused one was left out rather than read with
        // some other date.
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
        // The comma kind is named directly instead of taken from the extension.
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

        // Writing gives ISO dates whatever the locale.
        QVERIFY(module.openListFile(ListFileKind::CommaText, name, ListFileAccess::Write) == ListFileResult::Success);
        module.setPeople({people[0]});
        QVERIFY(module.writePeople());
        // The ISO date appears even though the locale's own format may differ, and no other person
        // remains in the file.
        QCOMPARE(TestSupport::readFile(file), QByteArray("Name,Birthday,E-mail\r\nAnna,1980-03-07,\r\n"));
    }
};

// The test runs without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_DelimitedListFormat)
#include "tst_DelimitedListFormat.moc"
