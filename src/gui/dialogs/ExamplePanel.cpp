/*
 * Paints a background picture, either stretched to the panel or tiled. On top it draws a header in
 * a bold font twice: first in the shadow colour two pixels down and right, then in the text
 * colour. A line under the header is drawn in the text colour.
 */
#include "gui/dialogs/ExamplePanel.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
constexpr int Margin = 10;
constexpr int ShadowOffset = 2;
} // namespace

ExamplePanel::ExamplePanel(QWidget *parent) : QWidget(parent)
{
    // Where Impact is missing, font matching may pick a symbol font; the plain sans face reads.
    const QString impact = QStringLiteral("Impact");
    if (QFontDatabase::hasFamily(impact))
        m_headerFont.setFamily(impact);
    m_headerFont.setBold(true);
    m_headerFont.setPixelSize(21);
}

void ExamplePanel::setBackground(const QImage &picture, bool stretched)
{
    m_picture = picture;
    m_stretched = stretched;
    update();
}

void ExamplePanel::setHeader(const QString &text, const QColor &textColour, const QColor &shadowColour)
{
    m_header = text;
    m_textColour = textColour;
    m_shadowColour = shadowColour;
    // Widens the minimum width to fit the header: a header advance of 200 pixels needs 200 + 20 +
    // 2 = 222.
    setMinimumWidth(qMax(minimumWidth(), QFontMetrics(m_headerFont).horizontalAdvance(text) + 2 * Margin + ShadowOffset));
    update();
}

int ExamplePanel::headerHeight() const
{
    return Margin + QFontMetrics(m_headerFont).height() + ShadowOffset + Margin;
}

void ExamplePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_stretched)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(m_picture));

    painter.setFont(m_headerFont);
    const int baseline = Margin + QFontMetrics(m_headerFont).ascent();
    painter.setPen(m_shadowColour);
    painter.drawText(Margin + ShadowOffset, baseline + ShadowOffset, m_header);
    painter.setPen(m_textColour);
    painter.drawText(Margin, baseline, m_header);
    // The line sits half a margin above the header's bottom edge, inset by one margin on each
    // side.
    const int lineY = headerHeight() - Margin / 2;
    painter.drawLine(Margin, lineY, width() - Margin, lineY);
}
