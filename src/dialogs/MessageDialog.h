#pragma once

#include "core/Messenger.h"
#include "platform/SystemSounds.h"

class Languages;

// The GUI's messenger: every message and question is shown modally in the program's message form
// (TMessageForm), centred on the active window, and the closing button's result is returned.
class MessageDialog : public Messenger
{
public:
    explicit MessageDialog(const Languages &languages) : m_languages(languages) {}

    int ShowMessageForm(const QString &text, MessageKind kind, unsigned buttons) override;
    int ShowMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                 const QString &checkCaption, bool &ticked) override;
    int ShowMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                   const TDetailsInfo &details) override;

private:
    int show(const QString &text, MessageKind kind, unsigned buttons, const QString &checkCaption,
             const TDetailsInfo &details, bool *ticked);

    const Languages &m_languages;
    SystemSounds m_sounds;
};
