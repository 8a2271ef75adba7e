#pragma once

#include "core/Messenger.h"

#include <QString>
#include <array>
#include <memory>

class QSoundEffect;

// The system sounds by alias, as short sounds of our own; nothing plays where there is no audio
// output.
class SystemSounds
{
public:
    enum class Alias { Default, Asterisk, Exclamation, Hand, Question };

    SystemSounds();
    ~SystemSounds();

    void play(Alias alias);

    // The sound of a message kind: warning exclamation, error hand, information asterisk,
    // question question, plain the default beep.
    static Alias aliasOf(MessageKind kind);
    // The resource that holds an alias's sound.
    static QString resourceOf(Alias alias);

private:
    std::array<std::unique_ptr<QSoundEffect>, 5> m_effects;
};
