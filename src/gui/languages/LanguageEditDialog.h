#pragma once

#include <QDialog>

#include <functional>

class Languages;
class Messenger;
class QLineEdit;
class QPushButton;
class SafeSaving;

// The description and file name of a registered language file. It speaks English, or Swedish
// while Swedish is in use, never a file language, so that a faulty file cannot make it
// unreadable; it accepts only a file that passes the language-file check.
class LanguageEditDialog : public QDialog
{
    Q_OBJECT
public:
    // The open-file dialog of the browse button (title, start file, filter): the chosen file or
    // empty.
    using FileQuestion = std::function<QString(const QString &title, const QString &startFile, const QString &filter)>;

    // Without a file question the browse button shows the open-file dialog.
    LanguageEditDialog(Languages &languages, const SafeSaving &saving, Messenger &messenger,
                       QWidget *parent = nullptr, FileQuestion chooseFile = {});

    // Fills the fields; OK is enabled at once when adding, and by the first change when editing.
    void setEntry(const QString &description, const QString &fileName, bool adding);
    QString description() const;
    QString fileName() const;

    // The language of the dialog's texts: 0 English, 1 Swedish.
    int dialogLanguage() const { return m_dialogLanguage; }

    void accept() override;

private:
    QString text(const char *key) const;
    void browse();

    Languages &m_languages;
    const SafeSaving &m_saving;
    Messenger &m_messenger;
    FileQuestion m_chooseFile;
    const int m_dialogLanguage;
    QLineEdit *m_descriptionEdit;
    QLineEdit *m_fileNameEdit;
    QPushButton *m_browseButton;
    QPushButton *m_okButton;
};
