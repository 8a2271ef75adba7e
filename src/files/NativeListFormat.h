#pragma once

#include "files/ListFormat.h"

#include <QFile>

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
    using RecordVisitor = std::function<void(const Record &)>;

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
    // one block of the file held at a time; false for a version it does not know or at a damaged
    // record, which may come after records already visited.
    static bool forEachRecord(QIODevice &device, const RecordVisitor &visit);

private:
    // Moves the persons born after today out of `people`: `records` are their record numbers, in order.
    void leaveOutFutureBirthdates(PeopleList &people, const QList<int> &records);

    const ListFormatContext &m_context;
    QFile m_file;
    std::optional<qint64> m_countField;
    RejectedDates m_rejected;
};
