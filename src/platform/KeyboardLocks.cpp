/*
 * Reads the lock states from the kernel's LED folders. Each folder whose name ends in the suffix
 * is one keyboard's light, and its brightness file holds the level; any light above 0 counts as
 * on.
 */
#include "platform/KeyboardLocks.h"

#include <QDir>
#include <QFile>

KeyboardLocks::KeyboardLocks(const QString &ledsFolder) : m_ledsFolder(ledsFolder) {}

bool KeyboardLocks::capsLockOn() const
{
    return anyLightOn(QStringLiteral("::capslock"));
}

bool KeyboardLocks::numLockOn() const
{
    return anyLightOn(QStringLiteral("::numlock"));
}

bool KeyboardLocks::anyLightOn(const QString &suffix) const
{
    const QDir folder(m_ledsFolder);
    // The pattern "*::capslock" matches one folder per keyboard, such as input3::capslock.
    const QStringList lights = folder.entryList({QLatin1Char('*') + suffix}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &light : lights) {
        QFile brightness(folder.filePath(light + QStringLiteral("/brightness")));
        // An unreadable or non-numeric brightness file parses as 0, which counts as off.
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
