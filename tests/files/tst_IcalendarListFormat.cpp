/*
 * Checks IcalendarListFormat, which writes a list's birthdays as a calendar of yearly all-day
 * events, by parsing its output with libical instead of comparing text. eventsOf turns the written
 * calendar into Event values with their recurrence dates. The tests then check summary,
 * description, start, end, the dates on which the rule repeats and, above all, each event's UID.
 * The fixture builds a ListFormatContext from languages, messenger, formats, date text and a fixed
 * clock, and fixToday moves that clock so later exports can be compared with earlier ones. Some
 * tests export directly through exported, others go through ListFileModule from a vCard address
 * book to a calendar file.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/IcalendarListFormat.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"
#include "support/AwkwardPersons.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

namespace {
// One VEVENT as libical reads it; start and end keep only the date part.
struct Event
{
    QString uid;
    QString summary;
    QString description;
    QDate start;
    QDate end;
    bool allDay = false;
    QList<QDate> occurrences; // the first ten from `from` on
};

QDate qDateOf(const icaltimetype &time)
{
    // Only the date fields are taken, and time and zone are left aside, which suits all-day
    // events.
    return QDate(time.year, time.month, time.day);
}

// The calendar read back with libical: its events in order, each with its next ten occurrences
// on or after `from`.
QList<Event> eventsOf(const QByteArray &calendarText, const QDate &from)
{
    QList<Event> events;
    // Text that libical cannot parse gives null and then an empty list, which makes every size
    // check fail.
    icalcomponent *calendar = icalparser_parse_string(calendarText.constData());
    if (!calendar)
        return events;
    for (icalcomponent *component = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); component;
         component = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Event event;
        // The strings are converted into QString here, before the calendar is freed at the end.
        event.uid = QString::fromUtf8(icalcomponent_get_uid(component));
        event.summary = QString::fromUtf8(icalcomponent_get_summary(component));
        event.description = QString::fromUtf8(icalcomponent_get_description(component));
        const icaltimetype start = icalcomponent_get_dtstart(component);
        event.start = qDateOf(start);
        event.end = qDateOf(icalcomponent_get_dtend(component));
        event.allDay = start.is_date != 0;
        icalproperty *rule = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
        // The iterator walks the rule from the event's own start, so dates before `from` come out
        // first and are skipped; an event without a rule keeps an empty occurrences list, which
        // then fails the comparisons.
        if (rule) {
            icalrecur_iterator *iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
            for (icaltimetype next = icalrecur_iterator_next(iterator);
                 !icaltime_is_null_time(next) && event.occurrences.size() < 10; next = icalrecur_iterator_next(iterator)) {
                if (qDateOf(next) >= from)
                    event.occurrences.append(qDateOf(next));
            }
            icalrecur_iterator_free(iterator);
        }
        events.append(event);
    }
    icalcomponent_free(calendar);
    return events;
}
} // namespace

class tst_IcalendarListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_formats;
    Clock m_clock{QDate(2026, 12, 14)};
    bool m_calendarWarning = false;
    // Members are built in declaration order, so m_dateText and m_context must stay below every
    // member they are given.
    DateText m_dateText{m_formats, m_clock, m_languages, m_messenger, m_calendarWarning};
    ListFormatContext m_context{m_languages, m_messenger, m_formats, m_dateText, m_clock};

    QByteArray exported(const PeopleList &people)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        IcalendarListFormat format(m_context);
        // A failure yields empty data, which eventsOf turns into no events.
        if (!format.beginWriting(out, 2) || !format.writePeople(out, people, 2))
            return {};
        return out.data();
    }

private slots:
    // QTest calls init before each test function, so message records start empty in every test.
    void init() { m_messenger.clear(); }

    // Every birthday falls where this program's own rule puts it, year after year.
    void yearlyOnTheProgramsBirthday_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QDate>("birthdate");
        // The first ten birthdays from 2027 on; none listed: the birth date's day every year.
        QTest::addColumn<QList<QDate>>("occurrences");
        QTest::newRow("ordinary") << "Anna Berg" << "anna@example.org" << QDate(1980, 3, 7) << QList<QDate>{};
        // The program's rule: 28 February in a year without 29 February.
        QTest::newRow("29 February") << "Leap Day" << "" << QDate(1988, 2, 29)
                                     << QList<QDate>{QDate(2027, 2, 28), QDate(2028, 2, 29), QDate(2029, 2, 28),
                                                     QDate(2030, 2, 28), QDate(2031, 2, 28), QDate(2032, 2, 29),
                                                     QDate(2033, 2, 28), QDate(2034, 2, 28), QDate(2035, 2, 28),
                                                     QDate(2036, 2, 29)};
        QTest::newRow("28 February") << "Day Before" << "" << QDate(1990, 2, 28) << QList<QDate>{};
        QTest::newRow("1 March of a leap year") << "Day After" << "" << QDate(2000, 3, 1) << QList<QDate>{};
        QTest::newRow("new year's eve") << "Year End" << "end@example.org" << QDate(1952, 12, 31) << QList<QDate>{};
        QTest::newRow("separators in the name") << "Nordin, Sven; \"Olle\" \\ Åkesson" << "sven@example.se"
                                                << QDate(1933, 9, 9) << QList<QDate>{};
        // Ninety characters outside ASCII make the summary much longer than one line, so the check
        // below also covers folded lines.
        QTest::newRow("long name") << QString(90, QChar(0x6F22)) << "" << QDate(2001, 1, 1) << QList<QDate>{};
    }

    void yearlyOnTheProgramsBirthday()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QDate, birthdate);
        const QByteArray text = exported({Person(name, email, DateValues::fromDate(birthdate))});
        QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
        // Every line ends in CR LF and holds at most 75 bytes before the CR; the empty piece after
        // the final LF is allowed.
        for (const QByteArray &line : text.split('\n'))
            QVERIFY(line.isEmpty() || (line.endsWith('\r') && line.size() - 1 <= 75));

        const QDate from(2027, 1, 1);
        const QList<Event> events = eventsOf(text, from);
        QCOMPARE(events.size(), 1);
        const Event &event = events.first();
        QCOMPARE(event.summary, name + QStringLiteral("'s birthday"));
        QCOMPARE(event.description, email);
        QVERIFY(event.allDay);
        QCOMPARE(event.start, birthdate);
        // The end is one day after the start, so each event covers exactly the birthday.
        QCOMPARE(event.end, birthdate.addDays(1));
        QFETCH(QList<QDate>, occurrences);
        // An empty list from the data is filled here with the birth date's month and day in each
        // year from 2027 on; a 29 February birth date would give invalid dates in common years,
        // which is why that row lists its dates.
        for (int year = from.year(); occurrences.size() < 10; ++year)
            occurrences.append(QDate(year, birthdate.month(), birthdate.day()));
        QCOMPARE(event.occurrences, occurrences);
    }

    // A birthday without a year: a yearly event from 2000 on, a leap year, never from 1604; its
    // summary names no age, and it is an event of its own beside a person of the same name born
    // on the same day of a known year.
    void withoutYear_data()
    {
        QTest::addColumn<QDate>("birthdate"); // kept in 1604
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QList<QDate>>("occurrences"); // 2025 to 2030
        QTest::newRow("12 April") << QDate(1604, 4, 12) << QDate(2000, 4, 12)
                                  << QList<QDate>{QDate(2025, 4, 12), QDate(2026, 4, 12), QDate(2027, 4, 12),
                                                  QDate(2028, 4, 12), QDate(2029, 4, 12), QDate(2030, 4, 12)};
        QTest::newRow("29 February") << QDate(1604, 2, 29) << QDate(2000, 2, 29)
                                     << QList<QDate>{QDate(2025, 2, 28), QDate(2026, 2, 28), QDate(2027, 2, 28),
                                                     QDate(2028, 2, 29), QDate(2029, 2, 28), QDate(2030, 2, 28)};
        QTest::newRow("new year's eve") << QDate(1604, 12, 31) << QDate(2000, 12, 31)
                                        << QList<QDate>{QDate(2025, 12, 31), QDate(2026, 12, 31), QDate(2027, 12, 31),
                                                        QDate(2028, 12, 31), QDate(2029, 12, 31), QDate(2030, 12, 31)};
    }

    void withoutYear()
    {
        QFETCH(QDate, birthdate);
        QFETCH(QDate, start);
        QFETCH(QList<QDate>, occurrences);
        // The second person has the same name and day but a known year, to show that the year-less
        // person is a separate event.
        const PeopleList people{Person(QStringLiteral("Olle"), QString(), DateValues::fromDate(birthdate)),
                                Person(QStringLiteral("Olle"), QString(),
                                       DateValues::encode(1988, birthdate.month(), birthdate.day()))};
        const QList<Event> events = eventsOf(exported(people), QDate(2025, 1, 1));
        QCOMPARE(events.size(), 2);
        const Event &event = events.first();
        QVERIFY(event.allDay);
        QCOMPARE(event.start, start);
        QCOMPARE(event.end, start.addDays(1));
        QCOMPARE(event.summary, QStringLiteral("Olle's birthday"));
        // Only the first six of the up to ten collected occurrences are compared.
        QCOMPARE(event.occurrences.mid(0, 6), occurrences);
        QVERIFY(event.uid != events.at(1).uid);
    }

    // A second export names the same events: a calendar replaces them instead of adding them again.
    void uidsStableAcrossExports()
    {
        const PeopleList people{Person(QStringLiteral("Anna Berg"), QString(), DateValues::encode(1980, 3, 7)),
                                Person(QStringLiteral("Anna Berg"), QString(), DateValues::encode(1981, 3, 7)),
                                Person(QStringLiteral("Anna Bergh"), QString(), DateValues::encode(1980, 3, 7)),
                                Person(QStringLiteral("Per Ek"), QStringLiteral("per@example.se"),
                                       DateValues::encode(1960, 2, 29))};
        const QByteArray first = exported(people);
        m_clock.fixToday(QDate(2027, 6, 1));
        PeopleList later = people;
        later[3].email = QStringLiteral("per.ek@example.se"); // the address is no part of the identity
        std::reverse(later.begin(), later.end());
        const QByteArray second = exported(later);
        // A moved clock, a changed address and a reversed order make the second file differ in
        // bytes, so equal UIDs can come only from each person's identity.
        QVERIFY(first != second);

        QStringList firstUids;
        for (const Event &event : eventsOf(first, QDate(2027, 1, 1)))
            firstUids.append(event.uid);
        QStringList secondUids;
        // prepend undoes the reversal, so the two lists compare position by position.
        for (const Event &event : eventsOf(second, QDate(2027, 1, 1)))
            secondUids.prepend(event.uid);
        QCOMPARE(firstUids.size(), 4);
        QCOMPARE(secondUids, firstUids);
        // Another name or another date is another event.
        QCOMPARE(QSet<QString>(firstUids.begin(), firstUids.end()).size(), 4);
    }

    // Persons who share a name and a birth date are events of their own: a calendar keeps one
    // event per identity. The first of them keeps the identity a lone person of that name has.
    void sameNameAndDateAreEventsOfTheirOwn()
    {
        const DateValue birthdate = DateValues::encode(1980, 3, 7);
        const QList<Event> alone = eventsOf(exported({Person(QStringLiteral("Anna"), QString(), birthdate)}),
                                            QDate(2027, 1, 1));
        const QList<Event> events = eventsOf(exported({Person(QStringLiteral("Anna"), QStringLiteral("a@example.org"), birthdate),
                                                       Person(QStringLiteral("Bo"), QString(), birthdate),
                                                       Person(QStringLiteral("Anna"), QStringLiteral("b@example.org"), birthdate),
                                                       Person(QStringLiteral("Anna"), QString(), birthdate)}),
                                             QDate(2027, 1, 1));
        QCOMPARE(alone.size(), 1);
        QCOMPARE(events.size(), 4);
        QStringList uids;
        for (const Event &event : events)
            uids.append(event.uid);
        // Four distinct UIDs, although three of the persons share a name and a birth date.
        QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 4);
        // The first of the persons sharing name and date keeps the UID a lone person would get.
        QCOMPARE(uids.first(), alone.first().uid);
        // The third event carries the third person's address, so events follow the list's order.
        QCOMPARE(events.at(2).description, QStringLiteral("b@example.org"));
    }

    // However awkward the persons, and each of them twice, no two events of one export share an
    // identity.
    void noTwoEventsShareAnIdentity()
    {
        AwkwardPersons::Options options;
        options.today = m_clock.today();
        PeopleList people = AwkwardPersons::generate(options);
        // Appends a copy of each original, from the last to the first; i starts at the original
        // size, so the added copies are never copied again.
        for (std::size_t i = people.size(); i > 0; --i) {
            const Person again = std::as_const(people)[i - 1];
            people.push_back(again);
        }
        const QList<Event> events = eventsOf(exported(people), QDate(2027, 1, 1));
        // One event for each person, duplicates included.
        QCOMPARE(events.size(), qsizetype(people.size()));
        QSet<QString> uids;
        for (const Event &event : events)
            uids.insert(event.uid);
        QCOMPARE(uids.size(), events.size());
    }

    // An address book into a calendar: each event has its card's UID, so that a calendar that
    // shows the book's birthdays already does not show them twice; a card without one gets the
    // UID made from the name and birth date; no two events share one; a second export names the
    // same events.
    void cardUidsInTheCalendar_data()
    {
        QTest::addColumn<QByteArray>("cards"); // "name;YYYY-MM-DD;UID line" a card
        QTest::addColumn<QStringList>("uids");
        // The UID made for the first card's name and birth date in the rows below; it is compared
        // as given.
        const QString anna = QStringLiteral("65270f310b56a5875a36426d30e061f82a3ae981");
        QTest::newRow("each card's own") << QByteArray("Anna;1980-01-01;UID:u1\nBo;1975-05-05;UID:urn:uuid:2")
                                         << QStringList{"u1", "urn:uuid:2"};
        QTest::newRow("card without one") << QByteArray("Anna;1980-01-01;\nBo;1975-05-05;UID:b")
                                          << QStringList{anna + "@vornelle", "b"};
        // A UID already used gets -2 appended for the second card.
        QTest::newRow("one uid on two cards") << QByteArray("Anna;1980-01-01;UID:dup\nBo;1975-05-05;UID:dup")
                                              << QStringList{"dup", "dup-2"};
        // For two cards without UIDs and with the same name and date, the second made UID carries
        // -2 before its suffix.
        QTest::newRow("same name and date") << QByteArray("Anna;1980-01-01;\nAnna;1980-01-01;")
                                            << QStringList{anna + "@vornelle", anna + "-2@vornelle"};
        QTest::newRow("same name and date, one card's uid")
            << QByteArray("Anna;1980-01-01;\nAnna;1980-01-01;UID:c") << QStringList{anna + "@vornelle", "c"};
        // Outside input goes into the calendar as a text value that reads back as it was.
        QTest::newRow("separators") << QByteArray("Anna;1980-01-01;UID;VALUE=text:a\\,b\\;c\\\\d:e")
                                    << QStringList{"a,b;c\\d:e"};
    }

    void cardUidsInTheCalendar()
    {
        QFETCH(QByteArray, cards);
        QFETCH(QStringList, uids);
        QByteArray book;
        for (const QByteArray &card : cards.split('\n')) {
            const QList<QByteArray> fields = card.split(';');
            book += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + fields.at(0) + "\r\nBDAY:" + fields.at(1) + "\r\n";
            // The UID line may itself hold ';', so everything after the second field is joined
            // again; an empty rest means the card gets no UID line.
            const QByteArray uid = fields.mid(2).join(';');
            if (!uid.isEmpty())
                book += uid + "\r\n";
            book += "END:VCARD\r\n";
        }
        const QString bookName = m_dir.filePath(QStringLiteral("book.vcf"));
        QVERIFY(TestSupport::writeFile(bookName, book));
        // Reads the book as vCard and writes it as a calendar through a fresh module, returning
        // the UIDs; any failure returns an empty list, which fails the comparison.
        const auto exportedUids = [&]() {
            NeutralListFileServices moduleServices(m_languages, m_messenger);
            ListFileModule module(m_languages, m_messenger, moduleServices.services());
            QString name = bookName;
            QStringList found;
            if (module.openListFile(ListFileKind::Vcard, name, ListFileAccess::Read) != ListFileResult::Success
                || !module.readPeople(name, false))
                return found;
            name = m_dir.filePath(QStringLiteral("book.ics"));
            if (module.openListFile(ListFileKind::Icalendar, name, ListFileAccess::Write) != ListFileResult::Success
                || !module.writePeople())
                return found;
            for (const Event &event : eventsOf(TestSupport::readFile(name), QDate(2027, 1, 1)))
                found.append(event.uid);
            return found;
        };
        QCOMPARE(exportedUids(), uids);
        // A later day must give the same UIDs.
        m_clock.fixToday(QDate(2027, 6, 1));
        QCOMPARE(exportedUids(), uids);
    }

    void summaryInTheLanguageInUse()
    {
        // Language 1 is switched back before any comparison, so a failed check cannot leave it set
        // for later tests.
        m_languages.setLanguage(1, m_messenger);
        const QList<Event> events =
            eventsOf(exported({Person(QStringLiteral("Åsa"), QString(), DateValues::encode(1975, 3, 12))}),
                     QDate(2027, 1, 1));
        m_languages.setLanguage(0, m_messenger);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().summary, QStringLiteral("Åsa fyller år"));
    }

    void emptyListIsAnEmptyCalendar()
    {
        // An empty list still produces a complete calendar, with no events in it.
        const QByteArray text = exported({});
        QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(!text.contains("VEVENT"));
    }

    // Through the module: written atomically, and never read as a list.
    void writtenButNeverRead()
    {
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString name = m_dir.filePath(QStringLiteral("birthdays.ics"));
        QCOMPARE(module.openListFile(ListFileKind::Icalendar, name, ListFileAccess::Write), ListFileResult::Success);
        module.setPeople({Person(QStringLiteral("Anna"), QString(), DateValues::encode(1980, 3, 7))});
        QVERIFY(module.writePeople());
        QCOMPARE(eventsOf(TestSupport::readFile(name), QDate(2027, 1, 1)).size(), 1);

        // Opening a calendar for reading fails and clears the name that was passed in.
        QCOMPARE(module.openListFile(ListFileKind::Icalendar, name, ListFileAccess::Read), ListFileResult::Failure);
        QVERIFY(name.isEmpty());
        // init cleared the messenger, so this error is its only record.
        module.showReadError(m_messenger);
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.first().kind, MessageKind::Error);
        QVERIFY2(m_messenger.records.first().text.contains(QStringLiteral("is a calendar (iCalendar) file")),
                 qPrintable(m_messenger.records.first().text));
    }
};

QTEST_GUILESS_MAIN(tst_IcalendarListFormat)
#include "tst_IcalendarListFormat.moc"
