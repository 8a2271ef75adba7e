/*
 * Trims characters with codes up to 32 (spaces and control characters) from both ends of a text.
 */
#include "core/Blanks.h"

QStringView trimBlanksView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

QString trimBlanks(const QString &text)
{
    const QStringView trimmed = trimBlanksView(text);
    // Returns the input string itself when nothing was cut off.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}
