/*
 * Registers itself as the handler for mailto links when built, records each opened URL in `urls`,
 * and unregisters when destroyed.
 */
#include "support/MailCatcher.h"

#include <QDesktopServices>

MailCatcher::MailCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
}

MailCatcher::~MailCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

void MailCatcher::open(const QUrl &url)
{
    urls << url;
}
