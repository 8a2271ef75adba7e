#pragma once

#include <QPixmap>
#include <QSize>

class Clock;
class Languages;
class QLabel;

// The flags, zodiac signs and Chinese animals, drawn from their SVG at the size asked for.
// A picture that cannot be loaded is an empty pixmap.
namespace CalendarPictures {
constexpr QSize flagSize(22, 14);
constexpr QSize astrologySize(48, 48);

QPixmap flagPicture(int country, const QSize &size = flagSize, qreal devicePixelRatio = 1.0);
QPixmap zodiacPicture(int sign, const QSize &size = astrologySize, qreal devicePixelRatio = 1.0);
QPixmap animalPicture(int animal, const QSize &size = astrologySize, qreal devicePixelRatio = 1.0);

// Shows `picture` with the flag of today's flag day of `country` and its hint, or hides it.
// Returns whether it is shown.
bool showFlagPicture(QLabel *picture, const Clock &clock, int country, const Languages &languages);
} // namespace CalendarPictures
