#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

// Records of delimited text as spreadsheets write them: fields split by the separator; a field
// that begins with a double quote runs to the closing quote and may hold the separator, doubled
// quotes and line breaks (CR, LF or CR LF, kept as they stand); a record ends at a line end outside
// quotes. A quote inside a field that does not begin with one is a plain character, and text after
// a closing quote belongs to the field. The character 0 is a character like any other.
class DelimitedRecordReader
{
public:
    // `text` must outlive the reader.
    DelimitedRecordReader(QStringView text, QChar separator);

    // The next record's fields, unquoted; false at the end of the text. An empty line is a record
    // of one empty field.
    bool readRecord(QStringList &fields);
    // The line of the text, counted from 1, on which the record last read begins.
    int recordLine() const { return m_recordLine; }

private:
    // Reads a quoted stretch from just after its opening quote to just after its closing quote.
    void readQuoted(QString &field);

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1; // the line at m_pos
    int m_recordLine = 0;
};
