#include "files/IcalendarListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/Messenger.h"
#include "languages/Languages.h"

#include <libical/ical.h>

#include <memory>

namespace {
// The year a birthday without a year is first celebrated in: a leap year, so that 29 February has
// a first day, and a recent one, so that a calendar program does not step through four centuries
// of a year such as 1604 before it shows the first birthday.
constexpr int YearlessFirstYear = 2000;

struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateOf(const QDate &date)
{
    icaltimetype day = icaltime_null_date();
    day.year = date.year();
    day.month = date.month();
    day.day = date.day();
    return day;
}

icalcomponent *eventOf(const Person &person, const QString &uid, const QDate &birthdate, const QString &summary,
                       icaltimetype stamp)
{
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // A card's UID is outside input: libical writes it as an escaped text value.
    icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    const icaltimetype start = dateOf(birthdate);
    icaltimetype end = start;
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    icalcomponent_add_property(event, icalproperty_new_dtend(end));
    // The last day of February is the 29th in leap years and the 28th in the others.
    const bool leapDay = birthdate.month() == 2 && birthdate.day() == 29;
    icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(
                                          leapDay ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : "FREQ=YEARLY")));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.toUtf8().constData()));
    if (!person.email.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_description(person.email.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}
} // namespace

IcalendarListFormat::IcalendarListFormat(const ListFormatContext &context) : m_context(context) {}

int IcalendarListFormat::openForReading(const QString &fileName)
{
    m_error = Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_CalendarNotReadable")),
                                    {escapeAmpersands(fileName)});
    return 0;
}

bool IcalendarListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    people.clear();
    count = 0;
    return false;
}

bool IcalendarListFormat::beginWriting(QIODevice &, int)
{
    return true; // the whole calendar is written at once
}

bool IcalendarListFormat::writePeople(QIODevice &out, const PeopleList &people, int)
{
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Tarnwick//Vornelle//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(m_context.clock.now().toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    const QString summaryText = m_context.languages.langText(QStringLiteral("TEXT_BirthdayOf"));
    const QStringList uids = m_uids.completed(people);
    for (std::size_t index = 0; index < people.size(); ++index) {
        const Person person = people[index];
        QDate birthdate = DateValues::toDate(person.birthdate);
        if (!birthdate.isValid() || birthdate.year() < 1 || birthdate.year() > 9999)
            return false;
        if (BirthdateRule::isYearless(birthdate))
            birthdate = QDate(YearlessFirstYear, birthdate.month(), birthdate.day());
        icalcomponent_add_component(calendar.get(),
                                    eventOf(person, uids.at(static_cast<qsizetype>(index)), birthdate,
                                            Languages::formatText(summaryText, {person.name}), stamp));
    }
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
        return false;
    const qint64 length = static_cast<qint64>(qstrlen(text));
    const bool written = out.write(text, length) == length;
    icalmemory_free_buffer(text);
    return written;
}
