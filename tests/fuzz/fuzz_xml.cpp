// Feeds arbitrary bytes to the XML list reader: it must read or refuse with an error, never crash,
// read outside the document, or grow without bound.
#include "core/RecordingMessenger.h"
#include "files/XmlListReader.h"
#include "languages/Languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Languages languages;
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_xml_%1.xml").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    RecordingMessenger messenger;
    const XmlListReader reader(
        languages, messenger,
        [](const QString &text) {
            const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            return date.isValid() ? DateValues::fromDate(date) : NoDate;
        },
        DateValues::fromDate(QDate(2026, 12, 14)));
    const XmlListReader::Result result = reader.read(path);
    // A refused document gives an error and no persons; a read one gives persons (kept or left
    // out for their birth dates) and no error.
    const bool anybody = !result.people.empty() || !result.rejected.isEmpty();
    if (result.error.isEmpty() != anybody || (!result.error.isEmpty() && !result.rejected.isEmpty()))
        std::abort();
    return 0;
}
