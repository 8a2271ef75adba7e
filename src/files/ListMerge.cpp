#include "files/ListMerge.h"

#include <algorithm>

namespace ListMerge {
namespace {
// The first row at or after `start` whose name equals `name` in upper case; -1 when none.
int findName(const PeopleList &rows, const QString &upperName, int start)
{
    for (int row = start; row < static_cast<int>(rows.size()); ++row) {
        if (rows[row].name.toUpper() == upperName)
            return row;
    }
    return -1;
}
} // namespace

Result mergePeople(const PeopleList &listed, const PeopleList &incoming, const ReplaceQuestion &ask)
{
    Result result;
    result.rows = listed;
    const int listedCount = static_cast<int>(listed.size());
    bool replaceAll = false;
    for (std::size_t index = 0; index < incoming.size(); ++index) {
        const Person person = incoming[index];
        const QString upperName = person.name.toUpper();
        int row = findName(result.rows, upperName, 0);
        bool found = row >= 0;
        Answer answer = Answer::Keep;
        // No on one row goes on to the next row of the same name.
        while (row >= 0) {
            answer = replaceAll ? Answer::ReplaceAll : ask ? ask(person, result.rows[row]) : Answer::Replace;
            if (answer != Answer::Keep)
                break;
            row = findName(result.rows, upperName, row + 1);
        }
        if (answer == Answer::Cancel)
            break;
        if (found && (answer == Answer::Replace || answer == Answer::ReplaceAll)) {
            replaceAll = answer == Answer::ReplaceAll;
            result.rows[row] = person;
            if (row >= listedCount)
                result.addedFrom[static_cast<std::size_t>(row - listedCount)] = index;
            else if (std::find(result.replacedRows.begin(), result.replacedRows.end(), row) == result.replacedRows.end())
                result.replacedRows.push_back(row);
            result.changed = true;
            continue;
        }
        // Not replaced: a person listed exactly so already is not added twice.
        if (found && std::any_of(result.rows.begin(), result.rows.end(), [&person](const Person &listedPerson) {
                return listedPerson.sameAs(person.name, person.email, person.birthdate);
            }))
            continue;
        result.rows.push_back(person);
        result.addedFrom.push_back(index);
        result.changed = true;
        result.added = true;
    }
    return result;
}
} // namespace ListMerge
