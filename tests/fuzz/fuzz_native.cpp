// Feeds arbitrary bytes to the native list reader: it must refuse or read, never crash or overread.
#include "files/NativeListFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    PeopleList people;
    qint64 count = 0;
    NativeListFormat::parse(bytes, people, false, count);
    NativeListFormat::parse(bytes, people, true, count);
    return 0;
}
