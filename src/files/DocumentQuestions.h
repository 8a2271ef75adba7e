#pragma once

#include <QString>
#include <functional>

class Languages;
class Messenger;

// The questions the main window asks before it drops or replaces the open list.
namespace DocumentQuestions {
// Whether the open list may be dropped. Without `ask`: whether it is unmodified. With `ask`, a
// modified list asks "save the changes?": No drops it, Cancel keeps it, Yes runs `save` and
// drops the list when `save` left it unmodified (it returns whether the list is still modified).
bool askSaveChanges(bool ask, bool modified, const QString &fileName, const Languages &languages,
                    Messenger &messenger, const std::function<bool()> &save);
// Several files were dropped: whether to open the first one alone. One file needs no question.
bool openFirstDroppedFile(qsizetype fileCount, const Languages &languages, Messenger &messenger);
} // namespace DocumentQuestions
