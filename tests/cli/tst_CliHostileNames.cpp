#include "CliReminderFiles.h"

#include <QRegularExpression>
#include <QTest>

// Names and e-mail addresses that would steer a terminal or break a line come out of every
// command that prints them in one visible form, one person a line.
class tst_CliHostileNames : public QObject
{
    Q_OBJECT

private slots:
    void escapedInEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The 'delete' literal is split so that B is not read as another hex digit of its escape.
        // In the last row, letters outside ASCII, an apostrophe and a backslash pass through
        // unchanged.
        const QList<std::tuple<const char *, QString, QString>> texts = {
            {"terminal title and clear", QStringLiteral("A\x1b]0;owned\x07\x1b[2JB"), QStringLiteral("A\\x1B]0;owned\\x07\\x1B[2JB")},
            {"bell", QStringLiteral("A\aB"), QStringLiteral("A\\x07B")},
            {"tab", QStringLiteral("A\tB"), QStringLiteral("A\\x09B")},
            {"newline", QStringLiteral("A\nB"), QStringLiteral("A\\x0AB")},
            {"carriage return", QStringLiteral("A\rB"), QStringLiteral("A\\x0DB")},
            {"delete", QStringLiteral("A\x7f" "B"), QStringLiteral("A\\x7FB")},
            {"C1 control sequence introducer", QStringLiteral("A\u009b" "2JB"), QStringLiteral("A\\x9B2JB")},
            {"C1 next line", QStringLiteral("A\u0085" "B"), QStringLiteral("A\\x85B")},
            {"right-to-left override", QStringLiteral("A\u202e" "B"), QStringLiteral("A\\u202EB")},
            {"left-to-right isolate", QStringLiteral("A\u2066" "B\u2069"), QStringLiteral("A\\u2066B\\u2069")},
            {"line separator", QStringLiteral("A\u2028" "B"), QStringLiteral("A\\u2028B")},
            {"ordinary text", QStringLiteral("\u00c5sa \u00d6berg-O'Brien \\ \u00e9"),
             QStringLiteral("\u00c5sa \u00d6berg-O'Brien \\ \u00e9")},
        };
        // Five commands times twelve texts make sixty rows, less the four line-breaking texts
        // skipped for day, giving fifty-six.
        for (const char *command : {"list", "today", "coming", "search", "day"}) {
            for (const auto &[name, text, shown] : texts) {
                // A name-day file holds one line a day: its names have no line breaks.
                if (qstrcmp(command, "day") == 0 && text.contains(QRegularExpression(QStringLiteral("[\n\r\u0085\u2028]"))))
                    continue;
                QTest::addRow("%s: %s", command, name) << QString::fromLatin1(command) << text << shown;
            }
        }
    }
    void escapedInEveryCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CliReminderFiles files;
        // The first person carries the text as both name and e-mail, and the second is plain. Each
        // output therefore shows the text escaped in both places beside an untouched line.
        QVERIFY(files.writeList(QStringLiteral("list.vrn"),
                                {TestSupport::person(text, 1990, 12, 16, text), TestSupport::person(QStringLiteral("Bo"), 1990, 12, 16)}));
        // The entry keyed 1216 holds the text, and the day row asks about 2026-12-16 and expects
        // that text as its nameday.
        QVERIFY(TestSupport::writeFile(files.path(QStringLiteral("Names.ini")), "[Names]\n1216=" + text.toUtf8() + "\n"));
        const QHash<QString, QStringList> arguments = {
            {QStringLiteral("list"), {QStringLiteral("list.vrn")}},
            {QStringLiteral("today"), {QStringLiteral("--today"), QStringLiteral("2026-12-16"), QStringLiteral("list.vrn")}},
            {QStringLiteral("coming"), {QStringLiteral("--today"), QStringLiteral("2026-12-14"), QStringLiteral("list.vrn")}},
            {QStringLiteral("search"),
             {QStringLiteral("--today"), QStringLiteral("2026-12-14"), QStringLiteral("--from"), QStringLiteral("12-16"),
              QStringLiteral("list.vrn")}},
            {QStringLiteral("day"),
             {QStringLiteral("--date"), QStringLiteral("2026-12-16"), QStringLiteral("--country"), QStringLiteral("0"),
              QStringLiteral("--names"), QStringLiteral("Names.ini")}},
        };
        // Ages are 36, from 2026 minus 1990. coming starts from 2026-12-14 and prints the
        // birthday's date first, and day at country 0 prints an empty flag day.
        const QHash<QString, QString> expected = {
            {QStringLiteral("list"), shown + QStringLiteral("\t1990-12-16\t") + shown + QStringLiteral("\nBo\t1990-12-16\t\n")},
            {QStringLiteral("today"),
             shown + QStringLiteral("\t36\t") + shown + QStringLiteral("\tlist.vrn\nBo\t36\t\tlist.vrn\n")},
            {QStringLiteral("coming"), QStringLiteral("2026-12-16\t") + shown + QStringLiteral("\t1990-12-16\t36\t") + shown
                                           + QStringLiteral("\tlist.vrn\n2026-12-16\tBo\t1990-12-16\t36\t\tlist.vrn\n")},
            {QStringLiteral("search"), shown + QStringLiteral("\t1990-12-16\t36\t") + shown
                                           + QStringLiteral("\tlist.vrn\nBo\t1990-12-16\t36\t\tlist.vrn\n")},
            {QStringLiteral("day"), QStringLiteral("week:\t51\nflagday:\t\nnameday:\t") + shown + QStringLiteral("\n")},
        };
        const CliRun run = files.run(QStringList{command} + arguments.value(command));
        // If the command fails, its standard error is shown.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, expected.value(command));
    }

    // A file named with control characters is named in the same form.
    void fileNameEscaped()
    {
        CliReminderFiles files;
        // The file name itself holds an escape sequence and a newline, and both must come out
        // escaped in the last column of today's line.
        const QString name = QStringLiteral("a\x1b[2J\nb.vrn");
        QVERIFY(files.writeList(name, {TestSupport::person(QStringLiteral("Bo"), 1990, 12, 16)}));
        const CliRun run = files.run({QStringLiteral("today"), QStringLiteral("--today"), QStringLiteral("2026-12-16"), name});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Bo\t36\t\ta\\x1B[2J\\x0Ab.vrn\n"));
    }
};

QTEST_GUILESS_MAIN(tst_CliHostileNames)
#include "tst_CliHostileNames.moc"
