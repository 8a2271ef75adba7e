/*
 * Draws one of the dialogs' pictures from its SVG resource at the requested size and pixel ratio;
 * the file table follows the Picture enumerators' order, so the value indexes it directly.
 */
#include "gui/pictures/DialogPictures.h"

#include "gui/pictures/SvgPicture.h"

namespace DialogPictures {

QPixmap pixmap(Picture picture, const QSize &size, qreal devicePixelRatio)
{
    static const char *const files[] = {":/dialogs/vornelle.svg", ":/icons/USER.svg", ":/dialogs/USERGROUP.svg",
                                          ":/dialogs/GLOBE.svg"};
    return SvgPicture(QString::fromLatin1(files[picture])).pixmap(size, devicePixelRatio);
}

} // namespace DialogPictures
