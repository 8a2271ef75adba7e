#pragma once

#include <QString>

// Every message and question of the program goes through a Messenger: the GUI shows the message
// dialog, the command line writes to stderr, tests script the answers.

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

// Button set: bit n present means button n is shown, left to right in this order.
namespace MessageButton {
enum : unsigned {
    Yes = 1u << 0,
    YesToAll = 1u << 1,
    No = 1u << 2,
    OK = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Cancel = 1u << 6,
    Help = 1u << 7, // the details fold-out; it does not close the dialog
};
constexpr unsigned YesNo = Yes | No;
constexpr unsigned OKCancel = OK | Cancel;
constexpr unsigned YesNoCancel = Yes | No | Cancel;
constexpr unsigned YesYesToAllNoCancel = Yes | YesToAll | No | Cancel;
} // namespace MessageButton

// The results of the buttons, as callers compare them.
namespace MessageResult {
enum : int { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Yes = 6, No = 7, YesToAll = 12 };
int ofButton(unsigned button);
int defaultButtonResult(unsigned buttons); // Enter: OK, else Yes, else Retry
int cancelButtonResult(unsigned buttons);  // Esc: Cancel, else No, else OK
} // namespace MessageResult

struct DetailsInfo
{
    int found = 0;
    int missing = 0;
    int total = 0;
    QString heading;
    QString missingList; // one entry per line, lines separated by CR LF
};

class Messenger
{
public:
    virtual ~Messenger() = default;

    virtual int showMessageForm(const QString &text, MessageKind kind, unsigned buttons) = 0;
    virtual int showMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                         const QString &checkCaption, bool &ticked) = 0;
    virtual int showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                           const DetailsInfo &details) = 0;

    void showWarning(const QString &text) { showMessageForm(text, MessageKind::Warning, MessageButton::OK); }
    void showError(const QString &text) { showMessageForm(text, MessageKind::Error, MessageButton::OK); }
    void showInformation(const QString &text)
    {
        showMessageForm(text, MessageKind::Information, MessageButton::OK);
    }
    bool askYesNo(const QString &text)
    {
        return showMessageForm(text, MessageKind::Confirmation, MessageButton::YesNo) == MessageResult::Yes;
    }
};

// Doubles every "&" so that a file name or user text in a message shows no accelerator marks.
QString escapeAmpersands(const QString &text);
