#pragma once

#include "gui/options/OptionsDialogServices.h"
#include "gui/options/OptionsFileRow.h"

#include <QList>
#include <QWidget>

class QPushButton;
struct OptionsValues;

// One page of the options dialog. It shows its part of the settings, gives it back, and names the
// language keys of its controls for the dialog's form translator.
class OptionsPage : public QWidget
{
    Q_OBJECT
public:
    OptionsPage(const OptionsDialogServices &services, QWidget *parent = nullptr);

    // Fills the controls from the values; the defaults button fills them from the defaults.
    virtual void load(const OptionsValues &values) = 0;
    // Writes the controls' part into the values.
    virtual void save(OptionsValues &values) const = 0;
    // The page's part of the translation map: "[Caption]" and "[Hint]" lines objectName=KEY.
    virtual QString translations() const = 0;
    // Texts the map cannot give: list items, texts with placeholders and accessible names.
    virtual void retranslate() = 0;
    // The page's file rows; the dialog runs their browse buttons.
    virtual QList<OptionsFileRow> fileRows() const = 0;

    // A caption without its accelerator and its trailing colon, as an accessible name.
    static QString withoutAccelerator(const QString &caption);
    // The tool tip of a hint is its part before "|", the status tip the part after it.
    static void setHint(QWidget *widget, const QString &hint);
    static QPushButton *createIconButton(QWidget *parent, const char *name, const char *picture);
    // The add and remove buttons beside a list: a plus or a minus sign.
    static QPushButton *createSignButton(QWidget *parent, const char *name, char16_t sign);

protected:
    QString text(const char *key) const;

    OptionsDialogServices m_services;
};
