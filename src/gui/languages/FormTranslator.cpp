/*
 * Keeps a program-wide list of translators, one per window, and applies the active language's
 * texts to each window and its named children. The constructor checks the owner, joins the list,
 * subscribes to language changes and either translates at once or watches the window's Show event;
 * the destructor leaves the list. translate() walks the map's properties over the window and its
 * children, and translateObject() finds the key, looks up the text, lets the handler change it and
 * writes it through helpers. Those helpers map "Caption" and "Hint" onto the matching Qt setters
 * and any other name onto a writable QString property.
 */
#include "gui/languages/FormTranslator.h"

#include "languages/Languages.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <stdexcept>

namespace {
// Function-local static, so the list exists on first use; the constructor appends each translator
// and the destructor removes it.
QList<FormTranslator *> &allTranslators()
{
    static QList<FormTranslator *> translators;
    return translators;
}

// The property names of the map: its section names in order.
QStringList sectionsOf(const QString &translations)
{
    return QuickIni(translations).sectionNames();
}

// A tab page is the page widget of a QTabWidget (it sits in the tab widget's stack).
QTabWidget *tabWidgetOfPage(QWidget *page)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is that stack
    // and the stack's parent is the tab widget; a widget placed any other way yields null.
    if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
        return qobject_cast<QTabWidget *>(stack->parentWidget());
    return nullptr;
}

bool hasCaption(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Decides whether "Caption" applies: a plain widget counts only as a window or a tab page, so
    // a bare QLineEdit, for one, is skipped.
    return qobject_cast<QAbstractButton *>(object) || qobject_cast<QLabel *>(object) || qobject_cast<QAction *>(object)
        || qobject_cast<QGroupBox *>(object) || qobject_cast<QMenu *>(object)
        || (widget && (widget->isWindow() || tabWidgetOfPage(widget)));
}

void setCaption(QObject *object, const QString &text)
{
    // The casts run from specific types to plain QWidget, so a QLabel gets setText rather than a
    // window title; a widget that is both a tab page and a window gets the window title.
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(text);
    else if (auto *widget = qobject_cast<QWidget *>(object)) {
        if (QTabWidget *tabs = tabWidgetOfPage(widget); tabs && !widget->isWindow())
            tabs->setTabText(tabs->indexOf(widget), text);
        else
            widget->setWindowTitle(text);
    }
}

void setHint(QObject *object, const QString &hint)
{
    // Only the first bar splits: "Open|Opens a file" gives tool tip "Open" and status tip "Opens a
    // file", "a|b|c" gives "a" and "b|c", and "Open" alone sets both tips to "Open".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setToolTip(shortHint);
        action->setStatusTip(longHint);
    } else if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setToolTip(shortHint);
        widget->setStatusTip(longHint);
    }
}

// Yields an invalid QMetaProperty unless the property exists, is writable and holds a QString, so
// a map section naming a property of another type is skipped instead of written.
QMetaProperty stringProperty(QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return {};
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || property.metaType().id() != QMetaType::QString)
        return {};
    return property;
}

bool hasTranslatedProperty(QObject *object, const QString &name)
{
    // Must agree with setTranslatedProperty below, since translateObject writes only where this
    // returns true.
    if (name == QLatin1StringView("Caption"))
        return hasCaption(object);
    if (name == QLatin1StringView("Hint"))
        return qobject_cast<QWidget *>(object) || qobject_cast<QAction *>(object);
    return stringProperty(object, name).isValid();
}

void setTranslatedProperty(QObject *object, const QString &name, const QString &value)
{
    if (name == QLatin1StringView("Caption"))
        setCaption(object, value);
    else if (name == QLatin1StringView("Hint"))
        setHint(object, value);
    else
        stringProperty(object, name).write(object, value);
}
} // namespace

FormTranslator::FormTranslator(QWidget *owner, const Languages &languages, const QString &translations,
                                 AutoTranslate autoTranslation, BeforeTranslationHandler beforeTranslation)
    : QObject(owner), onBeforeTranslation(std::move(beforeTranslation)), m_owner(owner), m_languages(languages),
      m_translations(translations), m_properties(sectionsOf(translations)), m_autoTranslation(autoTranslation)
{
    // All checks run before the translator joins the list, so a throwing constructor leaves the
    // list unchanged.
    if (!owner)
        throw std::logic_error("A form translator needs a window as its owner.");
    if (!owner->isWindow())
        throw std::logic_error("The owner of a form translator must be a window.");
    for (const FormTranslator *other : allTranslators()) {
        if (other->m_owner == owner)
            throw std::logic_error("The window has a form translator already.");
    }
    allTranslators().append(this);
    // Connected in every mode, atNone included, so a change of language always translates the
    // window again.
    connect(&languages, &Languages::languageChanged, this, &FormTranslator::translate);
    if (autoTranslation == AutoTranslate::atBeforeOnShow || autoTranslation == AutoTranslate::atAfterOnShow)
        owner->installEventFilter(this);
    if (autoTranslation == AutoTranslate::atBeforeOnCreate || autoTranslation == AutoTranslate::atAfterOnCreate)
        translate();
}

FormTranslator::~FormTranslator()
{
    allTranslators().removeOne(this);
}

QList<FormTranslator *> FormTranslator::translators()
{
    return allTranslators();
}

bool FormTranslator::eventFilter(QObject *watched, QEvent *event)
{
    // atBeforeOnShow translates inside the Show event, before the window handles it; atAfterOnShow
    // queues the call so it runs after the event has been delivered. The event is never consumed.
    if (watched == m_owner && event->type() == QEvent::Show) {
        if (m_autoTranslation == AutoTranslate::atBeforeOnShow)
            translate();
        else
            QMetaObject::invokeMethod(this, &FormTranslator::translate, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FormTranslator::translate()
{
    // m_owner is a QPointer and becomes null once the window is destroyed, which a queued call can
    // outlive.
    if (!m_owner)
        return;
    // Drawing is turned off only if it was on, and only then turned back on, so a window that
    // already had updates off keeps them off.
    const bool lock = LockedUpdate && m_owner->updatesEnabled();
    if (lock)
        m_owner->setUpdatesEnabled(false);
    const QString windowName = m_owner->objectName();
    // The children are collected again for each property. Example: window "frmMain", child
    // "btnOk", property "Caption" gives the fallback key "frmMain.btnOk.Caption".
    for (const QString &propertyName : std::as_const(m_properties)) {
        translateObject(m_owner, propertyName, windowName + QLatin1Char('.') + propertyName);
        const QList<QObject *> components = m_owner->findChildren<QObject *>();
        for (QObject *component : components) {
            const QString name = component->objectName();
            // Unnamed objects, Qt's internal "qt_" objects and the translator itself are skipped.
            if (name.isEmpty() || name.startsWith(QLatin1StringView("qt_")) || qobject_cast<FormTranslator *>(component))
                continue;
            translateObject(component, propertyName,
                            windowName + QLatin1Char('.') + name + QLatin1Char('.') + propertyName);
        }
    }
    if (lock)
        m_owner->setUpdatesEnabled(true);
}

void FormTranslator::translateObject(QObject *object, const QString &propertyName, const QString &fallbackKey)
{
    if (!hasTranslatedProperty(object, propertyName))
        return;
    // Looks in the section named by the property for the object's name; an empty result means no
    // entry, and the dotted fallback is used.
    QString key = m_translations.readString(propertyName, object->objectName());
    if (key.isEmpty())
        key = fallbackKey;
    QString text = m_languages.activeLanguage().text(key);
    if (text.isEmpty())
        return;
    // Line breaks become plain "\n" before the handler sees the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (onBeforeTranslation)
        onBeforeTranslation(this, object, propertyName, text);
    setTranslatedProperty(object, propertyName, text);
}
