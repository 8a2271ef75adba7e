#include "PdfText.h"
#include "gui/output/ReportPainter.h"
#include "languages/Languages.h"
#include "output/ReportTexts.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

class tst_ReportPainter : public QObject
{
    Q_OBJECT
private slots:
    void printsThePeopleInColumnsAndPages_data();
    void printsThePeopleInColumnsAndPages();
    void printsNothingWithoutRows();
    void cutsANameTooLongForItsBox();
    void printsThePagesChosen();
};

namespace {
// Non-ASCII in every name; the number keeps the names apart.
QString nameOf(int i)
{
    // The number is padded to four digits, so 7 gives 0007. Without padding, 1 would be found
    // inside 10; with it, lineOf matches exactly one row.
    return QStringLiteral("Åsa Ölund-Ærø %1").arg(i, 4, 10, QLatin1Char('0'));
}

ReportRows people(int count)
{
    ReportRows rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({nameOf(i), QStringLiteral("1990-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))});
    return rows;
}

struct PdfPrinter
{
    QTemporaryDir folder;
    // path is initialised from folder, which is why folder is declared before it.
    QString path = folder.filePath(QStringLiteral("list.pdf"));
    QPrinter printer{QPrinter::HighResolution};

    explicit PdfPrinter(QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // A4 paper and fixed margins give the rows per column the data rows expect.
        printer.setPageMargins(QMarginsF(12.70, 12.68, 12.70, 12.68), QPageLayout::Millimeter);
        printer.setPageOrientation(orientation);
    }
};

// The line of a page that holds `text`, or -1.
qsizetype lineOf(const QStringList &lines, const QString &text)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(text))
            return i;
    }
    return -1;
}
} // namespace

void tst_ReportPainter::printsThePeopleInColumnsAndPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("perColumn");
    QTest::newRow("one") << 1 << false << 2 << 43;
    QTest::newRow("fifty") << 50 << false << 2 << 43;
    // 87 is one more than the 86 a portrait page holds.
    QTest::newRow("87: one name on page 2") << 87 << false << 2 << 43;
    QTest::newRow("thousand") << 1000 << false << 2 << 43;
    // 100 rows at 84 per page make two pages.
    QTest::newRow("hundred in landscape") << 100 << true << 3 << 28;
}

void tst_ReportPainter::printsThePeopleInColumnsAndPages()
{
    QFETCH(int, count);
    QFETCH(bool, landscape);
    QFETCH(int, columns);
    QFETCH(int, perColumn);
    PdfPrinter pdf(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const ReportTexts texts = ReportTexts::make(Languages(), QStringLiteral("/home/u/Vänner.vrn"), QStringLiteral("2026-12-15"));
    QVERIFY(ReportPainter::print(pdf.printer, people(count), texts));

    const int perPage = columns * perColumn;
    // Rounds up, so 1000 rows at 86 per page give 12 pages, the last holding 54.
    const int pages = (count + perPage - 1) / perPage;
    QCOMPARE(PdfText::pageCount(pdf.path), pages);
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = PdfText::pageLines(pdf.path, page);
        QVERIFY2(lineOf(lines, QStringLiteral("Vornelle - Vänner")) >= 0, qPrintable(QString::number(page)));
        QVERIFY(lineOf(lines, QStringLiteral("Page %1 (%2)").arg(page).arg(pages)) >= 0);
        QVERIFY(lineOf(lines, QStringLiteral("Date: 2026-12-15")) >= 0);
        QVERIFY(lineOf(lines, QStringLiteral("Copyright © 2026")) >= 0);
        // lines.value(-1) gives an empty string, so a page without a heading line fails both
        // counts below.
        const QString headings = lines.value(lineOf(lines, QStringLiteral("Birthday")));
        QCOMPARE(headings.count(QStringLiteral("Name")), columns);
        QCOMPARE(headings.count(QStringLiteral("Birthday")), columns);

        // Each row of the page's first column shares its line with the rows beside it, left to right.
        const int first = (page - 1) * perPage;
        for (int row = 0; row < perColumn && first + row < count; ++row) {
            const qsizetype line = lineOf(lines, nameOf(first + row));
            QVERIFY2(line >= 0, qPrintable(nameOf(first + row)));
            qsizetype previous = -1;
            // previous starts at -1, so the first column's name must be on the line at all, and
            // each further column must lie to its right.
            for (int column = 0; column < columns && first + column * perColumn + row < count; ++column) {
                const qsizetype at = lines.at(line).indexOf(nameOf(first + column * perColumn + row));
                QVERIFY2(at > previous, qPrintable(lines.at(line)));
                previous = at;
            }
        }
        // No other page's names.
        for (int other : {first - 1, first + perPage}) {
            if (other >= 0 && other < count)
                QCOMPARE(lineOf(lines, nameOf(other)), -1);
        }
    }
}

void tst_ReportPainter::printsNothingWithoutRows()
{
    PdfPrinter pdf;
    QVERIFY(ReportPainter::print(pdf.printer, {}, ReportTexts::make(Languages(), QString(), QStringLiteral("x"))));
    // With no rows the print still succeeds, yet no PDF file is created.
    QVERIFY(!QFileInfo::exists(pdf.path));
}

void tst_ReportPainter::cutsANameTooLongForItsBox()
{
    PdfPrinter pdf;
    const QString name = QStringLiteral("Maximiliana Augustina Ottilia Wilhelmina von Hohenzollern-Sigmaringen");
    QVERIFY(ReportPainter::print(pdf.printer, {{name, QStringLiteral("1901-02-03")}},
                                 ReportTexts::make(Languages(), QString(), QStringLiteral("x"))));
    const QStringList lines = PdfText::pageLines(pdf.path, 1);
    // The row is found by its birth date, because the cut name cannot be searched for whole.
    const QString line = lines.value(lineOf(lines, QStringLiteral("1901-02-03")));
    QVERIFY(line.contains(QStringLiteral("Maximiliana Augustina")));
    QVERIFY(!line.contains(QStringLiteral("Sigmaringen")));
}

void tst_ReportPainter::printsThePagesChosen()
{
    // 200 rows make three pages; the second alone keeps its number of the whole.
    PdfPrinter pdf;
    pdf.printer.setPrintRange(QPrinter::PageRange);
    // Page 2 of 3 holds rows 86 to 171. Row 86 must appear and row 85, the last of page 1, must
    // not, while the single page written still reads "Page 2 (3)".
    pdf.printer.setFromTo(2, 2);
    QVERIFY(ReportPainter::print(pdf.printer, people(200), ReportTexts::make(Languages(), QString(), QStringLiteral("x"))));
    QCOMPARE(PdfText::pageCount(pdf.path), 1);
    const QStringList lines = PdfText::pageLines(pdf.path, 1);
    QVERIFY(lineOf(lines, QStringLiteral("Page 2 (3)")) >= 0);
    QVERIFY(lineOf(lines, nameOf(86)) >= 0);
    QCOMPARE(lineOf(lines, nameOf(85)), -1);
}

QTEST_MAIN(tst_ReportPainter)
#include "tst_ReportPainter.moc"
