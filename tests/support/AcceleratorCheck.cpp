/*
 * Finds accelerator letters that clash among captions shown at the same time, for menus and for
 * whole windows. acceleratorOf reads one caption's letter, and clashes groups captions by that
 * letter to report the shared ones. For a window, the widget tree is walked into one caption set
 * per combination of current tab pages. Each set is checked on its own, so captions on pages that
 * are never shown together do not clash.
 */
#include "support/AcceleratorCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTabWidget>

namespace AcceleratorCheck {

// Looks at each '&' followed by another character. A trailing '&' is never read, because the loop
// stops one character early. For example, "Save && &Quit" skips the "&&" pair and gives 'q'.
QChar acceleratorOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // The letter is lowered so that "&File" and "&find" count as the same accelerator.
        return caption.at(i + 1).toLower();
    }
    return QChar();
}

QStringList clashes(const QStringList &captions)
{
    // QMap keeps its keys sorted, so the reported clashes come out in letter order.
    QMap<QChar, QStringList> byLetter;
    for (const QString &caption : captions) {
        const QChar letter = acceleratorOf(caption);
        if (!letter.isNull())
            byLetter[letter].append(caption);
    }
    QStringList found;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        // For example, {"&Open", "&Other", "&Save"} gives the single entry "o: &Open, &Other".
        if (it.value().size() > 1)
            found.append(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")));
    }
    return found;
}

QStringList menuCaptions(const QMenu *menu)
{
    QStringList captions;
    // The action text still holds its '&' marks, which acceptance of acceleratorOf needs.
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            captions.append(action->text());
    }
    return captions;
}

namespace {
// A label's accelerator moves focus to its buddy, so a label without a buddy gives an empty
// caption and is left out.
QString ownCaption(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->buddy() ? label->text() : QString();
    return QString();
}

// Cartesian product: each set of `sets` is joined with each set of `more`. For example, 2 sets and
// 3 sets give 6 sets, and an empty `more` gives an empty result.
QList<QStringList> crossed(const QList<QStringList> &sets, const QList<QStringList> &more)
{
    QList<QStringList> result;
    for (const QStringList &set : sets) {
        for (const QStringList &other : more)
            result.append(set + other);
    }
    return result;
}

QList<QStringList> captionSets(const QWidget *widget)
{
    // Starts from one empty set, so crossing with each child's sets multiplies the alternatives.
    QList<QStringList> sets{QStringList()};
    const QString caption = ownCaption(widget);
    if (!caption.isEmpty())
        sets.first().append(caption);
    // The tab captions all go into the outer set. The pages' sets are appended as alternatives,
    // not crossed, because only one page shows at a time. For example, pages with 1 and 2 sets
    // give 3 sets, each holding every tab caption. Other children of the tab widget are not
    // walked.
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        QList<QStringList> pages;
        for (int i = 0; i < tabs->count(); ++i) {
            sets.first().append(tabs->tabText(i));
            pages += captionSets(tabs->widget(i));
        }
        return crossed(sets, pages);
    }
    for (const QObject *child : widget->children()) {
        const auto *childWidget = qobject_cast<const QWidget *>(child);
        // Hidden on purpose; a window not yet shown has every child hidden until then.
        if (!childWidget || childWidget->isWindow()
            || (childWidget->isHidden() && childWidget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        // Children that show side by side are crossed, so every set holds one choice from each
        // child.
        sets = crossed(sets, captionSets(childWidget));
    }
    return sets;
}
} // namespace

QList<QStringList> pageCaptions(const QWidget *window)
{
    // The window's own caption and its children are treated the same as any other widget's.
    return captionSets(window);
}

QStringList windowClashes(const QWidget *window)
{
    QStringList found;
    for (const QStringList &captions : pageCaptions(window))
        found += clashes(captions);
    // One clash can turn up in many sets that share the same captions, so each one is kept once.
    found.removeDuplicates();
    return found;
}

} // namespace AcceleratorCheck
