#include "files/NativeListFormat.h"

#include "core/TextCodec.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
// Bounds-checked reading of the file's bytes: a record whose lengths run past the end of the data
// is a format error, and nothing is allocated beyond the bytes the file still holds.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data) : m_data(data.constData()), m_size(data.size()) {}

    bool atEnd() const { return m_pos >= m_size; }
    qsizetype remaining() const { return m_size - m_pos; }

    bool readInt32(qint32 &value)
    {
        if (remaining() < 4)
            return false;
        value = qFromLittleEndian<qint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool readDouble(double &value)
    {
        if (remaining() < 8)
            return false;
        const quint64 bits = qFromLittleEndian<quint64>(m_data + m_pos);
        std::memcpy(&value, &bits, sizeof value);
        m_pos += 8;
        return true;
    }
    bool readBytes(qint32 length, QByteArrayView &bytes)
    {
        if (length < 0 || length > remaining())
            return false;
        bytes = QByteArrayView(m_data + m_pos, length);
        m_pos += length;
        return true;
    }
    bool skip(qsizetype count)
    {
        if (count > remaining())
            return false;
        m_pos += count;
        return true;
    }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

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
QByteArray version1Name(const QString &name)
{
    return TextCodec::cutAtCharacterBoundary(TextCodec::encode8Bit(name), NativeListFormat::Version1NameBytes)
        .trimmed();
}
} // namespace

int NativeListFormat::openForReading(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    m_data = file.readAll();
    if (file.error() != QFileDevice::NoError || m_data.isEmpty()) {
        m_data.clear();
        return 0;
    }
    return static_cast<unsigned char>(m_data.at(0));
}

bool NativeListFormat::readPeople(PeopleList &people, bool countOnly, qint64 &count)
{
    const bool ok = parse(m_data, people, countOnly, count);
    m_data.clear();
    return ok;
}

bool NativeListFormat::readPeopleBornOn(PeopleList &people, const BirthdateFilter &keep, qint64 &count)
{
    const bool ok = parse(m_data, people, false, count, &keep);
    m_data.clear();
    return ok;
}

bool NativeListFormat::parse(const QByteArray &data, PeopleList &people, bool countOnly, qint64 &count,
                             const BirthdateFilter *keep)
{
    people.clear();
    count = 0;
    ByteReader reader(data);
    if (!reader.skip(1))
        return false;
    const int version = static_cast<unsigned char>(data.at(0));
    if (version == 2) {
        qint32 declared = 0;
        if (!reader.readInt32(declared))
            return false;
        if (countOnly) {
            count = declared;
            return true;
        }
        // A first walk checks every record against the end of the file and counts them, so that a
        // damaged file allocates no person and a good one exactly as many as it holds (the count
        // field never decides).
        const auto readRecord = [](ByteReader &records, QByteArrayView &name, double &birthdate,
                                   QByteArrayView &email) {
            qint32 nameLength = 0;
            qint32 emailLength = 0;
            return records.readInt32(nameLength) && records.readBytes(nameLength, name)
                   && records.readDouble(birthdate) && isStoredBirthdate(birthdate) && records.readInt32(emailLength)
                   && records.readBytes(emailLength, email);
        };
        QByteArrayView name;
        QByteArrayView email;
        double birthdate = 0;
        size_t records = 0;
        for (ByteReader walk = reader; !walk.atEnd(); ++records) {
            if (!readRecord(walk, name, birthdate, email))
                return false;
        }
        if (!keep)
            people.reserve(records);
        while (!reader.atEnd()) {
            readRecord(reader, name, birthdate, email);
            if (!keep || (*keep)(birthdate))
                people.emplace_back(TextCodec::decode8Bit(name), TextCodec::decode8Bit(email), birthdate);
        }
    } else if (version == 1) {
        if (reader.remaining() % Version1RecordSize != 0)
            return false;
        if (!keep)
            people.reserve(static_cast<size_t>(reader.remaining() / Version1RecordSize));
        while (!reader.atEnd()) {
            QByteArrayView record;
            reader.readBytes(Version1RecordSize, record);
            const int nameLength = static_cast<unsigned char>(record.at(0));
            double birthdate = 0;
            quint64 bits = qFromLittleEndian<quint64>(record.data() + 36);
            std::memcpy(&birthdate, &bits, sizeof birthdate);
            if (nameLength > Version1NameBytes || !isStoredBirthdate(birthdate)) {
                people.clear();
                return false;
            }
            if (!keep || (*keep)(birthdate))
                people.emplace_back(TextCodec::decode8Bit(record.sliced(1, nameLength)), QString(), birthdate);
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
        for (const Person &person : people) {
            char record[Version1RecordSize];
            for (int i = 1; i <= Version1NameBytes; ++i)
                record[i] = static_cast<char>(random->bounded(1, 255)); // filler: never 0 or 255
            const QByteArray name = version1Name(person.name);
            record[0] = static_cast<char>(name.size());
            std::memcpy(record + 1, name.constData(), static_cast<size_t>(name.size()));
            quint64 bits;
            std::memcpy(&bits, &person.birthdate, sizeof bits);
            qToLittleEndian<quint64>(bits, record + 36);
            out.append(record, Version1RecordSize);
        }
        return out;
    }
    out.reserve(4 + static_cast<qsizetype>(people.size()) * 40);
    appendInt32(out, static_cast<qint32>(people.size()));
    for (const Person &person : people) {
        const QByteArray name = TextCodec::encode8Bit(person.name);
        const QByteArray email = TextCodec::encode8Bit(person.email);
        appendInt32(out, static_cast<qint32>(name.size()));
        out.append(name);
        appendDouble(out, person.birthdate);
        appendInt32(out, static_cast<qint32>(email.size()));
        out.append(email);
    }
    return out;
}

void NativeListFormat::close()
{
    m_data.clear();
}
