#pragma once

#include "files/ListFormat.h"

// The iCalendar calendar (".ics"), written only: one all-day event a year for every person, on the
// birthday as this program counts it (29 February falls on 28 February in common years), from the
// birth date on, or from 2000 for a birthday without a year; the summary names no age. An event's
// UID is the one its person carries (the UID of the card it came from, so that a calendar that
// has the address book's birthdays already does not get them twice), or else one made from the
// person's name and birth date (and, for persons who share both, their order among them); no two
// events of one calendar share one. A calendar that imports a second export thus replaces the
// events instead of doubling them, and keeps every person of one export.
class IcalendarListFormat : public ListFormat
{
public:
    explicit IcalendarListFormat(const ListFormatContext &context);

    QString kindName() const override { return QStringLiteral("icalendar"); }
    // A calendar is never read: the user is told so.
    int openForReading(const QString &fileName) override;
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    QString errorString() const override { return m_error; }
    void setPersonUids(const PersonUids &uids) override { m_uids = uids; }
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    void close() override {}

private:
    const ListFormatContext &m_context;
    QString m_error;
    PersonUids m_uids;
};
