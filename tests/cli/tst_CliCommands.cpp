/*
 * Runs the command-line program through runCli and checks the behaviour every command shares: exit
 * code, standard output and standard error. Data rows name files by placeholders such as FILE,
 * OUT, LIST and MISSING, and each test replaces them with paths in a temporary folder before
 * running. m_dir lives as long as the test object, so files made in one row, such as the pipe and
 * the device, are still there for the next. Tests that need a clean folder either remove their
 * output first or use their own QTemporaryDir. The checks fix the message form 'vornelle-cli:
 * PATH: ...' and exit 2 for refused input.
 */
#include "CliRun.h"
#include "support/NonRegularFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// What every command shares: reading list files, naming what was refused, the messages' form.
class tst_CliCommands : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Paths lie inside m_dir, which every row and test of this object shares.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // A birth date that is not accepted never becomes data: each such line is named, the exit is 2.
    void refusedDatesAreNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList{"list", "FILE"};
        QTest::newRow("coming") << QStringList{"coming", "--ahead", "60", "FILE"};
        QTest::newRow("today") << QStringList{"today", "FILE"};
        QTest::newRow("search") << QStringList{"search", "--from", "01-01", "--to", "12-31", "FILE"};
        QTest::newRow("convert") << QStringList{"convert", "FILE", "OUT"};
    }

    void refusedDatesAreNamed()
    {
        QFETCH(QStringList, arguments);
        const QString file = path(QStringLiteral("export.csv"));
        const QString out = path(QStringLiteral("out.vrn"));
        QVERIFY(TestSupport::writeFile(file, "Name,Birthday,E-mail\r\n"
                                             "Anna Berg,1980-12-20,anna@berg.se\r\n"
                                             "Bo Ek,31.02.1980,bo@ek.se\r\n"
                                             "Carl,,\r\n"
                                             "Eve\x1b]0;owned\x07,spring,\r\n"));
        // replaceInStrings swaps the placeholder inside each argument for the real path.
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        arguments.replaceInStrings(QStringLiteral("OUT"), out);
        // --today comes after the files, which the parser accepts, and it fixes the day so the
        // output does not depend on the clock.
        const CliRun run = runCli(arguments << QStringLiteral("--today") << QStringLiteral("2026-12-14"));
        QCOMPARE(run.exitCode, 2);
        // One refused date stops all output, even Anna's valid line.
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        // convert writes no output file when its input is refused.
        QVERIFY(!QFile::exists(out));
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // There is exactly one error line for each refused row and none for Anna.
        QCOMPARE(lines.size(), 3);
        const QString prefix = QStringLiteral("vornelle-cli: ") + file + QStringLiteral(": line ");
        QVERIFY2(lines[0].startsWith(prefix + QStringLiteral("3: Bo Ek: '31.02.1980': "))
                     && lines[0].contains(QStringLiteral("is not a valid date")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(prefix + QStringLiteral("4: Carl: '': Date must be entered!")), qPrintable(lines[1]));
        // Control characters of the file reach the terminal only as visible escapes.
        QVERIFY2(lines[2].startsWith(prefix + QStringLiteral("5: Eve\\x1B]0;owned\\x07: 'spring': ")), qPrintable(lines[2]));
        // The raw escape and bell characters must not appear anywhere in standard error.
        QVERIFY(!run.err.contains(QChar(0x1b)) && !run.err.contains(QChar(7)));
    }

    // Address-book cards that are no persons are named one a line, whatever the command; the
    // persons are read all the same.
    void leftOutCardsAreNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed"); // a name the command prints, empty for none
        // With --today 2026-12-14, list prints Anna with an empty e-mail, and coming within 60
        // days finds Bo Ek's 12-20. today finds Anna's 12-14 at age 46 (2026 minus 1980), and
        // search over the whole year finds Bo Ek.
        QTest::newRow("list") << QStringList{"list", "FILE"} << "Anna Berg\t1980-12-14\t\n";
        QTest::newRow("coming") << QStringList{"coming", "--ahead", "60", "FILE"} << "\tBo Ek\t";
        QTest::newRow("today") << QStringList{"today", "FILE"} << "Anna Berg\t46\t";
        QTest::newRow("search") << QStringList{"search", "--from", "01-01", "--to", "12-31", "FILE"}
                                << "Bo Ek\t1990-12-20\t";
        QTest::newRow("convert") << QStringList{"convert", "FILE", "OUT"} << "";
    }

    void leftOutCardsAreNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        const QString file = path(QStringLiteral("contacts.vcf"));
        const QString out = path(QStringLiteral("contacts.vrn"));
        // m_dir is shared across rows, so an output file left by an earlier convert row is removed
        // first; otherwise the existence check below would prove nothing.
        QFile::remove(out);
        // Card 1 has a name but no birthday, and card 2 has a birthday but an empty name. Card 4
        // has control characters in its name and no birthday, while cards 3 and 5 are complete
        // persons.
        QVERIFY(TestSupport::writeFile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John;;;\r\nFN:Doe\\, John\r\nEND:VCARD\r\n"
                                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n"
                                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\nBDAY:1980-12-14\r\nEND:VCARD\r\n"
                                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eve\x1b]0;owned\x07" " Ek\r\nEND:VCARD\r\n"
                                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo Ek\r\nBDAY:1990-12-20\r\nEND:VCARD\r\n"));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        arguments.replaceInStrings(QStringLiteral("OUT"), out);
        const CliRun run = runCli(arguments << QStringLiteral("--today") << QStringLiteral("2026-12-14"));
        // Left-out cards are no error, so the exit is 0.
        QCOMPARE(run.exitCode, 0);
        const QString prefix = QStringLiteral("vornelle-cli: ") + file + QStringLiteral(": left out: ");
        // A card is named by its name when it has one, with the vCard '\,' shown as a plain comma.
        // Otherwise it is named by its position, as in 'card 2'. The cards come in file order.
        QCOMPARE(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{prefix + QStringLiteral("Doe, John"), prefix + QStringLiteral("card 2"),
                              prefix + QStringLiteral("Eve\\x1B]0;owned\\x07 Ek")}));
        if (printed.isEmpty()) {
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
            // convert prints nothing; its only result is the written file.
            QVERIFY(QFile::exists(out));
        } else {
            QVERIFY2(run.out.contains(printed), qPrintable(run.out));
        }
    }

    // The other files are still read: their findings are printed, and the exit is 2 all the same.
    void refusedFileBesideGoodOnes()
    {
        const QString bad = path(QStringLiteral("bad.csv"));
        const QString good = path(QStringLiteral("good.csv"));
        QVERIFY(TestSupport::writeFile(bad, "N,B,E\r\nBo Ek,31.02.1980,\r\n"));
        QVERIFY(TestSupport::writeFile(good, "N,B,E\r\nAnna Berg,1980-12-14,\r\n"));
        // today prints each person's name, age, e-mail and source file, so the good file's path
        // ends Anna's line.
        const CliRun run = runCli({QStringLiteral("today"), QStringLiteral("--today"), QStringLiteral("2026-12-14"), bad, good});
        // The refused file still makes the exit 2, even though the other file was listed.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QStringLiteral("Anna Berg\t46\t\t") + good + QLatin1Char('\n'));
        QVERIFY2(run.err.contains(bad + QStringLiteral(": line 2: Bo Ek: '31.02.1980': ")), qPrintable(run.err));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("convert to JSON") << QStringList{"convert", "LIST", "OUT.json"}
                                         << "has no extension of a list kind (.vrn, .txt, .skv, .csv, .xml, .vcf, .ics)";
        // An output name with no extension at all is refused with the same wording as a wrong
        // extension.
        QTest::newRow("convert without extension") << QStringList{"convert", "LIST", "OUT"} << "no extension of a list kind";
        // Country numbers run from 0 to 10, so 11 is one past the top.
        QTest::newRow("country 11") << QStringList{"day", "--country", "11"} << "'11' is not a country number (0 to 10)";
        // The '=' form reaches the same range check with a negative number.
        QTest::newRow("country -1") << QStringList{"day", "--country=-1"} << "'-1' is not a country number";
        QTest::newRow("names not a name-day file") << QStringList{"day", "--names", "LIST"} << "is not a name-day file";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Each row gets its own folder, so the file count at the end sees only what this row could
        // have written.
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("list.csv"));
        QVERIFY(TestSupport::writeFile(list, "N,B,E\r\nAnna,1980-03-07,\r\n"));
        arguments.replaceInStrings(QStringLiteral("LIST"), list);
        // OUT becomes a path in the same folder, so a command that wrote anything would show up in
        // the entry list below.
        arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("out")));
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("vornelle-cli: ")) && run.err.contains(message), qPrintable(run.err));
        // Every usage error ends with a pointer to the help.
        QVERIFY(run.err.contains(QStringLiteral("Try 'vornelle-cli --help'")));
        QVERIFY(run.out.isEmpty());
        // Only the input list remains, so no command wrote a file before refusing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.csv")});
    }

    // One wording for one fault, whichever command meets it, the file named once.
    void fileErrorsInOneWording_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("list, missing") << QStringList{"list", "MISSING"} << "MISSING" << "no such file";
        QTest::newRow("convert, missing") << QStringList{"convert", "MISSING", "OUT.csv"} << "MISSING" << "no such file";
        QTest::newRow("names, missing") << QStringList{"day", "--names", "MISSING"} << "MISSING" << "no such file";
        // Files that are no regular files are refused at once, whichever command reads them.
        const QString notRegular = QStringLiteral("not a regular file (a folder, a device or a pipe)");
        // Each reader is a command and its other arguments. The tested file goes in at index 1,
        // right after the command name, so for convert it is the input and OUT.csv stays the
        // output.
        const QList<QStringList> readers{{"list"},
                                         {"convert", "OUT.csv"},
                                         {"coming", "--today", "2026-03-01"},
                                         {"today", "--today", "2026-03-07"},
                                         {"search", "--from", "03-01"}};
        for (const QStringList &reader : readers) {
            for (const char *file : {"FOLDER", "FIFO", "ZERO"}) {
                QStringList arguments = reader;
                arguments.insert(1, QString::fromLatin1(file));
                // Row names read like 'list, FOLDER'. Three kinds of non-regular file for each of
                // five readers make fifteen rows.
                QTest::addRow("%s, %s", qPrintable(reader.first()), file) << arguments << file << notRegular;
            }
        }
        QTest::newRow("names, folder") << QStringList{"day", "--names", "FOLDER"} << "FOLDER" << notRegular;
        QTest::newRow("names, fifo") << QStringList{"day", "--names", "FIFO"} << "FIFO" << notRegular;
        QTest::newRow("list, wrong kind") << QStringList{"list", "GARBAGE"} << "GARBAGE"
                                          << "Error reading file. Invalid file format.";
        QTest::newRow("convert, wrong kind") << QStringList{"convert", "GARBAGE", "OUT.csv"} << "GARBAGE"
                                             << "Error reading file. Invalid file format.";
    }

    void fileErrorsInOneWording()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // OUT maps to path("out"), so the argument 'OUT.csv' becomes out.csv in m_dir, which is
        // the file checked for at the end.
        const QHash<QString, QString> names{{QStringLiteral("MISSING"), path(QStringLiteral("missing.vrn"))},
                                            {QStringLiteral("FOLDER"), path(QStringLiteral("folder.vrn"))},
                                            {QStringLiteral("GARBAGE"), path(QStringLiteral("garbage.vrn"))},
                                            {QStringLiteral("FIFO"), path(QStringLiteral("fifo.csv"))},
                                            {QStringLiteral("ZERO"), path(QStringLiteral("zero.txt"))},
                                            {QStringLiteral("OUT"), path(QStringLiteral("out"))}};
        // mkpath also succeeds when the folder already exists from an earlier row.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.vrn")));
        // The pipe and the device are made only when absent, since m_dir outlives each row.
        if (!QFileInfo::exists(names[QStringLiteral("FIFO")]))
            QVERIFY(NonRegularFiles::make(NonRegularFiles::Kind::Fifo, names[QStringLiteral("FIFO")]));
        if (!QFileInfo::exists(names[QStringLiteral("ZERO")]))
            QVERIFY(NonRegularFiles::make(NonRegularFiles::Kind::Device, names[QStringLiteral("ZERO")]));
        // GARBAGE is rewritten on every row, and the wrong-kind rows expect list and convert to
        // refuse it as an invalid file format.
        QVERIFY(TestSupport::writeFile(names[QStringLiteral("GARBAGE")], "\x07garbage"));
        // Placeholders are matched as substrings, so 'OUT.csv' becomes the out path followed by
        // '.csv'.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            arguments.replaceInStrings(it.key(), it.value());
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        // Standard error must hold this one line and nothing more, so the file is named once and
        // no second message follows.
        QCOMPARE(run.err, QStringLiteral("vornelle-cli: ") + names[file] + QStringLiteral(": ") + reason + QLatin1Char('\n'));
        // A refused input must leave convert's output uncreated.
        QVERIFY(!QFile::exists(path(QStringLiteral("out.csv"))));
    }

    void version()
    {
        const CliRun run = runCli({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        // The whole line is compared, so any change to the version text fails here.
        QCOMPARE(run.out, QStringLiteral("vornelle-cli 3.50 (Build 88)\n"));
    }

    // info and day take no list files: their help speaks of their own options only.
    void helpOfCommandsWithoutFiles_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("readsFiles");
        QTest::newRow("info") << "info" << false;
        QTest::newRow("day") << "day" << false;
        QTest::newRow("list") << "list" << true;
        QTest::newRow("search") << "search" << true;
    }

    void helpOfCommandsWithoutFiles()
    {
        QFETCH(QString, command);
        QFETCH(bool, readsFiles);
        // Every command's --help must exit 0 and mention the --today option.
        const CliRun run = runCli({command, QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("--today YYYY-MM-DD")));
        // Text about list kinds, about the commands that take dates, and about the exit status for
        // finding nothing appears only in the help of commands that read list files.
        QCOMPARE(run.out.contains(QStringLiteral("list kind")), readsFiles);
        QCOMPARE(run.out.contains(QStringLiteral("coming, today and search")), readsFiles);
        QCOMPARE(run.out.contains(QStringLiteral("1 when a command finds nothing")), readsFiles);
    }
};

QTEST_GUILESS_MAIN(tst_CliCommands)
#include "tst_CliCommands.moc"
