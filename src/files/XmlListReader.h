#pragma once

#include "core/PeopleList.h"
#include "files/RejectedDate.h"

#include <QByteArrayView>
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

    // A person as the reader hands it over: the texts cleaned and cut as a list keeps them, in
    // UTF-8 as the parser gives them, valid only while the visitor runs.
    struct PersonText
    {
        QByteArrayView name;
        QByteArrayView email;
        DateValue birthdate = 0;
    };
    using PersonTextVisitor = std::function<void(const PersonText &)>;

    struct Result
    {
        PeopleList people; // empty when the persons were handed to a visitor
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

    // Reads the whole document into the result's people.
    Result read(const QString &fileName) const;
    // Hands each person to `visit` as soon as its element ends, holding none. The document is
    // known to be valid only at its end: the persons handed over count only when the result has
    // no error.
    Result read(const QString &fileName, const PersonTextVisitor &visit) const;

    // Adds a person as the reader handed it over to `people`.
    static void append(PeopleList &people, const PersonText &person);

    // The cleaning of an element's text: tabs and line feeds become blanks, the ends are trimmed,
    // "&quot;" and "&apos;" (any case) become the characters.
    static QString cleanText(const QString &text);

private:
    const Languages &m_languages;
    Messenger &m_messenger;
    std::function<DateValue(const QString &)> m_parseBirthdate;
    DateValue m_today;
};
