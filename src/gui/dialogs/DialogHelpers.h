#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// Picture, translucency, label, mail and glyph helpers that the dialogs share.
namespace DialogHelpers {

struct LoadedPicture
{
    QImage image;     // null when neither the file nor the built-in picture could be loaded
    bool animated = false; // an animated GIF, left to a movie by the caller
    bool builtIn = false;
};

// The picture of `path` (bitmap, GIF, JPEG or PNG, or whatever Qt reads by the extension); with
// `tile`, repeated from the top left over `size`. Without a usable file, the built-in picture,
// drawn to cover `size` and resting on its bottom edge. `devicePixelRatio` keeps the built-in
// picture sharp on high-density screens.
LoadedPicture loadPicture(const QString &path, const QSize &size, bool tile, qreal devicePixelRatio = 1.0);

// The opacity byte of a translucency in per cent (0 to 90): (1 - percent / 100) * 255, a half
// rounded to the even neighbour.
int translucencyAlpha(int percent);
// Makes `window` translucent by `percent`, or opaque for 0. Where the window system cannot, the
// window stays opaque.
void setTranslucent(QWidget *window, int percent);

// A label named `name` (the name language files address it by).
QLabel *newLabel(const char *name, QWidget *parent);

// Opens a new message to `address` in the user's mail program.
bool sendMail(const QString &address, const QString &subject);

// Black pixels take the button text colour, and with `replaceWhite` white ones `colour`; pure red
// becomes dark green first where the button text is pure red itself.
void recolourGlyph(QImage &glyph, bool replaceWhite, const QColor &colour, const QColor &buttonText);

} // namespace DialogHelpers
