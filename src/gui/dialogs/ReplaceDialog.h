#pragma once

#include "core/Person.h"
#include "files/ReplaceQuestion.h"

#include <QDialog>

class Languages;
class QLabel;
class QPushButton;
class RegionalSettings;

// Asks whether a person being added replaces the listed person of the same name, showing both
// persons' birth dates and e-mail addresses. Closing it any other way than by a button answers
// Cancel.
class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    ReplaceDialog(const Languages &languages, const RegionalSettings &regional, const Person &listed,
                  const Person &added, QWidget *parent = nullptr);

    ReplaceAnswer answer() const { return m_answer; }

    // Shows the question modally and gives the answer.
    static ReplaceAnswer askReplace(const Languages &languages, const RegionalSettings &regional,
                                    const Person &listed, const Person &added, QWidget *parent);

private:
    // Both persons' dates and e-mail addresses.
    void showDetails();
    QPushButton *answerButton(const char *name, ReplaceAnswer answer);

    const RegionalSettings &m_regional;
    const Person m_listed;
    const Person m_added;
    ReplaceAnswer m_answer = ReplaceAnswer::Cancel;
    QLabel *m_listedDetails;
    QLabel *m_addedDetails;
};
