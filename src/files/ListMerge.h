#pragma once

#include "core/PeopleList.h"
#include "files/ReplaceQuestion.h"

#include <functional>
#include <vector>

// Merging the persons of another file into the open list. A person whose name (regardless of
// case) is already listed is offered for replacing that row.
namespace ListMerge {
using Answer = ReplaceAnswer;

// Asked with the person read and the listed person of the same name.
using ReplaceQuestion = std::function<Answer(const Person &incoming, const Person &listed)>;

struct Result
{
    // The rows after the merge: the listed rows (some replaced), then the added persons.
    PeopleList rows;
    // Positions below the listed count whose row was overwritten.
    std::vector<int> replacedRows;
    // For each row after the listed ones, the place in `incoming` of the person it holds.
    std::vector<std::size_t> addedFrom;
    // Any row replaced or added.
    bool changed = false;
    bool added = false;
};

// Merges `incoming` in file order into `listed`. Without a question every clash is answered with
// Replace, the question's default.
Result mergePeople(const PeopleList &listed, const PeopleList &incoming, const ReplaceQuestion &ask);
} // namespace ListMerge
