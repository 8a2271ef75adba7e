#pragma once

#include "core/Messenger.h"

#include <QList>
#include <QQueue>

// Keeps every message instead of showing it, and answers from a script: the queued answers in
// order, then each question's default button. The command line reports what it kept; tests
// check it.
class RecordingMessenger : public Messenger
{
public:
    struct Record
    {
        QString text;
        MessageKind kind;
        unsigned buttons;
        DetailsInfo details;
    };

    QList<Record> records;
    QQueue<int> answers;
    bool tickCheckBox = false;

    int showMessageForm(const QString &text, MessageKind kind, unsigned buttons) override;
    int showMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                 const QString &checkCaption, bool &ticked) override;
    int showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                   const DetailsInfo &details) override;

    // The last message's text on one line, or empty.
    QString lastText() const;
    void clear() { records.clear(); }
};
