/*
 * Reads and writes the native list file through the record walk in the header: openForReading
 * opens the file and reports its version byte, then one read method parses it and always closes
 * it. Each read first clears the count field and the refused persons, and a person born after
 * today is counted but moved to the refused dates with its record number. Writing takes two calls:
 * beginWriting puts out the version byte, then writePeople writes the bytes serialise builds for
 * that version.
 */
#include "files/NativeListFormat.h"

#include "core/Blanks.h"
#include "core/Clock.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Decodes a name or address into the list's room after the `before` characters already there.
qsizetype decodeInto(PeopleList &people, qsizetype before, QByteArrayView bytes)
{
    // The room is asked for `before` plus one character per byte, and decoding starts just after
    // the `before` characters; the count written comes back, so a name and an address can share
    // one room.
    return TextCodec::decode8BitInto(bytes, people.textRoom(before + bytes.size()) + before);
}

void appendInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

void appendDouble(QByteArray &out, double value)
{
    quint64 bits;
    // The double's bits are copied rather than cast, then stored little-endian as eight bytes.
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    out.append(bytes, 8);
}

// Version 1 keeps at most 35 bytes of the name: cut at a character boundary, then trimmed.
QByteArray version1Name(QStringView name)
{
    // Trimming after the cut drops the blanks the cut left at the end, so the result stays within
    // 35 bytes.
    return TextCodec::cutAtCharacterBoundary(TextCodec::encode8Bit(name), NativeListFormat::Version1NameBytes)
        .trimmed();
}
} // namespace

int NativeListFormat::openForReading(const QString &fileName)
{
    m_file.setFileName(fileName);
    char version = 0;
    // Seeking back to 0 leaves the version byte for the parse to read again; a file that cannot be
    // opened or is empty gives 0.
    if (RegularFile::open(m_file, QIODevice::Unbuffered) != RegularFile::Opening::Opened || !m_file.getChar(&version) || !m_file.seek(0)) {
        m_file.close();
        return 0;
    }
    // Through unsigned char, so a version byte above 127 does not come back negative.
    return static_cast<unsigned char>(version);
}

bool NativeListFormat::readPeople(PeopleList &people, bool countOnly, qint64 &count)
{
    m_countField.reset();
    m_rejected.clear();
    // Peeked before the parse consumes the file; only a version-2 head of all five bytes sets the
    // count field.
    const QByteArray head = m_file.isOpen() ? m_file.peek(5) : QByteArray();
    const bool ok = m_file.isOpen() && parse(m_file, people, countOnly, count, nullptr);
    if (ok && !countOnly) {
        if (head.size() == 5 && head.at(0) == 2)
            m_countField = qFromLittleEndian<qint32>(head.constData() + 1);
        // Every record was kept: a person's record number is its place.
        const DateValue dayAfter = DateValues::fromDate(m_context.clock.today()) + 1;
        QList<int> futureRecords;
        for (std::size_t i = 0; i < people.size(); ++i) {
            if (people.birthdate(i) >= dayAfter)
                futureRecords.append(int(i) + 1);
        }
        leaveOutFutureBirthdates(people, futureRecords);
        // Kept plus refused, which is every record: 10 records with 2 born after today give 8
        // persons and a count of 10.
        count = static_cast<qint64>(people.size() + m_rejected.size());
    }
    m_file.close();
    return ok;
}

bool NativeListFormat::readPeopleBornOn(PeopleList &people, const BirthdateFilter &keep, qint64 &count)
{
    m_countField.reset();
    m_rejected.clear();
    const DateValue today = DateValues::fromDate(m_context.clock.today());
    QList<int> futureRecords;
    int record = 0;
    // A person born after today is kept for the refusal whatever `keep` says.
    const BirthdateFilter keepOrNoteFuture = [&](DateValue birthdate) {
        // The filter is called once for each record in file order, before anything is decoded, so
        // `record` is the record number from 1.
        ++record;
        if (birthdate >= today + 1) {
            futureRecords.append(record);
            return true;
        }
        return keep(birthdate);
    };
    const bool ok = m_file.isOpen() && parse(m_file, people, false, count, &keepOrNoteFuture);
    if (ok) {
        leaveOutFutureBirthdates(people, futureRecords);
        // Only the accepted persons are counted, and the count field stays unset.
        count = static_cast<qint64>(people.size());
    }
    m_file.close();
    return ok;
}

bool NativeListFormat::readEachPerson(const PersonVisitor &visit, qint64 &count)
{
    m_countField.reset();
    m_rejected.clear();
    count = 0;
    if (!m_file.isOpen())
        return false;
    const QByteArray head = m_file.peek(5);
    const DateValue dayAfter = DateValues::fromDate(m_context.clock.today()) + 1;
    const QString reason = m_context.languages.langText(QStringLiteral("MSG_FutureDate"));
    // The texts are decoded into the same room for every person.
    QString name;
    QString email;
    // Grows the room to at least the byte count and never shrinks it; the view returned is valid
    // only until the same string is decoded into again.
    const auto decode = [](QByteArrayView bytes, QString &text) {
        if (text.size() < bytes.size())
            text.resize(bytes.size());
        return trimBlanksView(QStringView(text.constData(), TextCodec::decode8BitInto(bytes, text.data())));
    };
    int record = 0;
    const auto reject = [&](const Record &person) {
        m_rejected.append({record, decode(person.name, name).toString(),
                           DateValues::toDate(person.birthdate).toString(Qt::ISODate), reason});
    };
    // Without a visitor the file is only checked: a short walk a record.
    const bool ok = forEachRecord(m_file, [&](const Record &person) {
        // Counted for every record, refused or visited, so a refusal's number is its place in the
        // file.
        ++record;
        if (person.birthdate >= dayAfter) [[unlikely]]
            reject(person);
        else if (visit)
            visit({decode(person.name, name), decode(person.email, email), person.birthdate});
    });
    m_file.close();
    // The walk can fail after earlier persons were already visited: the refusals are dropped,
    // those visits stand.
    if (!ok) {
        m_rejected.clear();
        return false;
    }
    if (head.size() == 5 && head.at(0) == 2)
        m_countField = qFromLittleEndian<qint32>(head.constData() + 1);
    count = record; // those visited and those refused
    return true;
}

// Pairs the future-born persons, in list order, with `records` in order: with records 3 and 7 the
// first such person gets 3 and the second 7. This holds only while the list keeps file order and
// holds every future-born person read.
void NativeListFormat::leaveOutFutureBirthdates(PeopleList &people, const QList<int> &records)
{
    if (records.isEmpty())
        return;
    const DateValue today = DateValues::fromDate(m_context.clock.today());
    const QString reason = m_context.languages.langText(QStringLiteral("MSG_FutureDate"));
    qsizetype next = 0;
    for (std::size_t i = 0; i < people.size() && next < records.size(); ++i) {
        const DateValue birthdate = people.birthdate(i);
        if (birthdate >= today + 1) {
            m_rejected.append({records.at(next++), people.name(i).toString(),
                               DateValues::toDate(birthdate).toString(Qt::ISODate), reason});
        }
    }
    people.removeBornOn([today](DateValue birthdate) { return birthdate >= today + 1; });
}

bool NativeListFormat::parse(const QByteArray &data, PeopleList &people, bool countOnly, qint64 &count,
                             const BirthdateFilter *keep)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, people, countOnly, count, keep);
}

bool NativeListFormat::parse(QIODevice &device, PeopleList &people, bool countOnly, qint64 &count,
                             const BirthdateFilter *keep)
{
    // Cleared first, so a failure leaves no persons and a count of 0.
    people.clear();
    count = 0;
    const QByteArray head = device.peek(5);
    if (head.isEmpty())
        return false;
    const int version = static_cast<unsigned char>(head.at(0));
    // A version-2 count alone comes from the four bytes after the version, with no record read; a
    // version-1 count walks every record.
    if (version == 2 && countOnly) {
        if (head.size() < 5)
            return false;
        count = qFromLittleEndian<qint32>(head.constData() + 1);
        return true;
    }
    // The count field never decides: room for as many persons as the bytes could hold, which
    // costs no memory until it is written.
    const qint64 bytes = device.size() - device.pos();
    // A version-2 record is at least 16 bytes (two lengths and the date), a version-1 record
    // exactly 44 with at most 35 name bytes: 4400 bytes of version 1 reserve 100 persons and 3500
    // characters. With a filter nothing is reserved.
    if (!keep && version == 2)
        people.reserve(static_cast<size_t>(bytes / 16), bytes);
    else if (!keep && version == 1)
        people.reserve(static_cast<size_t>(bytes / Version1RecordSize), bytes / Version1RecordSize * Version1NameBytes);
    const bool ok = forEachRecord(device, [&](const Record &record) {
        if (keep && !(*keep)(record.birthdate))
            return;
        // The name is decoded at the start of the room and the address right after its characters,
        // then both become one person.
        const qsizetype nameChars = decodeInto(people, 0, record.name);
        people.appendFromRoom(nameChars, decodeInto(people, nameChars, record.email), record.birthdate);
    });
    if (!ok) {
        people.clear(); // a damaged record anywhere refuses the whole file
        return false;
    }
    count = static_cast<qint64>(people.size());
    return true;
}

bool NativeListFormat::beginWriting(QIODevice &out, int version)
{
    const char versionByte = static_cast<char>(version);
    // Only the version byte; writePeople must follow with the records of the same version.
    return out.write(&versionByte, 1) == 1;
}

bool NativeListFormat::writePeople(QIODevice &out, const PeopleList &people, int version)
{
    const QByteArray bytes = serialise(people, version);
    return out.write(bytes) == bytes.size();
}

QByteArray NativeListFormat::serialise(const PeopleList &people, int version)
{
    QByteArray out;
    // Only 1 takes this layout; any other number is written in the version-2 layout.
    if (version == 1) {
        out.reserve(static_cast<qsizetype>(people.size()) * Version1RecordSize);
        QRandomGenerator *random = QRandomGenerator::global();
        for (std::size_t i = 0; i < people.size(); ++i) {
            // Length byte, 35 name bytes, then the eight-byte date at offset 36.
            char record[Version1RecordSize];
            for (int i = 1; i <= Version1NameBytes; ++i)
                record[i] = static_cast<char>(random->bounded(1, 255)); // filler: never 0 or 255
            const QByteArray name = version1Name(people.name(i));
            record[0] = static_cast<char>(name.size());
            // The name is copied over the start of the filler, so the name bytes after its length
            // stay random.
            std::memcpy(record + 1, name.constData(), static_cast<size_t>(name.size()));
            const double birthdate = people.birthdate(i);
            quint64 bits;
            std::memcpy(&bits, &birthdate, sizeof bits);
            qToLittleEndian<quint64>(bits, record + 36);
            out.append(record, Version1RecordSize);
        }
        return out;
    }
    out.reserve(4 + static_cast<qsizetype>(people.size()) * 40);
    appendInt32(out, static_cast<qint32>(people.size()));
    for (std::size_t i = 0; i < people.size(); ++i) {
        const QByteArray name = TextCodec::encode8Bit(people.name(i));
        const QByteArray email = TextCodec::encode8Bit(people.email(i));
        // Name length, name, date, address length, address: 12 bytes plus the texts, as
        // forEachRecord takes a record apart.
        appendInt32(out, static_cast<qint32>(name.size()));
        out.append(name);
        appendDouble(out, people.birthdate(i));
        appendInt32(out, static_cast<qint32>(email.size()));
        out.append(email);
    }
    return out;
}

void NativeListFormat::close()
{
    m_file.close();
}
