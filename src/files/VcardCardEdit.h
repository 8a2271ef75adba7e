#pragma once

#include "core/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QUuid>

#include <optional>

// Writing a person back into an address book's card. A card holds far more than this program shows
// (photos, addresses, phone numbers, groups, notes, other programs' own properties), so an edit
// changes only the lines of what changed, the name (FN, and N where it no longer gives the name),
// the birth date (BDAY) and the preferred e-mail (EMAIL), and keeps every other byte as it was,
// folded lines and line ends included. What the card holds now is read with the vCard reader, so
// that a field counts as changed exactly when the list would show something else.
class VcardCardEdit
{
public:
    // The card's bytes with the person's fields; nothing when the bytes hold no card (no BEGIN and
    // END, or not 8-bit text, such as UTF-16, which no address-book server sends).
    static std::optional<QByteArray> edited(QByteArrayView card, const Person &person);

    // A new card (vCard 3.0, CRLF) for the person with the given UID.
    static QByteArray newCard(const Person &person, const QUuid &uid);
};
