/*
 * Identifies a picture file by the signature in its first ten bytes. The checks run in a fixed
 * order and a later match overwrites an earlier one; a file that cannot be opened, or matches
 * nothing, gives None.
 */
#include "platform/PictureType.h"

#include "core/DebugLog.h"

#include <QFile>

PictureType detectPictureType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DEBUG_LOG(QStringLiteral("Picture file read error!"));
        return PictureType::None;
    }
    // A file shorter than ten bytes gives a shorter head, which simply fails the longer checks.
    const QByteArray head = file.read(10);
    PictureType type = PictureType::None;
    // Later tests win over earlier ones.
    if (head.startsWith("BM"))
        type = PictureType::Bitmap;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        type = PictureType::Gif;
    // In a JFIF header the marker text sits in bytes 6 to 9.
    if (head.mid(6, 4) == "JFIF")
        type = PictureType::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        type = PictureType::Png;
    // The names are indexed by the enum's order, None through Png.
    static const char *const names[] = {"none", "BMP", "GIF", "JPG", "PNG"};
    DEBUG_LOG(QStringLiteral("Picture is of type ") + QLatin1StringView(names[static_cast<int>(type)]));
    return type;
}
