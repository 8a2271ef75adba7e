/*
 * Asks the user, through the messenger and in the loaded language's texts, whether the open list
 * may be given up, and whether to open only the first of several dropped files. Each function
 * returns true when the caller may go ahead.
 */
#include "files/DocumentQuestions.h"

#include "core/Messenger.h"
#include "languages/Languages.h"

namespace DocumentQuestions {

bool askSaveChanges(bool ask, bool modified, const QString &fileName, const Languages &languages,
                    Messenger &messenger, const std::function<bool()> &save)
{
    // No question is asked without `ask` or when nothing changed, and then the list may go only if
    // it is unmodified.
    if (!ask || !modified)
        return !modified;
    const QString name = fileName.isEmpty() ? languages.langText(QStringLiteral("FILENAME_Default")) : fileName;
    const QString text = Languages::formatText(languages.langText(QStringLiteral("MSG_ContentChanged")),
                                               {escapeAmpersands(name)})
                         + QStringLiteral("\r\n\r\n") + languages.langText(QStringLiteral("MSG_SaveChanges"));
    switch (messenger.showMessageForm(text, MessageKind::Warning, MessageButton::YesNoCancel)) {
    case MessageResult::No:
        return true;
    case MessageResult::Yes:
        // `save` returns whether the list is still modified, so a failed save keeps the list open.
        return !save();
    default:
        // Cancel, or any other result of the form, keeps the list.
        return false;
    }
}

bool openFirstDroppedFile(qsizetype fileCount, const Languages &languages, Messenger &messenger)
{
    if (fileCount < 2)
        return fileCount == 1;
    return messenger.showMessageForm(languages.langText(QStringLiteral("MSG_DropFiles")), MessageKind::Warning,
                                     MessageButton::YesNo)
           == MessageResult::Yes;
}

} // namespace DocumentQuestions
