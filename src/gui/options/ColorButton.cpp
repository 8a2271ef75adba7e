/*
 * Holds a colour packed as 0x00BBGGRR and shows it as an icon swatch plus its #RRGGBB text,
 * redrawing when the value, enabled state or palette changes.
 */
#include "gui/options/ColorButton.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

ColorButton::ColorButton(QWidget *parent) : QPushButton(parent)
{
    updateGlyph();
}

QColor ColorButton::toColor(ColorValue value)
{
    // Red is the low byte and blue is bits 16 to 23, so 0x3366CC gives red 0xCC, green 0x66 and
    // blue 0x33, shown as #CC6633.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColorValue ColorButton::fromColor(const QColor &color)
{
    return static_cast<ColorValue>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

void ColorButton::setColorValue(ColorValue value)
{
    // The top byte is dropped, so only the three colour bytes are kept.
    m_value = value & 0x00FFFFFF;
    updateGlyph();
}

void ColorButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        updateGlyph();
}

void ColorButton::updateGlyph()
{
    // A disabled button shows an empty frame: the colour does not count then.
    const int side = fontMetrics().height();
    const qreal ratio = devicePixelRatioF();
    // The swatch is drawn at the device pixel ratio and is twice as wide as a text line is high.
    QPixmap glyph(QSize(side * 2, side) * ratio);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QRectF box(0.5, 0.5, side * 2 - 1, side - 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setBrush(isEnabled() ? QBrush(toColor(m_value)) : QBrush(Qt::NoBrush));
    painter.drawRect(box);
    painter.end();
    setIconSize(QSize(side * 2, side));
    setIcon(QIcon(glyph));
    setText(toColor(m_value).name().toUpper());
}
