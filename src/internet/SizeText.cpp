#include "internet/SizeText.h"

namespace {
// Rounded down to `decimals` places in whole numbers, so that no floating-point rounding mode is
// involved.
QString roundedDown(qint64 bytes, qint64 unit, int decimals, QChar separator)
{
    const qint64 scale = decimals == 2 ? 100 : 10;
    const qint64 scaled = bytes * scale / unit;
    return QString::number(scaled / scale) + separator
           + QStringLiteral("%1").arg(scaled % scale, decimals, 10, QLatin1Char('0'));
}
} // namespace

QString sizeText(qint64 bytes, QChar decimalSeparator)
{
    if (bytes < 0)
        return QStringLiteral("??? kB");
    if (bytes >= 1048576)
        return roundedDown(bytes, 1048576, 2, decimalSeparator) + QStringLiteral(" MB");
    if (bytes >= 1024)
        return roundedDown(bytes, 1024, 1, decimalSeparator) + QStringLiteral(" kB");
    return QString::number(bytes) + QStringLiteral(" B");
}
