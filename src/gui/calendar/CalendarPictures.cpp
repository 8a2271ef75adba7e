/*
 * Draws the flag, zodiac and animal pictures from SVG resources at a requested size, all through
 * one helper that turns a missing name or picture into an empty pixmap. It also sets up a label
 * with today's flag and its hint.
 */
#include "gui/calendar/CalendarPictures.h"

#include "calendar/FlagDay.h"
#include "calendar/LunarAnimals.h"
#include "gui/pictures/SvgPicture.h"

#include <QLabel>

namespace CalendarPictures {
namespace {
// The SVG is loaded from the resource path folder/name.svg; an empty name or size returns before
// any loading.
QPixmap render(const QString &folder, const QString &name, const QSize &size, qreal devicePixelRatio)
{
    if (name.isEmpty() || size.isEmpty())
        return QPixmap();
    SvgPicture svg(QStringLiteral(":/%1/%2.svg").arg(folder, name));
    if (!svg.isValid())
        return QPixmap();
    return svg.pixmap(size, devicePixelRatio);
}
} // namespace

QPixmap flagPicture(int country, const QSize &size, qreal devicePixelRatio)
{
    return render(QStringLiteral("flags"), FlagDay::flagPictureName(country), size, devicePixelRatio);
}

QPixmap zodiacPicture(int sign, const QSize &size, qreal devicePixelRatio)
{
    return render(QStringLiteral("zodiac"), LunarAnimals::zodiacPictureName(sign), size, devicePixelRatio);
}

QPixmap animalPicture(int animal, const QSize &size, qreal devicePixelRatio)
{
    return render(QStringLiteral("animals"), LunarAnimals::animalPictureName(animal), size, devicePixelRatio);
}

bool showFlagPicture(QLabel *picture, const Clock &clock, int country, const Languages &languages)
{
    const FlagDayHint hint = FlagDay::flagDayText(clock, country, languages);
    // A hidden label keeps its earlier pixmap and tips; they are replaced only when the flag
    // shows.
    picture->setVisible(hint.shown);
    if (hint.shown) {
        picture->setPixmap(flagPicture(country, flagSize, picture->devicePixelRatioF()));
        // The hint's short part is the tooltip, its long part the status-bar text.
        picture->setToolTip(hint.text.section(QLatin1Char('|'), 0, 0));
        // section from field 1 keeps every later field: a hint "A|B|C" gives the tooltip "A" and
        // the status tip "B|C".
        picture->setStatusTip(hint.text.section(QLatin1Char('|'), 1));
    }
    return hint.shown;
}
} // namespace CalendarPictures
