#pragma once

#include <QString>

class Person;
struct FormatSettings;

// The answers to whether a person being added replaces the listed person of the same name.
enum class ReplaceAnswer {
    Replace,    // replace this one
    ReplaceAll, // replace this and every further clash without asking
    Keep,       // keep the listed person; the search for the name goes on further down the list
    Cancel,     // stop adding
};

// A person's block in the question: the birth date in the short date format and, on a second
// line, the e-mail address when there is one.
QString replacePersonDetails(const Person &person, const FormatSettings &formats);
