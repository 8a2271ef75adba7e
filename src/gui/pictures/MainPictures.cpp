#include "gui/pictures/MainPictures.h"

#include "gui/pictures/SvgPicture.h"

namespace MainPictures {

QIcon picture(const QString &name)
{
    SvgPicture svg(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!svg.isValid())
        return QIcon();
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(svg.pixmap(QSize(size, size)));
    return icon;
}

QList<QIcon> rowImages()
{
    return {picture(QStringLiteral("USER")), picture(QStringLiteral("CAKE")), picture(QStringLiteral("REMINDER"))};
}

} // namespace MainPictures
