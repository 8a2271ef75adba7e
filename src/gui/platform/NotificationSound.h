#pragma once

#include "gui/platform/SystemSounds.h"

#include <QString>
#include <memory>

class QSoundEffect;

// The reminder and birthday sounds: the user's wave file, or the default system sound when the
// file is no wave file or cannot be played. Plays without waiting; stop() ends the file's sound.
class NotificationSound
{
public:
    NotificationSound();
    ~NotificationSound();

    void playNotificationSound(bool enabled, const QString &file);
    void stop();

private:
    SystemSounds m_systemSounds;
    std::unique_ptr<QSoundEffect> m_effect;
};
