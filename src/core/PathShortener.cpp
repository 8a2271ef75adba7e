/*
 * Shortens a path by replacing more and more elements, starting at the third, with "...", and
 * tests each form with the caller's fits predicate.
 */
#include "core/PathShortener.h"

#include <QStringList>

QString shortenPath(const QString &path, const std::function<bool(const QString &)> &fits)
{
    if (fits(path))
        return path;
    const QChar separator = QLatin1Char('/');
    const QStringList parts = path.split(separator);
    QString candidate = path;
    // Elements 2 .. size-3 may go, from the left.
    for (qsizetype removed = 1; 2 + removed <= parts.size() - 2; ++removed) {
        QStringList shortened = parts.mid(0, 2);
        shortened << QStringLiteral("...");
        shortened << parts.mid(2 + removed);
        candidate = shortened.join(separator);
        if (fits(candidate))
            break;
    }
    return candidate;
}
