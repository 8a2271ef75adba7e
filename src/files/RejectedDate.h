#pragma once

#include <QList>
#include <QString>

// A person of a list file whose birth date was not accepted: the person is left out of the list
// read, and named with the line and the text found. The command line refuses such a file; the
// window shows the others and keeps the file from being saved over.
struct RejectedDate
{
    int line = 0;     // counted from 1 (in a text list the header is line 1)
    QString name;     // the person's name as read
    QString text;     // the date text as it stands in the file
    QString reason;   // the refusal's message
};

using RejectedDates = QList<RejectedDate>;
