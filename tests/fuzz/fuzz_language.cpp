// Feeds arbitrary bytes to the language-file readers and the text expansion: they must read or
// refuse, never crash or overread.
#include "core/TextCodec.h"
#include "languages/LanguageTable.h"
#include "languages/Languages.h"
#include "languages/QuickIni.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        TextCodec::decode8Bit(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QuickIni ini(text);
    for (const QString &section : ini.sectionNames())
        ini.keyNames(section);
    const LanguageTable table = LanguageTable::fromText(text);
    for (const QString &key : table.keys())
        Languages::formatText(table.text(key), {QStringLiteral("a"), QStringLiteral("b")});
    return 0;
}
