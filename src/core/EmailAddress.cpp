#include "core/EmailAddress.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/Wording.h"


namespace {
bool isSpecial(QChar c)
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

bool isValidPiece(QStringView piece)
{
    const bool quoted = piece.size() >= 2 && piece.front() == QLatin1Char('"') && piece.back() == QLatin1Char('"');
    if (!quoted) {
        for (QChar c : piece) {
            if (c.unicode() < 33 || c.unicode() > 126 || isSpecial(c))
                return rejectCharacter(c);
        }
        return true;
    }
    const QStringView inner = piece.sliced(1, piece.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        const bool afterBackslash = i > 0 && inner.at(i - 1) == QLatin1Char('\\');
        const bool valid = c.unicode() >= 32 && c.unicode() <= 177 && c != QLatin1Char('\r')
                           && c != QLatin1Char('\n') && (c != QLatin1Char('"') || afterBackslash)
                           && !(afterBackslash && (c == QLatin1Char('R') || c == QLatin1Char('r')));
        if (!valid)
            return rejectCharacter(c);
    }
    return true;
}

// Every piece between dots; empty pieces (two dots in a row, a dot at either end) are accepted.
// Addresses are short: a plain loop beats a search call per piece on a long list.
bool isValidPart(QStringView part)
{
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= part.size(); ++i) {
        if (i < part.size() && part[i] != u'.')
            continue;
        if (!isValidPiece(part.sliced(begin, i - begin)))
            return false;
        begin = i + 1;
    }
    return true;
}
} // namespace

bool isValidEmail(QStringView address)
{
    if (address.isEmpty())
        return true;
    qsizetype at = -1;
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address[i] != u'@')
            continue;
        if (at >= 0)
            return false; // a second one
        at = i;
    }
    if (at <= 0 || at == address.size() - 1)
        return false;
    return isValidPart(address.first(at)) && isValidPart(address.sliced(at + 1));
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
