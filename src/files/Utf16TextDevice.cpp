/*
 * Converts a UTF-16 source into UTF-8 while it is read. readData hands out the bytes in
 * m_converted and calls convertBlock whenever they run out. convertBlock reads the next block
 * after any bytes kept from the previous one, converts every complete code unit or surrogate pair,
 * and moves the unfinished tail to the front of m_block. An error is permanent: once m_error is
 * set, no more of the source is read.
 */
#include "files/Utf16TextDevice.h"

#include <algorithm>
#include <cstring>

namespace {
// 256 KiB per read from the source. m_block is allocated once at this size and never grows.
constexpr qsizetype BlockSize = 1 << 18;

void appendUtf8(QByteArray &out, char32_t code)
{
    // Standard UTF-8 encoding by range. For example, U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3,
    // giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9.
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}
} // namespace

Utf16TextDevice::Utf16TextDevice(QIODevice &source, bool bigEndian)
    : m_source(source), m_bigEndian(bigEndian), m_block(BlockSize, Qt::Uninitialized)
{
    // Unbuffered, so every read reaches readData and no second copy of the converted text is kept.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool Utf16TextDevice::convertBlock()
{
    m_converted.resize(0);
    m_convertedPos = 0;
    // New bytes go after the kept tail, so the kept bytes plus the new bytes never exceed
    // BlockSize.
    const qint64 got = m_source.read(m_block.data() + m_blockLeft, BlockSize - m_blockLeft);
    if (got < 0) {
        m_error = true;
        return false;
    }
    if (got == 0) {
        m_error = m_blockLeft > 0; // a character the text never finished
        return false;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_block.constData());
    const qsizetype size = m_blockLeft + got;
    const auto unit = [&](qsizetype at) -> char16_t {
        // Example: the bytes 0x00 0x41 give U+0041 when big-endian, but 0x4100 when little-endian.
        return m_bigEndian ? char16_t(bytes[at] << 8 | bytes[at + 1]) : char16_t(bytes[at + 1] << 8 | bytes[at]);
    };
    qsizetype at = 0;
    while (at + 2 <= size) {
        const char16_t first = unit(at);
        if (first >= 0xD800 && first <= 0xDBFF) {
            if (at + 4 > size)
                break; // the low surrogate is in the next block
            const char16_t second = unit(at + 2);
            if (second < 0xDC00 || second > 0xDFFF) {
                m_error = true;
                return false;
            }
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600. That
            // takes four UTF-8 bytes.
            appendUtf8(m_converted, 0x10000 + ((char32_t(first) - 0xD800) << 10) + (second - 0xDC00));
            at += 4;
        } else if (first >= 0xDC00 && first <= 0xDFFF) {
            m_error = true;
            return false;
        } else {
            appendUtf8(m_converted, first);
            at += 2;
        }
    }
    // The tail holds 0 to 3 bytes: an odd byte, a high surrogate, or a high surrogate followed by
    // an odd byte.
    m_blockLeft = size - at;
    std::memmove(m_block.data(), m_block.constData() + at, static_cast<size_t>(m_blockLeft));
    return true;
}

qint64 Utf16TextDevice::readData(char *data, qint64 maxSize)
{
    qint64 given = 0;
    while (given < maxSize) {
        if (m_convertedPos == m_converted.size()) {
            if (m_error || !convertBlock())
                break;
            // A block can convert to nothing (a single byte, for example). The loop then reads
            // again instead of reporting the end.
            continue;
        }
        const qint64 count = std::min<qint64>(maxSize - given, m_converted.size() - m_convertedPos);
        std::memcpy(data + given, m_converted.constData() + m_convertedPos, static_cast<size_t>(count));
        given += count;
        m_convertedPos += count;
    }
    // Bytes converted before an error are still returned. The error shows as -1 only on the next
    // call, when no bytes are left to give.
    return m_error && given == 0 ? -1 : given;
}
