#pragma once

class Languages;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A check box that switches a file on, the file's field and its browse button (Ctrl+B in the
// field presses it). Which file dialog the button opens is the dialog's business.
struct OptionsFileRow
{
    QCheckBox *box = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *browse = nullptr;
    // Which filter of the languages' file dialog filters the browse button offers.
    int filterKind = 0;

    static OptionsFileRow create(QWidget *parent, const char *boxName, const char *fieldName, const char *browseName,
                                 int filterKind);
    // The field and the button follow the box; the hint is shown only while the button works.
    void update(const Languages &languages) const;
    // The accessible names and hints of the language.
    void retranslate(const Languages &languages) const;
};
