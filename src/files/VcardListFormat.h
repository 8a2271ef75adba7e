#pragma once

#include "files/ListFormat.h"
#include "files/VcardReader.h"

#include <optional>

// The vCard address book (".vcf"), also as the copy of a book on a CardDAV server kept under the
// cache folder (named by the book's address; see AddressBookCache). Reading takes versions 2.1,
// 3.0 and 4.0 and reports its own errors; cards without a name or without a birth date are left
// out, with one message that names the first few, one a line. Writing gives version 4.0: FN, BDAY
// (a birthday without a year as "--MMDD"), EMAIL and the UID a person carries (from the card it
// was read from), UTF-8, CR LF, folded at 75 octets.
class VcardListFormat : public ListFormat
{
public:
    // An address book this large is no address book a person keeps.
    static constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;
    // How many left-out cards the message names.

    explicit VcardListFormat(const ListFormatContext &context);

    // One card as written, lines ended by CR LF; nullopt when the birth date has no four-digit year.
    static std::optional<QByteArray> cardOf(const Person &person, const QString &uid = {});

    QString kindName() const override { return QStringLiteral("vcard"); }
    int openForReading(const QString &fileName) override;
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    QString errorString() const override { return m_error; }
    // A card without a name is called by its place in the file ("card 7").
    QStringList leftOut() const override { return m_leftOut; }
    PersonUids personUids() const override { return m_uids; }
    void setPersonUids(const PersonUids &uids) override { m_uids = uids; }
    // A person whose card would read back otherwise: a name the reader leaves out or changes.
    QString refusalOf(const PeopleList &people) const override;
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    void close() override;

private:
    // Reads the cards of `bytes`; the version, 0 when they are no address book.
    int readBytes(QByteArrayView bytes);

    const ListFormatContext &m_context;
    QString m_fileName;
    VcardReader::Result m_read;
    QStringList m_leftOut;
    PersonUids m_uids; // of the last read, or of the persons to write
    QString m_error;
};
