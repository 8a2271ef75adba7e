#pragma once

#include "files/ListFormat.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

class DelimitedRecordReader;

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
    // record into more fields, else the comma. `rewoundText` gives the text from its start (or
    // null), decoded as UTF-8 or else as Windows-1252.
    static QChar detectedSeparator(const std::function<QIODevice *()> &rewoundText, bool utf8);

    // Whether the first record of a file is a line of column titles rather than a person: its birth
    // date field holds text without any digit. A first person whose date is mistyped or missing is
    // still a person (and its date is reported).
    static bool isHeader(const QStringList &fields);

    // A person's birth date as written: ISO 8601 (1980-03-07), whatever the user's format; a
    // birthday without a year as its month and day (--03-07).
    static QString dateField(DateValue birthdate);

    // Takes the bytes of a file to read, as openForReading() takes a file.
    void loadText(QByteArray bytes);

    // The file is read a block at a time, one record held at a time, never longer than
    // DelimitedRecordReader::MaxRecordBytes. A UTF-8 byte-order mark is skipped; the whole file
    // decides its encoding by the code-page rule (it is read again as Windows-1252 when a byte is
    // not UTF-8); UTF-16 with a byte-order mark is read as the Unicode it is.
    QString kindName() const override { return QStringLiteral("text"); }
    int openForReading(const QString &fileName) override;
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    // The encoding is learnt first, by a look over the bytes alone, so that no person is handed
    // over in the wrong one.
    bool readEachPerson(const PersonVisitor &visit, qint64 &count) override;
    QString errorString() const override { return m_error; }
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    RejectedDates rejectedDates() const override { return m_rejected; }
    void close() override;

private:
    enum class Pass { Read, NotUtf8, Failed };
    // A person as read: the bytes of the name and of the address (past the apostrophe fieldText()
    // drops), whether they are UTF-8 (else Windows-1252), and the birth date.
    using RecordVisitor =
        std::function<void(QByteArrayView name, QByteArrayView email, bool utf8, DateValue birthdate)>;
    // One reading of the whole text, decoded as UTF-8 or as Windows-1252. A record's fields are
    // looked at where the reader holds them; only a date the quick scan cannot tell is decoded.
    // A date that is not accepted leaves the person out, kept in rejectedDates() with the line.
    Pass readPass(bool utf8, const RecordVisitor &visit);
    // The text from its start, past a byte-order mark: the file or loaded bytes, or what a UTF-16
    // text reads as; null when it cannot be read. `unicode` tells a UTF-16 text.
    QIODevice *rewoundText(bool &unicode);
    // Names why the pass ended early in m_error.
    void setReadError(const DelimitedRecordReader &reader);

    QChar m_separator; // the one written
    bool m_detectsSeparator; // a ".csv" file read may be separated by semicolons
    const ListFormatContext &m_context;
    QFile m_file;
    QByteArray m_loaded;
    QBuffer m_loadedText;
    QIODevice *m_source = nullptr; // m_file or m_loadedText
    std::unique_ptr<QIODevice> m_unicodeText;
    QString m_fileName;
    QString m_error;
    RejectedDates m_rejected;
};
