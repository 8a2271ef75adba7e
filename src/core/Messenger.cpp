/*
 * Maps message-dialog buttons to the result codes that callers compare, and picks the results for
 * Enter and Esc from a button set. Also doubles ampersands in text shown in messages.
 */
#include "core/Messenger.h"

namespace MessageResult {
int ofButton(unsigned button)
{
    switch (button) {
    case MessageButton::Yes: return Yes;
    case MessageButton::YesToAll: return YesToAll;
    case MessageButton::No: return No;
    case MessageButton::OK: return OK;
    case MessageButton::Abort: return Abort;
    case MessageButton::Retry: return Retry;
    case MessageButton::Cancel: return Cancel;
    // Zero, Help, or a value with more than one bit set gives None.
    default: return None;
    }
}

int defaultButtonResult(unsigned buttons)
{
    // The checks run in priority order: for OKCancel Enter gives OK, for YesNoCancel it gives Yes.
    if (buttons & MessageButton::OK)
        return OK;
    if (buttons & MessageButton::Yes)
        return Yes;
    return Retry;
}

int cancelButtonResult(unsigned buttons)
{
    if (buttons & MessageButton::Cancel)
        return Cancel;
    if (buttons & MessageButton::No)
        return No;
    return OK;
}
} // namespace MessageResult

QString escapeAmpersands(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return doubled;
}
