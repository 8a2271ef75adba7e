/*
 * Chooses per text between UTF-8 and Windows-1252 and decodes in one pass. Runs of ASCII are
 * skipped or copied eight bytes at a time through ByteWord, each non-ASCII lead is checked by
 * utf8Sequence, and the first invalid sequence sends the whole input to decodeWindows1252Into from
 * the start. validUtf8Prefix runs the same scan without writing anything. An output buffer of
 * bytes.size() characters is always enough: one-byte and Windows-1252 bytes give one unit each,
 * two- and three-byte sequences give one, and four-byte sequences give two.
 */
#include "core/TextCodec.h"

#include "core/ByteWord.h"

namespace TextCodec {
namespace {
// Windows-1252 differs from Latin-1 in 0x80..0x9F; the five undefined bytes map to themselves.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-8 sequence at p[i]: its length and code point, or 0 when the bytes there are not UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
inline int utf8Sequence(const unsigned char *p, qsizetype n, qsizetype i, char32_t &code)
{
    const unsigned char c = p[i];
    if (c < 0x80) {
        code = c;
        return 1;
    }
    int extra;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // leads from 0xF5 up are refused too.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        code = c & 0x07;
    } else {
        return 0;
    }
    // The whole sequence must fit: with n 5, i 3 and three extra bytes, i+extra is 6, so a
    // sequence cut off at the end is invalid.
    if (i + extra >= n)
        return 0;
    for (int k = 1; k <= extra; ++k) {
        if (!isContinuation(p[i + k]))
            return 0;
        code = (code << 6) | (p[i + k] & 0x3F);
    }
    // Overlong three- and four-byte forms show up only after decoding: E0 80 80 decodes to 0,
    // which is below 0x800.
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF
        || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return extra + 1;
}
} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    return validUtf8Prefix(bytes) == bytes.size();
}

qsizetype validUtf8Prefix(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    char32_t code = 0;
    while (i < n) {
        while (i + 8 <= n && ByteWord::isAscii(ByteWord::load(p + i)))
            i += 8;
        if (i == n)
            break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8Sequence(p, n, i, code);
        // The offset of the bad sequence's first byte, so the valid prefix ends on a character
        // boundary.
        if (length == 0)
            return i;
        i += length;
    }
    return n;
}

bool isUtf8SequenceStart(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 3)
        return false;
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The full length the lead byte announces, or 0 for a byte that cannot lead a sequence.
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                   ? 4
                                                                                              : 0;
    // A complete or impossible sequence is not a start: lead 0xE2 announces 3 bytes, so 1 or 2
    // bytes qualify and 3 do not; with length 0 every size fails here.
    if (bytes.size() >= length)
        return false;
    for (qsizetype k = 1; k < bytes.size(); ++k) {
        if (!isContinuation(static_cast<unsigned char>(bytes[k])))
            return false;
    }
    return true;
}

void decodeWindows1252Into(QByteArrayView bytes, QChar *out)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Outside 0x80..0x9F a byte's value is already its code point.
        out[i] = (c >= 0x80 && c <= 0x9F) ? QChar(cp1252High[c - 0x80]) : QChar(c);
    }
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    decodeWindows1252Into(bytes, text.data());
    return text;
}

qsizetype decode8BitInto(QByteArrayView bytes, QChar *out)
{
    // One pass that checks and decodes; the first byte that is not UTF-8 sends the whole text to
    // Windows-1252. A byte order mark at the start stays a character of the text, as
    // QString::fromUtf8 keeps it.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    QChar *to = out;
    char32_t code = 0;
    while (i < n) {
        // Most text is ASCII: eight bytes at a time while none has its high bit set.
        while (i + 8 <= n && ByteWord::isAscii(ByteWord::load(p + i))) {
            for (int k = 0; k < 8; ++k)
                to[k] = QChar(p[i + k]);
            to += 8;
            i += 8;
        }
        if (i == n)
            break;
        if (p[i] < 0x80) {
            *to++ = QChar(p[i++]);
            continue;
        }
        const int length = utf8Sequence(p, n, i, code);
        if (length == 0) {
            // Decoding starts over at the first byte and overwrites the UTF-8 characters already
            // written, so the count returned is the byte count.
            decodeWindows1252Into(bytes, out);
            return n;
        }
        // Code points above U+FFFF need a surrogate pair, so four bytes give two QChars.
        if (code >= 0x10000) {
            *to++ = QChar(QChar::highSurrogate(code));
            *to++ = QChar(QChar::lowSurrogate(code));
        } else {
            *to++ = QChar(char16_t(code));
        }
        i += length;
    }
    return to - out;
}

QString decode8Bit(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    // The buffer holds one QChar per byte, and UTF-8 decoding may write fewer, so the unused tail
    // is cut off.
    text.truncate(decode8BitInto(bytes, text.data()));
    return text;
}

QByteArray cutAtCharacterBoundary(const QByteArray &utf8, qsizetype maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype end = maxBytes;
    // Steps back from the first byte past the limit while it is a continuation byte, so a
    // character that straddles the limit is dropped whole: "a" C3 A9 with maxBytes 2 stops at the
    // lead C3 and keeps "a".
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    return utf8.left(end);
}
QString showControlCharacters(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Tab stays; other C0 codes, DEL and C1 codes become uppercase hex padded to two digits:
        // 0x1B gives \x1B and 0x85 gives \x85.
        if ((code < 0x20 && code != u'\t') || (code >= 0x7F && code <= 0x9F))
            shown += QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace TextCodec
