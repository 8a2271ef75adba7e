#pragma once

#include "languages/QuickIni.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Languages;
class QWidget;

// When a form translator translates its window by itself.
enum class AutoTranslate {
    atNone,           // only through Translate() and a change of language
    atBeforeOnCreate, // when the translator is made: the window makes it after its controls and
    atAfterOnCreate,  // before (or after) the rest of its own set-up
    atBeforeOnShow,   // each time the window is shown, before its own show handling
    atAfterOnShow,    // each time the window is shown, after its own show handling
};

class FormTranslator;
// Lets the window change a text before it is set: sender, the object, the property name and the
// text, which the handler may change.
using BeforeTranslationHandler =
    std::function<void(FormTranslator *sender, QObject *component, const QString &propertyName, QString &newValue)>;

// Translates a window through its translation map: INI-like text with one section per property
// ("[Caption]", "[Hint]") holding lines objectName=KEY. For each property of the map, the window
// and then every named object in it that has that property get the text of the map's key or,
// without an entry, of the key "Window.Object.Property" ("Window.Property" for the window). A key
// the active language has no text for leaves the property as it is. Every open window with a
// translator is translated again when the language changes.
//
// Properties: "Caption" is a window's title, a tab page's tab text, a group box's or menu's title,
// and the text of buttons, labels and actions; "Hint" is the tool tip (the part before "|") and the
// status tip (the part after it, or the whole hint); any other name is the Qt property of that name.
class FormTranslator : public QObject
{
    Q_OBJECT
public:
    // The owner must be a window that has no translator yet; anything else is a programming error
    // and throws std::logic_error.
    FormTranslator(QWidget *owner, const Languages &languages, const QString &translations,
                    AutoTranslate autoTranslation = AutoTranslate::atBeforeOnCreate,
                    BeforeTranslationHandler beforeTranslation = {});
    ~FormTranslator() override;

    void translate();

    // Lock the window's drawing while translating (on by default).
    bool LockedUpdate = true;
    BeforeTranslationHandler onBeforeTranslation;

    // Every translator of the program.
    static QList<FormTranslator *> translators();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void translateObject(QObject *object, const QString &propertyName, const QString &fallbackKey);

    QPointer<QWidget> m_owner;
    const Languages &m_languages;
    QuickIni m_translations;
    QStringList m_properties;
    AutoTranslate m_autoTranslation;
};
