// Feeds arbitrary bytes to the vCard reader: it must read them as cards or refuse them, never crash
// or overread. Every person read must write as a card and read back unchanged.
#include "files/VcardListFormat.h"
#include "files/VcardReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Texts a card cannot carry as they are: a lone carriage return becomes a line break, and broken
// UTF-16 cannot become UTF-8.
bool writesAsItIs(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && text.isValidUtf16();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const VcardReader::Result result = VcardReader::read(bytes);
    if (result.error != VcardReader::Error::None && !result.people.empty())
        std::abort();

    QByteArray written;
    bool comparable = true;
    for (const Person &person : result.people) {
        const std::optional<QByteArray> card = VcardListFormat::cardOf(person);
        if (!card)
            std::abort(); // every birth date read has a four-digit year
        written += *card;
        comparable = comparable && writesAsItIs(person.name) && writesAsItIs(person.email);
    }
    const VcardReader::Result again = VcardReader::read(written);
    if (comparable && again.people != result.people)
        std::abort();
    return 0;
}
