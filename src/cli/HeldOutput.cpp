/*
 * A write-only device that collects output and hands it on later. Writes go to a byte array until
 * the memory limit would be passed; at that point everything held moves to a temporary file, and
 * later writes go there. release() copies it all to the real output in the order it was written. A
 * failed spill write makes every later write and release() fail.
 */
#include "cli/HeldOutput.h"

#include <limits>

HeldOutput::HeldOutput(qsizetype memoryLimit) : m_memoryLimit(memoryLimit) {}

qint64 HeldOutput::writeData(const char *data, qint64 length)
{
    if (m_failed)
        return -1;
    if (!m_spill && m_memory.size() + length > m_memoryLimit) {
        // Where no temporary file can be made, the output stays in memory: nothing is lost.
        auto spill = std::make_unique<QTemporaryFile>();
        if (spill->open()) {
            m_spill = std::move(spill);
            m_failed = m_spill->write(m_memory) != m_memory.size();
            m_memory = QByteArray();
        } else {
            // Raising the limit to the maximum stops a spill from being tried again on each write.
            m_memoryLimit = std::numeric_limits<qsizetype>::max();
        }
    }
    if (!m_spill) {
        if (m_memory.isNull() && m_memoryLimit < std::numeric_limits<qsizetype>::max())
            m_memory.reserve(m_memoryLimit); // grown once, not copied on every growth
        m_memory.append(data, length);
        return length;
    }
    m_failed = m_failed || m_spill->write(data, length) != length;
    return m_failed ? -1 : length;
}

bool HeldOutput::release(QIODevice &out)
{
    if (m_failed)
        return false;
    if (!m_spill)
        return out.write(m_memory) == m_memory.size();
    if (!m_spill->flush() || !m_spill->seek(0))
        return false;
    // Copies the spill in blocks of 1 MiB.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 count; (count = m_spill->read(chunk.data(), chunk.size())) != 0;) {
        if (count < 0 || out.write(chunk.constData(), count) != count)
            return false;
    }
    return true;
}
