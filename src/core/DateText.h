#pragma once

#include "core/FormatSettings.h"
#include "core/Messenger.h"

#include <QString>

class Clock;
class Wording;

// Why a date text was refused: the message validateDateText would show, and its kind.
struct DateProblem
{
    MessageKind kind = MessageKind::Error;
    QString text;
};

// A two-digit year (below 100) in the 100 years that end with the current year: in 2026, 26 is
// 2026, 27 is 1927 and 0 is 2000. Years of 100 and more stay as they are.
int expandTwoDigitYear(int year, int currentYear);

// Reads birth dates typed by the user or found in text files.
class DateText
{
public:
    // `format` is the settings in force (kept by reference, so it follows a change);
    // `showCalendarWarning` is the setting that the calendar-reform warning's check box turns off.
    DateText(const FormatSettings &format, const Clock &clock, const Wording &languages, Messenger &messenger,
             bool &showCalendarWarning);

    // Checks a typed date: separated by the date separator in the short date format's field
    // order, 4, 6 or 8 digits without separators, or ISO 8601 (YYYY-MM-DD); two-digit years are
    // expanded. Refuses years
    // outside 1 to the current year, 29 February of other than leap years and future dates,
    // with a message when `showMessages` is set. Dates before the calendar reform are accepted
    // after a warning (shown even without `showMessages`, while the setting allows it).
    // On success `text` becomes the date in the short date format; otherwise it keeps what was
    // typed, without date separators at its ends.
    bool validateDateText(QString &text, bool showMessages) const;
    // The same check; a refusal's message goes to `problem` instead of being shown.
    bool validateDateText(QString &text, DateProblem &problem) const;

private:
    bool validate(QString &text, bool showMessages, DateProblem *problem) const;

    const FormatSettings &m_format;
    const Clock &m_clock;
    const Wording &m_languages;
    Messenger &m_messenger;
    bool &m_showCalendarWarning;
};
