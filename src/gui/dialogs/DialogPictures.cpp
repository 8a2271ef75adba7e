/*
 * Renders one of the dialogs' SVG pictures into a transparent pixmap of the given logical size,
 * multiplied by the device pixel ratio for high-density screens.
 */
#include "gui/dialogs/DialogPictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace DialogPictures {

QPixmap pixmap(Picture picture, const QSize &size, qreal devicePixelRatio)
{
    static const char *const files[] = {":/dialogs/vornelle.svg", ":/icons/USER.svg", ":/dialogs/USERGROUP.svg",
                                          ":/dialogs/GLOBE.svg"};
    // The enum value indexes the file list, so the list's order must follow Picture's values.
    QSvgRenderer renderer(QString::fromLatin1(files[picture]));
    QPixmap result(size * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return result;
}

} // namespace DialogPictures
