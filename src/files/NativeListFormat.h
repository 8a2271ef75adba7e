#pragma once

#include "files/ListFormat.h"
#include "files/NativeBlockReader.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

// The program's own binary list file (".vrn"), version 1 (44-byte records, no e-mail) and
// version 2 (count and variable-length records). Little-endian throughout.
class NativeListFormat : public ListFormat
{
public:
    explicit NativeListFormat(const ListFormatContext &context) : m_context(context) {}

    static constexpr int CurrentVersion = 2;
    static constexpr int Version1RecordSize = 44;
    static constexpr int Version1NameBytes = 35;
    // A name or address longer than this is no person's: the file is refused as damaged.
    static constexpr qint32 MaxTextBytes = 16 * 1024 * 1024;

    // One record as the file holds it, its texts as bytes (UTF-8, or Windows-1252 from the Windows
    // program); valid while the visitor runs.
    struct Record
    {
        QByteArrayView name;
        QByteArrayView email;
        double birthdate = 0;
    };

    QString kindName() const override { return QStringLiteral("vrn"); }
    int openForReading(const QString &fileName) override;
    bool readPeople(PeopleList &people, bool countOnly, qint64 &count) override;
    bool readPeopleBornOn(PeopleList &people, const BirthdateFilter &keep, qint64 &count) override;
    bool readEachPerson(const PersonVisitor &visit, qint64 &count) override;
    bool beginWriting(QIODevice &out, int version) override;
    bool writePeople(QIODevice &out, const PeopleList &people, int version) override;
    void close() override;
    std::optional<qint64> countField() const override { return m_countField; }
    // Persons born after today, left out by record number (the file's order, from 1).
    RejectedDates rejectedDates() const override { return m_rejected; }

    // The reading and writing of the bytes, for callers that hold the data already.
    // With `keep`, only the persons it accepts are decoded and kept.
    static bool parse(const QByteArray &data, PeopleList &people, bool countOnly, qint64 &count,
                      const BirthdateFilter *keep = nullptr);
    // The same from a device positioned at the version byte, read a block at a time.
    static bool parse(QIODevice &device, PeopleList &people, bool countOnly, qint64 &count,
                      const BirthdateFilter *keep);
    static QByteArray serialise(const PeopleList &people, int version);
    // Walks the records of the file on `device` (positioned at its version byte) in file order,
    // one block of the file held at a time, handing each to `visit` (called with a Record); false
    // for a version it does not know or at a damaged record, which may come after records
    // already visited. A template, so that the walk of a long list calls no function per record.
    template <typename Visitor>
    static bool forEachRecord(QIODevice &device, Visitor &&visit);

private:
    // A birth date no program could have stored: not a number, or outside the years 1 to 9999.
    static bool isStoredBirthdate(double birthdate)
    {
        constexpr double firstDay = -693593.0;     // 1 January 1
        constexpr double dayAfterLast = 2958466.0; // 1 January 10000
        return std::isfinite(birthdate) && birthdate >= firstDay && birthdate < dayAfterLast;
    }
    // Moves the persons born after today out of `people`: `records` are their record numbers, in order.
    void leaveOutFutureBirthdates(PeopleList &people, const QList<int> &records);

    const ListFormatContext &m_context;
    QFile m_file;
    std::optional<qint64> m_countField;
    RejectedDates m_rejected;
};

template <typename Visitor>
bool NativeListFormat::forEachRecord(QIODevice &device, Visitor &&visit)
{
    NativeBlockReader reader(device);
    QByteArrayView versionByte;
    if (!reader.readBytes(1, versionByte))
        return false;
    const int version = static_cast<unsigned char>(versionByte.at(0));
    if (version == 2) {
        qint32 declared = 0;
        if (!reader.readInt32(declared))
            return false;
        while (!reader.atEnd()) {
            qint32 nameLength = 0;
            qint32 emailLength = 0;
            Record record;
            // The whole record is made available first, so that the name's bytes stay put while
            // the address is read after them.
            if (!reader.readInt32(nameLength) || nameLength < 0 || nameLength > MaxTextBytes
                || !reader.ensure(qint64(nameLength) + 12))
                return false;
            emailLength = reader.peekInt32(nameLength + 8);
            if (emailLength < 0 || emailLength > MaxTextBytes || !reader.ensure(qint64(nameLength) + 12 + emailLength))
                return false;
            // All of it is held now: taken apart in place.
            const QByteArrayView bytes = reader.take(qint64(nameLength) + 12 + emailLength);
            record.name = bytes.first(nameLength);
            const quint64 bits = qFromLittleEndian<quint64>(bytes.data() + nameLength);
            std::memcpy(&record.birthdate, &bits, sizeof record.birthdate);
            if (!isStoredBirthdate(record.birthdate))
                return false;
            record.email = bytes.sliced(nameLength + 12);
            visit(record);
        }
        return true;
    }
    if (version == 1) {
        if (reader.remaining() % Version1RecordSize != 0)
            return false;
        while (!reader.atEnd()) {
            QByteArrayView bytes;
            reader.readBytes(Version1RecordSize, bytes);
            Record record;
            const int nameLength = static_cast<unsigned char>(bytes.at(0));
            quint64 bits = qFromLittleEndian<quint64>(bytes.data() + 36);
            std::memcpy(&record.birthdate, &bits, sizeof record.birthdate);
            if (nameLength > Version1NameBytes || !isStoredBirthdate(record.birthdate))
                return false;
            record.name = bytes.sliced(1, nameLength);
            visit(record);
        }
        return true;
    }
    return false;
}
