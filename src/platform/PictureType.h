#pragma once

#include <QString>

enum class PictureType { None, Bitmap, Gif, Jpeg, Png };

// The kind of a picture file by its first bytes; none when it is none of the four or cannot be read.
PictureType detectPictureType(const QString &path);
