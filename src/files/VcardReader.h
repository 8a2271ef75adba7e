#pragma once

#include "core/PeopleList.h"
#include "core/PersonUids.h"

#include <QByteArrayView>
#include <QString>
#include <QList>

// Reads the persons of a vCard address book (versions 2.1, 3.0 and 4.0) in UTF-8, UTF-16 or an
// 8-bit character set, whatever its line ends: the name from the first of FN, N, ORG, EMAIL and
// NICKNAME that has one, the birth date from BDAY (a birthday without a year too), the e-mail from
// the preferred EMAIL, and the card's UID. Cards without a name or without a birth date are left out, each one kept
// for the report.
class VcardReader
{
public:
    // A property longer than this (a picture of a size no address book shows) is passed over, and
    // the card keeps what else it holds.
    static constexpr qsizetype MaxLineBytes = 16 * 1024 * 1024;

    enum class Error { None, NotAddressBook };

    struct LeftOutCard
    {
        QString name;          // empty when the card has none
        qsizetype position = 0; // the card's place in the file, from 1
    };

    // A property of a card passed over for its length.
    struct SkippedProperty
    {
        QString cardName;       // empty when the card has none
        qsizetype position = 0; // the card's place in the file, from 1
        QString property;       // its name, such as "PHOTO"
        qsizetype line = 0;     // the physical line (from 1) where it begins
    };

    struct Result
    {
        Error error = Error::None;
        PeopleList people;
        PersonUids uids; // of the persons whose cards have one
        QList<LeftOutCard> leftOut; // in file order
        QList<SkippedProperty> skippedProperties; // in file order
    };

    static Result read(QByteArrayView bytes);
};
