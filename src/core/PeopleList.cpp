#include "core/PeopleList.h"

#include "core/DebugLog.h"

bool storePeopleFromList(PeopleList &people, const QList<PersonRow> &rows,
                         const std::function<DateValue(const QString &)> &parseDate)
{
    people.clear();
    people.reserve(static_cast<size_t>(rows.size()));
    bool allStored = true;
    for (const PersonRow &row : rows) {
        const DateValue birthdate = parseDate(row.birthdateText);
        if (birthdate == NoDate) {
            DEBUG_LOG(QStringLiteral("Error storing people in fh_PeopleList."));
            allStored = false;
            continue;
        }
        people.emplace_back(row.caption, row.emailText, birthdate);
    }
    return allStored;
}
