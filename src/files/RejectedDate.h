#pragma once

#include <QList>
#include <QString>

// A line of a list file whose birth date was not accepted: the person got today's date instead.
// Callers that must not take that date as data (the command line) refuse the file with these.
struct RejectedDate
{
    int line = 0;     // counted from 1, the header being line 1
    QString name;     // the person's name as read
    QString text;     // the date text as it stands in the file
    QString reason;   // the refusal's message
};

using RejectedDates = QList<RejectedDate>;
