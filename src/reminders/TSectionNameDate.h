#pragma once

#include <QString>
#include <vector>

// A person marked for reminding: the section name of the reminder file and the person's
// NameDate. Both are fixed fields (200 and 255 characters); a longer text is cut.
struct TSectionNameDate
{
    static constexpr qsizetype SectionLimit = 200;
    static constexpr qsizetype NameDateLimit = 255;

    TSectionNameDate() = default;
    TSectionNameDate(const QString &section, const QString &nameDate)
        : Section(section.left(SectionLimit)), NameDate(nameDate.left(NameDateLimit))
    {
    }

    QString Section;
    QString NameDate;

    bool operator==(const TSectionNameDate &) const = default;
};

using TSectionNameDateArray = std::vector<TSectionNameDate>;
