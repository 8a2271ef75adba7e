// Feeds arbitrary bytes to the delimited-text reader of each separator: it must read them as records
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
        if (reread != people)
            std::abort();
    }
    return 0;
}
