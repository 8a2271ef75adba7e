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
// Bounds-checked reading of the file's bytes, a block at a time, so that a large list is decoded
// without the whole file in memory. A record whose lengths run past the end of the data is a
// format error, and nothing is allocated beyond the bytes the file still holds.
class BlockReader
{
public:
    static constexpr qsizetype BlockSize = 1 << 20;

    explicit BlockReader(QIODevice &device) : m_device(device), m_unread(device.size() - device.pos()) {}

    qint64 remaining() const { return (m_end - m_pos) + m_unread; }
    bool atEnd() const { return remaining() == 0; }

    // Makes `count` bytes available at the reading position; false when the data ends before.
    // Views given out before stay valid only until the next call.
    bool ensure(qint64 count) { return (count >= 0 && m_end - m_pos >= count) || refill(count); }

private:
    // ensure() when the block holds less than `count` bytes.
    bool refill(qint64 count)
    {
        if (count < 0)
            return false; // a negative length read from the file
        if (count > remaining())
            return false;
        const qsizetype held = m_end - m_pos;
        if (m_pos > 0 && held > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, static_cast<size_t>(held));
        m_pos = 0;
        m_end = held;
        const qsizetype size = std::max<qint64>(std::min<qint64>(BlockSize, held + m_unread), count);
        if (m_buffer.size() < size)
            m_buffer.resize(size);
        while (m_end < count) {
            const qint64 wanted = std::min<qint64>(m_buffer.size() - m_end, m_unread);
            const qint64 got = m_device.read(m_buffer.data() + m_end, wanted);
            if (got <= 0) {
                m_unread = 0; // the device failed: what it still holds is lost
                return false;
            }
            m_end += got;
            m_unread -= got;
        }
        return true;
    }

public:
    bool readInt32(qint32 &value)
    {
        if (!ensure(4))
            return false;
        value = qFromLittleEndian<qint32>(m_buffer.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    // The next `count` bytes, which ensure() made available.
    QByteArrayView take(qint64 count)
    {
        const QByteArrayView bytes(m_buffer.constData() + m_pos, count);
        m_pos += count;
        return bytes;
    }
    // The number `offset` bytes after the reading position, which ensure() made available.
    qint32 peekInt32(qsizetype offset) const { return qFromLittleEndian<qint32>(m_buffer.constData() + m_pos + offset); }
    bool readBytes(qint64 length, QByteArrayView &bytes)
    {
        if (!ensure(length))
            return false;
        bytes = QByteArrayView(m_buffer.constData() + m_pos, length);
        m_pos += length;
        return true;
    }

private:
    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qint64 m_unread;
};

// Decodes a name or address into the list's room after the `before` characters already there.
qsizetype decodeInto(PeopleList &people, qsizetype before, QByteArrayView bytes)
{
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
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    out.append(bytes, 8);
}

// A birth date no program could have stored: not a number, or outside the years 1 to 9999.
bool isStoredBirthdate(double birthdate)
{
    constexpr double firstDay = -693593.0;    // 1 January 1
    constexpr double dayAfterLast = 2958466.0; // 1 January 10000
    return std::isfinite(birthdate) && birthdate >= firstDay && birthdate < dayAfterLast;
}

// Version 1 keeps at most 35 bytes of the name: cut at a character boundary, then trimmed.
QByteArray version1Name(QStringView name)
{
    return TextCodec::cutAtCharacterBoundary(TextCodec::encode8Bit(name), NativeListFormat::Version1NameBytes)
        .trimmed();
}
} // namespace

int NativeListFormat::openForReading(const QString &fileName)
{
    m_file.setFileName(fileName);
    char version = 0;
    if (RegularFile::open(m_file, QIODevice::Unbuffered) != RegularFile::Opening::Opened || !m_file.getChar(&version) || !m_file.seek(0)) {
        m_file.close();
        return 0;
    }
    return static_cast<unsigned char>(version);
}

bool NativeListFormat::readPeople(PeopleList &people, bool countOnly, qint64 &count)
{
    m_countField.reset();
    m_rejected.clear();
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
    const auto decode = [](QByteArrayView bytes, QString &text) {
        if (text.size() < bytes.size())
            text.resize(bytes.size());
        return trimBlanksView(QStringView(text.constData(), TextCodec::decode8BitInto(bytes, text.data())));
    };
    int record = 0;
    qint64 visited = 0;
    const bool ok = forEachRecord(m_file, [&](const Record &person) {
        ++record;
        if (person.birthdate >= dayAfter) {
            m_rejected.append({record, decode(person.name, name).toString(),
                               DateValues::toDate(person.birthdate).toString(Qt::ISODate), reason});
            return;
        }
        if (visit)
            visit({decode(person.name, name), decode(person.email, email), person.birthdate});
        ++visited;
    });
    m_file.close();
    if (!ok) {
        m_rejected.clear();
        return false;
    }
    if (head.size() == 5 && head.at(0) == 2)
        m_countField = qFromLittleEndian<qint32>(head.constData() + 1);
    count = visited + m_rejected.size();
    return true;
}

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
    people.clear();
    count = 0;
    const QByteArray head = device.peek(5);
    if (head.isEmpty())
        return false;
    const int version = static_cast<unsigned char>(head.at(0));
    if (version == 2 && countOnly) {
        if (head.size() < 5)
            return false;
        count = qFromLittleEndian<qint32>(head.constData() + 1);
        return true;
    }
    // The count field never decides: room for as many persons as the bytes could hold, which
    // costs no memory until it is written.
    const qint64 bytes = device.size() - device.pos();
    if (!keep && version == 2)
        people.reserve(static_cast<size_t>(bytes / 16), bytes);
    else if (!keep && version == 1)
        people.reserve(static_cast<size_t>(bytes / Version1RecordSize), bytes / Version1RecordSize * Version1NameBytes);
    const bool ok = forEachRecord(device, [&](const Record &record) {
        if (keep && !(*keep)(record.birthdate))
            return;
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

bool NativeListFormat::forEachRecord(QIODevice &device, const RecordVisitor &visit)
{
    BlockReader reader(device);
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

bool NativeListFormat::beginWriting(QIODevice &out, int version)
{
    const char versionByte = static_cast<char>(version);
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
    if (version == 1) {
        out.reserve(static_cast<qsizetype>(people.size()) * Version1RecordSize);
        QRandomGenerator *random = QRandomGenerator::global();
        for (std::size_t i = 0; i < people.size(); ++i) {
            char record[Version1RecordSize];
            for (int i = 1; i <= Version1NameBytes; ++i)
                record[i] = static_cast<char>(random->bounded(1, 255)); // filler: never 0 or 255
            const QByteArray name = version1Name(people.name(i));
            record[0] = static_cast<char>(name.size());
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
