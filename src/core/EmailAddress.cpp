#include "core/EmailAddress.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/Wording.h"


namespace {
constexpr bool isSpecial(QChar c)
{
    switch (c.unicode()) {
    case u'"': case u'(': case u')': case u',': case u'.': case u':': case u';':
    case u'<': case u'>': case u'@': case u'[': case u'\\': case u']':
        return true;
    default:
        return false;
    }
}

bool rejectCharacter(QChar c)
{
    DEBUG_LOG(QStringLiteral("'") + c + QStringLiteral("' is not valid in this part of the address!"));
    return false;
}

// The characters an unquoted piece may hold, looked up rather than tested one rule after another:
// every address of a long list passes here.
struct PlainCharacters
{
    bool allowed[128] = {};
    constexpr PlainCharacters()
    {
        for (char16_t c = 33; c <= 126; ++c)
            allowed[c] = !isSpecial(QChar(c));
    }
};
constexpr PlainCharacters plainCharacters;

// The rule reads UTF-16 text, and Latin-1 text as it stands (an address in ASCII needs no decoding).
template <typename View>
char16_t codeAt(View text, qsizetype i)
{
    return static_cast<char16_t>(text[i].unicode());
}

template <typename View>
bool isValidPiece(View piece)
{
    const qsizetype size = piece.size();
    const bool quoted = size >= 2 && codeAt(piece, 0) == u'"' && codeAt(piece, size - 1) == u'"';
    if (!quoted) {
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = codeAt(piece, i);
            if (c >= 128 || !plainCharacters.allowed[c])
                return rejectCharacter(QChar(c));
        }
        return true;
    }
    // The characters between the quotes.
    for (qsizetype i = 1; i + 1 < size; ++i) {
        const char16_t c = codeAt(piece, i);
        const bool afterBackslash = i > 1 && codeAt(piece, i - 1) == u'\\';
        const bool valid = c >= 32 && c <= 177 && c != u'\r' && c != u'\n' && (c != u'"' || afterBackslash)
                           && !(afterBackslash && (c == u'R' || c == u'r'));
        if (!valid)
            return rejectCharacter(QChar(c));
    }
    return true;
}

// Every piece between dots; empty pieces (two dots in a row, a dot at either end) are accepted.
// Addresses are short: a plain loop beats a search call per piece on a long list.
template <typename View>
bool isValidPart(View part)
{
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= part.size(); ++i) {
        if (i < part.size() && codeAt(part, i) != u'.')
            continue;
        if (!isValidPiece(part.sliced(begin, i - begin)))
            return false;
        begin = i + 1;
    }
    return true;
}

template <typename View>
bool isValidAddress(View address)
{
    if (address.isEmpty())
        return true;
    qsizetype at = -1;
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (codeAt(address, i) != u'@')
            continue;
        if (at >= 0)
            return false; // a second one
        at = i;
    }
    if (at <= 0 || at == address.size() - 1)
        return false;
    return isValidPart(address.first(at)) && isValidPart(address.sliced(at + 1));
}
} // namespace

bool isValidEmail(QStringView address)
{
    return isValidAddress(address);
}

bool isValidEmail(QLatin1StringView address)
{
    return isValidAddress(address);
}

bool validateEmail(const QString &address, bool raiseOnError, const Wording &languages, Messenger &messenger)
{
    if (isValidEmail(address))
        return true;
    if (raiseOnError)
        throw InvalidEmailError(
            languages.formattedText(QStringLiteral("MSG_InvalidEmail"), {QLatin1Char('\'') + address + QLatin1Char('\'')}));
    messenger.showError(languages.formattedText(QStringLiteral("MSG_InvalidEmail"),
                                                {QLatin1Char('\'') + escapeAmpersands(address) + QLatin1Char('\'')}));
    return false;
}
