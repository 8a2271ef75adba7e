#pragma once

#include "listview/RowFinder.h"

#include <QDialog>

class Languages;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The main list's find dialog: a text, the match-case box and the direction. It stays open beside
// the list (not modal); every Find Next asks the list to search again.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(const Languages &languages, QWidget *parent = nullptr);

    RowFinder finder() const;
    QLineEdit *textEdit() const { return m_text; }
    QCheckBox *matchCaseBox() const { return m_matchCase; }
    QRadioButton *upButton() const { return m_up; }
    QPushButton *findNextButton() const { return m_findNext; }

signals:
    void findNext();

private:
    void retranslate();

    const Languages &m_languages;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
    QLabel *m_textLabel;
    QGroupBox *m_direction;
};
