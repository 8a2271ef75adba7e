/*
 * Turns a picture name into an icon backed by SvgIconEngine on the matching SVG resource, so it is
 * drawn only when shown; a name with no resource yields an empty QIcon.
 */
#include "gui/pictures/MainPictures.h"

#include "gui/pictures/SvgIconEngine.h"

#include <QFile>

namespace MainPictures {

QIcon picture(const QString &name)
{
    const QString fileName = QStringLiteral(":/icons/%1.svg").arg(name);
    if (!QFile::exists(fileName))
        return QIcon();
    return QIcon(new SvgIconEngine(fileName));
}

QList<QIcon> rowImages()
{
    return {picture(QStringLiteral("USER")), picture(QStringLiteral("CAKE")), picture(QStringLiteral("REMINDER"))};
}

} // namespace MainPictures
