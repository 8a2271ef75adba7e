#pragma once

#include <QString>
#include <vector>

// A person of a reminder file: the file's full path and the person's nameDate. The reminder
// bookkeeping keeps the dismissed persons in it; the reminder and congratulations windows their
// persons. The nameDate is a fixed field of at most 255 characters; a longer text is cut.
struct FileNameDate
{
    static constexpr qsizetype NameDateLimit = 255;

    FileNameDate() = default;
    FileNameDate(const QString &file, const QString &key)
        : fileName(file), nameDate(key.left(NameDateLimit))
    {
    }

    QString fileName;
    QString nameDate;

    bool operator==(const FileNameDate &) const = default;
};

using FileNameDateArray = std::vector<FileNameDate>;
