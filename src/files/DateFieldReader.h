#pragma once

#include "core/DateFormat.h"
#include "core/DateValue.h"
#include "files/ListFormat.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// The birth date fields of one reading of a delimited text. A field's text is read as a typed date
// (DateText), besides an ISO 8601 date (1980-03-07), which is taken whatever the user's format, and
// a birthday without a year (--03-07, --0307).
//
// A million persons' fields are nearly all of a few plain shapes: quickDate() reads those from their
// bytes in one short scan. Everything else, and every text the reading would refuse or warn of,
// goes to dateOf(), which works each text out once.
class DateFieldReader
{
public:
    // What a field holds: the date, or NoDate and why not.
    struct FieldDate
    {
        DateValue birthdate = NoDate;
        QString problem;
    };

    // The format settings, today's date and whether the debug log is written are taken as they are
    // now, for the whole reading.
    explicit DateFieldReader(const ListFormatContext &context);

    // The date dateOf() gives a field of these bytes, when they are digits and separators in one of
    // the usual shapes (the short date format's order with its separator, 4, 6 or 8 digits, ISO
    // 8601, --MM-DD) and the date is accepted without a word. None for anything else: then only
    // dateOf() can tell.
    std::optional<DateValue> quickDate(QByteArrayView field) const;
    // The date of a field's text (after the spreadsheet's apostrophe is dropped).
    FieldDate dateOf(const QString &fileText);

private:
    // The date of year, month and day when the reading takes it without a word: from the calendar
    // reform (before it, a warning may be due) to today.
    std::optional<DateValue> acceptedDate(int year, int month, int day) const;

    const ListFormatContext &m_context;
    QDate m_today;
    int m_todayYear;
    // Whether quickDate() may answer: a short date format of day, month and four-digit year in the
    // order its first letter tells, and a separator of ASCII punctuation; no debug log to write.
    bool m_quick = false;
    DateFormat::DateOrder m_order = DateFormat::DateOrder::MonthDayYear;
    char m_separator = 0;

    // The texts worked out by dateOf() (those short enough to be packed into a key) and their dates.
    struct FieldKey
    {
        quint64 low = 0;
        quint64 high = 0;
        bool operator==(const FieldKey &) const = default;
    };
    struct FieldDateSlot
    {
        FieldKey key;
        qint32 date = -1; // in m_fieldDates; -1 for an empty slot
    };
    // The slot of `key`, or the empty slot where it goes.
    std::size_t slotOf(const FieldKey &key) const;
    std::vector<FieldDateSlot> m_fieldDateSlots; // open addressing, at least twice as many as dates kept
    std::vector<FieldDate> m_fieldDates;
};
