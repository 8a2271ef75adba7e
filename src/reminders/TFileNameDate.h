#pragma once

#include <QString>
#include <vector>

// A person of a reminder file: the file's full path and the person's NameDate. The reminder
// bookkeeping keeps the dismissed persons in it; the reminder and congratulations windows their
// persons. The NameDate is a fixed field of at most 255 characters; a longer text is cut.
struct TFileNameDate
{
    static constexpr qsizetype NameDateLimit = 255;

    TFileNameDate() = default;
    TFileNameDate(const QString &fileName, const QString &nameDate)
        : FileName(fileName), NameDate(nameDate.left(NameDateLimit))
    {
    }

    QString FileName;
    QString NameDate;

    bool operator==(const TFileNameDate &) const = default;
};

using TFileNameDateArray = std::vector<TFileNameDate>;
