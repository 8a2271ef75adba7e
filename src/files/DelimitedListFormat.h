#pragma once

#include "files/ListFormat.h"

#include <QStringList>

// Tab-, semicolon- and comma-separated text (".txt", ".skv", ".csv"): a header line of column
// titles, then one line per person (name, birth date in the short date format, e-mail), lines
// ended by CR LF. One writer and one reader, differing only in the separator.
class DelimitedListFormat : public ListFormat
{
public:
    DelimitedListFormat(int kind, const ListFormatContext &context);

    // The separator of a delimited kind: tab, ";" or ",".
    static QChar separatorOf(int kind);

    // The field as written: quotes doubled, and the whole enclosed in quotes when the text holds a
    // quote, the separator, a control character or a character beyond ASCII.
    static QString quoteField(const QString &text, QChar separator);

    // The first three fields of a line, unquoted: name, birth date text, e-mail. Missing fields
    // are empty; anything after the third is ignored.
    static QStringList textLineFields(QStringView line, QChar separator);

    struct ParsedLine
    {
        QString name;
        DateValue birthdate = 0;
        QString email;
    };
    // A line as a person: the date text is checked; a date that is not accepted gives NoDate and
    // is kept in rejectedDates() with the line and the person. ISO dates (2026-12-14) are read whatever
    // the user's format, as spreadsheets write them.
    ParsedLine parseTextLine(QStringView line, QChar separator, int lineNumber);

    // Takes the bytes of a file to read: a UTF-8 byte-order mark is skipped, the text decoded by the
    // code-page rule.
    void loadText(QByteArray bytes);

    QString kindName() const override { return QStringLiteral("text"); }
    int openForReading(const QString &fileName) override;
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    RejectedDates rejectedDates() const override { return m_rejected; }
    void close() override;

private:
    QChar m_separator;
    const ListFormatContext &m_context;
    QByteArray m_bytes; // the file read, without its byte order mark
    bool m_utf8 = true;  // its text is UTF-8 throughout (else Windows-1252)
    QString m_fileName;
    RejectedDates m_rejected;
};
