/*
 * Sends all three Messenger calls through show, which clears busy cursors, plays the kind's system
 * sound and runs a modal TMessageForm whose exec result is returned.
 */
#include "dialogs/MessageDialog.h"

#include "dialogs/TMessageForm.h"

#include <QApplication>

int MessageDialog::show(const QString &text, MessageKind kind, unsigned buttons, const QString &checkCaption,
                        const TDetailsInfo &details, bool *ticked)
{
    // A message ends the busy cursor of the operation that shows it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_sounds.play(SystemSounds::aliasOf(kind));
    QWidget *owner = QApplication::activeWindow();
    TMessageForm form(m_languages, text, kind, buttons, checkCaption, details,
                      owner && owner->isVisible() ? owner : nullptr);
    const int result = form.exec();
    // Only the check-box call passes an address, so only it gets the tick state.
    if (ticked)
        *ticked = form.checkBoxTicked();
    return result;
}

int MessageDialog::ShowMessageForm(const QString &text, MessageKind kind, unsigned buttons)
{
    return show(text, kind, buttons, {}, {}, nullptr);
}

int MessageDialog::ShowMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                            const QString &checkCaption, bool &ticked)
{
    return show(text, kind, buttons, checkCaption, {}, &ticked);
}

int MessageDialog::ShowMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                              const TDetailsInfo &details)
{
    // The details variant adds the Help button to the buttons asked for.
    return show(text, kind, buttons | MessageButton::Help, {}, details, nullptr);
}
