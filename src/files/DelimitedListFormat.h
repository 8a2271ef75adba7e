#pragma once

#include "files/ListFormat.h"

#include <QStringList>
#include <QStringView>

// Tab-, semicolon- and comma-separated text (".txt", ".skv", ".csv"), as spreadsheets exchange it:
// a header line of column titles, then one record per person (name, birth date, e-mail), lines
// ended by CR LF. One writer and one reader, differing only in the separator; a ".csv" file may be
// separated by commas or by semicolons, and the reader tells which.
class DelimitedListFormat : public ListFormat
{
public:
    DelimitedListFormat(int kind, const ListFormatContext &context);

    // The separator a delimited kind writes: tab, ";" or ",".
    static QChar separatorOf(int kind);

    // The field as written. A text a spreadsheet would take for a formula (starting with "=", "+",
    // "-", "@", tab or CR, after any apostrophes) gets one apostrophe in front. Quotes are doubled,
    // and the whole is enclosed in quotes when the text holds a quote, the separator, a control
    // character or a character beyond ASCII.
    static QString quoteField(const QString &text, QChar separator);
    // A field as read: the apostrophe quoteField put in front of a formula-like text is dropped.
    // Any other apostrophe is the text's own.
    static QString fieldText(const QString &field);

    // The separator of a comma-separated file's text: comma, or the semicolon that spreadsheets
    // write in much of Europe. The first record whose birth date field looks like a date with one
    // separator and not with the other decides; without one, the separator that splits the first
    // record into more fields, else the comma.
    static QChar detectedSeparator(QStringView text);

    // Whether the first record of a file is a line of column titles rather than a person: its birth
    // date field holds text without any digit. A first person whose date is mistyped or missing is
    // still a person (and its date is reported).
    static bool isHeader(const QStringList &fields);

    // A person's birth date as written: ISO 8601 (1980-03-07), whatever the user's format; a
    // birthday without a year as its month and day (--03-07).
    static QString dateField(DateValue birthdate);

    struct ParsedLine
    {
        QString name;
        DateValue birthdate = 0;
        QString email;
    };
    // A record as a person: the first three fields (missing ones empty, further ones ignored). The
    // date text is checked; a date that is not accepted gives NoDate and is kept in rejectedDates()
    // with the line and the person. ISO dates (2026-12-14) are read whatever the user's format, as
    // spreadsheets write them, and so is a month and day without a year (--12-14, --1214).
    ParsedLine parseTextLine(const QStringList &fields, int lineNumber);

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
    QChar m_separator; // the one written
    bool m_detectsSeparator; // a ".csv" file read may be separated by semicolons
    const ListFormatContext &m_context;
    QString m_text; // the file read, without its byte order mark
    QString m_fileName;
    RejectedDates m_rejected;
};
