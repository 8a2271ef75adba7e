// Feeds arbitrary bytes to the delimited-text reader of each separator: it must read them as lines
// of persons, never crash or overread. Every person read must write and read back unchanged.
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/DelimitedListFormat.h"
#include "languages/Languages.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Languages languages;
    static FormatSettings formats = [] {
        FormatSettings settings;
        settings.shortDateFormat = QStringLiteral("dd.mm.yyyy");
        settings.dateSeparator = QLatin1Char('.');
        return settings;
    }();
    static const Clock clock(QDate(2026, 12, 14));
    static bool calendarWarning = false;
    RecordingMessenger messenger;
    const DateText dateText(formats, clock, languages, messenger, calendarWarning);
    const ListFormatContext context{languages, messenger, formats, dateText, clock};

    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (int kind = ListFileKind::TabText; kind <= ListFileKind::CommaText; ++kind) {
        DelimitedListFormat format(kind, context);
        format.loadText(bytes);
        PeopleList people;
        qint64 count = 0;
        format.readPeople(people, false, count);

        // What was read survives a write and a read.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (!format.beginWriting(out, 2) || !format.writePeople(out, people, 2))
            std::abort();
        DelimitedListFormat again(kind, context);
        again.loadText(out.data());
        PeopleList reread;
        again.readPeople(reread, false, count);
        // Names with line breaks or the character 0 cannot stay on one line of text.
        bool comparable = true;
        for (const Person &person : people) {
            for (const QString &text : {person.name, person.email}) {
                if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
                    comparable = false;
            }
        }
        if (comparable && reread != people)
            std::abort();
    }
    return 0;
}
