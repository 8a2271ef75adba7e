/*
 * Tests the "convert" command, which turns a birthday list from one file kind into another, and
 * checks the results with the tool's own "list" command and with outside calendar programs. Each
 * test runs the tool through cli or runCli, which return the exit code, stdout and stderr, and
 * writes its files into m_dir. A refusal is checked by exit code 2, a part of the stderr message,
 * and the absence of the output file. runTool and sortedLines serve the calendar test: they run
 * khal or a Python script on a written calendar and compare the days it shows.
 */
#include "CliRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Runs a calendar program with a home and configuration of the test's own; its standard output,
// or nullopt with the reason in `failure`.
std::optional<QString> runTool(const QString &program, const QStringList &arguments, const QString &home,
                               QString &failure)
{
    // Starting from the system environment keeps PATH and the like. Home, configuration, data and
    // cache all go under the given folder, so the program neither reads nor changes the user's own
    // files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    // UTC and a fixed UTF-8 locale keep the printed dates and text the same on every machine.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait is 180000 ms, three minutes. A timeout, a crash or a non-zero exit code all count
    // as failure.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The failure text joins the command line, Qt's error string and whatever the program
        // wrote to stderr, for the test's message.
        failure = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                  + process.errorString() + QLatin1Char(' ') + QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The days a calendar program puts the events on, "YYYY-MM-DD<TAB>summary" a line, sorted.
QStringList sortedLines(const QString &text)
{
    // SkipEmptyParts drops blank lines. Trimming then removes indentation and trailing carriage
    // returns, and lines that held only whitespace become empty and are removed next.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // Each line starts with an ISO date, so the string sort is chronological and the comparison
    // ignores the order in which a program prints events.
    lines.sort();
    return lines;
}

// python3-icalendar reads the calendar and python3-dateutil expands its rules, as programs built
// on them do. Debian's own interpreter: the packages are installed for it.
const char *const pythonExpansion = R"(
import datetime, sys
import icalendar
from dateutil.rrule import rrulestr
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
first = datetime.datetime(2025, 1, 1)
last = datetime.datetime(2030, 12, 31, 23, 59)
for event in calendar.walk('VEVENT'):
    start = datetime.datetime.combine(event.decoded('DTSTART'), datetime.time())
    rule = rrulestr(event.get('RRULE').to_ical().decode(), dtstart=start)
    for day in rule.between(first, last, inc=True):
        print(day.date().isoformat() + '	' + str(event.get('SUMMARY')))
)";
} // namespace

// m_dir lasts for the whole run, so a file name used by two tests, such as family.vrn, is simply
// overwritten by the later one.
class tst_ConvertCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The macro is joined to the path by literal concatenation, so it has to expand to a string
    // literal.
    const QString m_example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");

    using Run = CliRun;
    static CliRun cli(const QStringList &arguments) { return runCli(arguments); }
    // Only stdout of "list" is returned: one person a line, as name, birth date and e-mail
    // separated by tabs. The exit code and stderr are ignored here.
    QString list(const QString &file) { return cli({QStringLiteral("list"), file}).out; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Through every kind and back: the same persons in the same order.
    void throughEveryKind()
    {
        const QString original = list(m_example);
        // The example prints 30 lines, one per person, the count the later tests also expect.
        QCOMPARE(original.count(QLatin1Char('\n')), 30);
        QString previous = m_example;
        // Each step converts the previous output, so a loss in any kind shows in every later
        // comparison. The chain starts and ends in CSV.
        for (const char *name : {"a.csv", "b.txt", "c.skv", "d.xml", "g.vcf", "e.vrn", "f.csv"}) {
            const QString next = path(QString::fromLatin1(name));
            const Run run = cli({QStringLiteral("convert"), previous, next});
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            QCOMPARE(list(next), original);
            previous = next;
        }
        // The final CSV equals the first byte for byte, so nothing that CSV holds is lost through
        // the other kinds.
        QCOMPARE(TestSupport::readFile(path(QStringLiteral("f.csv"))), TestSupport::readFile(path(QStringLiteral("a.csv"))));
    }

    void oldVersion()
    {
        const QString out = path(QStringLiteral("old.vrn"));
        const Run run = cli({QStringLiteral("convert"), QStringLiteral("--old-version"), m_example, out});
        QCOMPARE(run.exitCode, 0);
        const QByteArray bytes = TestSupport::readFile(out);
        // The old format written here is one leading byte of value 1 followed by fixed 44-byte
        // records. Thirty records match the 30 persons.
        QCOMPARE(bytes.at(0), '\x01');
        QCOMPARE((bytes.size() - 1) % 44, 0);
        QCOMPARE((bytes.size() - 1) / 44, 30);
        // The old version keeps no e-mail addresses.
        QVERIFY(list(out).startsWith(QStringLiteral("Astrid Lindqvist\t1952-01-04\t\n")));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output") << QStringList{"convert", m_example} << "convert takes IN and OUT";
        // --old-version is refused with a .csv output, and the message names the option.
        QTest::newRow("old version as text") << QStringList{"convert", "--old-version", m_example, "x.csv"}
                                             << "--old-version";
        QTest::newRow("unknown option") << QStringList{"convert", "--fast", m_example, "x.csv"} << "--fast";
        QTest::newRow("missing input") << QStringList{"convert", "/nonexistent/in.vrn", "x.csv"}
                                       << "/nonexistent/in.vrn: no such file";
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // x.csv is a relative path, so the check looks in the working directory, where a refused
        // command must not create it.
        QVERIFY(!QFile::exists(QStringLiteral("x.csv")));
    }

    void unreadableInput()
    {
        const QString in = path(QStringLiteral("bad.xml"));
        const QString out = path(QStringLiteral("never.csv"));
        // The bare root element is rejected. The reader's "XML Error: " text reaches stderr and no
        // output file is made.
        QVERIFY(TestSupport::writeFile(in, "<vornelledocument version=\"1\"/>"));
        const Run run = cli({QStringLiteral("convert"), in, out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("XML Error: ")), qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
    }

    // The message names the person and the address as they are: an "&" stays one "&".
    void refusalShowsAmpersandsOnce()
    {
        const QString in = path(QStringLiteral("amp.csv"));
        const QString out = path(QStringLiteral("amp.xml"));
        // The CSV header names the columns N, B and E. Writing XML refuses this row, and the
        // message must quote the address and the person with each '&' exactly as written, never
        // doubled.
        QVERIFY(TestSupport::writeFile(in, "N,B,E\r\nBo & Co,1980-03-07,bo&co at home\r\n"));
        const Run run = cli({QStringLiteral("convert"), in, out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("'bo&co at home' of Bo & Co")), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("&&")));
        QVERIFY(!QFile::exists(out));
    }

    // XML cannot carry an address that fails the check: the command refuses and writes nothing.
    void xmlRefusesAnInvalidEmail()
    {
        const QString in = path(QStringLiteral("mail.csv"));
        const QString out = path(QStringLiteral("mail.xml"));
        // The name and address are given as UTF-8 bytes. Anna's address passes, but Björn's
        // address alone is enough to refuse the whole file.
        QVERIFY(TestSupport::writeFile(in, "N,B,E\r\nAnna,1980-03-07,anna@berg.se\r\n"
                                           "\"Bj\xC3\xB6rn Ek\",1975-02-11,\"bj\xC3\xB6rn@example.org\"\r\n"));
        const Run run = cli({QStringLiteral("convert"), in, out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("Björn Ek")) && run.err.contains(QStringLiteral("'björn@example.org'")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
        // The other kinds keep the address, and give it back.
        const QString csv = path(QStringLiteral("mail-again.csv"));
        // The same input converts to CSV with exit code 0, and listing that CSV gives the address
        // back unchanged.
        QCOMPARE(cli({QStringLiteral("convert"), in, csv}).exitCode, 0);
        QVERIFY(list(csv).contains(QStringLiteral("Björn Ek\t1975-02-11\tbjörn@example.org\n")));
    }

    // An address book in, its cards without a birth date named on stderr; the list is written all
    // the same, birthdays without a year too.
    void addressBookIn()
    {
        const QString out = path(QStringLiteral("family.vrn"));
        // The input is an address book from the fuzzing corpus in the source tree.
        const Run run = cli({QStringLiteral("convert"),
                             QStringLiteral(VORNELLE_SOURCE_DIR "/tests/fuzz/corpus/vcard/v40-without-year.vcf"), out});
        QCOMPARE(run.exitCode, 0);
        const QString prefix = QStringLiteral("vornelle-cli: " VORNELLE_SOURCE_DIR
                                              "/tests/fuzz/corpus/vcard/v40-without-year.vcf: left out: ");
        // Each left-out card gets its own stderr line: tool name, input path and "left out: ",
        // then the name. The exit code stays 0.
        QCOMPARE(run.err, prefix + QStringLiteral("Per Ek\n") + prefix + QStringLiteral("Olle Ström\n"));
        // Yearless birthdays are listed as "--MM-DD". The left-out cards are absent, and the
        // others keep their order.
        QCOMPARE(list(out), QStringLiteral("Nils Holm\t--04-15\t\nIngrid Dahl\t1990-01-01\tingrid@example.se\n"
                                           "Greta Apple\t--06-21\t\nLeap Day\t2000-02-29\t\n"));
    }

    // A calendar out: one event per person; a calendar in is refused with the reason.
    void calendarOutOnly()
    {
        const QString calendar = path(QStringLiteral("birthdays.ics"));
        const Run run = cli({QStringLiteral("convert"), m_example, calendar});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QByteArray text = TestSupport::readFile(calendar);
        QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
        // The file holds 30 events for the 30 persons of the example, with CRLF line ends, as the
        // matched "BEGIN:" lines show.
        QCOMPARE(text.count("BEGIN:VEVENT\r\n"), 30);

        const QString back = path(QStringLiteral("back.vrn"));
        // Reading the calendar back is refused with exit code 2, and back.vrn is not created.
        const Run refused = cli({QStringLiteral("convert"), calendar, back});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("is a calendar (iCalendar) file")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(back));
    }

    // A birthday without a year becomes a yearly event that calendar programs put on its day,
    // 29 February on 28 February in the years without it.
    // An address book's UIDs go with its persons into a calendar, also through a native list in
    // between, beside which the user's data folder keeps them.
    void cardUidsIntoTheCalendar()
    {
        QTemporaryDir data;
        // Only XDG_DATA_HOME is changed, to a fresh folder, so whatever convert keeps beside a
        // list stays within this test.
        const QHash<QString, QString> environment{{QStringLiteral("XDG_DATA_HOME"), data.path()}};
        const QString book = path(QStringLiteral("uids.vcf"));
        QVERIFY(TestSupport::writeFile(book, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nUID:card-a\r\n"
                                             "BDAY:1980-01-01\r\nEND:VCARD\r\n"
                                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo\r\nBDAY:1980-01-01\r\nEND:VCARD\r\n"));
        const QByteArray annaCard = "\r\nUID:card-a\r\n";
        // Anna gets this made UID only when her card UID is not at hand. Bo's card has no UID, so
        // he always gets a made one.
        const QByteArray annaMade = "\r\nUID:65270f310b56a5875a36426d30e061f82a3ae981@vornelle\r\n";
        const QByteArray boMade = "\r\nUID:4444cc76d8476278131b272952c16763788f2d7c@vornelle\r\n";

        const QString direct = path(QStringLiteral("uids-direct.ics"));
        QCOMPARE(runCli({QStringLiteral("convert"), book, direct}, environment).exitCode, 0);
        QVERIFY(TestSupport::readFile(direct).contains(annaCard));
        // Straight from the address book, Anna keeps her card's UID and Bo gets the made one.
        QVERIFY(TestSupport::readFile(direct).contains(boMade));

        const QString list = path(QStringLiteral("uids.vrn"));
        const QString later = path(QStringLiteral("uids-later.ics"));
        QCOMPARE(runCli({QStringLiteral("convert"), book, list}, environment).exitCode, 0);
        // Converting the book to a list records the UIDs in the data folder. Converting that list
        // with the same folder brings Anna's card UID back.
        QCOMPARE(runCli({QStringLiteral("convert"), list, later}, environment).exitCode, 0);
        QVERIFY(TestSupport::readFile(later).contains(annaCard));
        QVERIFY(TestSupport::readFile(later).contains(boMade));

        // Where nothing is kept for the list, its persons are known by their names and dates.
        QTemporaryDir elsewhere;
        const QString other = path(QStringLiteral("uids-elsewhere.ics"));
        // With another, empty data folder, Anna's card UID is gone and a made one replaces it.
        // Bo's made UID matches the earlier runs, so it does not depend on the folder.
        QCOMPARE(runCli({QStringLiteral("convert"), list, other}, {{QStringLiteral("XDG_DATA_HOME"), elsewhere.path()}})
                     .exitCode,
                 0);
        QVERIFY(TestSupport::readFile(other).contains(annaMade));
        QVERIFY(TestSupport::readFile(other).contains(boMade));
    }

    void yearlessInCalendarPrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("python3-icalendar") << "python3-icalendar";
        QTest::newRow("khal") << "khal";
    }

    void yearlessInCalendarPrograms()
    {
        QFETCH(QString, program);
        const QString family = path(QStringLiteral("family.vrn"));
        using TestSupport::person;
        // Year 1604 marks both birthdays as yearless. Leap's 29 February tests where each program
        // puts the day in common years.
        QVERIFY(TestSupport::writeListFile(family, {person(QStringLiteral("Olle"), 1604, 4, 12),
                                                    person(QStringLiteral("Leap"), 1604, 2, 29, "l@e.se")}));
        const QString calendar = path(QStringLiteral("out-%1.ics").arg(program));
        const Run run = cli({QStringLiteral("convert"), family, calendar});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

        QTemporaryDir home;
        QString failure;
        std::optional<QString> shown;
        if (program == QLatin1StringView("khal")) {
            const QString khal = QStandardPaths::findExecutable(QStringLiteral("khal"));
            // When khal is not installed the test fails instead of being skipped.
            QVERIFY2(!khal.isEmpty(), "khal is not installed (scripts/install-deps.sh installs it)");
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("calendar"))));
            // The config goes under home/config, which runTool sets as XDG_CONFIG_HOME. It defines
            // one calendar over a fresh folder and uses ISO date formats in UTC, so khal's lines
            // match the expected ones.
            QVERIFY(TestSupport::writeFile(home.filePath(QStringLiteral("config/khal/config")),
                                           "[calendars]\n[[birthdays]]\npath = "
                                               + home.filePath(QStringLiteral("calendar")).toUtf8()
                                               + "\ntype = calendar\n[locale]\ntimeformat = %H:%M\n"
                                                 "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                                                 "datetimeformat = %Y-%m-%d %H:%M\n"
                                                 "longdatetimeformat = %Y-%m-%d %H:%M\n"
                                                 "local_timezone = UTC\ndefault_timezone = UTC\n"));
            // Batch import asks no questions and adds the calendar file's events to the
            // "birthdays" calendar.
            QVERIFY2(runTool(khal, {"import", "--batch", "-a", "birthdays", calendar}, home.path(), failure),
                     qPrintable(failure));
            // The empty day format leaves only blank heading lines, which sortedLines removes. The
            // date range matches the 2025 to 2030 range of the Python script.
            shown = runTool(khal, {"list", "--format", "{start-date}\t{title}", "--day-format", "", "2025-01-01",
                                   "2030-12-31"},
                            home.path(), failure);
        } else {
            // The interpreter is called by full path, and the script reads the calendar path as
            // its first argument.
            shown = runTool(QStringLiteral("/usr/bin/python3"), {"-c", QString::fromLatin1(pythonExpansion), calendar},
                            home.path(), failure);
        }
        QVERIFY2(shown, qPrintable(failure));
        // Six years times two persons give 12 lines. Leap's birthday falls on 28 February in every
        // year except the leap year 2028.
        const QStringList expected{
            "2025-02-28\tLeap's birthday", "2025-04-12\tOlle's birthday", "2026-02-28\tLeap's birthday",
            "2026-04-12\tOlle's birthday", "2027-02-28\tLeap's birthday", "2027-04-12\tOlle's birthday",
            "2028-02-29\tLeap's birthday", "2028-04-12\tOlle's birthday", "2029-02-28\tLeap's birthday",
            "2029-04-12\tOlle's birthday", "2030-02-28\tLeap's birthday", "2030-04-12\tOlle's birthday"};
        QCOMPARE(sortedLines(*shown), expected);
    }

    void readOnlyOutput()
    {
        const QString out = path(QStringLiteral("locked.csv"));
        QVERIFY(TestSupport::writeFile(out, "old"));
        // Only read permissions remain, for owner and group, so the command cannot open the file
        // for writing.
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const Run run = cli({QStringLiteral("convert"), m_example, out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("Could not write to file"))
                     && run.err.contains(QStringLiteral("Write protected!")),
                 qPrintable(run.err));
        // The refused write leaves the old contents untouched.
        QCOMPARE(TestSupport::readFile(out), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(tst_ConvertCommand)
#include "tst_ConvertCommand.moc"
