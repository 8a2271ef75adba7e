#include "core/EmailAddress.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"

#include <QStringList>

namespace {
bool isSpecial(QChar c)
{
    static const QString specials = QStringLiteral("\"(),.:;<>@[\\]");
    return specials.contains(c);
}

bool rejectCharacter(QChar c)
{
    DEBUG_LOG(QStringLiteral("'") + c + QStringLiteral("' is not valid in this part of the address!"));
    return false;
}

bool isValidPiece(const QString &piece)
{
    const bool quoted = piece.size() >= 2 && piece.startsWith(QLatin1Char('"')) && piece.endsWith(QLatin1Char('"'));
    if (!quoted) {
        for (QChar c : piece) {
            if (c.unicode() < 33 || c.unicode() > 126 || isSpecial(c))
                return rejectCharacter(c);
        }
        return true;
    }
    const QString inner = piece.mid(1, piece.size() - 2);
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
} // namespace

bool IsValidEmail(const QString &address)
{
    if (address.isEmpty())
        return true;
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@'))
        || address.endsWith(QLatin1Char('@')))
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    for (const QString &part : {address.left(at), address.mid(at + 1)}) {
        for (const QString &piece : part.split(QLatin1Char('.'))) {
            if (!isValidPiece(piece))
                return false;
        }
    }
    return true;
}

bool ValidateEmail(const QString &address, bool raiseOnError, const Languages &languages, Messenger &messenger)
{
    if (IsValidEmail(address))
        return true;
    if (raiseOnError)
        throw InvalidEmailError(
            Languages::FormatText(languages.LangText(QStringLiteral("MSG_InvalidEmail")), {QLatin1Char('\'') + address + QLatin1Char('\'')}));
    messenger.ShowError(Languages::FormatText(languages.LangText(QStringLiteral("MSG_InvalidEmail")),
                                              {QLatin1Char('\'') + escapeAmpersands(address) + QLatin1Char('\'')}));
    return false;
}
