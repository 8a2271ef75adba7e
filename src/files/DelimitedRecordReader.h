#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <vector>

// Records of delimited text as spreadsheets write them: fields split by the separator; a field
// that begins with a double quote runs to the closing quote and may hold the separator, doubled
// quotes and line breaks (CR, LF or CR LF, kept as they stand); a record ends at a line end outside
// quotes. A quote inside a field that does not begin with one is a plain character, and text after
// a closing quote belongs to the field. The byte 0 is a byte like any other.
//
// The text is read from a device a block at a time, as bytes: the separator, the quote and the line
// ends are the same single bytes in UTF-8 and in Windows-1252, so the records are found before the
// text is decoded, and only one record is held at a time. Whether every byte read is UTF-8 is
// checked on the way.
class DelimitedRecordReader
{
public:
    // A record longer than this is no list a spreadsheet wrote; the reading stops there.
    static constexpr qsizetype MaxRecordBytes = 16 * 1024 * 1024;

    // Reads `source` from its current position; it must outlive the reader.
    DelimitedRecordReader(QIODevice &source, char separator);

    // The next record; false at the end of the text, and when a record is longer than
    // MaxRecordBytes (tooLong()) or the device fails (failed()). An empty line is a record of one
    // empty field.
    bool readRecord();
    qsizetype fieldCount() const { return static_cast<qsizetype>(m_fields.size()); }
    // A field of the record last read, unquoted; valid until the next readRecord().
    QByteArrayView field(qsizetype index) const;
    // The line of the text, counted from 1, on which the record last read begins.
    int recordLine() const { return m_recordLine; }

    bool tooLong() const { return m_tooLong; }
    bool failed() const { return m_failed; }
    // Whether the bytes read so far are UTF-8 throughout (a sequence cut by the end of the text is not).
    bool isUtf8() const { return m_utf8; }

private:
    struct Field
    {
        qsizetype offset; // in the buffer, or in m_unquoted
        qsizetype length;
        bool unquoted; // rebuilt in m_unquoted: quotes were doubled, or text followed the quote
    };
    enum class Parse { Record, End, NeedMore };

    Parse parseRecord();
    // Reads more of the device after what is held, at least as much again as the record so far.
    bool fill();
    void checkUtf8(bool atEnd);

    QIODevice &m_source;
    char m_separator;
    QByteArray m_buffer;
    qsizetype m_pos = 0; // where the next record begins
    qsizetype m_end = 0; // the bytes held
    qsizetype m_checked = 0; // the bytes checked for UTF-8
    bool m_atEnd = false;
    bool m_tooLong = false;
    bool m_failed = false;
    bool m_utf8 = true;
    int m_line = 1; // the line at m_pos
    int m_recordLine = 0;
    std::vector<Field> m_fields;
    QByteArray m_unquoted;
};
