#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QtEndian>

// Bounds-checked reading of a native list file's bytes, a block at a time, so that a large list is
// walked without the whole file in memory. A record whose lengths run past the end of the data is
// a format error, and nothing is allocated beyond the bytes the file still holds.
class NativeBlockReader
{
public:
    // Below malloc's threshold for a mapping of its own: the block comes from the heap and goes
    // back to it, so that a second walk over a file touches no new pages.
    static constexpr qsizetype BlockSize = 1 << 16;

    explicit NativeBlockReader(QIODevice &device) : m_device(device), m_unread(device.size() - device.pos()) {}

    qint64 remaining() const { return (m_end - m_pos) + m_unread; }
    bool atEnd() const { return remaining() == 0; }

    // Makes `count` bytes available at the reading position; false when the data ends before.
    // Views given out before stay valid only until the next call.
    bool ensure(qint64 count) { return (count >= 0 && m_end - m_pos >= count) || refill(count); }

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
    // ensure() when the block holds less than `count` bytes.
    bool refill(qint64 count);

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qint64 m_unread;
};
