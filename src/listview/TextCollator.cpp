#include "listview/TextCollator.h"

#include <unicode/ucol.h>

TextCollator::TextCollator(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // The default strength (tertiary) tells upper from lower case.
    m_collator = ucol_open(locale.name().toLatin1().constData(), &status);
    if (U_FAILURE(status) && m_collator) {
        ucol_close(m_collator);
        m_collator = nullptr;
    }
    m_buffer.resize(256);
}

TextCollator::~TextCollator()
{
    if (m_collator)
        ucol_close(m_collator);
}

void TextCollator::appendKey(QStringView text, std::string &out) const
{
    if (!m_collator) {
        // Without a collator: the UTF-16 code units, high byte first.
        for (const QChar c : text) {
            out.push_back(static_cast<char>(c.unicode() >> 8));
            out.push_back(static_cast<char>(c.unicode() & 0xff));
        }
        return;
    }
    const auto source = reinterpret_cast<const UChar *>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    int32_t size = ucol_getSortKey(m_collator, source, length, m_buffer.data(), static_cast<int32_t>(m_buffer.size()));
    if (size > static_cast<int32_t>(m_buffer.size())) {
        m_buffer.resize(static_cast<std::size_t>(size));
        size = ucol_getSortKey(m_collator, source, length, m_buffer.data(), size);
    }
    // The key ends with a zero byte, which the byte order does not need.
    if (size > 0)
        out.append(reinterpret_cast<const char *>(m_buffer.data()), static_cast<std::size_t>(size - 1));
}

int TextCollator::compare(QStringView a, QStringView b) const
{
    if (!m_collator) {
        const int result = a.compare(b);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    // Stops at the first difference, without building keys; the order is the keys' order.
    const UCollationResult result =
        ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a.utf16()), static_cast<int32_t>(a.size()),
                     reinterpret_cast<const UChar *>(b.utf16()), static_cast<int32_t>(b.size()));
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}
