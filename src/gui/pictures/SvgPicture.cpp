/*
 * Renders an SVG file into transparent pixmaps; the renderer loads the file once in the
 * constructor, and each pixmap call paints it scaled to the requested logical size.
 */
#include "gui/pictures/SvgPicture.h"

#include <QPainter>

SvgPicture::SvgPicture(const QString &fileName) : m_renderer(fileName) {}

QPixmap SvgPicture::pixmap(const QSize &size, qreal devicePixelRatio)
{
    // The pixmap holds size times ratio in device pixels, so 32 at ratio 2 gives 64, while the
    // ratio set on it keeps its logical size at 32, the rectangle the SVG is rendered into.
    QPixmap result(size * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return result;
}
