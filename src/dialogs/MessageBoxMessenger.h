/*
 * Declares a Messenger that shows each message in a QMessageBox; each call returns the
 * MessageResult of the clicked button, or Cancel when none was clicked.
 */
#pragma once

#include "core/Messenger.h"


// Shows messages and questions in standard message boxes titled "Vornelle".
class MessageBoxMessenger : public Messenger
{
public:
    int ShowMessageForm(const QString &text, MessageKind kind, unsigned buttons) override;
    int ShowMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                 const QString &checkCaption, bool &ticked) override;
    int ShowMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                   const TDetailsInfo &details) override;
};
