#pragma once

#include "core/Messenger.h"
#include "gui/platform/SystemSounds.h"

class Languages;

// The GUI's messenger: every message and question is shown modally in the program's message form
// (MessageForm), centred on the active window, and the closing button's result is returned.
class MessageDialog : public Messenger
{
public:
    explicit MessageDialog(const Languages &languages) : m_languages(languages) {}

    int showMessageForm(const QString &text, MessageKind kind, unsigned buttons) override;
    int showMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                 const QString &checkCaption, bool &ticked) override;
    int showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                   const DetailsInfo &details) override;

private:
    int show(const QString &text, MessageKind kind, unsigned buttons, const QString &checkCaption,
             const DetailsInfo &details, bool *ticked);

    const Languages &m_languages;
    SystemSounds m_sounds;
};
