#pragma once

#include <QByteArray>
#include <QIODevice>

// UTF-16 text (what Windows calls Unicode) read as UTF-8, a block at a time, so that a reader of
// 8-bit text takes it as it takes any UTF-8 file. Text that is not UTF-16 (a lone surrogate, an odd
// last byte) ends the reading with an error: nothing stands in for it.
class Utf16TextDevice : public QIODevice
{
public:
    // Reads `source` from its current position, after the byte-order mark; `source` must outlive
    // the device. Opened for reading at once.
    Utf16TextDevice(QIODevice &source, bool bigEndian);

    bool isSequential() const override { return true; }
    // Whether the text read so far was not UTF-16.
    bool hasError() const { return m_error; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Converts the next block of the source into m_converted; false at the end or on an error.
    bool convertBlock();

    QIODevice &m_source;
    bool m_bigEndian;
    QByteArray m_block;
    qsizetype m_blockLeft = 0; // bytes of an unfinished character kept from the last block
    QByteArray m_converted; // UTF-8 not handed out yet
    qsizetype m_convertedPos = 0;
    bool m_error = false;
};
