/*
 * Prints the report rows onto a QPrinter, one page at a time. print() turns the printer's
 * orientation and the row count into a ReportLayout and works out which pages to print and how
 * many passes to make. It then hands each page to PagePainter, calling newPage() before every page
 * except the first. PagePainter converts the layout's millimetre measures into device pixels using
 * the printer's resolution. It paints the title band, the layout's columns of names and birthdays,
 * and the footer band, using fonts from reportFont and shortening long names with fitted.
 */
#include "gui/output/ReportPainter.h"

#include "output/ReportLayout.h"
#include "output/ReportTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <utility>

namespace {
QFont reportFont(int pointSize, bool bold = false)
{
    // Times New Roman where it is installed, else a face of the same measure.
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
    // If none of the listed families is installed, the serif style hint lets Qt fall back to some
    // serif face.
    font.setStyleHint(QFont::Serif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The name box neither grows nor wraps: a name too long for it is cut.
QString fitted(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    // Drops one character at a time from the end until the advance is at most the width, so the
    // result can be empty when no prefix fits or the text was empty.
    QString shown = text;
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown) > width)
        shown.chop(1);
    return shown;
}

// Paints single pages onto a painter already begun on the printer; it keeps references to the
// painter and the texts, so both must outlive it.
class PagePainter
{
public:
    // Dots per inch over 25.4 gives device pixels per millimetre, so 600 dpi gives about 23.6; the
    // page size is the paintable area at that same resolution, and every position below is
    // measured in those pixels.
    PagePainter(QPainter &painter, const QPrinter &printer, const ReportTexts &texts)
        : m_painter(painter), m_texts(texts), m_perMillimetre(printer.resolution() / 25.4),
          m_page(printer.pageLayout().paintRectPixels(printer.resolution()).size())
    {
    }

    void paintPage(const ReportRows &rows, const ReportLayout &layout, int page)
    {
        // The title is centred in a band PageHeaderHeight millimetres tall, and a rule is drawn
        // along the band's lower edge.
        const qreal headerHeight = mm(ReportLayout::PageHeaderHeight);
        m_painter.setFont(reportFont(ReportLayout::TitlePointSize, true));
        m_painter.drawText(QRectF(0, 0, m_page.width(), headerHeight), Qt::AlignCenter | Qt::TextSingleLine,
                           m_texts.title);
        rule(headerHeight, 0, m_page.width());

        // Columns share the page width evenly: on a page 4000 pixels wide with two columns, each
        // is 2000 wide and column 1 starts at x = 2000.
        const qreal columnWidth = m_page.width() / layout.columnsPerPage();
        for (int column = 0; column < layout.columnsPerPage(); ++column)
            paintColumn(rows, layout.rowsOf(page, column), column * columnWidth, headerHeight, columnWidth);

        // The footer band ends at the bottom of the paintable area, and its text starts FooterTop
        // millimetres below the rule.
        const qreal footerTop = m_page.height() - mm(ReportLayout::PageFooterHeight);
        rule(footerTop, 0, m_page.width());
        m_painter.setFont(reportFont(ReportLayout::FooterPointSize));
        const QRectF footer(0, footerTop + mm(ReportLayout::FooterTop), m_page.width(),
                            mm(ReportLayout::PageFooterHeight - ReportLayout::FooterTop));
        // The three footer texts share one rectangle and differ only in their alignment.
        m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_texts.dateLine());
        m_painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_texts.notice);
        // page counts from 0, while the printed number counts from 1.
        m_painter.drawText(footer, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                           m_texts.pageText(page + 1, layout.pageCount()));
    }

private:
    qreal mm(double millimetres) const { return millimetres * m_perMillimetre; }

    void rule(qreal y, qreal left, qreal width)
    {
        // The pen width is given in millimetres, so the rule is equally thin at any resolution.
        m_painter.setPen(QPen(Qt::black, mm(0.2)));
        m_painter.drawLine(QPointF(left, y), QPointF(left + width, y));
    }

    void paintColumn(const ReportRows &rows, ReportLayout::Range range, qreal left, qreal top, qreal width)
    {
        const qreal nameLeft = left + mm(ReportLayout::NameLeft);
        const qreal birthdayLeft = left + mm(ReportLayout::BirthdayLeft);
        // The birthday box runs from its offset to the right edge of this column.
        const qreal birthdayWidth = left + width - birthdayLeft;

        m_painter.setFont(reportFont(ReportLayout::ColumnHeaderPointSize, true));
        const qreal captionTop = top + mm(ReportLayout::ColumnHeaderTop);
        const qreal captionHeight = mm(ReportLayout::ColumnHeaderHeight - ReportLayout::ColumnHeaderTop);
        m_painter.drawText(QRectF(nameLeft, captionTop, mm(ReportLayout::NameWidth), captionHeight),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_texts.nameCaption);
        m_painter.drawText(QRectF(birthdayLeft, captionTop, birthdayWidth, captionHeight),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_texts.birthdayCaption);
        const qreal headerBottom = top + mm(ReportLayout::ColumnHeaderHeight);
        rule(headerBottom, left, width);

        const QFont detail = reportFont(ReportLayout::DetailPointSize);
        m_painter.setFont(detail);
        // The metrics are taken against the painter's device, so widths and heights come out in
        // printer pixels like the boxes they are compared with.
        const QFontMetricsF metrics(detail, m_painter.device());
        const qreal nameWidth = mm(ReportLayout::NameWidth);
        for (int row = range.first; row < range.end; ++row) {
            // A row is placed by its place within this column's range: with range.first 40, row 42
            // lies two detail heights below the column header, plus DetailTop.
            const qreal y = headerBottom + (row - range.first) * mm(ReportLayout::DetailHeight) + mm(ReportLayout::DetailTop);
            // The text box takes its height from the font, not from DetailHeight.
            const qreal height = metrics.height();
            m_painter.drawText(QRectF(nameLeft, y, nameWidth, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                               fitted(rows[row].name, metrics, nameWidth));
            m_painter.drawText(QRectF(birthdayLeft, y, birthdayWidth, height),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, rows[row].birthday);
        }
    }

    QPainter &m_painter;
    const ReportTexts &m_texts;
    qreal m_perMillimetre;
    QSizeF m_page;
};
} // namespace

bool ReportPainter::print(QPrinter &printer, const ReportRows &rows, const ReportTexts &texts)
{
    const auto orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                                 ? ReportLayout::Orientation::Landscape
                                 : ReportLayout::Orientation::Portrait;
    // The layout divides the row count into pages and columns according to the orientation.
    const ReportLayout layout(static_cast<int>(rows.size()), orientation);
    // With no pages the call succeeds without beginning a painter, so no print job is started.
    if (layout.pageCount() == 0)
        return true;
    QPainter painter;
    // When the painter cannot begin on the printer, print returns false.
    if (!painter.begin(&printer))
        return false;
    // Where the printer cannot make copies itself, each copy is printed in turn.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    // Pages chosen in the print dialog (counted from 1); all of them otherwise.
    int first = 0;
    int last = layout.pageCount() - 1;
    // The dialog's page numbers count from 1 and are clamped into the layout's pages; with 5
    // pages, from 3 to 10 gives pages 2 to 4, and from 8 gives only page 4; a "to" of 0 means up
    // to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage(), layout.pageCount()) - 1;
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
    }
    PagePainter pages(painter, printer, texts);
    bool started = false;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            // std::exchange returns the old value, so the first page of the first copy skips
            // newPage() and every later page starts a fresh sheet; a failed newPage() ends
            // printing with false.
            if (std::exchange(started, true) && !printer.newPage())
                return false;
            pages.paintPage(rows, layout, page);
        }
    }
    // Ending the painter finishes the job, and its success is the call's result.
    return painter.end();
}
