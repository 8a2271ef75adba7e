#pragma once

#include "core/FormatSettings.h"
#include "files/ListFormat.h"
#include "files/XmlListReader.h"

// The XML list document (".xml"). Reading validates the document against its document type block
// and describes each error in one message.
class XmlListFormat : public ListFormat
{
public:
    explicit XmlListFormat(const ListFormatContext &context);

    // A birth date as written in the document ("1980-03-07", or "--03-07" and "--0307" for a
    // birthday without a year), in whatever regional format is in force; NoDate when it is not a
    // date.
    DateValue parseBirthdate(const QString &text) const;

    QString kindName() const override { return QStringLiteral("xml"); }
    int openForReading(const QString &fileName) override;
    // Reads `fileName` in one pass without an open first, handing each person over as the reader
    // does and holding none. False with errorString() when the document is refused; persons may
    // have been handed over by then.
    bool readEachPersonText(const QString &fileName, const XmlListReader::PersonTextVisitor &visit);
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    QString errorString() const override { return m_error; }
    RejectedDates rejectedDates() const override { return m_rejected; }
    // The reader refuses an invalid e-mail address, so the writer refuses it first.
    QString refusalOf(const PeopleList &people) const override;
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    void close() override;

private:
    void setError(const QString &text);
    XmlListReader reader() const;

    const ListFormatContext &m_context;
    FormatSettings m_documentDates; // the user's settings with the document's fixed date order
    int m_currentYear;
    XmlListReader::Result m_read;
    QString m_error;
    RejectedDates m_rejected;
};
