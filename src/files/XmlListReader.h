#pragma once

#include "core/PeopleList.h"
#include "files/RejectedDate.h"

#include <QString>
#include <functional>

class Languages;
class Messenger;

// Reads an XML list document in one streaming pass: the parser validates it against its document
// type block while the walk takes the persons out, so that a list of a million persons needs no
// document tree. Errors keep the order of a parse-then-walk reader: a parse or validation error
// anywhere wins over the document element's checks, and those over the checks of the walk.
class XmlListReader
{
public:
    // When the error shows: on opening (the document itself) or on reading the persons.
    enum class Stage { None, open, read };

    struct Result
    {
        PeopleList people;
        RejectedDates rejected; // the persons left out for their birth dates
        QString error; // the error text, without the common heading
        Stage stage = Stage::None;
    };

    // The characters of a name that are kept; the rest is cut.
    static constexpr int MaxNameLength = 80;
    // The longest text of a name, birth date or e-mail element, entities expanded.
    static constexpr qsizetype MaxElementText = 65536;

    // `parseBirthdate` gives NoDate for a text that is not a date; a person whose date is not a
    // birth date up to `today` is left out and named in the result's rejected dates.
    XmlListReader(const Languages &languages, Messenger &messenger,
                  std::function<DateValue(const QString &)> parseBirthdate, DateValue today);

    Result read(const QString &fileName) const;

    // The cleaning of an element's text: tabs and line feeds become blanks, the ends are trimmed,
    // "&quot;" and "&apos;" (any case) become the characters.
    static QString cleanText(const QString &text);

private:
    const Languages &m_languages;
    Messenger &m_messenger;
    std::function<DateValue(const QString &)> m_parseBirthdate;
    DateValue m_today;
};
