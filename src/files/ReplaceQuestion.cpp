/*
 * Formats a person for the replace question: short date, then the e-mail on a second line when
 * present.
 */
#include "files/ReplaceQuestion.h"

#include "core/DateFormat.h"
#include "core/Person.h"

QString replacePersonDetails(const Person &person, const FormatSettings &formats)
{
    const QString date = DateFormat::dateToStr(person.birthdate, formats);
    return person.email.isEmpty() ? date : date + QLatin1Char('\n') + person.email;
}
