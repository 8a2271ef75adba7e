/*
 * Shows each message through one MessageForm. The public methods differ only in the check caption,
 * details and ticked flag they pass to show, which plays the kind's system sound and returns the
 * form's result.
 */
#include "gui/dialogs/MessageDialog.h"

#include "gui/dialogs/MessageForm.h"

#include <QApplication>

int MessageDialog::show(const QString &text, MessageKind kind, unsigned buttons, const QString &checkCaption,
                        const DetailsInfo &details, bool *ticked)
{
    // A message ends the busy cursor of the operation that shows it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_sounds.play(SystemSounds::aliasOf(kind));
    // The active window becomes the parent only while it is visible; otherwise the form has no
    // parent.
    QWidget *owner = QApplication::activeWindow();
    MessageForm form(m_languages, text, kind, buttons, checkCaption, details,
                      owner && owner->isVisible() ? owner : nullptr);
    const int result = form.exec();
    if (ticked)
        *ticked = form.checkBoxTicked();
    return result;
}

int MessageDialog::showMessageForm(const QString &text, MessageKind kind, unsigned buttons)
{
    return show(text, kind, buttons, {}, {}, nullptr);
}

int MessageDialog::showMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                            const QString &checkCaption, bool &ticked)
{
    return show(text, kind, buttons, checkCaption, {}, &ticked);
}

int MessageDialog::showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                              const DetailsInfo &details)
{
    // The Help bit puts the details button on the form, so the details can always be unfolded.
    return show(text, kind, buttons | MessageButton::Help, {}, details, nullptr);
}
