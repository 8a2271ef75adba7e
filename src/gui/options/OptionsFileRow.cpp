/*
 * Builds and keeps up the row of a file setting. create() makes the check box, the field and the
 * browse button as children of the parent and wires Ctrl+B. update() lets the field and button
 * work only while the box does, and retranslate() sets the accessible names and hints of the
 * current language. The row holds only widget pointers, so every copy of it names the same
 * widgets, which the parent owns.
 */
#include "gui/options/OptionsFileRow.h"

#include "gui/options/OptionsPage.h"
#include "languages/Languages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

OptionsFileRow OptionsFileRow::create(QWidget *parent, const char *boxName, const char *fieldName,
                                      const char *browseName, int filterKind)
{
    OptionsFileRow row;
    row.filterKind = filterKind;
    row.box = new QCheckBox(parent);
    row.box->setObjectName(QLatin1StringView(boxName));
    row.field = new QLineEdit(parent);
    row.field->setObjectName(QLatin1StringView(fieldName));
    // The field is at least about thirty average characters wide in the parent's font.
    row.field->setMinimumWidth(parent->fontMetrics().averageCharWidth() * 30);
    row.browse = OptionsPage::createIconButton(parent, browseName, "OPEN");
    // With Qt::WidgetShortcut, Ctrl+B fires only while this field has focus, so the rows on one
    // page do not compete for the key.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), row.field, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut clicks the button instead of running the browse code, so it does nothing while
    // the button is disabled.
    QObject::connect(shortcut, &QShortcut::activated, row.browse, &QPushButton::click);
    return row;
}

void OptionsFileRow::update(const Languages &languages) const
{
    // A box that its page has disabled counts as off even while it is checked.
    const bool boxOn = box->isEnabled() && box->isChecked();
    field->setEnabled(boxOn);
    // field->isEnabled() is also false while an ancestor, such as a group box, is disabled, so the
    // button then stays off too.
    browse->setEnabled(boxOn && field->isEnabled());
    // An empty hint clears both tips through setHint().
    const QString hint = browse->isEnabled() ? languages.langText(QStringLiteral("OPTIONS_BrowseHint")) : QString();
    OptionsPage::setHint(browse, hint);
}

void OptionsFileRow::retranslate(const Languages &languages) const
{
    browse->setAccessibleName(languages.langText(QStringLiteral("TITLE_Browse")));
    field->setAccessibleName(OptionsPage::withoutAccelerator(box->text()));
    OptionsPage::setHint(field, languages.langText(QStringLiteral("OPTIONS_BrowseShortcutHint")));
}
