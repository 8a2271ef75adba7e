// Feeds arbitrary bytes to the INI reader (name-day files, update descriptions, language files):
// every input reads as some set of sections and keys, never a crash.
#include "core/IniFile.h"
#include "core/TextCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniFile file = IniFile::fromText(TextCodec::decode8Bit(bytes));
    for (const QString &section : file.sectionNames())
        for (const QString &key : file.keyNames(section))
            file.readString(section, key);
    file.readString(QStringLiteral("Names"), QStringLiteral("0101"));
    return 0;
}
