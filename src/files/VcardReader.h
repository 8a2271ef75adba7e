#pragma once

#include "core/PeopleList.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Reads the persons of a vCard address book (versions 2.1, 3.0 and 4.0): the name from FN (else
// N), the birth date from BDAY, the e-mail from the preferred EMAIL. Cards without a birth date
// with a year are left out and counted.
class VcardReader
{
public:
    // Lines longer than this are no address book an application wrote.
    static constexpr qsizetype MaxLineBytes = 16 * 1024 * 1024;
    // How many names of left-out cards a result keeps.
    static constexpr int SkippedNamesKept = 5;

    enum class Error { None, NotAddressBook, LineTooLong };

    struct Result
    {
        Error error = Error::None;
        qsizetype errorLine = 0; // the physical line (from 1) where a too long line begins
        PeopleList people;
        qsizetype skippedCount = 0;
        QStringList skippedNames; // the first few; a card without a name shows as "#" and its number
    };

    static Result read(QByteArrayView bytes);
};
