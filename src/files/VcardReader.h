#pragma once

#include "core/PeopleList.h"

#include <QByteArrayView>
#include <QString>
#include <QList>

// Reads the persons of a vCard address book (versions 2.1, 3.0 and 4.0) in UTF-8, UTF-16 or an
// 8-bit character set, whatever its line ends: the name from the first of FN, N, ORG, EMAIL and
// NICKNAME that has one, the birth date from BDAY (a birthday without a year too), the e-mail from
// the preferred EMAIL. Cards without a name or without a birth date are left out, each one kept
// for the report.
class VcardReader
{
public:
    // Lines longer than this are no address book an application wrote.
    static constexpr qsizetype MaxLineBytes = 16 * 1024 * 1024;

    enum class Error { None, NotAddressBook, LineTooLong };

    struct LeftOutCard
    {
        QString name;          // empty when the card has none
        qsizetype position = 0; // the card's place in the file, from 1
    };

    struct Result
    {
        Error error = Error::None;
        qsizetype errorLine = 0; // the physical line (from 1) where a too long line begins
        PeopleList people;
        QList<LeftOutCard> leftOut; // in file order
    };

    static Result read(QByteArrayView bytes);
};
