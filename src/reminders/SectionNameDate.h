#pragma once

#include <QString>
#include <vector>

// A person marked for reminding: the section name of the reminder file and the person's
// nameDate. Both are fixed fields (200 and 255 characters); a longer text is cut.
struct SectionNameDate
{
    static constexpr qsizetype SectionLimit = 200;
    static constexpr qsizetype NameDateLimit = 255;

    SectionNameDate() = default;
    SectionNameDate(const QString &sectionName, const QString &key)
        : section(sectionName.left(SectionLimit)), nameDate(key.left(NameDateLimit))
    {
    }

    QString section;
    QString nameDate;

    bool operator==(const SectionNameDate &) const = default;
};

using SectionNameDateArray = std::vector<SectionNameDate>;
