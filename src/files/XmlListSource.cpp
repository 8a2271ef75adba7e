/*
 * Passes an XML list file to the parser through read, byte for byte, with a document type block
 * spliced in where open found none. open must run first: it turns a UTF-16 file into UTF-8 held in
 * memory, scans for a document type with a look-out of its own, and rewinds. Each byte the parser
 * reads through fileRead also passes the member look-out once, and isSchemaDocument relies on
 * that. fileLine and lineText lead parser line numbers back to the user's file.
 */
#include "files/XmlListSource.h"

#include "core/DebugLog.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "files/XmlListDocument.h"

#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <cstring>

namespace {
// Files are read and scanned in chunks of 1 << 18 = 262144 bytes.
constexpr qint64 chunkSize = 1 << 18;

// Kept in lower case, since the text is lowered byte by byte before comparing, and ordered as the
// Lookout enumerators W3c, Schema, Xmlns, DocType.
constexpr std::string_view patterns[] = {"http://www.w3.org/", "schema", "xmlns", "<!doctype"};
// The character each pattern is looked for by: for the address and the document type one that a
// list hardly holds, so that memchr passes over most of a large list.
constexpr std::size_t anchors[] = {4, 0, 0, 1};
// The 18 bytes of the address, the longest pattern; a chunk border carries one byte fewer.
constexpr qsizetype longestPattern = 18;

// Lowers only A to Z: for any byte below 'A' the unsigned difference wraps to a large value. So
// 'Z' gives 25 and becomes 'z', while '@' or any byte from 0x80 stays as it is.
char lowered(char c)
{
    return static_cast<unsigned>(static_cast<unsigned char>(c) - 'A') < 26u ? static_cast<char>(c | 0x20) : c;
}

const char *findByte(const char *from, const char *end, char c)
{
    return from < end ? static_cast<const char *>(std::memchr(from, c, static_cast<std::size_t>(end - from))) : nullptr;
}

// Searches with memchr for the anchor byte, first in lower and then in upper case, and compares
// the whole pattern around each hit. The colon of the address and the exclamation mark of the
// document type have no case, so only one pass runs.
bool containsPattern(int index, std::string_view text)
{
    const std::string_view pattern = patterns[index];
    const std::size_t anchor = anchors[index];
    const char lower = pattern[anchor];
    const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 0x20) : lower;
    const char *end = text.data() + text.size();
    const auto matchesAround = [&](const char *at) {
        const char *start = at - anchor;
        // A hit too near either end cannot hold the whole pattern; matches across a border are
        // left to the look-out's window.
        if (start < text.data() || static_cast<std::size_t>(end - start) < pattern.size())
            return false;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (lowered(start[i]) != pattern[i])
                return false;
        }
        return true;
    };
    for (const char c : {lower, upper}) {
        for (const char *at = findByte(text.data(), end, c); at; at = findByte(at + 1, end, c)) {
            if (matchesAround(at))
                return true;
        }
        if (upper == lower)
            break;
    }
    return false;
}
} // namespace

// Once seen, a pattern is not searched again. The window joins the carried last 17 bytes with the
// first 17 of the chunk, so an 18-byte pattern split at any point of the border lies wholly in it.
// After a chunk shorter than 17 bytes, the window keeps its own last 17 bytes.
void XmlListSource::Lookout::feed(const char *data, qsizetype length)
{
    // A pattern across the border: the carried end of the last chunk and the start of this one.
    m_window.append(data, std::min(length, longestPattern - 1));
    const std::string_view text(data, static_cast<std::size_t>(length));
    for (const int pattern : m_patterns) {
        if (!m_seen[pattern])
            m_seen[pattern] = containsPattern(pattern, std::string_view(m_window.constData(), m_window.size()))
                              || containsPattern(pattern, text);
    }
    // What the next chunk may continue.
    if (length >= longestPattern - 1)
        m_window = QByteArray(data + length - (longestPattern - 1), longestPattern - 1);
    else
        m_window = m_window.right(longestPattern - 1);
}

XmlListSource::XmlListSource(QString fileName) : m_fileName(std::move(fileName)) {}

qint64 XmlListSource::sourceRead(char *buffer, qint64 length)
{
    if (!m_transcoded)
        return m_file.read(buffer, length);
    const qint64 count = std::min<qint64>(length, m_utf8.size() - m_utf8At);
    std::memcpy(buffer, m_utf8.constData() + m_utf8At, static_cast<size_t>(count));
    m_utf8At += count;
    return count;
}

// Refills one chunk-sized buffer only when the parser's small reads have drained it, so the
// look-out sees each chunk exactly once. At the end the refill is empty and 0 comes back; a read
// error empties the buffer and gives -1.
qint64 XmlListSource::fileRead(char *buffer, qint64 length)
{
    if (m_bufferAt >= m_buffer.size()) {
        m_buffer.resize(chunkSize);
        const qint64 count = sourceRead(m_buffer.data(), chunkSize);
        if (count < 0) {
            m_buffer.clear();
            return -1;
        }
        m_buffer.truncate(count);
        m_bufferAt = 0;
        m_lookout.feed(m_buffer.constData(), count);
    }
    const qint64 count = std::min<qint64>(length, m_buffer.size() - m_bufferAt);
    std::memcpy(buffer, m_buffer.constData() + m_bufferAt, static_cast<size_t>(count));
    m_bufferAt += count;
    return count;
}

bool XmlListSource::open()
{
    m_file.setFileName(m_fileName);
    if (RegularFile::open(m_file, QIODevice::Unbuffered) != RegularFile::Opening::Opened)
        return false;
    m_fileSize = m_file.size();

    // UTF-16 (known by its byte-order mark) is read whole and becomes UTF-8, without the mark.
    const QByteArray mark = m_file.peek(2);
    if (mark == "\xFF\xFE" || mark == "\xFE\xFF") {
        const QByteArray bytes = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError)
            return false;
        QStringDecoder decoder(QStringConverter::Utf16);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return false;
        m_utf8 = text.toUtf8();
        m_transcoded = true;
        m_fileSize = m_utf8.size();
    }

    // A block belongs before the document element, so the start of a document that has one shows
    // it; only a start without one needs the look through the whole text.
    QByteArray start(chunkSize, Qt::Uninitialized);
    start.truncate(std::max<qint64>(0, sourceRead(start.data(), chunkSize)));
    // Uses a look-out of its own, since these bytes are read again after the rewind and must reach
    // the member look-out only when the parser reads them.
    Lookout startLookout({Lookout::DocType});
    startLookout.feed(start.constData(), start.size());
    m_hasDocType = startLookout.seen(Lookout::DocType);
    if (!m_hasDocType && start.size() < m_fileSize) {
        QByteArray chunk(chunkSize, Qt::Uninitialized);
        for (qint64 count; !m_hasDocType && (count = sourceRead(chunk.data(), chunkSize)) > 0;) {
            startLookout.feed(chunk.constData(), count);
            m_hasDocType = startLookout.seen(Lookout::DocType);
        }
    }
    m_utf8At = 0;
    if (!m_transcoded && !m_file.seek(0))
        return false;
    if (m_hasDocType)
        return true;

    DEBUG_LOG(QStringLiteral("Add DOCTYPE element since it's not included"));
    const QByteArray block = XmlListDocument::docTypeBlock();
    const qsizetype declarationEnd = start.indexOf("?>");
    if (declarationEnd < 0) {
        // Directly at the start; a byte-order mark stays in front.
        m_insertAt = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        m_insertion = block + "\r\n";
    } else if (start.mid(declarationEnd + 2, 2) == "\r\n") {
        m_insertAt = declarationEnd + 4;
        m_insertion = block + "\r\n";
    } else {
        m_insertAt = declarationEnd + 2;
        m_insertion = "\r\n" + block + "\r\n";
    }
    // The inserted lines are the block's own line feeds plus the one or two added with it.
    m_insertLine = 1 + static_cast<int>(start.left(m_insertAt).count('\n'));
    m_insertedLines = static_cast<int>(m_insertion.count('\n'));
    return true;
}

int XmlListSource::fileLine(int parsedLine) const
{
    if (parsedLine <= m_insertLine)
        return parsedLine;
    return std::max(m_insertLine, parsedLine - m_insertedLines);
}

// Serves three ranges of m_position: the file bytes before m_insertAt, then the insertion, then
// the rest of the file. A read stops at a range border and the parser asks again. The inserted
// bytes bypass fileRead, so the look-out never sees them.
int XmlListSource::read(char *buffer, int length)
{
    qint64 count = 0;
    const qint64 insertionEnd = m_insertAt + m_insertion.size();
    if (!m_insertion.isEmpty() && m_position < m_insertAt) {
        count = fileRead(buffer, std::min<qint64>(length, m_insertAt - m_position));
    } else if (!m_insertion.isEmpty() && m_position < insertionEnd) {
        count = std::min<qint64>(length, insertionEnd - m_position);
        std::memcpy(buffer, m_insertion.constData() + (m_position - m_insertAt), static_cast<size_t>(count));
    } else {
        count = fileRead(buffer, length);
    }
    if (count < 0)
        return -1;
    m_position += count;
    return static_cast<int>(count);
}

// Dropping the rest of the buffer loses nothing for the look-out, which saw those bytes when the
// buffer was filled; the loop then reads on to the end or an error.
void XmlListSource::readToEnd()
{
    m_bufferAt = m_buffer.size();
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    while (fileRead(chunk.data(), chunkSize) > 0) {
    }
}

// The second pass reads through a QFile of its own, leaving m_file untouched, or scans the held
// UTF-8 text.
bool XmlListSource::isSchemaDocument() const
{
    if (!m_lookout.seen(Lookout::W3c))
        return false;
    // Only a text that names the address is looked through again for the other two marks.
    Lookout marks({Lookout::Schema, Lookout::Xmlns});
    if (m_transcoded) {
        marks.feed(m_utf8.constData(), m_utf8.size());
    } else {
        QFile file(m_fileName);
        if (RegularFile::open(file) != RegularFile::Opening::Opened)
            return false;
        QByteArray chunk(chunkSize, Qt::Uninitialized);
        for (qint64 count; (count = file.read(chunk.data(), chunkSize)) > 0;)
            marks.feed(chunk.constData(), count);
    }
    return marks.seen(Lookout::Schema) && marks.seen(Lookout::Xmlns);
}

// Counts line feeds from the start, collects the wanted line's bytes and stops reading at its
// feed; a number past the end gives an empty string. Four bytes a character is the longest UTF-8
// form, so the cut to maxCharacters falls on characters. Every carriage return is removed, so a
// CRLF end shows no control character.
QString XmlListSource::lineText(int lineNumber, int maxCharacters) const
{
    QFile file(m_fileName);
    if (lineNumber < 1 || (!m_transcoded && RegularFile::open(file) != RegularFile::Opening::Opened))
        return QString();
    QByteArray line;
    int currentLine = 1;
    const qsizetype maxBytes = static_cast<qsizetype>(maxCharacters) * 4;
    const auto scan = [&](const QByteArray &bytes) {
        for (const char c : bytes) {
            if (c == '\n') {
                if (currentLine == lineNumber)
                    return true;
                ++currentLine;
            } else if (currentLine == lineNumber && line.size() < maxBytes) {
                line += c;
            }
        }
        return false;
    };
    if (m_transcoded) {
        scan(m_utf8);
    } else {
        for (bool done = false; !done;) {
            const QByteArray chunk = file.read(chunkSize);
            done = chunk.isEmpty() || scan(chunk);
        }
    }
    return TextCodec::showControlCharacters(QString::fromUtf8(line).remove(QLatin1Char('\r')).left(maxCharacters));
}
