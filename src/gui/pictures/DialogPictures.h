#pragma once

#include <QPixmap>
#include <QSize>

// The small dialogs' pictures, drawn from their SVG at the size and pixel ratio of the screen.
namespace DialogPictures {
enum Picture { Logo, User, UserGroup, Globe };
QPixmap pixmap(Picture picture, const QSize &size, qreal devicePixelRatio);
} // namespace DialogPictures
