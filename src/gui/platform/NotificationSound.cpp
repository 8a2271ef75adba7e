/*
 * Plays a notification from the user's sound file through a QSoundEffect, or plays the default
 * system sound, as WaveFile::chooseNotificationSound decides. The file's effect stays in m_effect
 * so that stop() can end it later.
 */
#include "gui/platform/NotificationSound.h"

#include "platform/WaveFile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

NotificationSound::NotificationSound() = default;
NotificationSound::~NotificationSound() = default;

void NotificationSound::playNotificationSound(bool enabled, const QString &file)
{
    const NotificationSoundChoice choice = WaveFile::chooseNotificationSound(enabled, file);
    if (choice == NotificationSoundChoice::None)
        return;
    // The busy cursor covers only the setup, since playing does not wait for the sound to finish.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Without any audio output the file is not tried; the default sound is asked for instead, and
    // SystemSounds itself plays nothing when there is no output.
    if (choice == NotificationSoundChoice::File && !QMediaDevices::audioOutputs().isEmpty()) {
        // Assigning a new effect destroys the one from the previous call.
        m_effect = std::make_unique<QSoundEffect>();
        // A file the system cannot play after all gets the default sound.
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_effect.get(), [this] {
            if (m_effect->status() == QSoundEffect::Error)
                m_systemSounds.play(SystemSounds::Alias::Default);
        });
        m_effect->setSource(QUrl::fromLocalFile(file));
        m_effect->play();
    } else {
        m_systemSounds.play(SystemSounds::Alias::Default);
    }
    QApplication::restoreOverrideCursor();
}

void NotificationSound::stop()
{
    if (m_effect)
        m_effect->stop();
}
