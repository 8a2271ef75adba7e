#include "files/XmlListSource.h"

#include "core/DebugLog.h"
#include "files/XmlListDocument.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 chunkSize = 1 << 20;

void toLowerAscii(QByteArray &bytes)
{
    for (char &c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

// Reads from the text as parsed: the file with `insertion` placed at `insertAt`.
class SplicedReader
{
public:
    SplicedReader(QFile &file, const XmlListSource::Scan &scan, qint64 fileSize)
        : m_file(file), m_scan(scan), m_fileSize(fileSize)
    {
    }

    // Bytes at `position` of the text; the file must be positioned to match.
    qint64 read(qint64 position, char *buffer, qint64 length)
    {
        const qint64 insertionEnd = m_scan.insertAt + m_scan.insertion.size();
        if (position < m_scan.insertAt) {
            return m_file.read(buffer, std::min(length, m_scan.insertAt - position));
        }
        if (position < insertionEnd) {
            const qint64 offset = position - m_scan.insertAt;
            const qint64 count = std::min(length, insertionEnd - position);
            std::memcpy(buffer, m_scan.insertion.constData() + offset, static_cast<size_t>(count));
            return count;
        }
        if (position - m_scan.insertion.size() >= m_fileSize)
            return 0;
        return m_file.read(buffer, length);
    }

private:
    QFile &m_file;
    const XmlListSource::Scan &m_scan;
    qint64 m_fileSize;
};
} // namespace

XmlListSource::XmlListSource(QString fileName) : m_fileName(std::move(fileName)) {}

bool XmlListSource::ScanText(QIODevice &in, Scan &scan)
{
    static const QByteArray w3c = QByteArrayLiteral("http://www.w3.org/");
    static const QByteArray schema = QByteArrayLiteral("schema");
    static const QByteArray xmlns = QByteArrayLiteral("xmlns");
    static const QByteArray docType = QByteArrayLiteral("<!doctype");
    static const QByteArray declarationEnd = QByteArrayLiteral("?>");
    static const QByteArray personTag = QByteArrayLiteral("<person");
    const qsizetype overlap = w3c.size() - 1; // the longest pattern, less one byte

    scan = Scan();
    bool seenW3c = false;
    bool seenSchema = false;
    bool seenXmlns = false;
    qint64 declarationEndAt = -1;
    QByteArray window; // the last `overlap` bytes of the previous chunk, then the new chunk
    qint64 windowStart = 0;
    QByteArray head;   // the file's first bytes, for a byte-order mark
    for (;;) {
        QByteArray chunk = in.read(chunkSize);
        if (chunk.isEmpty())
            break;
        if (head.size() < 3)
            head += chunk.left(3 - head.size());
        toLowerAscii(chunk);
        const qsizetype carried = window.size();
        window += chunk;
        // Counts a match only when it ends in the new bytes, so no match is seen twice.
        const auto endsInNew = [carried](qsizetype at, qsizetype length) { return at + length > carried; };
        seenW3c = seenW3c || window.contains(w3c);
        seenSchema = seenSchema || window.contains(schema);
        seenXmlns = seenXmlns || window.contains(xmlns);
        scan.hasDocType = scan.hasDocType || window.contains(docType);
        if (declarationEndAt < 0) {
            const qsizetype at = window.indexOf(declarationEnd);
            if (at >= 0)
                declarationEndAt = windowStart + at;
        }
        for (qsizetype at = window.indexOf(personTag); at >= 0; at = window.indexOf(personTag, at + 1)) {
            if (endsInNew(at, personTag.size()))
                ++scan.personTags;
        }
        const qsizetype keep = std::min<qsizetype>(overlap, window.size());
        windowStart += window.size() - keep;
        window = window.right(keep);
    }
    if (auto *file = qobject_cast<QFileDevice *>(&in); file && file->error() != QFileDevice::NoError)
        return false;
    scan.schemaDocument = seenW3c && seenSchema && seenXmlns;
    if (scan.hasDocType)
        return true;

    DEBUG_LOG(QStringLiteral("Add DOCTYPE element since it's not included"));
    const QByteArray block = XmlListDocument::DocTypeBlock();
    if (declarationEndAt < 0) {
        scan.insertAt = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        scan.insertion = block + "\r\n";
        return true;
    }
    scan.insertAt = declarationEndAt + 2;
    if (!in.seek(scan.insertAt))
        return false;
    if (in.peek(2) == "\r\n") {
        scan.insertAt += 2;
        scan.insertion = block + "\r\n";
    } else {
        scan.insertion = "\r\n" + block + "\r\n";
    }
    return true;
}

bool XmlListSource::Open()
{
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_fileSize = m_file.size();
    if (!ScanText(m_file, m_scan) || !m_file.seek(0))
        return false;
    m_scan.fileSize = m_fileSize;
    m_position = 0;
    return true;
}

int XmlListSource::Read(char *buffer, int length)
{
    SplicedReader reader(m_file, m_scan, m_fileSize);
    const qint64 count = reader.read(m_position, buffer, length);
    if (count < 0)
        return -1;
    m_position += count;
    return static_cast<int>(count);
}

QString XmlListSource::LineText(int lineNumber, int maxCharacters) const
{
    QFile file(m_fileName);
    if (lineNumber < 1 || !file.open(QIODevice::ReadOnly))
        return QString();
    SplicedReader reader(file, m_scan, file.size());
    QByteArray line;
    int currentLine = 1;
    qint64 position = 0;
    QByteArray buffer(static_cast<qsizetype>(chunkSize), Qt::Uninitialized);
    const qsizetype maxBytes = static_cast<qsizetype>(maxCharacters) * 4;
    for (;;) {
        const qint64 count = reader.read(position, buffer.data(), buffer.size());
        if (count <= 0)
            break;
        position += count;
        for (qint64 i = 0; i < count; ++i) {
            const char c = buffer.at(i);
            if (c == '\n') {
                if (currentLine == lineNumber)
                    return QString::fromUtf8(line).left(maxCharacters).remove(QLatin1Char('\r'));
                ++currentLine;
            } else if (currentLine == lineNumber && line.size() < maxBytes) {
                line += c;
            }
        }
    }
    return QString::fromUtf8(line).left(maxCharacters).remove(QLatin1Char('\r'));
}
