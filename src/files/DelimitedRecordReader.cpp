#include "files/DelimitedRecordReader.h"

#include "core/ByteWord.h"
#include "core/TextCodec.h"

#include <algorithm>

namespace {
constexpr char quote = '"';
constexpr char cr = '\r';
constexpr char lf = '\n';
constexpr qsizetype BlockSize = 1 << 20;

} // namespace

DelimitedRecordReader::DelimitedRecordReader(QIODevice &source, char separator)
    : m_source(source), m_separator(separator)
{
}

QByteArrayView DelimitedRecordReader::field(qsizetype index) const
{
    const Field &field = m_fields[static_cast<std::size_t>(index)];
    const QByteArray &bytes = field.unquoted ? m_unquoted : m_buffer;
    return QByteArrayView(bytes.constData() + field.offset, field.length);
}

bool DelimitedRecordReader::readRecord()
{
    if (m_tooLong || m_failed)
        return false;
    for (;;) {
        const qsizetype start = m_pos;
        switch (parseRecord()) {
        case Parse::Record:
            if (m_pos - start > MaxRecordBytes) {
                m_tooLong = true; // read whole all the same: its last block brought its end
                m_fields.clear();
                return false;
            }
            return true;
        case Parse::End:
            m_fields.clear();
            return false;
        case Parse::NeedMore:
            if (m_end - m_pos > MaxRecordBytes) {
                m_tooLong = true;
                m_recordLine = m_line;
                m_fields.clear();
                return false;
            }
            if (!fill()) {
                m_fields.clear();
                return false;
            }
            break;
        }
    }
}

bool DelimitedRecordReader::fill()
{
    // The record begun so far moves to the front; it is parsed again from its start.
    const qsizetype held = m_end - m_pos;
    if (m_pos > 0) {
        if (held > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, static_cast<size_t>(held));
        m_checked -= m_pos;
        m_pos = 0;
        m_end = held;
    }
    // Doubling, so that a long record is parsed again only a few times; no further than the limit.
    const qsizetype wanted = std::max(BlockSize, std::min(held, MaxRecordBytes + 1 - held));
    if (m_buffer.size() < held + wanted)
        m_buffer.resize(held + wanted);
    const qint64 got = m_source.read(m_buffer.data() + m_end, wanted);
    if (got < 0) {
        m_failed = true;
        return false;
    }
    m_end += got;
    m_atEnd = got == 0;
    checkUtf8(m_atEnd);
    return true;
}

void DelimitedRecordReader::checkUtf8(bool atEnd)
{
    if (!m_utf8)
        return;
    const QByteArrayView unchecked(m_buffer.constData() + m_checked, m_end - m_checked);
    const qsizetype valid = TextCodec::validUtf8Prefix(unchecked);
    m_checked += valid;
    // What is left is a sequence the next block may complete, unless it is already wrong.
    const qsizetype rest = m_end - m_checked;
    if (rest > 0 && (atEnd || rest >= 4 || !TextCodec::isUtf8SequenceStart(unchecked.sliced(valid))))
        m_utf8 = false;
}

DelimitedRecordReader::Parse DelimitedRecordReader::parseRecord()
{
    m_fields.clear();
    if (!m_unquoted.isEmpty())
        m_unquoted.resize(0);
    const char *data = m_buffer.constData();
    const qsizetype end = m_end;
    qsizetype pos = m_pos;
    int line = m_line;
    if (pos >= end)
        return m_atEnd ? Parse::End : Parse::NeedMore;
    // Most bytes matter to none of the rules below: they are passed eight at a time, as long as
    // none of the eight is a line end (or the separator, where it ends a field).
    const auto separator = static_cast<unsigned char>(m_separator);
    const auto passWords = [data, separator](qsizetype from, qsizetype to, bool separatorEnds) {
        for (; from + 8 <= to; from += 8) {
            const quint64 word = ByteWord::load(data + from);
            if ((separatorEnds && ByteWord::holdsByte(word, separator)) || ByteWord::holdsByte(word, cr)
                || ByteWord::holdsByte(word, lf))
                break;
        }
        return from;
    };
    // A stretch of the buffer is one field as it stands; a field made of several is rebuilt.
    const auto plainEnd = [&](qsizetype from) {
        from = passWords(from, end, true);
        while (from < end) {
            const char c = data[from];
            if (c == m_separator || c == cr || c == lf)
                break;
            ++from;
        }
        return from;
    };
    for (;;) {
        Field field{pos, 0, false};
        if (data[pos] == quote) {
            // From just after the opening quote to just after the closing one; a doubled quote is
            // one quote of the text, and then the field is rebuilt in m_unquoted.
            const qsizetype rebuiltStart = m_unquoted.size();
            bool rebuilt = false;
            qsizetype at = pos + 1;
            qsizetype stretchStart = at;
            qsizetype stretchEnd = end; // never closed: the field runs to the end
            for (;;) {
                const void *found = std::memchr(data + at, quote, static_cast<size_t>(end - at));
                const qsizetype close = found ? static_cast<const char *>(found) - data : end;
                // A line break inside quotes is text; CR LF counts as one line end.
                for (qsizetype i = passWords(at, close, false); i < close; ++i) {
                    const char c = data[i];
                    if (c == lf) {
                        ++line;
                    } else if (c == cr) {
                        if (i + 1 == end && !m_atEnd)
                            return Parse::NeedMore; // an LF may follow
                        if (i + 1 == end || data[i + 1] != lf)
                            ++line;
                    }
                }
                if (close == end) {
                    if (!m_atEnd)
                        return Parse::NeedMore;
                    at = end;
                    break;
                }
                if (close + 1 == end && !m_atEnd)
                    return Parse::NeedMore; // the quote may be doubled
                if (close + 1 < end && data[close + 1] == quote) {
                    m_unquoted.append(data + stretchStart, close + 1 - stretchStart);
                    rebuilt = true;
                    at = close + 2;
                    stretchStart = at;
                    continue;
                }
                stretchEnd = close;
                at = close + 1;
                break;
            }
            const qsizetype after = plainEnd(at);
            if (after == end && !m_atEnd)
                return Parse::NeedMore;
            if (!rebuilt && after == at) {
                field = {stretchStart, stretchEnd - stretchStart, false};
            } else {
                // Text after the closing quote belongs to the field.
                m_unquoted.append(data + stretchStart, stretchEnd - stretchStart);
                m_unquoted.append(data + at, after - at);
                field = {rebuiltStart, m_unquoted.size() - rebuiltStart, true};
            }
            pos = after;
        } else {
            const qsizetype after = plainEnd(pos);
            if (after == end && !m_atEnd)
                return Parse::NeedMore;
            field = {pos, after - pos, false};
            pos = after;
        }
        m_fields.push_back(field);
        if (pos == end)
            break;
        if (data[pos] == m_separator) {
            ++pos;
            if (pos == end) {
                if (!m_atEnd)
                    return Parse::NeedMore;
                m_fields.push_back({pos, 0, false}); // a separator at the very end still opens an empty field
                break;
            }
            continue;
        }
        // The line end closes the record.
        if (data[pos] == cr && pos + 1 == end && !m_atEnd)
            return Parse::NeedMore; // an LF may follow
        if (data[pos] == cr && pos + 1 < end && data[pos + 1] == lf)
            ++pos;
        ++pos;
        ++line;
        break;
    }
    m_recordLine = m_line;
    m_pos = pos;
    m_line = line;
    return Parse::Record;
}
