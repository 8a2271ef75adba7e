/*
 * Records each message with its kind and buttons, and answers it from the queued answers, then
 * from the buttons' default once the queue is empty.
 */
#include "core/RecordingMessenger.h"

int RecordingMessenger::showMessageForm(const QString &text, MessageKind kind, unsigned buttons)
{
    records.append({text, kind, buttons, {}});
    return answers.isEmpty() ? MessageResult::defaultButtonResult(buttons) : answers.dequeue();
}

int RecordingMessenger::showMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                                 const QString &, bool &ticked)
{
    // The caption is ignored; the scripted tick is reported instead.
    ticked = tickCheckBox;
    return showMessageForm(text, kind, buttons);
}

int RecordingMessenger::showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                                   const DetailsInfo &details)
{
    // Help is recorded among the buttons, but the default answer comes from the buttons given.
    records.append({text, kind, buttons | MessageButton::Help, details});
    return answers.isEmpty() ? MessageResult::defaultButtonResult(buttons) : answers.dequeue();
}

QString RecordingMessenger::lastText() const
{
    if (records.isEmpty())
        return {};
    QString text = records.last().text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text;
}
