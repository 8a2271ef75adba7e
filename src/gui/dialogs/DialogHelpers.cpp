/*
 * Loads the dialogs' background pictures and falls back to a built-in SVG scaled to cover the
 * window. It also holds small shared helpers for window translucency, named labels, opening a mail
 * message and recolouring icon glyphs. loadPicture reads the file through readPicture, tiles it
 * when asked, and only then turns to builtInPicture. translucencyAlpha turns a percentage into the
 * opacity byte that setTranslucent applies.
 */
#include "gui/dialogs/DialogHelpers.h"

#include "core/DebugLog.h"
#include "core/MailtoUrl.h"
#include "platform/PictureType.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>

namespace DialogHelpers {

namespace {
const QString BuiltInPicture = QStringLiteral(":/pictures/PRESENT.svg");

QImage builtInPicture(const QSize &size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(BuiltInPicture);
    if (!renderer.isValid() || size.isEmpty())
        return QImage();
    // The image has the size times the ratio in pixels, while the painter works in logical size,
    // so the picture stays sharp.
    QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    // Covers the whole area, resting on the bottom edge and centred across.
    const QSizeF picture = renderer.defaultSize();
    // The larger ratio makes the picture cover both ways. A 100 by 50 picture on 366 by 211 takes
    // max(3.66, 4.22) = 4.22, is drawn at 422 by 211, and starts 28 pixels left of the edge.
    const qreal scale = std::max(size.width() / picture.width(), size.height() / picture.height());
    const QSizeF drawn = picture * scale;
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2, size.height() - drawn.height()), drawn));
    return image;
}

QImage readPicture(const QString &path, bool &animated)
{
    QImageReader reader(path);
    // The reader's format follows the detected picture type; for None the reader picks a format
    // itself.
    switch (detectPictureType(path)) {
    case PictureType::Bitmap: reader.setFormat("bmp"); break;
    case PictureType::Gif:
        reader.setFormat("gif");
        // Only a GIF with more than one frame counts as animated.
        animated = reader.supportsAnimation() && reader.imageCount() > 1;
        break;
    case PictureType::Jpeg: reader.setFormat("jpeg"); break;
    case PictureType::Png: reader.setFormat("png"); break;
    case PictureType::None: break;
    }
    return reader.read();
}
} // namespace

LoadedPicture loadPicture(const QString &path, const QSize &size, bool tile, qreal devicePixelRatio)
{
    LoadedPicture loaded;
    if (!path.isEmpty() && QFileInfo::exists(path))
        loaded.image = readPicture(path, loaded.animated);
    // A failed read never reports animation.
    if (loaded.image.isNull())
        loaded.animated = false;
    // Tiling makes an opaque image of the window's size, repeated from the top left; the tiled
    // copy no longer animates.
    if (tile && !loaded.image.isNull() && !size.isEmpty()) {
        QImage tiled(size, QImage::Format_RGB32);
        QPainter painter(&tiled);
        painter.drawTiledPixmap(tiled.rect(), QPixmap::fromImage(loaded.image));
        painter.end();
        loaded.image = tiled;
        loaded.animated = false;
    }
    DEBUG_LOG(QStringLiteral("User defined picture loaded: ")
              + (loaded.image.isNull() ? QStringLiteral("false") : QStringLiteral("true")));
    if (loaded.image.isNull()) {
        loaded.image = builtInPicture(size, devicePixelRatio);
        if (loaded.image.isNull()) {
            DEBUG_LOG(QStringLiteral("Error loading Present resource"));
            return loaded;
        }
        loaded.builtIn = true;
    }
    return loaded;
}

int translucencyAlpha(int percent)
{
    // In whole numbers: in floating point 10 per cent of 255 falls just below its half.
    const int scaled = (100 - percent) * 255;
    const int whole = scaled / 100;
    const int rest = scaled % 100;
    return whole + ((rest > 50 || (rest == 50 && whole % 2 == 1)) ? 1 : 0);
}

void setTranslucent(QWidget *window, int percent)
{
    if (percent > 0) {
        const int alpha = translucencyAlpha(percent);
        // For example 230 gives an opacity of about 0.90, logged as a rounded 90%.
        window->setWindowOpacity(alpha / 255.0);
        DEBUG_LOG(QStringLiteral("Set alpha blend - %1%").arg(std::lround(alpha * 100.0 / 255.0)));
    } else {
        window->setWindowOpacity(1.0);
        window->update();
    }
}

QLabel *newLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    return label;
}

bool sendMail(const QString &address, const QString &subject)
{
    // The busy cursor shows while openUrl runs and is restored whatever openUrl returns.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool opened = QDesktopServices::openUrl(mailtoUrl(address, subject));
    QApplication::restoreOverrideCursor();
    return opened;
}

void recolourGlyph(QImage &glyph, bool replaceWhite, const QColor &colour, const QColor &buttonText)
{
    // Other formats are converted to 32-bit ARGB so that each pixel can be read as one QRgb.
    if (glyph.format() != QImage::Format_ARGB32 && glyph.format() != QImage::Format_RGB32)
        glyph.convertTo(QImage::Format_ARGB32);
    const QRgb red = qRgb(255, 0, 0);
    const bool redText = (buttonText.rgb() & 0xFFFFFF) == (red & 0xFFFFFF);
    for (int y = 0; y < glyph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Colours are compared with alpha forced to full, and each pixel's own alpha is put
            // back afterwards. A half-transparent black edge pixel therefore takes the button text
            // colour and stays half-transparent.
            QRgb rgb = line[x] | 0xFF000000;
            if (rgb == red && redText)
                rgb = qRgb(0, 128, 0);
            if (rgb == qRgb(0, 0, 0))
                rgb = buttonText.rgb();
            else if (replaceWhite && rgb == qRgb(255, 255, 255))
                rgb = colour.rgb();
            line[x] = (rgb & 0xFFFFFF) | (QRgb(alpha) << 24);
        }
    }
}

} // namespace DialogHelpers
