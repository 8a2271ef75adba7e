/*
 * Renders named SVG pictures from the resources into icons holding pixmaps of 16, 24, 32 and 48
 * pixels, and gives the list's three row images in a fixed order.
 */
#include "gui/mainwindow/MainPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace MainPictures {

QIcon picture(const QString &name)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    // A missing or unreadable picture gives an empty icon, not blank pixmaps.
    if (!renderer.isValid())
        return QIcon();
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QList<QIcon> rowImages()
{
    return {picture(QStringLiteral("USER")), picture(QStringLiteral("CAKE")), picture(QStringLiteral("REMINDER"))};
}

} // namespace MainPictures
