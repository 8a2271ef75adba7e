#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QTemporaryFile>
#include <memory>

// Output kept back until it is known to be whole: a list that is printed only once its file has
// been read to the end without an error. It is held in memory up to a limit and beyond that in a
// temporary file, so that a long list takes no more memory than a short one.
class HeldOutput : public QIODevice
{
public:
    static constexpr qsizetype DefaultMemoryLimit = 1 << 20;

    explicit HeldOutput(qsizetype memoryLimit = DefaultMemoryLimit);

    // Writes everything held to `out`, in the order written; false when the output could not be
    // held or written.
    bool release(QIODevice &out);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    qsizetype m_memoryLimit;
    QByteArray m_memory;
    std::unique_ptr<QTemporaryFile> m_spill; // once the memory is full
    bool m_failed = false;
};
