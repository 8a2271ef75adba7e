/*
 * Input is Acceptable when every character, none for empty text, passes m_accepts; otherwise it is
 * Invalid.
 */
#include "gui/dialogs/CharacterValidator.h"

#include <algorithm>

QValidator::State CharacterValidator::validate(QString &input, int &) const
{
    return std::all_of(input.cbegin(), input.cend(), m_accepts) ? Acceptable : Invalid;
}
