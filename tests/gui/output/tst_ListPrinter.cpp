/*
 * Tests ListPrinter, which prints the current list either to a QPrinter, here sent to a PDF file,
 * or to a text file whose name a dialog callback supplies. A Fixture builds the printer from real
 * settings, languages and saving objects, plus three callbacks the tests can replace: the print
 * source, the status line and the file dialog. PDF output is read back through PdfText, text files
 * are read byte for byte, and the RecordingMessenger shows which messages the printer gave.
 */
#include "PdfText.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/SafeSaving.h"
#include "gui/output/ListPrinter.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_ListPrinter : public QObject
{
    Q_OBJECT
private slots:
    void printsTheRangeSortedByTheReportSettings_data();
    void printsTheRangeSortedByTheReportSettings();
    void writesTheTextFileUnderTheChosenName_data();
    void writesTheTextFileUnderTheChosenName();
    void cancelledTextFileWritesNothing();
    void neverWritesOverAListFile_data();
    void neverWritesOverAListFile();
};

namespace {
// Members are declared in the order they depend on each other, so every object the printer refers
// to is constructed before it; printer comes last.
struct Fixture
{
    QTemporaryDir folder;
    Clock clock{QDate(2026, 12, 15)};
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    Settings settings{QString()};
    Drives drives;
    SafeSaving saving{drives, languages, messenger, folder.path()};
    // Collects every status text the printer reports, in order. The tests expect a final empty
    // entry once a print ends.
    QStringList statusTexts;
    // The answer of the text file's dialog to the name it proposes.
    std::function<QString(const QString &proposed)> answerTextFileName;
    // What the window hands to the print.
    std::function<PrintSource()> printSource = &Fixture::source;
    // The lambdas read printSource and answerTextFileName when called, not when built, so a test
    // may replace either after the fixture exists. answerTextFileName starts empty, and each test
    // that prints to a text file sets it before printing.
    ListPrinter printer{{languages, settings, regional, clock, messenger, saving, [this] { return printSource(); },
                         [this](const QString &text) { statusTexts << text; },
                         [this](const QString &proposed) { return answerTextFileName(proposed); }},
                        nullptr};

    Fixture()
    {
        // Dates are normalised to yyyy-MM-dd, the form the rows' birth dates are written in.
        regional.normaliseRegionalSettings(TestSupport::isoFormats(QStringLiteral("yyyy-MM-dd"), QStringLiteral(".")));
    }
    // Four people, of whom the first three in list order are selected, so a selection print leaves
    // Cecilia out.
    static PrintSource source()
    {
        PrintSource source;
        source.documentName = QStringLiteral("/lists/Släkt.vrn");
        source.rows = {{QStringLiteral("Örjan"), QStringLiteral("1990-12-24")},
                       {QStringLiteral("Bo"), QStringLiteral("2000-01-01")},
                       {QStringLiteral("Anna"), QStringLiteral("1985-06-15")},
                       {QStringLiteral("Cecilia"), QStringLiteral("1950-03-02")}};
        source.selectedRows = {source.rows[0], source.rows[1], source.rows[2]};
        return source;
    }
    QString pdfPath() const { return folder.filePath(QStringLiteral("list.pdf")); }
};

// The names in the order the first page shows them.
QStringList printedNames(const QString &pdf, const QStringList &candidates)
{
    // Page 1 is joined back into one text so that each name's first index gives its reading
    // position.
    const QString text = PdfText::pageLines(pdf, 1).join(QLatin1Char('\n'));
    QList<std::pair<qsizetype, QString>> found;
    for (const QString &name : candidates) {
        if (const qsizetype at = text.indexOf(name); at >= 0)
            found.append({at, name});
    }
    // Pairs sort by position first, so names come out in page order; for example, Bo at 120 and
    // Anna at 300 give Bo, Anna. A candidate that is not found is left out.
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto &entry : found)
        names << entry.second;
    return names;
}
} // namespace

void tst_ListPrinter::printsTheRangeSortedByTheReportSettings_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");
    // Sorted by name: Anna, Bo, Cecilia, Örjan.
    QTest::newRow("all by name") << false << 0 << true << QStringList{"Anna", "Bo", "Cecilia", "Örjan"};
    // By birth date, descending: Bo 2000, Örjan 1990, Anna 1985, Cecilia 1950. The selection
    // ascending gives Anna 1985, Örjan 1990, Bo 2000.
    QTest::newRow("all by birth date, descending") << false << 1 << false
                                                   << QStringList{"Bo", "Örjan", "Anna", "Cecilia"};
    // The selection in list order is Örjan, Bo, Anna; printed sorted, not in list order.
    QTest::newRow("selection by birth date") << true << 1 << true << QStringList{"Anna", "Örjan", "Bo"};
}

void tst_ListPrinter::printsTheRangeSortedByTheReportSettings()
{
    QFETCH(bool, selection);
    QFETCH(int, sortColumn);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    Fixture fixture;
    fixture.settings.setValue<Setting::ReportSortColumn>(sortColumn);
    fixture.settings.setValue<Setting::ReportSortAscending>(ascending);
    // The printer's own QPrinter writes a PDF file, so the print runs without any printer and its
    // pages can be read back.
    QPrinter &printer = fixture.printer.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fixture.pdfPath());
    // Selection is expected to print only source.selectedRows; AllPages prints every row.
    printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);

    QVERIFY(fixture.printer.printList(QString(), true));
    // All four names are searched for, and an absent one drops out, so the selection rows also
    // prove that Cecilia was not printed.
    QCOMPARE(printedNames(fixture.pdfPath(), {"Anna", "Bo", "Cecilia", "Örjan"}), names);
    // The document name uses the list's file name without folder or extension: Släkt from
    // /lists/Släkt.vrn.
    QCOMPARE(printer.docName(), QStringLiteral("Vornelle - Släkt"));
    // One status text while printing, then an empty one after it.
    QCOMPARE(fixture.statusTexts, (QStringList{"Printing...", QString()}));
}

void tst_ListPrinter::writesTheTextFileUnderTheChosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // Whatever extension is chosen, or none, the file is written as list.txt.
    QTest::newRow("txt") << "list.txt" << "list.txt";
    QTest::newRow("other extension") << "list.csv" << "list.txt";
    QTest::newRow("no extension") << "list" << "list.txt";
}

void tst_ListPrinter::writesTheTextFileUnderTheChosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Fixture fixture;
    QString proposed;
    // Records the name the printer proposes and answers with the chosen name inside the temporary
    // folder.
    fixture.answerTextFileName = [&](const QString &name) {
        proposed = name;
        return fixture.folder.filePath(chosen);
    };
    // The toolbar's print keeps the dialog's last choice: a text file.
    fixture.printer.setPrintToTextFile(true);
    fixture.printer.print(false);

    // The proposal is the list's path with its extension replaced by .txt.
    QCOMPARE(proposed, QStringLiteral("/lists/Släkt.txt"));
    const QString path = fixture.folder.filePath(written);
    // Lines end in CR LF. The title is on the first line, and the fifth line (index 4) must start
    // with Anna.
    const QStringList lines = QString::fromUtf8(TestSupport::readFile(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0).trimmed(), QStringLiteral("Vornelle - list"));
    QVERIFY(lines.value(4).startsWith(QStringLiteral("Anna")));
    QCOMPARE(fixture.messenger.records.constLast().kind, MessageKind::Information);
    // The information message names the full path of the file that was written.
    QCOMPARE(fixture.messenger.lastText(), QStringLiteral("The file '%1' is created!").arg(path));
    // The status text names only the file, not its folder.
    QCOMPARE(fixture.statusTexts, (QStringList{QStringLiteral("Printing to '%1'...").arg(written), QString()}));
}

void tst_ListPrinter::cancelledTextFileWritesNothing()
{
    Fixture fixture;
    // An empty answer stands for a cancelled dialog.
    fixture.answerTextFileName = [](const QString &) { return QString(); };
    fixture.printer.setPrintToTextFile(true);
    // Clearing first leaves only this print's messages to be checked.
    fixture.messenger.clear();
    fixture.printer.print(false);
    // Any text file would have gone into this folder, so an empty folder means nothing was
    // written.
    QVERIFY(QDir(fixture.folder.path()).isEmpty());
    QVERIFY(fixture.statusTexts.isEmpty());
    // At most the warning that no printer is chosen.
    for (const RecordingMessenger::Record &record : std::as_const(fixture.messenger.records))
        QCOMPARE(record.kind, MessageKind::Warning);
}

void tst_ListPrinter::neverWritesOverAListFile_data()
{
    QTest::addColumn<bool>("takeProposal");
    QTest::newRow("the proposed name") << true;
    QTest::newRow("the list's own name") << false;
}

// With a ".txt" list open (or a ".txt" reminder file), the printed list goes beside it, never
// over it: the proposal is another name, and the list's own name is refused.
void tst_ListPrinter::neverWritesOverAListFile()
{
    QFETCH(bool, takeProposal);
    Fixture fixture;
    const QString list = fixture.folder.filePath(QStringLiteral("Friends.txt"));
    // The open list and a reminder list are both text files and both are passed as list files, so
    // both names count as taken.
    const QString reminderList = fixture.folder.filePath(QStringLiteral("Friends 2.txt"));
    QVERIFY(TestSupport::writeFile(list, "Name\tBirthday\tE-mail\r\nAnna\t1980-03-07\t\r\n"));
    QVERIFY(TestSupport::writeFile(reminderList, "Name\tBirthday\tE-mail\r\nBo\t1970-01-01\t\r\n"));
    // The bytes are kept so the files can later be shown to be unchanged.
    const QByteArray before = TestSupport::readFile(list);
    const QByteArray reminderBefore = TestSupport::readFile(reminderList);
    fixture.printSource = [&]() {
        PrintSource source;
        source.documentName = list;
        source.listFiles = {reminderList, list};
        source.rows = {{QStringLiteral("Anna"), QStringLiteral("1980-03-07")}};
        return source;
    };
    QString proposed;
    fixture.answerTextFileName = [&](const QString &name) {
        proposed = name;
        // Either the proposal is taken, or the answer is the open list's own path.
        return takeProposal ? name : list;
    };
    fixture.printer.setPrintToTextFile(true);
    fixture.messenger.clear();
    fixture.printer.print(false);

    // Friends.txt and Friends 2.txt are taken, so the proposal moves on to Friends 3.txt.
    QCOMPARE(proposed, fixture.folder.filePath(QStringLiteral("Friends 3.txt")));
    QCOMPARE(TestSupport::readFile(list), before);
    QCOMPARE(TestSupport::readFile(reminderList), reminderBefore);
    if (takeProposal) {
        QVERIFY(QFileInfo::exists(proposed));
        QCOMPARE(fixture.messenger.records.constLast().kind, MessageKind::Information);
    } else {
        // A refusal writes nothing, not even under the proposed name, and ends with an error
        // naming the list.
        QVERIFY(!QFileInfo::exists(proposed));
        QCOMPARE(fixture.messenger.records.constLast().kind, MessageKind::Error);
        QCOMPARE(fixture.messenger.lastText(),
                 QStringLiteral("'%1' is a list of persons. The printed list is not written over it. "
                                "Choose another file name.")
                     .arg(list));
    }
}

QTEST_MAIN(tst_ListPrinter)
#include "tst_ListPrinter.moc"
