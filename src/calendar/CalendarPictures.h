#pragma once

#include <QPixmap>
#include <QSize>

class Clock;
class Languages;
class QLabel;

// The flags, zodiac signs and Chinese animals, drawn from their SVG at the size asked for.
// A picture that cannot be loaded is an empty pixmap.
namespace CalendarPictures {
constexpr QSize FlagSize(22, 14);
constexpr QSize AstrologySize(48, 48);

QPixmap FlagPicture(int country, const QSize &size = FlagSize, qreal devicePixelRatio = 1.0);
QPixmap ZodiacPicture(int sign, const QSize &size = AstrologySize, qreal devicePixelRatio = 1.0);
QPixmap AnimalPicture(int animal, const QSize &size = AstrologySize, qreal devicePixelRatio = 1.0);

// Shows `picture` with the flag of today's flag day of `country` and its hint, or hides it.
// Returns whether it is shown.
bool ShowFlagPicture(QLabel *picture, const Clock &clock, int country, const Languages &languages);
} // namespace CalendarPictures
