#include "files/DelimitedRecordReader.h"

namespace {
constexpr QChar quote = QLatin1Char('"');
constexpr QChar cr = QLatin1Char('\r');
constexpr QChar lf = QLatin1Char('\n');
} // namespace

DelimitedRecordReader::DelimitedRecordReader(QStringView text, QChar separator)
    : m_text(text), m_separator(separator)
{
}

bool DelimitedRecordReader::readRecord(QStringList &fields)
{
    fields.clear();
    if (m_pos >= m_text.size())
        return false;
    m_recordLine = m_line;
    const qsizetype size = m_text.size();
    for (;;) {
        QString field;
        if (m_text.at(m_pos) == quote) {
            ++m_pos;
            readQuoted(field);
        }
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const QChar c = m_text.at(m_pos);
            if (c == m_separator || c == cr || c == lf)
                break;
            ++m_pos;
        }
        field += m_text.sliced(start, m_pos - start);
        fields << field;
        if (m_pos == size)
            return true;
        if (m_text.at(m_pos) == m_separator) {
            ++m_pos;
            if (m_pos == size) { // a separator at the very end still opens an empty field
                fields << QString();
                return true;
            }
            continue;
        }
        // The line end closes the record.
        if (m_text.at(m_pos) == cr && m_pos + 1 < size && m_text.at(m_pos + 1) == lf)
            ++m_pos;
        ++m_pos;
        ++m_line;
        return true;
    }
}

void DelimitedRecordReader::readQuoted(QString &field)
{
    const qsizetype size = m_text.size();
    while (m_pos < size) {
        qsizetype end = m_text.indexOf(quote, m_pos);
        if (end < 0)
            end = size; // never closed: the field runs to the end
        const QStringView stretch = m_text.sliced(m_pos, end - m_pos);
        // A line break inside quotes is text; CR LF counts as one line end.
        for (qsizetype i = 0; i < stretch.size(); ++i) {
            const QChar c = stretch.at(i);
            if (c == lf || (c == cr && (m_pos + i + 1 == size || m_text.at(m_pos + i + 1) != lf)))
                ++m_line;
        }
        field += stretch;
        m_pos = end;
        if (m_pos == size)
            return;
        ++m_pos; // past the quote
        if (m_pos < size && m_text.at(m_pos) == quote) {
            field += quote; // doubled: a quote of the text
            ++m_pos;
            continue;
        }
        return;
    }
}
