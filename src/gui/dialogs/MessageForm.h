#pragma once

#include "core/Messenger.h"

#include <QDialog>
#include <QList>

class Languages;
class QCheckBox;
class QPushButton;
class QWidget;

// The program's message form, built for one message: the icon of its kind, the text, a centred row
// of buttons in the order of their bits, optionally a check box and a details section that the
// details button folds out. Its title is always "Vornelle"; Ctrl+C copies title, text and button
// captions to the clipboard.
class MessageForm : public QDialog
{
    Q_OBJECT
public:
    // `details` is shown only when `buttons` has the details bit; an empty `checkCaption` means no
    // check box.
    MessageForm(const Languages &languages, const QString &text, MessageKind kind, unsigned buttons,
                 const QString &checkCaption = {}, const DetailsInfo &details = {}, QWidget *parent = nullptr);

    bool checkBoxTicked() const;
    bool detailsShown() const;
    // The text Ctrl+C puts on the clipboard.
    QString clipboardText() const;

    // The button of a bit (MessageButton::Yes ...), or null when it is not on the form.
    QPushButton *button(unsigned bit) const;

    void toggleDetails();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Closing by the title bar gives Cancel's result.
    void reject() override;

private:
    bool handleKey(QKeyEvent *event);
    void buildDetails(const DetailsInfo &details);

    const Languages &m_languages;
    QString m_text;
    QList<QPushButton *> m_buttons;
    QList<unsigned> m_bits;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_detailsButton = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QWidget *m_details = nullptr;
};
