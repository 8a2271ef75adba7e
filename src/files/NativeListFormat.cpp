#include "files/NativeListFormat.h"

#include "core/Clock.h"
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
    bool ensure(qint64 count)
    {
        if (count < 0)
            return false; // a negative length read from the file
        if (m_end - m_pos >= count)
            return true;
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

    bool readInt32(qint32 &value)
    {
        if (!ensure(4))
            return false;
        value = qFromLittleEndian<qint32>(m_buffer.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool readDouble(double &value)
    {
        if (!ensure(8))
            return false;
        const quint64 bits = qFromLittleEndian<quint64>(m_buffer.constData() + m_pos);
        std::memcpy(&value, &bits, sizeof value);
        m_pos += 8;
        return true;
    }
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
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !m_file.getChar(&version) || !m_file.seek(0)) {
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
    BlockReader reader(device);
    QByteArrayView versionByte;
    if (!reader.readBytes(1, versionByte))
        return false;
    const int version = static_cast<unsigned char>(versionByte.at(0));
    // A damaged record anywhere refuses the whole file.
    const auto refuse = [&people]() {
        people.clear();
        return false;
    };
    if (version == 2) {
        qint32 declared = 0;
        if (!reader.readInt32(declared))
            return false;
        if (countOnly) {
            count = declared;
            return true;
        }
        // The count field never decides: room for as many persons as the bytes could hold, which
        // costs no memory until it is written.
        if (!keep)
            people.reserve(static_cast<size_t>(reader.remaining() / 16), reader.remaining());
        while (!reader.atEnd()) {
            qint32 nameLength = 0;
            qint32 emailLength = 0;
            double birthdate = 0;
            QByteArrayView name;
            QByteArrayView email;
            // The name, the date and the address length are read as one, so the name's bytes stay put.
            if (!reader.readInt32(nameLength) || nameLength < 0 || !reader.ensure(qint64(nameLength) + 12)
                || !reader.readBytes(nameLength, name) || !reader.readDouble(birthdate) || !isStoredBirthdate(birthdate)
                || !reader.readInt32(emailLength))
                return refuse();
            const bool kept = !keep || (*keep)(birthdate);
            const qsizetype nameChars = kept ? decodeInto(people, 0, name) : 0;
            if (!reader.readBytes(emailLength, email))
                return refuse();
            if (kept)
                people.appendFromRoom(nameChars, decodeInto(people, nameChars, email), birthdate);
        }
    } else if (version == 1) {
        if (reader.remaining() % Version1RecordSize != 0)
            return false;
        if (!keep)
            people.reserve(static_cast<size_t>(reader.remaining() / Version1RecordSize),
                           reader.remaining() / Version1RecordSize * Version1NameBytes);
        while (!reader.atEnd()) {
            QByteArrayView record;
            reader.readBytes(Version1RecordSize, record);
            const int nameLength = static_cast<unsigned char>(record.at(0));
            double birthdate = 0;
            quint64 bits = qFromLittleEndian<quint64>(record.data() + 36);
            std::memcpy(&birthdate, &bits, sizeof birthdate);
            if (nameLength > Version1NameBytes || !isStoredBirthdate(birthdate))
                return refuse();
            if (!keep || (*keep)(birthdate))
                people.appendFromRoom(decodeInto(people, 0, record.sliced(1, nameLength)), 0, birthdate);
        }
    } else {
        return false;
    }
    count = static_cast<qint64>(people.size());
    return true;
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
