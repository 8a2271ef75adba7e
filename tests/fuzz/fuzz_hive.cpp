// The settings hive reader: any bytes give a hive or a clear error, and a hive written out reads
// back to the same text.
#include "settings/RegistryHive.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    RegistryHive hive;
    QString error;
    if (!RegistryHive::parse(bytes, hive, error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray written = hive.serialize();
    RegistryHive again;
    if (!RegistryHive::parse(written, again, error) || again.serialize() != written)
        std::abort();
    return 0;
}
