/*
 * Maps message kinds to sound aliases and aliases to bundled wave resources, then plays each alias
 * through its own QSoundEffect, created on first use and reused afterwards.
 */
#include "gui/platform/SystemSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

SystemSounds::SystemSounds() = default;
SystemSounds::~SystemSounds() = default;

SystemSounds::Alias SystemSounds::aliasOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return Alias::Exclamation;
    case MessageKind::Error: return Alias::Hand;
    case MessageKind::Information: return Alias::Asterisk;
    case MessageKind::Confirmation: return Alias::Question;
    case MessageKind::Plain: return Alias::Default;
    }
    // Any kind the switch does not handle gets the default sound.
    return Alias::Default;
}

QString SystemSounds::resourceOf(Alias alias)
{
    // The names follow the order of the Alias enumerators, so the alias value indexes them; for
    // example, Hand gives ":/sounds/hand.wav".
    static const char *const names[] = {"default", "asterisk", "exclamation", "hand", "question"};
    return QStringLiteral(":/sounds/%1.wav").arg(QLatin1StringView(names[static_cast<int>(alias)]));
}

void SystemSounds::play(Alias alias)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // One slot per alias, indexed by the alias value.
    std::unique_ptr<QSoundEffect> &effect = m_effects[static_cast<size_t>(alias)];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        // Prefixing "qrc" turns ":/sounds/…" into the "qrc:/sounds/…" URL form through which
        // QSoundEffect reaches resources.
        effect->setSource(QUrl(QStringLiteral("qrc") + resourceOf(alias)));
    }
    effect->play();
}
