/*
 * Builds invented persons from a seeded random source. Names come from random syllables, e-mail
 * addresses from the ASCII letters of the name, and birth dates are day offsets from 1926.
 * generate calls next count times, and every draw goes through below, so the persons depend only
 * on the seed and the order of calls.
 */
#include "bench/PeopleGenerator.h"

#include "core/DateValue.h"

namespace {
// The pieces of a syllable: an onset, a vowel and a coda, where the coda may be empty.
const char16_t *const onsets[] = {u"B", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u"M", u"N", u"P", u"R",
                                  u"S", u"T", u"V", u"Å", u"Ö", u"Ä", u"Þ", u"Ł", u"Ž", u"Ś", u"Č", u"Kr",
                                  u"Sv", u"Tr", u"Gr", u"Fj", u"Sk", u"Br"};
const char16_t *const vowels[] = {u"a", u"e", u"i", u"o", u"u", u"y", u"å", u"ä", u"ö", u"é", u"ü", u"ø", u"ó", u"ai", u"ei"};
const char16_t *const codas[] = {u"", u"n", u"r", u"l", u"s", u"nd", u"rk", u"st", u"ll", u"m", u"ß", u"ñ", u"t", u"d"};

template <typename T, std::size_t N>
constexpr std::uint32_t countOf(const T (&)[N])
{
    return N;
}

// An address made of ASCII letters of the name.
QString asciiOf(const QString &text)
{
    QString ascii;
    // NFD splits an accented letter into its base and its combining marks, so Å keeps its A;
    // letters with no ASCII base, such as Þ, ß or ø, drop out.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128 && c.isLetter())
            ascii += c.toLower();
    }
    // Falls back to x when nothing is left: a name made only of Ł and ø yields x.
    return ascii.isEmpty() ? QStringLiteral("x") : ascii;
}
} // namespace

QString PeopleGenerator::word(int syllables)
{
    QString text;
    for (int i = 0; i < syllables; ++i) {
        QString onset = QString::fromUtf16(onsets[below(countOf(onsets))]);
        // Only the first syllable keeps its capital, so Kr+a+n followed by Sv+e+st gives
        // Kransvest.
        if (i > 0)
            onset = onset.toLower();
        text += onset + QString::fromUtf16(vowels[below(countOf(vowels))]) + QString::fromUtf16(codas[below(countOf(codas))]);
    }
    return text;
}

Person PeopleGenerator::next()
{
    const QString first = word(1 + static_cast<int>(below(2)));
    const QString last = word(2 + static_cast<int>(below(2)));
    QString email;
    // One draw below 100 picks the address: 0 to 89 a dotted name with a number at example.org, 90
    // to 94 one without an @, and 95 to 99 none.
    const std::uint32_t kind = below(100);
    if (kind < 90)
        email = asciiOf(first) + QLatin1Char('.') + asciiOf(last) + QString::number(below(100)) + QStringLiteral("@example.org");
    else if (kind < 95)
        email = asciiOf(first) + QStringLiteral(" at example"); // fails the address check
    // 1 January 1926 to 31 December 2025.
    const DateValue first1926 = DateValues::encode(1926, 1, 1);
    // The birth date is an offset drawn below 36524 days from 1 January 1926.
    const DateValue birthdate = first1926 + below(36524);
    return Person(first + QLatin1Char(' ') + last, email, birthdate);
}

PeopleList PeopleGenerator::generate(std::size_t count)
{
    PeopleList people;
    people.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        people.push_back(next());
    return people;
}
