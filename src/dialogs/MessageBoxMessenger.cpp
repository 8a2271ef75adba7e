/*
 * Maps the Messenger calls onto a QMessageBox. The kind picks the icon, the button bits add
 * standard buttons in table order, and run executes the box and turns the clicked standard button
 * back into a MessageResult. The default and escape buttons are the ones MessageResult names for
 * the given set. The check-box and details variants add a QCheckBox or detailed text before the
 * same run.
 */
#include "dialogs/MessageBoxMessenger.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Pairs a MessageButton bit with the QMessageBox button that shows it.
struct ButtonInfo
{
    unsigned bit;
    QMessageBox::StandardButton standard;
};

// Buttons are added in this order; a set bit with no entry here adds no button.
constexpr ButtonInfo buttonTable[] = {
    {MessageButton::Yes, QMessageBox::Yes},     {MessageButton::YesToAll, QMessageBox::YesToAll},
    {MessageButton::No, QMessageBox::No},       {MessageButton::OK, QMessageBox::Ok},
    {MessageButton::Abort, QMessageBox::Abort}, {MessageButton::Retry, QMessageBox::Retry},
    {MessageButton::Cancel, QMessageBox::Cancel},
};

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Plain: return QMessageBox::NoIcon;
    }
    // Reached only for a value outside the listed kinds.
    return QMessageBox::NoIcon;
}

int run(QMessageBox &box, unsigned buttons, const QString &details)
{
    box.setWindowTitle(QStringLiteral("Vornelle"));
    if (!details.isEmpty())
        box.setDetailedText(details);
    const int defaultResult = MessageResult::defaultButtonResult(buttons);
    const int cancelResult = MessageResult::cancelButtonResult(buttons);
    for (const ButtonInfo &info : buttonTable) {
        if (!(buttons & info.bit))
            continue;
        QPushButton *button = box.addButton(info.standard);
        const int result = MessageResult::ofButton(info.bit);
        if (result == defaultResult)
            box.setDefaultButton(button);
        if (result == cancelResult)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const ButtonInfo &info : buttonTable) {
        // The clicked button is matched by its standard kind; when no button was clicked, the
        // result is Cancel.
        if (box.clickedButton() && box.standardButton(box.clickedButton()) == info.standard)
            return MessageResult::ofButton(info.bit);
    }
    return MessageResult::Cancel;
}
} // namespace

int MessageBoxMessenger::ShowMessageForm(const QString &text, MessageKind kind, unsigned buttons)
{
    // The box is parented to the active window, which may be null; run sets the title.
    QMessageBox box(iconOf(kind), QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    return run(box, buttons, {});
}

int MessageBoxMessenger::ShowMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                                  const QString &checkCaption, bool &ticked)
{
    QMessageBox box(iconOf(kind), QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    // The box takes ownership of the check box, which is read after run while the box still
    // exists.
    auto *check = new QCheckBox(checkCaption);
    box.setCheckBox(check);
    const int result = run(box, buttons, {});
    ticked = check->isChecked();
    return result;
}

int MessageBoxMessenger::ShowMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                                    const TDetailsInfo &details)
{
    QMessageBox box(iconOf(kind), QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    // The details text is the heading and the missing list, on separate lines.
    return run(box, buttons, details.Heading + QStringLiteral("\n") + details.MissingList);
}
