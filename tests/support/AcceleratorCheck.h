#pragma once

#include <QList>
#include <QStringList>

class QMenu;
class QWidget;

// Finds accelerator letters ("&" marks) that two captions shown together share, so that Alt and
// the letter would be ambiguous.
namespace AcceleratorCheck {

// The accelerator letter of a caption, in lower case; null when it has none ("&&" is a plain "&").
QChar acceleratorOf(const QString &caption);
// "letter: caption, caption" for every letter that more than one of the captions uses.
QStringList clashes(const QStringList &captions);
// The captions of a menu's items and submenus, separators and hidden items left out.
QStringList menuCaptions(const QMenu *menu);
// The caption sets a window shows at one time: one set for each choice of the current page of
// every tab widget in it (the tab captions themselves belong to the page around the tabs).
// Buttons, check boxes, radio buttons, group boxes and labels with a buddy count; hidden ones do not.
QList<QStringList> pageCaptions(const QWidget *window);
// The clashes of every caption set of pageCaptions(window), each named once.
QStringList windowClashes(const QWidget *window);

} // namespace AcceleratorCheck
