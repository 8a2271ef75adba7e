#pragma once

#include <QString>
#include <QStringList>

// The texts the user reads, looked up by language key. Dates, ages and checks in core word their
// messages through it without knowing where the languages come from; `Languages` is the one the
// program uses.
class Wording
{
public:
    // The text of `key` in the active language.
    virtual QString langText(const QString &key) const = 0;
    // The text of `key` with %1, %2, ... filled from `arguments`.
    virtual QString formattedText(const QString &key, const QStringList &arguments) const = 0;

    // Month names take 1-12, weekdays 1-7 from Monday.
    virtual QString longMonthName(int month) const = 0;
    virtual QString shortMonthName(int month) const = 0;
    virtual QString longDayName(int day) const = 0;
    virtual QString shortDayName(int day) const = 0;

protected:
    ~Wording() = default;
};
