/*
 * Refills the block reader's buffer so that `count` bytes lie at the reading position, moving the
 * unread bytes to the front and reading the device until enough are held.
 */
#include "files/NativeBlockReader.h"

#include <algorithm>
#include <cstring>

bool NativeBlockReader::refill(qint64 count)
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
    // The buffer grows to the rest of the data, at most a block, or to `count` when that is more:
    // 10 held, 1000 unread and count 20 give 1010 bytes.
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
