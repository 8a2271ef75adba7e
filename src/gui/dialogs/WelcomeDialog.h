#pragma once

#include "gui/dialogs/WelcomeDialogServices.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QRadioButton;

// The first start's one step: which list to be reminded of (one the user has, a new empty one, or
// an address book taken over as a new list) and whether to start with the desktop session. OK
// asks for the file, makes the list the reminder file with every birthday reminded and writes the
// start entry; the dialog stays open when a file is not chosen or cannot be made.
class WelcomeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WelcomeDialog(const WelcomeDialogServices &services, QWidget *parent = nullptr);

    // The list chosen on OK; empty before.
    QString chosenList() const { return m_chosenList; }

private:
    void carryOut();
    // The list file of the choice, made where needed; nothing when cancelled or failed.
    std::optional<QString> askList();
    std::optional<QString> askFile(bool save, const char *titleKey, int kind, const QString &suggested);
    QString text(const char *key) const;

    WelcomeDialogServices m_services;
    QRadioButton *m_open;
    QRadioButton *m_create;
    QRadioButton *m_import;
    QCheckBox *m_autostart;
    QString m_chosenList;
};
